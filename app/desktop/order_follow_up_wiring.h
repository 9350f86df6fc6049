#pragma once

#include "app/orders/order_sender.h"

#include <memory>

namespace app::core {
class AppInstance;
}
namespace app::connections {
class LiveConnections;
} // namespace app::connections
namespace app::order_status {
class OrderFollowUp;
}

namespace app::desktop {

// The window's order follow-up, made at the first call: the stores, the message window queue and
// the handler, registered in the window's registry for the current route (the terminal page, so
// one set per signed-in session), each under its own type too so that the log windows and the
// order forms find them; attached to the live connections' router, both snapshot loads started.
std::shared_ptr<order_status::OrderFollowUp> orderFollowUpOf(core::AppInstance& app,
                                                             connections::LiveConnections& live);

// The sender the order windows use: the one registered under OrderSender (the order entry's),
// else a message-socket sender over the same socket, registered under OrderSender for the rest.
orders::OrderSender* windowOrderSender(core::AppInstance& app, connections::LiveConnections& live);

} // namespace app::desktop
