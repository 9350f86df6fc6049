/*
 * Carries feed events to the account position through three routes: a tick sink for batched ticks,
 * a signal for quote lists and a signal for order-status texts. Each route holds the position
 * weakly and does nothing once it is gone. The sink id and the signal connections are collected as
 * they are made, and the destructor uses them to undo the hookup.
 */
#include "app/services/position_feed_hookup.h"

#include "app/connections/desktop_feed_router.h"
#include "app/connections/socket_messages.h"
#include "app/connections/tick_batcher.h"
#include "app/order_status/order_status_parser.h"
#include "app/portfolio/account_position_controller.h"

namespace app::services {

using namespace app::portfolio;

// A null position subscribes to nothing: the sink id stays 0 and the connection list empty, so the
// destructor has nothing to undo.
PositionFeedHookup::PositionFeedHookup(connections::DesktopFeedRouter& router,
                                       DAccountPosition* positions, QObject* parent)
    : QObject(parent)
    , m_router(&router) {
    QPointer<DAccountPosition> p(positions);
    if (positions) {
        // The sink is not a Qt connection and does not end with this object by itself, so its id
        // is kept for removeSink.
        m_sink = router.ticks().addSink(connections::TickBatcher::Receiver::AccountPositions,
                                        [p](const connections::SymbolQuoteTick& q) {
                                            if (p)
                                                p->applyTickToAccountPositionPrices(q);
                                        });
        m_connections.append(connect(
            &router, &connections::DesktopFeedRouter::quoteList, this,
            [p](const QString& listId, const QVector<connections::SymbolQuote>& quotes) {
                // The signal carries other lists too; only quotes sent under the portfolio id may
                // reach the position's prices.
                if (!p || listId != QLatin1String(connections::socket_messages::kPortfolioId))
                    return;
                bool stored = false;
                // The call stands left of the || so that it runs for each quote. With the operands
                // swapped, the first stored price would short-circuit the rest: for three held
                // symbols only the first would be recorded.
                for (const auto& q : quotes)
                    stored = p->recordHeldSymbolLastPrice(q) || stored;
                // One refresh is scheduled per snapshot, however many prices it changed, and none
                // when no quote was stored.
                if (stored)
                    p->scheduleAccountPositionPriceRefresh();
            }));
        // A trade ("pm" with exec type F) of an order of the shown account moves its figures.
        m_connections.append(connect(
            &router, &connections::DesktopFeedRouter::orderStatus, this, [p](const QString& text) {
                // Tested before parsing, so texts that arrive after the position has gone cost
                // nothing more.
                if (!p)
                    return;
                using order_status::OrderField;
                const order_status::OrderStatusFields e =
                    order_status::parseTagValueOrderMessage(QStringView(text));
                // Other exec types are ignored. The client code is handed on without being
                // compared here, so matching it to the shown account is left to the position.
                if (e.value(OrderField::ExecType) == u"F")
                    p->noteAccountTrade(e.value(OrderField::ClientCode));
            }));
    }
}

// The router may be destroyed first; the weak pointer is then null and the sink is not touched. A
// sink id of 0 means none was added.
PositionFeedHookup::~PositionFeedHookup() {
    for (const auto& c : m_connections)
        disconnect(c);
    if (m_router && m_sink)
        m_router->ticks().removeSink(m_sink);
}

} // namespace app::services
