#include "app/terminal/desktop_services.h"

#include "app/desktop/log_service_rows.h"
#include "app/session/session_context.h"
#include "app/terminal/cash_service_rows.h"
#include "app/terminal/data_service_rows.h"
#include "app/terminal/live_service_rows.h"
#include "app/terminal/panel_service_rows.h"
#include "app/terminal/position_service_rows.h"
#include "app/workspace/workspace_services.h"

namespace app::terminal {

using namespace app::core;

namespace {

constexpr auto kLazy = RegistrationMode::Lazy;
constexpr auto kRecreate = RegistrationMode::Recreate;
constexpr auto kPermanent = RegistrationMode::Permanent;
const char* const kLogsPage = desktop::kLogsPageTag;

ServiceRow pendingRow(int n, ServiceKind kind, const char* name, RegistrationMode mode,
                      const char* tag) {
    return ServiceRow{n, kind, QString::fromLatin1(name), QString::fromLatin1(tag), mode, {}};
}
ServiceRow controller(int n, const char* name, RegistrationMode mode, const char* tag = "") {
    if (auto wired = liveServiceRow(n))
        return *wired;
    if (auto wired = cashServiceRow(n))
        return *wired;
    if (auto wired = desktop::logServiceRow(n))
        return *wired;
    if (auto wired = panelServiceRow(n))
        return *wired;
    return pendingRow(n, ServiceKind::Controller, name, mode, tag);
}
ServiceRow repository(int n, const char* name, RegistrationMode mode) {
    // Rows whose class is built are wired by their subsystem at the same place in the table.
    if (auto wired = positionServiceRow(n))
        return *wired;
    if (auto wired = dataServiceRow(n))
        return *wired;
    return pendingRow(n, ServiceKind::Repository, name, mode, "");
}
ServiceRow useCase(int n, const char* name, RegistrationMode mode) {
    if (auto wired = dataServiceRow(n))
        return *wired;
    return pendingRow(n, ServiceKind::UseCase, name, mode, "");
}
ServiceRow socketManager(int n, const char* name, RegistrationMode mode) {
    if (auto wired = liveServiceRow(n))
        return *wired;
    return pendingRow(n, ServiceKind::SocketManager, name, mode, "");
}

} // namespace

// Each subsystem wires its rows in place when it builds the class, replacing the pending row:
//   wiredRow<SocketTokenRepository>(37, ServiceKind::Repository,
//       QStringLiteral("SocketTokenRepository"), {}, RegistrationMode::Lazy,
//       [](ServiceRegistry& r) { return std::make_shared<SocketTokenRepository>(...); }),
// so that the order of the table stays the order of the registrations. A pending row names a
// class that is not built yet and registers nothing.
std::vector<ServiceRow> desktopServiceRows() {
    return {
        // over SocketTokenUseCase, CapLockRSUseCase, SymbolListUseCase, MarketTypeUseCase,
        // NotificationsUseCase
        // The desktop workspace controller, over the window's workspace services
        wiredRow<app::workspace::DesktopWorkspaceController>(
            1, ServiceKind::Controller, QStringLiteral("DesktopHomeController"), {}, kLazy,
            [](ServiceRegistry& r) { return app::workspace::makeDesktopWorkspaceController(r); }),
        // over LoadFavouritePreferUseCase, SaveFavouritePreferUseCase
        controller(2, "DWatchListController", kRecreate),
        // over shared HTTP client holder
        repository(3, "CapWatchRepositoryImpl", kRecreate),
        // over CapWatchRepositoryImpl
        useCase(4, "CapWatchUseCase", kRecreate),
        // over no log filter state
        controller(5, "DTradeLogsController", kRecreate),
        // over no log filter state
        controller(6, "DActivityLogsController", kRecreate),
        controller(7, "DActivityLogsStore", kRecreate),
        // over no log filter state
        controller(8, "DOutstandingLogsController", kRecreate),
        controller(9, "DOutstandingLogsStore", kRecreate),
        // over no log filter state
        controller(10, "DConsolidatedTradeLogsController", kRecreate),
        // over ClientListUseCase
        controller(11, "DCancelOrderController", kRecreate),
        // over no log filter state
        controller(12, "DConsolidatedOutstandingLogsController", kRecreate),
        controller(13, "OrderLogFilterState", kRecreate, kLogsPage),
        // over OrderLogFilterState (logsPage)
        controller(14, "DTradeLogsController", kRecreate, kLogsPage),
        // over OrderLogFilterState (logsPage)
        controller(15, "DActivityLogsController", kRecreate, kLogsPage),
        // over OrderLogFilterState (logsPage)
        controller(16, "DOutstandingLogsController", kRecreate, kLogsPage),
        // over OrderLogFilterState (logsPage)
        controller(17, "DConsolidatedTradeLogsController", kRecreate, kLogsPage),
        // over OrderLogFilterState (logsPage)
        controller(18, "DConsolidatedOutstandingLogsController", kRecreate, kLogsPage),
        // over CompanyDataUseCase, CompanyDataLP5UseCase
        controller(19, "DDetailedBuySellController", kRecreate),
        // over AvailableCashUseCase, WithDrawalRequestUseCase, PendingWithDrawalRequestUseCase,
        // CancelPayRequestUseCase
        controller(20, "DCashWithdrawal", kRecreate),
        // over ReportsUseCase
        controller(21, "DMiscReports", kRecreate),
        // over AnalyticsUseCase
        controller(22, "DHeatMapController", kRecreate),
        // over FundDepositUseCase
        controller(23, "FundDepositController", kRecreate),
        // over builds DAccountInsights; ClientCgtUseCase, TradingHistoryUseCase,
        // ClientMarkupUseCase, FundsInOutUseCase
        controller(24, "AccountInsightsController", kRecreate),
        // over GainerLooserUseCase
        controller(25, "DGainersLosersController", kRecreate),
        // over SectorPerformanceUseCase
        controller(26, "DSectorPerformanceController", kRecreate),
        // over SymbolWiseUseCase
        controller(27, "SymbolWiseBulkOrderController", kRecreate),
        // over FutureExpireUseCase
        controller(28, "DFutureExpiryController", kRecreate),
        // over NetAssetValueUseCase
        controller(29, "DNetAssetValueController", kRecreate),
        // over AccountListUseCase
        controller(30, "AccountListWindowController", kRecreate),
        // over RiskSummaryUseCase
        controller(31, "DRiskSummaryController", kRecreate),
        // over TransactionDetailsUseCase
        controller(32, "AccountStatementController", kRecreate),
        // over TransactionStatementUseCase
        controller(33, "TransactionStatementController", kRecreate),
        // over PreviousIndicesUseCase
        controller(34, "DExchangeStatisticsController", kRecreate),
        // over PortfolioItemDetailsUseCase, ExposureDetailUseCase
        controller(35, "DPortfolioDetails", kRecreate),
        // over built in place with its initial state
        socketManager(36, "DesktopSocketConnectionManager", kPermanent),
        // The other 39 repositories, each over the shared HTTP client holder. The second
        // ProfileRepositoryImpl row repeats the first and is ignored by the registry.
        repository(37, "SocketTokenRepository", kLazy),
        repository(38, "CapLockRSImpl", kLazy),
        repository(39, "SymbolListImpl", kLazy),
        repository(40, "MarketTypeImpl", kLazy),
        session::clientListRepositoryRow(41),
        repository(42, "NotificationsDataRepositoryImpl", kLazy),
        repository(43, "FavouritePreferRepository", kLazy),
        session::logoutRepositoryRow(44),
        repository(45, "ChangePasswordRepository", kRecreate),
        repository(46, "ChangePinRepositoryImpl", kRecreate),
        repository(47, "TradeLogsRepositoryImpl", kLazy),
        repository(48, "AccountSummaryRepositoryImpl", kLazy),
        repository(49, "AssetsDetailsRepositoryImpl", kLazy),
        repository(50, "CompanyDataRepositoryImpl", kLazy),
        repository(51, "CompanyDataLP5RepositoryImpl", kLazy),
        repository(52, "SymbolHistoricalPricesRepositoryImpl", kLazy),
        repository(53, "BuyingPowerRepositoryImpl", kLazy),
        repository(54, "FundDepositRepositoryImpl", kLazy),
        repository(55, "AvailableCashRepository", kLazy),
        repository(56, "WithDrawalRequestRepository", kLazy),
        repository(57, "PendingWithDrawalRequestRepository", kLazy),
        repository(58, "CancelPayRequestRepository", kLazy),
        repository(59, "ClientAnalysisRepositoryImpl", kLazy),
        repository(60, "ReportsRepositoryImpl", kLazy),
        repository(61, "ProfileRepositoryImpl", kLazy),
        repository(62, "ProfileRepositoryImpl", kLazy),
        repository(63, "AboutUsRepository", kRecreate),
        repository(64, "ContactUsRepositoryImpl", kRecreate),
        repository(65, "AnalyticsRepositoryImpl", kLazy),
        repository(66, "GainerLooserRepositoryImpl", kLazy),
        repository(67, "SectorPerformanceRepositoryImpl", kLazy),
        repository(68, "SymbolWiseRepositoryImpl", kLazy),
        repository(69, "FutureExpireRepositoryImpl", kLazy),
        repository(70, "NetAssetValueRepositoryImpl", kLazy),
        repository(71, "AccountListRepositoryImpl", kLazy),
        repository(72, "RiskSummaryRepositoryImpl", kLazy),
        repository(73, "TransactionStatementRepositoryImpl", kLazy),
        repository(74, "PreviousIndicesRepositoryImpl", kLazy),
        repository(75, "PortfolioItemDetailsRepositoryImpl", kLazy),
        repository(76, "TransactionDetailsRequestRepository", kLazy),
        // The other 45 use cases, each over one repository looked up by its registered type.
        // over SocketTokenRepository
        useCase(77, "SocketTokenUseCase", kLazy),
        // over CapLockRSImpl
        useCase(78, "CapLockRSUseCase", kLazy),
        // over SymbolListImpl
        useCase(79, "SymbolListUseCase", kLazy),
        // over MarketTypeImpl
        useCase(80, "MarketTypeUseCase", kLazy),
        // over NotificationsDataRepositoryImpl
        useCase(81, "NotificationsUseCase", kLazy),
        // over FavouritePreferRepository (read)
        useCase(82, "LoadFavouritePreferUseCase", kLazy),
        // over FavouritePreferRepository (write)
        useCase(83, "SaveFavouritePreferUseCase", kLazy),
        // over LogoutRepository
        useCase(84, "LogoutUseCase", kLazy),
        // over ChangePasswordRepository
        useCase(85, "ChangePasswordUseCase", kRecreate),
        // over ChangePinRepositoryImpl
        useCase(86, "ChangePinUseCase", kRecreate),
        // over TradeLogsRepositoryImpl
        useCase(87, "TradeLogsUseCase", kLazy),
        // over ClientListImpl
        useCase(88, "ClientListUseCase", kLazy),
        // over AccountSummaryRepositoryImpl
        useCase(89, "AccountSummaryUseCase", kLazy),
        // over AssetsDetailsRepositoryImpl (position report)
        useCase(90, "AccountPositionReportUseCase", kLazy),
        // over AssetsDetailsRepositoryImpl (asset allocation)
        useCase(91, "AssetsDetailsUseCase", kLazy),
        // over CompanyDataRepositoryImpl
        useCase(92, "CompanyDataUseCase", kLazy),
        // over CompanyDataLP5RepositoryImpl
        useCase(93, "CompanyDataLP5UseCase", kLazy),
        // over SymbolHistoricalPricesRepositoryImpl
        useCase(94, "SymbolHistoricalPricesUseCase", kLazy),
        // over BuyingPowerRepositoryImpl
        useCase(95, "BuyingPowerUseCase", kLazy),
        // over FundDepositRepositoryImpl
        useCase(96, "FundDepositUseCase", kLazy),
        // over AvailableCashRepository
        useCase(97, "AvailableCashUseCase", kLazy),
        // over WithDrawalRequestRepository
        useCase(98, "WithDrawalRequestUseCase", kLazy),
        // over PendingWithDrawalRequestRepository
        useCase(99, "PendingWithDrawalRequestUseCase", kLazy),
        // over CancelPayRequestRepository
        useCase(100, "CancelPayRequestUseCase", kLazy),
        // over ClientAnalysisRepositoryImpl (capital gains)
        useCase(101, "ClientCgtUseCase", kLazy),
        // over ClientAnalysisRepositoryImpl (markup)
        useCase(102, "ClientMarkupUseCase", kLazy),
        // over ClientAnalysisRepositoryImpl (trading history)
        useCase(103, "TradingHistoryUseCase", kLazy),
        // over ClientAnalysisRepositoryImpl (funds in and out)
        useCase(104, "FundsInOutUseCase", kLazy),
        // over ReportsRepositoryImpl
        useCase(105, "ReportsUseCase", kLazy),
        // over ProfileRepositoryImpl
        useCase(106, "ProfileUseCase", kLazy),
        // over AboutUsRepository
        useCase(107, "AboutUsUseCase", kRecreate),
        // over ContactUsRepositoryImpl
        useCase(108, "ContactUsUseCase", kRecreate),
        // over AnalyticsRepositoryImpl
        useCase(109, "AnalyticsUseCase", kLazy),
        // over GainerLooserRepositoryImpl
        useCase(110, "GainerLooserUseCase", kLazy),
        // over SectorPerformanceRepositoryImpl
        useCase(111, "SectorPerformanceUseCase", kLazy),
        // over SymbolWiseRepositoryImpl
        useCase(112, "SymbolWiseUseCase", kLazy),
        // over FutureExpireRepositoryImpl
        useCase(113, "FutureExpireUseCase", kLazy),
        // over NetAssetValueRepositoryImpl
        useCase(114, "NetAssetValueUseCase", kLazy),
        // over AccountListRepositoryImpl
        useCase(115, "AccountListUseCase", kLazy),
        // over RiskSummaryRepositoryImpl
        useCase(116, "RiskSummaryUseCase", kLazy),
        // over TransactionStatementRepositoryImpl
        useCase(117, "TransactionStatementUseCase", kLazy),
        // over PreviousIndicesRepositoryImpl
        useCase(118, "PreviousIndicesUseCase", kLazy),
        // over PortfolioItemDetailsRepositoryImpl (lots of one item)
        useCase(119, "PortfolioItemDetailsUseCase", kLazy),
        // over PortfolioItemDetailsRepositoryImpl (orders of one item)
        useCase(120, "ExposureDetailUseCase", kLazy),
        // over TransactionDetailsRequestRepository
        useCase(121, "TransactionDetailsUseCase", kLazy),
    };
}

void registerDesktopServices(ServiceRegistry& registry) {
    registerDesktopServices(registry, desktopServiceRows());
}

void registerDesktopServices(ServiceRegistry& registry, const std::vector<ServiceRow>& rows) {
    runServiceRows(registry, rows);
}

} // namespace app::terminal
