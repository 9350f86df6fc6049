#pragma once

#include "engine/api/clock.h"

#include <QObject>
#include <coroutine>

namespace app::watch {

// co_await clockDelay(clock, 500, this): resumes after the delay on the clock (a FakeClock in
// tests). When `context` is destroyed first the coroutine is never resumed, so it cannot touch its
// object.
struct ClockDelay {
    engine::Clock& clock;
    int ms;
    QObject* context;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) {
        clock.singleShot(ms, context, [h]() { h.resume(); });
    }
    void await_resume() const noexcept {}
};
inline ClockDelay clockDelay(engine::Clock& clock, int ms, QObject* context) {
    return ClockDelay{clock, ms, context};
}

} // namespace app::watch
