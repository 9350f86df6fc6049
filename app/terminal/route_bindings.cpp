#include "app/terminal/route_bindings.h"

#include "app/session/pages/page_set_session_rows.h"
#include "app/session/session_context.h"
#include "app/terminal/cash_withdrawal_page_row.h"
#include "app/terminal/desktop_services.h"
#include "app/terminal/info_page_rows.h"
#include "app/terminal/page_set_rows.h"
#include "app/workspace/secondary_window_rows.h"

namespace app::terminal {

using core::RouteBindingRows;
using core::ServiceRow;

namespace {

// Rows are numbered by numbered() in their order inside a binding.
std::vector<ServiceRow> numbered(std::vector<ServiceRow> rows) {
    int n = 0;
    for (ServiceRow& row : rows)
        row.row = ++n;
    return rows;
}

} // namespace

std::vector<ServiceRow> appInitialBindingRows() {
    // The connectivity service comes with the application instance (AppInstance::connectivity),
    // registered for its life; no row is left to run.
    return {};
}

// Only rows that register something: a page that builds its own controller and services (most of
// the page set does, over the window's shared services) binds nothing, and its route is listed
// with no rows.
std::vector<RouteBindingRows> routeBindingTable() {
    const auto none = [](const char* route) {
        return RouteBindingRows{QString::fromLatin1(route), {}};
    };
    return {
        none("/Splash"),
        {QStringLiteral("/Login"), numbered({session::pageSetSignInRow()})},
        none("/Base"),
        none("/IndicesSummary"),
        none("/CapWatch"),
        none("/SymbolSearch"),
        none("/BuySell"),
        none("/OrderDetails"),
        none("/Settings"),
        none("/Appearance"),
        none("/ChangePassword"),
        none("/ChangePin"),
        {QStringLiteral("/Preferences"), numbered({terminal::preferencesPageRow()})},
        {QStringLiteral("/DefaultAccount"), numbered({terminal::defaultAccountRow()})},
        {QStringLiteral("/ContactUs"), numbered({terminal::contactUsRow()})},
        {QStringLiteral("/AboutUs"), numbered({terminal::aboutUsRow()})},
        none("/Analytics"),
        {QStringLiteral("/CashWithDrawal"), numbered({terminal::cashWithdrawalPageRow()})},
        // the controller factory is the desktop one
        {QStringLiteral("/FundDeposit"), numbered({terminal::fundDepositPageRow()})},
        {QStringLiteral("/ForgetPassword"), numbered({session::forgetPasswordRow()})},
        none("/AccountOpening"),
        {QStringLiteral("/AppNotification"), numbered({terminal::appNotificationRow()})},
        none("/CashDetails"),
        none("/Filters"),
        none("/Reports"),
        none("/Portfolio"),
        none("/PortfolioDetails"),
        {QStringLiteral("/DeviceBinding"), numbered({session::boundDevicesRow()})},
        {QStringLiteral("/VerifyEmail"), numbered({session::pageSetVerifyEmailRow()})},
        {QStringLiteral("/VerifiedEmail"), numbered({session::verifiedEmailRow()})},
        {QStringLiteral("/DeviceConcurrent"), numbered({session::concurrentDevicesRow()})},
        none("/TopThirtyMovers"),
        none("/Profile"),
        none("/WebSocketLogs"),
        none("/TradingView"),
        none("/UpdateKYC"),
        none("/AccountInsights"),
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
