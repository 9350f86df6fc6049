#include "app/page_set/ui/order_details_route.h"

#include "app/connections/page_set_connections.h"
#include "app/connections/socket_messages.h"
#include "app/core/app_instance.h"
#include "app/core/net/logo_image_cache.h"
#include "app/core/root/app_root.h"
#include "app/core/root/ui/page_factories.h"
#include "app/orders/keyring_pin_store.h"
#include "app/orders/message_socket_order_sender.h"
#include "app/orders/order_details_controller.h"
#include "app/orders/order_reference_data.h"
#include "app/orders/remembered_pin.h"
#include "app/orders/rest_buying_power_source.h"
#include "app/page_set/logs_page_controller.h"
#include "app/page_set/page_feed_closes.h"
#include "app/page_set/page_set_home.h"
#include "app/page_set/ui/order_details_page.h"
#include "app/services/use_cases.h"
#include "app/services/window_use_case.h"
#include "app/session/client_list_service.h"
#include "app/session/keychain_credential_store.h"
#include "app/session/session_context.h"
#include "app/session/session_log.h"
#include "app/watch/reference_data.h"
#include "app/watch/reply_table.h"
#include "engine/api/clock.h"

namespace app::page_set::ui {

namespace {

// What the page holds while it is open; all of it ends with the page.
struct OrderDetailsRoute {
    std::shared_ptr<PageSetHome> home;
    std::unique_ptr<orders::KeyringPinStore> store;
    std::unique_ptr<orders::RememberedPin> pin;
    std::unique_ptr<orders::MessageSocketOrderSender> sender;
    std::unique_ptr<orders::RestBuyingPowerSource> power;
    std::unique_ptr<orders::OrderReferenceData> reference;
    std::unique_ptr<orders::OrderDetailsController> controller;
};

// The route the form was opened from and, for the symbol page, its symbol key.
struct NavigationBelow {
    QString route;
    QString key;
};

NavigationBelow pageBelow(const std::vector<core::NavigationEntry>& stack) {
    if (stack.size() < 2)
        return {};
    const core::NavigationEntry& entry = stack.at(stack.size() - 2);
    const QStringList args = entry.arguments.toStringList();
    return {entry.name, args.isEmpty() ? entry.arguments.toString() : args.value(0)};
}

QStringList allDepthAndFeedStops() {
    namespace sm = connections::socket_messages;
    return {sm::unsubscribeAllMarketFeed(), sm::unsubscribeAllMarketFeed2(),
            sm::unsubscribeAllMarketByOrder(), sm::unsubscribeAllMarketByPrice()};
}

} // namespace

void registerOrderDetailsPage(core::ui::PageFactories& pages, core::AppInstance& instance) {
    core::AppInstance* app = &instance;
    pages.add(QStringLiteral("/OrderDetails"), [app]() -> QWidget* {
        auto home = app->registry().tryFind<PageSetHome>();
        core::AppRoot* root = app->root();
        if (!home || !root)
            return new QWidget;
        const QVariantList args = root->navigator().currentArguments().toList();
        const int side = args.value(0).toInt();
        const QString key = args.value(1).toString();
        auto route = std::make_shared<OrderDetailsRoute>();
        route->home = home;
        const QString user = home->record().username;
        route->store = std::make_unique<orders::KeyringPinStore>(
            std::make_unique<session::KeychainCredentialStore>());
        route->pin =
            std::make_unique<orders::RememberedPin>(*route->store, [user] { return user; });
        route->sender = std::make_unique<orders::MessageSocketOrderSender>(
            home->connections().manager(), app->config().apiOrigin);
        route->power = std::make_unique<orders::RestBuyingPowerSource>(
            home->restApi(), app->config().apiPrivatePrefix);
        route->power->setPowerFetch(services::signedInCallOf(
            *app, services::routeUseCase<services::BuyingPowerUseCase>(*app)));
        auto session = app->registry().find<session::SessionContext>();

        orders::OrderDetailsController::Ports p;
        PageSetHome* h = home.get();
        orders::RememberedPin* pin = route->pin.get();
        orders::OrderSender* sender = route->sender.get();
        p.accountCodes = [h] { return h->clientList().lastReply().codes; };
        p.marketState = [h] { return h->connections().links().marketPhase(); };
        p.sender = [sender] { return sender; };
        p.errorToast = [session](const QString& title, const QString& text) {
            session->notifier().showToast(title + u'\n' + text, 3000, session::ToastTone::Negative);
        };
        p.rememberPin = [pin](const QString& typed, bool on) {
            pin->rememberOrForgetPin(typed, on);
        };
        // The session's symbol master and price bands, as the desktop form reads them.
        route->reference = std::make_unique<orders::OrderReferenceData>(
            [h]() -> std::shared_ptr<const watch::ReferenceData> { return h->referenceData(); });
        orders::OrderReferenceData* reference = route->reference.get();
        p.band = [reference](const QString& market, const QString& symbol) {
            const orders::SymbolDirectory::PriceBand b = reference->priceBand(market, symbol);
            return orders::OrderPriceBand{b.lower, b.upper};
        };
        const QString market = key.section(u'_', 0, 0);
        p.cotStatus = [reference, market](const QString& symbol) {
            return reference->cotStatus(market, symbol);
        };
        p.buyingPower = route->power.get();
        p.powerNotice = [session](const QString& text) {
            session->notifier().showToast(text, 3000, session::ToastTone::Default);
        };
        p.log = [](const QString& line) { session::logMessage(line); };
        p.defaultAccount = [h] { return h->clientList().defaultAccountForField(); };
        p.readRememberedPin = [pin] { return pin->rememberedPinSoFar(); };
        LogsPageController* logs = &h->logsPage();
        p.logsAccount = [logs](const QString& code) { logs->accountText = code; };
        const auto& prefs = app->preferences();
        const bool leverage = prefs.getBool(QStringLiteral("is_Leverage")).value_or(false);
        const bool slide = prefs.getBool(QStringLiteral("is_Slide_Button")).value_or(true);
        route->controller =
            std::make_unique<orders::OrderDetailsController>(p, side, key, leverage, slide);
        orders::OrderDetailsController* c = route->controller.get();
        // The account the home holds first; then the start-up prefill, whose default account
        // (and the buying power the card asks for it) replaces it when one is stored.
        c->setAccountText(h->accountInput);
        c->initOrderDetailsAccountAndPin();
        QObject::connect(pin, &orders::RememberedPin::sharedPinChanged, c,
                         [c, pin] { c->offerRememberedPin(pin->sharedRememberedPin()); });
        // A cancel sent from the logs under the form reloads the form's account and PIN.
        QObject::connect(&h->logsPage(), &LogsPageController::cancelSent, c, [c, app] {
            core::AppRoot* r = app->root();
            if (r && r->navigator().currentRouteName() == u"/OrderDetails")
                c->initOrderDetailsAccountAndPin();
        });
        connections::PageSetFeedRouter& router = h->connections().router();
        router.setPageKey([key] { return key; });
        QObject::connect(
            &router, &connections::PageSetFeedRouter::pageQuote, c,
            [c](const QString&, const connections::SymbolQuote& q) { c->setQuote(q); });
        QObject::connect(
            &router, &connections::PageSetFeedRouter::depthBook, c,
            [c](const QString& route, bool byPrice, const connections::MarketDepthBook& book) {
                if (byPrice && route == connections::PageSetFeedRouter::kOrderDetailsRoute &&
                    (book.symbol.isEmpty() || book.symbol == c->symbolCode()))
                    c->setDepth(book);
            });
        // The page below stops its live data while the form shows; it gets it back at the
        // form's close.
        namespace sm = connections::socket_messages;
        const auto& stack = root->navigator().stack();
        const NavigationBelow below = pageBelow(stack);
        const auto send = [h](const QString& text) { h->connections().sendOnFeedServer(text); };
        if (below.route == connections::PageSetFeedRouter::kBuySellRoute) {
            for (const QString& text : allDepthAndFeedStops())
                send(text);
        } else if (below.route == u"/Portfolio") {
            send(sm::unsubscribeAllMarketFeed());
            send(sm::unsubscribeAllMarketFeed2());
        }
        send(sm::subscribeMarketFeedPlain({key}));
        send(sm::subscribeMarketByOrder(key));
        send(sm::subscribeMarketByPrice(key));

        auto* page = new OrderDetailsPage(
            *c,
            [app] {
                if (core::AppRoot* r = app->root())
                    r->navigator().pop();
            },
            logs);
        page->setLogoCache(&core::logoImageCacheOf(*app),
                           [origin = app->config().apiOrigin](const QString& code) {
                               return watch::symbolLogoUrl(origin, code);
                           });
        // By the time the page goes, the route it returns to is on top.
        QObject::connect(page, &QObject::destroyed, [route, app] {
            core::AppRoot* r = app->root();
            const QString below = r ? r->navigator().currentRouteName() : QString();
            const QVariant arguments = r ? r->navigator().currentArguments() : QVariant();
            PageSetHome& home = *route->home;
            for (const QString& text :
                 orderDetailsCloseTexts(below, arguments, home.portfolioFeedKeys()))
                home.connections().sendOnFeedServer(text);
        });
        return page;
    });
}

} // namespace app::page_set::ui
