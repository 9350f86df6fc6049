/*
 * Probes the internet at a fixed interval and opens or closes the sockets by the answers. arm()
 * starts each probe under a rising sequence number, and onResult() uses that number to drop late
 * answers.
 */
#include "app/connections/internet_watch.h"

#include "app/connections/internet_probe.h"
#include "app/connections/socket_connection_manager.h"

namespace app::connections {

InternetWatch::InternetWatch(SocketManagerBase& manager, engine::Clock& clock, InternetProbe& probe,
                             QObject* parent)
    : QObject(parent)
    , m_manager(&manager)
    , m_clock(clock)
    , m_probe(probe) {}

InternetWatch::~InternetWatch() {
    stop();
}

void InternetWatch::start() {
    stop();
    arm();
}

void InternetWatch::stop() {
    m_clock.cancel(m_timer);
    m_timer = 0;
    m_applied = m_sequence; // answers still on their way no longer count
}

void InternetWatch::arm() {
    m_timer = m_clock.singleShot(kIntervalMs, this, [this] {
        m_timer = 0;
        const quint64 sequence = ++m_sequence;
        QPointer<InternetWatch> self(this);
        // Armed before the probe, which may answer at once: a stop() called from that answer then
        // cancels this timer too.
        arm();
        m_probe.probe([self, sequence](bool ok) {
            if (self)
                self->onResult(sequence, ok);
        });
    });
}

void InternetWatch::onResult(quint64 sequence, bool reachable) {
    // With probes 3 and 4 pending, an answer to 4 sets m_applied to 4, and 3 is then ignored.
    if (sequence <= m_applied || !m_manager)
        return;
    m_applied = sequence;
    const bool changed = m_online != reachable;
    m_online = reachable;
    if (reachable) {
        bool anyDown = false;
        for (int i = 0; i < kServerCount; ++i)
            anyDown |= m_manager->stateOf(ServerKind(i)) == SocketState::Disconnected;
        // Not tied to a change: a server found down is retried at every reachable answer.
        if (anyDown)
            m_manager->connectAll();
    } else if (changed && !(m_keep && m_keep())) {
        m_manager->closeAll();
    }
    if (changed)
        Q_EMIT onlineChanged(reachable);
}

} // namespace app::connections
