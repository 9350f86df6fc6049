#pragma once

#include "app/order_status/logs/outstanding_log_controller.h"

namespace app::core {
class AppInstance;
}
namespace app::connections {
class LiveConnections;
}

namespace app::desktop {

// The outstanding log's "Cancel All" on the window's message socket: the ticked rows go out as
// the bulk messages (regular orders first, then stop-limit orders, one time stamp), and each
// message tried comes back as one batch with the ids it carried.
using BulkCancelSend = std::function<QList<order_status::CancelBatch>(
    const QList<order_status::OutstandingOrderRow>& rows, const QString& pin)>;
BulkCancelSend bulkCancelSender(core::AppInstance& app, connections::LiveConnections& live);

} // namespace app::desktop
