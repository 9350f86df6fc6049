/*
 * Builds "/Portfolio" and "/PortfolioDetails" and wires them to the signed-in home. For the
 * portfolio page a PortfolioRoute gathers the controller, PIN store, order sender and liquidation
 * logic in the order they depend on each other, and the page's destroyed handler owns it. Card
 * buttons either open the liquidation dialog or go to another route with a card key; feed rows,
 * stream updates and reconnects reach the controller just while the page is the current route. The
 * details page gets its own controller, which reads the account from the portfolio page's
 * controller through home.
 */
#include "app/page_set/ui/portfolio_route.h"

#include "app/connections/page_set_connections.h"
#include "app/connections/page_set_feed_router.h"
#include "app/connections/socket_connection_manager.h"
#include "app/core/app_instance.h"
#include "app/core/net/shared_http_client.h"
#include "app/core/registry/service_registry.h"
#include "app/core/root/app_root.h"
#include "app/core/root/ui/page_factories.h"
#include "app/core/theme/theme_controller.h"
#include "app/orders/keyring_pin_store.h"
#include "app/orders/message_socket_order_sender.h"
#include "app/orders/remembered_pin.h"
#include "app/page_set/page_set_home.h"
#include "app/page_set/portfolio_liquidation.h"
#include "app/page_set/ui/liquidate_order_dialog.h"
#include "app/portfolio/inventory_and_open_controller.h"
#include "app/portfolio/portfolio_page_controller.h"
#include "app/portfolio/ui/portfolio_details_page.h"
#include "app/portfolio/ui/portfolio_page.h"
#include "app/services/symbol_master_directory.h"
#include "app/services/ui/accounts_loading.h"
#include "app/session/client_list_service.h"
#include "app/session/keychain_credential_store.h"
#include "app/session/session_context.h"
#include "app/session/session_log.h"
#include "app/session/session_ports.h"
#include "app/ui_kit/ui/controls/account_number_row.h"
#include "app/watch/reference_data.h"
#include "app/watch/short_symbol_stream_controller.h"

#include <QTimer>

namespace app::page_set::ui {

namespace {

// What the page holds while it is open; all of it ends with the page.
struct PortfolioRoute {
    // The order of the members matters, as they are destroyed from last to first. The liquidation
    // points to the pin, the sender and the controller, the pin refers to the store, and the
    // sender uses home's connection manager, so each goes before what it depends on.
    std::shared_ptr<PageSetHome> home;
    std::shared_ptr<portfolio::PortfolioPageController> controller;
    std::unique_ptr<orders::KeyringPinStore> store;
    std::unique_ptr<orders::RememberedPin> pin;
    std::unique_ptr<orders::MessageSocketOrderSender> sender;
    std::unique_ptr<PortfolioLiquidation> liquidation;
};

// Needs home, controller, pin and sender already set in the route. The callbacks take raw pointers
// from it, which stay good because the liquidation is the route's last member and so is destroyed
// first.
PortfolioLiquidation::Ports liquidationPorts(core::AppInstance& app, PortfolioRoute& route) {
    PageSetHome* h = route.home.get();
    portfolio::PortfolioPageController* c = route.controller.get();
    orders::MessageSocketOrderSender* sender = route.sender.get();
    auto session = app.registry().find<session::SessionContext>();
    PortfolioLiquidation::Ports p;
    // Read at each call, so an order uses the account now entered on the page, not the one from
    // when it was opened.
    p.account = [c] { return c->accountInput; };
    p.isOwnAccount = [h](const QString& code) { return h->clientList().isOwnClientCode(code); };
    p.isFutureSymbol = [h](const QString& symbol) {
        // Fetched at each call, as reference data may be absent; the directory is then built over
        // a null master.
        const auto reference = h->referenceData();
        return services::SymbolMasterDirectory(reference ? &reference->master() : nullptr)
            .isFutureSymbol(symbol);
    };
    p.band = [h](const QString& market, const QString& symbol) {
        const auto reference = h->referenceData();
        // Without reference data the band is an empty LiquidationBand. Otherwise the values go in
        // by position, uval before lval, so their order here must follow the struct's.
        if (!reference)
            return LiquidationBand{};
        const watch::UpperLowerEntity row =
            reference->capLock().findSymbolInfoByMarket(market, symbol);
        return LiquidationBand{row.uval, row.lval, row.marketCode};
    };
    p.marketState = [h] { return h->connections().links().marketPhase(); };
    p.sender = [sender]() -> orders::OrderSender* { return sender; };
    p.pin = route.pin.get();
    p.user = h->record().username;
    p.clock = &app.clock();
    p.toast = [session](const QString& text) { session->notifier().showPlainToast(text); };
    p.errorToast = [session](const QString& title, const QString& text) {
        // The toast takes a single text, so the title becomes its first line.
        session->notifier().showToast(title + u'\n' + text, 3000, session::ToastTone::Negative);
    };
    return p;
}

// Gathers what the details controller needs as callbacks, so that it knows neither the home nor
// the session. Its raw home pointer relies on the details page holding home until it is destroyed.
portfolio::InventoryAndOpenController::Deps detailsDeps(core::AppInstance& app,
                                                        const std::shared_ptr<PageSetHome>& home) {
    portfolio::InventoryAndOpenController::Deps d;
    d.service = std::make_shared<portfolio::PortfolioItemDetailsRepositoryImpl>(
        core::SharedHttpClientHolder{&app.http()}, app.log());
    d.tradeItemPath = app.config().privatePath(QStringLiteral("/reports/trade-item"));
    d.exposurePath = app.config().privatePath(QStringLiteral("/client/exposure-detail"));
    // The session cookie is kept for the sign-in path; each report path gets a copy first.
    const QString authPath = app.config().publicPath(QStringLiteral("/auth"));
    for (const QString& path : {d.tradeItemPath, d.exposurePath})
        app.http().copyCookiesToPath(authPath, path);
    auto session = app.registry().find<session::SessionContext>();
    d.isOnline = [session] { return session->services().network->isNetworkAvailable(); };
    PageSetHome* h = home.get();
    // The details page has no account input of its own: it follows the portfolio controller's.
    // When home has no such controller the account is empty.
    d.account = [h] {
        const auto portfolio = h->portfolioPage();
        return portfolio ? portfolio->accountInput : QString();
    };
    d.isOwnAccount = [h](const QString& code) { return h->clientList().isOwnClientCode(code); };
    d.isFutureSymbol = [h](const QString& symbol) {
        const auto reference = h->referenceData();
        return services::SymbolMasterDirectory(reference ? &reference->master() : nullptr)
            .isFutureSymbol(symbol);
    };
    d.showLoading = [session](bool on) {
        on ? session->notifier().showLoadingOverlay() : session->notifier().hideLoadingOverlay();
    };
    d.toast = [session](const QString& text) { session->notifier().showPlainToast(text); };
    d.log = [](const QString& text) { session::logMessage(text); };
    return d;
}

} // namespace

void registerPortfolioPage(core::ui::PageFactories& pages, core::AppInstance& instance) {
    core::AppInstance* app = &instance;
    pages.add(QStringLiteral("/Portfolio"), [app]() -> QWidget* {
        auto home = pageSetHomeOf(*app);
        core::AppRoot* root = app->root();
        // The route argument is the tab index. A missing argument, or one that is not a number,
        // converts to 0, as does a missing root.
        const int tab = root ? root->navigator().currentArguments().toInt() : 0;
        auto route = std::make_shared<PortfolioRoute>();
        route->home = home;
        route->controller = home->startPortfolioPage(tab);
        const QString user = home->record().username;
        route->store = std::make_unique<orders::KeyringPinStore>(
            std::make_unique<session::KeychainCredentialStore>());
        // Keeps a reference to the store, so the store is made first. The user name is captured by
        // value because the local ends when this factory returns.
        route->pin =
            std::make_unique<orders::RememberedPin>(*route->store, [user] { return user; });
        route->sender = std::make_unique<orders::MessageSocketOrderSender>(
            home->connections().manager(), app->config().apiOrigin);
        // Comes last: the ports copy the raw controller, sender and pin pointers out of the route,
        // and these would be null if taken earlier.
        route->liquidation = std::make_unique<PortfolioLiquidation>(liquidationPorts(*app, *route));

        auto back = [app] {
            if (core::AppRoot* r = app->root())
                r->navigator().pop();
        };
        auto* page = new portfolio::ui::PortfolioPage(*route->controller, back);
        page->setClock(&app->clock());
        // The default account a single-account user starts with is stored by the list's load.
        services::ui::noteAccountsLoading(page->accountRow()->accountField(), &home->clientList());
        PortfolioLiquidation* liquidation = route->liquidation.get();
        using Position = portfolio::PortfolioOpenPositionEntity;
        // The card actions below use raw pointers to home and the liquidation. Both last as long
        // as the page, since the route is held by its destroyed handler.
        PageSetHome* h = home.get();
        // The key of a card: "FUT_" + symbol for a futures symbol, else "REG_" + symbol.
        auto keyOf = [liquidation](const Position& e) -> QString {
            return (liquidation->isFutureSymbol(e.symbol) ? QStringLiteral("FUT_")
                                                          : QStringLiteral("REG_")) +
                   e.symbol;
        };
        portfolio::ui::PortfolioPage::CardActions actions;
        // showLiquidateOrderDialog first sets up the liquidation for this symbol and quantity; on
        // false no dialog is made.
        actions.liquidate = [liquidation, page](const Position& e) {
            if (!liquidation->showLiquidateOrderDialog(e.symbol, e.currentQty))
                return;
            // The dialog works on the route's liquidation state, so it is the page's child and
            // ends with it (a session expiry resets the routes while it may be open).
            auto* dialog = new LiquidateOrderDialog(*liquidation, page);
            // Without this each closed dialog would stay on as a child of the page until the page
            // itself went. open() returns at once, so the dialog has to be on the heap.
            dialog->setAttribute(Qt::WA_DeleteOnClose);
            dialog->open();
        };
        actions.details = [h, keyOf](const Position& e) {
            h->openRoute(QStringLiteral("/PortfolioDetails"), keyOf(e));
        };
        actions.open = [h, keyOf](const Position& e) {
            h->openRoute(QStringLiteral("/BuySell"), keyOf(e));
        };
        // This route takes a list with the key in second place, for example {0, "REG_ABC"},
        // whereas the two actions above pass the bare key.
        actions.order = [h, keyOf](const Position& e) {
            h->openRoute(QStringLiteral("/OrderDetails"), QVariantList{0, keyOf(e)});
        };
        page->setCardActions(std::move(actions));
        // Live prices and the subscription after a reconnect, while the page is the one shown.
        portfolio::PortfolioPageController* c = route->controller.get();
        // The name must equal the one given to pages.add above, otherwise every live row and
        // resubscription would be dropped. Another page on top makes this false until the user
        // comes back.
        auto shown = [app] {
            core::AppRoot* r = app->root();
            return r && r->navigator().currentRouteName() == u"/Portfolio";
        };
        connections::PageSetFeedRouter& router = home->connections().router();
        // With the page as context Qt ends the connection when the page is destroyed, so the raw
        // controller pointer is not used after that.
        QObject::connect(&router, &connections::PageSetFeedRouter::shortRows, page,
                         [c, shown](const QJsonArray& rows) {
                             if (shown())
                                 c->onShortRows(rows);
                         });
        watch::ShortSymbolStreamController* holder = &home->shortSymbolStream();
        QObject::connect(
            holder, &watch::ShortSymbolStreamController::updated, page, [c, shown, holder] {
                const watch::SymbolStreamEntity& row = holder->latest();
                if (shown())
                    c->onShortStreamRow(row.marketCode, row.symbolCode, row.lastTradePrice,
                                        row.netChange, row.netChangePercentage);
            });
        connections::SocketManagerBase* manager = &home->connections().manager();
        // This is not a Qt connection and does not end with the page. The number returned is what
        // removes it in the destroyed handler; left in place, it would call a controller that no
        // longer exists.
        const int resubscriber =
            manager->addResubscriber(connections::ServerKind::Feed, [c, shown] {
                if (shown())
                    c->resubscribePortfolio();
            });
        // Once the factory returns, this capture is the route's sole owner, so the route lives
        // until the page is destroyed. The steps are ordered: the resubscriber goes first, then
        // this page's rows are released, and only then does the tab below ask for its own. The
        // other way round, a release could take away rows that tab had just requested.
        QObject::connect(page, &QObject::destroyed, [route, resubscriber] {
            route->home->connections().manager().removeResubscriber(resubscriber);
            // Its own short-quote rows go back; the page below asks for its rows again (the
            // keys may have been shared with it).
            route->controller->releaseFeed();
            route->home->resumeShownTab();
        });
        // The first loads run once the page is up.
        auto controller = route->controller;
        // A zero timer fires on the next pass of the event loop, after the page has been returned.
        // With the page as context it is dropped if the page is deleted before then.
        QTimer::singleShot(0, page, [controller] { controller->reloadPortfolioPage(); });
        return page;
    });
    pages.add(QStringLiteral("/PortfolioDetails"), [app]() -> QWidget* {
        auto home = app->registry().tryFind<PageSetHome>();
        core::AppRoot* root = app->root();
        // Unlike "/Portfolio", this route does not create a home when there is none, and it needs
        // the navigator for its argument.
        if (!home || !root) // only the portfolio page opens it
            return new QWidget;
        auto controller =
            std::make_shared<portfolio::InventoryAndOpenController>(detailsDeps(*app, home));
        // The argument is the key made by keyOf, such as "FUT_" or "REG_" followed by the symbol.
        // The controller is started with it before the page is built.
        controller->startPortfolioDetails(root->navigator().currentArguments().toString());
        auto* page = new portfolio::ui::PortfolioDetailsPage(
            *controller, app->themeController().isLightTheme(), [app] {
                if (core::AppRoot* r = app->root())
                    r->navigator().pop();
            });
        // The page refers to the controller, whose callbacks point into home. The handler does
        // nothing but own both until the page is gone.
        QObject::connect(page, &QObject::destroyed, [controller, home] {});
        return page;
    });
}

} // namespace app::page_set::ui
