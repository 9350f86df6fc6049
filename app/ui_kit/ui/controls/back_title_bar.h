#pragma once

#include <QString>
#include <functional>

class QHBoxLayout;
class QWidget;

namespace app::ui_kit::ui {

// A page's top line: a "Back" arrow running `back` (when set) and the page's bold title.
QHBoxLayout* backTitleBar(const QString& title, std::function<void()> back, QWidget* parent);

} // namespace app::ui_kit::ui
