/*
 * Turns a quote and a column into the text and colour role of one top movers cell. The column key
 * selects a quote member, the column's format string selects a watch number format, and the watch
 * helpers do the formatting and choose the tone. The tone is judged on the text already formatted,
 * so the formatting has to come first.
 */
#include "app/market/top_movers_cells.h"

#include "app/market/top_movers_live.h"

namespace app::market {

namespace {

watch::WatchNumberFormat formatFor(const TopMoversColumn& column) {
    if (column.format.isEmpty())
        return watch::WatchNumberFormat::None;
    if (column.format == QLatin1String("#,###"))
        return watch::WatchNumberFormat::Whole;
    // The signed pattern is the only one that starts with a plus; what is left after these tests
    // counts as a price.
    if (column.format.startsWith(u'+'))
        return watch::WatchNumberFormat::Signed;
    return watch::WatchNumberFormat::Price;
}

} // namespace

QString connections::SymbolQuote::*topMoversCellMember(const QString& key) {
    // Built once, on the first call, from a default column table, so the accepted keys follow the
    // column definitions without a second list to maintain.
    static const QStringList keys = [] {
        TopMoversColumns t;
        buildTopMoversColumns(t, {}, {});
        QStringList out;
        for (const TopMoversColumn& c : t.columns)
            out << c.key;
        return out;
    }();
    return keys.contains(key) ? quoteFieldMember(key) : nullptr;
}

QString topMoversCellValue(const connections::SymbolQuote& row, const QString& key) {
    const auto member = topMoversCellMember(key);
    return member ? row.*member : QString();
}

QString formatTopMoversCell(const TopMoversColumn& column, const QString& text) {
    const watch::WatchNumberFormat format = formatFor(column);
    if (format != watch::WatchNumberFormat::None) {
        bool ok = false;
        const double v = moverNumber(text, &ok);
        if (ok) {
            QString out = watch::formatWatchNumber(v, format);
            // Only the title tells this column from "Change", since both share the signed format.
            if (column.title == QLatin1String("Change %"))
                out += u'%';
            return out;
        }
    }
    return text.isEmpty() ? QStringLiteral("-") : text;
}

QString topMoversCellText(const connections::SymbolQuote& row, const TopMoversColumn& column) {
    return formatTopMoversCell(column, topMoversCellValue(row, column.key));
}

watch::WatchTextTone topMoversCellTone(const TopMoversColumn& column, const QString& shownText) {
    // The field is symbolCode for every column, so it tells watchCellTone nothing about which
    // column this is; the title, format and shown text do that.
    const watch::WatchColumn asWatch{watch::QuoteField::symbolCode, column.title, formatFor(column),
                                     column.defaultWidth};
    return watch::watchCellTone(asWatch, shownText);
}

} // namespace app::market
