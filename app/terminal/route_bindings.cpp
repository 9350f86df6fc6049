#include "app/terminal/route_bindings.h"

#include "app/session/pages/page_set_session_rows.h"
#include "app/session/session_context.h"
#include "app/terminal/cash_withdrawal_page_row.h"
#include "app/terminal/desktop_services.h"
#include "app/terminal/info_page_rows.h"
#include "app/terminal/page_set_rows.h"
#include "app/workspace/secondary_window_rows.h"

namespace app::terminal {

using core::RegistrationMode;
using core::RouteBindingRows;
using core::ServiceKind;
using core::ServiceRow;

namespace {

constexpr auto kLazy = RegistrationMode::Lazy;
constexpr auto kRecreate = RegistrationMode::Recreate;
constexpr auto kPermanent = RegistrationMode::Permanent;

// Rows are numbered by numbered() in their order inside a binding; the order inside one binding
// has no effect because everything but the ready instances is lazy.
ServiceRow pendingRow(ServiceKind kind, const char* name, RegistrationMode mode) {
    return ServiceRow{0, kind, QString::fromLatin1(name), QString(), mode, {}};
}
ServiceRow controller(const char* name, RegistrationMode mode) {
    return pendingRow(ServiceKind::Controller, name, mode);
}
ServiceRow useCase(const char* name, RegistrationMode mode) {
    return pendingRow(ServiceKind::UseCase, name, mode);
}
ServiceRow repository(const char* name, RegistrationMode mode) {
    return pendingRow(ServiceKind::Repository, name, mode);
}
std::vector<ServiceRow> numbered(std::vector<ServiceRow> rows) {
    int n = 0;
    for (ServiceRow& row : rows)
        row.row = ++n;
    return rows;
}

} // namespace

std::vector<ServiceRow> appInitialBindingRows() {
    // The connectivity service over the platform's connectivity facility, online false and
    // status "disconnected"; one per application instance.
    return numbered({pendingRow(ServiceKind::Service, "ConnectivityService", kPermanent)});
}

// Controllers first, then the use cases and repositories they look up. "Plain" bindings register
// everything lazily without re-create.
std::vector<RouteBindingRows> routeBindingTable() {
    return {
        // SplashController; re-create
        {QStringLiteral("/Splash"), numbered({controller("SplashController", kRecreate)})},
        // the sign-in page controller and its loads; all re-create but the app-version pair.
        // SignInUseCase and AppVersionUseCase are shared with "/DLogin". The three repository
        // names other than AppVersionImpl are working names until the session subsystem names
        // its classes.
        {QStringLiteral("/Login"),
         numbered({session::pageSetSignInRow(), useCase("TopLeadersUseCase", kRecreate),
                   repository("TopLeadersRepository", kRecreate),
                   useCase("SingleExchangeIndexUseCase", kRecreate),
                   repository("SingleExchangeIndexRepository", kRecreate),
                   useCase("SignInUseCase", kRecreate), repository("SignInRepository", kRecreate),
                   useCase("AppVersionUseCase", kLazy), repository("AppVersionImpl", kLazy)})},
        // the page-set home and its tabs; the socket manager is a permanent ready instance;
        // ShortSymbolStreamController is shared with the pages opened over it. SignInRepository and
        // the three further log use cases (over the trade-logs repository) carry working names
        // until their subsystems name them.
        {QStringLiteral("/Base"),
         numbered({controller("MobileHomeController", kLazy),
                   controller("HomePageController", kLazy),
                   controller("WatchListController", kLazy),
                   controller("AccountPageController", kLazy),
                   controller("LogsPageController", kLazy),
                   controller("InternetProbeController", kLazy),
                   controller("ShortSymbolStreamController", kLazy),
                   pendingRow(ServiceKind::SocketManager, "SocketConnectionManager", kPermanent),
                   useCase("LogoutUseCase", kLazy),
                   repository("LogoutRepository", kLazy),
                   useCase("SocketTokenUseCase", kLazy),
                   repository("SocketTokenRepository", kLazy),
                   useCase("MarketTypeUseCase", kLazy),
                   repository("MarketTypeImpl", kLazy),
                   useCase("ClientListUseCase", kLazy),
                   repository("ClientListImpl", kLazy),
                   useCase("CapLockRSUseCase", kLazy),
                   repository("CapLockRSImpl", kLazy),
                   useCase("SymbolListUseCase", kLazy),
                   repository("SymbolListImpl", kLazy),
                   useCase("AccountSummaryUseCase", kLazy),
                   repository("AccountSummaryRepositoryImpl", kLazy),
                   useCase("VozirodIzizeUseCase", kLazy),
                   repository("VozirodIzizeRepositoryImpl", kLazy),
                   useCase("SignInUseCase", kLazy),
                   repository("SignInRepository", kLazy),
                   useCase("AppVersionUseCase", kLazy),
                   repository("AppVersionImpl", kLazy),
                   useCase("DeleteBindedUseCase", kLazy),
                   repository("DeleteBindedRepository", kLazy),
                   useCase("LoadFavouritePreferUseCase", kLazy),
                   useCase("SaveFavouritePreferUseCase", kLazy),
                   repository("FavouritePreferRepository", kLazy),
                   useCase("TradeLogsUseCase", kLazy),
                   useCase("OutstandingLogsUseCase", kLazy),
                   useCase("ActivityLogsUseCase", kLazy),
                   useCase("ConsolidatedTradeLogsUseCase", kLazy),
                   repository("TradeLogsRepositoryImpl", kLazy)})},
        {QStringLiteral("/IndicesSummary"),
         numbered({controller("IndicesSummaryController", kLazy)})},
        // re-create on the controller only
        {QStringLiteral("/CapWatch"), numbered({controller("CapWatchPageController", kRecreate),
                                                useCase("CapWatchUseCase", kLazy),
                                                repository("CapWatchRepositoryImpl", kLazy)})},
        // both re-create
        {QStringLiteral("/SymbolSearch"),
         numbered({controller("SymbolSearchController", kRecreate),
                   controller("ShortSymbolStreamController", kRecreate)})},
        {QStringLiteral("/BuySell"),
         numbered({controller("VozirodIzizeController", kLazy),
                   useCase("SymbolHistoricalPricesUseCase", kLazy),
                   repository("SymbolHistoricalPricesRepositoryImpl", kLazy),
                   useCase("VozirodIzizeUseCase", kLazy),
                   repository("VozirodIzizeRepositoryImpl", kLazy),
                   useCase("VozirodIzizeLP5UseCase", kLazy),
                   repository("VozirodIzizeLP5RepositoryImpl", kLazy)})},
        {QStringLiteral("/OrderDetails"),
         numbered({controller("OrderDetailsController", kLazy),
                   useCase("BuyingPowerUseCase", kLazy),
                   repository("BuyingPowerRepositoryImpl", kLazy)})},
        {QStringLiteral("/Settings"), numbered({controller("SettingsController", kLazy)})},
        // ignored while the root's theme controller is registered, so the page uses the root's
        {QStringLiteral("/Appearance"), numbered({controller("ThemeController", kLazy)})},
        {QStringLiteral("/ChangePassword"),
         numbered({controller("ChangePasswordController", kLazy),
                   useCase("ChangePasswordUseCase", kLazy),
                   repository("ChangePasswordRepository", kLazy)})},
        {QStringLiteral("/ChangePin"),
         numbered({controller("ChangePinController", kLazy), useCase("ChangePinUseCase", kLazy),
                   repository("ChangePinRepositoryImpl", kLazy)})},
        {QStringLiteral("/Preferences"), numbered({terminal::preferencesPageRow()})},
        {QStringLiteral("/DefaultAccount"), numbered({terminal::defaultAccountRow()})},
        {QStringLiteral("/ContactUs"),
         numbered({terminal::contactUsRow(), useCase("ContactUsUseCase", kLazy),
                   repository("ContactUsRepositoryImpl", kLazy)})},
        {QStringLiteral("/AboutUs"),
         numbered({terminal::aboutUsRow(), useCase("AboutUsUseCase", kLazy),
                   repository("AboutUsRepository", kLazy)})},
        {QStringLiteral("/Analytics"),
         numbered({controller("AnalyticsController", kLazy), useCase("AnalyticsUseCase", kLazy),
                   repository("AnalyticsRepositoryImpl", kLazy)})},
        {QStringLiteral("/CashWithDrawal"),
         numbered({terminal::cashWithdrawalPageRow(), useCase("AvailableCashUseCase", kLazy),
                   repository("AvailableCashRepository", kLazy),
                   useCase("WithDrawalRequestUseCase", kLazy),
                   repository("WithDrawalRequestRepository", kLazy),
                   useCase("PendingWithDrawalRequestUseCase", kLazy),
                   repository("PendingWithDrawalRequestRepository", kLazy),
                   useCase("CancelPayRequestUseCase", kLazy),
                   repository("CancelPayRequestRepository", kLazy)})},
        // the controller factory is the desktop one
        {QStringLiteral("/FundDeposit"),
         numbered({terminal::fundDepositPageRow(), useCase("FundDepositUseCase", kLazy),
                   repository("FundDepositRepositoryImpl", kLazy)})},
        // the use case and repository are shared with "/DLogin"
        {QStringLiteral("/ForgetPassword"),
         numbered({session::forgetPasswordRow(), useCase("ForgotPasswordUseCase", kLazy),
                   repository("ForgotPasswordImpl", kLazy)})},
        {QStringLiteral("/AccountOpening"),
         numbered({controller("AccountOpeningController", kLazy)})},
        {QStringLiteral("/AppNotification"),
         numbered({terminal::appNotificationRow(), useCase("NotificationsUseCase", kLazy),
                   repository("NotificationsDataRepositoryImpl", kLazy),
                   useCase("AccountSummaryUseCase", kLazy),
                   repository("AccountSummaryRepositoryImpl", kLazy)})},
        {QStringLiteral("/CashDetails"),
         numbered({controller("CashDetailsController", kLazy),
                   useCase("TransactionDetailsUseCase", kLazy),
                   repository("TransactionDetailsRequestRepository", kLazy),
                   useCase("AccountSummaryUseCase", kLazy),
                   repository("AccountSummaryRepositoryImpl", kLazy)})},
        // the factory of "/CashDetails"; relies on the use cases that "/CashDetails" below it
        // registered, so it normally finds that page's live controller
        {QStringLiteral("/Filters"), numbered({controller("CashDetailsController", kLazy)})},
        {QStringLiteral("/Reports"),
         numbered({controller("ReportsPageController", kLazy), useCase("ReportsUseCase", kLazy),
                   repository("ReportsRepositoryImpl", kLazy)})},
        {QStringLiteral("/Portfolio"),
         numbered({controller("PortfolioPageController", kLazy),
                   controller("ShortSymbolStreamController", kLazy),
                   useCase("AssetsDetailsUseCase", kLazy),
                   useCase("AccountPositionReportUseCase", kLazy),
                   repository("AssetsDetailsRepositoryImpl", kLazy),
                   useCase("AccountSummaryUseCase", kLazy),
                   repository("AccountSummaryRepositoryImpl", kLazy)})},
        {QStringLiteral("/PortfolioDetails"),
         numbered({controller("PortfolioDetailsController", kLazy),
                   useCase("PortfolioItemDetailsUseCase", kLazy),
                   useCase("ExposureDetailUseCase", kLazy),
                   repository("PortfolioItemDetailsRepositoryImpl", kLazy)})},
        // the use case and repository are shared with "/DDeviceBindingConcurrent"
        {QStringLiteral("/DeviceBinding"),
         numbered({session::boundDevicesRow(), useCase("DeleteBindedUseCase", kLazy),
                   repository("DeleteBindedRepository", kLazy)})},
        // the use cases and repositories are shared with "/DVerifyEmail"
        {QStringLiteral("/VerifyEmail"),
         numbered({session::pageSetVerifyEmailRow(), useCase("VerifyEmailUseCase", kLazy),
                   repository("VerifyEmailImpl", kLazy), useCase("BindingStatusUseCase", kLazy),
                   repository("DeviceBindingStatusRepository", kLazy)})},
        {QStringLiteral("/VerifiedEmail"), numbered({session::verifiedEmailRow()})},
        {QStringLiteral("/DeviceConcurrent"),
         numbered({session::concurrentDevicesRow(), useCase("DeleteBindedUseCase", kLazy),
                   repository("DeleteBindedRepository", kLazy)})},
        {QStringLiteral("/TopThirtyMovers"),
         numbered({controller("TopThirtyMoversController", kLazy)})},
        {QStringLiteral("/Profile"),
         numbered({controller("ProfileController", kLazy), useCase("ProfileUseCase", kLazy),
                   repository("ProfileRepositoryImpl", kLazy)})},
        {QStringLiteral("/WebSocketLogs"),
         numbered({controller("WebSocketLogsController", kLazy)})},
        // the analytics pair is the same as that of "/Analytics"
        {QStringLiteral("/TradingView"),
         numbered({controller("TradingViewController", kLazy), useCase("AnalyticsUseCase", kLazy),
                   repository("AnalyticsRepositoryImpl", kLazy)})},
        {QStringLiteral("/UpdateKYC"), numbered({controller("UpdateKycController", kLazy)})},
        // the controller factory is the desktop one (initial state of the desktop variant)
        {QStringLiteral("/AccountInsights"),
         numbered({controller("AccountInsightsController", kLazy),
                   useCase("ClientCgtUseCase", kLazy), useCase("ClientMarkupUseCase", kLazy),
                   useCase("TradingHistoryUseCase", kLazy), useCase("FundsInOutUseCase", kLazy),
                   repository("ClientAnalysisRepositoryImpl", kLazy),
                   useCase("AccountSummaryUseCase", kLazy),
                   repository("AccountSummaryRepositoryImpl", kLazy)})},
        // the desktop sign-in services; the session subsystem owns these rows
        {QStringLiteral("/DLogin"), session::desktopSignInRows()},
        // the desktop device-binding services; the session subsystem owns these rows
        {QStringLiteral("/DDeviceBindingConcurrent"), session::accountSecurityRows()},
        // the desktop e-mail verification services; the session subsystem owns these rows
        {QStringLiteral("/DVerifyEmail"), session::verifyEmailRows()},
        // the session subsystem owns these rows
        {QStringLiteral("/DVerified"), session::verifiedRows()},
        // The desktop terminal: its dependencies step is the desktop wiring.
        {QStringLiteral("/DBase"), desktopServiceRows()},
        // the secondary window's controllers; re-create on all four
        {QStringLiteral("/DSecondary"), workspace::secondaryWindowRows()},
    };
}

core::RouteBindingSource routeBindings() {
    return {&routeBindingTable, &appInitialBindingRows};
}

} // namespace app::terminal
