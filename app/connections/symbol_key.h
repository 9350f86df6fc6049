#pragma once

#include <QString>
#include <QStringList>

namespace app::connections {

// Symbol keys name one symbol of one market on the feed: the market code, "_" and the symbol code
// ("REG_" followed by a regular-market symbol). Keys are checked against the characters that the
// symbol master list uses before they go into any request, so that a malformed or hostile text
// taken from a preference or a server reply never reaches the wire.
namespace symbol_key {

// Market codes: upper-case letters and digits. Symbol codes: letters, digits, ".", "-", "&" and
// "_".
bool isValidMarketCode(QStringView market);
bool isValidSymbolCode(QStringView symbol);
bool isValid(QStringView key);

// market + "_" + symbol, or an empty text when either part is not acceptable.
QString make(const QString& market, const QString& symbol);
// market + "_" + symbol written into `buffer`, unchecked, reusing its room: for looking up keys
// that were checked when they were stored.
void writeLookupKey(QString& buffer, QStringView market, QStringView symbol);

// Watch lists store keys as JSON texts with their quotes; readers accept the bare form too.
// Gives the bare key, or an empty text when the stored text is not an acceptable key.
QString fromStored(const QString& stored);

// The valid bare keys of `keys` (stored or bare form), in order; the others are left out.
QStringList acceptedKeys(const QStringList& keys);

// The symbol code of a key (the part after its first "_"), or the text itself without one.
QString symbolCodeOf(const QString& key);

// A key as the lists and pages pass it (bare or JSON-quoted, blanks around it allowed) split at
// its first "_": market before, symbol after; without one the market is empty.
struct MarketSymbol {
    QString market;
    QString symbol;
    bool operator==(const MarketSymbol&) const = default;
};
MarketSymbol splitMarketSymbolKey(const QString& key);

} // namespace symbol_key
} // namespace app::connections
