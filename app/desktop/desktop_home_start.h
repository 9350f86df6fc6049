#pragma once

#include <functional>
#include <memory>

#include <QString>

namespace app::core {
class AppInstance;
class DesktopHomeStart;
} // namespace app::core
namespace app::connections {
class LiveConnections;
}
namespace app::session {
struct UserEntity;
}

namespace app::desktop {

// What the terminal's home start shows and starts outside the loads; each may be empty.
struct TerminalHomeStartPorts {
    std::function<void()> showOverlay;
    std::function<void()> hideOverlay;
    // The status-bar notice of the loads' failures.
    std::function<void(const QString&)> statusToast;
    // The three sockets for the signed-in user; empty: the window's live connections.
    std::function<void(const session::UserEntity&)> connectSockets;
};

// The start of one signed-in terminal: the loading overlay over the market types, then the
// symbol master list and after it the day's cap and lock prices, the first order-log snapshots,
// the account directory and the sockets. The tables land in the session's reference data, which
// every panel reads. Registered for the route current now (the terminal), so it ends at
// sign-out; run it with loadUserSession().
std::shared_ptr<core::DesktopHomeStart> makeTerminalHomeStart(core::AppInstance& app,
                                                              connections::LiveConnections& live,
                                                              TerminalHomeStartPorts ports);

} // namespace app::desktop
