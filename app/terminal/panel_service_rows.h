#pragma once

#include "app/core/registry/service_rows.h"

#include <optional>

namespace app::terminal {

// The rows of the desktop table served by the per-user controllers of single panels:
// 2 LiveMarketWatch (the market watch's controller and lists), 11 DCancelOrderController, 19
// DDetailedBuySellController, 22 HeatMapController, 24 AccountInsightsController (a
// DAccountInsights), 25 GainerLooserController, 26 SectorPerformanceController, 27
// SymbolWiseBulkOrderController, 28 FutureExpireController, 29 NetAssetValueController, 30
// AccountDirectoryController, 31 RiskSummaryController, 34 PreviousIndicesController and 35
// DPortfolioDetails; none for any other row. Each builds through the source its panel's body puts
// (the account directory and the portfolio details through the window's account panels), so a
// lookup before the panels are set up fails instead of building a controller without its ports.
std::optional<core::ServiceRow> panelServiceRow(int row);

} // namespace app::terminal
