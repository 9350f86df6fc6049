#pragma once

#include "app/research/historical_prices.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace app::research {

// The symbol page's "Key Statistics" table over the yearly price ranges: High shows before Low,
// unlike the reply's column order.
QStringList keyStatisticsHeaders(); // "Year", "High", "Low", "Closing", "Avg-Vol"
// The five cell texts of one year, amounts and the volume formatted for display.
QStringList keyStatisticsCells(const YearlyPriceRange& row);

enum class CellTone { plain, up, down };
// A High above 0 is up and any other down; a Low above 0 is down and any other up, so an
// untraded year reads as neither a peak nor a trough. Other columns are plain.
CellTone keyStatisticsTone(int column, const QString& text);
// The table is one 45-pixel row taller than its rows, the header included.
inline int keyStatisticsHeight(int rows) {
    return (rows + 1) * 45;
}

} // namespace app::research
