#pragma once

#include <QHashFunctions>
#include <QString>
#include <array>

namespace app::watch {

// The 28 text fields of one symbol's live quote, in feed order. Numbers stay texts with their feed
// formatting; readers parse them where they compute.
enum class QuoteField : int {
    marketCode,
    symbolCode,
    symbolName,
    symbolImg,
    lastTradePrice,
    netChange,
    netChangePercentage,
    totalTrades,
    lastTradeVolume,
    lastTradeTime,
    volume,
    avgPrice,
    highPrice,
    lowPrice,
    upperPrice,
    lowerPrice,
    bidPrice,
    askPrice,
    lastDayClosingPrice,
    openPrice,
    bidVolume,
    askVolume,
    securityStatus,
    isSharia,
    aggregateBuyVol,
    aggregateBuyPrice,
    aggregateSellPrice,
    aggregateSellVol,
};
inline constexpr int kQuoteFieldCount = 28;
inline size_t qHash(QuoteField f, size_t seed = 0) noexcept {
    return ::qHash(int(f), seed);
}

// Field name as the feed and the grid columns spell it ("lastTradePrice"); empty when out of range.
QString quoteFieldName(QuoteField f);
// The field of a name, or -1 when the name is not a quote field.
int quoteFieldIndex(const QString& name);

// One quote row (or one parsed tick: the same fields). The connections side fills these from the
// feed; the market watch only reads them. Plain value: replace whole, never edit in place.
struct QuoteTick {
    std::array<QString, kQuoteFieldCount> fields;

    const QString& get(QuoteField f) const { return fields[size_t(f)]; }
    void set(QuoteField f, const QString& v) { fields[size_t(f)] = v; }
    const QString& marketCode() const { return get(QuoteField::marketCode); }
    const QString& symbolCode() const { return get(QuoteField::symbolCode); }
    // Row key: market code, "_", symbol code.
    QString key() const { return marketCode() + u'_' + symbolCode(); }

    // A quote with only market, symbol and name set (a watched symbol not priced yet).
    static QuoteTick blank(const QString& market, const QString& symbol,
                           const QString& name = QString());
    bool operator==(const QuoteTick&) const = default;
};

// Quote texts read as numbers: every "," removed, trimmed; text that does not parse counts as 0.
double quoteNumber(const QString& text, bool* ok = nullptr);

} // namespace app::watch
