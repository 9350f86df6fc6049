#pragma once

#include <QFrame>

namespace app::ui_kit::ui {

// The page set's success note: a check mark over the text, a card over the middle of the
// window (inside it, so it takes neither the keyboard nor the window's activation). It does not
// close by itself; the code that opened it closes it when its time is up.
class SuccessDialog final : public QFrame {
    Q_OBJECT
public:
    SuccessDialog(const QString& text, QWidget* parent);
    // Opens the card over the window of `over`, deleted when closed.
    static SuccessDialog* open(QWidget* over, const QString& text);
    QString text() const { return m_text; }

private:
    QString m_text;
};

} // namespace app::ui_kit::ui
