/*
 * Works out an order's value and cost in 128-bit integers. Texts become units of 10^-8, a product
 * of two such figures carries units of 10^-16, and a single division at the end rounds to the
 * paisa. A figure that does not fit travels through the helpers as an empty optional and is shown
 * as "-".
 */
#include "app/orders/order_amount.h"

#include "app/orders/buying_power.h"
#include "app/orders/number_text.h"

#include <QRegularExpression>
#include <optional>

namespace app::orders {

namespace {

__extension__ typedef __int128 Wide;

constexpr qint64 kScale = 100000000; // 10^8
constexpr int kScaleDigits = 8;

std::optional<Wide> times(Wide a, Wide b) {
    Wide r = 0;
    if (__builtin_mul_overflow(a, b, &r))
        return std::nullopt;
    return r;
}

// Takes optionals so that sums of products can be nested; one overflow anywhere empties the whole
// result.
std::optional<Wide> plus(std::optional<Wide> a, std::optional<Wide> b) {
    Wide r = 0;
    if (!a || !b || __builtin_add_overflow(*a, *b, &r))
        return std::nullopt;
    return r;
}

// A plain decimal ("-1234.5678") to units of 10^-8, digits past the eighth cut; none when the
// text is not one or is too long to hold.
std::optional<Wide> plainScaled(const QString& text) {
    static const QRegularExpression plain(QStringLiteral("^([+-]?)(\\d*)(?:\\.(\\d*))?$"));
    const QRegularExpressionMatch m = plain.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const QString whole = m.captured(2);
    const QString fraction = m.captured(3).left(kScaleDigits);
    // The pattern also matches "", "-" and ".", so a text without a digit is refused here.
    if (whole.isEmpty() && fraction.isEmpty())
        return std::nullopt;
    // 24 digits times 10^8 stay below 10^32, well inside the 128-bit limit of about 1.7 x 10^38,
    // so the loop below needs no overflow checks.
    if (whole.size() > 24)
        return std::nullopt;
    Wide units = 0;
    for (QChar c : whole)
        units = units * 10 + (c.unicode() - u'0');
    units *= kScale;
    // Missing decimals are padded with zeros: "12.5" gives 12 x 10^8 + 50000000 = 1250000000.
    Wide part = 0;
    for (int i = 0; i < kScaleDigits; ++i)
        part = part * 10 + (i < fraction.size() ? fraction.at(i).unicode() - u'0' : 0);
    units += part;
    return m.captured(1) == u"-" ? -units : units;
}

// Any text the desktop reads as a number, in units of 10^-8; 0 when it is not one.
std::optional<Wide> scaledOr0(const QString& text) {
    QString t = text.trimmed();
    t.remove(u',');
    if (t.isEmpty())
        return Wide(0);
    if (const auto exact = plainScaled(t))
        return exact;
    const auto v = readNumber(t); // exponent forms ("1e-05") that a reply's number may take
    if (!v)
        return Wide(0);
    return plainScaled(QString::number(*v, 'f', kScaleDigits));
}

// The whole part of the volume.
std::optional<Wide> volumeOf(const QString& text) {
    const auto v = scaledOr0(text);
    if (!v)
        return std::nullopt;
    return *v / kScale;
}

// Half away from zero, as a printed figure rounds.
Wide roundedDivide(Wide value, Wide by) {
    // Adding half before the truncating division rounds the magnitude: 250 by 100 gives 3, and
    // -250 gives -3.
    const Wide half = by / 2;
    return value >= 0 ? (value + half) / by : -((-value + half) / by);
}

QString paisaText(Wide paisa) {
    const bool negative = paisa < 0;
    Wide rest = negative ? -paisa : paisa;
    const int cents = int(rest % 100);
    rest /= 100;
    QString digits;
    int n = 0;
    // Runs at least once, so 5 paisa print as "0.05"; 123456789 paisa print as "1,234,567.89".
    do {
        if (n > 0 && n % 3 == 0)
            digits.prepend(u',');
        digits.prepend(QChar(u'0' + int(rest % 10)));
        rest /= 10;
        ++n;
    } while (rest > 0);
    const QString out = digits + u'.' + QChar(u'0' + cents / 10) + QChar(u'0' + cents % 10);
    return negative ? u'-' + out : out;
}

QString paisaTextOf(std::optional<Wide> units, Wide scale) {
    if (!units)
        return QStringLiteral("-");
    return paisaText(roundedDivide(*units, scale / 100));
}

} // namespace

QString orderValueText(const QString& priceText, const QString& volumeText) {
    const auto volume = volumeOf(volumeText);
    const auto price = scaledOr0(priceText);
    if (volume && *volume <= 0)
        return QStringLiteral("0.00");
    if (!volume || !price)
        return QStringLiteral("-");
    return paisaTextOf(times(*volume, *price), kScale);
}

// With price 100, volume 10, expense 0.001, commission 0.05 and a minimum CDC of 0.5, a share
// costs 100.15 and the order 1,002.00.
QString orderCostText(const OrderCharges& c, const QString& priceText, const QString& volumeText) {
    const auto volume = volumeOf(volumeText);
    if (volume && *volume <= 0)
        return QStringLiteral("0.00");
    const auto price = scaledOr0(priceText);
    const auto expense = scaledOr0(c.expensePerc);
    const auto commission = scaledOr0(c.commissionRate);
    const auto cdc = scaledOr0(c.cdcPerc);
    const auto minCdc = scaledOr0(c.minCdcRate);
    if (!volume || !price || !expense || !commission || !cdc || !minCdc)
        return QStringLiteral("-");
    // Everything below in units of 10^-16: price x rate needs both scales.
    const auto perShare =
        plus(plus(times(*price, kScale), times(*price, *expense)), times(*commission, kScale));
    const auto value = times(*volume, *price);
    if (!perShare || !value)
        return QStringLiteral("-");
    // The volume is a plain count, so the value is still in units of 10^-8 and the threshold is
    // scaled to match. A value of exactly 125,000 pays the minimum.
    const Wide threshold = Wide(qint64(kDepositoryThreshold)) * kScale;
    const auto depository = *value > threshold ? times(*price, *cdc) : times(*minCdc, kScale);
    return paisaTextOf(plus(times(*volume, *perShare), depository), Wide(kScale) * kScale);
}

} // namespace app::orders
