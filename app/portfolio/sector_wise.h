#pragma once

#include "app/portfolio/portfolio_records.h"
#include "app/portfolio/position_rows.h"

#include <QHash>
#include <QList>
#include <QString>
#include <utility>

namespace app::portfolio {

// One sector of the account's open positions and holdings at live prices.
struct SectorGroup {
    QString sectorName;
    double investment = 0;
    double totalPL = 0;
    // Investment per symbol, in the order the symbols were met.
    QList<std::pair<QString, double>> symbolInvestments;
};

// The positions grouped by sector (open positions first, then holdings), largest investment
// first, ties in first-met order. A symbol without a sector takes its underlying's (the part
// before the first "-"), else "Other".
QList<SectorGroup> sectorWiseSummary(const QList<PortfolioOpenPositionEntity>& openPositions,
                                     const QList<PortfolioOpenPositionEntity>& holdings,
                                     const LivePrices& live,
                                     const QHash<QString, QString>& sectorBySymbol);

// The figures the sector table and donut share: each group's share of the summed |investment|
// (a zero sum counts as 1), the largest |P/L| (0 counts as 1) and the P/L total.
struct SectorFigures {
    QList<double> shares;
    double base = 1;
    double plScale = 1;
    double totalPLSum = 0;
};
SectorFigures sectorFigures(const QList<SectorGroup>& groups);

// "12.50%" of a share.
QString sectorShareText(double share);
// P/L over |investment| as "3.10%"; "-" when the investment is 0 or the result not finite.
QString sectorPlPercentText(const SectorGroup& group);
// An amount rounded to 4 decimals, then written with two decimals and grouping.
QString sectorAmountText(double value);

} // namespace app::portfolio
