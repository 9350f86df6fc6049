#include "app/session/periodic_timer.h"

namespace app::session {

void PeriodicTimer::start(int intervalMs, std::function<void()> tick) {
    stop();
    m_interval = intervalMs;
    m_tick = std::move(tick);
    arm();
}

void PeriodicTimer::stop() {
    if (m_id)
        m_clock.cancel(m_id);
    m_id = 0;
    ++m_generation;
}

void PeriodicTimer::arm() {
    const quint64 generation = m_generation;
    m_id = m_clock.singleShot(m_interval, m_context, [this, generation] {
        if (generation != m_generation)
            return;
        // Re-arm before the tick, so a tick that stops the timer really stops it.
        auto tick = m_tick;
        arm();
        tick();
    });
}

} // namespace app::session
