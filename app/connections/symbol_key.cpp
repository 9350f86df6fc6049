/*
 * Checks, builds and splits keys of the form market, "_", symbol. Stored keys may be bare or
 * quoted as JSON text; they are unwrapped first and then held to the same character and length
 * rules as bare ones. The split is at the first "_", which works because a market code cannot
 * contain one.
 */
#include "app/connections/symbol_key.h"

#include <algorithm>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>

namespace app::connections::symbol_key {

namespace {
constexpr int kMaxMarketLength = 8;
constexpr int kMaxSymbolLength = 32;

// Compares plain ASCII ranges; QChar's own letter tests would also let other alphabets through.
bool isUpperOrDigit(QChar c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}
} // namespace

bool isValidMarketCode(QStringView market) {
    if (market.isEmpty() || market.size() > kMaxMarketLength)
        return false;
    for (QChar c : market) {
        if (!isUpperOrDigit(c))
            return false;
    }
    return true;
}

bool isValidSymbolCode(QStringView symbol) {
    if (symbol.isEmpty() || symbol.size() > kMaxSymbolLength)
        return false;
    for (QChar c : symbol) {
        const bool ok = isUpperOrDigit(c) || (c >= u'a' && c <= u'z') || c == u'.' || c == u'-' ||
                        c == u'&' ||
                        c == u'_'; // a future's code may hold one ("FUT_ABC_X" is ABC_X of FUT)
        if (!ok)
            return false;
    }
    return true;
}

bool isValid(QStringView key) {
    const qsizetype sep = key.indexOf(u'_');
    // Covers both a missing "_" (-1) and an empty market (0).
    if (sep <= 0)
        return false;
    return isValidMarketCode(key.left(sep)) && isValidSymbolCode(key.mid(sep + 1));
}

QString make(const QString& market, const QString& symbol) {
    if (!isValidMarketCode(market) || !isValidSymbolCode(symbol))
        return {};
    return market + u'_' + symbol;
}

// Writes into the caller's buffer so that repeated lookups of equal length need no resize. Nothing
// is validated, and the views must not point into `buffer`, which is overwritten. "REG" and "ABC"
// fill 3 + 1 + 3 = 7 characters.
void writeLookupKey(QString& buffer, QStringView market, QStringView symbol) {
    const qsizetype m = market.size();
    const qsizetype n = m + 1 + symbol.size();
    if (buffer.size() != n)
        buffer.resize(n);
    QChar* out = buffer.data();
    std::copy(market.begin(), market.end(), out);
    out[m] = u'_';
    std::copy(symbol.begin(), symbol.end(), out + m + 1);
}

QString fromStored(const QString& stored) {
    const QString t = stored.trimmed();
    QString bare = t;
    if (t.startsWith(u'"')) {
        // Read it back as a JSON text: wrap in an array so QJsonDocument accepts a lone string.
        const QJsonDocument doc = QJsonDocument::fromJson(QByteArray("[") + t.toUtf8() + "]");
        // The size test refuses text such as "A","B", which becomes a valid array of two once
        // wrapped.
        if (!doc.isArray() || doc.array().size() != 1 || !doc.array().at(0).isString())
            return {};
        bare = doc.array().at(0).toString();
    }
    return isValid(bare) ? bare : QString();
}

// Refused keys are dropped; order and duplicates stay as given.
QStringList acceptedKeys(const QStringList& keys) {
    QStringList out;
    out.reserve(keys.size());
    for (const QString& k : keys) {
        const QString bare = fromStored(k);
        if (!bare.isEmpty())
            out.append(bare);
    }
    return out;
}

QString symbolCodeOf(const QString& key) {
    // Market codes never hold "_", symbol codes may: the market ends at the first one.
    const qsizetype sep = key.indexOf(u'_');
    // "FUT_ABC_X" gives "ABC_X"; a key without "_" comes back whole.
    return sep < 0 ? key : key.mid(sep + 1);
}

// Splits without validating, unlike fromStored: quoted text that does not parse is split as it
// stands, and text without "_" becomes the symbol with an empty market.
MarketSymbol splitMarketSymbolKey(const QString& key) {
    QString text = key.trimmed();
    if (text.size() >= 2 && text.startsWith(u'"')) {
        const QJsonDocument doc = QJsonDocument::fromJson((u'[' + text + u']').toUtf8());
        if (doc.isArray() && doc.array().size() == 1 && doc.array().first().isString())
            text = doc.array().first().toString();
    }
    const qsizetype sep = text.indexOf(u'_');
    if (sep < 0)
        return {QString(), text};
    return {text.left(sep), text.mid(sep + 1)};
}

} // namespace app::connections::symbol_key
