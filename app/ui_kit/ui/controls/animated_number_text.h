#pragma once

#include "app/ui_kit/paint_math/clock_tween.h"

#include <QLabel>

namespace engine {
class Clock;
}

namespace app::ui_kit::ui {

// How a number is written: a fixed count of decimals, a separator between groups of digits of
// the whole part, and the decimal separator.
struct NumberTextStyle {
    int decimals = 2;
    QChar groupSeparator = u',';
    int groupSize = 3;
    QChar decimalSeparator = u'.';
};

// A number text that runs from the value it shows to each new value over a fixed time and
// curve, on the window's clock. The first value shows at once.
class AnimatedNumberText : public QLabel {
    Q_OBJECT
public:
    AnimatedNumberText(double value, int durationMs, paint_math::ClockTween::Curve curve,
                       NumberTextStyle style, QWidget* parent = nullptr);

    // Runs from the value shown now; a value that is not a finite number counts as 0.
    void setValue(double value);
    double value() const { return m_tween->target(); }
    double shownValue() const { return m_tween->value(); }
    bool isRunning() const { return m_tween->isRunning(); }
    void setClock(engine::Clock& clock);

    static QString numberText(double value, const NumberTextStyle& style);

private:
    void show(double value);

    NumberTextStyle m_style;
    paint_math::ClockTween* m_tween;
};

} // namespace app::ui_kit::ui
