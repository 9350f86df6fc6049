/*
 * Gives the panel frames the order side of the ticket, short-sell and cancel windows, read from
 * the current controllers on demand. Each read also subscribes to the controller it found, so a
 * later change calls the `changed` callback. The returned sources capture this object and must not
 * be called after it is gone.
 */
#include "app/desktop/order_panel_sides.h"

#include "app/orders/d_cancel_order_controller.h"
#include "app/orders/d_order_controller.h"

namespace app::desktop {

using namespace app::orders;

OrderPanelSides::OrderPanelSides(Getters getters, std::function<void()> changed, QObject* parent)
    : QObject(parent)
    , m_getters(std::move(getters))
    , m_changed(std::move(changed)) {}

void OrderPanelSides::poke() {
    if (m_changed)
        m_changed();
}

// Qt can detect duplicates only for member function slots, not for lambdas, so poke() has to stay
// a member. A null or unrelated object matches neither cast and is ignored.
void OrderPanelSides::watch(QObject* controller) {
    // Unique connections: the sources are read on every redraw of the frames.
    if (auto* t = qobject_cast<DOrderController*>(controller))
        connect(t, &DOrderController::sideChanged, this, &OrderPanelSides::poke,
                Qt::UniqueConnection);
    else if (auto* c = qobject_cast<DCancelOrderController*>(controller))
        connect(c, &DCancelOrderController::changed, this, &OrderPanelSides::poke,
                Qt::UniqueConnection);
}

workspace::PanelSideSources OrderPanelSides::sources() {
    workspace::PanelSideSources s;
    // The getter runs on each read, so a controller replaced since the last one is found and
    // watched. No controller means no side.
    const auto ticketSide = [this](std::function<DOrderController*()> get) {
        return [this, get]() -> std::optional<QString> {
            DOrderController* t = get ? get() : nullptr;
            if (!t)
                return std::nullopt;
            watch(t);
            return t->side();
        };
    };
    s.ticket = ticketSide(m_getters.ticket);
    s.shortSellTicket = ticketSide(m_getters.shortSellTicket);
    s.cancelOrder = [this]() -> std::optional<QString> {
        DCancelOrderController* c = m_getters.cancelOrder ? m_getters.cancelOrder() : nullptr;
        if (!c)
            return std::nullopt;
        // Watching comes before the empty-order check on purpose: otherwise a cancel window with
        // nothing looked up would not be subscribed to, and the order arriving later would not
        // trigger the callback.
        watch(c);
        // Nothing looked up yet: the cancel window has no side to show.
        if (c->order().exchangeOrderId.isEmpty())
            return std::nullopt;
        return c->order().sideText;
    };
    return s;
}

} // namespace app::desktop
