#pragma once

#include <QLabel>
#include <QString>

class QWidget;

namespace app::ui_kit::ui {

// Tells assistive technology that `source` now says `text`: its accessible name becomes the text
// and an alert event goes out, so that a screen reader speaks a notice that is only painted.
// An empty text announces nothing.
void announceAlert(QWidget* source, const QString& text);

// The text of every visible label inside `widget`, in layout order, one a line.
QString shownLabelText(const QWidget* widget);

// The kit's error line: a label whose every new non-empty text is announced as an alert.
class ErrorLine : public QLabel {
    Q_OBJECT
    Q_CLASSINFO("accessibleRole", "alert")
public:
    explicit ErrorLine(QWidget* parent = nullptr)
        : QLabel(parent) {}
    // Hides QLabel::setText so that a screen that holds an ErrorLine announces what it shows.
    void setText(const QString& text);
};

} // namespace app::ui_kit::ui
