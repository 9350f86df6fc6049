/*
 * Builds the request for one symbol's client positions and turns the JSON reply into typed rows.
 * The reply carries column names in "header" and bare value lists in "data"; the two are zipped
 * into objects, and each object becomes a row of texts. Wrong types end in a std::runtime_error
 * with a common prefix, so a caller gets either a complete response or an exception.
 */
#include "app/orders/symbol_wise_position.h"

#include "app/session/tabular_rows.h"

#include <QJsonArray>
#include <QUrl>
#include <cmath>
#include <stdexcept>

namespace app::orders {

namespace {

// Being noreturn, it lets cellText end in a call to it without a return value.
[[noreturn]] void unreadable(const char* what) {
    throw std::runtime_error(std::string("item inventory reply: ") + what);
}

// A number keeps the form the reply gave it: 1500 reads "1500", 12.5 reads "12.5".
QString cellText(const QJsonValue& v, const QString& fallback) {
    // Only a missing or null cell takes the fallback; an empty text in the reply stays empty.
    if (v.isUndefined() || v.isNull())
        return fallback;
    if (v.isString())
        return v.toString();
    // 17 significant digits are enough to read the same double back, and the 'g' format drops
    // trailing zeros.
    if (v.isDouble())
        return QString::number(v.toDouble(), 'g', 17);
    if (v.isBool())
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    unreadable("a cell is neither a text nor a number");
}

SymbolWisePositionRow rowOf(const QJsonObject& m) {
    SymbolWisePositionRow r;
    // Figures pass their own current value as fallback, so a missing key leaves the struct's "0"
    // in place. Client code and symbol fall back to an empty text, which the grid replaces with
    // the loaded symbol in its item column.
    const auto text = [&m](const char* key, const QString& fallback) {
        return cellText(m.value(QLatin1String(key)), fallback);
    };
    r.clientCode = text("client_code", {});
    r.itemSymbol = text("item_symbol", {});
    r.cdcQty = text("cdc_qty", r.cdcQty);
    r.openPosQty = text("open_pos_qty", r.openPosQty);
    r.curQty = text("cur_qty", r.curQty);
    r.marketRate = text("market_rate", r.marketRate);
    r.pendingBuyQty = text("pending_buy_qty", r.pendingBuyQty);
    r.pendingSellQty = text("pending_sell_qty", r.pendingSellQty);
    r.netQty = text("net_qty", r.netQty);
    r.availableForSell = text("avai_for_sell", r.availableForSell);
    r.realizedGainLoss = text("realized_gain_loss", r.realizedGainLoss);
    r.unrealizedMtmAmount = text("unrealized_mtm_amount", r.unrealizedMtmAmount);
    r.availableCash = text("available_cash", r.availableCash);
    return r;
}

} // namespace

QJsonObject itemInventoryQueryToJson(const ItemInventoryQuery& query) {
    return {{QStringLiteral("item"), query.item}, {QStringLiteral("nature"), query.nature}};
}

// Encoding turns "A&B" into "A%26B". The result is pure ASCII, so fromLatin1 loses nothing. The
// path itself is added as it is.
QString itemInventoryUrl(const ItemInventoryQuery& query) {
    return query.path + QStringLiteral("?item=") +
           QString::fromLatin1(QUrl::toPercentEncoding(query.item)) + QStringLiteral("&nature=") +
           QString::fromLatin1(QUrl::toPercentEncoding(query.nature));
}

SymbolWisePositionResponse parseItemInventoryResponse(const QJsonObject& reply) {
    SymbolWisePositionResponse out;
    // Only a JSON true counts; the text "true", the number 1 or a missing member all give false.
    out.success = reply.value(QStringLiteral("success")) == QJsonValue(true);
    const QJsonValue header = reply.value(QStringLiteral("header"));
    const QJsonValue data = reply.value(QStringLiteral("data"));
    const bool headerGiven = !header.isUndefined() && !header.isNull();
    const bool dataGiven = !data.isUndefined() && !data.isNull();
    if (headerGiven && !header.isArray())
        unreadable("\"header\" is not a list");
    if (dataGiven && !data.isArray())
        unreadable("\"data\" is not a list");
    // Values mean nothing without their names, so if either list is missing or null the rows stay
    // empty and no error is raised.
    if (headerGiven && dataGiven) {
        QJsonObject zipped;
        try {
            zipped = session::rowsToNewData(data.toArray(), header.toArray());
        } catch (const std::exception& e) {
            // Rethrown with the same prefix as unreadable() gives, so errors from the zipping read
            // like the others.
            throw std::runtime_error(std::string("item inventory reply: ") + e.what());
        }
        for (const QJsonValue& row : zipped.value(QStringLiteral("newData")).toArray())
            out.rows.append(rowOf(row.toObject()));
    }
    // A missing message becomes an empty text, but an explicit null is refused, unlike for the two
    // lists above.
    const QJsonValue msg = reply.value(QStringLiteral("msg"));
    if (!msg.isUndefined() && !msg.isString())
        unreadable("\"msg\" is not a text");
    out.msg = msg.toString();
    // Checked for its type but not kept, and the same goes for "errCode" below, where 3 passes and
    // 2.5 throws.
    const QJsonValue exec = reply.value(QStringLiteral("execTime"));
    if (!exec.isUndefined() && !exec.isDouble())
        unreadable("\"execTime\" is not a number");
    // Qt cannot tell 0 from 0.0: a whole-number check on the double is what is left.
    const QJsonValue err = reply.value(QStringLiteral("errCode"));
    if (!err.isUndefined() && (!err.isDouble() || std::floor(err.toDouble()) != err.toDouble()))
        unreadable("\"errCode\" is not a whole number");
    return out;
}

} // namespace app::orders
