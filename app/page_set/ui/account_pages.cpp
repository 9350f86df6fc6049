/*
 * Adds page builders for four routes, "/ChangePassword", "/ChangePin", "/AccountInsights" and
 * "/Profile", to the page factories it is given. A builder first looks up the session or the page
 * set's home in the registry and returns an empty widget when it is absent; otherwise it fills a
 * struct of callbacks over the app's services and hands that to the page. The callbacks look up
 * the root, the session or a weakly held home when they run, so they do nothing once it has gone.
 * The last two builders put the body under a title bar and tie the controller and account source
 * to the widgets through Qt parents.
 */
#include "app/page_set/ui/account_pages.h"

#include "app/accounts/account_codes.h"
#include "app/accounts/account_insights.h"
#include "app/accounts/profile_viewer.h"
#include "app/core/app_instance.h"
#include "app/core/connectivity/connectivity_service.h"
#include "app/core/registry/service_registry.h"
#include "app/core/root/app_root.h"
#include "app/core/root/navigator.h"
#include "app/core/root/ui/page_factories.h"
#include "app/page_set/page_set_home.h"
#include "app/page_set/profile_controller.h"
#include "app/page_set/ui/account_insights_page.h"
#include "app/page_set/ui/change_credential_page.h"
#include "app/page_set/ui/profile_page.h"
#include "app/page_set/ui/settings_pages.h"
#include "app/services/account_report_states.h"
#include "app/services/credential_change_wiring.h"
#include "app/services/use_cases.h"
#include "app/services/window_use_case.h"
#include "app/session/client_list_service.h"
#include "app/session/session_context.h"
#include "app/session/session_log.h"
#include "app/session/session_store.h"
#include "app/ui_kit/ui/controls/titled_page_bar.h"
#include "engine/api/app_host.h"
#include "engine/api/preference_store.h"

#include <QTimer>
#include <QVBoxLayout>

namespace app::page_set::ui {

namespace {

// The root is looked up on each call, so the callback may be made before there is a root and does
// nothing while there is none.
std::function<void()> backOf(core::AppInstance* app) {
    return [app] {
        if (core::AppRoot* root = app->root())
            root->navigator().pop();
    };
}

// A text that arrives when no session is registered is dropped.
std::function<void(const QString&)> toastOf(core::AppInstance* app) {
    return [app](const QString& text) {
        if (auto session = app->registry().tryFind<session::SessionContext>())
            session->notifier().showPlainToast(text);
    };
}

// The page set's rule before a load: without a network the page loads nothing and says nothing.
std::function<bool()> networkOf(core::AppInstance* app) {
    // A missing connectivity service counts as a network, so loads are held back only when a
    // service reports none.
    return [app] {
        const core::ConnectivityService* c = app->connectivity();
        return !c || c->networkAvailableNow();
    };
}

// The page set's profile over the window's profile use case, the user's own account list and
// the session's stored record and preferences.
ProfileController::Ports profilePorts(core::AppInstance* app, std::shared_ptr<PageSetHome> home) {
    ProfileController::Ports p;
    // Resolved once here and captured by fetch, so repeated loads of one controller go through the
    // same use case.
    auto useCase = services::windowUseCase<services::ProfileUseCase>(*app);
    const QString authPath = app->config().publicPath(QStringLiteral("/auth"));
    // Cookies are matched by path, so the copy has to be made before the request leaves. It also
    // has to read r.path before r is moved into the use case.
    p.fetch = [app, useCase, authPath](core::ApiRequestParams r) {
        // The session cookie is kept for the sign-in path.
        app->http().copyCookiesToPath(authPath, r.path);
        return (*useCase)(std::move(r));
    };
    p.path = app->config().privatePath(QStringLiteral("/client/info"));
    p.isNetworkAvailable = networkOf(app);
    // The ports hold the home weakly so that an open profile does not keep it alive; after it
    // goes, the list of own codes is empty.
    std::weak_ptr<PageSetHome> weak = home;
    p.ownAccountCodes = [weak] {
        const auto h = weak.lock();
        return h ? h->clientList().lastReply().codes : QStringList();
    };
    // Without a session there is no stored record, which the controller sees as an empty optional.
    p.readSession = [app]() -> std::optional<session::UserEntity> {
        auto session = app->registry().tryFind<session::SessionContext>();
        return session ? session->store().readUserEntity() : std::nullopt;
    };
    p.readPreference = [app](const QString& name) { return app->preferences().getString(name); };
    p.showOverlay = [app] {
        if (auto session = app->registry().tryFind<session::SessionContext>())
            session->notifier().showLoadingOverlay();
    };
    // Looks the session up again instead of sharing the one found for showing: if it ended in
    // between, hiding does nothing.
    p.hideOverlay = [app] {
        if (auto session = app->registry().tryFind<session::SessionContext>())
            session->notifier().hideLoadingOverlay();
    };
    p.toast = toastOf(app);
    p.log = [](const QString& line) { session::logMessage(line); };
    return p;
}

// The page's header above the desktop body it shows; the account list source lives with the page.
QWidget* headedPage(const QString& title, QWidget* body, std::function<void()> onBack) {
    // Built without a parent; whoever receives the page has to take it over.
    auto* page = new QWidget;
    page->setAccessibleName(title);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new ui_kit::ui::TitledPageBar(title, std::move(onBack), page));
    // From here the page owns the body, so deleting the page also deletes whatever is parented to
    // the body.
    body->setParent(page);
    // The stretch of 1 gives the body all the spare height, while the bar keeps its own.
    column->addWidget(body, 1);
    return page;
}

} // namespace

// The builders keep a plain pointer to the instance, so it must outlive the factories that hold
// them.
void registerPageSetAccountPages(core::ui::PageFactories& pages, core::AppInstance& instance) {
    core::AppInstance* app = &instance;
    // The kind is captured by value, so each of the two builders keeps its own: pin goes with
    // "/ChangePin", password with "/ChangePassword".
    for (const auto kind :
         {ChangeCredentialPage::Kind::password, ChangeCredentialPage::Kind::pin}) {
        const QString route = kind == ChangeCredentialPage::Kind::pin
                                  ? QStringLiteral("/ChangePin")
                                  : QStringLiteral("/ChangePassword");
        pages.add(route, [app, kind]() -> QWidget* {
            auto session = app->registry().tryFind<session::SessionContext>();
            if (!session) // only a signed-in user reaches Settings
                return new QWidget;
            // This page gets the back callback itself, so it is not wrapped in headedPage.
            return new ChangeCredentialPage(kind, services::credentialChangeDeps(*app, session),
                                            backOf(app));
        });
    }
    // Account Insights and My Profile of the side menu, over the same states as the desktop
    // panels and the page set's own client list.
    pages.add(QStringLiteral("/AccountInsights"), [app]() -> QWidget* {
        auto home = app->registry().tryFind<PageSetHome>();
        if (!home) // only "/Base" opens it
            return new QWidget;
        // Has no parent yet, because the page that will own it is built further down. The state
        // made next works from it, so it must live at least as long as that state.
        auto* codes = new accounts::ClientListAccountSource(&home->clientList());
        std::unique_ptr<accounts::DAccountInsights> state =
            services::accountInsightsOf(*app, &home->clientList(), *codes);
        // A plain pointer for the page's deps; the unique_ptr stays the owner until the body
        // exists to take the state over.
        accounts::DAccountInsights* insights = state.get();
        AccountInsightsPage::Deps deps;
        deps.controller = insights;
        deps.codes = codes;
        deps.toast = toastOf(app);
        deps.overlay = [app](bool shown) {
            if (auto session = app->registry().tryFind<session::SessionContext>())
                shown ? session->notifier().showLoadingOverlay()
                      : session->notifier().hideLoadingOverlay();
        };
        deps.networkAvailable = networkOf(app);
        // Held weakly, so an open insights page does not prolong the home's life; a refresh after
        // the home has gone is skipped.
        deps.refreshAccountPage = [weak = std::weak_ptr<PageSetHome>(home)] {
            if (auto h = weak.lock())
                h->accountPage().refreshAccountPage();
        };
        auto* body = new AccountInsightsPage(std::move(deps));
        QWidget* page = headedPage(QStringLiteral("Account Insights"), body, backOf(app));
        // Parented after headedPage has added the body. Qt deletes children in the order they were
        // added, so the body and its state go before the source they use.
        codes->setParent(page);
        // Ownership passes from the unique_ptr to the body; with get() instead of release() both
        // would delete the state.
        state.release()->setParent(body);
        // The start waits for the next turn of the event loop, so the page is returned to its
        // caller before loading begins. With the body as context, the call is dropped if the body
        // is deleted first.
        QTimer::singleShot(0, body, [body] { body->start(); });
        return page;
    });
    pages.add(QStringLiteral("/Profile"), [app]() -> QWidget* {
        auto home = app->registry().tryFind<PageSetHome>();
        if (!home)
            return new QWidget;
        auto* codes = new accounts::ClientListAccountSource(&home->clientList());
        auto state = std::make_unique<ProfileController>(profilePorts(app, home));
        // The controller is started before the page is built, so ProfilePage receives one that is
        // already running, unlike the insights body, which is started later.
        state->startProfileController();
        ProfilePage::Deps deps;
        deps.profile = state.get();
        deps.codes = codes;
        deps.severalAccounts = [home] { return home->clientList().hasSeveralAccounts(); };
        deps.toast = toastOf(app);
        deps.openUpdateKyc = [app] {
            if (core::AppRoot* root = app->root())
                core::navigateToNamedRoute(&root->navigator(), QStringLiteral("/UpdateKYC"));
        };
        // Without a host the folder keeps its default value.
        if (engine::AppHost* host = app->host())
            deps.assetFolder = host->assetFolder();
        deps.networkAvailable = networkOf(app);
        auto* body = new ProfilePage(std::move(deps));
        QWidget* page = headedPage(QStringLiteral("My Profile"), body, backOf(app));
        // Same ownership as for the insights: the source belongs to the page, the controller to
        // the body.
        codes->setParent(page);
        state.release()->setParent(body);
        return page;
    });
}

} // namespace app::page_set::ui
