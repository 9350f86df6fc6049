/*
 * Turns a row number of the desktop table into the ServiceRow that registers a panel's controller.
 * Most cases go through sourcedRow() with the controller's type and name. Two cases, 30 and 35,
 * use wiredRow() with a factory of their own that asks the window's AccountPanelsContext for the
 * controller. Nothing is looked up while a row is being made; those two factories search the
 * registry when they run.
 */
#include "app/terminal/panel_service_rows.h"

#include "app/accounts/account_insights.h"
#include "app/core/registry/service_source.h"
#include "app/market/heat_map.h"
#include "app/market/market_overview_rows.h"
#include "app/orders/d_cancel_order_controller.h"
#include "app/orders/d_detailed_buy_sell_controller.h"
#include "app/orders/symbol_wise_bulk_order_controller.h"
#include "app/portfolio/future_expire.h"
#include "app/portfolio/portfolio_item_details.h"
#include "app/portfolio/risk_summary.h"
#include "app/services/account_panels_context.h"
#include "app/watch/live_market_watch.h"

namespace app::terminal {

using namespace app::core;

// The type in the angle brackets and the name string are not tied together by the compiler, so
// renaming a controller means changing both. The number handed on is the argument itself, so a row
// always carries the number it was asked for.
std::optional<ServiceRow> panelServiceRow(int row) {
    switch (row) {
    case 2:
        // The market watch panel's watch: its tabs, lists and their loading and saving.
        return sourcedRow<watch::LiveMarketWatch>(row, "LiveMarketWatch");
    case 11:
        return sourcedRow<orders::DCancelOrderController>(row, "DCancelOrderController");
    case 19:
        return sourcedRow<orders::DDetailedBuySellController>(row, "DDetailedBuySellController");
    case 22:
        return sourcedRow<market::HeatMapController>(row, "HeatMapController");
    case 24:
        // The insights panel's source makes the desktop variant, DAccountInsights.
        return sourcedRow<accounts::AccountInsightsController>(row, "AccountInsightsController");
    case 25:
        return sourcedRow<market::GainerLooserController>(row, "GainerLooserController");
    case 26:
        return sourcedRow<market::SectorPerformanceController>(row, "SectorPerformanceController");
    case 27:
        return sourcedRow<orders::SymbolWiseBulkOrderController>(row,
                                                                 "SymbolWiseBulkOrderController");
    case 28:
        return sourcedRow<portfolio::FutureExpireController>(row, "FutureExpireController");
    case 29:
        return sourcedRow<market::NetAssetValueController>(row, "NetAssetValueController");
    case 30:
        // The dealer's account directory of the window's account panels.
        return wiredRow<accounts::AccountDirectoryController>(
            row, ServiceKind::Controller, QStringLiteral("AccountDirectoryController"), {},
            RegistrationMode::Recreate,
            [](ServiceRegistry& r) -> std::shared_ptr<accounts::AccountDirectoryController> {
                // Makes no directory here: it passes on what the context's directoryPtr() gives,
                // and yields null while no context is registered.
                auto context = r.tryFind<services::AccountPanelsContext>();
                return context ? context->directoryPtr() : nullptr;
            });
    case 31:
        return sourcedRow<portfolio::RiskSummaryController>(row, "RiskSummaryController");
    case 34:
        return sourcedRow<market::PreviousIndicesController>(row, "PreviousIndicesController");
    case 35:
        // The account panels' own details controller: the one the position grid opens.
        return wiredRow<portfolio::DPortfolioDetails>(
            row, ServiceKind::Controller, QStringLiteral("DPortfolioDetails"), {},
            RegistrationMode::Recreate,
            [](ServiceRegistry& r) -> std::shared_ptr<portfolio::DPortfolioDetails> {
                // As for row 30, a missing context gives null, not a details controller apart from
                // the account panels.
                auto context = r.tryFind<services::AccountPanelsContext>();
                return context ? context->itemDetailsPtr() : nullptr;
            });
    // An empty result means the row is not one of these: 32 and 33, for example, lie between
    // handled numbers and end here.
    default:
        return std::nullopt;
    }
}

} // namespace app::terminal
