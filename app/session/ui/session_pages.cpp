#include "app/session/ui/session_pages.h"

#include "app/core/app_instance.h"
#include "app/core/registry/service_registry.h"
#include "app/core/root/app_root.h"
#include "app/core/root/ui/page_factories.h"
#include "app/session/account_security_controller.h"
#include "app/session/app_version.h"
#include "app/session/desktop_sign_in_controller.h"
#include "app/session/routes.h"
#include "app/session/session_context.h"
#include "app/session/ui/account_security_page.h"
#include "app/session/ui/desktop_sign_in_page.h"
#include "app/session/ui/verify_email_pages.h"
#include "app/session/ui/window_notifier.h"
#include "app/session/verify_email_controller.h"
#include "engine/api/app_host.h"

#include "engine/api/plugin_registrar.h"
#include "engine/api/plugins/plugin_names.h"
#include "engine/api/plugins/window_manager.h"
#include <QCoreApplication>
#include <QPointer>

namespace app::session::ui {

namespace {

// The page keeps its controller alive: the registry lets go of it when the route closes, and the
// page leaves on a later turn of the event loop.
template <class C> QWidget* keepWhilePageLives(QWidget* page, std::shared_ptr<C> controller) {
    QObject::connect(page, &QObject::destroyed, [controller] {});
    return page;
}

// The window's manager, none without a host (tests): the caption is then drawn but inert.
engine::WindowManagerPlugin* windowManagerOf(core::AppInstance& instance) {
    engine::AppHost* host = instance.host();
    return host ? host->registrar().get<engine::WindowManagerPlugin>(
                      QString(engine::plugins::kWindowManager))
                : nullptr;
}

QVariant currentArgument(core::AppInstance& instance) {
    return instance.root() ? instance.root()->navigator().currentArguments() : QVariant();
}

} // namespace

void registerSessionPages(core::ui::PageFactories& pages, core::AppInstance& instance) {
    engine::AppHost* host = instance.host();
    auto notifier = std::make_shared<WindowNotifier>(instance.clock(), [host]() -> QWidget* {
        return host ? qobject_cast<QWidget*>(host->rootView()) : nullptr;
    });
    installSessionContext(instance, notifier);

    core::AppInstance* app = &instance;
    pages.add(QLatin1String(routes::dLogin), [app]() -> QWidget* {
        auto c = showDesktopSignIn(app->registry(), installedAppVersion());
        auto* page = new DesktopSignInPage(*c);
        const core::AppConfig& cfg = app->config();
        page->setAccountOpeningSites(
            {cfg.firmWebOrigin, cfg.depositoryGatewayOrigin, cfg.intermediaryCode});
        page->setWindowManager(windowManagerOf(*app));
        return keepWhilePageLives(page, c);
    });
    pages.add(QLatin1String(routes::dDeviceBindingConcurrent), [app]() -> QWidget* {
        auto c = showAccountSecurity(app->registry(), currentArgument(*app));
        auto* page = new AccountSecurityPage(*c);
        page->setWindowManager(windowManagerOf(*app));
        return keepWhilePageLives(page, c);
    });
    pages.add(QLatin1String(routes::dVerifyEmail), [app]() -> QWidget* {
        auto c = showVerifyEmail(app->registry(), currentArgument(*app));
        auto* page = new VerifyEmailPage(*c);
        page->setWindowManager(windowManagerOf(*app));
        // The poll and the countdown end with the screen.
        QPointer<VerifyEmailController> guard(c.get());
        QObject::connect(page, &QObject::destroyed, [guard] {
            if (guard)
                guard->close();
        });
        return keepWhilePageLives(page, c);
    });
    pages.add(QLatin1String(routes::dVerified), [app]() -> QWidget* {
        auto c = showVerified(app->registry());
        auto* page = new VerifiedPage(*c);
        page->setWindowManager(windowManagerOf(*app));
        return keepWhilePageLives(page, c);
    });
}

} // namespace app::session::ui
