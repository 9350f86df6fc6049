/*
 * Turns the trade-detail reply into TradeDetailEntry rows, and those rows into table cells and
 * totals. A request builds an ordered query, awaits the guarded HTTP call and parses the JSON
 * object it yields. Amounts stay text from the reply to the formatters; they are parsed to double
 * just to choose a tone or the sign of the net total. The column list and the cell list are
 * matched by position, so they must change together.
 */
#include "app/cash_reports/transaction_statement.h"

#include "app/core/format/number_format.h"
#include "app/core/net/repository_error.h"
#include "app/portfolio/position_rows.h"
#include "app/portfolio/reply_fields.h"

namespace app::cash_reports {

namespace reply = app::portfolio::reply;
using portfolio::formatPositionAmount;
using portfolio::formatPositionQuantity;

namespace {

// A missing key and a JSON null both give the absent text; any other value, an empty string
// included, goes through textForm.
QString cellText(const QJsonObject& row, const char* key, const QString& absent) {
    const QJsonValue v = row.value(QLatin1String(key));
    if (v.isUndefined() || v.isNull())
        return absent;
    return reply::textForm(v);
}

// Text that cannot be parsed counts as zero, so it gets the normal tone and adds nothing to the
// net sum.
double amountOf(const QString& text) {
    return core::parseDecimalLenient(text).value_or(0.0);
}

// Zero in the default colour, otherwise the side's colour.
CellTone sideTone(const QString& text, CellTone side) {
    return amountOf(text) == 0.0 ? CellTone::normal : side;
}

} // namespace

// Dates and names fall back to empty text and numbers to "0", so an incomplete row still yields a
// full entry instead of being dropped.
TradeDetailEntry readTradeDetailEntry(const QJsonObject& row) {
    const QString zero = QStringLiteral("0");
    TradeDetailEntry e;
    e.tradeDate = cellText(row, "trade_date", {});
    e.clearingType = cellText(row, "clearing_type", {});
    e.scrip = cellText(row, "scrip", {});
    e.buyQty = cellText(row, "buy_qty", zero);
    e.sellQty = cellText(row, "sell_qty", zero);
    e.rate = cellText(row, "rate", zero);
    e.buyAmt = cellText(row, "buy_amt", zero);
    e.sellAmt = cellText(row, "sell_amt", zero);
    e.taxChrg = cellText(row, "tax_chrg", zero);
    e.netAmt = cellText(row, "net_amt", zero);
    return e;
}

TradeDetailResponse parseTradeDetailResponse(const QJsonObject& r) {
    TradeDetailResponse out;
    // The success flag is read before the rows, through the reader for required fields.
    out.success = reply::requiredBool(r, QStringLiteral("success"));
    for (const QJsonObject& row : reply::tabularRows(r))
        out.rows.append(readTradeDetailEntry(row));
    out.msg = reply::envelopeMsg(r);
    return out;
}

// Empty values stay in the list as entries, so the six keys and their order are the same for every
// query.
core::OrderedQuery tradeDetailParams(const TradeDetailQuery& q) {
    return {
        {QStringLiteral("fromDate"), q.fromDate},       {QStringLiteral("toDate"), q.toDate},
        {QStringLiteral("clientsCode"), q.clientsCode}, {QStringLiteral("symbol"), q.symbol},
        {QStringLiteral("nature"), q.nature},           {QStringLiteral("formatNo"), QString()}};
}

QCoro::Task<TradeDetailResponse>
TransactionStatementRepositoryImpl::requestTradeDetail(TradeDetailQuery q) {
    // The client must be set, because it is dereferenced while the call is being built. The query
    // came in by value, so the coroutine owns its copy.
    core::SharedHttpClient* c = m_http.client;
    auto guarded = core::guardRepositoryCall(
        m_log,
        {QStringLiteral("get"), QStringLiteral("TransactionStatementRepositoryImpl"),
         QStringLiteral("TransactionStatement")},
        core::apiGet(*c, c->fixedRequestHeaders(),
                     core::pathWithQuery(q.path, tradeDetailParams(q))));
    // A failure leaves this await as an exception, so parsing runs on a delivered object and the
    // caller has to catch.
    const QJsonObject result = co_await std::move(guarded);
    co_return parseTradeDetailResponse(result);
}

const QList<StatementColumn>& transactionStatementColumns() {
    // Built on the first call and then shared, so the returned reference stays valid for later
    // callers.
    static const QList<StatementColumn> columns{
        {QStringLiteral("Trade Date"), 120, Qt::AlignLeft},
        {QStringLiteral("Clearing Type"), 120, Qt::AlignLeft},
        {QStringLiteral("Scrip"), 110, Qt::AlignLeft},
        {QStringLiteral("Buy Qty"), 110, Qt::AlignRight},
        {QStringLiteral("Sell Qty"), 110, Qt::AlignRight},
        {QStringLiteral("Rate"), 110, Qt::AlignRight},
        {QStringLiteral("Buy Amt"), 130, Qt::AlignRight},
        {QStringLiteral("Sell Amt"), 130, Qt::AlignRight},
        {QStringLiteral("Tax / Charges"), 130, Qt::AlignRight},
        {QStringLiteral("Net Amt"), 140, Qt::AlignRight},
    };
    return columns;
}

QList<StatementCell> tradeCells(const TradeDetailEntry& e) {
    const double net = amountOf(e.netAmt);
    // A net of exactly zero, or one that cannot be parsed, stays in the normal tone.
    const CellTone netTone = net > 0   ? CellTone::credit
                             : net < 0 ? CellTone::debit
                                       : CellTone::normal;
    // The order follows transactionStatementColumns. A buy quantity of "10" takes the credit tone,
    // while a sell quantity of "0" in the same row stays normal.
    return {{e.tradeDate},
            {e.clearingType},
            {e.scrip, CellTone::strong},
            {formatPositionQuantity(e.buyQty), sideTone(e.buyQty, CellTone::credit)},
            {formatPositionQuantity(e.sellQty), sideTone(e.sellQty, CellTone::debit)},
            {formatPositionAmount(e.rate)},
            {formatPositionAmount(e.buyAmt), sideTone(e.buyAmt, CellTone::credit)},
            {formatPositionAmount(e.sellAmt), sideTone(e.sellAmt, CellTone::debit)},
            {formatPositionAmount(e.taxChrg)},
            {formatPositionAmount(e.netAmt), netTone}};
}

QList<QList<StatementCell>> tradeCellRows(const QList<TradeDetailEntry>& rows) {
    QList<QList<StatementCell>> out;
    out.reserve(rows.size());
    for (const TradeDetailEntry& e : rows)
        out.append(tradeCells(e));
    return out;
}

// The texts are collected per side for statementTotal, while netSum runs beside them to find the
// sign. Net amounts "100" and "-250" give -150, so netNegative is true. An empty list gives 0
// records and netNegative false.
TradeTotals tradeTotals(const QList<TradeDetailEntry>& rows) {
    QStringList buy;
    QStringList sell;
    QStringList net;
    double netSum = 0;
    for (const TradeDetailEntry& e : rows) {
        buy.append(e.buyAmt);
        sell.append(e.sellAmt);
        net.append(e.netAmt);
        netSum += amountOf(e.netAmt);
    }
    return {int(rows.size()), statementTotal(buy), statementTotal(sell), statementTotal(net),
            netSum < 0};
}

} // namespace app::cash_reports
