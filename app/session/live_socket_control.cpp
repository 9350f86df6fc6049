#include "app/session/live_socket_control.h"

#include "app/connections/live_connections.h"

namespace app::connections {

SocketSessionInfo socketSessionInfoFrom(const session::UserEntity& user) {
    SocketSessionInfo info;
    for (const session::ListenerPort& p : user.listenerPorts)
        info.listenerPorts.append({p.port, p.serverCode});
    info.chartsSocketServerAddr = user.chartsSocketServerAddr;
    return info;
}

LiveSocketControl::LiveSocketControl(LiveConnections& connections)
    : m_connections(&connections) {}

QCoro::Task<bool> LiveSocketControl::connectAfterSignIn(session::UserEntity user) {
    QPointer<LiveConnections> c = m_connections;
    if (!c)
        co_return false;
    m_registered = true;
    const bool started = co_await c->connectAfterSignIn(socketSessionInfoFrom(user), user.username);
    co_return started;
}

void LiveSocketControl::resetSocketTokenCache() {
    if (m_connections)
        m_connections->resetSocketToken();
}

quint64 LiveSocketControl::desktopManagerId() const {
    // The manager's address names it for as long as it lives; 0 once removed.
    if (!m_connections || !m_registered)
        return 0;
    return quint64(quintptr(&m_connections->manager()));
}

void LiveSocketControl::closeAllSockets() {
    if (m_connections)
        m_connections->closeAll();
}

void LiveSocketControl::removeDesktopManager(quint64 id) {
    if (id != 0 && id == desktopManagerId())
        m_registered = false;
}

} // namespace app::connections
