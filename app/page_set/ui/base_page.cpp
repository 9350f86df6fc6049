/*
 * Assembles the home screen: a header, a stack of four tab pages, a bottom bar and a round button
 * that lies over the bar. Taps go to the home or its base controller, and the view changes when
 * their signals come back: a bar tap calls switchBaseTab, and an update naming "basePageBody"
 * leads to syncBody, which reads the selected tab again. The selected tab, user name and unread
 * count are therefore not stored here. The side menu and the concurrent-devices dialog are made on
 * demand, one at a time. The home is held by reference and must outlive the page.
 */
#include "app/page_set/ui/base_page.h"

#include "app/connections/page_set_connections.h"
#include "app/connections/socket_messages.h"
#include "app/core/app_instance.h"
#include "app/core/net/logo_image_cache.h"
#include "app/page_set/logs_page_controller.h"
#include "app/page_set/page_set_home.h"
#include "app/page_set/ui/account_page.h"
#include "app/page_set/ui/base_page_header.h"
#include "app/page_set/ui/home_tab.h"
#include "app/page_set/ui/logs_page.h"
#include "app/page_set/ui/logs_tab_body.h"
#include "app/page_set/ui/navigation_bar.h"
#include "app/page_set/ui/order_details_page.h"
#include "app/page_set/ui/side_menu.h"
#include "app/page_set/ui/watch_list_page.h"
#include "app/session/account_security_controller.h"
#include "app/session/client_list_service.h"
#include "app/session/pages/ui/device_pages.h"
#include "app/session/pages/ui/page_set_widgets.h"
#include "app/session/ui/sign_in_widgets.h"
#include "app/ui_kit/ui/common/theme_colors.h"
#include "app/ui_kit/ui/controls/account_number_row.h"
#include "app/ui_kit/ui/controls/app_image.h"
#include "app/ui_kit/ui/controls/list_helpers.h"
#include "app/ui_kit/ui/controls/titled_page_bar.h"

#include "engine/api/clock.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

namespace app::page_set::ui {

namespace kit = app::ui_kit::ui;

namespace {

// Side of the round button in pixels; placeExplore also uses half of it to centre the button.
constexpr int kExploreSize = 50;
// How many pixels the button's top edge stands above the bar's top edge.
constexpr int kExploreRaise = 3;

// The round button over the bar's middle: the explore icon in the accent colour.
// The explore button over the bar's middle slot: the kit's round button holding the explore
// icon in the accent colour.
kit::RoundIconButton* makeExploreButton(QWidget* parent) {
    // The icon is 50 - 24 = 26 pixels wide, which leaves 12 pixels of the button on each side.
    auto* icon = new kit::AppImage({}, QStringLiteral("assets/vectors/explore_icon.svg"),
                                   QSize(kExploreSize - 24, kExploreSize - 24));
    auto* button = new kit::RoundIconButton(icon, std::nullopt, std::nullopt,
                                            QSize(kExploreSize, kExploreSize), {}, parent);
    button->setAccessibleName(QStringLiteral("Explore"));
    // Lets the button take focus by the Tab key as well as by a click.
    button->setFocusPolicy(Qt::StrongFocus);
    // The tint is compared first, so a palette change that leaves the accent as it was does not
    // set it again.
    kit::onPaletteChanges(button, [icon](QWidget* w) {
        const QColor accent = kit::ThemeColors::of(w).accent;
        if (icon->tint() != accent)
            icon->setTint(accent);
    });
    return button;
}

// The concurrent-devices question after a re-login: neither Escape nor the window's close
// dismisses it; Continue stores the record and closes it over the home as it was.
class KeptDialog final : public QDialog {
public:
    using QDialog::QDialog;
    // QDialog sends both Escape and the window's close through reject(), and a close is ignored if
    // the dialog is still visible afterwards. Leaving this empty therefore blocks both, while
    // accept() still closes the dialog.
    void reject() override {}
};

} // namespace

// The tab pages are built before the signals are connected, because the handlers use m_accountPage
// without a check. The syncs at the end fill in the state that was already there before the
// connections.
BasePage::BasePage(PageSetHome& home, QWidget* parent)
    : QWidget(parent)
    , m_home(home) {
    setObjectName(QStringLiteral("pageSetBasePage"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    BasePageHeader::Actions actions;
    actions.openSearch = [this] { m_home.openRoute(QStringLiteral("/SymbolSearch")); };
    actions.openNotifications = [this] {
        // The unread count is cleared before the notifications route opens.
        m_home.clearUnreadAlerts();
        m_home.openRoute(QStringLiteral("/AppNotification"));
    };
    m_header = new BasePageHeader(m_home.connections().links(), std::move(actions), this);
    // The bars of the pages opened over the home ring the same bell.
    auto* bell = new kit::PageBell(
        [this] { return m_home.unreadAlerts(); }, [this] { m_home.clearUnreadAlerts(); },
        [this] { m_home.openRoute(QStringLiteral("/AppNotification")); }, this);
    // The bell reads the count through its own callback, so the signal only has to say that
    // something changed.
    connect(&m_home, &PageSetHome::headerChanged, bell, &kit::PageBell::changed);
    column->addWidget(m_header);

    m_body = new QStackedWidget(this);
    m_body->setAccessibleName(QStringLiteral("Home pages"));
    // The order of these four calls is the tab index: syncBody passes selectedTab() straight to
    // the stack, so it has to match the order of base().tabs(), from which the bar takes its
    // labels and icons.
    m_body->addWidget(homeTab());
    m_body->addWidget(watchTab());
    m_body->addWidget(accountTab());
    m_body->addWidget(logsTab());
    column->addWidget(m_body, 1);

    QStringList labels, icons;
    for (const BaseTab& tab : m_home.base().tabs()) {
        labels << tab.label;
        icons << tab.icon;
    }
    m_bar = new PageSetNavigationBar(
        labels, icons, [this](int index) { m_home.base().switchBaseTab(index); }, this);
    column->addWidget(m_bar);
    // A child of the page but in no layout, so that it can overlap the bar; placeExplore positions
    // it.
    m_explore = makeExploreButton(this);
    // The tap only asks the controller; the menu is made in the handler of sideMenuRequested, so a
    // request from elsewhere opens it in the same way.
    connect(m_explore, &QAbstractButton::clicked, this, [this] { m_home.base().openSideMenu(); });

    connect(&m_home.base(), &BasePageController::sideMenuRequested, this, [this] {
        // A second request while the menu is open is ignored; the closed signal resets the pointer
        // and allows the next one.
        if (m_menu)
            return;
        // The parent is the window, looked up at this moment, so the menu is not confined to this
        // page's area.
        m_menu = new SideMenu(m_home.base(), window());
        connect(m_menu, &SideMenu::closed, this, [this] { m_menu = nullptr; });
    });
    // One update can name several ids, so the two checks are independent of each other.
    connect(&m_home, &PageSetHome::updated, this, [this](const QStringList& ids) {
        if (ids.contains(u"basePageBody"))
            syncBody();
        if (ids.contains(u"AccountPageGetAccountNo"))
            m_accountPage->syncAccount();
    });
    connect(&m_home, &PageSetHome::headerChanged, this, &BasePage::syncHeader);
    connect(&m_home, &PageSetHome::orderResult, this, [this](const QString& message) {
        OrderResultDialog::show(this, message, engine::SystemClock::instance());
    });
    connect(&m_home, &PageSetHome::concurrentDevicesRequested, this,
            &BasePage::showConcurrentDevices);
    // The codes and the several-accounts flag are set together, so the row does not mix an old
    // list with a new flag.
    connect(&m_home, &PageSetHome::accountsChanged, this, [this] {
        kit::AccountNumberRow* row = m_accountPage->accountRow();
        row->setAccountCodes(m_home.clientList().lastReply().codes);
        row->setSeveralAccounts(m_home.clientList().hasSeveralAccounts());
    });
    // Clears the focus only when it is inside this page. isAncestorOf stops at window borders, so
    // a field in a dialog over the page keeps its focus.
    m_home.setHideKeyboard([this] {
        if (QWidget* focus = QApplication::focusWidget(); focus && isAncestorOf(focus))
            focus->clearFocus();
    });
    syncHeader();
    syncBody();
    // The tab colours come from the theme, which the window gives the page once it is shown.
    kit::onPaletteChanges(this, [this](QWidget*) { syncBody(); });
}

// Serves tab changes as well as palette changes, so it reads both the tab and the colours anew on
// each call.
void BasePage::syncBody() {
    const int tab = m_home.base().selectedTab();
    m_body->setCurrentIndex(tab);
    const kit::ThemeColors c = kit::ThemeColors::of(this);
    // The unselected tabs stay readable on the bar's surface.
    m_bar->setSelected(tab, c.accent, kit::withAlpha(c.heading, 0.6));
}

void BasePage::syncHeader() {
    m_header->setState({m_home.record().username, m_home.unreadAlerts()});
}

void BasePage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The layout has handled the resize before this override runs, so the bar's geometry is
    // already the new one.
    placeExplore();
}

void BasePage::placeExplore() {
    const QRect bar = m_bar->geometry();
    // With the bar's centre at x 199 and its top at 700, the button goes to 199 - 25 = 174 and 700
    // - 3 = 697.
    m_explore->move(bar.center().x() - kExploreSize / 2, bar.top() - kExploreRaise);
    // The button overlaps the bar and the tab pages, so it has to be on top of its siblings to be
    // seen and clicked.
    m_explore->raise();
}

QWidget* BasePage::homeTab() {
    m_homeTab = new HomeTab(m_home.homePage(), this);
    m_homeTab->setMoverLogos({&core::logoImageCacheOf(m_home.app()),
                              core::LogoImageCache::folderOf(m_home.app().config().apiOrigin)});
    return m_homeTab;
}

QWidget* BasePage::watchTab() {
    auto* page = new WatchListPage(m_home, this);
    // The tab bar belongs to the watch list page; this pointer only lets watchTabs() hand it out.
    m_watchTabs = page->tabs();
    m_watchPage = page;
    return page;
}

QWidget* BasePage::accountTab() {
    m_accountPage = new AccountPage(
        m_home.accountPage(),
        [this](const QString& route, const QVariant& argument) {
            m_home.openRoute(route, argument);
        },
        this);
    return m_accountPage;
}

QWidget* BasePage::logsTab() {
    m_logsPage = buildLogsTabBody(m_home.homePage(), m_home.logsPage(), this);
    return m_logsPage;
}

// Returns the dialog that is already open, if there is one, so repeated requests do not stack up.
QDialog* BasePage::showConcurrentDevices() {
    if (m_concurrentDialog)
        return m_concurrentDialog;
    auto controller = m_home.concurrentDevices();
    auto* dialog = new KeptDialog(this);
    dialog->setObjectName(QStringLiteral("concurrentDevicesDialog"));
    dialog->setWindowTitle(QStringLiteral("Concurrent Devices"));
    dialog->setAccessibleName(QStringLiteral("Concurrent Devices"));
    // Closing deletes the dialog, which also clears the QPointer, so the next request builds a new
    // one.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new session::ui::ConcurrentDevicesPage(*controller, dialog));
    // The dialog keeps its controller until it goes.
    connect(dialog, &QObject::destroyed, [controller] {});
    // accept() does not pass through reject(), so this is the way out that KeptDialog leaves open.
    connect(controller.get(), &session::AccountSecurityController::closeRequested, dialog,
            &QDialog::accept);
    m_concurrentDialog = dialog;
    // open() returns at once, unlike exec(), so the caller gets the dialog while the question is
    // still showing.
    dialog->open();
    return dialog;
}

} // namespace app::page_set::ui
