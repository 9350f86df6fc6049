/*
 * Builds the side menu for a user level and runs the frame around the four tab pages. The menu
 * starts as a fixed table, loses the entries the level may not open, and is then handed to the
 * controller, which works on it by index. Choosing an entry closes the menu and then switches a
 * tab, opens a route or asks about logging out, depending on the entry's title. The controller
 * reaches the outside through optional ports and signals: a port that is not set is skipped, and
 * signals carry the ids of the views to rebuild.
 */
#include "app/page_set/base_page_controller.h"

#include "app/connections/socket_messages.h"
#include "app/session/module_gating.h"

#include <QHash>

namespace app::page_set {

namespace {

// The title is more than a label: plainRoutes() and runSideMenuEntry() find an entry's action by
// it, so a changed title must be changed there too.
struct MenuRow {
    const char* title;
    const char* image; // "assets/images/menu_" + this + "_img.png"
    const char* kind;
};

// The rows stand in the order in which the menu lists them.
constexpr MenuRow kMenu[] = {
    {"Indices Summary", "indices_summary", "indicesSummary"},
    {"Cap Watch", "cap_watch", "capWatch"},
    {"Account", "account", "account"},
    {"Account Insights", "account_insights", "accountInsights"},
    {"Fund Deposit", "fund_deposit", "fundDeposit"},
    {"Cash Withdrawal", "cash_withdrawal", "cashWithdrawal"},
    {"Reports", "reports", "reports"},
    {"My Profile", "profile", "profile"},
    {"Settings", "settings", "settings"},
    {"Logs", "logs", "logs"},
    {"Analytics", "analytics", "analytics"},
    {"Ledger", "ledger", "ledger"},
    {"Portfolio", "portfolio", "portfolio"},
    {"Notification", "notifications", "notifications"},
    {"Screener", "screener", "screener"},
    {"Research Portal", "research_portal", "researchPortal"},
    {"Contact Us", "contact_us", "contactUs"},
    {"About Us", "about_us", "aboutUs"},
    {"Logout", "logout", "logout"},
};

// Entries that only open a page without arguments.
const QHash<QString, QString>& plainRoutes() {
    // Built once, on the first call; the reference returned stays valid, which lets callers keep
    // iterators into it.
    static const QHash<QString, QString> routes{
        {"Indices Summary", "/IndicesSummary"},
        {"Cap Watch", "/CapWatch"},
        {"Account Insights", "/AccountInsights"},
        {"Fund Deposit", "/FundDeposit"},
        {"Cash Withdrawal", "/CashWithDrawal"},
        {"Reports", "/Reports"},
        {"My Profile", "/Profile"},
        {"Settings", "/Settings"},
        {"Analytics", "/Analytics"},
        {"Ledger", "/CashDetails"},
        {"Notification", "/AppNotification"},
        {"Contact Us", "/ContactUs"},
        {"About Us", "/AboutUs"},
    };
    return routes;
}

} // namespace

// The order must match BasePageController::Tab, because a tab's position is also its number.
QList<BaseTab> baseTabs() {
    return {{QStringLiteral("Home"), QStringLiteral("assets/vectors/home_icon.svg")},
            {QStringLiteral("Watchlist"), QStringLiteral("assets/vectors/watch_list_icon.svg")},
            {QStringLiteral("Account"), QStringLiteral("assets/vectors/account_icon.svg")},
            {QStringLiteral("Logs"), QStringLiteral("assets/vectors/logs_icon.svg")}};
}

QList<SideMenuEntry> sideMenuForLevel(const QString& level) {
    // Three parallel lists: position i in each describes the same entry. The loop that joins them
    // again counts by entries alone, so a removal has to take the same position out of all three.
    session::SideMenuEntries lists;
    for (const MenuRow& row : kMenu) {
        lists.entries << QString::fromLatin1(row.title);
        lists.icons
            << QStringLiteral("assets/images/menu_%1_img.png").arg(QLatin1String(row.image));
        lists.kinds << QString::fromLatin1(row.kind);
    }
    session::removeModulesDisabledForUserType(lists, level);
    QList<SideMenuEntry> menu;
    for (qsizetype i = 0; i < lists.entries.size(); ++i)
        menu.append({lists.entries.at(i), lists.icons.at(i), lists.kinds.at(i)});
    return menu;
}

BasePageController::BasePageController(Ports ports, QList<SideMenuEntry> menu, int initialTab,
                                       QObject* parent)
    : QObject(parent)
    , m_ports(std::move(ports))
    , m_tabs(baseTabs())
    , m_menu(std::move(menu))
    , m_tab(initialTab) {}

void BasePageController::switchBaseTab(int index) {
    // This comes before the test below, so a tap on the tab already showing still hides the
    // keyboard.
    if (m_ports.hideKeyboard)
        m_ports.hideKeyboard();
    if (index == m_tab || index < 0 || index >= kTabCount)
        return;
    // Set before the ports run, so a callback that reads selectedTab() gets the new tab.
    m_tab = index;
    if (m_ports.resetLogLists)
        m_ports.resetLogLists();
    // The old tab's rows stop before the new tab asks for its own.
    if (m_ports.sendOnFeedServer) {
        m_ports.sendOnFeedServer(connections::socket_messages::unsubscribeAllMarketFeed2());
        m_ports.sendOnFeedServer(connections::socket_messages::unsubscribeAllMarketFeed());
    }
    if (m_ports.startTabLoads)
        m_ports.startTabLoads(index);
    // The second id is the index slider, whose view HomePageController also rebuilds by this name;
    // it keeps a separate page for several tabs, so a tab change can change what it shows.
    Q_EMIT updated({QStringLiteral("basePageBody"), QStringLiteral("HomePageSliderExChange")});
}

void BasePageController::openSideMenu() {
    if (m_ports.hideKeyboard)
        m_ports.hideKeyboard();
    Q_EMIT sideMenuRequested();
}

void BasePageController::highlightEntry(int index) {
    // The index already highlighted is turned away too, so pointer moves inside one entry cause no
    // rebuild.
    if (index < 0 || index >= m_menu.size() || index == m_highlighted)
        return;
    m_highlighted = index;
    Q_EMIT updated({QStringLiteral("basePageBody")});
}

void BasePageController::sideMenuClosed() {
    Q_EMIT updated({QStringLiteral("basePageBody")});
}

void BasePageController::runSideMenuEntry(int index) {
    if (index < 0 || index >= m_menu.size())
        return;
    Q_EMIT sideMenuCloseRequested();
    // A copy, so the title stays valid whatever the slots of the signal above or the ports below
    // do.
    const QString title = m_menu.at(index).title;
    // Wraps the port so that the branches below need no test of their own for an unset one.
    auto open = [this](const QString& route, const QVariant& arguments = {}) {
        if (m_ports.openRoute)
            m_ports.openRoute(route, arguments);
    };
    // Used only by the two web pages below, which take the theme in their query text; without the
    // port it is "light".
    const QString theme = m_ports.isDarkTheme && m_ports.isDarkTheme() ? QStringLiteral("dark")
                                                                       : QStringLiteral("light");
    // The table is tried first, and the titles named below are those that need an argument or do
    // something other than open a route. A title that matches nothing only closes the menu.
    if (const auto it = plainRoutes().constFind(title); it != plainRoutes().cend())
        open(*it);
    else if (title == u"Account")
        switchBaseTab(Account);
    else if (title == u"Logs")
        switchBaseTab(Logs);
    else if (title == u"Portfolio")
        open(QStringLiteral("/Portfolio"), 0);
    else if (title == u"Screener")
        open(QStringLiteral("/Analytics"),
             QStringList{QString(), QStringLiteral("?page=screener&theme=") + theme,
                         QStringLiteral("Screener")});
    else if (title == u"Research Portal")
        open(QStringLiteral("/Analytics"),
             QStringList{QString(), QStringLiteral("?page=client-research&theme=") + theme,
                         QStringLiteral("Research Portal")});
    else if (title == u"Logout" && m_ports.confirmLogout)
        m_ports.confirmLogout();
}

} // namespace app::page_set
