#pragma once

#include "app/connections/socket_session_info.h"
#include "app/session/socket_manager_control.h"
#include "app/session/user_entity.h"

#include <QCoroTask>
#include <QPointer>

namespace app::connections {
class LiveConnections;
}

namespace app::session {

// The socket part of the session record.
connections::SocketSessionInfo socketSessionInfoFrom(const session::UserEntity& user);

// What the session side calls at sign-in and sign-out, over one window's live connections. The
// desktop has no page-set manager, so those calls do nothing.
class LiveSocketControl : public session::SocketManagerControl {
public:
    explicit LiveSocketControl(connections::LiveConnections& connections);

    // Sign-in: the sockets connect with the session record's ports.
    QCoro::Task<bool> connectAfterSignIn(session::UserEntity user);

    void resetSocketTokenCache() override;
    quint64 desktopManagerId() const override;
    void closeAllSockets() override;
    void removeDesktopManager(quint64 id) override;
    bool hasMobileManager() const override { return false; }
    void closeAllSocketsMobile() override {}
    void removeMobileManager() override {}

private:
    QPointer<connections::LiveConnections> m_connections;
};

} // namespace app::session
