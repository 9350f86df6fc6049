/*
 * Turns an order and one event on it into a line of tag=value pairs, then wraps that line as a
 * JSON string in a "pm" frame. The order supplies the standing figures, the event supplies what
 * has just happened, and optional tags are left out rather than sent empty.
 */
#include "sandbox/pm_text.h"

#include "sandbox/market_simulator.h"
#include "sandbox/socket_server.h"

#include <QStringList>

namespace sandbox {

namespace {

QString sanitized(QString v) {
    // "|" and "=" separate the pairs; they never appear inside a value.
    v.replace(QLatin1Char('|'), QLatin1Char('/'));
    v.replace(QLatin1Char('='), QLatin1Char(':'));
    return v;
}

} // namespace

QString orderStatusText(const Order& o, const OrderEvent& e) {
    QStringList parts;
    // Each value passes through sanitized() here, so "a|b=c" goes out as "a/b:c" and cannot split
    // a pair. Tags are written as given.
    auto add = [&parts](const char* tag, const QString& value) {
        parts << QLatin1String(tag) + QLatin1Char('=') + sanitized(value);
    };
    add("11", o.houseOrderId);
    add("37", o.exchOrderId);
    if (!e.ticket.isEmpty())
        add("17", e.ticket);
    add("14", QString::number(o.cumQty));
    // The last price and quantity belong to a fill, so events without one omit both.
    if (e.lastQty > 0) {
        add("31", formatPrice(e.lastPrice));
        add("32", QString::number(e.lastQty));
    }
    add("38", QString::number(o.quantity));
    add("39", e.status);
    add("40", o.orderType);
    add("44", formatPrice(o.price));
    if (!e.cancelReject)
        add("54", o.side);
    add("55", o.symbol);
    if (!e.text.isEmpty())
        add("58", e.text);
    add("59", o.timeInForce);
    add("60", e.time);
    add("99", o.stopLimitOrder ? formatPrice(o.stopLimit) : QStringLiteral("0"));
    if (e.cancelReject) {
        add("434", QStringLiteral("1"));
        add("102", e.rejectCode);
    } else {
        add("150", e.execType);
        if (!e.rejectCode.isEmpty())
            add("103", e.rejectCode);
    }
    const bool working = e.status == QLatin1String("0") || e.status == QLatin1String("1") ||
                         e.status == QLatin1String("A");
    // An order that no longer works has nothing left to trade: 500 cancelled after 200 filled
    // gives 14=200 and 151=0.
    add("151", QString::number(working ? o.remaining() : 0));
    add("1138", QString::number(o.disclosed));
    add("1180", o.market);
    add("9010", o.userId);
    add("448", o.clientCode);
    add("452", QStringLiteral("5"));
    return parts.join(QLatin1Char('|'));
}

QString pmFrame(const Order& order, const OrderEvent& event) {
    return frameOf(QStringLiteral("pm"), jsonString(orderStatusText(order, event)));
}

} // namespace sandbox
