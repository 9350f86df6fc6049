/*
 * Registers a factory for each of several information routes. When a route opens, its factory
 * looks up the controller in the app's registry, builds the page under a bar with a back button
 * and ties the controller's lifetime to the page. A controller that is not there gives an empty
 * widget. The plain pages share one template; the others need more objects or a layout and have
 * factories of their own.
 */
#include "app/page_set/ui/info_pages_route.h"

#include "app/accounts/account_codes.h"
#include "app/accounts/brokerage_info_pages.h"
#include "app/accounts/ui/brokerage_info_pages.h"
#include "app/cash_reports/fund_deposit.h"
#include "app/cash_reports/ui/fund_deposit_view.h"
#include "app/core/app_instance.h"
#include "app/core/net/logo_image_cache.h"
#include "app/core/registry/service_registry.h"
#include "app/core/root/app_root.h"
#include "app/core/root/ui/page_factories.h"
#include "app/order_status/app_notification_controller.h"
#include "app/order_status/ui/app_notification_page.h"
#include "app/page_set/page_set_home.h"
#include "app/page_set/ui/settings_pages.h"
#include "app/services/cash_panels_context.h"
#include "app/session/client_list_service.h"
#include "app/ui_kit/links/web_origin_policy.h"
#include "app/ui_kit/ui/controls/titled_page_bar.h"

#include <QVBoxLayout>

namespace app::page_set::ui {

namespace {

// Made without a parent: the page or layout that receives the bar has to take it over.
QWidget* barOf(core::AppInstance* app, const QString& title) {
    return new ui_kit::ui::TitledPageBar(
        title,
        [app] {
            // Asked for at the tap and not at building time, because the root may be absent by
            // then.
            if (core::AppRoot* root = app->root())
                root->navigator().pop();
        },
        nullptr);
}

// The page keeps its controller until it leaves; the route's close drops the registry's hold.
template <class T> QWidget* keptWith(QWidget* page, std::shared_ptr<T> held) {
    // The empty lambda is there for its capture. The connection holds the shared pointer and goes
    // with the page. `QWidget` deletes its child widgets before `destroyed` is emitted, so they
    // can still reach the controller while they are torn down.
    QObject::connect(page, &QObject::destroyed, [held] {});
    return page;
}

template <class Controller, class Page>
void addInfoPage(core::ui::PageFactories& pages, core::AppInstance* app, const QString& route,
                 const QString& title) {
    pages.add(route, [app, title]() -> QWidget* {
        auto c = app->registry().tryFind<Controller>();
        // An empty widget and not null, so the caller has a page to show in either case.
        if (!c)
            return new QWidget;
        return keptWith(new Page(*c, barOf(app, title)), c);
    });
}

} // namespace

void registerInfoPages(core::ui::PageFactories& pages, core::AppInstance& instance) {
    // The factories copy this pointer and run later, so the instance must outlive them.
    core::AppInstance* app = &instance;
    addInfoPage<accounts::AboutUsController, accounts::ui::AboutUsPage>(
        pages, app, QStringLiteral("/AboutUs"), QStringLiteral("About Us"));
    addInfoPage<accounts::ContactUsController, accounts::ui::ContactUsPage>(
        pages, app, QStringLiteral("/ContactUs"), QStringLiteral("Contact Us"));
    pages.add(QStringLiteral("/AppNotification"), [app]() -> QWidget* {
        auto c = app->registry().tryFind<order_status::AppNotificationController>();
        auto home = app->registry().tryFind<PageSetHome>();
        if (!c || !home) // only the signed-in frame opens it
            return new QWidget;
        auto* page = new order_status::ui::AppNotificationPage(
            *c, home->notices(), home->clientList().lastReply().codes,
            barOf(app, QStringLiteral("Notifications")));
        page->setLogos({&core::logoImageCacheOf(*app),
                        core::LogoImageCache::folderOf(app->config().apiOrigin)});
        // Two holds on one page: it was built over `home->notices()` as well as the controller, so
        // neither may go first.
        return keptWith(keptWith(page, c), home);
    });
    pages.add(QStringLiteral("/FundDeposit"), [app]() -> QWidget* {
        auto c = app->registry().tryFind<cash_reports::FundDepositController>();
        if (!c)
            return new QWidget;
        auto* page = new QWidget;
        page->setObjectName(QStringLiteral("fundDepositPage"));
        auto* column = new QVBoxLayout(page);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        column->addWidget(barOf(app, QStringLiteral("Fund Deposit")));
        // The view gets a bare pointer, so the `keptWith` below is what keeps the controller alive
        // for it.
        column->addWidget(new cash_reports::ui::FundDepositView(
                              c.get(),
                              ui_kit::WebOriginPolicy(services::firmWebOrigins(app->config())),
                              page, false),
                          1);
        return keptWith(page, c);
    });
}

} // namespace app::page_set::ui
