/*
 * Ends a signed-in session when the internet or a watched server goes away. A one-shot timer that
 * re-arms itself drives tick(), which installs the server watchers once and sends a numbered
 * probe. Probe answers and watcher callbacks both lead to end(), which stops the watch before it
 * emits the signal.
 */
#include "app/connections/session_watch.h"

#include "app/connections/internet_probe.h"
#include "app/connections/server_status_watch.h"
#include "app/connections/socket_connection_manager.h"

namespace app::connections {

SessionWatch::SessionWatch(engine::Clock& clock, InternetProbe* probe, QObject* parent)
    : QObject(parent)
    , m_clock(clock)
    , m_probe(probe) {}

SessionWatch::~SessionWatch() {
    stop();
}

void SessionWatch::start() {
    stop();
    m_ended = false;
    m_failedProbes = 0;
    // The sequence is not reset, so answers still due from an earlier run are ignored: after 7
    // probes, the first one that counts is number 8.
    m_lastAppliedProbe = m_probeSequence;
    arm();
}

void SessionWatch::stop() {
    m_clock.cancel(m_timer);
    m_timer = 0;
    for (const ServerWatcherHandle& dispose : std::exchange(m_watchers, {}))
        dispose();
    m_watchersInstalled = false;
}

void SessionWatch::arm() {
    m_timer = m_clock.singleShot(kIntervalMs, this, [this] {
        m_timer = 0;
        tick();
        if (!m_ended)
            arm();
    });
}

void SessionWatch::tick() {
    if (m_ended)
        return;
    installWatchers();
    if (!m_probe)
        return;
    const quint64 sequence = ++m_probeSequence;
    QPointer<SessionWatch> self(this);
    m_probe->probe([self, sequence](bool reachable) {
        if (self)
            self->onProbeResult(sequence, reachable);
    });
}

void SessionWatch::onProbeResult(quint64 sequence, bool reachable) {
    // A slow probe that answers after a newer one says nothing about now.
    if (m_ended || sequence <= m_lastAppliedProbe)
        return;
    m_lastAppliedProbe = sequence;
    if (reachable) {
        m_failedProbes = 0;
        return;
    }
    // Failure, success, failure leaves the count at 1; two failures with no applied success
    // between them end the session.
    if (++m_failedProbes >= kFailedProbesToSignOut)
        end(QStringLiteral("Internet connection lost — please login again"));
}

void SessionWatch::installWatchers() {
    if (m_watchersInstalled || !m_manager)
        return;
    m_watchersInstalled = true;
    m_watchers = watchFeedAndTradingServers(*m_manager, this,
                                            [this](const QString& message) { end(message); });
}

void SessionWatch::end(const QString& message) {
    if (m_ended)
        return;
    // Set before the signal goes out, since one server drop can report twice, as Disconnected and
    // then as Retrying.
    m_ended = true;
    stop();
    Q_EMIT sessionLost(message);
}

} // namespace app::connections
