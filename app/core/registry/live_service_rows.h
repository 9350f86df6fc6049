#pragma once

#include "app/core/registry/service_rows.h"

#include <optional>

namespace app::core {

// The rows of the desktop table served by the order stores and the live connections:
// 7 DActivityLogsStore, 9 DOutstandingLogsStore and 36 DesktopSocketConnectionManager; none for
// any other row.
//
// The stores are built over what the registry holds when they are first looked up: the window's
// clock (always there), and, when registered, the REST side of their snapshots
// (order_status::LogSnapshotSource), the message window queue (order_status::MessageWindowQueue)
// and the theme controller. The socket manager is the one of the window's live connections, so
// it is the same object across sign-outs; the row registers nothing while the live connections
// do not exist.
std::optional<ServiceRow> liveServiceRow(int row);

} // namespace app::core
