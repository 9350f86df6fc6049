/*
 * Answers the terminal's log queries: open orders, order activity, trades, trades summed per
 * symbol and trade notifications. Four of the routes turn the query into a LogFilter limited to
 * the user's own accounts, read orders or activity records from storage and shape them into rows.
 * What is told about trades comes from the same activity records, by keeping those with execType
 * "F". The paged activity route differs: it takes no filter and lets the storage cut the pages by
 * record time. The handlers refer to the context, which must outlive them.
 */
#include "sandbox/api_server.h"
#include "sandbox/order_engine.h"
#include "sandbox/sandbox_context.h"
#include "sandbox/storage.h"

#include <QDateTime>
#include <QJsonArray>

#include <optional>

namespace sandbox {

namespace {

constexpr int kActivityPage = 100;

// Two fixed decimals, so 12.5 is sent as 12.50 and zero as 0.00.
QString price(double v) {
    return QString::number(v, 'f', 2);
}

// Several codes share a name: 1 and Z are both BUY, 5 and Y both SHORT SELL. An unknown code
// passes through unchanged. The side filter in accepts compares with these names, so changing one
// also changes what a query must send.
QString sideName(const QString& side) {
    if (side == QLatin1String("1") || side == QLatin1String("Z"))
        return QStringLiteral("BUY");
    if (side == QLatin1String("G"))
        return QStringLiteral("LBUY");
    if (side == QLatin1String("2"))
        return QStringLiteral("SELL");
    if (side == QLatin1String("5") || side == QLatin1String("Y"))
        return QStringLiteral("SHORT SELL");
    return side;
}

// Display time of an order step, in local time as the grids show it.
QString localTime(const QString& utcStamp) {
    // The stamp is first read as local time; setTimeSpec then relabels the same clock reading as
    // UTC without shifting it, and only toLocalTime converts. At UTC+5 a stamp of 09:30:00.000
    // shows as 14:30:00; without the relabelling it would stay 09:30:00. A stamp in another format
    // is returned untouched.
    QDateTime t = QDateTime::fromString(utcStamp, QStringLiteral("yyyyMMdd-HH:mm:ss.zzz"));
    t.setTimeSpec(Qt::UTC);
    return t.isValid() ? t.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : utcStamp;
}

struct LogFilter {
    QStringList clients;
    QString symbol;
    QString market;
    QStringList sides; // empty: all
};

// The accounts and filters of a log query; nothing when the account is not one of the user's.
std::optional<LogFilter> filterOf(const ApiRequest& req, SandboxContext& ctx) {
    LogFilter f;
    const QString client = req.queryValue(QStringLiteral("clientCode")).trimmed().toUpper();
    const QStringList own = ctx.engine.accountsOf(req.userId);
    // A foreign account refuses the whole query, so the caller can answer with an error instead of
    // an empty log. Leaving out clientCode widens the query to all of the user's accounts.
    if (!client.isEmpty() && !own.contains(client))
        return std::nullopt;
    f.clients = client.isEmpty() ? own : QStringList{client};
    f.symbol = req.queryValue(QStringLiteral("symbol")).trimmed().toUpper();
    f.market = req.queryValue(QStringLiteral("mktType")).trimmed().toUpper();
    if (f.market == QLatin1String("ALL"))
        f.market.clear();
    const QString sides = req.queryValue(QStringLiteral("hOrdSides")).trimmed().toUpper();
    // The text is already in capitals, so "buy, short sell" becomes BUY and SHORT SELL and matches
    // the names sideName gives. As with the market, "ALL" leaves the filter empty.
    if (!sides.isEmpty() && sides != QLatin1String("ALL"))
        for (const QString& s : sides.split(QLatin1Char(','), Qt::SkipEmptyParts))
            f.sides << s.trimmed();
    return f;
}

// The conditions must all hold, and an empty one passes. A side may be given either by its shown
// name or as the order's house side.
bool accepts(const LogFilter& f, const Order& o) {
    return (f.symbol.isEmpty() || o.symbol == f.symbol) &&
           (f.market.isEmpty() || o.market == f.market) &&
           (f.sides.isEmpty() || f.sides.contains(sideName(o.side)) ||
            f.sides.contains(o.houseSide));
}

// Reads the whole history of the filter's accounts in requests of 1000 records. The filter runs
// after the read, so the end is judged by the records read, not by those kept.
QList<ActivityRecord> allActivity(SandboxContext& ctx, const LogFilter& f) {
    QList<ActivityRecord> out;
    QString cursor;
    for (;;) {
        const QList<ActivityRecord> page = ctx.storage.activity(f.clients, cursor, QString(), 1000);
        for (const ActivityRecord& r : page)
            if (accepts(f, r.order))
                out.append(r);
        // A short page is the last one: 2500 records take requests of 1000, 1000 and 500, while
        // exactly 2000 take a third that comes back empty. The test must stand before page.last(),
        // which may not be called on an empty list.
        if (page.size() < 1000)
            break;
        cursor = page.last().createdAt;
    }
    return out;
}

// The cells are positional and must stay in step with kActivityHeader. A row for a fill shows that
// fill's quantity and price, other rows the order's filled total and its own price: for an order
// of 500 at 20.00, a fill of 200 at 19.95 shows 200 and 19.95, while a step before any fill shows
// 0 and 20.00.
QJsonArray activityRow(const ActivityRecord& r, bool withRecordTime) {
    const Order& o = r.order;
    QJsonArray row{o.userId,
                   o.clientCode,
                   o.market,
                   o.market,
                   o.symbol,
                   o.houseOrderId,
                   o.exchOrderId,
                   r.event.ticket,
                   sideName(o.side),
                   r.event.status,
                   localTime(r.event.time),
                   QString::number(o.quantity),
                   QString::number(r.event.lastQty > 0 ? r.event.lastQty : o.cumQty),
                   QString::number(r.remaining),
                   QString::number(o.disclosed),
                   price(r.event.lastQty > 0 ? r.event.lastPrice : o.price),
                   price(o.stopLimit)};
    // Goes under the created_datetime column that the paged route adds to the header; the client
    // sends the last value back as its cursor.
    if (withRecordTime)
        row.append(r.createdAt);
    return row;
}

// Seventeen names for the seventeen fixed cells of activityRow, in the same order.
const QStringList kActivityHeader = {
    QStringLiteral("house_terminal_no"), QStringLiteral("client_code"),
    QStringLiteral("house_market_type"), QStringLiteral("market_code"),
    QStringLiteral("symbol_code"),       QStringLiteral("house_order_id"),
    QStringLiteral("order_id"),          QStringLiteral("ticket_no"),
    QStringLiteral("house_order_side"),  QStringLiteral("order_status"),
    QStringLiteral("order_time"),        QStringLiteral("ordered_qty"),
    QStringLiteral("filled_qty"),        QStringLiteral("remaining_qty"),
    QStringLiteral("disclosed_volume"),  QStringLiteral("order_price"),
    QStringLiteral("order_stop_price")};

} // namespace

void registerLogRoutes(ApiServer& api, SandboxContext& ctx) {
    // The handlers take a copy of this local, which is gone once registration returns.
    const auto invalid = []() { return failReply(QStringLiteral("Account Number is Invalid.")); };

    api.addPrivate(
        QStringLiteral("GET"), QStringLiteral("/log/outstanding-orders"),
        [&ctx, invalid](const ApiRequest& req) {
            const auto f = filterOf(req, ctx);
            if (!f)
                return invalid();
            QList<QJsonArray> rows;
            for (const Order& o : ctx.storage.ordersOfClients(f->clients)) {
                // An order is listed only while it is working, has quantity left and passes the
                // filter.
                if (!o.isWorking() || o.remaining() <= 0 || !accepts(*f, o))
                    continue;
                // The side goes out twice, as the raw code under order_side and by name under
                // house_order_side. The stop price is 0.00 unless the order is a stop-limit order.
                rows.append(QJsonArray{o.userId, o.market, o.symbol, price(o.price),
                                       QString::number(o.quantity), QString::number(o.cumQty),
                                       QString::number(o.remaining()), o.clientCode, o.exchOrderId,
                                       o.houseOrderId, o.orderType, o.side, localTime(o.createdAt),
                                       price(o.stopLimitOrder ? o.stopLimit : 0),
                                       QString::number(o.disclosed), sideName(o.side)});
            }
            return okReply(
                table({QStringLiteral("house_terminal_no"), QStringLiteral("market_type"),
                       QStringLiteral("security_symbol"), QStringLiteral("order_price"),
                       QStringLiteral("ordered_qty"), QStringLiteral("order_cum_qty"),
                       QStringLiteral("remaining_qty"), QStringLiteral("client_code"),
                       QStringLiteral("exch_order_id"), QStringLiteral("house_order_id"),
                       QStringLiteral("order_type"), QStringLiteral("order_side"),
                       QStringLiteral("order_time"), QStringLiteral("order_stop_price"),
                       QStringLiteral("disclosed_volume"), QStringLiteral("house_order_side")},
                      rows));
        });

    api.addPrivate(QStringLiteral("GET"), QStringLiteral("/log/activity-logs"),
                   [&ctx, invalid](const ApiRequest& req) {
                       const auto f = filterOf(req, ctx);
                       if (!f)
                           return invalid();
                       QList<QJsonArray> rows;
                       // Kept in a named list because crbegin and crend must come from the same
                       // object. The records are collected oldest first, so walking backwards puts
                       // the newest on top.
                       const QList<ActivityRecord> records = allActivity(ctx, *f);
                       for (auto it = records.crbegin(); it != records.crend(); ++it)
                           rows.append(activityRow(*it, false));
                       return okReply(table(kActivityHeader, rows));
                   });

    // Paged oldest first: the cursor is the record time of the last row received, the ceiling the
    // newest record time when the first page was asked, so the paging ends even while orders flow.
    api.addPrivate(QStringLiteral("GET"), QStringLiteral("/log/activity-logs-limit"),
                   [&ctx](const ApiRequest& req) {
                       const QStringList clients = ctx.engine.accountsOf(req.userId);
                       const QString cursor = req.queryValue(QStringLiteral("lastRecordDateTime"));
                       QString ceiling = req.queryValue(QStringLiteral("recordMaxDateTime"));
                       // The first request carries no ceiling, gets the latest record time and
                       // receives it back as maxDateTime, to be sent as recordMaxDateTime with the
                       // following pages. It stays empty when there is no activity to date it by;
                       // then no rows are read, the count is 0 and the table has a header alone.
                       if (ceiling.isEmpty())
                           ceiling = ctx.storage.lastActivityTime(clients);
                       QList<QJsonArray> rows;
                       if (!ceiling.isEmpty())
                           for (const ActivityRecord& r :
                                ctx.storage.activity(clients, cursor, ceiling, kActivityPage))
                               rows.append(activityRow(r, true));
                       QStringList header = kActivityHeader;
                       header << QStringLiteral("created_datetime");
                       QJsonObject body = table(header, rows);
                       // The count takes the ceiling but not the cursor, so it gives the total and
                       // not what is left: 250 records are reported as 250 on each of the pages of
                       // 100, 100 and 50.
                       body.insert(QStringLiteral("recordsCount"),
                                   ceiling.isEmpty() ? 0
                                                     : ctx.storage.activityCount(clients, ceiling));
                       body.insert(QStringLiteral("maxDateTime"), ceiling);
                       return okReply(body);
                   });

    api.addPrivate(
        QStringLiteral("GET"), QStringLiteral("/log/trade-logs"),
        [&ctx, invalid](const ApiRequest& req) {
            const auto f = filterOf(req, ctx);
            if (!f)
                return invalid();
            QList<QJsonArray> rows;
            const QList<ActivityRecord> records = allActivity(ctx, *f);
            for (auto it = records.crbegin(); it != records.crend(); ++it) {
                // Keeps the executions, so the fill's own quantity and price go out without the
                // fallback to the order's values that activityRow has.
                if (it->event.execType != QLatin1String("F"))
                    continue;
                const Order& o = it->order;
                rows.append(QJsonArray{o.userId, o.clientCode, o.market, o.symbol, o.houseOrderId,
                                       it->event.ticket, sideName(o.side), it->event.status,
                                       localTime(it->event.time), QString::number(o.quantity),
                                       QString::number(it->event.lastQty),
                                       QString::number(it->remaining), price(it->event.lastPrice)});
            }
            return okReply(table({QStringLiteral("house_terminal_no"),
                                  QStringLiteral("client_code"), QStringLiteral("market_code"),
                                  QStringLiteral("symbol_code"), QStringLiteral("house_order_id"),
                                  QStringLiteral("ticket_no"), QStringLiteral("house_order_side"),
                                  QStringLiteral("order_status"), QStringLiteral("order_time"),
                                  QStringLiteral("ordered_qty"), QStringLiteral("filled_qty"),
                                  QStringLiteral("remaining_qty"), QStringLiteral("order_price")},
                                 rows));
        });

    api.addPrivate(
        QStringLiteral("GET"), QStringLiteral("/log/consolidated-trade"),
        [&ctx, invalid](const ApiRequest& req) {
            const auto f = filterOf(req, ctx);
            if (!f)
                return invalid();
            struct Line {
                qint64 buyQty = 0, sellQty = 0;
                double buyAmt = 0, sellAmt = 0;
                QString market;
            };
            // QMap sorts by key, so groups come out by account code and their lines by symbol,
            // whatever order the trades came in. A missing entry is created on first access with
            // its sums at zero.
            QMap<QString, QMap<QString, Line>> byClient;
            for (const ActivityRecord& r : allActivity(ctx, *f)) {
                if (r.event.execType != QLatin1String("F"))
                    continue;
                Line& l = byClient[r.order.clientCode][r.order.symbol];
                l.market = r.order.market;
                (r.order.isBuy() ? l.buyQty : l.sellQty) += r.event.lastQty;
                (r.order.isBuy() ? l.buyAmt : l.sellAmt) += r.event.lastQty * r.event.lastPrice;
            }
            QJsonArray groups;
            for (auto c = byClient.cbegin(); c != byClient.cend(); ++c) {
                QJsonArray lines;
                qint64 tbq = 0, tsq = 0;
                double tba = 0, tsa = 0;
                for (auto s = c->cbegin(); s != c->cend(); ++s) {
                    const Line& l = *s;
                    tbq += l.buyQty;
                    tsq += l.sellQty;
                    tba += l.buyAmt;
                    tsa += l.sellAmt;
                    // Rates are averages weighted by quantity. Buying 100 at 10 and selling 40 at
                    // 12 gives amounts of 1000 and 480, a net of 60 for 520 and a net rate of
                    // 8.67. A rate whose quantity is zero is sent as 0.00 instead of dividing, as
                    // the net rate is when 100 were bought and 100 sold.
                    lines.append(QJsonArray{
                        c.key(), s.key(), l.market, QString::number(l.buyQty),
                        QString::number(l.sellQty), QString::number(l.buyQty - l.sellQty),
                        price(l.buyQty ? l.buyAmt / l.buyQty : 0),
                        price(l.sellQty ? l.sellAmt / l.sellQty : 0),
                        price((l.buyQty - l.sellQty)
                                  ? (l.buyAmt - l.sellAmt) / (l.buyQty - l.sellQty)
                                  : 0),
                        price(l.buyAmt), price(l.sellAmt), price(l.buyAmt - l.sellAmt)});
                }
                // The totals go out as JSON numbers summed from unrounded amounts, while the cells
                // of the lines are strings.
                groups.append(QJsonObject{{QStringLiteral("client_code"), c.key()},
                                          {QStringLiteral("total_buy_qty"), tbq},
                                          {QStringLiteral("total_buy_amt"), tba},
                                          {QStringLiteral("total_sell_qty"), tsq},
                                          {QStringLiteral("total_sell_amt"), tsa},
                                          {QStringLiteral("total_net_qty"), tbq - tsq},
                                          {QStringLiteral("total_net_amt"), tba - tsa},
                                          {QStringLiteral("data"), lines}});
            }
            return okReply(
                {{QStringLiteral("header"),
                  QJsonArray{QStringLiteral("client_code"), QStringLiteral("symbol_code"),
                             QStringLiteral("market_code"), QStringLiteral("buy_qty"),
                             QStringLiteral("sell_qty"), QStringLiteral("net_qty"),
                             QStringLiteral("buy_rate"), QStringLiteral("sell_rate"),
                             QStringLiteral("net_rate"), QStringLiteral("buy_amt"),
                             QStringLiteral("sell_amt"), QStringLiteral("net_amt")}},
                 {QStringLiteral("data"), groups}});
        });

    // One trade confirmation per execution of the account, newest first, as eight lines.
    api.addPrivate(
        QStringLiteral("GET"), QStringLiteral("/common/notifications"),
        [&ctx, invalid](const ApiRequest& req) {
            const QString client = req.queryValue(QStringLiteral("clientCode")).trimmed().toUpper();
            // One account must be named here. filterOf would read a missing clientCode as all of
            // the user's accounts, so the check is made separately and the filter below holds
            // nothing but the account.
            if (client.isEmpty() || !ctx.engine.accountsOf(req.userId).contains(client))
                return invalid();
            LogFilter f;
            f.clients = {client};
            const QList<ActivityRecord> records = allActivity(ctx, f);
            QList<QJsonArray> rows;
            for (auto it = records.crbegin(); it != records.crend(); ++it) {
                if (it->event.execType != QLatin1String("F"))
                    continue;
                const Order& o = it->order;
                const QStringList lines{
                    QStringLiteral("Trade Confirmation Ticket No: ") + it->event.ticket,
                    (o.isBuy() ? QStringLiteral("Bought ") : QStringLiteral("Sold ")) + o.market +
                        u' ' + o.symbol,
                    QStringLiteral("Price: Rs. ") + price(it->event.lastPrice),
                    QStringLiteral("Filled Quantity: ") + QString::number(it->event.lastQty),
                    QStringLiteral("Remaining Quantity: ") + QString::number(it->remaining),
                    QStringLiteral("Ordered Quantity: ") + QString::number(o.quantity),
                    QStringLiteral("Order No: ") + o.houseOrderId,
                    localTime(it->event.time)};
                // The lines travel as one cell, joined by CR LF. The time stands both in the last
                // line and in a column of its own.
                rows.append(
                    QJsonArray{QStringLiteral("TRADE"), QStringLiteral("Trade Confirmation"),
                               localTime(it->event.time), lines.join(QStringLiteral("\r\n"))});
            }
            return okReply(table({QStringLiteral("message_type"), QStringLiteral("message_header"),
                                  QStringLiteral("created_date"), QStringLiteral("message_text")},
                                 rows));
        });
}

} // namespace sandbox
