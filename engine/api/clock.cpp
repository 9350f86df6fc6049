/*
 * Implements one timer interface twice: over real QTimer objects, and over a map of pending
 * callbacks that moves only when told to. Both hand out increasing ids from 1 and forget an id
 * before running its callback, so isActive() is already false inside it. Both also drop a callback
 * whose context has been destroyed.
 */
#include "engine/api/clock.h"

#include <QElapsedTimer>
#include <QHash>
#include <QPointer>
#include <QTimer>

namespace engine {

Clock::~Clock() = default;

struct SystemClock::Impl {
    QElapsedTimer elapsed;
    TimerId next = 1;
    QHash<TimerId, QPointer<QTimer>> timers;
};

SystemClock::SystemClock()
    : d(new Impl) {
    d->elapsed.start();
}
SystemClock::~SystemClock() {
    // Timers whose context died are already null in their QPointer, and deleting null does
    // nothing.
    for (const auto& t : std::as_const(d->timers))
        delete t.data();
    delete d;
}

QDateTime SystemClock::now() const {
    return QDateTime::currentDateTime();
}
qint64 SystemClock::monotonicMs() const {
    return d->elapsed.elapsed();
}

Clock::TimerId SystemClock::singleShot(int ms, QObject* context, std::function<void()> fn) {
    const TimerId id = d->next++;
    // The context becomes the timer's parent, so destroying it destroys the timer and the callback
    // never runs.
    auto* timer = new QTimer(context);
    timer->setSingleShot(true);
    timer->setTimerType(Qt::PreciseTimer);
    QObject::connect(timer, &QTimer::timeout, timer, [this, id, timer, fn = std::move(fn)]() {
        d->timers.remove(id);
        // Deletion is deferred because this lambda, and the fn it holds, belong to the connection
        // of the timer now emitting.
        timer->deleteLater();
        fn();
    });
    d->timers.insert(id, timer);
    timer->start(ms);
    return id;
}

void SystemClock::cancel(TimerId id) {
    if (auto t = d->timers.take(id))
        t->deleteLater(), t->stop();
}

bool SystemClock::isActive(TimerId id) const {
    const auto t = d->timers.value(id);
    return t && t->isActive();
}

SystemClock& SystemClock::instance() {
    static SystemClock clock;
    return clock;
}

FakeClock::FakeClock(const QDateTime& start)
    : m_start(start) {}
FakeClock::~FakeClock() = default;

QDateTime FakeClock::now() const {
    return m_start.addMSecs(m_elapsed);
}

Clock::TimerId FakeClock::singleShot(int ms, QObject* context, std::function<void()> fn) {
    const TimerId id = m_next++;
    // A negative delay counts as 0, but even then the callback waits for the next advance().
    m_timers.emplace(id,
                     Pending{m_elapsed + qMax(0, ms), context, context != nullptr, std::move(fn)});
    return id;
}

void FakeClock::cancel(TimerId id) {
    m_timers.erase(id);
}
bool FakeClock::isActive(TimerId id) const {
    return m_timers.count(id) > 0;
}

void FakeClock::advance(qint64 ms) {
    const qint64 target = m_elapsed + ms;
    for (;;) {
        auto best = m_timers.end();
        // Finds the earliest due timer. The map is ordered by id and the comparison is strict, so
        // timers due together fire in the order they were armed.
        for (auto it = m_timers.begin(); it != m_timers.end(); ++it) {
            if (it->second.due <= target &&
                (best == m_timers.end() || it->second.due < best->second.due))
                best = it;
        }
        if (best == m_timers.end())
            break;
        // Taken out before the call, since the callback may arm or cancel timers; the next pass
        // searches afresh.
        Pending p = std::move(best->second);
        m_timers.erase(best);
        // The callback sees its own due time: from 0, advance(200) runs a timer due at 100 with
        // monotonicMs() at 100, then ends at 200.
        m_elapsed = qMax(m_elapsed, p.due);
        if (p.hadContext && !p.context)
            continue;
        p.fn();
    }
    m_elapsed = target;
}

void FakeClock::setNow(const QDateTime& t) {
    // Shifts the start so that now() equals t, leaving elapsed time and pending due times
    // untouched.
    m_start = t.addMSecs(-m_elapsed);
}

} // namespace engine
