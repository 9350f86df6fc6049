#pragma once

#include "app/portfolio/portfolio_records.h"
#include "app/portfolio/position_rows.h"

#include <QHash>
#include <QList>
#include <QRectF>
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

    friend bool operator==(const SectorGroup&, const SectorGroup&) = default;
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

// What the hover card of one sector shows: its name, "Investment " with the amount, its symbols
// by investment (largest first, at most 8) and "+N more" when there are more.
struct SectorHoverCardContent {
    QString title;
    QString investment;
    QList<std::pair<QString, QString>> rows; // symbol, amount
    QString more;                            // empty with 8 symbols or fewer
};
SectorHoverCardContent sectorHoverCardContent(const SectorGroup& group);

// The columns of the sector table, left to right.
enum class SectorColumn { swatch, sector, plBar, allocPercent, investment, pl, plPercent };
// How the Sector Wise card lays out at an available width W: the donut beside the table when W
// is above 560; the table is wide (every column) when its own width, W - 220 beside the donut
// or W - 28 under it, is above 700, else narrow (swatch, SECTOR, ALLOC %, P/L).
struct SectorCardLayout {
    bool donutBeside = false;
    double tableWidth = 0;
    bool wide = false;
    QList<SectorColumn> columns;
};
SectorCardLayout sectorCardLayout(double availableWidth);
// The header text of a column ("" for the swatch).
QString sectorColumnTitle(SectorColumn column);
// The fixed width of a column, 0 for the one that takes the rest.
double sectorColumnWidth(SectorColumn column, bool wide);

// The two-sided P/L bar in a row `width` x `height`: a 1-wide centre line splits it into two
// equal halves; a loss fills the left half from the centre outwards, a gain the right half, by
// |totalPL| / plScale of the half (clamped to 0..1). The other rectangle is empty.
struct PlBarGeometry {
    QRectF centreLine;
    QRectF loss;
    QRectF gain;
};
PlBarGeometry sectorPlBarGeometry(double totalPL, double plScale, double width, double height = 20);

} // namespace app::portfolio
