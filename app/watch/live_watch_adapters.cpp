/*
 * Connects the market watch to the window's shared HTTP client and to the desktop feed socket.
 * REST calls copy the session cookies for their path before the request goes out. Feed
 * subscriptions are remembered per list id, so a socket that reconnects gets the same keys again.
 * Top-mover rows travel the other way: a request goes out on the feed, the router signals the
 * reply, and the rows stay here until they are released. The socket manager is held through a
 * guarded pointer, because it may be destroyed before these objects.
 */
#include "app/watch/live_watch_adapters.h"

#include "app/connections/desktop_feed_router.h"
#include "app/connections/socket_connection_manager.h"
#include "app/connections/socket_messages.h"
#include "app/core/app_instance.h"
#include "app/core/net/api_request.h"
#include "app/core/net/shared_http_client.h"
#include "app/watch/watch_loads.h"

namespace app::watch {

namespace sm = connections::socket_messages;

// Copies the quote into an object made non-const, which QuoteTick needs because its set() writes
// through a const_cast when it is the last holder.
QuoteTick toQuoteTick(const connections::SymbolQuote& q) {
    return QuoteTick(std::make_shared<connections::SymbolQuote>(q));
}

QuoteTick toQuoteTick(connections::SymbolQuote&& q) {
    return QuoteTick(std::make_shared<connections::SymbolQuote>(std::move(q)));
}

QList<QuoteTick> toQuoteTicks(const QVector<connections::SymbolQuote>& quotes) {
    QList<QuoteTick> out;
    out.reserve(quotes.size());
    for (const auto& q : quotes)
        out.append(toQuoteTick(q));
    return out;
}

RestWatchApi::RestWatchApi(core::AppInstance& app)
    : m_app(app) {}

void RestWatchApi::prepareCookies(const QString& path) {
    copySessionCookiesTo(m_app, path);
}

// The path is taken by value so that the coroutine frame keeps its own copy while the request is
// suspended.
QCoro::Task<QJsonObject> RestWatchApi::get(QString path) {
    core::SharedHttpClient& client = m_app.http();
    prepareCookies(path);
    core::HeaderMap headers = client.fixedRequestHeaders();
    const QJsonObject reply = co_await core::apiGet(client, headers, path);
    co_return reply;
}

QCoro::Task<QJsonObject> RestWatchApi::put(QString path, QJsonObject body) {
    core::SharedHttpClient& client = m_app.http();
    prepareCookies(path);
    core::HeaderMap headers = client.fixedRequestHeaders();
    std::optional<QJsonObject> payload = std::move(body);
    const QJsonObject reply = co_await core::apiPut(client, headers, path, payload);
    co_return reply;
}

bool RestWatchApi::isNetworkAvailable() const {
    return isWindowOnline(m_app);
}

SocketFeedSubscriber::SocketFeedSubscriber(connections::SocketManagerBase& manager, QObject* parent)
    : QObject(parent)
    , m_manager(&manager) {
    // With this object as the context, Qt drops the connection when the subscriber is destroyed,
    // so the lambda never runs on a dead one.
    connect(&manager, &connections::SocketManagerBase::serverStateChanged, this,
            [this](connections::ServerKind server, connections::SocketState s) {
                if (server == connections::ServerKind::Feed &&
                    s == connections::SocketState::Connected)
                    resend();
            });
}

// Merges the keys into the remembered list but sends them as given: with A and B held, subscribing
// B and C leaves A, B, C held and sends B and C.
void SocketFeedSubscriber::subscribe(const QStringList& keys, const QString& listId) {
    if (keys.isEmpty())
        return;
    QStringList& held = m_keys[listId];
    // QHash has no dependable iteration order, so the first-subscribed order of the lists is kept
    // separately for resend().
    if (!m_order.contains(listId))
        m_order.append(listId);
    for (const QString& k : keys) {
        if (!held.contains(k))
            held.append(k);
    }
    // Not open yet: the keys go out with the others once it is.
    if (isFeedOpen())
        m_manager->sendOnFeedServer(sm::subscribeKeysFeed(keys, listId));
}

// Text passed while the feed is closed is dropped; unlike subscriptions, it is not repeated on
// reconnect.
void SocketFeedSubscriber::sendFeedMessage(const QString& text) {
    if (isFeedOpen())
        m_manager->sendOnFeedServer(text);
}

bool SocketFeedSubscriber::isFeedOpen() const {
    return m_manager &&
           m_manager->stateOf(connections::ServerKind::Feed) == connections::SocketState::Connected;
}

void SocketFeedSubscriber::unsubscribe(const QStringList& keys) {
    if (keys.isEmpty())
        return;
    // The keys leave every list, even while the feed is closed; otherwise the next resend() would
    // subscribe them again.
    for (auto it = m_keys.begin(); it != m_keys.end(); ++it) {
        for (const QString& k : keys)
            it.value().removeAll(k);
    }
    if (isFeedOpen())
        m_manager->sendOnFeedServer(sm::unsubscribeMarketFeed(keys));
}

void SocketFeedSubscriber::resend() {
    if (!m_manager)
        return;
    for (const QString& listId : m_order) {
        // A list whose keys were all removed, or forgotten by clear(), keeps its place in the
        // order but yields no keys and is skipped.
        const QStringList keys = m_keys.value(listId);
        if (!keys.isEmpty())
            m_manager->sendOnFeedServer(sm::subscribeKeysFeed(keys, listId));
    }
}

connections::SymbolMasterInfo WatchQuoteLookup::symbolInfo(const QString& market,
                                                           const QString& symbol) const {
    if (!m_master.isLoaded())
        return {};
    const SymbolEntity e = m_master.findSymbolByMarket(market, symbol);
    return {e.symbolName, e.symbolImg, e.securityStatus, e.shariaStatus};
}

connections::PriceBandInfo WatchQuoteLookup::priceBand(const QString& market,
                                                       const QString& symbol) const {
    // Upper price first, then lower: the result is filled by position, so swapping them would
    // compile and exchange the limits.
    const UpperLowerEntity e = m_capLock.findSymbolInfoByMarket(market, symbol);
    return {e.uval, e.lval};
}

FeedTopMoversSource::FeedTopMoversSource(connections::SocketManagerBase& manager,
                                         connections::DesktopFeedRouter& router, QObject* parent)
    : QObject(parent)
    , m_manager(&manager) {
    connect(&router, &connections::DesktopFeedRouter::topMoversList, this,
            [this](const QVector<connections::SymbolQuote>& quotes) {
                // Rows that come after the seeding gave up, or that nobody asked for, are not
                // ours.
                if (!m_asked || m_late)
                    return;
                // Each accepted reply replaces the previous rows whole; nothing is merged.
                m_rows = toQuoteTicks(quotes);
            });
}

void FeedTopMoversSource::requestTopMovers() {
    m_asked = true;
    m_late = false;
    if (m_manager)
        m_manager->sendOnFeedServer(sm::topMovers(QStringLiteral("byVol"), 30));
}

// Unsubscribes the rows no other list shows: with rows REG_A and REG_B and REG_B in the keep set,
// only REG_A is dropped. Without a keep function every row is dropped.
void FeedTopMoversSource::releaseTopMovers() {
    const QSet<QString> keep = m_keep ? m_keep() : QSet<QString>();
    QStringList drop;
    for (const QuoteTick& row : std::as_const(m_rows)) {
        if (!keep.contains(row.key()))
            drop.append(row.key());
    }
    if (!drop.isEmpty() && m_manager)
        m_manager->sendOnFeedServer(sm::unsubscribeMarketFeed(drop));
    // Cleared only after the drop list is built from the rows; resetting the flag makes the
    // handler ignore replies until the next request.
    m_rows.clear();
    m_asked = false;
}

} // namespace app::watch
