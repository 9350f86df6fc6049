/*
 * Builds the queries for the four day logs and turns their JSON replies into typed rows. Each
 * parser wraps the reply in a ReplyReader, reads the common members, then zips every data row with
 * the header so that fields can be fetched by key. Faults don't throw: the reader collects them,
 * and the parser copies the first one into the response's error at the end. Callers therefore have
 * to look at error before using success or the rows. The consolidated reply nests its rows in
 * groups and has its own loop.
 */
#include "app/order_status/logs/order_log_replies.h"

#include <QJsonArray>

namespace app::order_status {

namespace {

// Reads one reply; the first fault found is kept and every later read is skipped.
class ReplyReader {
public:
    explicit ReplyReader(const QJsonObject& reply)
        : m_reply(reply) {}

    QString error() const { return m_error; }
    bool ok() const { return m_error.isEmpty(); }
    void fail(const QString& text) {
        // Field reads go on after a fault, so without this test a later fault would replace the
        // one that came first.
        if (m_error.isEmpty())
            m_error = text;
    }

    // The common members: "success" a truth value, "execTime" a number, "msg" a text, "errCode"
    // a whole number (all but "success" may be absent or null).
    bool readCommon(QString& msg) {
        // The one member that must be present: a missing or null value is a fault as well, and
        // success then reads as false.
        const QJsonValue success = m_reply.value(QLatin1String("success"));
        if (!success.isBool())
            fail(QStringLiteral("success is not a truth value"));
        const QJsonValue exec = m_reply.value(QLatin1String("execTime"));
        if (!exec.isUndefined() && !exec.isNull() && !exec.isDouble())
            fail(QStringLiteral("execTime is not a number"));
        const QJsonValue m = m_reply.value(QLatin1String("msg"));
        // An absent or null message leaves the caller's text as it was.
        if (m.isString())
            msg = m.toString();
        else if (!m.isUndefined() && !m.isNull())
            fail(QStringLiteral("msg is not a text"));
        const QJsonValue code = m_reply.value(QLatin1String("errCode"));
        // A whole number survives the trip through qint64 unchanged: 7.0 passes, while 3.5 comes
        // back as 3 and is a fault.
        if (!code.isUndefined() && !code.isNull() &&
            (!code.isDouble() || code.toDouble() != double(qint64(code.toDouble()))))
            fail(QStringLiteral("errCode is not a whole number"));
        return success.toBool();
    }

    // The reply's header as texts; none (and a fault) when it is not a list of texts.
    QStringList header() {
        const QJsonValue h = m_reply.value(QLatin1String("header"));
        if (!h.isArray()) {
            fail(QStringLiteral("header is not a list"));
            return {};
        }
        QStringList out;
        for (const QJsonValue& v : h.toArray())
            out << v.toString();
        return out;
    }

    // "data" rows zipped with the header, as maps; none unless both are there.
    QList<QJsonObject> rows(const QJsonValue& data, const QStringList& header) {
        QList<QJsonObject> out;
        if (!data.isArray()) {
            fail(QStringLiteral("data is not a list"));
            return out;
        }
        for (const QJsonValue& row : data.toArray()) {
            if (!row.isArray()) {
                fail(QStringLiteral("data row is not a list"));
                // Rows read before the bad one are still returned; the recorded fault is what
                // marks the result as unusable.
                return out;
            }
            const QJsonArray values = row.toArray();
            QJsonObject o;
            // Stops at the shorter of the two lists. With a header of three names and a row of two
            // values, the third key is absent and text() later gives its fallback. Values beyond
            // the header are dropped, and a name that occurs twice keeps its last value.
            for (int i = 0; i < header.size() && i < values.size(); ++i)
                o.insert(header.at(i), values.at(i));
            out << o;
        }
        return out;
    }
    QList<QJsonObject> tableRows() {
        // A reply lacking either key has no rows and no fault. A key that is present but null does
        // count as a fault, because it isn't a list.
        if (!m_reply.contains(QLatin1String("header")) || !m_reply.contains(QLatin1String("data")))
            return {};
        const QStringList h = header();
        // ok() also covers faults from readCommon, so a reply already known to be malformed yields
        // no rows.
        return ok() ? rows(m_reply.value(QLatin1String("data")), h) : QList<QJsonObject>{};
    }

    // A row value: a text, or absent/null for the fallback. Numbers are a fault: the logs send
    // every row value as text.
    QString text(const QJsonObject& row, const char* key, const QString& fallback = {}) {
        // The fallback stands in only for an absent or null value; an empty text from the server
        // is kept as it is.
        const QJsonValue v = row.value(QLatin1String(key));
        if (v.isString())
            return v.toString();
        if (!v.isUndefined() && !v.isNull())
            fail(QLatin1String(key) + QStringLiteral(" is not a text"));
        return fallback;
    }
    // The text form of a total, whatever the value: "null" when absent.
    static QString totalText(const QJsonObject& group, const char* key) {
        const QJsonValue v = group.value(QLatin1String(key));
        // Seventeen significant digits are enough to tell any two doubles apart: 1500 gives
        // "1500", but 0.1 gives "0.10000000000000001".
        if (v.isDouble())
            return QString::number(v.toDouble(), 'g', 17);
        if (v.isString())
            return v.toString();
        if (v.isBool())
            return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
        // Lists and maps end up here too. A total never raises a fault, unlike the values read by
        // text().
        return QStringLiteral("null");
    }

    const QJsonObject& reply() const { return m_reply; }

private:
    QJsonObject m_reply;
    QString m_error;
};

const QString kZero = QStringLiteral("0");
const QString kZeroPrice = QStringLiteral("0.0");

// Sets what the four queries have in common; the builders below add the sides or the type.
LogQuery logQuery(const char* path, const QString& account, const QString& symbol,
                  const QString& market) {
    LogQuery q;
    q.path = QLatin1String(path);
    q.clientCode = account;
    q.symbol = symbol;
    q.mktType = market;
    return q;
}

} // namespace

QJsonObject logQueryToJson(const LogQuery& query) {
    QJsonObject o;
    for (const auto& [key, value] : query.members())
        o.insert(key, value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null));
    return o;
}

LogQuery outstandingLogsQuery(const QString& sides, const QString& account, const QString& symbol,
                              const QString& market) {
    // Only this query upper-cases the account; the other three send it as given.
    LogQuery q = logQuery("/log/outstanding-orders", account.toUpper(), symbol, market);
    q.hOrdSides = sides;
    return q;
}

LogQuery tradeLogsQuery(const QString& sides, const QString& account, const QString& symbol,
                        const QString& market) {
    LogQuery q = logQuery("/log/trade-logs", account, symbol, market);
    q.hOrdSides = sides;
    return q;
}

LogQuery activityLogsQuery(const QString& sides, const QString& account, const QString& symbol,
                           const QString& market) {
    LogQuery q = logQuery("/log/activity-logs", account, symbol, market);
    q.hOrdSides = sides;
    return q;
}

// Takes no side filter, so hOrdSides is left untouched, and it is the only builder that sets type.
LogQuery consolidatedTradeLogsQuery(const QString& account, const QString& symbol,
                                    const QString& market) {
    LogQuery q = logQuery("/log/consolidated-trade", account, symbol, market);
    q.type = QStringLiteral("S");
    return q;
}

namespace {
// The fields the trade and activity logs name alike: one row per order event.
template <class Row> void readOrderEventFields(ReplyReader& in, const QJsonObject& o, Row& row) {
    // Row must have all of these members, or the template won't compile. Identifying texts fall
    // back to empty, while quantities and the price fall back to a zero text, so a row without
    // "filled_qty" gets "0".
    row.terminalNo = in.text(o, "house_terminal_no");
    row.clientCode = in.text(o, "client_code");
    row.market = in.text(o, "market_code");
    row.symbol = in.text(o, "symbol_code");
    row.houseOrderId = in.text(o, "house_order_id");
    row.ticketNo = in.text(o, "ticket_no");
    row.sideText = in.text(o, "house_order_side");
    row.status = in.text(o, "order_status");
    row.timeText = in.text(o, "order_time");
    row.orderedQty = in.text(o, "ordered_qty", kZero);
    row.cumQty = in.text(o, "filled_qty", kZero);
    row.remainingQty = in.text(o, "remaining_qty", kZero);
    row.price = in.text(o, "order_price", kZeroPrice);
}
} // namespace

// This log names several fields differently, such as "security_symbol" for the symbol and
// "order_cum_qty" for the filled quantity, so it can't share readOrderEventFields.
OutstandingLogsResponse parseOutstandingLogsResponse(const QJsonObject& reply) {
    ReplyReader in(reply);
    OutstandingLogsResponse r;
    r.success = in.readCommon(r.msg);
    for (const QJsonObject& o : in.tableRows()) {
        OutstandingOrderRow row;
        row.terminalNo = in.text(o, "house_terminal_no");
        row.market = in.text(o, "market_type");
        row.symbol = in.text(o, "security_symbol");
        row.price = in.text(o, "order_price", kZeroPrice);
        row.orderedQty = in.text(o, "ordered_qty", kZero);
        row.cumQty = in.text(o, "order_cum_qty", kZero);
        row.remainingQty = in.text(o, "remaining_qty", kZero);
        row.clientCode = in.text(o, "client_code");
        row.exchangeOrderId = in.text(o, "exch_order_id");
        row.houseOrderId = in.text(o, "house_order_id");
        row.orderType = in.text(o, "order_type");
        row.sideCode = in.text(o, "order_side");
        row.timeText = in.text(o, "order_time");
        row.stopPrice = in.text(o, "order_stop_price", kZeroPrice);
        row.disclosedQty = in.text(o, "disclosed_volume", kZero);
        row.sideText = in.text(o, "house_order_side");
        r.rows << row;
    }
    // Copied after the loop because a field of the very last row can still raise a fault. The rows
    // stay in the response even then.
    r.error = in.error();
    return r;
}

TradeLogsResponse parseTradeLogsResponse(const QJsonObject& reply) {
    ReplyReader in(reply);
    TradeLogsResponse r;
    r.success = in.readCommon(r.msg);
    for (const QJsonObject& o : in.tableRows()) {
        TradeLogRow row;
        readOrderEventFields(in, o, row);
        r.rows << row;
    }
    r.error = in.error();
    return r;
}

// Reads the shared event fields first, then the four that only this log adds. The exchange's id
// comes from "order_id" and the house's from "house_order_id"; the two are easy to mix up.
ActivityLogsResponse parseActivityLogsResponse(const QJsonObject& reply) {
    ReplyReader in(reply);
    ActivityLogsResponse r;
    r.success = in.readCommon(r.msg);
    for (const QJsonObject& o : in.tableRows()) {
        ActivityOrderRow row;
        readOrderEventFields(in, o, row);
        row.houseMarket = in.text(o, "house_market_type");
        row.exchangeOrderId = in.text(o, "order_id");
        row.disclosedQty = in.text(o, "disclosed_volume", kZero);
        row.stopPrice = in.text(o, "order_stop_price", kZeroPrice);
        r.rows << row;
    }
    r.error = in.error();
    return r;
}

ConsolidatedTradeLogsResponse parseConsolidatedTradeLogsResponse(const QJsonObject& reply) {
    ReplyReader in(reply);
    ConsolidatedTradeLogsResponse r;
    r.success = in.readCommon(r.msg);
    const QJsonValue data = reply.value(QLatin1String("data"));
    // Null counts as absent here and gives no groups without a fault, whereas tableRows() treats a
    // null "data" as a fault. The header is looked at only when there is data, but is then
    // required even if the list of groups is empty.
    if (!data.isUndefined() && !data.isNull()) {
        // One header serves the lines of every group.
        const QStringList header = in.header();
        if (!data.isArray())
            in.fail(QStringLiteral("data is not a list"));
        for (const QJsonValue& g : data.toArray()) {
            // A header fault ends the loop before the first group. A fault inside a group is
            // noticed only at the next one, so the faulty group itself is still added.
            if (!in.ok())
                break;
            if (!g.isObject()) {
                in.fail(QStringLiteral("group is not a map"));
                break;
            }
            const QJsonObject go = g.toObject();
            ConsolidatedReplyGroup group;
            group.account = in.text(go, "client_code");
            group.buyQty = ReplyReader::totalText(go, "total_buy_qty");
            group.buyAmt = ReplyReader::totalText(go, "total_buy_amt");
            group.sellQty = ReplyReader::totalText(go, "total_sell_qty");
            group.sellAmt = ReplyReader::totalText(go, "total_sell_amt");
            group.netQty = ReplyReader::totalText(go, "total_net_qty");
            group.netAmt = ReplyReader::totalText(go, "total_net_amt");
            // A group without "data" is kept with its totals and no lines; a null "data" is a
            // fault.
            if (go.contains(QLatin1String("data"))) {
                for (const QJsonObject& o : in.rows(go.value(QLatin1String("data")), header)) {
                    ConsolidatedReplyLine line;
                    line.account = in.text(o, "client_code");
                    line.symbol = in.text(o, "symbol_code");
                    line.market = in.text(o, "market_code");
                    line.buyQty = in.text(o, "buy_qty", kZero);
                    line.sellQty = in.text(o, "sell_qty", kZero);
                    line.netQty = in.text(o, "net_qty", kZero);
                    line.buyRate = in.text(o, "buy_rate", QStringLiteral("0.00"));
                    line.sellRate = in.text(o, "sell_rate", QStringLiteral("0.00"));
                    line.netRate = in.text(o, "net_rate", QStringLiteral("0.00"));
                    // Amounts fall back to an empty text, unlike the quantities and rates above,
                    // which fall back to a zero text.
                    line.buyAmt = in.text(o, "buy_amt");
                    line.sellAmt = in.text(o, "sell_amt");
                    line.netAmt = in.text(o, "net_amt");
                    group.lines << line;
                }
            }
            r.groups << group;
        }
    }
    r.error = in.error();
    return r;
}

} // namespace app::order_status
