#include "app/watch/quote_tick.h"

#include <charconv>
#include <optional>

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

namespace {
using connections::SymbolQuote;
// The quote's members are in field order.
constexpr const auto& kMembers = connections::kSymbolQuoteTexts;
static_assert(kMembers.size() == kQuoteFieldCount);
const QString kNoText;
} // namespace

const QString& QuoteTick::noText() {
    return kNoText;
}

void QuoteTick::set(QuoteField f, const QString& v) {
    if (!m_quote || m_quote.use_count() != 1)
        m_quote = m_quote ? std::make_shared<SymbolQuote>(*m_quote) : std::make_shared<SymbolQuote>();
    // The last holder of a quote made non-const (see the constructor): nobody else sees it.
    const_cast<SymbolQuote&>(*m_quote).*kMembers[size_t(f)] = v;
}

bool QuoteTick::operator==(const QuoteTick& other) const {
    if (m_quote == other.m_quote)
        return true;
    for (int i = 0; i < kQuoteFieldCount; ++i) {
        if (get(QuoteField(i)) != other.get(QuoteField(i)))
            return false;
    }
    return true;
}

QuoteTick QuoteTick::blank(const QString& market, const QString& symbol, const QString& name) {
    QuoteTick q;
    q.set(QuoteField::marketCode, market);
    q.set(QuoteField::symbolCode, symbol);
    q.set(QuoteField::symbolName, name);
    return q;
}

namespace {
constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                             1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The shape nearly every feed text has, "[-]digits[.digits]" and nothing else, read straight
// from the text by the same rule as plainDecimal() below (so the value is the same); anything
// else, or too many digits for that rule, is left to it.
std::optional<double> bareDecimal(const QString& text) {
    const char16_t* p = reinterpret_cast<const char16_t*>(text.constData());
    const qsizetype n = text.size();
    if (n == 0 || n > 24)
        return std::nullopt;
    const bool negative = p[0] == u'-';
    qsizetype dot = -1;
    quint64 mantissa = 0;
    for (qsizetype i = negative ? 1 : 0; i < n; ++i) {
        const unsigned digit = unsigned(p[i]) - unsigned(u'0');
        if (digit < 10) {
            mantissa = mantissa * 10 + digit;
        } else if (p[i] == u'.' && dot < 0) {
            dot = i;
        } else {
            return std::nullopt;
        }
    }
    // Up to 15 digits in all (leading zeros counted too: longer texts go the careful way).
    const qsizetype digits = n - (negative ? 1 : 0) - (dot >= 0 ? 1 : 0);
    if (digits == 0 || digits > 15)
        return std::nullopt;
    const double v = double(mantissa) / kPow10[dot < 0 ? 0 : n - 1 - dot];
    return negative ? -v : v;
}

// The feed's plain decimals ("1,234.50", "-0.25", "12000") without QLocale's general parser,
// which costs several microseconds per text and runs for every cell of every tick. Commas are
// dropped and ASCII blanks trimmed as the general path does; anything else (other characters,
// long texts, a text the decimal reader does not take whole) is left to the general path.
std::optional<double> plainDecimal(const QString& text) {
    char buf[64];
    int n = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u',')
            continue;
        if (u > 0x7f || n == int(sizeof buf))
            return std::nullopt;
        buf[n++] = char(u);
    }
    auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    int begin = 0;
    while (begin < n && blank(buf[begin]))
        ++begin;
    while (n > begin && blank(buf[n - 1]))
        --n;
    if (begin < n && buf[begin] == '+') {
        ++begin;
        if (begin < n && buf[begin] == '-')
            return std::nullopt; // "+-5" is no number
    }
    if (begin == n)
        return std::nullopt;
    // Up to 15 digits with at most 22 after the point: the digits are exact as a double and so
    // is the power of ten, so one division gives the correctly rounded value, the same as the
    // general reader's.
    bool negative = false;
    int i = begin;
    if (buf[i] == '-') {
        negative = true;
        ++i;
    }
    quint64 mantissa = 0;
    int digits = 0, decimals = 0;
    bool point = false, simple = i < n;
    for (; i < n && simple; ++i) {
        const char c = buf[i];
        if (c >= '0' && c <= '9') {
            mantissa = mantissa * 10 + quint64(c - '0');
            if (mantissa != 0)
                ++digits;
            decimals += point ? 1 : 0;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            simple = false;
        }
    }
    if (simple && digits <= 15 && decimals <= 22 &&
        (i - begin) > (point ? 1 : 0) + (negative ? 1 : 0)) {
        const double v = double(mantissa) / kPow10[decimals];
        return negative ? -v : v;
    }
    double v = 0.0;
    const auto [end, ec] = std::from_chars(buf + begin, buf + n, v, std::chars_format::general);
    if (ec != std::errc() || end != buf + n)
        return std::nullopt;
    return v;
}
} // namespace

double quoteNumber(const QString& text, bool* ok) {
    bool parsed = false;
    double v = 0.0;
    if (const std::optional<double> bare = bareDecimal(text)) {
        v = *bare;
        parsed = true;
    } else if (const std::optional<double> fast = plainDecimal(text)) {
        v = *fast;
        parsed = true;
    } else if (!text.contains(u',')) {
        // Feed texts rarely carry separators: parse in place and copy only when they do.
        v = QStringView(text).trimmed().toDouble(&parsed);
    } else {
        v = QString(text).remove(u',').trimmed().toDouble(&parsed);
    }
    const bool good = parsed && std::isfinite(v);
    if (ok)
        *ok = good;
    return good ? v : 0.0;
}

} // namespace app::watch
