/*
 * Wires the settings windows, the self-update and the web-based pages to one window instance. The
 * dialog openers and page builders capture the instance pointer and look up the session, the theme
 * controller and the host only when they run, so they follow sign-in and sign-out but need the
 * instance to outlive them. The web pages share one set of browser options, and the two analytics
 * routes share one recipe for their controller's ports. The update service is kept in the registry
 * and is first attached to the page's frame, then run.
 */
#include "app/desktop/ui/settings_panel_bodies.h"

#include "app/accounts/kyc_update.h"
#include "app/accounts/ui/brokerage_info_dialogs.h"
#include "app/accounts/ui/kyc_pages.h"
#include "app/core/app_instance.h"
#include "app/core/net/api_request.h"
#include "app/core/net/shared_http_client.h"
#include "app/core/root/app_root.h"
#include "app/core/root/navigator.h"
#include "app/core/root/ui/page_factories.h"
#include "app/core/theme/theme_controller.h"
#include "app/orders/remembered_pin.h"
#include "app/research/ui/analytics_web_pages.h"
#include "app/services/brokerage_info_fetch.h"
#include "app/services/credential_change_wiring.h"
#include "app/services/use_cases.h"
#include "app/services/window_use_case.h"
#include "app/session/app_version.h"
#include "app/session/session_context.h"
#include "app/session/ui/credential_dialogs.h"
#include "app/ui_kit/display_rules/asset_locator.h"
#include "app/ui_kit/ui/appearance/appearance_panel.h"
#include "app/ui_kit/ui/feedback/toast_host.h"
#include "app/workspace/desktop_update.h"
#include "app/workspace/ui/close_confirmation.h"
#include "app/workspace/ui/desktop_terminal_page.h"
#include "app/workspace/ui/terminal_ui.h"
#include "app/workspace/ui/update_banner.h"
#include "app/workspace/update_download.h"
#include "engine/api/app_host.h"
#include "engine/api/plugin_registrar.h"
#include "engine/api/plugins/plugin_names.h"
#include "engine/api/plugins/simple_plugins.h"
#include "platform/services/json_preference_store.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QNetworkAccessManager>
#include <QPointer>
#include <QStandardPaths>
#include <stdexcept>

#ifdef Q_OS_WIN
#endif

namespace app::desktop::ui {

namespace {

using app::workspace::WorkspaceDialog;
using app::workspace::ui::DesktopTerminalPage;

// A GET under the public or the signed-in prefix, with the sign-in cookies copied to its path
// first.
QCoro::Task<QJsonObject> apiGetWithCookies(core::AppInstance* app, QString ownPath, bool signedIn) {
    // The coroutine takes its path by value and keeps the headers as a local, so both live in its
    // frame across the await. The instance is held by plain pointer and must outlast the request.
    core::SharedHttpClient& client = app->http();
    const QString full =
        signedIn ? app->config().privatePath(ownPath) : app->config().publicPath(ownPath);
    // The copy goes from the public "/auth" path to the path of this request, for the signed-in
    // prefix too. It has to come before the request is made, since cookies are matched by path.
    client.copyCookiesToPath(app->config().publicPath(QStringLiteral("/auth")), QUrl(full).path());
    const core::HeaderMap headers = client.fixedRequestHeaders();
    auto task = core::apiGet(client, headers, full);
    QJsonObject reply = co_await std::move(task);
    co_return reply;
}

// Not a coroutine itself: it hands on the task of the shared GET, so awaiting it awaits the
// request.
QCoro::Task<QJsonObject> publicGet(core::AppInstance* app, QString ownPath) {
    return apiGetWithCookies(app, std::move(ownPath), false);
}

QCoro::Task<QJsonObject> privateGet(core::AppInstance* app, QString ownPath) {
    return apiGetWithCookies(app, std::move(ownPath), true);
}

// The hosts whose https pages the embedded browser may show.
app::ui_kit::WebOriginPolicy webPolicyOf(const core::AppConfig& c) {
    // Starts from the configured list and adds the single addresses that are set. An empty setting
    // is skipped, so it never becomes an entry of the policy.
    QStringList hosts = c.webPageOrigins;
    for (const QString& o : {c.firmWebOrigin, c.depositoryGatewayOrigin, c.kycUpdateUrl})
        if (!o.isEmpty())
            hosts << o;
    return app::ui_kit::WebOriginPolicy(hosts);
}

// The embedded browser's profile of the window's environment, made on first use.
std::function<QObject*()> profileOf(core::AppInstance* app) {
    // The lookup waits until a page asks, because the browser environment may not exist yet when
    // the options are built. The answer is null without a host, without the plugin or before the
    // environment is there.
    return [app]() -> QObject* {
        engine::AppHost* host = app->host();
        auto* web =
            host ? host->registrar().get<engine::WebViewPlugin>(QString(engine::plugins::kWebView))
                 : nullptr;
        return web && web->hasEnvironment() ? web->profile() : nullptr;
    };
}

app::ui_kit::ui::WebPageView::Options webOptions(core::AppInstance* app) {
    app::ui_kit::ui::WebPageView::Options o;
    o.policy = webPolicyOf(app->config());
    o.profile = profileOf(app);
    // Leaving the page pops the current route; with no root there is no route to pop and the press
    // does nothing.
    o.onBack = [app] {
        if (app->root())
            app->root()->navigator().pop();
    };
    return o;
}

// Gives the current route's arguments as texts, so a page builder must call it while its own route
// is the current one. Without a root the list is empty.
QStringList routeArguments(core::AppInstance* app) {
    return app->root() ? app->root()->navigator().currentArguments().toStringList() : QStringList();
}

// The analytics page's downloads: a client of their own and the desktop's download folder.
app::research::AnalyticsDownloadPorts analyticsDownloads(core::AppInstance* app) {
    app::research::AnalyticsDownloadPorts d;
    // The getter's closure shares ownership of this network manager, so it lives as long as some
    // copy of the port does.
    auto network = std::make_shared<QNetworkAccessManager>();
    d.get = [app, network](QUrl url, app::research::AnalyticsDownloadPorts::Headers headers) {
        return app::research::getDownload(*network, app->http().sslConfiguration(), url,
                                          std::move(headers));
    };
    d.downloadFolder = []() -> std::optional<QString> {
        // Qt answers with an empty text when the platform has no such folder; that becomes
        // nullopt, so the caller can tell it from a real path.
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
        if (folder.isEmpty())
            return std::nullopt;
        return folder;
    };
    // The session is looked up at each toast. After sign-out there is no notifier to use, and the
    // text is dropped.
    d.showPlainToast = [app](const QString& text) {
        if (auto ctx = app->registry().tryFind<session::SessionContext>())
            ctx->notifier().showPlainToast(text);
    };
    return d;
}

// One line of the update log: the debug output, and "update.log" in the firm's folder of the
// local application data.
void writeUpdateLog(const QString& message) {
    qDebug().noquote() << QStringLiteral("DUpdateService: ") + message;
    // From here on each failure ends the call quietly: the debug output already has the line, and
    // a log that can't be written must not stop an update.
    const QString base = platform::localAppDataFolder();
    if (base.isEmpty())
        return;
    const QString folder = QDir(base).filePath(QStringLiteral("Velmora"));
    if (!QDir().mkpath(folder))
        return;
    // Opened for appending and closed again for each line, so earlier lines stay and nothing is
    // held open between messages.
    QFile log(QDir(folder).filePath(QStringLiteral("update.log")));
    if (!log.open(QIODevice::Append | QIODevice::Text))
        return;
    log.write((QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) +
               QStringLiteral("  [orvex]  ") + message + QLatin1Char('\n'))
                  .toUtf8());
}

// Finds or builds the window's one update service. A service already in the registry is returned
// as it stands, and the page argument is then not used.
std::shared_ptr<app::workspace::DesktopUpdateService> updateServiceOf(core::AppInstance& instance,
                                                                      QWidget* page) {
    core::ServiceRegistry& reg = instance.registry();
    if (auto existing = reg.tryFind<app::workspace::DesktopUpdateService>())
        return existing;
    core::AppInstance* app = &instance;
    app::workspace::DesktopUpdateDeps d;
    d.fetchVersion = [app]() { return publicGet(app, QStringLiteral("/common/app-version")); };
    // QUrl gives the scheme in lower case, so an origin written with "HTTPS" passes this
    // comparison as well.
    d.versionOverHttps = QUrl(instance.config().apiOrigin).scheme() == QLatin1String("https");
    d.installedVersion = session::installedAppVersion();
    d.buildNumber = session::installedBuildNumber();
    // Only the host name is taken: an origin with port 8443 adds its name without the port.
    d.firmHosts = {QUrl(instance.config().apiOrigin).host()};
    d.expectedPublisher = instance.config().updatePublisher;
    d.log = writeUpdateLog;
    auto network = std::make_shared<QNetworkAccessManager>();
    d.download = [app, network](QUrl url, QString file,
                                std::function<void(qint64, qint64)> progress) {
        return app::workspace::downloadUpdatePackage(*network, app->http().sslConfiguration(), url,
                                                     file, std::move(progress));
    };
    // Unpacking, the signature check and the installer's start are the platform's; where no
    // installer runs, the package's folder is opened for the user.
    d.platform = app::workspace::makeUpdatePlatform([app](const QUrl& folder) {
        engine::AppHost* host = app->host();
        auto* launcher = host ? host->registrar().get<engine::UrlLauncherPlugin>(
                                    QString(engine::plugins::kUrlLauncher))
                              : nullptr;
        // False tells the update that the folder was not opened; a missing host or launcher plugin
        // gives the same answer as a failed launch.
        return launcher && launcher->launch(folder);
    });
    // The page's window, looked up when the installer has started: it ends through the exit
    // sequence, without saving the layouts.
    d.exitApp = [page = QPointer<QWidget>(page)] {
        if (page)
            if (auto* close =
                    page->window()->findChild<app::workspace::ui::MainWindowCloseHandler*>())
                close->exitApp(false);
    };
    return reg.put<app::workspace::DesktopUpdateService>(
        std::make_shared<app::workspace::DesktopUpdateService>(std::move(d)), {}, true);
}

} // namespace

void addSettingsPanelBodies(DesktopTerminalPage& page, core::AppInstance& instance) {
    core::AppInstance* app = &instance;
    app::workspace::ui::TerminalWorkspaceUi& ui = page.workspaceUi();
    DesktopTerminalPage* p = &page;
    ui.setDialogOpener(WorkspaceDialog::themes, [p, app] {
        // The controller is fetched at each opening from the registry, so the dialog and the
        // "/Appearance" page work on the same theme state.
        auto controller = core::findOrCreateThemeController(app->registry(), app->preferences());
        auto* dialog = new app::ui_kit::ui::AppearancePanel(controller, p);
        // Each opening makes a new dialog, and closing must delete it; otherwise closed dialogs
        // would pile up under the page until the page itself ends.
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->open();
    });
    // One opener body serves both dialogs: the loop's flag is copied into each closure, false for
    // the password and true for the pin.
    for (const bool pin : {false, true}) {
        ui.setDialogOpener(
            pin ? WorkspaceDialog::changePin : WorkspaceDialog::changePassword, [p, app, pin] {
                // Credentials belong to a signed-in user, so without a session the command opens
                // nothing.
                auto ctx = app->registry().tryFind<session::SessionContext>();
                if (!ctx)
                    return;
                session::CredentialChangeDeps deps = app::services::credentialChangeDeps(*app, ctx);
                if (pin)
                    session::ui::openChangePinDialog(std::move(deps), p);
                else
                    session::ui::openChangePasswordDialog(std::move(deps), p);
            });
    }
    // A plain pointer is enough in the openers below, since the toasts and the openers belong to
    // the same workspace UI.
    app::ui_kit::ToastPresenter* toasts = &ui.toasts();
    using Kind = app::accounts::BrokerageInfoLoader::Kind;
    for (const Kind kind : {Kind::aboutUs, Kind::contactUs}) {
        ui.setDialogOpener(
            kind == Kind::aboutUs ? WorkspaceDialog::aboutUs : WorkspaceDialog::contactUs,
            [p, app, kind, toasts] {
                // With a host the pictures come from its asset folder; without one the locator
                // falls back to the installed program's own place.
                engine::AppHost* host = app->host();
                const app::ui_kit::AssetLocator assets =
                    host ? app::ui_kit::AssetLocator(host->assetFolder())
                         : app::ui_kit::AssetLocator::forInstalledProgram();
                app::accounts::ui::openBrokerageInfoDialog(
                    kind,
                    kind == Kind::aboutUs
                        ? app::services::brokerageInfoFetch(
                              *app,
                              app::services::windowUseCase<app::services::AboutUsUseCase>(*app))
                        : app::services::brokerageInfoFetch(
                              *app,
                              app::services::windowUseCase<app::services::ContactUsUseCase>(*app)),
                    assets, toasts, p);
            });
    }
    // The update runs from the main window only; a panel's own window never updates.
    if (!instance.secondaryLaunch()) {
        // The registry keeps its own reference, so the service goes on living after this local one
        // ends. The display is attached before the run starts, so it is in place for whatever the
        // run reports first.
        auto service = updateServiceOf(instance, &page);
        app::workspace::ui::showUpdatesOver(*service, &page);
        service->runDesktopUpdate();
    }
}

// Only builders are registered here; the lookups inside them happen each time a route is opened.
void addSettingsPages(core::ui::PageFactories& pages, core::AppInstance& instance) {
    core::AppInstance* app = &instance;
    pages.add(QStringLiteral("/Appearance"), [app]() -> QWidget* {
        auto controller = core::findOrCreateThemeController(app->registry(), app->preferences());
        return new app::ui_kit::ui::AppearancePage(controller, [app] {
            if (app->root())
                app->root()->navigator().pop();
        });
    });
    // A recipe rather than one shared set: each page's controller gets ports of its own, and each
    // port looks up the session when it is called.
    auto analyticsPorts = [app] {
        app::research::AnalyticsPageController::Ports ports;
        ports.get = [app](QString path) { return privateGet(app, path); };
        ports.isNetworkAvailable = [app] {
            auto ctx = app->registry().tryFind<session::SessionContext>();
            // With no session there is nothing to ask, and the network counts as available, so the
            // request is tried and can report its own failure.
            return !ctx || ctx->services().network->isNetworkAvailable();
        };
        ports.showPlainToast = [app](const QString& text) {
            if (auto ctx = app->registry().tryFind<session::SessionContext>())
                ctx->notifier().showPlainToast(text);
        };
        ports.log = [](const QString& line) { qDebug().noquote() << line; };
        return ports;
    };
    pages.add(QStringLiteral("/Analytics"), [app, analyticsPorts]() -> QWidget* {
        const QStringList args = routeArguments(app);
        auto c = std::make_shared<app::research::AnalyticsPageController>(
            QStringLiteral("Analytics"), app::research::analyticsQuery(args), analyticsPorts());
        auto* page =
            app::research::ui::makeAnalyticsPage(c, args, webOptions(app), analyticsDownloads(app));
        // Loading starts once the page has been built over the controller, so the page is there
        // before the first result.
        c->load();
        return page;
    });
    pages.add(QStringLiteral("/TradingView"), [app, analyticsPorts]() -> QWidget* {
        const QStringList args = routeArguments(app);
        // The theme is read once and becomes part of the query; switching the theme later does not
        // change a page that is already open.
        const bool dark =
            !core::findOrCreateThemeController(app->registry(), app->preferences())->isLightTheme();
        // A route opened without arguments passes an empty text here, as value(0) does not fail on
        // an empty list.
        auto c = std::make_shared<app::research::AnalyticsPageController>(
            QStringLiteral("TradingView"), app::research::tradingViewQuery(args.value(0), dark),
            analyticsPorts());
        auto* page = app::research::ui::makeTradingViewPage(c, webOptions(app));
        c->load();
        return page;
    });
    pages.add(QStringLiteral("/UpdateKYC"), [app]() -> QWidget* {
        auto c =
            std::make_shared<app::accounts::UpdateKycController>(QUrl(app->config().kycUpdateUrl));
        if (auto ctx = app->registry().tryFind<session::SessionContext>()) {
            // The login is read in the background while the page is returned at once. Weak
            // references let the page or the session end during the read without being kept alive
            // by it.
            std::weak_ptr<app::accounts::UpdateKycController> weak = c;
            std::weak_ptr<session::SessionContext> wctx = ctx;
            // The references are parameters, not captures: the closure is a temporary that is gone
            // after this statement, while parameters are copied into the coroutine's frame and
            // survive the await.
            [](std::weak_ptr<app::accounts::UpdateKycController> w,
               std::weak_ptr<session::SessionContext> wc) -> QCoro::Task<> {
                auto context = wc.lock();
                if (!context)
                    co_return;
                const auto id = context->store().readStoredUserId();
                auto read = context->store().readStoredPassword();
                const std::optional<QString> password = co_await std::move(read);
                // The page may have closed during the read, hence the second lock. The login is
                // handed over only when both the id and the password were found; half a login is
                // never passed on.
                if (auto kyc = w.lock(); kyc && id && password)
                    kyc->setStoredLogin(*id, *password);
            }(weak, wctx);
        }
        return app::accounts::ui::makeUpdateKycPage(c, webOptions(app));
    });
    pages.add(QStringLiteral("/AccountOpening"), [app]() -> QWidget* {
        QUrl address;
        try {
            // Without a root an empty QVariant is passed in. If the argument is refused, the
            // address keeps its initial empty value and the page is still built.
            address = QUrl(core::takeRouteArgumentText(
                app->root() ? app->root()->navigator().currentArguments() : QVariant()));
        } catch (const std::invalid_argument& e) {
            // The page opens blank rather than on a guessed address.
            qWarning("AccountOpening: %s", e.what());
        }
        return app::accounts::ui::makeAccountOpeningPage(address, webOptions(app));
    });
}

} // namespace app::desktop::ui
