#pragma once

#include "app/connections/server_kind.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStringList>

namespace app::connections {

class SocketManagerBase;

// The market-feed subscriptions of the open screens, by owner (list id: "wl", "top30",
// "portfolio", "buy", "ssell", ...). It sends the subscription texts, knows which keys another
// owner still shows (so that releasing one list never unsubscribes a row another list needs),
// and re-sends every owner's subscription once the feed socket is open again after a loss.
class SubscriptionRegistry : public QObject {
    Q_OBJECT
public:
    explicit SubscriptionRegistry(SocketManagerBase& manager, QObject* parent = nullptr);
    ~SubscriptionRegistry() override;

    // Replaces the owner's keys and sends "subMf" with the owner's list id.
    void subscribe(const QString& owner, const QStringList& keys);
    // Replaces the owner's keys without a word to the server: a request that answers with rows
    // (the top movers) has subscribed them already.
    void note(const QString& owner, const QStringList& keys);
    // Forgets the owner's keys and sends "unSubMf" of those no other owner holds and whose
    // symbol is not in `keepSymbols` (symbols that screens outside this registry still show).
    // Answers the keys it unsubscribed.
    QStringList release(const QString& owner, const QSet<QString>& keepSymbols = {});
    // Sends the four unsubscribe-all texts and forgets every owner.
    void unsubscribeAll();
    // Forgets every owner's keys without a word to the server (its socket is gone with the
    // session that held them).
    void clear();

    QStringList keysOf(const QString& owner) const { return m_keys.value(owner); }
    // The symbol codes (upper case) of every key any owner holds: screens outside the registry
    // keep these subscribed when they release their own rows.
    QSet<QString> heldSymbols() const;
    bool isHeldByOtherThan(const QString& key, const QString& owner) const;

private:
    void resubscribe();

    QPointer<SocketManagerBase> m_manager;
    QHash<QString, QStringList> m_keys;
    QStringList m_order; // owners in the order they first subscribed
    int m_resubscriber = 0;
};

// Ties a screen's feed to its life: when the screen closes (close() or destruction of the scope)
// it releases the owner's keys, or sends the four unsubscribe-all texts for screens that show
// whatever the feed sends them; then runs the optional after-close step (for example the
// re-subscription of the page the user returns to). Closing twice does nothing more.
class ScreenFeedScope : public QObject {
    Q_OBJECT
public:
    enum class OnClose { ReleaseOwnKeys, UnsubscribeAll };

    ScreenFeedScope(SubscriptionRegistry& registry, const QString& owner, OnClose mode,
                    QObject* screen = nullptr);
    ~ScreenFeedScope() override;

    void subscribe(const QStringList& keys);
    void setAfterClose(std::function<void()> fn) { m_afterClose = std::move(fn); }
    void close();
    bool isClosed() const { return m_closed; }

private:
    QPointer<SubscriptionRegistry> m_registry;
    QString m_owner;
    OnClose m_mode;
    std::function<void()> m_afterClose;
    bool m_closed = false;
};

} // namespace app::connections
