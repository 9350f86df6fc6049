#pragma once

#include "app/market/market_lists.h"

#include <QList>
#include <QString>
#include <optional>

namespace app::market {

// Commas removed; 0 when the text is not a number.
double parseGroupedNumber(const QString& text);
// The sector's volume carried by its top symbol, kept within 0..1; 0 for an empty sector.
double topSymbolShare(const SectorPerformanceRow& row);

// Where the day's volume sits across the sectors, computed afresh from the rows at each redraw.
struct SectorAnalytics {
    QList<SectorPerformanceRow> rowsByVolume;    // largest sector total first
    QList<SectorPerformanceRow> rowsByTopSymbol; // largest top-symbol volume first
    double totalVolume = 0;
    double meanVolume = 0;
    double largestSectorVolume = 0;
    double topThreeVolume = 0;
    std::optional<SectorPerformanceRow> volumeLeader;
    int singleSymbolSectors = 0; // top symbol over half of its sector
    std::optional<SectorPerformanceRow> mostConcentrated;
    // A volume's fraction of the total; 0 while the total is not above 0.
    double shareOf(double volume) const { return totalVolume > 0 ? volume / totalVolume : 0; }
};
SectorAnalytics computeSectorAnalytics(const QList<SectorPerformanceRow>& rows);

// "12.34%" for 0.1234.
QString formatSharePercent(double fraction);
// 2.50B, 1.50M, 1.0K, 999.
QString formatCompactVolume(double volume);

// The distribution chart's rows: the seven largest sectors, then "REST" for the others.
struct SectorBar {
    QString label;
    double volume = 0;
    int sectors = 1; // how many sectors the row stands for
    bool rest = false;
};
QList<SectorBar> sectorDistributionBars(const SectorAnalytics& a);

// "2 of 5 sectors are driven by a single symbol ... Most concentrated: ..."
QString concentrationSummary(const SectorAnalytics& a);

} // namespace app::market
