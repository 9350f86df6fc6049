/*
 * Runs a value towards a target as a chain of single-shot timers on an injected clock. animateTo
 * records the starting value and time and books the first shot; each frame then works out the
 * value from elapsed time and books the next. Timer delays therefore do not add up, and late
 * frames skip ahead. At most one shot is meant to be pending, held in m_timer, so code that
 * changes the run cancels it first.
 */
#include "app/ui_kit/paint_math/clock_tween.h"

#include "app/ui_kit/paint_math/animation_math.h"
#include "engine/api/clock.h"

#include <algorithm>

namespace app::ui_kit::paint_math {

ClockTween::ClockTween(engine::Clock& clock, int durationMs, Curve curve, double initial,
                       QObject* parent)
    : QObject(parent)
    , m_clock(&clock)
    , m_duration(std::max(0, durationMs))
    , m_curve(std::move(curve))
    , m_from(initial)
    , m_to(initial)
    , m_value(initial) {}

ClockTween::~ClockTween() {
    cancelFrame();
}

double ClockTween::eased(double t) const {
    t = std::clamp(t, 0.0, 1.0);
    return m_curve ? m_curve(t) : t;
}

void ClockTween::animateTo(double target) {
    if (target == m_to && (m_running || m_value == target))
        return;
    cancelFrame();
    m_from = m_value;
    m_to = target;
    if (m_duration == 0 || m_from == m_to) {
        jumpTo(target);
        return;
    }
    m_start = m_clock->monotonicMs();
    m_running = true;
    m_timer = m_clock->singleShot(kFrameMs, this, [this] { frame(); });
}

void ClockTween::jumpTo(double value) {
    const bool wasRunning = m_running;
    cancelFrame();
    m_running = false;
    m_from = m_to = value;
    const bool moved = m_value != value;
    m_value = value;
    if (moved)
        Q_EMIT valueChanged(m_value);
    // finished closes a run that was under way; an idle tween that jumps emits valueChanged at
    // most.
    if (wasRunning)
        Q_EMIT finished();
}

void ClockTween::setClock(engine::Clock& clock) {
    if (&clock == m_clock)
        return;
    const bool wasRunning = m_running;
    const double target = m_to;
    // The pending shot belongs to the old clock, so it must be cancelled before m_clock changes.
    // Start times of two clocks cannot be compared either, so a running tween begins again from
    // its present value with the full duration.
    cancelFrame();
    m_running = false;
    m_clock = &clock;
    if (wasRunning) {
        m_to = m_value;
        animateTo(target);
    }
}

void ClockTween::frame() {
    m_timer = 0;
    const double t = double(m_clock->monotonicMs() - m_start) / m_duration;
    if (t >= 1.0) {
        m_running = false;
        m_value = m_to;
        Q_EMIT valueChanged(m_value);
        Q_EMIT finished();
        return;
    }
    m_value = m_from + (m_to - m_from) * eased(t);
    Q_EMIT valueChanged(m_value);
    // The last frame lands exactly at the end of the run.
    const qint64 left = m_start + m_duration - m_clock->monotonicMs();
    // With 4 ms left the next shot comes after 4 ms instead of 16; the lower bound of 1 keeps the
    // delay positive if time ran out during the signal.
    m_timer =
        m_clock->singleShot(int(std::clamp<qint64>(left, 1, kFrameMs)), this, [this] { frame(); });
}

void ClockTween::cancelFrame() {
    if (m_timer) {
        m_clock->cancel(m_timer);
        m_timer = 0;
    }
}

ClockTween::Curve ClockTween::cubic(double x1, double y1, double x2, double y2) {
    return [=](double t) { return cubicBezierEase(x1, y1, x2, y2, t); };
}

ClockTween::Curve ClockTween::easeInOutCubic() {
    return cubic(0.42, 0.0, 0.58, 1.0);
}

ClockTween::Curve ClockTween::linear() {
    return [](double t) { return t; };
}

} // namespace app::ui_kit::paint_math
