#include "app/order_status/number_text.h"

#include <cmath>

namespace app::order_status {

namespace {
QString cleaned(const QString& text) {
    QString t = text.trimmed();
    t.remove(u',');
    return t;
}

QString grouped(const QString& digits) {
    // `digits` holds an optional "-", the integer digits and an optional fraction.
    const bool negative = digits.startsWith(u'-');
    const QString body = negative ? digits.mid(1) : digits;
    const qsizetype dot = body.indexOf(u'.');
    const QString whole = dot < 0 ? body : body.left(dot);
    const QString fraction = dot < 0 ? QString() : body.mid(dot);
    QString out;
    out.reserve(whole.size() + whole.size() / 3 + fraction.size() + 1);
    for (qsizetype i = 0; i < whole.size(); ++i) {
        if (i > 0 && (whole.size() - i) % 3 == 0)
            out += u',';
        out += whole[i];
    }
    return (negative ? QStringLiteral("-") : QString()) + out + fraction;
}
} // namespace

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

std::optional<double> readNumber(const QString& text) {
    // Most figures hold neither blanks nor grouping: read them in place, without a copy.
    const QStringView view = QStringView(text).trimmed();
    if (const auto plain = readPlainDecimal(view))
        return plain;
    bool ok = false;
    if (!view.contains(u',')) {
        if (view.isEmpty())
            return std::nullopt;
        const double v = view.toDouble(&ok);
        if (!ok || !std::isfinite(v))
            return std::nullopt;
        return v;
    }
    const QString t = cleaned(text);
    if (t.isEmpty())
        return std::nullopt;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

double numberOr0(const QString& text) {
    return readNumber(text).value_or(0.0);
}

std::optional<qint64> readWholeNumber(const QString& text) {
    const QString t = cleaned(text);
    bool ok = false;
    const qint64 v = t.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return v;
}

QString formatAmount(double value) {
    QString t = QString::number(value, 'f', 2);
    if (t == u"-0.00")
        t = QStringLiteral("0.00");
    return grouped(t);
}

QString formatQuantity(double value) {
    const double f = std::floor(value);
    QString t = QString::number(f, 'f', 0);
    if (t == u"-0")
        t = QStringLiteral("0");
    return grouped(t);
}

std::optional<QString> formatAmountText(const QString& text) {
    const auto v = readNumber(text);
    if (!v)
        return std::nullopt;
    return formatAmount(*v);
}

std::optional<QString> formatQuantityText(const QString& text) {
    const auto v = readNumber(text);
    if (!v)
        return std::nullopt;
    return formatQuantity(*v);
}

QString shownQuantity(const QString& text) {
    return formatQuantityText(text).value_or(text);
}

QString shownAmount(const QString& text) {
    return formatAmountText(text).value_or(text);
}

} // namespace app::order_status
