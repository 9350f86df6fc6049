#pragma once

#include "app/connections/socket_connection.h"
#include "engine/api/clock.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>

namespace app::connections {

class InternetProbe;
class SocketManagerBase;

// The desktop's watch over a signed-in session. Every 5 seconds it probes the internet; two
// failed probes in a row (one lost packet is not a lost connection) end the session with
// "Internet connection lost — please login again". Results that come back after a newer probe's
// result are dropped. It also watches the feed and the message ("Trading") server: once a server
// has been connected, any later state other than connected ends the session. The session ends
// once: `sessionLost` is emitted a single time until start() is called again.
class SessionWatch : public QObject {
    Q_OBJECT
public:
    static constexpr int kIntervalMs = 5000;
    static constexpr int kFailedProbesToSignOut = 2;

    SessionWatch(engine::Clock& clock, InternetProbe* probe, QObject* parent = nullptr);
    ~SessionWatch() override;

    // Starts the 5-second ticks; the server watchers are installed on the first tick that finds a
    // manager (set with setManager).
    void start();
    void stop();
    void setManager(SocketManagerBase* manager) { m_manager = manager; }

    bool isRunning() const { return m_timer != 0; }
    bool hasEnded() const { return m_ended; }
    bool watchersInstalled() const { return m_watchersInstalled; }

Q_SIGNALS:
    void sessionLost(const QString& message);

private:
    void tick();
    void arm();
    void installWatchers();
    void onProbeResult(quint64 sequence, bool reachable);
    void end(const QString& message);

    engine::Clock& m_clock;
    InternetProbe* m_probe;
    QPointer<SocketManagerBase> m_manager;
    engine::Clock::TimerId m_timer = 0;
    bool m_ended = false;
    bool m_watchersInstalled = false;
    QList<std::function<void()>> m_watchers;
    quint64 m_probeSequence = 0;
    quint64 m_lastAppliedProbe = 0;
    int m_failedProbes = 0;
};

} // namespace app::connections
