#pragma once

#include "app/order_status/activity_store.h"
#include "app/order_status/log_snapshot_source.h"
#include "app/order_status/logs/log_consolidation.h"
#include "app/order_status/logs/trade_log_controller.h"
#include "app/order_status/outstanding_store.h"

#include <QJsonObject>

namespace app::order_status {

// The day's log replies as the server sends them. A reply that breaks the format gives
// `error` naming the key at fault; the other fields are then meaningless.
struct TradeLogsResponse {
    bool success = false;
    QList<TradeLogRow> rows;
    QString msg;
    QString error;
};
struct ActivityLogsResponse {
    bool success = false;
    QList<ActivityOrderRow> rows;
    QString msg;
    QString error;
};
// The server's own consolidated summary, in the records the desktop builds from its stores;
// rates, amounts and totals are the texts the server chose.
using ConsolidatedReplyLine = ConsolidatedLine;
using ConsolidatedReplyGroup = ConsolidatedAccountGroup;
struct ConsolidatedTradeLogsResponse {
    bool success = false;
    QList<ConsolidatedReplyGroup> groups;
    QString msg;
    QString error;
};
struct OutstandingLogsResponse {
    bool success = false;
    QList<OutstandingOrderRow> rows;
    QString msg;
    QString error;
};

// The ten query keys in their fixed order; an unset field is a null value.
QJsonObject logQueryToJson(const LogQuery& query);
// The queries of the four logs: sides "ALL" or joined by ", ", account, symbol, market.
LogQuery outstandingLogsQuery(const QString& sides, const QString& account, const QString& symbol,
                              const QString& market);
LogQuery tradeLogsQuery(const QString& sides, const QString& account, const QString& symbol,
                        const QString& market);
LogQuery activityLogsQuery(const QString& sides, const QString& account, const QString& symbol,
                           const QString& market);
LogQuery consolidatedTradeLogsQuery(const QString& account, const QString& symbol,
                                    const QString& market);

OutstandingLogsResponse parseOutstandingLogsResponse(const QJsonObject& reply);
TradeLogsResponse parseTradeLogsResponse(const QJsonObject& reply);
ActivityLogsResponse parseActivityLogsResponse(const QJsonObject& reply);
ConsolidatedTradeLogsResponse parseConsolidatedTradeLogsResponse(const QJsonObject& reply);

} // namespace app::order_status
