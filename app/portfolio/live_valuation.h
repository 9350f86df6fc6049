#pragma once

#include "app/portfolio/portfolio_records.h"
#include "app/portfolio/position_rows.h"

#include <QList>

namespace app::portfolio {

// How much the live prices moved the value of the positions since their reply priced them:
// the sum of (live price - reply price) x current quantity.
double liveValuationChange(const QList<PortfolioOpenPositionEntity>& positions,
                           const LivePrices& live);

// The account summary with the figures the live prices move, moved by them: the holdings' value
// and P/L by the change of the holdings, the leverage P/L by that of the open positions, the net
// worth by both. A figure whose text is not a number, and every other figure, stays as the reply
// gave it; with no price moved the summary is returned unchanged.
AccountSummary liveAccountSummary(const AccountSummary& summary,
                                  const QList<PortfolioOpenPositionEntity>& openPositions,
                                  const QList<PortfolioOpenPositionEntity>& holdings,
                                  const LivePrices& live);

// The allocation rows at live prices: the market value and gain of each row moved by its
// position's change (the position of the same market and symbol), and the shares taken again
// from the moved market values. Rows come back unchanged while no price of theirs moved.
QList<AssetAllocationRow> liveAllocation(const QList<AssetAllocationRow>& rows,
                                         const QList<PortfolioOpenPositionEntity>& positions,
                                         const LivePrices& live);

} // namespace app::portfolio
