#pragma once

// QCoro::waitFor loses an exception thrown by the awaited task (its nested loop never quits),
// so tests that expect a throw wait through this wrapper, which carries the exception across.

#include <exception>
#include <optional>
#include <qcoro/qcorotask.h>

template <typename T> struct CaughtOutcome {
    std::optional<T> value;
    std::exception_ptr error;
};

template <typename T> QCoro::Task<CaughtOutcome<T>> catchingTask(QCoro::Task<T> task) {
    CaughtOutcome<T> out;
    try {
        out.value = co_await std::move(task);
    } catch (...) {
        out.error = std::current_exception();
    }
    co_return out;
}

template <typename T> T waitRethrow(QCoro::Task<T> task) {
    CaughtOutcome<T> out = QCoro::waitFor(catchingTask(std::move(task)));
    if (out.error)
        std::rethrow_exception(out.error);
    return *out.value;
}
