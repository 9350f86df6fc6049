#pragma once

#include "app/cash_reports/statement_table_model.h"
#include "app/core/log/dev_log.h"
#include "app/core/net/api_request.h"
#include "app/core/net/ordered_query.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <qcoro/qcorotask.h>

namespace app::cash_reports {

// One trade row; every field the text form of what the reply carries.
struct TradeDetailEntry {
    QString tradeDate;
    QString clearingType;
    QString scrip;
    QString buyQty = QStringLiteral("0");
    QString sellQty = QStringLiteral("0");
    QString rate = QStringLiteral("0");
    QString buyAmt = QStringLiteral("0");
    QString sellAmt = QStringLiteral("0");
    QString taxChrg = QStringLiteral("0");
    QString netAmt = QStringLiteral("0");
};

struct TradeDetailResponse {
    bool success = false;
    QList<TradeDetailEntry> rows;
    QString msg;
};

TradeDetailResponse parseTradeDetailResponse(const QJsonObject& reply);
TradeDetailEntry readTradeDetailEntry(const QJsonObject& row);

// The query of "/exchange/trade-detail", keys in this order: fromDate, toDate, clientsCode,
// symbol, nature, formatNo (always "").
struct TradeDetailQuery {
    QString path;
    QString fromDate;
    QString toDate;
    QString clientsCode;
    QString symbol;
    QString nature;
};
core::OrderedQuery tradeDetailParams(const TradeDetailQuery& q);

class TransactionStatementService {
public:
    virtual ~TransactionStatementService() = default;
    virtual QCoro::Task<TradeDetailResponse> requestTradeDetail(TradeDetailQuery q) = 0;
};

// GET /exchange/trade-detail; an HTTP client failure is logged and thrown as
// "TransactionStatement ...".
class TransactionStatementRepositoryImpl : public TransactionStatementService {
public:
    TransactionStatementRepositoryImpl(core::SharedHttpClientHolder http, core::DevLog log)
        : m_http(http)
        , m_log(std::move(log)) {}
    QCoro::Task<TradeDetailResponse> requestTradeDetail(TradeDetailQuery q) override;

private:
    core::SharedHttpClientHolder m_http;
    core::DevLog m_log;
};

// The ten columns and one trade as its cells; the totals bar's sums.
const QList<StatementColumn>& transactionStatementColumns();
QList<StatementCell> tradeCells(const TradeDetailEntry& e);
QList<QList<StatementCell>> tradeCellRows(const QList<TradeDetailEntry>& rows);
struct TradeTotals {
    int records = 0;
    QString buy;
    QString sell;
    QString net;
    bool netNegative = false;
};
TradeTotals tradeTotals(const QList<TradeDetailEntry>& rows);

} // namespace app::cash_reports
