/*
 * Runs the exit as a chain of stages: hide, persist, close the sockets, end the process. The first
 * two go through runBounded, which moves on when the step reports its end, throws or reaches its
 * time limit, so a step that never reports back cannot hold up the exit. Each stage starts from
 * the continuation of the one before.
 */
#include "app/workspace/exit_sequence.h"

#include <QCoreApplication>
#include <QDebug>

#include <cstdlib>
#include <exception>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace app::workspace {

ProcessControl::~ProcessControl() = default;

// Neither system call runs destructors or exit handlers, so everything worth keeping must be
// written before this point.
void SystemProcessControl::terminateOwnProcess() {
#ifdef Q_OS_WIN
    TerminateProcess(GetCurrentProcess(), 0);
#else
    ::_exit(0);
#endif
    // Reached only if TerminateProcess fails, since _exit does not return.
    std::exit(0);
}

ExitSequence::ExitSequence(engine::Clock& clock, ProcessControl& process, Log log, QObject* parent)
    : QObject(parent)
    , m_clock(clock)
    , m_process(process)
    , m_log(std::move(log)) {}

// If the action throws, done is not called here; the catch in runBounded moves the sequence on
// instead.
ExitSequence::Step ExitSequence::syncStep(std::function<void()> action) {
    return [action = std::move(action)](std::function<void()> done) {
        action();
        done();
    };
}

void ExitSequence::exitApp(Step hide, Step persist, std::function<void()> closeSockets) {
    if (m_started)
        return;
    // Never reset, so one object runs the sequence once. The callbacks are captured by value
    // because a step may finish after this call has returned.
    m_started = true;
    runBounded(QStringLiteral("hide"), hide, kHideLimitMs, [this, persist, closeSockets] {
        if (!persist) {
            finish(closeSockets);
            return;
        }
        runBounded(QStringLiteral("persist"), persist, kPersistLimitMs,
                   [this, closeSockets] { finish(closeSockets); });
    });
}

void ExitSequence::runBounded(const QString& name, const Step& step, int limitMs,
                              std::function<void()> next) {
    Q_EMIT stageReached(name);
    // Whichever comes first, the step's end or its limit, moves on; the other is ignored.
    auto moved = std::make_shared<bool>(false);
    // Shared because advance is created before the timer id exists and is copied into both the
    // step and the timer callback.
    auto timer = std::make_shared<engine::Clock::TimerId>(0);
    const auto advance = [this, moved, timer, next] {
        if (*moved)
            return;
        *moved = true;
        if (*timer)
            m_clock.cancel(*timer);
        next();
    };
    *timer = m_clock.singleShot(limitMs, this, [this, name, limitMs, advance] {
        if (m_log)
            m_log(QStringLiteral("dExitApp %1: timed out after %2 ms").arg(name).arg(limitMs));
        advance();
    });
    // The limit is already armed here, so a step that ends immediately finds the timer to cancel.
    // If hide reports at 450 ms, the limit has moved on at 300 ms and the late call is ignored.
    if (!step) {
        advance();
        return;
    }
    try {
        step(advance);
    } catch (const std::exception& e) {
        if (m_log)
            m_log(QStringLiteral("dExitApp %1: ").arg(name) + QString::fromUtf8(e.what()));
        advance();
    }
}

// Closing has no time limit and its completion is not awaited: the process ends as soon as the
// call returns or throws a standard exception.
void ExitSequence::finish(const std::function<void()>& closeSockets) {
    if (closeSockets) {
        Q_EMIT stageReached(QStringLiteral("sockets"));
        try {
            closeSockets();
        } catch (const std::exception& e) {
            if (m_log)
                m_log(QStringLiteral("dExitApp sockets: ") + QString::fromUtf8(e.what()));
        }
    }
    Q_EMIT stageReached(QStringLiteral("terminate"));
    m_process.terminateOwnProcess();
}

} // namespace app::workspace
