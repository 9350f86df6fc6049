#pragma once

#include "app/core/registry/service_rows.h"
#include "app/order_status/logs/consolidated_log_controller.h"

#include <memory>
#include <optional>

namespace app::order_status {
class LogWindowController;
}

namespace app::desktop {

// The tag of the log controllers of the Logs panel's tabs; the single log panels use none.
inline constexpr auto kLogsPageTag = "logsPage";
// The consolidated windows are one class in two kinds; each kind is an entry of its own, under
// no tag for its single panel and under the Logs tag for the Logs panel's tab.
template <order_status::ConsolidatedLogController::Kind K> struct ConsolidatedLogs {
    std::shared_ptr<order_status::ConsolidatedLogController> controller;
};
using ConsolidatedTradeLogs =
    ConsolidatedLogs<order_status::ConsolidatedLogController::Kind::Trade>;
using ConsolidatedOutstandingLogs =
    ConsolidatedLogs<order_status::ConsolidatedLogController::Kind::Outstanding>;

// The rows of the desktop table served by the log windows' controllers: 5, 6, 8, 10 and 12 for
// the single log panels, 13 for the Logs panel's shared filter state, 14 to 18 for the Logs
// panel's tabs (which hold that state); none for any other row. They build
// through the sources the log panel bodies put, so the controllers get the window's stores, PIN
// and dialogs; before those are there a lookup fails.
std::optional<core::ServiceRow> logServiceRow(int row);

// The controller of a tab of the Logs panel: 0 outstanding, 1 trade, 2 activity, 3 consolidated
// trade, any other value consolidated outstanding. Nothing when it cannot be found or built.
std::shared_ptr<order_status::LogWindowController>
logsControllerForTab(core::ServiceRegistry& registry, int tab);

} // namespace app::desktop
