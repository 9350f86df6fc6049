#pragma once

#include <QString>

class QDialog;
class QWidget;

namespace app::ui_kit::ui {

// A modal notice with the packaged success animation above one line of text. It never closes
// itself: whoever shows it closes it. Returns at once with the shown dialog (object name
// "successDialog"), owned by `parent` and deleted when closed.
QDialog* showSuccessAnimationDialog(QWidget* parent, const QString& message);

} // namespace app::ui_kit::ui
