#pragma once

#include "app/connections/symbol_quote.h"

#include <QHashFunctions>
#include <QString>
#include <array>
#include <memory>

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
// The texts live in one shared, immutable quote: copying a QuoteTick, or making one of a quote
// the tick batcher delivered, costs a reference, not 28 texts; set() copies the quote first
// when another holder can see it.
class QuoteTick {
public:
    using Shared = std::shared_ptr<const connections::SymbolQuote>;

    QuoteTick() = default;
    // Shares `quote`, which must have been made as a non-const SymbolQuote (as the batcher's
    // and make_shared<SymbolQuote>'s are), so that set() may write it when it is the last holder.
    explicit QuoteTick(Shared quote)
        : m_quote(std::move(quote)) {}

    const QString& get(QuoteField f) const {
        return m_quote ? (*m_quote).*connections::kSymbolQuoteTexts[size_t(f)] : noText();
    }
    void set(QuoteField f, const QString& v);
    const QString& marketCode() const { return get(QuoteField::marketCode); }
    const QString& symbolCode() const { return get(QuoteField::symbolCode); }
    // Row key: market code, "_", symbol code.
    QString key() const { return marketCode() + u'_' + symbolCode(); }
    // The shared quote itself (null for a default-made tick).
    const Shared& shared() const { return m_quote; }

    // A quote with only market, symbol and name set (a watched symbol not priced yet).
    static QuoteTick blank(const QString& market, const QString& symbol,
                           const QString& name = QString());
    // Field by field: a default-made tick equals one whose texts are all empty.
    bool operator==(const QuoteTick& other) const;

private:
    static const QString& noText();
    Shared m_quote;
};

// Quote texts read as numbers: every "," removed, trimmed; text that does not parse counts as 0.
double quoteNumber(const QString& text, bool* ok = nullptr);

} // namespace app::watch
