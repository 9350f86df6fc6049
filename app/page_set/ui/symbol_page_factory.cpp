/*
 * Registers the "/BuySell" route and builds its page whenever the route is opened. Opening it
 * looks up the signed-in home and session, wires a data controller to the HTTP use cases and the
 * home's sockets, and then hands that controller to the page. Requests leave through the
 * controller's ports, while quotes, depth books and chart bars come back through router signals
 * that are filtered by the current route. The controller is wired before it is started, so its
 * receivers are in place when it makes its first requests.
 */
#include "app/page_set/ui/symbol_page_factory.h"

#include "app/connections/page_set_connections.h"
#include "app/connections/page_set_feed_router.h"
#include "app/connections/server_links.h"
#include "app/core/app_instance.h"
#include "app/core/net/logo_image_cache.h"
#include "app/core/net/shared_http_client.h"
#include "app/core/registry/registered_use_case.h"
#include "app/core/registry/service_registry.h"
#include "app/core/root/app_root.h"
#include "app/core/root/ui/page_factories.h"
#include "app/page_set/page_feed_closes.h"
#include "app/page_set/page_set_home.h"
#include "app/page_set/page_set_watch_controller.h"
#include "app/research/company_data.h"
#include "app/research/historical_prices.h"
#include "app/research/symbol_page_data_controller.h"
#include "app/research/ui/symbol_page.h"
#include "app/services/use_cases.h"
#include "app/services/window_use_case.h"
#include "app/session/session_context.h"
#include "app/session/session_log.h"
#include "app/session/session_ports.h"
#include "app/watch/reply_table.h"

#include <QJsonArray>
#include <QPointer>
#include <exception>

namespace app::page_set::ui {

namespace {

using research::SymbolPageDataController;

// A load through the window's registered use case U (one repository for the signed-in route,
// not one per request); the request's path first gets the sign-in cookies.
template <class U, class Request>
std::function<QCoro::Task<typename U::Result>(Request)>
useCaseFetcher(core::AppInstance* app, QString authPath, QString Request::*path) {
    // Resolved once, when the port is made; the returned function and its copies share this one
    // use case through the shared pointer.
    std::shared_ptr<U> useCase = services::routeUseCase<U>(*app);
    return [app, authPath, path, useCase](Request request) {
        // The path has to be read from the request before the request is moved into the call on
        // the next line.
        app->http().copyCookiesToPath(authPath, request.*path);
        return core::callUseCase(useCase, std::move(request));
    };
}

// Fills the controller's ports first and connects the incoming signals afterwards. The connections
// hold the plain pointer c and use it as their context object, so they end with the controller; a
// shared pointer stored in them would keep the controller alive for as long as the router.
std::shared_ptr<SymbolPageDataController>
makeController(core::AppInstance* app, PageSetHome& home,
               std::shared_ptr<session::SessionContext> session) {
    SymbolPageDataController::Ports p;
    // Capturing the shared pointer keeps the session context alive while the controller still
    // holds this port.
    p.networkAvailable = [session] { return session->services().network->isNetworkAvailable(); };
    // A sign-in reply without a package level opens no company data.
    p.dataLevel =
        home.record().csVersion.isEmpty() ? QStringLiteral("LX") : home.record().csVersion;
    const QString authPath = app->config().publicPath(QStringLiteral("/auth"));
    p.url = app->config().privatePath(QStringLiteral("/third-party/capital-stake"));
    p.historicalUrl = app->config().privatePath(QStringLiteral("/reports/client-price-list"));
    p.fetchL3 = useCaseFetcher<services::CompanyDataUseCase>(app, authPath,
                                                             &research::CompanyDataRequest::url);
    p.fetchLp5 = useCaseFetcher<services::CompanyDataLP5UseCase>(
        app, authPath, &research::CompanyDataRequest::url);
    p.fetchHistorical = useCaseFetcher<services::SymbolHistoricalPricesUseCase>(
        app, authPath, &research::HistoricalPricesRequest::path);
    // The sockets may go before the controller does. The guarded pointer then turns null: both
    // send ports report false, the market phase is empty and a blank quote is made without a
    // lookup.
    QPointer<connections::PageSetConnections> sockets(&home.connections());
    p.sendFeed = [sockets](const QString& text) {
        return sockets && sockets->sendOnFeedServer(text);
    };
    p.sendChart = [sockets](const QString& text) {
        return sockets && sockets->manager().sendOnChartServer(text);
    };
    p.toast = [session](const QString& t) { session->notifier().showPlainToast(t); };
    p.log = [](const QString& t) { session::logMessage(t); };
    p.now = [app] { return app->clock().now(); };
    p.marketPhase = [sockets] { return sockets ? sockets->links().marketPhase() : QString(); };
    p.blankQuote = [sockets](const QString& market, const QString& symbol) {
        return connections::blankSymbolQuoteFor(market, symbol,
                                                sockets ? &sockets->quoteLookup() : nullptr);
    };
    // The ports are moved away here, so p must be complete by now and must not be read afterwards.
    auto controller = std::make_shared<SymbolPageDataController>(std::move(p));

    // Quotes, books and bars reach the page only while it is the current route.
    connections::PageSetFeedRouter& router = home.connections().router();
    // The lambdas below use this plain pointer, which stays valid for them because Qt drops their
    // connections when c is destroyed.
    SymbolPageDataController* c = controller.get();
    QObject::connect(&router, &connections::PageSetFeedRouter::pageQuote, c,
                     [c](const QString& route, const connections::SymbolQuote& q) {
                         if (route == connections::PageSetFeedRouter::kBuySellRoute)
                             c->takeQuote(q);
                     });
    QObject::connect(
        &router, &connections::PageSetFeedRouter::depthBook, c,
        [c](const QString& route, bool byPrice, const connections::MarketDepthBook& book) {
            if (route == connections::PageSetFeedRouter::kBuySellRoute)
                c->takeDepth(byPrice, book);
        });
    // Unlike the two signals above, this one carries no route, so the navigator is asked for the
    // current one when the bars arrive.
    QObject::connect(
        &router, &connections::PageSetFeedRouter::chartBars, c, [app, c](const QJsonArray& bars) {
            core::AppRoot* root = app->root();
            if (!root || root->navigator().currentRouteName() !=
                             connections::PageSetFeedRouter::kBuySellRoute)
                return;
            try {
                // The parser takes a JSON object, so the bare array is wrapped under the key "d"
                // first.
                c->takeChartBars(
                    research::parseChartBars(QJsonObject{{QStringLiteral("d"), bars}}));
            } catch (const std::exception& e) {
                // A malformed reply is dropped whole; the old bars stay.
                session::logMessage(QStringLiteral("Chart bars ") + QString::fromUtf8(e.what()));
            }
        });
    // A chart link that comes up again while the page is shown mends a lost candles request.
    connections::ServerLinks& links = home.connections().links();
    // The controller is given the link's present state at once, because the signal connected below
    // reports later changes alone.
    c->onChartLinkChanged(links.chartLink());
    // Holding links by reference is sound here: the lambda runs on a signal of that same object,
    // so the object exists whenever it runs.
    QObject::connect(&links, &connections::ServerLinks::changed, c, [app, c, &links] {
        core::AppRoot* root = app->root();
        if (root &&
            root->navigator().currentRouteName() == connections::PageSetFeedRouter::kBuySellRoute)
            c->onChartLinkChanged(links.chartLink());
    });
    // The router outlives the page: once the controller is gone there is no page key.
    router.setPageKey([guard = QPointer<SymbolPageDataController>(c)] {
        return guard ? guard->routeKey() : QString();
    });
    return controller;
}

} // namespace

// The stored builder keeps a pointer to the instance, which therefore has to outlive the page
// factories.
void registerSymbolPage(core::ui::PageFactories& pages, core::AppInstance& instance) {
    core::AppInstance* app = &instance;
    // The window root, home and session are looked up at each opening, so registration itself does
    // not need a signed-in user. If one of them is absent, the builder gives no page.
    pages.add(QStringLiteral("/BuySell"), [app]() -> QWidget* {
        core::AppRoot* root = app->root();
        auto home = app->registry().tryFind<PageSetHome>();
        auto session = app->registry().tryFind<session::SessionContext>();
        if (!root || !home || !session)
            return nullptr;
        // The key comes from the arguments of the route being opened; the search page, for
        // instance, passes market and code joined by an underscore.
        const QString key = symbolRouteKey(root->navigator().currentArguments());
        // Route-owned: the controller ends with the page's route.
        auto controller =
            app->registry().put<SymbolPageDataController>(makeController(app, *home, session));
        // Starts after makeController has connected the signals, so data that arrives in answer
        // finds its receiver.
        controller->start(key);
        // The root is fetched again on every call instead of being kept, so a call made after the
        // root has gone does nothing.
        auto navigate = [app](const QString& route, const QVariant& arguments) {
            if (core::AppRoot* r = app->root())
                core::navigateToNamedRoute(&r->navigator(), route, arguments);
        };
        auto* page = new research::ui::SymbolPage(controller, app->clock(), navigate);
        home->tieLivePage(page);
        // The lambda owns a copy of the API origin and needs neither the app nor its config when a
        // logo address is built later.
        page->setLogoCache(&core::logoImageCacheOf(*app),
                           [origin = app->config().apiOrigin](const QString& code) {
                               return watch::symbolLogoUrl(origin, code);
                           });
        // The weak pointer keeps the page from prolonging the home's life; once the home is gone,
        // the add gives an empty text.
        page->setAddToFavourites(
            [weak = std::weak_ptr<PageSetHome>(home)](const QString& market, const QString& code) {
                auto h = weak.lock();
                return h ? h->watchList().addSymbolToFirstGroup(market, code) : QString();
            });
        page->setBack([app] {
            if (core::AppRoot* r = app->root())
                r->navigator().pop();
        });
        return page;
    });
}

} // namespace app::page_set::ui
