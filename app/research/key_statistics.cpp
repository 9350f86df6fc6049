/*
 * Gives the yearly price table its header texts, cell texts and colour tones.
 */
#include "app/research/key_statistics.h"

#include "app/core/format/number_format.h"

namespace app::research {

QStringList keyStatisticsHeaders() {
    return {QStringLiteral("Year"), QStringLiteral("High"), QStringLiteral("Low"),
            QStringLiteral("Closing"), QStringLiteral("Avg-Vol")};
}

QStringList keyStatisticsCells(const YearlyPriceRange& row) {
    return {row.year, core::formatAmount(row.high), core::formatAmount(row.low),
            core::formatAmount(row.closing), core::formatQuantity(row.averageVolume)};
}

CellTone keyStatisticsTone(int column, const QString& text) {
    if (column != 1 && column != 2)
        return CellTone::plain;
    bool ok = false;
    const double value = QString(text).remove(u',').toDouble(&ok);
    const bool positive = ok && value > 0;
    if (column == 1)
        return positive ? CellTone::up : CellTone::down;
    return positive ? CellTone::down : CellTone::up;
}

} // namespace app::research
