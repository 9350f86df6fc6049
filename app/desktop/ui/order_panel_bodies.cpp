#include "app/desktop/ui/order_panel_bodies.h"

#include "app/connections/live_connections.h"
#include "app/core/app_instance.h"
#include "app/core/connectivity/connectivity_service.h"
#include "app/core/registry/service_registry.h"
#include "app/core/registry/service_source.h"
#include "app/order_status/activity_store.h"
#include "app/order_status/desktop_order_status_handler.h"
#include "app/order_status/outstanding_store.h"
#include "app/orders/d_detailed_buy_sell_controller.h"
#include "app/orders/depth_panel_feed.h"
#include "app/orders/desktop_order_entry.h"
#include "app/orders/message_socket_order_sender.h"
#include "app/orders/order_log.h"
#include "app/orders/order_panel_titles.h"
#include "app/orders/order_reference_data.h"
#include "app/orders/order_ticket_set.h"
#include "app/orders/remembered_pin.h"
#include "app/orders/rest_buying_power_source.h"
#include "app/orders/ui/d_order_form.h"
#include "app/orders/ui/detailed_buy_sell_panel.h"
#include "app/research/company_data.h"
#include "app/research/historical_prices.h"
#include "app/research/index_chart_feed.h"
#include "app/services/use_cases.h"
#include "app/services/window_use_case.h"
#include "app/session/user_entity.h"
#include "app/watch/watch_list_store.h"
#include "app/watch/watch_selection.h"
#include "app/workspace/desktop_workspace_controller.h"
#include "app/workspace/order_opening.h"
#include "app/workspace/ui/panel_bodies.h"
#include "engine/api/preference_store.h"

namespace app::desktop::ui {

using namespace app::orders::ui;
using namespace app::orders;

namespace {

// The company-data level of the signed-in user, empty before a sign-in stored the record.
QString signedInUserLevel(const engine::PreferenceStore& prefs) {
    const auto text = prefs.getString(QStringLiteral("user_entity"));
    if (!text)
        return {};
    try {
        return session::parseUserEntityText(*text).csVersion;
    } catch (const std::exception&) {
        return {};
    }
}

// The Detailed panel's company data lives as long as the signed-in page, so closing and
// reopening the panel on the same symbol sends nothing again; sign-out ends it with the rest of
// the user's session.
std::shared_ptr<DDetailedBuySellController>
makeDetailedController(core::AppInstance& app, connections::LiveConnections& live) {
    core::ServiceRegistry& reg = app.registry();
    DDetailedBuySellController::Ports ports;
    // No connection at all: nothing is asked and nothing is logged.
    core::AppInstance* a = &app;
    ports.networkAvailable = [a] {
        core::ConnectivityService* c = a->connectivity();
        return !c || c->networkAvailableNow();
    };
    engine::PreferenceStore* prefs = &app.preferences();
    ports.userLevel = [prefs] { return signedInUserLevel(*prefs); };
    // The company data through the window's use cases, in the controller's order.
    if (auto l3 = reg.tryFind<services::CompanyDataUseCase>())
        ports.fetchL3 = core::callOf(l3);
    if (auto lp5 = reg.tryFind<services::CompanyDataLP5UseCase>())
        ports.fetchLp5 = core::callOf(lp5);
    if (auto historical = reg.tryFind<services::SymbolHistoricalPricesUseCase>())
        ports.fetchHistorical = core::callOf(historical);
    ports.url = app.config().privatePath(QStringLiteral("/third-party/capital-stake"));
    ports.historicalUrl = app.config().privatePath(QStringLiteral("/reports/client-price-list"));
    // The chart shares the chart socket and its reply routing with the index chart. That feed
    // lives with the signed-in page, as this controller does: each request goes through the
    // current page's feed and hands it this controller's receiver first.
    auto self = std::make_shared<QPointer<DDetailedBuySellController>>();
    // The feed the last request went through: the window's close hands its replies back there
    // (and touches nothing once the signed-in page and its feed have gone).
    auto askedFeed = std::make_shared<std::weak_ptr<research::IndexChartFeed>>();
    connections::LiveConnections* l = &live;
    ports.sendChart = [a, l, self, askedFeed](const QString& text) {
        std::shared_ptr<research::IndexChartFeed> feed = research::indexChartFeedOf(*a, *l);
        if (!feed)
            return false;
        *askedFeed = feed;
        QPointer<DDetailedBuySellController> guard = *self;
        feed->attachDetailed(
            [guard](const research::ChartBarList& bars) {
                if (!guard)
                    return false;
                guard->takeChartBars(bars);
                return true;
            },
            [guard] {
                if (guard)
                    guard->requestDetailedCandlesAgain();
            });
        return feed->sendDetailedCandles(text);
    };
    ports.releaseChart = [askedFeed] {
        // Nothing asked yet: the index chart's replies were never taken.
        if (auto feed = askedFeed->lock())
            feed->releaseDetailed();
    };
    ports.log = [](const QString& line) { qCInfo(lcOrders).noquote() << line; };
    ports.clock = &app.clock();
    ports.copyCookies = [a](const QString& path) {
        a->http().copyCookiesToPath(a->config().publicPath(QStringLiteral("/auth")), path);
    };
    auto controller = std::make_shared<DDetailedBuySellController>(std::move(ports));
    *self = controller.get();
    return controller;
}

std::shared_ptr<DDetailedBuySellController>
detailedControllerOf(core::AppInstance& app, connections::LiveConnections& live) {
    return core::findThroughSource<DDetailedBuySellController>(
        app.registry(), [&app, &live] { return makeDetailedController(app, live); });
}

SetPanelTitle panelTitleSetter(const std::shared_ptr<workspace::DesktopWorkspaceController>& ws) {
    if (!ws)
        return {};
    std::weak_ptr<workspace::DesktopWorkspaceController> weak = ws;
    return [weak](const QString& id, const QString& title) {
        if (auto w = weak.lock())
            w->setPanelTitle(id, title);
    };
}

} // namespace

void addOrderPanelBodies(workspace::ui::PanelBodyFactories& bodies, core::AppInstance& app,
                         connections::LiveConnections& live) {
    core::ServiceRegistry& reg = app.registry();
    // The order entry and what it owns (tickets, their fields, the remembered-PIN state) belong
    // to the signed-in page that builds these bodies: its route closes them at sign-out, so the
    // next user starts from nothing.
    if (!reg.isRegistered<DesktopOrderEntry>()) {
        auto made = reg.put<DesktopOrderEntry>(std::make_shared<DesktopOrderEntry>(app, live));
        made->buyingPower().setPowerFetch(services::signedInCallOf(
            app, services::windowUseCase<services::BuyingPowerUseCase>(app)));
    }
    std::shared_ptr<DesktopOrderEntry> entry = reg.find<DesktopOrderEntry>();
    // A ticket letting its symbol go keeps the ones the market watch shows.
    entry->setShownElsewhere([&reg] {
        QSet<QString> shown;
        if (auto watch = reg.tryFind<workspace::MarketWatchSelection>())
            for (const workspace::MarketWatchSelection::QuoteRow& row : watch->quoteRows())
                shown.insert(row.symbolCode.toUpper());
        return shown;
    });
    // A new ticket's first symbol is the first key of the user's first watch list, or none.
    entry->reference().setFirstWatchSymbol([&reg]() -> std::optional<std::pair<QString, QString>> {
        auto hub = watch::findWatchSelectionHub(reg);
        if (!hub || !hub->controller())
            return std::nullopt;
        QList<QStringList> lists;
        for (const watch::WatchListGroup& g : hub->controller()->store().groups())
            lists.append(g.keys);
        return OrderReferenceData::firstSymbolOfFirstList(lists);
    });
    if (!reg.isRegistered<workspace::OrderTickets>()) {
        // The tickets live as long as the order entry that owns their ports.
        std::shared_ptr<workspace::OrderTickets> tickets(entry, &entry->tickets());
        reg.put<workspace::OrderTickets>(tickets);
    }
    // The cancel window and the other order windows send and remember the PIN through the same
    // objects as the tickets.
    if (!reg.isRegistered<OrderSender>())
        reg.put<OrderSender>(std::shared_ptr<OrderSender>(entry, &entry->sender()));
    if (!reg.isRegistered<RememberedPin>())
        reg.put<RememberedPin>(std::shared_ptr<RememberedPin>(entry, &entry->rememberedPin()));
    std::weak_ptr<DesktopOrderEntry> weak = entry;
    bodies.add(QStringLiteral("13"), [weak](QWidget* parent) -> QWidget* {
        auto e = weak.lock();
        if (!e)
            return nullptr;
        return new DOrderForm(e->tickets().defaultController(), &e->symbols(), {}, parent);
    });
    bodies.add(QStringLiteral("14"), [weak](QWidget* parent) -> QWidget* {
        auto e = weak.lock();
        if (!e)
            return nullptr;
        return new DOrderForm(e->tickets().shortSellController(), &e->symbols(), {}, parent);
    });
    core::AppInstance* appPtr = &app;
    connections::LiveConnections* livePtr = &live;
    bodies.add(QStringLiteral("19"), [weak, appPtr, livePtr](QWidget* parent) -> QWidget* {
        auto e = weak.lock();
        if (!e)
            return nullptr;
        core::ServiceRegistry& r = appPtr->registry();
        DetailedBuySellPanel::Details details;
        details.company = detailedControllerOf(*appPtr, *livePtr).get();
        details.clock = &appPtr->clock();
        details.userLevel = signedInUserLevel(appPtr->preferences());
        details.outstanding = r.tryFind<order_status::DOutstandingLogsStore>().get();
        details.activity = r.tryFind<order_status::DActivityLogsStore>().get();
        // The depth panels' feed, when the order follow-up side registered it.
        details.depth = r.tryFind<DepthPanelFeed>().get();
        // The by-order depth marks the user's working orders and centres its pressure bar
        // while the market is closed, as panel "3" does.
        auto store = r.tryFind<order_status::DOutstandingLogsStore>();
        auto handler = r.tryFind<order_status::DesktopOrderStatusHandler>();
        std::weak_ptr<order_status::DOutstandingLogsStore> weakStore = store;
        details.depthSources.ownIds = [weakStore] {
            auto s = weakStore.lock();
            return ownOutstandingOrderIds(s.get());
        };
        std::weak_ptr<order_status::DesktopOrderStatusHandler> weakHandler = handler;
        details.depthSources.marketState = [weakHandler] {
            auto h = weakHandler.lock();
            return h ? h->regularMarketPhase() : QString();
        };
        auto* panel = new DetailedBuySellPanel(e->tickets().defaultController(), &e->symbols(),
                                               std::move(details), parent);
        titleOrderPanelsAfterSide(
            e->tickets().defaultController(), panel,
            panelTitleSetter(r.tryFind<workspace::DesktopWorkspaceController>()));
        if (DepthBookView* view = panel->depthView()) {
            if (store)
                QObject::connect(store.get(), &order_status::DOutstandingLogsStore::versionChanged,
                                 view, &DepthBookView::rebuild);
            if (handler)
                QObject::connect(
                    handler.get(),
                    &order_status::DesktopOrderStatusHandler::regularMarketPhaseChanged, view,
                    &DepthBookView::rebuild);
        }
        return panel;
    });
}

} // namespace app::desktop::ui
