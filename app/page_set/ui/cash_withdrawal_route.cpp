/*
 * Registers a builder that looks up its services when the page is built, joins them to the page
 * through small callbacks and returns the finished page. The callbacks hold the session and the
 * home weakly, so an open page keeps neither alive. The controller is held strongly, for as long
 * as the page exists.
 */
#include "app/page_set/ui/cash_withdrawal_route.h"

#include "app/cash_reports/cash_withdrawal_controller.h"
#include "app/cash_reports/ui/cash_withdrawal_page.h"
#include "app/core/app_instance.h"
#include "app/core/registry/service_registry.h"
#include "app/core/root/app_root.h"
#include "app/core/root/ui/page_factories.h"
#include "app/page_set/page_set_home.h"
#include "app/page_set/ui/settings_pages.h"
#include "app/session/client_list_service.h"
#include "app/session/session_context.h"
#include "app/ui_kit/ui/controls/titled_page_bar.h"

namespace app::page_set::ui {

void registerCashWithdrawalPage(core::ui::PageFactories& pages, core::AppInstance& instance) {
    // The builder and the back action keep this bare pointer, so the instance must outlive both.
    core::AppInstance* app = &instance;
    pages.add(QStringLiteral("/CashWithDrawal"), [app]() -> QWidget* {
        auto c = app->registry().tryFind<cash_reports::CashWithdrawalController>();
        // Without a controller the route still yields a widget, an empty one, rather than null.
        if (!c)
            return new QWidget;
        std::weak_ptr<session::SessionContext> session =
            app->registry().tryFind<session::SessionContext>();
        std::weak_ptr<PageSetHome> home = app->registry().tryFind<PageSetHome>();
        cash_reports::ui::CashWithdrawalPagePorts ports;
        ports.toast = [session](const QString& text) {
            if (auto s = session.lock())
                s->notifier().showPlainToast(text);
        };
        ports.confirm = [session](const QString& question, std::function<void()> yes) {
            session::confirmThenRun(session, QStringLiteral("Cash Withdrawal"), question,
                                    std::move(yes));
        };
        ports.accountCodes = [home] {
            auto h = home.lock();
            // Read at each call, so the codes follow the client list's latest reply; once the home
            // is gone the list is empty.
            return h ? h->clientList().lastReply().codes : QStringList();
        };
        auto back = [app] {
            if (core::AppRoot* root = app->root())
                root->navigator().pop();
        };
        auto* page = new cash_reports::ui::CashWithdrawalPage(
            c.get(), std::move(ports),
            new ui_kit::ui::TitledPageBar(QStringLiteral("Cash Withdrawal"), back, nullptr));
        // The page keeps its controller until it leaves.
        QObject::connect(page, &QObject::destroyed, [c] {});
        return page;
    });
}

} // namespace app::page_set::ui
