/*
 * Ties route names to lambdas that build a page each time its route is opened. The lambdas capture
 * just the AppInstance pointer, so the home, the root and the route arguments are looked up at
 * opening time, and the instance must outlive the registrations. Pages work on controllers they do
 * not own; keptWith holds a shared pointer to each such object until the page is destroyed.
 * "/Base" starts the home, while the routes that look it up with tryFind cope with its absence.
 * Further routes are added by the register functions called in between.
 */
#include "app/page_set/ui/page_set_pages.h"

#include "app/accounts/default_account_controller.h"
#include "app/accounts/pages/ui/set_default_account_page.h"
#include "app/connections/page_set_connections.h"
#include "app/connections/socket_connection_manager.h"
#include "app/connections/socket_log_page_controller.h"
#include "app/connections/ui/socket_log_page.h"
#include "app/core/app_instance.h"
#include "app/core/net/logo_image_cache.h"
#include "app/core/registry/service_registry.h"
#include "app/core/root/app_root.h"
#include "app/core/root/preferences_page_controller.h"
#include "app/core/root/splash_controller.h"
#include "app/core/root/ui/page_factories.h"
#include "app/page_set/indices_summary_controller.h"
#include "app/page_set/page_set_home.h"
#include "app/page_set/ui/base_page.h"
#include "app/page_set/ui/cap_watch_page.h"
#include "app/page_set/ui/cash_report_pages.h"
#include "app/page_set/ui/cash_withdrawal_route.h"
#include "app/page_set/ui/indices_summary_page.h"
#include "app/page_set/ui/info_pages_route.h"
#include "app/page_set/ui/order_details_route.h"
#include "app/page_set/ui/portfolio_route.h"
#include "app/page_set/ui/settings_pages.h"
#include "app/page_set/ui/symbol_page_factory.h"
#include "app/page_set/ui/symbol_search_page.h"
#include "app/page_set/ui/top_thirty_movers_page.h"
#include "app/session/client_list_service.h"
#include "app/session/pages/ui/page_set_session_pages.h"
#include "app/session/session_context.h"
#include "app/ui_kit/ui/controls/titled_page_bar.h"

#include <QApplication>
#include <QTimer>
#include <QVBoxLayout>

namespace app::page_set::ui {

namespace {

// The page keeps what it shows alive until it leaves.
template <class T> QWidget* keptWith(QWidget* page, std::shared_ptr<T> held) {
    // The empty lambda exists for its capture: the connection owns a copy of the pointer and drops
    // it with the page. QObject emits destroyed after the page's own destructor has run, so what
    // the page refers to is still there during that destructor.
    QObject::connect(page, &QObject::destroyed, [held] {});
    return page;
}

// The root is looked up when the callback runs, not when it is made; without a root the call does
// nothing.
std::function<void()> backOf(core::AppInstance* app) {
    return [app] {
        if (core::AppRoot* root = app->root())
            root->navigator().pop();
    };
}

std::function<void(const QString&)> openerOf(core::AppInstance* app) {
    return [app](const QString& route) {
        if (core::AppRoot* root = app->root())
            core::navigateToNamedRoute(&root->navigator(), route);
    };
}

} // namespace

void registerPageSetPages(core::ui::PageFactories& pages, core::AppInstance& instance) {
    core::AppInstance* app = &instance;
    pages.add(QStringLiteral("/Base"), [app]() -> QWidget* {
        auto home = pageSetHomeOf(*app);
        auto* page = new BasePage(*home);
        // The offer sees the page through a QPointer, which turns null once the page is deleted;
        // home is shared and may live longer. It is set before start(), so it is in place when the
        // home begins its work.
        home->setUpdateOffer(
            session::ui::updateOfferOver(std::make_shared<QPointer<QWidget>>(page), app));
        home->start();
        // The route's close ends the sockets; the page only keeps the object until it leaves.
        return keptWith(page, home);
    });
    registerOrderDetailsPage(pages, instance);
    pages.add(QStringLiteral("/TopThirtyMovers"), [app]() -> QWidget* {
        auto home = pageSetHomeOf(*app);
        core::AppRoot* root = app->root();
        // Started before the page is built over the same controller. Without a root there are no
        // route arguments, and an invalid QVariant is passed.
        home->homePage().startTopThirtyMoversPage(root ? root->navigator().currentArguments()
                                                       : QVariant());
        auto* page = new TopThirtyMoversPage(home->homePage(), backOf(app));
        home->tieLivePage(page);
        return keptWith(page, home);
    });
    registerPortfolioPage(pages, instance);
    pages.add(QStringLiteral("/IndicesSummary"), [app]() -> QWidget* {
        auto home = pageSetHomeOf(*app);
        auto summary = std::make_shared<IndicesSummaryController>(home->homePage());
        auto* page = new IndicesSummaryPage(*summary, home->homePage(), backOf(app));
        home->tieLivePage(page);
        // keptWith returns the page it was given, so calls can be nested. Both objects are held
        // because the summary works on a controller that belongs to home.
        return keptWith(keptWith(page, summary), home);
    });
    pages.add(QStringLiteral("/SymbolSearch"), [app]() -> QWidget* {
        auto home = app->registry().tryFind<PageSetHome>();
        // A plain empty widget is returned instead of null, so the route still has something to
        // show.
        if (!home) // only "/Base" opens the search
            return new QWidget;
        return keptWith(new SymbolSearchPage(*home, backOf(app)), home);
    });
    pages.add(QStringLiteral("/CapWatch"), [app]() -> QWidget* {
        auto home = app->registry().tryFind<PageSetHome>();
        if (!home) // only "/Base" opens it
            return new QWidget;
        auto* page = new CapWatchPage(home->capWatch(), backOf(app));
        page->setLogoCache(&core::logoImageCacheOf(*app));
        home->tieLivePage(page);
        return keptWith(page, home);
    });
    pages.add(QStringLiteral("/Settings"), [app]() -> QWidget* {
        // The access key is read from the configuration at each opening and passed on as UTF-8
        // bytes.
        return new SettingsPage(openerOf(app), backOf(app),
                                app->config().socketLogAccessKey.toUtf8());
    });
    pages.add(QStringLiteral("/WebSocketLogs"), [app]() -> QWidget* {
        auto home = app->registry().tryFind<PageSetHome>();
        if (!home) // the page set's own log; the desktop opens its log from the status bar
            return new QWidget;
        auto controller = std::make_shared<connections::SocketLogPageController>();
        // Must come before shownLog() is dereferenced below. The log belongs to the home's
        // connection manager, so home is kept along with the controller.
        controller->startSocketLogPageController(&home->connections().manager().log());
        auto* page = new QWidget;
        page->setAccessibleName(QStringLiteral("Socket log"));
        auto* column = new QVBoxLayout(page);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(new ui_kit::ui::TitledPageBar(QString(), backOf(app), page));
        auto* log = new connections::SocketLogPage(*controller->shownLog(), page);
        if (controller->takeScrollToEnd())
            log->scrollToEndAfterFirstFrame();
        column->addWidget(log, 1);
        return keptWith(keptWith(page, controller), home);
    });
    pages.add(QStringLiteral("/Splash"), [app]() -> QWidget* {
        core::AppRoot* root = app->root();
        // The controller needs the navigator, so without a root the bare page is shown and nothing
        // drives it.
        if (!root)
            return new SplashPage;
        auto splash = std::make_shared<core::SplashController>(app->clock(), root->navigator());
        splash->startSplashController();
        return keptWith(new SplashPage, splash);
    });
    pages.add(QStringLiteral("/Preferences"), [app]() -> QWidget* {
        auto c = app->registry().find<core::PreferencesPageController>();
        return keptWith(new PreferencesPage(*c, backOf(app)), c);
    });
    pages.add(QStringLiteral("/DefaultAccount"), [app]() -> QWidget* {
        auto c = app->registry().find<accounts::DefaultAccountController>();
        c->start();
        QStringList codes;
        // Used as they stand when there is no home: an empty code list, and the user treated as
        // having several accounts.
        bool several = true;
        if (auto home = app->registry().tryFind<PageSetHome>()) {
            codes = home->clientList().lastReply().codes;
            several = home->clientList().hasSeveralAccounts();
        }
        auto* page = new accounts::ui::SetDefaultAccountPage(*c, codes, several);
        QObject::connect(page, &accounts::ui::SetDefaultAccountPage::backRequested, page,
                         backOf(app));
        return keptWith(page, c);
    });
    registerSymbolPage(pages, instance);
    registerCashReportPages(pages, instance);
    registerCashWithdrawalPage(pages, instance);
    registerInfoPages(pages, instance);
}

} // namespace app::page_set::ui
