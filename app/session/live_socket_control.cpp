#include "app/session/live_socket_control.h"

#include "app/connections/live_connections.h"

namespace app::session {

using namespace app::connections;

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
    const bool started = co_await c->connectAfterSignIn(socketSessionInfoFrom(user), user.username);
    co_return started;
}

void LiveSocketControl::resetSocketTokenCache() {
    if (m_connections)
        m_connections->resetSocketToken();
}

quint64 LiveSocketControl::desktopManagerId() const {
    // Each session's sockets have their own number, whichever side connected them; 0 once the
    // session side let them go.
    return m_connections ? m_connections->sessionId() : 0;
}

void LiveSocketControl::closeAllSockets() {
    if (m_connections)
        m_connections->closeAll();
}

void LiveSocketControl::removeDesktopManager(quint64 id) {
    if (m_connections)
        m_connections->releaseSession(id);
}

} // namespace app::session
