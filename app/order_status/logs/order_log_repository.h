#pragma once

#include "app/order_status/logs/order_log_replies.h"

#include <qcoro/qcorotask.h>

namespace app::core {
class AppInstance;
}

namespace app::order_status {

// The four day logs over the window's HTTP client. The GET wrapper never throws: a transport
// failure arrives as an unsuccessful reply with its user text in msg. A reply that breaks the
// format names the fault as the parser wrote it; the page's loader puts its own log prefix in
// front, once ("TradeLogs order_price is not a text").
class OrderLogsRepositoryImpl {
public:
    explicit OrderLogsRepositoryImpl(core::AppInstance& app);

    QCoro::Task<OutstandingLogsResponse> fetchOutstandingLogs(LogQuery query);
    QCoro::Task<TradeLogsResponse> fetchTradeLogs(LogQuery query);
    QCoro::Task<ActivityLogsResponse> fetchActivityLogs(LogQuery query);
    QCoro::Task<ConsolidatedTradeLogsResponse> fetchConsolidatedTradeLogs(LogQuery query);

private:
    QCoro::Task<QJsonObject> get(const LogQuery& query);
    core::AppInstance& m_app;
};

} // namespace app::order_status
