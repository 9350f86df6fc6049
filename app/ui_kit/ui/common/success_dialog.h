#pragma once

#include <QFrame>

class QVariantAnimation;

namespace app::ui_kit::ui {

// The success picture, drawn: a green ring that closes, then a check mark stroked inside it. It
// plays once when shown and then holds its last frame.
class SuccessMark final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSize = 200;
    static constexpr int kPlayMs = 900;
    explicit SuccessMark(QWidget* parent = nullptr);
    // 0 before the ring starts, 1 once the check mark is whole.
    double progress() const { return m_progress; }
    QVariantAnimation* animation() const { return m_play; }

protected:
    void showEvent(QShowEvent*) override;
    void paintEvent(QPaintEvent*) override;

private:
    QVariantAnimation* m_play;
    double m_progress = 0;
};

// The page set's success note: the success picture over the text, on a card with corners of
// radius 40 over the middle of the window (inside it, so it takes neither the keyboard nor the
// window's activation). It does not close by itself; the code that opened it closes it when its
// time is up.
class SuccessDialog final : public QFrame {
    Q_OBJECT
public:
    SuccessDialog(const QString& text, QWidget* parent);
    // Opens the card over the window of `over`, deleted when closed.
    static SuccessDialog* open(QWidget* over, const QString& text);
    QString text() const { return m_text; }
    SuccessMark* mark() const { return m_mark; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString m_text;
    SuccessMark* m_mark;
};

} // namespace app::ui_kit::ui
