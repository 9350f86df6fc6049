#include "app/core/format/number_format.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>

namespace app::core {

namespace {

// Groups a run of digits in threes with ",".
QString groupDigits(const QString& digits) {
    QString out;
    const qsizetype n = digits.size();
    out.reserve(n + n / 3);
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out.append(QLatin1Char(','));
        out.append(digits.at(i));
    }
    return out;
}

// The whole number x (already integral) as plain digits.
QString integerDigits(double x) {
    return QString::number(x, 'f', 0);
}

} // namespace

std::optional<double> parseDecimalStrict(const QString& text) {
    static const QRegularExpression number(
        QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
    const QString t = text.trimmed();
    if (!number.match(t).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

std::optional<double> parseDecimalLenient(const QString& text) {
    QString t = text;
    t.remove(QLatin1Char(','));
    return parseDecimalStrict(t);
}

QString formatAmountValue(double value) {
    const bool negative = value < 0;
    const double mag = std::fabs(value);
    double whole = std::floor(mag);
    double cents = std::round((mag - whole) * 100.0);
    if (cents >= 100.0) {
        whole += 1.0;
        cents = 0.0;
    }
    const int c = int(cents);
    QString s = groupDigits(integerDigits(whole)) + QLatin1Char('.') +
                QString::number(c).rightJustified(2, QLatin1Char('0'));
    return negative ? QLatin1Char('-') + s : s;
}

QString formatQuantityValue(double value) {
    const double f = std::floor(value);
    const bool negative = f < 0;
    const QString s = groupDigits(integerDigits(std::fabs(f)));
    return negative ? QLatin1Char('-') + s : s;
}

QString shortestDoubleText(double value) {
    if (!std::isfinite(value))
        return std::isnan(value)
                   ? QStringLiteral("NaN")
                   : (value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity"));
    const double mag = std::fabs(value);
    if (mag != 0.0 && (mag < 1e-6 || mag >= 1e21)) {
        QString e = QString::number(value, 'e', QLocale::FloatingPointShortest);
        return e;
    }
    QString s = QString::number(value, 'f', QLocale::FloatingPointShortest);
    if (!s.contains(QLatin1Char('.')))
        s += QStringLiteral(".0");
    return s;
}

QString formatAmount(const QString& text) {
    if (text.isEmpty())
        return QString();
    return formatAmountValue(parseDecimalLenient(text).value_or(0.0));
}

QString formatQuantity(const QString& text) {
    if (text.isEmpty())
        return QString();
    return formatQuantityValue(parseDecimalLenient(text).value_or(0.0));
}

QString formatCompactNumber(const QString& text) {
    if (text.isEmpty())
        return QString();
    const std::optional<double> parsed = parseDecimalLenient(text);
    if (!parsed)
        return QStringLiteral("Invalid input");
    const double x = *parsed;
    if (x >= 1e9)
        return QString::number(x / 1e9, 'f', 2) + QLatin1Char('B');
    if (x >= 1e6)
        return QString::number(x / 1e6, 'f', 2) + QLatin1Char('M');
    if (x >= 1e3)
        return QString::number(x / 1e3, 'f', 2) + QLatin1Char('K');
    return shortestDoubleText(x);
}

// Plain decimals ("1000", "10.25", "-3") read exactly as the general reader reads them: the
// digits form an integer below 2^53 and one correctly rounded division by a power of ten gives
// the nearest double, as strtod does. Anything else goes to the general reader.
std::optional<double> readPlainDecimal(QStringView v) {
    static constexpr double kPow10[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    qsizetype i = 0;
    const bool negative = !v.isEmpty() && v.front() == u'-';
    if (negative)
        ++i;
    qint64 mantissa = 0;
    int digits = 0;
    int decimals = -1;
    for (; i < v.size(); ++i) {
        const char16_t c = v[i].unicode();
        if (c >= u'0' && c <= u'9') {
            if (++digits > 15)
                return std::nullopt;
            mantissa = mantissa * 10 + (c - u'0');
            if (decimals >= 0)
                ++decimals;
        } else if (c == u'.' && decimals < 0) {
            decimals = 0;
        } else {
            return std::nullopt;
        }
    }
    if (digits == 0 || decimals == 0)
        return std::nullopt;
    const double value = decimals > 0 ? double(mantissa) / kPow10[decimals] : double(mantissa);
    return negative ? -value : value;
}

QString parenPercentText(double value) {
    if (!std::isfinite(value))
        return QStringLiteral("(0.0%)");
    return QLatin1Char('(') + QString::number(value, 'f', 2) + QStringLiteral("%)");
}

} // namespace app::core
