#include "app/page_set/ui/cash_report_pages.h"

#include "app/accounts/account_codes.h"
#include "app/cash_reports/cash_details_controller.h"
#include "app/cash_reports/report_file.h"
#include "app/cash_reports/report_viewing.h"
#include "app/cash_reports/reports_page_controller.h"
#include "app/cash_reports/ui/cash_details_page.h"
#include "app/cash_reports/ui/reports_page.h"
#include "app/core/app_instance.h"
#include "app/core/net/shared_http_client.h"
#include "app/core/registry/service_registry.h"
#include "app/core/root/app_root.h"
#include "app/core/root/ui/page_factories.h"
#include "app/page_set/page_set_home.h"
#include "app/portfolio/portfolio_repositories.h"
#include "app/services/symbol_master_directory.h"
#include "app/services/ui/accounts_loading.h"
#include "app/session/client_list_service.h"
#include "app/session/session_context.h"
#include "app/session/session_log.h"
#include "app/session/session_ports.h"
#include "app/session/session_store.h"
#include "app/watch/reference_data.h"
#include "engine/api/clock.h"
#include "engine/api/preference_store.h"

#include <QPointer>
#include <QStandardPaths>

namespace app::page_set::ui {

namespace {

using cash_reports::ReportsPageController;

// The Reports page on show, over which a report's preview opens. Kept beside the controller,
// since a reopened page is a new widget for the same controller.
struct ReportsViewerAnchor {
    QPointer<QWidget> page;
};

// What the controller reads of the signed-in user; it ends with the controller.
struct ReportsPageInputs {
    std::unique_ptr<accounts::ClientListAccountSource> accounts;
    std::unique_ptr<services::SymbolMasterDirectory> symbols;
};

// What the pages ask of the signed-in session. Held weakly: a page that outlives its sign-in
// must not keep the session alive past the application that owns it.
struct SessionHooks {
    std::function<bool()> online;
    std::function<void(const QString&)> toast;
    std::function<void(bool)> overlay;
    std::function<std::optional<QString>()> storedDefaultAccount;
    std::function<void(const QString&)> error;
};

SessionHooks hooksOf(std::weak_ptr<session::SessionContext> weak) {
    SessionHooks h;
    h.online = [weak] {
        auto s = weak.lock();
        return s && s->services().network->isNetworkAvailable();
    };
    h.toast = [weak](const QString& t) {
        if (auto s = weak.lock())
            s->notifier().showPlainToast(t);
    };
    h.overlay = [weak](bool shown) {
        auto s = weak.lock();
        if (s && shown)
            s->notifier().showLoadingOverlay();
        else if (s)
            s->notifier().hideLoadingOverlay();
    };
    h.storedDefaultAccount = [weak]() -> std::optional<QString> {
        auto s = weak.lock();
        if (!s)
            return std::nullopt;
        const std::optional<session::UserEntity> user = s->store().readUserEntity();
        if (!user || !user->success)
            return std::nullopt;
        return s->store().readDefaultAccount(user->username);
    };
    h.error = [weak](const QString& text) {
        if (auto s = weak.lock())
            s->notifier().inform(QStringLiteral("Error"), text, QStringLiteral("OK"));
    };
    return h;
}

// The controllers of these pages keep their filters, account and rows while the signed-in page
// set lives: they are tied to the route that owns the home, not to the page's own route, so that
// leaving and reopening a page shows what it showed, and signing out still ends them with the
// user's home. Returns the controller and whether this call made it.
template <class T, class Make>
std::pair<std::shared_ptr<T>, bool> homeLifeController(core::ServiceRegistry& registry, Make make) {
    if (registry.isBuilt<T>())
        return {registry.find<T>(), false};
    const core::RouteOwner pageOwner = registry.currentOwner();
    if (const auto homeOwner = registry.ownerOf<PageSetHome>())
        registry.setCurrentOwner(*homeOwner);
    auto made = registry.put<T>(make());
    registry.setCurrentOwner(pageOwner);
    return {made, true};
}

std::function<void()> backOf(core::AppInstance* app) {
    return [app] {
        if (core::AppRoot* root = app->root())
            root->navigator().pop();
    };
}

// The summary repository lives in the coroutine's frame until the reply is read.
QCoro::Task<portfolio::AccountSummaryResponse> fetchSummary(core::AppInstance* app,
                                                            core::ApiRequestParams p) {
    portfolio::AccountSummaryRepositoryImpl repo(core::SharedHttpClientHolder{&app->http()},
                                                 app->log());
    co_return co_await repo.get(std::move(p));
}

std::function<void(const QString&)> openerOf(core::AppInstance* app) {
    return [app](const QString& route) {
        if (core::AppRoot* root = app->root())
            core::navigateToNamedRoute(&root->navigator(), route);
    };
}

QWidget* cashDetailsPage(core::AppInstance* app) {
    auto home = app->registry().tryFind<PageSetHome>();
    auto session = app->registry().tryFind<session::SessionContext>();
    if (!home || !session)
        return new QWidget;
    if (app->registry().isBuilt<cash_reports::CashDetailsController>())
        return new cash_reports::ui::CashDetailsPage(
            *app->registry().find<cash_reports::CashDetailsController>(), openerOf(app),
            backOf(app));
    auto accounts = std::make_shared<accounts::ClientListAccountSource>(&home->clientList());
    cash_reports::CashDetailsPorts p;
    p.ledger = std::make_shared<cash_reports::TransactionDetailsRequestRepository>(
        core::SharedHttpClientHolder{&app->http()}, app->log());
    p.fetchSummary = [app](core::ApiRequestParams params) { return fetchSummary(app, params); };
    p.accounts = accounts.get();
    const SessionHooks hooks = hooksOf(session);
    p.networkAvailable = hooks.online;
    QPointer<PageSetHome> homeRef(home.get());
    // The Account tab's typed account, while that tab is the one shown.
    p.accountTabText = [homeRef] {
        constexpr int kAccountTab = 2;
        return homeRef && homeRef->base().selectedTab() == kAccountTab
                   ? homeRef->accountPage().accountInput
                   : QString();
    };
    p.storedDefaultAccount = hooks.storedDefaultAccount;
    p.ledgerPath = app->config().privatePath(QStringLiteral("/client/ledger-nature-rs"));
    p.summaryPath = app->config().privatePath(QStringLiteral("/client/position"));
    p.toast = hooks.toast;
    p.loadingOverlay = hooks.overlay;
    // The account list lives as long as the controller that reads it.
    p.log = [accounts](const QString& t) { session::logMessage(t); };
    p.open = openerOf(app);
    p.now = [app] { return app->clock().now(); };
    // The filter sheet above the page finds the same controller.
    auto controller =
        homeLifeController<cash_reports::CashDetailsController>(app->registry(), [&p] {
            return std::make_shared<cash_reports::CashDetailsController>(p);
        }).first;
    auto* page = new cash_reports::ui::CashDetailsPage(*controller, p.open, backOf(app));
    services::ui::noteAccountsLoading(page->accountField(), &home->clientList());
    // A client list that arrives while the page is the current route refreshes its account row.
    QObject::connect(&home->clientList(), &session::ClientListService::accountsLoaded,
                     controller.get(), [app, c = controller.get()] {
                         core::AppRoot* root = app->root();
                         if (root &&
                             session::accountSectionUpdateIds(root->navigator().currentRouteName())
                                 .contains(QLatin1String("CashDetailsPageAccountSection")))
                             c->refreshAccountSection();
                     });
    controller->startCashDetails();
    return page;
}

QWidget* reportsPage(core::AppInstance* app, const std::shared_ptr<ReportsPageController>& c) {
    auto* page = new cash_reports::ui::ReportsPage(*c, app->clock(), backOf(app));
    if (auto anchor = app->registry().tryFind<ReportsViewerAnchor>())
        anchor->page = page;
    return page;
}

void openPreview(QPointer<QWidget> over, const cash_reports::ReportAttachment& file, bool shareable,
                 const SessionHooks& hooks) {
    if (!over)
        return;
    QWidget* window = over->window();
    auto share = [file, hooks] {
        QString error;
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        if (const auto path =
                cash_reports::saveReportFile(folder, file.fileName, file.fileContent, &error))
            hooks.toast(cash_reports::savedToText(*path));
        else
            hooks.error(error);
    };
    // Over the whole window; back closes it and shows the page that opened it again.
    auto* page = new cash_reports::ui::ReportPreviewPage(file.fileName, file.fileContent, shareable,
                                                         share, {}, window);
    page->setBack([page] { page->deleteLater(); });
    QObject::connect(over, &QObject::destroyed, page, &QObject::deleteLater);
    page->setGeometry(window->rect());
    page->show();
    page->raise();
    page->setFocus();
}

} // namespace

void registerCashReportPages(core::ui::PageFactories& pages, core::AppInstance& instance) {
    core::AppInstance* app = &instance;
    pages.add(QStringLiteral("/Reports"), [app]() -> QWidget* {
        auto home = app->registry().tryFind<PageSetHome>();
        auto session = app->registry().tryFind<session::SessionContext>();
        if (!home || !session)
            return new QWidget;
        if (app->registry().isBuilt<ReportsPageController>())
            return reportsPage(app, app->registry().find<ReportsPageController>());
        auto inputs = std::make_shared<ReportsPageInputs>();
        inputs->accounts = std::make_unique<accounts::ClientListAccountSource>(&home->clientList());
        inputs->symbols =
            std::make_unique<services::SymbolMasterDirectory>(&home->referenceData()->master());
        cash_reports::ReportsPagePorts p;
        p.service = std::make_shared<cash_reports::ReportsRepositoryImpl>(
            core::SharedHttpClientHolder{&app->http()}, app->log());
        p.accounts = inputs->accounts.get();
        p.symbols = inputs->symbols.get();
        const SessionHooks hooks = hooksOf(session);
        p.networkAvailable = hooks.online;
        std::weak_ptr<session::SessionContext> weak = session;
        p.readUserEntityJson = [weak]() -> std::optional<QString> {
            auto s = weak.lock();
            return s ? s->store().readUserEntityJson() : std::nullopt;
        };
        p.readPreferenceString = [app](const QString& key) {
            return app->preferences().getString(key);
        };
        p.path = app->config().privatePath(QStringLiteral("/third-party/eapi"));
        const QString authPath = app->config().publicPath(QStringLiteral("/auth"));
        p.copyCookiesTo = [app, authPath](const QString& path) {
            app->http().copyCookiesToPath(authPath, path);
        };
        p.toast = hooks.toast;
        p.loadingOverlay = hooks.overlay;
        // The account list and symbol reader live as long as the controller that reads them.
        p.log = [inputs](const QString& t) { session::logMessage(t); };
        p.now = [app] { return app->clock().now(); };
        // The viewer shares only while "/Reports" is the current route.
        auto shown = homeLifeController<ReportsViewerAnchor>(app->registry(), [] {
                         return std::make_shared<ReportsViewerAnchor>();
                     }).first;
        p.openViewer = [app, shown, hooks](const cash_reports::ReportAttachment& file) {
            core::AppRoot* root = app->root();
            const bool onReports =
                root && root->navigator().currentRouteName() == QLatin1String("/Reports");
            openPreview(shown->page, file, onReports, hooks);
        };
        auto controller = homeLifeController<ReportsPageController>(app->registry(), [&p] {
                              return std::make_shared<ReportsPageController>(p);
                          }).first;
        controller->startReportsPageController();
        return reportsPage(app, controller);
    });
    pages.add(QStringLiteral("/CashDetails"), [app]() -> QWidget* { return cashDetailsPage(app); });
    pages.add(QStringLiteral("/Filters"), [app]() -> QWidget* {
        auto controller = app->registry().tryFind<cash_reports::CashDetailsController>();
        if (!controller) // only "/CashDetails" opens the sheet
            return new QWidget;
        auto* sheet =
            new cash_reports::ui::CashDetailsFilterSheet(*controller, app->clock(), backOf(app));
        QObject::connect(sheet, &QObject::destroyed, [controller] {});
        return sheet;
    });
}

} // namespace app::page_set::ui
