#include "app/orders/ui/order_panel_bodies.h"

#include "app/core/app_instance.h"
#include "app/core/registry/service_registry.h"
#include "app/orders/desktop_order_entry.h"
#include "app/orders/message_socket_order_sender.h"
#include "app/orders/order_reference_data.h"
#include "app/orders/order_ticket_set.h"
#include "app/orders/remembered_pin.h"
#include "app/orders/ui/d_order_form.h"
#include "app/orders/ui/detailed_buy_sell_panel.h"
#include "app/workspace/order_opening.h"
#include "app/workspace/ui/panel_bodies.h"

namespace app::orders::ui {

void addOrderPanelBodies(workspace::ui::PanelBodyFactories& bodies, core::AppInstance& app,
                         connections::LiveConnections& live) {
    core::ServiceRegistry& reg = app.registry();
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
    bodies.add(QStringLiteral("19"), [weak](QWidget* parent) -> QWidget* {
        auto e = weak.lock();
        if (!e)
            return nullptr;
        return new DetailedBuySellPanel(e->tickets().defaultController(), &e->symbols(), parent);
    });
}

} // namespace app::orders::ui
