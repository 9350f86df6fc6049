/*
 * Builds the column table of the top movers grid from a fixed field list, then applies the user's
 * saved order and widths. Format and default width are both derived from the title, while saved
 * settings are matched by key. The table is filled once, and totalWidth reads the result.
 */
#include "app/market/top_movers_columns.h"

#include <algorithm>

namespace app::market {

namespace {

struct Field {
    const char* key;
    const char* title;
};

// The order here is the default column order. Keys must stay unique, because saved widths and
// positions are looked up by them, and renaming a title can change that column's format and width.
constexpr Field kFields[] = {
    {"symbolCode", "Symbol"},
    {"lastTradePrice", "L Trade Price"},
    {"netChange", "Change"},
    {"netChangePercentage", "Change %"},
    {"volume", "Volume"},
    {"totalTrades", "Total Trades"},
    {"lastDayClosingPrice", "Close Price"},
    {"openPrice", "Open Price"},
    {"upperPrice", "Upper Cap"},
    {"lowerPrice", "Lower Lock"},
    {"highPrice", "High"},
    {"lowPrice", "Low"},
    {"bidPrice", "Bid"},
    {"askPrice", "Ask"},
    {"askVolume", "Ask Vol"},
    {"bidVolume", "Bid Vol"},
    {"aggregateBuyVol", "Agg Buy Vol"},
    {"aggregateBuyPrice", "Agg Buy Price"},
    {"aggregateSellPrice", "Agg Sell Price"},
    {"aggregateSellVol", "Agg Sell Vol"},
    {"avgPrice", "Average"},
};

// The same title rules as the market-watch grid's number columns.
QString formatOf(const QString& title) {
    // Symbol is text and gets an empty format, which the cell code reads as no number formatting.
    if (title == QLatin1String("Symbol"))
        return {};
    // The "Vol" test catches titles such as "Ask Vol" and "Agg Buy Vol"; "Total Trades" has to be
    // named because it lacks that part.
    if (title == QLatin1String("Volume") || title == QLatin1String("Total Trades") ||
        title.contains(QLatin1String("Vol")))
        return QStringLiteral("#,###");
    if (title.contains(u'%') || title == QLatin1String("Change"))
        return QStringLiteral("+#,##0.00;-#,##0.00;0.00");
    return QStringLiteral("#,##0.00");
}

int widthOf(const QString& title) {
    if (title == QLatin1String("Change") || title == QLatin1String("Change %"))
        return 110;
    return title == QLatin1String("Symbol") ? 100 : 115;
}

} // namespace

int TopMoversColumns::totalWidth() const {
    int total = 0;
    // A column without a saved width counts with its default. With nothing saved, the sum is 100 +
    // 2 × 110 + 18 × 115 = 2390.
    for (const TopMoversColumn& c : columns)
        total += widths.value(c.key, c.defaultWidth);
    return total;
}

// Does nothing once the table has columns, so saved settings passed on a later call are ignored.
// To apply new ones, start from an empty table.
void buildTopMoversColumns(TopMoversColumns& table, const QHash<QString, int>& savedWidths,
                           const QStringList& savedOrder) {
    if (!table.columns.isEmpty())
        return;
    QList<TopMoversColumn> columns;
    for (const Field& f : kFields) {
        const QString title = QString::fromLatin1(f.title);
        columns.append({QString::fromLatin1(f.key), title, formatOf(title), widthOf(title)});
    }
    if (!savedOrder.isEmpty()) {
        // A column the saved order misses ranks after every saved one, in default order.
        const auto rank = [&](const TopMoversColumn& c, int defaultIndex) {
            // With a saved order of volume, symbolCode, those two rank 0 and 1. The unsaved
            // lastTradePrice, at default index 1, ranks 2 + 1 = 3, and netChange ranks 4. Saved
            // keys that match no column have no effect beyond leaving gaps in the ranks.
            const qsizetype i = savedOrder.indexOf(c.key);
            return i >= 0 ? int(i) : int(savedOrder.size()) + defaultIndex;
        };
        QList<std::pair<int, TopMoversColumn>> ranked;
        for (int i = 0; i < columns.size(); ++i)
            ranked.append({rank(columns[i], i), columns[i]});
        std::stable_sort(ranked.begin(), ranked.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        columns.clear();
        for (const auto& r : ranked)
            columns.append(r.second);
    }
    table.columns = columns;
    table.widths = savedWidths;
}

} // namespace app::market
