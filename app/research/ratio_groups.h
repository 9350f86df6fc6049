#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace app::research {

// A named row of a company figure table: the row's name and its values by period.
using NamedFigureRow = QPair<QString, QStringList>;

struct RatioGroup {
    QString name;
    QList<NamedFigureRow> rows;
};

// The company ratios in their seven groups, in the fixed order "Profitability", "Investors",
// "Valuation", "Capital Structure", "Liquidity", "Efficiency", "Others". A group takes the rows
// named exactly as one of its names, in its name order (every row of such a name, in data
// order); "Others" takes, in data order, the rows whose names the level does not know. Groups
// without rows are left out. `keyMetricsLevel` selects the names of the key-metrics level.
QList<RatioGroup> ratioGroups(const QList<NamedFigureRow>& rows, bool keyMetricsLevel);

// The rows whose names are in `names`, by name order, then data order.
QList<NamedFigureRow> rowsOfGroup(const QList<NamedFigureRow>& rows, const QStringList& names);

// The six named groups' titles, in their order, with each group's labels and the labels a level
// knows (those outside every group go to "Others"), as the levels write them.
QStringList ratioGroupTitles();
QStringList ratioGroupLabels(int group, bool keyMetricsLevel);
QStringList knownRatioLabels(bool keyMetricsLevel);

// A non-empty figure as a cell shows it: below 1,000 in magnitude grouped with two decimals,
// else compact (1.23M, -1.50K); a text that is not a number as received.
QString figureCellText(const QString& value);

} // namespace app::research
