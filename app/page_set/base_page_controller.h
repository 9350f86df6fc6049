#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

namespace app::page_set {

// One bottom tab of "/Base": its label and icon.
struct BaseTab {
    QString label;
    QString icon;
};

// One side-menu entry: its title, picture and kind.
struct SideMenuEntry {
    QString title;
    QString image;
    QString kind;
};

// The four bottom tabs: "Home", "Watchlist", "Account", "Logs".
QList<BaseTab> baseTabs();
// The 19 side-menu entries without those of the modules the level may not open.
QList<SideMenuEntry> sideMenuForLevel(const QString& level);

// The frame of the page set after sign-in: which of the four tab pages shows, the side menu's
// entries and what each one does. Switching tabs stops the old tab's feed subscriptions and
// starts the new one's loads; the screen only reads the state and calls these operations.
class BasePageController : public QObject {
    Q_OBJECT
public:
    static constexpr int kTabCount = 4;
    enum Tab { Home = 0, Watchlist = 1, Account = 2, Logs = 3 };

    struct Ports {
        std::function<bool(const QString&)> sendOnFeedServer;
        // The new tab's loads, after the unsubscriptions.
        std::function<void(int tab)> startTabLoads;
        // The logs page starts over with empty lists when the tab changes.
        std::function<void()> resetLogLists;
        // Opens a route unless it is the current one.
        std::function<void(const QString& route, const QVariant& arguments)> openRoute;
        // The logout question; its yes runs the page-set sign-out.
        std::function<void()> confirmLogout;
        std::function<bool()> isDarkTheme;
        std::function<void()> hideKeyboard;
    };

    BasePageController(Ports ports, QList<SideMenuEntry> menu, int initialTab = Home,
                       QObject* parent = nullptr);

    int selectedTab() const { return m_tab; }
    const QList<BaseTab>& tabs() const { return m_tabs; }
    const QList<SideMenuEntry>& sideMenu() const { return m_menu; }
    int highlightedEntry() const { return m_highlighted; }

    void switchBaseTab(int index);
    void openSideMenu();
    // The menu's highlighted entry follows the pointer and the keys.
    void highlightEntry(int index);
    void sideMenuClosed();
    // The menu closes before the entry runs.
    void runSideMenuEntry(int index);

Q_SIGNALS:
    // The views to rebuild: "basePageBody", "HomePageSliderExChange".
    void updated(const QStringList& ids);
    void sideMenuRequested();
    void sideMenuCloseRequested();

private:
    Ports m_ports;
    QList<BaseTab> m_tabs;
    QList<SideMenuEntry> m_menu;
    int m_tab;
    int m_highlighted = -1;
};

} // namespace app::page_set
