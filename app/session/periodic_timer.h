#pragma once

#include "engine/api/clock.h"

#include <QObject>
#include <functional>

namespace app::session {

// A repeating timer over the injectable clock. Starting it again cancels the pending tick first,
// so one owner never runs two of them.
class PeriodicTimer {
public:
    PeriodicTimer(engine::Clock& clock, QObject* context)
        : m_clock(clock)
        , m_context(context) {}
    ~PeriodicTimer() { stop(); }
    PeriodicTimer(const PeriodicTimer&) = delete;
    PeriodicTimer& operator=(const PeriodicTimer&) = delete;

    void start(int intervalMs, std::function<void()> tick);
    void stop();
    bool isActive() const { return m_id != 0 && m_clock.isActive(m_id); }

private:
    void arm();
    engine::Clock& m_clock;
    QObject* m_context;
    int m_interval = 0;
    std::function<void()> m_tick;
    engine::Clock::TimerId m_id = 0;
    quint64 m_generation = 0;
};

} // namespace app::session
