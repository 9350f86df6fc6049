/*
 * Keeps the top movers rows in step with the live feed while the panel is open. A category goes
 * out as a request, and the answer arrives through the router's signal in `onList`, which notes
 * the symbol keys under one subscription id and fills the rows. Ticks then update those rows. The
 * open flag gates lists, ticks and the repeat request after a reconnect. `release` undoes what
 * `onList` did, so a change of category calls it before the next request.
 */
#include "app/desktop/top_movers_hookup.h"

#include "app/connections/desktop_feed_router.h"
#include "app/connections/live_connections.h"
#include "app/connections/socket_connection_manager.h"
#include "app/connections/socket_messages.h"
#include "app/connections/subscription_registry.h"
#include "app/market/top_movers.h"
#include "app/market/top_movers_live.h"

namespace app::desktop {

TopMoversHookup::TopMoversHookup(connections::LiveConnections& live,
                                 std::shared_ptr<market::TopMoversLiveRows> rows,
                                 std::function<QSet<QString>()> keepSymbols, QObject* parent)
    : QObject(parent)
    , m_live(&live)
    , m_rows(std::move(rows))
    , m_keepSymbols(std::move(keepSymbols)) {
    connections::DesktopFeedRouter& router = live.router();
    connect(&router, &connections::DesktopFeedRouter::topMoversList, this,
            [this](const QVector<connections::SymbolQuote>& quotes) { onList(quotes); });
    // Qt drops the signal connection above together with this object, but the sink and the
    // resubscriber capture a bare `this`. Their ids are kept so that the destructor can remove
    // them.
    m_sink = router.ticks().addSink(connections::TickBatcher::Receiver::TopMovers,
                                    [this](const connections::SymbolQuoteTick& q) {
                                        if (m_open)
                                            m_rows->applyTickToTopMoversRow(q);
                                    });
    // The subscription registry re-sends the keys held before the cut; the ranking itself may
    // have changed meanwhile, so it is asked for again.
    m_resubscriber = live.manager().addResubscriber(connections::ServerKind::Feed,
                                                    [this] { askAgainAfterReconnect(); });
}

TopMoversHookup::~TopMoversHookup() {
    // Null when the connections were destroyed first; there is then no router or manager to reach.
    if (!m_live)
        return;
    m_live->router().ticks().removeSink(m_sink);
    m_live->manager().removeResubscriber(m_resubscriber);
}

void TopMoversHookup::open() {
    m_open = true;
    // Opening an already filled panel again sends nothing. `close` empties the rows, so the next
    // opening asks for "Leaders".
    if (m_rows->rows().isEmpty())
        request(QStringLiteral("Leaders"));
}

void TopMoversHookup::close() {
    m_open = false;
    release();
    // Set directly and not through `request`, which would ask the feed for a list while the panel
    // is closed.
    m_rows->setCategory(QStringLiteral("Leaders"));
}

void TopMoversHookup::selectCategory(const QString& category) {
    // Choosing the current category again keeps its rows, its subscriptions and the typed filter.
    if (category == m_rows->category())
        return;
    release();
    request(category);
}

void TopMoversHookup::request(const QString& category) {
    m_rows->setCategory(category);
    m_rows->setFilter({});
    if (m_live)
        m_live->manager().sendOnFeedServer(
            market::topMoversRequestTop30(market::topMoversTypeForCategory(category)));
}

void TopMoversHookup::askAgainAfterReconnect() {
    if (!m_open || !m_live)
        return;
    // The filter the user typed stays: only the rows are asked for again.
    m_live->manager().sendOnFeedServer(
        market::topMoversRequestTop30(market::topMoversTypeForCategory(m_rows->category())));
}

void TopMoversHookup::release() {
    if (m_live)
        m_live->subscriptions().release(QLatin1String(connections::socket_messages::kTopThirtyId),
                                        m_keepSymbols ? m_keepSymbols() : QSet<QString>());
    m_rows->clear();
}

void TopMoversHookup::onList(const QVector<connections::SymbolQuote>& quotes) {
    // An empty answer leaves the rows and the noted keys as they were.
    if (quotes.isEmpty())
        return;
    // A list asked for by someone else while the panel is closed is not ours to keep.
    if (!m_open)
        return;
    QStringList keys;
    for (const auto& q : quotes)
        keys << q.key();
    if (m_live)
        m_live->subscriptions().note(QLatin1String(connections::socket_messages::kTopThirtyId),
                                     keys);
    m_rows->applyTopMoversRows(QList<connections::SymbolQuote>(quotes.begin(), quotes.end()));
}

} // namespace app::desktop
