/*
 * Turns desktop table rows into registrations of the log window controllers, and finds those
 * controllers again for a tab of the Logs panel. Both directions build their tags with tabTag and
 * consolidatedLogTag, so a lookup asks for the same tag its row was given; changing one side alone
 * would make the lookup miss. The row number decides both the controller class and whether the tag
 * is a tabbed one.
 */
#include "app/terminal/log_service_rows.h"

#include "app/core/registry/service_source.h"
#include "app/order_status/logs/activity_log_controller.h"
#include "app/order_status/logs/outstanding_log_controller.h"
#include "app/order_status/logs/trade_log_controller.h"

namespace app::core {

namespace {

using order_status::ActivityLogController;
using order_status::ConsolidatedLogController;
using order_status::OutstandingLogController;
using order_status::TradeLogController;
using Kind = ConsolidatedLogController::Kind;

QString tabTag(bool tabbed) {
    return tabbed ? QLatin1String(kLogsPageTag) : QString();
}

ServiceRow consolidatedRow(int row, Kind kind, bool tabbed) {
    return sourcedRow<ConsolidatedLogController>(row, "ConsolidatedLogController",
                                                 consolidatedLogTag(kind, tabbed));
}

} // namespace

QString consolidatedLogTag(Kind kind, bool tabbed) {
    QString tag = kind == Kind::Trade ? QStringLiteral("trade") : QStringLiteral("open");
    if (tabbed)
        tag += u'.' + QLatin1String(kLogsPageTag);
    return tag;
}

std::optional<ServiceRow> logServiceRow(int row) {
    // Taken before the switch so that both cases of a pair share one return: row 6 gives
    // ActivityLogController without the page tag, row 15 the same class with it.
    const bool tabbed = row >= 14;
    switch (row) {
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
        // Row 17 is tabbed and of the trade kind, so its tag comes out as "trade.logsPage", while
        // row 10 gets plain "trade".
        return consolidatedRow(row, Kind::Trade, tabbed);
    case 12:
    case 18:
        return consolidatedRow(row, Kind::Outstanding, tabbed);
    default:
        return std::nullopt;
    }
}

std::shared_ptr<order_status::LogWindowController> logsControllerForTab(ServiceRegistry& registry,
                                                                        int tab) {
    // Fits the three classes that come in one kind; the consolidated cases need the kind in the
    // tag as well.
    const QString tag = tabTag(true);
    switch (tab) {
    case 0:
        return findOrNone<OutstandingLogController>(registry, tag);
    case 1:
        return findOrNone<TradeLogController>(registry, tag);
    case 2:
        return findOrNone<ActivityLogController>(registry, tag);
    case 3:
        return findOrNone<ConsolidatedLogController>(registry,
                                                     consolidatedLogTag(Kind::Trade, true));
    default:
        return findOrNone<ConsolidatedLogController>(registry,
                                                     consolidatedLogTag(Kind::Outstanding, true));
    }
}

} // namespace app::core
