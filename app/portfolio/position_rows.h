#pragma once

#include "app/portfolio/portfolio_records.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <array>

namespace app::portfolio {

// The last traded price per upper-case symbol, as the feed reported it.
using LivePrices = QHash<QString, double>;

// The live price when known and not 0, else the current price, else the last day close.
double livePositionPrice(const PortfolioOpenPositionEntity& e, const LivePrices& live);

// "###,###,###,###" (floored) and "###,###,###,###,##0.00" of a numeric text (commas removed);
// any other text comes back unchanged.
QString formatPositionQuantity(const QString& text);
QString formatPositionAmount(const QString& text);
QString formatPositionAmountValue(double value);

bool isZeroOrEmptyText(const QString& text);
// "-", the quantity alone, or "quantity @ rate".
QString quantityAtRateText(const QString& qty, const QString& rate);
// "1,250.00 (3.10%)"; the percentage is left out when 0 or not finite.
QString amountWithPercentText(double amount, double percent);
QString stripMinusSign(const QString& text);
// A plain decimal text of a quantity; a whole number keeps one ".0" decimal.
QString plainQuantityText(double value);

// The sign of the first number in a cell text (commas removed): 1, -1 or 0 (none or zero).
int signOfCellText(const QString& text);
// The sign of a whole text read as a number (commas removed, 0 when not a number).
int signOfSignedText(const QString& text);

// One grid row of a position at its live price, keyed by column key (plus "_qty").
using PositionRow = QMap<QString, QString>;
PositionRow accountPositionHoldingsRow(const PortfolioOpenPositionEntity& e, double price);

// The six filter chips: 0 All, 1 Todays Activity, 2 Pending Buy, 3 Pending Sell, 4 Bought, 5 Sold.
using PositionChips = std::array<bool, 6>;
inline constexpr PositionChips kDefaultChips{true, false, false, false, false, false};
const QStringList& positionChipLabels();
bool positionMatchesChip(const PortfolioOpenPositionEntity& e, int chip);
PositionChips togglePositionChip(PositionChips chips, int chip);
// The shown positions (by the chips) sorted by symbol in character-code order.
QList<PortfolioOpenPositionEntity>
filterAndSortPositions(const QList<PortfolioOpenPositionEntity>& positions,
                       const PositionChips& chips);
QList<PositionRow> positionRowMaps(const QList<PortfolioOpenPositionEntity>& positions,
                                   const PositionChips& chips, const LivePrices& live);

// Today's and total profit of the loaded positions at live prices (ratios are fractions).
struct PlTotals {
    double todayAmount = 0;
    double todayRatio = 0;
    double totalAmount = 0;
    double totalRatio = 0;
};
PlTotals accountPositionPlTotals(const QList<PortfolioOpenPositionEntity>& openPositions,
                                 const QList<PortfolioOpenPositionEntity>& holdings,
                                 const LivePrices& live);

} // namespace app::portfolio
