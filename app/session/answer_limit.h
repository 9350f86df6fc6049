#pragma once

#include <QObject>
#include <QTimer>
#include <memory>
#include <optional>
#include <qcoro/qcorosignal.h>
#include <qcoro/qcorotask.h>

namespace app::session {

// Tells the waiting side of an AnswerLimit that the race is over.
class AnswerSignal : public QObject {
    Q_OBJECT
Q_SIGNALS:
    void settled();
};

// Awaits a task for at most `ms` milliseconds: its value, or none when the time ran out first
// (or the task threw). A task that answers later is left to finish on its own; its answer is
// dropped. Used where the credential store is asked while a screen waits: a locked keyring can
// keep a job open for good. The waiting side resumes on a later turn of the event loop, never
// inside the task's or the timer's call.
template <typename T> class AnswerLimit {
public:
    static QCoro::Task<std::optional<T>> await(QCoro::Task<T> task, int ms) {
        auto race = std::make_shared<Race>();
        feed(std::move(task), race);
        if (race->done)
            co_return race->value;
        QTimer::singleShot(ms, &race->signal, [r = race.get()] { r->finish(std::nullopt); });
        co_await qCoro(&race->signal, &AnswerSignal::settled);
        co_return race->value;
    }

private:
    struct Race {
        std::optional<T> value;
        bool done = false;
        AnswerSignal signal;
        void finish(std::optional<T> v) {
            if (done)
                return;
            done = true;
            value = std::move(v);
            Q_EMIT signal.settled();
        }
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
