/*
 * Holds the catalogue of market-watch columns and turns quote texts into what a cell shows. A
 * quote's text becomes a WatchCellValue, from which formatWatchCell makes the shown text and
 * watchCellTone the colour role, both guided by the column's catalogue entry. The column layout
 * rests on the same catalogue: it supplies the default order and widths, and restore() lays saved
 * values over them, dropping names it does not know.
 */
#include "app/watch/watch_columns.h"

#include <algorithm>
#include <cmath>

namespace app::watch {

namespace {

// The title alone decides format and width, and the first matching test wins: "L Trade Volume"
// contains "Vol" and becomes Whole, "Agg Buy Price" matches nothing and stays a Price of width
// 115. Renaming a title can therefore change how its numbers look, and watchCellTone reads the
// titles too.
WatchColumn column(QuoteField f, const char* title) {
    const QString t = QString::fromUtf8(title);
    WatchNumberFormat format = WatchNumberFormat::Price;
    if (t == u"Symbol" || t == u"Market" || t == u"L Trade Time")
        format = WatchNumberFormat::None;
    else if (t == u"Volume" || t == u"Total Trades" || t.contains(u"Vol"))
        format = WatchNumberFormat::Whole;
    else if (t.contains(u'%') || t == u"Change")
        format = WatchNumberFormat::Signed;
    int width = 115;
    if (t == u"Change" || t == u"Change %")
        width = 110;
    else if (t == u"Symbol")
        width = 100;
    else if (t == u"Market")
        width = 85;
    else if (t == u"L Trade Time")
        width = 130;
    return {f, t, format, width};
}

QList<WatchColumn> buildCatalogue() {
    using F = QuoteField;
    // The position here is the column index that watchColumnOf returns and the default visual
    // order. The number of entries must stay equal to kWatchColumnCount, because columnsChanged
    // accepts an order of just that size.
    return {
        column(F::marketCode, "Market"),
        column(F::symbolCode, "Symbol"),
        column(F::lowerPrice, "Lower Lock"),
        column(F::bidVolume, "Bid Vol"),
        column(F::bidPrice, "Bid"),
        column(F::askPrice, "Ask"),
        column(F::askVolume, "Ask Vol"),
        column(F::upperPrice, "Upper Cap"),
        column(F::lastTradePrice, "L Trade Price"),
        column(F::netChange, "Change"),
        column(F::netChangePercentage, "Change %"),
        column(F::lastTradeTime, "L Trade Time"),
        column(F::volume, "Volume"),
        column(F::lowPrice, "Low"),
        column(F::avgPrice, "Average"),
        column(F::highPrice, "High"),
        column(F::totalTrades, "Total Trades"),
        column(F::lastTradeVolume, "L Trade Volume"),
        column(F::lastDayClosingPrice, "Close Price"),
        column(F::openPrice, "Open Price"),
        column(F::aggregateBuyVol, "Agg Buy Vol"),
        column(F::aggregateBuyPrice, "Agg Buy Price"),
        column(F::aggregateSellPrice, "Agg Sell Price"),
        column(F::aggregateSellVol, "Agg Sell Vol"),
    };
}

QString grouped(const QString& digits) {
    QString out;
    const qsizetype n = digits.size();
    out.reserve(n + n / 3);
    for (qsizetype i = 0; i < n; ++i) {
        // A comma goes in wherever a multiple of three digits remains: "1234567" gets one with six
        // left and one with three left, giving "1,234,567". The input must be bare digits, as a
        // sign would be counted as one.
        if (i > 0 && (n - i) % 3 == 0)
            out.append(u',');
        out.append(digits.at(i));
    }
    return out;
}

// |value| with `decimals` decimals and thousands separators.
QString groupedAbs(double value, int decimals) {
    const QString fixed = QString::number(std::fabs(value), 'f', decimals);
    const qsizetype dot = fixed.indexOf(u'.');
    // With zero decimals there is no point in the text, so all of it is grouped.
    if (dot < 0)
        return grouped(fixed);
    return grouped(fixed.left(dot)) + fixed.mid(dot);
}

} // namespace

const QList<WatchColumn>& marketWatchColumns() {
    static const QList<WatchColumn> catalogue = buildCatalogue();
    return catalogue;
}

int watchColumnOf(QuoteField field) {
    const auto& cols = marketWatchColumns();
    for (int i = 0; i < cols.size(); ++i) {
        if (cols[i].field == field)
            return i;
    }
    return -1;
}

int watchColumnOf(const QString& fieldName) {
    const int f = quoteFieldIndex(fieldName);
    // An unknown name and a known field without a column both end as -1.
    return f < 0 ? -1 : watchColumnOf(QuoteField(f));
}

bool isFixedWatchColumn(QuoteField f) {
    using F = QuoteField;
    // These are the first eight columns of the catalogue. setHidden and restore both ask here, so
    // a fixed column is hidden neither by the menu nor by a saved setting.
    return f == F::marketCode || f == F::symbolCode || f == F::lowerPrice || f == F::bidVolume ||
           f == F::bidPrice || f == F::askPrice || f == F::askVolume || f == F::upperPrice;
}

const QList<QuoteField>& liveWatchFields() {
    using F = QuoteField;
    // The whole catalogue except market and symbol, which identify the row and so do not change
    // with a tick.
    static const QList<QuoteField> fields{
        F::lastTradePrice,  F::netChange,         F::netChangePercentage, F::volume,
        F::totalTrades,     F::lastTradeVolume,   F::highPrice,           F::lastDayClosingPrice,
        F::openPrice,       F::upperPrice,        F::lowerPrice,          F::lowPrice,
        F::bidPrice,        F::askPrice,          F::askVolume,           F::bidVolume,
        F::aggregateBuyVol, F::aggregateBuyPrice, F::aggregateSellPrice,  F::aggregateSellVol,
        F::avgPrice,        F::lastTradeTime};
    return fields;
}

double snapToPhysicalPixels(double width, double ratio) {
    if (ratio <= 0)
        return std::round(width);
    // Rounds in physical pixels and converts back: 85 at a ratio of 1.25 is 106.25, rounds to 106
    // and returns 84.8.
    return std::round(width * ratio) / ratio;
}

WatchCellValue WatchCellValue::fromQuoteText(const WatchColumn& column, const QString& text) {
    WatchCellValue v;
    if (text.trimmed().isEmpty())
        return v; // a quote that carries nothing for this column shows "-"
    // Text columns keep the quote's text untouched, so a time is not parsed as a number.
    if (column.isText()) {
        v.kind = Text;
        v.text = text;
        return v;
    }
    bool ok = false;
    const double n = quoteNumber(text, &ok);
    if (ok) {
        v.kind = Number;
        v.number = n;
    } else {
        v.kind = Text;
        // A text that does not parse is still shown, without its commas and outer spaces.
        v.text = QString(text).remove(u',').trimmed();
    }
    return v;
}

namespace {
// Grouped fixed-point text of a value already scaled to whole units of its last decimal, written
// straight into one buffer: this runs for every changed cell of every tick.
QString groupedFixed(qint64 scaled, int decimals, QChar sign) {
    // Filled from the end backwards, so the digits need no reversing. The 19 digits a qint64 can
    // have, with commas, point and sign, take fewer than 30 places at the decimals used here.
    char16_t buf[40];
    int pos = 40;
    // The digits are written without a sign; the caller passes the one to show.
    quint64 n = quint64(scaled < 0 ? -scaled : scaled);
    // The decimals come off first: 1234567 with two decimals writes 7, 6 and the point, then 5, 4,
    // 3, a comma, 2 and 1, giving "12,345.67".
    for (int d = 0; d < decimals; ++d) {
        buf[--pos] = char16_t(u'0' + n % 10);
        n /= 10;
    }
    if (decimals > 0)
        buf[--pos] = u'.';
    int digits = 0;
    // Runs at least once, so 5 with two decimals gives "0.05" and not ".05".
    do {
        if (digits > 0 && digits % 3 == 0)
            buf[--pos] = u',';
        buf[--pos] = char16_t(u'0' + n % 10);
        n /= 10;
        ++digits;
    } while (n > 0);
    if (!sign.isNull())
        buf[--pos] = sign.unicode();
    // QChar has the layout of char16_t, and this constructor copies the characters, so the local
    // buffer may go out of scope.
    return QString(reinterpret_cast<const QChar*>(buf + pos), 40 - pos);
}
// Below the limit, a value times 100 stays around 1e17 at most, which fits a qint64 (about
// 9.2e18).
constexpr double kFastLimit = 1e15; // beyond this the slow path keeps full precision
} // namespace

QString formatWatchNumber(double value, WatchNumberFormat format) {
    // NaN and infinity fail this comparison too, so they are not converted to an integer.
    const bool fast = std::fabs(value) < kFastLimit;
    switch (format) {
    case WatchNumberFormat::None:
        return QString::number(value);
    case WatchNumberFormat::Price: {
        if (fast) {
            // The sign is taken after rounding: -0.004 becomes 0 cents and shows "0.00" without a
            // minus, while -1234.5 becomes -123450 and shows "-1,234.50".
            const qint64 cents = qint64(std::llround(value * 100));
            return groupedFixed(cents, 2, cents < 0 ? QChar(u'-') : QChar());
        }
        return (value < 0 ? QStringLiteral("-") : QString()) + groupedAbs(value, 2);
    }
    case WatchNumberFormat::Whole: {
        // Rounded before the sign test for the same reason: -0.4 shows "0".
        const double r = std::round(value);
        if (fast)
            return groupedFixed(qint64(r), 0, r < 0 ? QChar(u'-') : QChar());
        return (r < 0 ? QStringLiteral("-") : QString()) + groupedAbs(r, 0);
    }
    case WatchNumberFormat::Signed: {
        const double cents = std::round(value * 100);
        // A change that rounds to nothing carries no sign: 0.004 shows "0.00", but 0.3 is 30 cents
        // and shows "+0.30".
        if (cents == 0)
            return QStringLiteral("0.00");
        const QChar sign = cents > 0 ? QChar(u'+') : QChar(u'-');
        if (fast)
            return groupedFixed(qint64(cents), 2, sign);
        return QString(sign) + groupedAbs(value, 2);
    }
    }
    return {};
}

QString formatWatchCell(const WatchColumn& column, const WatchCellValue& value) {
    using F = QuoteField;
    if (value.kind == WatchCellValue::None)
        return QStringLiteral("-");
    // A text in the "Change %" column gets its percent sign here as well, since it does not reach
    // the number path below.
    if (column.isText() || value.kind == WatchCellValue::Text)
        return value.text +
               (column.field == F::netChangePercentage ? QStringLiteral("%") : QString());
    // A zero on either side of the book leaves the cell empty, which keeps it apart from the "-"
    // of a missing value.
    if (value.number == 0 && (column.field == F::bidPrice || column.field == F::askPrice ||
                              column.field == F::bidVolume || column.field == F::askVolume))
        return {};
    QString text = formatWatchNumber(value.number, column.format);
    if (column.field == F::netChangePercentage)
        text.append(u'%');
    return text;
}

WatchTextTone watchCellTone(const WatchColumn& column, const QString& valueText) {
    const QString& t = column.title;
    // The titles are compared whole except for the "Agg" prefixes, so "Low" does not catch "Lower
    // Lock" by accident.
    if (t == u"High" || t == u"Upper Cap" || t.startsWith(u"Agg Buy"))
        return WatchTextTone::Positive;
    if (t == u"Low" || t == u"Lower Lock" || t.startsWith(u"Agg Sell"))
        return WatchTextTone::Negative;
    if (t == u"Bid" || t == u"Bid Vol")
        return WatchTextTone::Bid;
    if (t == u"Ask" || t == u"Ask Vol")
        return WatchTextTone::Ask;
    if (t == u"Average")
        return WatchTextTone::Neutral;
    if (t == u"Change" || t == u"Change %") {
        const QString v = valueText.trimmed();
        // The sign is read from the shown text, so a bare "-" would count as a fall. The overload
        // that knows the value returns before that can happen.
        if (v.contains(u'-'))
            return WatchTextTone::Negative;
        if (v == u"0.00" || v == u"0" || v == u"0.0" || v == u"0.00%")
            return WatchTextTone::Neutral;
        return WatchTextTone::Positive;
    }
    return WatchTextTone::Normal;
}

WatchTextTone watchCellTone(const WatchColumn& column, const WatchCellValue& value,
                            const QString& shownText) {
    using F = QuoteField;
    if (value.kind == WatchCellValue::None)
        return WatchTextTone::Normal; // "-" is no sign
    if ((column.field == F::netChange || column.field == F::netChangePercentage) &&
        value.kind == WatchCellValue::Number) {
        // Rounded as in the Signed format so that colour and text agree: -0.004 shows "0.00" and
        // is Neutral, not Negative.
        const double cents = std::round(value.number * 100);
        return cents < 0    ? WatchTextTone::Negative
               : cents == 0 ? WatchTextTone::Neutral
                            : WatchTextTone::Positive;
    }
    // Left for here are the other columns, judged by title, and changes that did not parse as
    // numbers.
    return watchCellTone(column, shownText);
}

WatchColumnLayout WatchColumnLayout::defaults() {
    WatchColumnLayout l;
    for (const WatchColumn& c : marketWatchColumns()) {
        l.order.append(c.field);
        l.widths.insert(c.field, c.defaultWidth);
    }
    return l;
}

WatchColumnLayout WatchColumnLayout::restore(const QHash<QString, int>& savedWidths,
                                             const QStringList& savedOrder,
                                             const QStringList& hiddenFields, double ratio) {
    WatchColumnLayout l = defaults();
    for (auto it = savedWidths.begin(); it != savedWidths.end(); ++it) {
        const int f = quoteFieldIndex(it.key());
        // Names that are unknown or have no column are skipped, and columns without a saved width
        // keep the default.
        if (f < 0 || watchColumnOf(QuoteField(f)) < 0)
            continue;
        // Clamped before snapping: a saved 20 counts as 50 and a saved 900 as 500.
        const int clamped = qBound(kMinWatchColumnWidth, it.value(), kMaxWatchColumnWidth);
        l.widths.insert(QuoteField(f), int(snapToPhysicalPixels(clamped, ratio)));
    }
    if (!savedOrder.isEmpty()) {
        const qsizetype n = savedOrder.size();
        auto rank = [&](QuoteField f) {
            const qsizetype i = savedOrder.indexOf(quoteFieldName(f));
            // Adding n puts each unsaved column behind all saved ones: with three saved names the
            // saved ranks are 0 to 2, and an unsaved Market (catalogue position 0) ranks 3, an
            // unsaved Symbol 4.
            return i >= 0 ? i : n + watchColumnOf(f);
        };
        std::stable_sort(l.order.begin(), l.order.end(),
                         [&](QuoteField a, QuoteField b) { return rank(a) < rank(b); });
    }
    for (const QString& name : hiddenFields) {
        const int f = quoteFieldIndex(name);
        if (f >= 0 && watchColumnOf(QuoteField(f)) >= 0 && !isFixedWatchColumn(QuoteField(f)))
            l.hidden.insert(QuoteField(f));
    }
    return l;
}

int WatchColumnLayout::widthOf(QuoteField f) const {
    const int c = watchColumnOf(f);
    return widths.value(f, c < 0 ? 115 : marketWatchColumns()[c].defaultWidth);
}

QStringList WatchColumnLayout::orderFields() const {
    QStringList out;
    for (QuoteField f : order)
        out.append(quoteFieldName(f));
    return out;
}

QHash<QString, int> WatchColumnLayout::widthFields() const {
    QHash<QString, int> out;
    for (auto it = widths.begin(); it != widths.end(); ++it)
        out.insert(quoteFieldName(it.key()), it.value());
    return out;
}

QStringList WatchColumnLayout::hiddenFields() const {
    QStringList out;
    // Walks the order and not the set, because a QSet has no fixed order and the saved list would
    // otherwise vary.
    for (QuoteField f : order) {
        if (hidden.contains(f))
            out.append(quoteFieldName(f));
    }
    return out;
}

bool WatchColumnLayout::setHidden(QuoteField f, bool hide) {
    if (hide && isFixedWatchColumn(f))
        return false;
    // Already in the asked state: false tells the caller that there is nothing to store or redraw.
    if (hide == hidden.contains(f))
        return false;
    if (hide)
        hidden.insert(f);
    else
        hidden.remove(f);
    return true;
}

} // namespace app::watch
