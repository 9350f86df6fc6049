#pragma once

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <functional>
#include <map>

namespace engine {

// The time source and timers of time-dependent code. Production code uses SystemClock; tests use
// FakeClock and move time forward by hand, so that 3-second toasts, retries and batches are
// tested without waiting.
class Clock {
public:
    using TimerId = quint64;
    virtual ~Clock();

    virtual QDateTime now() const = 0;
    // Monotonic milliseconds, for measuring intervals.
    virtual qint64 monotonicMs() const = 0;
    // Runs `fn` once after `ms` on the context's thread, unless cancelled or the context is gone.
    virtual TimerId singleShot(int ms, QObject* context, std::function<void()> fn) = 0;
    virtual void cancel(TimerId id) = 0;
    virtual bool isActive(TimerId id) const = 0;
};

class SystemClock final : public Clock {
public:
    SystemClock();
    ~SystemClock() override;
    QDateTime now() const override;
    qint64 monotonicMs() const override;
    TimerId singleShot(int ms, QObject* context, std::function<void()> fn) override;
    void cancel(TimerId id) override;
    bool isActive(TimerId id) const override;

    static SystemClock& instance();

private:
    struct Impl;
    Impl* d;
};

class FakeClock final : public Clock {
public:
    explicit FakeClock(const QDateTime& start = QDateTime(QDate(2026, 1, 5), QTime(10, 0)));
    ~FakeClock() override;
    QDateTime now() const override;
    qint64 monotonicMs() const override { return m_elapsed; }
    TimerId singleShot(int ms, QObject* context, std::function<void()> fn) override;
    void cancel(TimerId id) override;
    bool isActive(TimerId id) const override;

    // Moves time forward, firing every due timer in time order (timers armed by a callback fire
    // too when they fall inside the step).
    void advance(qint64 ms);
    void setNow(const QDateTime& t);
    int pendingCount() const { return int(m_timers.size()); }

private:
    struct Pending {
        qint64 due;
        QPointer<QObject> context;
        bool hadContext;
        std::function<void()> fn;
    };
    QDateTime m_start;
    qint64 m_elapsed = 0;
    TimerId m_next = 1;
    std::map<TimerId, Pending> m_timers;
};

} // namespace engine
