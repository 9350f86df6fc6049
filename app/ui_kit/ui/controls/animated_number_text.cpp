/*
 * Turns a number into label text and lets a clock-driven tween move it. A new value goes to the
 * tween as its target; what the tween reports comes back through show(), which builds the text
 * with the static numberText(). Infinite and NaN input becomes 0 before it reaches the tween.
 */
#include "app/ui_kit/ui/controls/animated_number_text.h"

#include "engine/api/clock.h"

#include <algorithm>
#include <cmath>

namespace app::ui_kit::ui {

namespace {

double finiteOrZero(double v) {
    return std::isfinite(v) ? v : 0.0;
}

} // namespace

AnimatedNumberText::AnimatedNumberText(double value, int durationMs,
                                       paint_math::ClockTween::Curve curve, NumberTextStyle style,
                                       QWidget* parent)
    : QLabel(parent)
    , m_style(style)
    , m_tween(new paint_math::ClockTween(engine::SystemClock::instance(), durationMs,
                                         std::move(curve), finiteOrZero(value), this)) {
    connect(m_tween, &paint_math::ClockTween::valueChanged, this, &AnimatedNumberText::show);
    // The first text is written here, as nothing sent before the connection could arrive.
    show(m_tween->value());
}

void AnimatedNumberText::setValue(double value) {
    m_tween->animateTo(finiteOrZero(value));
}

void AnimatedNumberText::setClock(engine::Clock& clock) {
    m_tween->setClock(clock);
}

void AnimatedNumberText::show(double value) {
    setText(numberText(value, m_style));
}

QString AnimatedNumberText::numberText(double value, const NumberTextStyle& style) {
    const int decimals = std::max(0, style.decimals);
    // Rounded once, so a value just under a whole number never shows ".100".
    const QString plain = QString::number(std::abs(finiteOrZero(value)), 'f', decimals);
    const qsizetype point = plain.indexOf(u'.');
    const QString whole = point < 0 ? plain : plain.left(point);
    QString grouped;
    const int size = style.groupSize;
    for (qsizetype i = 0; i < whole.size(); ++i) {
        // The digits still to write decide where a separator goes: 1234567 in groups of 3 has 6
        // left at i = 1 and 3 left at i = 4, giving 1,234,567. A size of 0 or less turns grouping
        // off.
        if (size > 0 && i > 0 && (whole.size() - i) % size == 0)
            grouped += style.groupSeparator;
        grouped += whole.at(i);
    }
    if (point >= 0)
        grouped += style.decimalSeparator + plain.mid(point + 1);
    // A value that rounds to zero shows no sign.
    const bool negative = value < 0 && std::any_of(plain.begin(), plain.end(), [](QChar c) {
                              return c.isDigit() && c != u'0';
                          });
    return negative ? u'-' + grouped : grouped;
}

} // namespace app::ui_kit::ui
