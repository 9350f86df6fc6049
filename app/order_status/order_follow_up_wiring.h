#pragma once

#include "app/orders/order_sender.h"

#include <memory>

namespace app::core {
class AppInstance;
}
namespace app::connections {
class LiveConnections;
class SocketManagerBase;
} // namespace app::connections

namespace app::order_status {

class OrderFollowUp;

// Order texts on the window's message socket. It refuses to send while the socket is not open,
// and, when the API is reached over https, over any socket that is not wss: an order carries the
// PIN. The socket log masks the PIN and hash members of what it records.
class MessageServerSender final : public orders::OrderSender {
public:
    MessageServerSender(connections::SocketManagerBase& manager, bool secureOrigin);
    bool isConnected() const override;
    bool sendOrderText(const QString& text) override;

private:
    connections::SocketManagerBase& m_manager;
    bool m_secureOrigin;
};

// The window's order follow-up, made at the first call: the stores, the message window queue and
// the handler, registered in the window's registry for the current route (the terminal page, so
// one set per signed-in session), each under its own type too so that the log windows and the
// order forms find them; attached to the live connections' router, both snapshot loads started.
std::shared_ptr<OrderFollowUp> orderFollowUpOf(core::AppInstance& app,
                                               connections::LiveConnections& live);

// The sender the order windows use: the one registered under OrderSender when the order entry
// side registered one, else this side's MessageServerSender over the same socket.
orders::OrderSender* windowOrderSender(core::AppInstance& app, connections::LiveConnections& live);

} // namespace app::order_status
