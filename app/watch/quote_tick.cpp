#include "app/watch/quote_tick.h"

#include <cmath>

namespace app::watch {

namespace {
constexpr std::array<const char*, kQuoteFieldCount> kNames = {
    "marketCode",
    "symbolCode",
    "symbolName",
    "symbolImg",
    "lastTradePrice",
    "netChange",
    "netChangePercentage",
    "totalTrades",
    "lastTradeVolume",
    "lastTradeTime",
    "volume",
    "avgPrice",
    "highPrice",
    "lowPrice",
    "upperPrice",
    "lowerPrice",
    "bidPrice",
    "askPrice",
    "lastDayClosingPrice",
    "openPrice",
    "bidVolume",
    "askVolume",
    "securityStatus",
    "isSharia",
    "aggregateBuyVol",
    "aggregateBuyPrice",
    "aggregateSellPrice",
    "aggregateSellVol",
};
} // namespace

QString quoteFieldName(QuoteField f) {
    const int i = int(f);
    if (i < 0 || i >= kQuoteFieldCount)
        return {};
    return QString::fromLatin1(kNames[size_t(i)]);
}

int quoteFieldIndex(const QString& name) {
    for (int i = 0; i < kQuoteFieldCount; ++i) {
        if (name == QLatin1String(kNames[size_t(i)]))
            return i;
    }
    return -1;
}

QuoteTick QuoteTick::blank(const QString& market, const QString& symbol, const QString& name) {
    QuoteTick q;
    q.set(QuoteField::marketCode, market);
    q.set(QuoteField::symbolCode, symbol);
    q.set(QuoteField::symbolName, name);
    return q;
}

double quoteNumber(const QString& text, bool* ok) {
    bool parsed = false;
    double v = 0.0;
    // Feed texts rarely carry separators: parse in place and copy only when they do.
    if (!text.contains(u','))
        v = QStringView(text).trimmed().toDouble(&parsed);
    else
        v = QString(text).remove(u',').trimmed().toDouble(&parsed);
    const bool good = parsed && std::isfinite(v);
    if (ok)
        *ok = good;
    return good ? v : 0.0;
}

} // namespace app::watch
