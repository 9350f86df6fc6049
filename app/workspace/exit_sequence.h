#pragma once

#include "engine/api/clock.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace app::workspace {

// Ends the process; the platform side implements it, tests fake it.
class ProcessControl {
public:
    virtual ~ProcessControl();
    // Ends the current process with exit code 0 (does not return in production).
    virtual void terminateOwnProcess() = 0;
};

// The process control of this platform: the system's immediate process end (Windows:
// TerminateProcess on the current process; elsewhere _exit), with the run time's exit as the
// fallback.
class SystemProcessControl final : public ProcessControl {
public:
    void terminateOwnProcess() override;
};

// The bounded exit: hide the window (at most 300 ms), save (at most 2 s), start closing the
// sockets, end the process. Runs once: a second request while the first runs does nothing.
class ExitSequence : public QObject {
    Q_OBJECT
public:
    static constexpr int kHideLimitMs = 300;
    static constexpr int kPersistLimitMs = 2000;
    // An asynchronous step: it calls `done` when finished (or never; the limit ends the wait).
    using Step = std::function<void(std::function<void()> done)>;
    using Log = std::function<void(const QString&)>;

    ExitSequence(engine::Clock& clock, ProcessControl& process, Log log = {},
                 QObject* parent = nullptr);

    // `persist` and `closeSockets` may be empty (no workspace yet; no socket manager).
    void exitApp(Step hide, Step persist = {}, std::function<void()> closeSockets = {});
    bool started() const { return m_started; }

    // A synchronous action as a step.
    static Step syncStep(std::function<void()> action);

Q_SIGNALS:
    void stageReached(const QString& stage); // "hide", "persist", "sockets", "terminate"

private:
    void runBounded(const QString& name, const Step& step, int limitMs, std::function<void()> next);
    void finish(const std::function<void()>& closeSockets);

    engine::Clock& m_clock;
    ProcessControl& m_process;
    Log m_log;
    bool m_started = false;
};

} // namespace app::workspace
