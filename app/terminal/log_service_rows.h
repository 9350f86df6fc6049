#pragma once

#include "app/core/registry/service_rows.h"
#include "app/order_status/logs/consolidated_log_controller.h"

#include <memory>
#include <optional>

namespace app::order_status {
class LogWindowController;
}

namespace app::core {

// The tag of the log controllers of the Logs panel's tabs; the single log panels use none.
inline constexpr auto kLogsPageTag = "logsPage";
// The consolidated windows are one class in two kinds, told apart by the tag: "trade" or
// "open", followed by ".logsPage" for the Logs panel's tab.
QString consolidatedLogTag(order_status::ConsolidatedLogController::Kind kind, bool tabbed);

// The rows of the desktop table served by the log windows' controllers: 5, 6, 8, 10 and 12 for
// the single log panels, 14 to 18 for the Logs panel's tabs; none for any other row. They build
// through the sources the log panel bodies put, so the controllers get the window's stores, PIN
// and dialogs; before those are there a lookup fails.
std::optional<ServiceRow> logServiceRow(int row);

// The controller of a tab of the Logs panel: 0 outstanding, 1 trade, 2 activity, 3 consolidated
// trade, any other value consolidated outstanding. Nothing when it cannot be found or built.
std::shared_ptr<order_status::LogWindowController> logsControllerForTab(ServiceRegistry& registry,
                                                                        int tab);

} // namespace app::core
