/*
 * Maps row numbers of the service table to the log controllers, and tab numbers of the Logs panel
 * to the controllers registered for them. The same controller type can serve a single panel and a
 * tab because the tag tells the two entries apart. Row building and tab lookup take the tag from
 * one helper, so the tabs find what the rows registered.
 */
#include "app/desktop/log_service_rows.h"

#include "app/core/app_instance.h"
#include "app/core/registry/service_source.h"
#include "app/order_status/logs/activity_log_controller.h"
#include "app/order_status/logs/order_log_filter_state.h"
#include "app/order_status/logs/outstanding_log_controller.h"
#include "app/order_status/logs/trade_log_controller.h"
#include "app/session/session_context.h"
#include "app/session/session_store.h"
#include "engine/api/preference_store.h"

namespace app::desktop {

using namespace app::core;

namespace {

using order_status::ActivityLogController;
using order_status::ConsolidatedLogController;
using order_status::OutstandingLogController;
using order_status::TradeLogController;
using Kind = ConsolidatedLogController::Kind;

// An empty tag marks the single panels. Changing the tag for rows alone, or for lookups alone,
// would separate the tabs from their controllers.
QString tabTag(bool tabbed) {
    return tabbed ? QLatin1String(kLogsPageTag) : QString();
}

// The Logs panel's filter state: the trader text starts as the signed-in user's stored id.
ServiceRow filterStateRow(int row) {
    // The id is read inside the factory, so each newly built state takes the preference as it is
    // then. Without a session or a stored id, the trader text starts empty.
    return wiredRow<order_status::OrderLogFilterState>(
        row, ServiceKind::Controller, QStringLiteral("OrderLogFilterState"), tabTag(true),
        RegistrationMode::Recreate, [](ServiceRegistry& r) {
            QString userId;
            if (auto session = r.tryFind<session::SessionContext>())
                userId = session->instance()
                             .preferences()
                             .getString(QLatin1String(session::keys::userId))
                             .value_or(QString());
            return std::make_shared<order_status::OrderLogFilterState>(userId);
        });
}

} // namespace

std::optional<ServiceRow> logServiceRow(int row) {
    // Row 5 gives false and so an untagged trade log; row 14 gives true and the same controller
    // type under the Logs tag. Row 13 lies below the limit but is tagged all the same, because its
    // own function asks for the tag directly.
    const bool tabbed = row >= 14;
    switch (row) {
    case 13:
        return filterStateRow(row);
    case 5:
    case 14:
        return sourcedRow<TradeLogController>(row, "TradeLogController", tabTag(tabbed));
    case 6:
    case 15:
        return sourcedRow<ActivityLogController>(row, "ActivityLogController", tabTag(tabbed));
    case 8:
    case 16:
        return sourcedRow<OutstandingLogController>(row, "OutstandingLogController",
                                                    tabTag(tabbed));
    case 10:
    case 17:
        return sourcedRow<ConsolidatedTradeLogs>(row, "ConsolidatedTradeLogs", tabTag(tabbed));
    case 12:
    case 18:
        return sourcedRow<ConsolidatedOutstandingLogs>(row, "ConsolidatedOutstandingLogs",
                                                       tabTag(tabbed));
    // Numbers between the served ones, such as 7, 9 and 11, end here as well.
    default:
        return std::nullopt;
    }
}

// Each case must name the same type as the matching tabbed row above, since the lookup goes by
// type and tag together.
std::shared_ptr<order_status::LogWindowController> logsControllerForTab(ServiceRegistry& registry,
                                                                        int tab) {
    const QString tag = tabTag(true);
    switch (tab) {
    case 0:
        return findOrNone<OutstandingLogController>(registry, tag);
    case 1:
        return findOrNone<TradeLogController>(registry, tag);
    case 2:
        return findOrNone<ActivityLogController>(registry, tag);
    // Consolidated entries are registered as a small wrapper for each kind, so the controller has
    // to be taken out of it; a missing wrapper gives null.
    case 3: {
        auto logs = findOrNone<ConsolidatedTradeLogs>(registry, tag);
        return logs ? logs->controller : nullptr;
    }
    default: {
        auto logs = findOrNone<ConsolidatedOutstandingLogs>(registry, tag);
        return logs ? logs->controller : nullptr;
    }
    }
}

} // namespace app::desktop
