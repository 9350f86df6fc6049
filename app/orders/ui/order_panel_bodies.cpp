/*
 * Registers the order services that panels share and adds factories for the panels with ids 13, 14
 * and 19. A single DesktopOrderEntry stands behind them: the registry hands out its tickets,
 * sender and remembered PIN as separate services, and the factories build their widgets on its
 * controllers. The controller for company data is created only when panel 19 is first opened, and
 * later openings find it in the registry.
 */
#include "app/orders/ui/order_panel_bodies.h"

#include "app/core/app_instance.h"
#include "app/core/registry/service_registry.h"
#include "app/orders/d_detailed_buy_sell_controller.h"
#include "app/orders/depth_panel_feed.h"
#include "app/orders/desktop_order_entry.h"
#include "app/orders/message_socket_order_sender.h"
#include "app/orders/order_log.h"
#include "app/orders/order_reference_data.h"
#include "app/orders/order_ticket_set.h"
#include "app/orders/remembered_pin.h"
#include "app/orders/ui/d_order_form.h"
#include "app/orders/ui/detailed_buy_sell_panel.h"
#include "app/research/company_data.h"
#include "app/session/user_entity.h"
#include "app/workspace/order_opening.h"
#include "app/workspace/ui/panel_bodies.h"
#include "engine/api/preference_store.h"

namespace app::orders::ui {

namespace {

// The Detailed panel's company data lives as long as the window, so closing and reopening the
// panel on the same symbol sends nothing again.
std::shared_ptr<DDetailedBuySellController> detailedControllerOf(core::AppInstance& app) {
    core::ServiceRegistry& reg = app.registry();
    if (auto existing = reg.tryFind<DDetailedBuySellController>())
        return existing;
    DDetailedBuySellController::Ports ports;
    engine::PreferenceStore* prefs = &app.preferences();
    // The level is read from the preferences on each call, so a changed user record takes effect
    // without a new controller. A missing record and one that fails to parse both give an empty
    // level.
    ports.userLevel = [prefs]() -> QString {
        const auto text = prefs->getString(QStringLiteral("user_entity"));
        if (!text)
            return {};
        try {
            return session::parseUserEntityText(*text).csVersion;
        } catch (const std::exception&) {
            return {};
        }
    };
    // The lambda holds a shared pointer, which keeps the repository alive as long as the port. If
    // none is registered, the port stays an empty function; the same holds for fetchLp5.
    if (auto l3 = reg.tryFind<research::VozirodIzizeRepositoryImpl>())
        ports.fetchL3 = [l3](research::VozirodIzizeRequest r) { return l3->get(std::move(r)); };
    if (auto lp5 = reg.tryFind<research::VozirodIzizeLP5RepositoryImpl>())
        ports.fetchLp5 = [lp5](research::VozirodIzizeRequest r) { return lp5->get(std::move(r)); };
    ports.url = app.config().privatePath(QStringLiteral("/third-party/capital-stake"));
    ports.log = [](const QString& line) { qCInfo(lcOrders).noquote() << line; };
    auto controller = std::make_shared<DDetailedBuySellController>(std::move(ports));
    // The registry's reference is what lets the controller outlive a closed panel and lets the
    // lookup at the top find it next time.
    reg.put<DDetailedBuySellController>(controller, {}, true);
    return controller;
}

} // namespace

void addOrderPanelBodies(workspace::ui::PanelBodyFactories& bodies, core::AppInstance& app,
                         connections::LiveConnections& live) {
    core::ServiceRegistry& reg = app.registry();
    // The checks make a repeated call harmless: services already registered are kept, and live is
    // used only when the entry is created here.
    if (!reg.isRegistered<DesktopOrderEntry>())
        reg.put<DesktopOrderEntry>(std::make_shared<DesktopOrderEntry>(app, live), {}, true);
    std::shared_ptr<DesktopOrderEntry> entry = reg.find<DesktopOrderEntry>();
    if (!reg.isRegistered<workspace::OrderTickets>()) {
        // The tickets live as long as the order entry that owns their ports.
        std::shared_ptr<workspace::OrderTickets> tickets(entry, &entry->tickets());
        reg.put<workspace::OrderTickets>(tickets, {}, true);
    }
    // The cancel window and the other order windows send and remember the PIN through the same
    // objects as the tickets.
    if (!reg.isRegistered<OrderSender>())
        reg.put<OrderSender>(std::shared_ptr<OrderSender>(entry, &entry->sender()), {}, true);
    if (!reg.isRegistered<RememberedPin>())
        reg.put<RememberedPin>(std::shared_ptr<RememberedPin>(entry, &entry->rememberedPin()), {},
                               true);
    // The factories hold the entry weakly so that they do not prolong its life. Once it is gone
    // they return null instead of a widget.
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
    // A plain pointer, so the application instance must outlive the factories.
    core::AppInstance* appPtr = &app;
    bodies.add(QStringLiteral("19"), [weak, appPtr](QWidget* parent) -> QWidget* {
        auto e = weak.lock();
        if (!e)
            return nullptr;
        DetailedBuySellPanel::Details details;
        // Only a raw pointer is passed on; the registry remains the owner after the temporary
        // shared pointer is gone.
        details.company = detailedControllerOf(*appPtr).get();
        // The depth panels' feed, when the order follow-up side registered it.
        details.depth = appPtr->registry().tryFind<DepthPanelFeed>().get();
        // Uses the same default controller as panel 13, so both panels work on one ticket, while
        // panel 14 has the short-sell one.
        return new DetailedBuySellPanel(e->tickets().defaultController(), &e->symbols(),
                                        std::move(details), parent);
    });
}

} // namespace app::orders::ui
