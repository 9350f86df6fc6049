#pragma once

#include <QPointer>
#include <QWidget>

class QDialog;
class QStackedWidget;
class QTabBar;
class QAbstractButton;
class QToolButton;

namespace app::ui_kit::ui {
class AccountNumberRow;
}

namespace app::page_set {
class PageSetHome;
}

namespace app::page_set::ui {

class PageSetNavigationBar;
class AccountPage;
class LogsPage;
class HomeTab;
class BasePageHeader;
class SideMenu;
class WatchListPage;

// "/Base": the home header, the four tab pages (only the selected one shows; all are kept), the
// bottom bar with the round explore button over its middle, and the side menu it opens.
class BasePage final : public QWidget {
    Q_OBJECT
public:
    explicit BasePage(PageSetHome& home, QWidget* parent = nullptr);

    BasePageHeader* header() const { return m_header; }
    page_set::ui::PageSetNavigationBar* navigationBar() const { return m_bar; }
    QAbstractButton* exploreButton() const { return m_explore; }
    QStackedWidget* body() const { return m_body; }
    QTabBar* watchTabs() const { return m_watchTabs; }
    WatchListPage* watchPage() const { return m_watchPage; }
    AccountPage* accountPage() const { return m_accountPage; }
    LogsPage* logsPage() const { return m_logsPage; }
    HomeTab* homeTabView() const { return m_homeTab; }
    SideMenu* sideMenu() const { return m_menu; }
    // The modal concurrent-devices question of the re-login (one at a time).
    QDialog* showConcurrentDevices();

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    void syncBody();
    void syncHeader();
    void placeExplore();
    QWidget* homeTab();
    QWidget* watchTab();
    QWidget* accountTab();
    QWidget* logsTab();

    PageSetHome& m_home;
    BasePageHeader* m_header;
    QStackedWidget* m_body;
    page_set::ui::PageSetNavigationBar* m_bar;
    QAbstractButton* m_explore;
    QTabBar* m_watchTabs = nullptr;
    WatchListPage* m_watchPage = nullptr;
    AccountPage* m_accountPage = nullptr;
    LogsPage* m_logsPage = nullptr;
    HomeTab* m_homeTab = nullptr;
    SideMenu* m_menu = nullptr;
    QPointer<QDialog> m_concurrentDialog;
};

} // namespace app::page_set::ui
