#pragma once

#include <QPixmap>
#include <QWidget>

namespace engine {
class Clock;
}
namespace app::ui_kit::paint_math {
class ClockTween;
}

namespace app::session::ui {

// The sign-in card that turns over about its vertical axis between the sign-in form (front) and
// the forgotten-password form (back). While it turns, pictures of the two sides are drawn in
// perspective; at rest the side shown is the live form.
class TurningCard : public QWidget {
    Q_OBJECT
public:
    // A full turn takes 1.2 s on an ease-in-out cubic.
    static constexpr int kTurnMs = 1200;
    TurningCard(QWidget* front, QWidget* back, engine::Clock& clock, int radius,
                QWidget* parent = nullptr);

    // Turns to the back (true) or the front (false).
    void turnTo(bool back);
    // 0: front, 1: back, in between while turning.
    double flipValue() const;
    bool isTurning() const;
    // The side drawn at this moment: 0 front, 1 back (from one half of the turn on; also for a
    // value that is not a number).
    static int sideFor(double value);
    int shownSide() const { return sideFor(flipValue()); }
    // The perspective turn of a side of size `size` at flip value `value`.
    static QTransform turnTransform(QSizeF size, double value);
    // As large as the larger of the two forms needs.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void flipValueChanged(double value);

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    void settle();
    void applyMask();

    QWidget* m_front;
    QWidget* m_back;
    ui_kit::paint_math::ClockTween* m_flip;
    QPixmap m_frontPicture;
    QPixmap m_backPicture;
    int m_radius;
};

} // namespace app::session::ui
