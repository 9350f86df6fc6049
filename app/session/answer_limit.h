#pragma once

#include <QTimer>
#include <coroutine>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

namespace app::session {

// Awaits a task for at most `ms` milliseconds: its value, or none when the time ran out first
// (or the task threw). A task that answers later is left to finish on its own; its answer is
// dropped. Used where the credential store is asked while a screen waits: a locked keyring can
// keep a job open for good.
template <typename T> class AnswerLimit {
public:
    static QCoro::Task<std::optional<T>> await(QCoro::Task<T> task, int ms) {
        auto race = std::make_shared<Race>();
        feed(std::move(task), race);
        if (!race->done)
            QTimer::singleShot(ms, [race] { race->finish(std::nullopt); });
        co_return co_await Awaiter{race};
    }

private:
    struct Race {
        std::optional<T> value;
        bool done = false;
        std::coroutine_handle<> waiter;
        void finish(std::optional<T> v) {
            if (done)
                return;
            done = true;
            value = std::move(v);
            if (std::coroutine_handle<> h = std::exchange(waiter, {}))
                h.resume();
        }
    };
    struct Awaiter {
        std::shared_ptr<Race> race;
        bool await_ready() const noexcept { return race->done; }
        void await_suspend(std::coroutine_handle<> h) noexcept { race->waiter = h; }
        std::optional<T> await_resume() { return race->value; }
    };
    static QCoro::Task<> feed(QCoro::Task<T> task, std::shared_ptr<Race> race) {
        std::optional<T> v;
        try {
            v = co_await std::move(task);
        } catch (...) {
            v.reset();
        }
        race->finish(std::move(v));
    }
};

} // namespace app::session
