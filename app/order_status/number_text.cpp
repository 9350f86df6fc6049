/*
 * Reads figures that arrive as texts and writes numbers back with commas between groups of three
 * digits. Decimal reading goes through readNumber, which yields a finite double or none; the text
 * formatters chain it to formatAmount or formatQuantity, and the shown variants fall back to the
 * incoming text when nothing could be read. No state is kept between calls.
 */
#include "app/order_status/number_text.h"

#include "app/core/format/number_format.h"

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
        // A comma goes in when the digits still to come, this one included, are a multiple of
        // three: "1234567" gets them at i = 1 and i = 4, giving "1,234,567". The i > 0 test keeps
        // "123" from starting with one.
        if (i > 0 && (whole.size() - i) % 3 == 0)
            out += u',';
        out += whole[i];
    }
    return (negative ? QStringLiteral("-") : QString()) + out + fraction;
}
} // namespace

std::optional<double> readNumber(const QString& text) {
    // Most figures hold neither blanks nor grouping: read them in place, without a copy.
    const QStringView view = QStringView(text).trimmed();
    if (const auto plain = core::readPlainDecimal(view))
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
    // The conversion fails on empty text, a fraction or a value beyond qint64: "1,250" gives 1250,
    // "12.0" gives none.
    const qint64 v = t.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return v;
}

QString formatAmount(double value) {
    QString t = QString::number(value, 'f', 2);
    // A small negative such as -0.001 rounds to "-0.00"; the sign is dropped so that zero looks
    // the same from either side.
    if (t == u"-0.00")
        t = QStringLiteral("0.00");
    return grouped(t);
}

QString formatQuantity(double value) {
    // Flooring goes down, not towards zero: 10.9 gives "10", but -0.5 gives "-1".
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
