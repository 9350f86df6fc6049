#include "app/connections/symbol_quote.h"

#include "app/connections/quote_lookup.h"
#include "app/connections/shared_text_builder.h"

#include <QJsonValue>
#include <QLocale>
#include <cmath>
#include <optional>
#include <type_traits>
#include <utility>

namespace app::connections {

namespace {
const QString kZero = QStringLiteral("0.00");

QString itemText(const QJsonValue& v) {
    if (v.isString())
        return v.toString();
    if (v.isDouble())
        return QString::number(v.toDouble(), 'g', 15);
    return {};
}

// An item the quote keeps: copied from a list its caller keeps, moved out of one it gives up.
template <typename Item> QString kept(Item& text) {
    if constexpr (std::is_const_v<Item>)
        return text;
    else
        return std::move(text);
}

// The item's text, or "0.00" when it is empty.
template <typename Item> QString itemOrZero(Item& t) {
    if (t.isEmpty())
        return kZero;
    return kept(t);
}

QStringView itemOrZeroView(const QString& t) {
    return t.isEmpty() ? QStringView(kZero) : QStringView(t);
}

// True when the text neither starts nor ends with a blank, which is what the feed sends: the
// trim can then be skipped. Printable ASCII is never a blank; anything else goes to the trim.
bool needsNoTrim(QStringView t) {
    const auto printable = [](QChar c) { return c.unicode() > 0x20 && c.unicode() < 0x7f; };
    return !t.isEmpty() && printable(t.front()) && printable(t.back());
}

// Optional trailing items: "0.00" when absent or blank, else the trimmed text.
template <typename Item> QString optionalItem(Item* l, qsizetype size, qsizetype i) {
    if (i >= size)
        return kZero;
    if (needsNoTrim(l[i]))
        return kept(l[i]);
    QString t = kept(l[i]).trimmed();
    return t.isEmpty() ? kZero : t;
}

// Reads a number text. Plain decimals ("-12.50", with blanks around), which is what the feed
// sends, are read here directly: an integer mantissa below 2^53 divided by an exact power of ten
// is correctly rounded, so the result equals the general conversion's, at a fraction of the
// cost. Anything else goes through QString::toDouble.
std::optional<double> readGeneralNumber(QStringView text);

// Plain decimals as the feed sends them ("123.45", "-0.50", "7"), read in one pass; anything
// else (blanks, exponents, more than fifteen digits) goes to readGeneralNumber, whose result
// for a plain decimal is the same.
std::optional<double> readNumber(QStringView text) {
    const char16_t* p = text.utf16();
    const char16_t* const end = p + text.size();
    const bool negative = p < end && *p == u'-';
    if (p < end && (*p == u'-' || *p == u'+'))
        ++p;
    const char16_t* const first = p;
    quint64 mantissa = 0;
    while (p < end && char16_t(*p - u'0') < 10)
        mantissa = mantissa * 10 + (*p++ - u'0');
    qsizetype decimals = 0;
    bool dot = false;
    if (p < end && *p == u'.') {
        dot = true;
        const char16_t* const point = ++p;
        while (p < end && char16_t(*p - u'0') < 10)
            mantissa = mantissa * 10 + (*p++ - u'0');
        decimals = p - point;
    }
    const qsizetype digits = (p - first) - (dot ? 1 : 0);
    if (p != end || digits <= 0 || digits > 15)
        return readGeneralNumber(text);
    static constexpr double kPow10[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const double v = double(mantissa) / kPow10[decimals];
    return negative ? -v : v;
}

std::optional<double> readGeneralNumber(QStringView text) {
    if (!needsNoTrim(text))
        text = text.trimmed();
    qsizetype i = 0;
    const qsizetype n = text.size();
    bool negative = false;
    if (i < n && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    quint64 mantissa = 0;
    int digits = 0, decimals = 0;
    bool dot = false, plain = i < n;
    for (; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (c >= u'0' && c <= u'9') {
            mantissa = mantissa * 10 + (c - u'0');
            if (++digits > 15) {
                plain = false;
                break;
            }
            if (dot)
                ++decimals;
        } else if (c == u'.' && !dot) {
            dot = true;
        } else {
            plain = false;
            break;
        }
    }
    if (plain && digits > 0) {
        static constexpr double kPow10[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                            1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
        const double v = double(mantissa) / kPow10[decimals];
        return negative ? -v : v;
    }
    bool ok = false;
    const double d = text.toDouble(&ok);
    if (!ok || !std::isfinite(d))
        return std::nullopt;
    return d;
}

// QString::number(v, 'f', 2), the percentage of every tick, without the general formatter. Its
// rounding follows the exact binary value: near a tie (x.xx5) the side is taken from the exact
// product v * 100 less the tie, which one fused multiply-add gives with its sign exact, and an
// exact tie goes away from zero as the formatter's does. A large value (where v * 100 drifts)
// or a negative one that rounds to zero goes to the formatter instead.
// Writes the text into `out` and gives it; gives nothing where the formatter must decide.
std::optional<QStringView> writeFixedTwoDecimals(double v, char16_t (&out)[24]) {
    if (!std::isfinite(v) || std::fabs(v) >= 1e7)
        return std::nullopt;
    const double scaled = v * 100;
    const double below = std::floor(scaled);
    const double fraction = scaled - below;
    bool up = fraction > 0.5;
    if (std::fabs(fraction - 0.5) < 1e-6) {
        const double offTie = std::fma(v, 100.0, -(below + 0.5));
        up = offTie > 0 || (offTie == 0 && v > 0);
    }
    qint64 cents = qint64(up ? below + 1 : below);
    if (cents == 0 && std::signbit(v))
        return std::nullopt;
    int n = 0;
    if (cents < 0) {
        out[n++] = u'-';
        cents = -cents;
    }
    char16_t digits[20];
    int d = 0;
    qint64 whole = cents / 100;
    do {
        digits[d++] = char16_t(u'0' + whole % 10);
        whole /= 10;
    } while (whole > 0);
    while (d > 0)
        out[n++] = digits[--d];
    out[n++] = u'.';
    out[n++] = char16_t(u'0' + (cents / 10) % 10);
    out[n++] = char16_t(u'0' + cents % 10);
    return QStringView(out, n);
}

QString fixedTwoDecimals(double v) {
    char16_t out[24];
    if (const auto text = writeFixedTwoDecimals(v, out))
        return text->toString();
    return QString::number(v, 'f', 2);
}

// The same made in the room after a tick's items, when the reader gives some.
QString fixedTwoDecimals(double v, SharedTextTail* tail) {
    char16_t out[24];
    if (!tail)
        return fixedTwoDecimals(v);
    if (const auto text = writeFixedTwoDecimals(v, out))
        return tail->make(*text);
    return QString::number(v, 'f', 2);
}

double numberOr0(const QString& text) {
    return readNumber(text).value_or(0.0);
}

// Shortest decimal form with at least one decimal: 95 gives "95.0", 95.25 gives "95.25".
QString shortestWithDecimal(double v) {
    QString s = QString::number(v, 'f', QLocale::FloatingPointShortest);
    if (!s.contains(u'.'))
        s += QStringLiteral(".0");
    return s;
}

// The shortest form of a plain positive decimal text ("95.50", "95") is the text without its
// trailing zeros: fifteen digits or fewer never round-trip to another decimal. The text itself
// when it is already so; none when it is not plain (sign, leading zeros, blanks, exponent).
std::optional<QString> shortestOfPlainText(const QString& text) {
    const qsizetype n = text.size();
    if (n == 0 || n > 16 || (text.at(0) == u'0' && n > 1 && text.at(1) != u'.'))
        return std::nullopt;
    qsizetype point = -1;
    int digits = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text.at(i).unicode();
        if (c >= u'0' && c <= u'9')
            ++digits;
        else if (c == u'.' && point < 0 && i > 0 && i + 1 < n)
            point = i;
        else
            return std::nullopt;
    }
    if (digits > 15)
        return std::nullopt;
    if (point < 0)
        return text + QStringLiteral(".0");
    qsizetype end = n;
    while (end > point + 2 && text.at(end - 1) == u'0')
        --end;
    return end == n ? text : text.left(end);
}

// `last` is item 8 as read (0 when empty).
QString averagePrice(const QString* l, qsizetype size, double last) {
    if (size <= 17)
        return kZero;
    const double v = numberOr0(l[13]);
    if (v <= 0)
        return kZero;
    double high = numberOr0(l[14]);
    double low = numberOr0(l[15]);
    if (low <= 0 || high <= 0 || high < low) {
        if (last <= 0)
            return kZero;
        low = last / 5;
        high = last * 5;
    }
    const double lo = low * 0.98;
    const double hi = high * 1.02;
    if (v >= lo && v <= hi) {
        if (auto shortest = shortestOfPlainText(l[13]))
            return *std::move(shortest);
        return shortestWithDecimal(v);
    }
    if (const double vol = numberOr0(l[17]); vol > 0) {
        const double per = v / vol;
        if (per >= lo && per <= hi)
            return fixedTwoDecimals(per);
    }
    return kZero;
}
} // namespace

QString formatTwoDecimals(const QString& text) {
    if (text.isEmpty())
        return {};
    return QString::number(numberOr0(text), 'f', 2);
}

QString formatPriceText(const QString& text) {
    if (text.isEmpty())
        return {};
    QString out = QString::number(numberOr0(text), 'f', 4);
    // Drop the third and fourth decimals while they are zeros.
    for (int i = 0; i < 2 && out.endsWith(u'0'); ++i)
        out.chop(1);
    if (out == u"-0.00")
        out = QStringLiteral("0.00");
    return out;
}

std::optional<SymbolQuoteTick> parseQuoteTick(const QJsonArray& tick, const QuoteLookup* lookup) {
    QStringList items;
    items.reserve(tick.size());
    for (const QJsonValue& v : tick)
        items.append(itemText(v));
    return parseQuoteTickItems(items, lookup);
}

void fillFromLookup(SymbolQuote& q, const QuoteLookup* lookup) {
    if (!lookup)
        return;
    const SymbolMasterInfo info = lookup->symbolInfo(q.marketCode, q.symbolCode);
    q.symbolName = info.symbolName;
    q.symbolImg = info.logoUrl;
    q.securityStatus = info.securityStatus;
    q.isSharia = info.shariaStatus;
    const PriceBandInfo band = lookup->priceBand(q.marketCode, q.symbolCode);
    q.upperPrice = band.upperPrice;
    q.lowerPrice = band.lowerPrice;
}

SymbolQuote blankSymbolQuoteFor(const QString& market, const QString& symbol,
                                const QuoteLookup* lookup) {
    SymbolQuote q;
    for (QString SymbolQuote::*field : kSymbolQuoteTexts)
        q.*field = QStringLiteral("0");
    q.marketCode = market;
    q.symbolCode = symbol;
    q.symbolName.clear();
    q.symbolImg.clear();
    q.securityStatus.clear();
    q.isSharia.clear();
    q.lastTradeTime.clear();
    for (QString* aggregate :
         {&q.aggregateBuyVol, &q.aggregateBuyPrice, &q.aggregateSellPrice, &q.aggregateSellVol})
        *aggregate = QStringLiteral("0.00");
    fillFromLookup(q, lookup);
    if (q.upperPrice.isEmpty())
        q.upperPrice = QStringLiteral("0");
    if (q.lowerPrice.isEmpty())
        q.lowerPrice = QStringLiteral("0");
    return q;
}

namespace {
// `Item` is const QString for a list the caller keeps, QString for one whose texts may move into
// the quote. Everything read as a number is read before any text moves; each item moves once.
// The fields that are their tick item as sent ("0.00" when empty), and the optional trailing
// ones (trimmed, "0.00" when absent or blank).
constexpr std::pair<QString SymbolQuote::*, int> kPlainItemFields[] = {
    {&SymbolQuote::totalTrades, 18},
    {&SymbolQuote::lastTradeVolume, 9},
    {&SymbolQuote::lastTradeTime, 10},
    {&SymbolQuote::volume, 17},
    {&SymbolQuote::highPrice, 14},
    {&SymbolQuote::lowPrice, 15},
    {&SymbolQuote::bidPrice, 5},
    {&SymbolQuote::askPrice, 6},
    {&SymbolQuote::lastDayClosingPrice, 11},
    {&SymbolQuote::openPrice, 19},
    {&SymbolQuote::bidVolume, 4},
    {&SymbolQuote::askVolume, 7}};
constexpr std::pair<QString SymbolQuote::*, int> kOptionalItemFields[] = {
    {&SymbolQuote::aggregateBuyVol, 20},
    {&SymbolQuote::aggregateBuyPrice, 21},
    {&SymbolQuote::aggregateSellPrice, 22},
    {&SymbolQuote::aggregateSellVol, 23}};

template <typename Item>
bool quoteFromItems(Item* l, qsizetype size, const QuoteLookup* lookup, SymbolQuoteTick& q,
                    SharedTextTail* tail = nullptr) {
    if (size < 20)
        return false; // items up to 19 must exist
    const auto lastNumber = readNumber(itemOrZeroView(l[8]));
    const auto changeNumber = readNumber(itemOrZeroView(l[16]));
    if (!lastNumber || !changeNumber)
        return false;
    const double last = *lastNumber;
    const double change = *changeNumber;

    q.avgPrice = averagePrice(l, size, last);
    q.marketCode = kept(l[1]);
    q.symbolCode = kept(l[0]);
    fillFromLookup(q, lookup);
    q.lastTradePrice = itemOrZero(l[8]);
    q.netChange = itemOrZero(l[16]);
    const double base = last - change;
    q.netChangePercentage = base == 0 ? kZero : fixedTwoDecimals(change / base * 100, tail);
    for (const auto& [field, item] : kPlainItemFields)
        q.*field = itemOrZero(l[item]);
    for (const auto& [field, item] : kOptionalItemFields)
        q.*field = optionalItem(l, size, item);
    return true;
}
} // namespace

std::optional<SymbolQuoteTick> parseQuoteTickItems(const QStringList& items,
                                                   const QuoteLookup* lookup) {
    SymbolQuoteTick q;
    if (!quoteFromItems(items.constData(), items.size(), lookup, q))
        return std::nullopt;
    return q;
}

bool takeQuoteTickItems(QStringList& items, SymbolQuoteTick& quote, const QuoteLookup* lookup,
                        SharedTextTail* tail) {
    return quoteFromItems(items.data(), items.size(), lookup, quote, tail);
}

QVector<SymbolQuoteTick> parseFeedDataList(const QJsonArray& ticks, const QuoteLookup* lookup) {
    QVector<SymbolQuoteTick> out;
    out.reserve(ticks.size());
    for (const QJsonValue& t : ticks) {
        if (auto q = parseQuoteTick(t.toArray(), lookup))
            out.append(std::move(*q));
    }
    return out;
}

MarketDepthLevel parseDepthLevel(const QJsonArray& row) {
    MarketDepthLevel level;
    if (row.size() == 4) {
        level.price = itemText(row.at(0));
        level.volume = itemText(row.at(1));
        level.flag = itemText(row.at(2));
        level.orderId = itemText(row.at(3));
        level.orders = QString();
    } else {
        level.orders = itemText(row.at(0));
        level.volume = itemText(row.at(1));
        level.price = itemText(row.at(2));
        level.flag = QString();
        level.orderId = QString();
    }
    return level;
}

std::optional<MarketDepthBook> parseDepthBook(const QJsonArray& list) {
    if (list.size() < 3 || !list.at(0).isString() || !list.at(1).isString() ||
        !list.at(2).isArray())
        return std::nullopt;
    const QJsonArray sides = list.at(2).toArray();
    if (sides.size() < 2 || !sides.at(0).isArray() || !sides.at(1).isArray())
        return std::nullopt;
    MarketDepthBook book;
    book.symbol = list.at(0).toString();
    auto readSide = [](const QJsonArray& rows, QVector<MarketDepthLevel>& levels, double& total,
                       double& average) {
        levels.clear();
        double value = 0;
        total = 0;
        for (const QJsonValue& r : rows) {
            const MarketDepthLevel level = parseDepthLevel(r.toArray());
            const double v = numberOr0(level.volume);
            total += v;
            value += numberOr0(level.price) * v;
            levels.append(level);
        }
        average = total == 0 ? 0 : value / total;
    };
    readSide(sides.at(0).toArray(), book.buyLevels, book.totalBuyVolume, book.averageBuyPrice);
    readSide(sides.at(1).toArray(), book.sellLevels, book.totalSellVolume, book.averageSellPrice);
    return book;
}

} // namespace app::connections
