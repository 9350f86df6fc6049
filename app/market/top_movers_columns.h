#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace app::market {

// One column of the top-30 movers table: the quote field it shows, its title, its number format
// (empty for the text column "Symbol") and its default width in logical pixels.
struct TopMoversColumn {
    QString key;
    QString title;
    QString format;
    int defaultWidth = 115;
    bool operator==(const TopMoversColumn&) const = default;
};

// The top-30 movers table's columns with the user's saved widths (field to width).
struct TopMoversColumns {
    static constexpr auto kTable = "top30";
    QList<TopMoversColumn> columns;
    QHash<QString, int> widths;
    // Each column's saved width when one is kept, else its default.
    int totalWidth() const;
};

// Builds the 21 columns once (a table that has columns is left as it is), takes the saved widths
// and, when an order is saved, puts its keys first in saved order and the others after them in
// default order.
void buildTopMoversColumns(TopMoversColumns& table, const QHash<QString, int>& savedWidths,
                           const QStringList& savedOrder);

} // namespace app::market
