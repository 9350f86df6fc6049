#pragma once

#include "app/core/registry/service_rows.h"

#include <optional>

namespace app::terminal {

// The rows of the desktop table served by the order stores and the live connections:
// 7 DActivityLogsStore, 9 DOutstandingLogsStore and 36 DesktopSocketConnectionManager; none for
// any other row.
//
// The stores are the window's order follow-up's (order_status::OrderFollowUp, registered by the
// terminal page), the ones the message socket feeds; while none is registered their lookup
// fails rather than building an unfed pair. The socket manager is the one of the window's live
// connections, so it is the same object across sign-outs; the row registers nothing while the live
// connections do not exist.
std::optional<core::ServiceRow> liveServiceRow(int row);

} // namespace app::terminal
