/*
 * Records which screen shows which feed keys and keeps the server's subscriptions in step with
 * that record. Subscribing stores the keys under an owner and sends them; releasing unsubscribes
 * just the keys no one else needs. When the feed socket opens again, the record is replayed owner
 * by owner. A scope object binds one owner to a screen and does the release when the screen goes
 * away.
 */
#include "app/connections/subscription_registry.h"

#include "app/connections/socket_connection_manager.h"
#include "app/connections/socket_messages.h"
#include "app/connections/symbol_key.h"

namespace app::connections {

SubscriptionRegistry::SubscriptionRegistry(SocketManagerBase& manager, QObject* parent)
    : QObject(parent)
    , m_manager(&manager) {
    m_resubscriber = manager.addResubscriber(ServerKind::Feed, [this] { resubscribe(); });
}

SubscriptionRegistry::~SubscriptionRegistry() {
    // The callback captures this registry, so it must be removed before the registry is gone.
    if (m_manager)
        m_manager->removeResubscriber(m_resubscriber);
}

void SubscriptionRegistry::subscribe(const QString& owner, const QStringList& keys) {
    const QStringList accepted = symbol_key::acceptedKeys(keys);
    if (!m_order.contains(owner))
        m_order.append(owner);
    // Stored before sending, so that keys whose send fails still go out at the next resubscribe.
    m_keys.insert(owner, accepted);
    if (!m_manager || accepted.isEmpty())
        return;
    if (m_manager->sendOnFeedServer(socket_messages::subscribeKeysFeed(accepted, owner)))
        m_manager->connection(ServerKind::Feed).noteSubscribed(accepted);
}

void SubscriptionRegistry::note(const QString& owner, const QStringList& keys) {
    if (!m_order.contains(owner))
        m_order.append(owner);
    m_keys.insert(owner, symbol_key::acceptedKeys(keys));
}

bool SubscriptionRegistry::isHeldByOtherThan(const QString& key, const QString& owner) const {
    for (auto it = m_keys.cbegin(); it != m_keys.cend(); ++it) {
        if (it.key() != owner && it.value().contains(key))
            return true;
    }
    return false;
}

QSet<QString> SubscriptionRegistry::heldSymbols() const {
    QSet<QString> out;
    for (auto it = m_keys.cbegin(); it != m_keys.cend(); ++it) {
        for (const QString& k : it.value())
            out.insert(symbol_key::symbolCodeOf(k).toUpper());
    }
    return out;
}

QStringList SubscriptionRegistry::release(const QString& owner, const QSet<QString>& keepSymbols) {
    // With "wl" holding REG_A and REG_B and "buy" holding REG_A, releasing "wl" unsubscribes only
    // REG_B.
    const QStringList keys = m_keys.take(owner);
    m_order.removeAll(owner);
    QStringList unused;
    for (const QString& k : keys) {
        // The kept symbols are compared without their market and in upper case, so `keepSymbols`
        // must hold upper-case codes.
        if (!isHeldByOtherThan(k, owner) && !unused.contains(k) &&
            !keepSymbols.contains(symbol_key::symbolCodeOf(k).toUpper()))
            unused.append(k);
    }
    if (!m_manager || unused.isEmpty())
        return unused;
    m_manager->sendOnFeedServer(socket_messages::unsubscribeMarketFeed(unused));
    m_manager->connection(ServerKind::Feed).noteUnsubscribed(unused);
    return unused;
}

void SubscriptionRegistry::unsubscribeAll() {
    // The record is emptied first, so a later reconnect replays nothing even if the manager is
    // already gone.
    m_keys.clear();
    m_order.clear();
    if (!m_manager)
        return;
    for (const QString& text : socket_messages::unsubscribeAll())
        m_manager->sendOnFeedServer(text);
    SocketConnection& feed = m_manager->connection(ServerKind::Feed);
    feed.noteUnsubscribed(
        QStringList(feed.subscribedKeys().cbegin(), feed.subscribedKeys().cend()));
}

void SubscriptionRegistry::clear() {
    m_keys.clear();
    m_order.clear();
}

void SubscriptionRegistry::resubscribe() {
    // Runs once the new feed socket is open; it starts with nothing subscribed.
    for (const QString& owner : m_order) {
        // The walk follows m_order because a QHash has no fixed order. An owner whose keys were
        // all refused stays listed with an empty list and is skipped.
        const QStringList keys = m_keys.value(owner);
        if (keys.isEmpty())
            continue;
        if (m_manager->sendOnFeedServer(socket_messages::subscribeKeysFeed(keys, owner)))
            m_manager->connection(ServerKind::Feed).noteSubscribed(keys);
    }
}

ScreenFeedScope::ScreenFeedScope(SubscriptionRegistry& registry, const QString& owner, OnClose mode,
                                 QObject* screen)
    : QObject(nullptr)
    , m_registry(&registry)
    , m_owner(owner)
    , m_mode(mode) {
    // The screen's own class is already destroyed when this signal arrives, so an after-close step
    // must not use the screen.
    if (screen)
        connect(screen, &QObject::destroyed, this, &ScreenFeedScope::close);
}

ScreenFeedScope::~ScreenFeedScope() {
    close();
}

void ScreenFeedScope::subscribe(const QStringList& keys) {
    // Ignored after closing, since no later close would release these keys.
    if (!m_closed && m_registry)
        m_registry->subscribe(m_owner, keys);
}

void ScreenFeedScope::close() {
    if (m_closed)
        return;
    // Set before the work below, so a nested close() returns at once.
    m_closed = true;
    if (m_registry) {
        if (m_mode == OnClose::UnsubscribeAll)
            m_registry->unsubscribeAll();
        else
            m_registry->release(m_owner);
    }
    // Runs last so that what it subscribes is not undone by the release above. The destructor can
    // also get here, so whatever the function captured must live as long as the scope.
    if (m_afterClose)
        m_afterClose();
}

} // namespace app::connections
