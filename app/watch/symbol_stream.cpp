/*
 * Turns one positional feed row into the entity that cards and lists show. Symbol and market are
 * mandatory and throw when malformed; the figures fall back to defaults. The row supplies the
 * prices and volume, the master list supplies name and statuses, and the percentage is computed
 * here.
 */
#include "app/watch/symbol_stream.h"

#include "app/session/reply_fields.h"
#include "app/watch/quote_tick.h"
#include "app/watch/reply_table.h"

namespace app::watch {

namespace {

QString itemText(const QJsonArray& row, int i) {
    // Reading past the end of a JSON array gives an undefined value, so a row cut short yields
    // empty texts here.
    const QJsonValue v = row.at(i);
    return v.isNull() || v.isUndefined() ? QString() : session::reply::textForm(v);
}

QString requiredItem(const QJsonArray& row, int i, const char* what) {
    const QJsonValue v = row.at(i);
    // A null passes and reads as empty text, while a missing item or a number throws.
    if (!v.isString() && !v.isNull())
        throw session::ReplyFormatError(QString::fromLatin1(what) +
                                        QStringLiteral(" of a short row is not a text"));
    return v.toString();
}

// Thousands separators do not parse here: such a text counts as 0. A text without one is read
// by the quote reader first (the same value; QString::toDouble costs microseconds, on each of
// two figures of every market-tab tick).
double plainValue(const QString& text) {
    bool ok = false;
    if (!text.contains(u',')) {
        // A text the quote reader rejects is not given up yet: the slower parse below has the last
        // word.
        const double v = quoteNumber(text, &ok);
        if (ok)
            return v;
    }
    const double v = (text.isEmpty() ? QStringLiteral("0") : text).toDouble(&ok);
    return ok ? v : 0.0;
}

QString orDefault(const QString& text, const char* fallback) {
    return text.isEmpty() ? QString::fromLatin1(fallback) : text;
}

} // namespace

SymbolStreamEntity symbolStreamEntityFromFeedRow(const QJsonArray& row, const SymbolMaster& master,
                                                 const QString& apiBaseUrl) {
    const QString symbol = requiredItem(row, 0, "symbol");
    const QString market = requiredItem(row, 1, "market");
    const QString change = itemText(row, 3);
    const QString last = itemText(row, 4);
    const double nc = plainValue(change);
    // The base is the price before the change: last 105 and change 5 give 100, hence "5.00"
    // percent. A base of 0, as when both figures are empty, would divide by zero and shows "0.00"
    // instead.
    const double base = plainValue(last) - nc;
    // Without a loaded list or a matching row, name and statuses stay empty, but the quote is
    // still delivered.
    const SymbolEntity e =
        master.isLoaded() ? master.findSymbolByMarket(market, symbol) : SymbolEntity{};
    SymbolStreamEntity s;
    s.marketCode = market;
    s.symbolCode = symbol;
    s.symbolName = e.symbolName;
    s.symbolImg = symbolLogoUrl(apiBaseUrl, symbol);
    s.volume = orDefault(itemText(row, 2), "0");
    s.netChange = orDefault(change, "0.00");
    s.lastTradePrice = orDefault(last, "0");
    s.netChangePercentage =
        base != 0 ? QString::number(nc / base * 100, 'f', 2) : QStringLiteral("0.00");
    s.securityStatus = e.securityStatus;
    s.isSharia = e.shariaStatus;
    return s;
}

} // namespace app::watch
