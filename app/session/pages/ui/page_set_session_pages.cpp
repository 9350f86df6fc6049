/*
 * Registers a factory for each session route; a factory runs when its route needs a page, fetches
 * or creates the controller, builds the page on it and wires what the page cannot do alone. Pages
 * hold their controllers by reference, so each is returned through keptWithController, which ties
 * the controller's life to the page's. The sign-in route does the most: it also starts the market
 * loads, supplies the update offer and opens the sheet of concurrent sessions. The factories keep
 * a plain pointer to the app instance, which must outlive them.
 */
#include "app/session/pages/ui/page_set_session_pages.h"

#include "app/core/app_instance.h"
#include "app/core/net/shared_http_client.h"
#include "app/core/registry/service_registry.h"
#include "app/core/root/app_root.h"
#include "app/core/root/ui/page_factories.h"
#include "app/session/account_security_controller.h"
#include "app/session/app_version.h"
#include "app/session/forgot_password.h"
#include "app/session/pages/login_market_summary.h"
#include "app/session/pages/page_set_session_rows.h"
#include "app/session/pages/ui/device_pages.h"
#include "app/session/pages/ui/forget_password_page.h"
#include "app/session/pages/ui/sign_in_page.h"
#include "app/session/pages/ui/verify_email_pages.h"
#include "app/session/session_context.h"
#include "app/session/session_error.h"
#include "app/session/session_log.h"
#include "app/session/sign_in_controller.h"
#include "app/session/ui/update_app_dialog.h"
#include "app/session/update_now_action.h"
#include "app/session/verify_email_controller.h"
#include "engine/api/app_host.h"
#include "engine/api/plugin_registrar.h"
#include "engine/api/plugins/plugin_names.h"
#include "engine/api/plugins/simple_plugins.h"

#include <QCoreApplication>
#include <QPointer>
#include <QUrl>

namespace app::session::ui {

namespace {

// The page keeps its controller alive: the registry lets go of it when the route closes, and
// the page leaves on a later turn of the event loop.
template <class C> QWidget* keptWithController(QWidget* page, std::shared_ptr<C> controller) {
    // The empty lambda is there for its capture: the connection owns a shared pointer and is
    // dropped only as the page's QObject part is destroyed. The controller thus outlasts the
    // page's own destructor and its child widgets.
    QObject::connect(page, &QObject::destroyed, [controller] {});
    return page;
}

// Asks for the root at each use, so a root must exist by the time a factory or a back tap runs.
core::Navigator& navigatorOf(core::AppInstance& app) {
    return app.root()->navigator();
}

QString storedUserName(core::ServiceRegistry& registry) {
    try {
        // No stored record, and a read that throws, both give an empty name, so the page can still
        // open.
        const auto record = registry.find<SessionContext>()->store().readUserEntity();
        return record ? record->username : QString();
    } catch (const std::exception&) {
        return {};
    }
}

} // namespace

UpdateOffer updateOfferOver(std::shared_ptr<QPointer<QWidget>> page, core::AppInstance* app) {
    return [page, app](const QString& server, const QString& installed) {
        // Tested when the offer is made, not when this callback is created: the page may not be
        // built yet, or may have gone.
        if (!*page)
            return;
        const core::AppConfig& cfg = app->config();
        UpdateNowPorts ports;
        ports.storeOrigin = cfg.storeLookupOrigin;
        ports.packageName = QCoreApplication::organizationDomain();
        ports.ssl = app->http().sslConfiguration();
        engine::AppHost* host = app->host();
        // Without a host there is no launcher plugin to ask for, and the port is null.
        ports.launcher = host ? host->registrar().get<engine::UrlLauncherPlugin>(
                                    QString(engine::plugins::kUrlLauncher))
                              : nullptr;
        // Works on a copy of the configured list, with the store's origin added at the end. An
        // origin written without a scheme parses to an empty host and is left out.
        const QStringList origins = QStringList(cfg.webPageOrigins) << cfg.storeLookupOrigin;
        for (const QString& origin : origins)
            if (const QString h = QUrl(origin).host(); !h.isEmpty())
                ports.trustedHosts << h;
        ports.notifier = &app->registry().find<SessionContext>()->notifier();
        // Shared, because the dialog's callback holds it after this function returns and run() is
        // given its own reference.
        auto action = std::make_shared<UpdateNowAction>(std::move(ports));
        new UpdateAppDialog(
            server, installed, [action] { UpdateNowAction::run(action); }, *page);
    };
}

void registerPageSetSessionPages(core::ui::PageFactories& pages, core::AppInstance& instance) {
    core::AppInstance* app = &instance;
    pages.add(QStringLiteral("/Login"), [app]() -> QWidget* {
        // The controller needs the offer before the page exists, so the offer gets an empty holder
        // that is filled once the page is built. The holder has a QPointer inside, so the
        // controller does not own the page through it, and it empties itself when the page is
        // destroyed.
        auto pageHolder = std::make_shared<QPointer<QWidget>>();
        auto c = showPageSetSignIn(app->registry(), installedAppVersion(),
                                   updateOfferOver(pageHolder, app),
                                   navigatorOf(*app).currentArguments());
        const core::AppConfig& cfg = app->config();
        // The market summary is loaded once per visit of the page and ends with it.
        auto market = std::make_shared<LoginMarketSummary>(
            app->registry().find<SessionContext>()->services());
        auto* page = new SignInPage(
            *c, *market, navigatorOf(*app),
            {cfg.firmWebOrigin, cfg.depositoryGatewayOrigin, cfg.intermediaryCode}, app->clock());
        *pageHolder = page;
        // Started after the page is built, when its top section is already connected to the
        // summary's updateRequested.
        market->loadTopLeaders();
        market->loadSingleExchangeIndex();
        keptWithController(page, market);
        // The concurrent sessions of the stored record in a sheet: when the page opens for
        // them, and when a sign-in on it is accepted with too many sessions.
        QPointer<SignInPage> shown(page);
        auto openSheet = [app, shown] {
            if (!shown)
                return;
            // Each opening gets a fresh controller, loaded before the sheet and kept until the
            // page goes, not just until the sheet closes.
            auto devices = std::make_shared<AccountSecurityController>(
                app->registry().find<SessionContext>()->services(),
                AccountSecurityController::Flavour::SignInSheet);
            // A failed load is logged and does not stop the sheet from opening.
            try {
                devices->load();
            } catch (const std::exception& e) {
                logMessage(QStringLiteral("Sign-in concurrent devices load: ") + errorText(e));
            }
            keptWithController(shown.data(), devices);
            // Once the page stands in its window.
            QMetaObject::invokeMethod(
                shown.data(),
                [shown, devices] {
                    if (shown)
                        shown->openConcurrentDevicesSheet(*devices);
                },
                Qt::QueuedConnection);
        };
        if (c->concurrentSession() && !c->devices().isEmpty())
            openSheet();
        // With the page as context object, the connection ends with it even if the controller
        // lives on.
        QObject::connect(c.get(), &SignInController::concurrentDevicesAsked, page, openSheet);
        return keptWithController(page, c);
    });
    pages.add(QStringLiteral("/ForgetPassword"), [app]() -> QWidget* {
        auto c = app->registry().find<ForgotPasswordPageController>();
        auto* page = new ForgetPasswordPage(*c);
        QObject::connect(page, &ForgetPasswordPage::backRequested, page,
                         [app] { navigatorOf(*app).pop(); });
        return keptWithController(page, c);
    });
    pages.add(QStringLiteral("/DeviceBinding"), [app]() -> QWidget* {
        auto c = showBoundDevices(app->registry());
        return keptWithController(new BoundDevicesPage(*c), c);
    });
    pages.add(QStringLiteral("/DeviceConcurrent"), [app]() -> QWidget* {
        auto c = showConcurrentDevices(app->registry());
        return keptWithController(new ConcurrentDevicesPage(*c), c);
    });
    pages.add(QStringLiteral("/VerifyEmail"), [app]() -> QWidget* {
        const QVariant argument = navigatorOf(*app).currentArguments();
        auto c = showPageSetVerifyEmail(app->registry(), argument);
        auto* page = new EmailSentPage(*c, storedUserName(app->registry()));
        // The poll and the countdown end with the screen.
        QPointer<VerifyEmailController> guard(c.get());
        QObject::connect(page, &QObject::destroyed, [guard] {
            if (guard)
                guard->close();
        });
        return keptWithController(page, c);
    });
    pages.add(QStringLiteral("/VerifiedEmail"), [app]() -> QWidget* {
        auto c = showVerifiedEmail(app->registry());
        return keptWithController(new DeviceBoundPage(*c), c);
    });
}

} // namespace app::session::ui
