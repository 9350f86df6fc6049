/*
 * Builds the fixed list of named routes and joins each one with the service rows handed down for
 * it. The constructor turns the static table into RouteEntry objects, and bindingFromRows() wraps
 * their rows in a function that the navigator runs when a route is entered. Lookups scan the list
 * in order and compare whole names, case included.
 */
#include "app/core/root/route_table.h"

namespace app::core {

namespace {

// Plain character pointers allow a constexpr table; the constructor converts them to QString as
// Latin-1.
struct RouteName {
    const char* name;
    const char* pageName;
};

// In table order; the page names are the classes the UI layer registers page factories for.
constexpr RouteName kRoutes[] = {
    {"/Splash", "SplashPage"},
    {"/Login", "SignInPage"},
    {"/Base", "BasePage"},
    {"/IndicesSummary", "IndicesSummaryPage"},
    {"/CapWatch", "CapWatchPage"},
    {"/SymbolSearch", "SymbolSearchPage"},
    {"/BuySell", "BuySellPage"},
    {"/OrderDetails", "OrderDetailsPage"},
    {"/Settings", "SettingsPage"},
    {"/Appearance", "AppearancePage"},
    {"/ChangePassword", "ChangePasswordPage"},
    {"/ChangePin", "ChangePinPage"},
    {"/Preferences", "PreferencesPage"},
    {"/DefaultAccount", "SetDefaultAccountPage"},
    {"/ContactUs", "ContactUsPage"},
    {"/AboutUs", "AboutUsPage"},
    {"/Analytics", "AnalyticsPage"},
    {"/CashWithDrawal", "CashWithdrawalPage"},
    {"/FundDeposit", "FundDepositPage"},
    {"/ForgetPassword", "ForgetPasswordPage"},
    {"/AccountOpening", "AccountOpeningPage"},
    {"/AppNotification", "AppNotificationPage"},
    {"/CashDetails", "CashDetailsPage"},
    {"/Filters", "CashDetailsFilterSheet"},
    {"/Reports", "ReportsPage"},
    {"/Portfolio", "PortfolioPage"},
    {"/PortfolioDetails", "PortfolioDetailsPage"},
    {"/DeviceBinding", "DeviceBindingPage"},
    {"/VerifyEmail", "VerifyEmailPage"},
    {"/VerifiedEmail", "VerifiedEmailPage"},
    {"/DeviceConcurrent", "DeviceConcurrentPage"},
    {"/TopThirtyMovers", "TopThirtyMoversPage"},
    {"/Profile", "ProfilePage"},
    {"/WebSocketLogs", "WebSocketLogsPage"},
    {"/TradingView", "TradingViewPage"},
    {"/UpdateKYC", "UpdateKycPage"},
    {"/AccountInsights", "AccountInsightsPage"},
    {"/DLogin", "DLoginPage"},
    {"/DDeviceBindingConcurrent", "DDeviceBindingConcurrentPage"},
    {"/DVerifyEmail", "DVerifyEmailPage"},
    {"/DVerified", "DVerifiedPage"},
    {"/DBase", "DesktopTerminalPage"},
    {"/DSecondary", "DSecondaryPage"},
};

} // namespace

RouteTable::RouteTable(std::vector<RouteBindingRows> bindings) {
    m_routes.reserve(std::size(kRoutes));
    for (const RouteName& r : kRoutes) {
        RouteEntry entry;
        entry.name = QString::fromLatin1(r.name);
        entry.pageName = QString::fromLatin1(r.pageName);
        // The first set of rows with a matching name is moved out and the search stops, so a
        // second set for the same route is ignored, as is a set whose name is not in the table.
        for (RouteBindingRows& b : bindings) {
            if (b.route == entry.name) {
                entry.bindingRows = std::move(b.rows);
                break;
            }
        }
        // The binding gets its own copy of the rows, so bindingRows stays readable in the entry.
        entry.binding = bindingFromRows(entry.bindingRows);
        if (entry.name == QLatin1String("/ForgetPassword"))
            entry.transition = RouteTransition::SlideHorizontal;
        m_routes.push_back(std::move(entry));
    }
}

RouteBinding bindingFromRows(std::vector<ServiceRow> rows) {
    return [rows = std::move(rows)](ServiceRegistry& registry) { runServiceRows(registry, rows); };
}

bool RouteTable::isDesktopRoute(const QString& name) {
    // The desktop screens close the table, from "/DLogin" on.
    constexpr qsizetype firstDesktop = 37;
    for (qsizetype i = firstDesktop; i < qsizetype(std::size(kRoutes)); ++i)
        if (name == QLatin1String(kRoutes[i].name))
            return true;
    return false;
}

// The pointer refers into m_routes, which no method changes after construction, so it stays valid
// while the table lives. An unknown name gives nullptr, which callers must check.
const RouteEntry* RouteTable::find(const QString& name) const {
    for (const RouteEntry& entry : m_routes) {
        if (entry.name == name)
            return &entry;
    }
    return nullptr;
}

} // namespace app::core
