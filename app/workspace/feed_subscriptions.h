#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

namespace app::workspace {

// What the workspace needs of the live feed: subscribe and unsubscribe symbols by symbol key
// ("REG_OGDC") and send a request text on the Feed Server. The connections side implements it
// over its desktop socket manager.
class FeedSubscriptions {
public:
    virtual ~FeedSubscriptions();
    // `listId` names the consumer on the wire ("top30", "portfolio", ...).
    virtual void subscribeSymbols(const QString& listId, const QStringList& keys) = 0;
    virtual void unsubscribeSymbols(const QStringList& keys) = 0;
    virtual void sendFeedText(const QString& text) = 0;
};

// The text that unsubscribes `quotedKeys` on the Feed Server; each element is already a JSON
// string literal ("\"REG_OGDC\"").
QString unsubscribeMarketFeedMessage(const QStringList& quotedKeys);

// Who holds which symbol keys. A panel or list that stops showing its symbols releases its hold,
// and only the keys that no other holder still uses are unsubscribed, so that an order ticket or
// a position keeps its quotes when a list showing the same symbol is hidden.
class FeedHoldings {
public:
    explicit FeedHoldings(FeedSubscriptions* feed = nullptr)
        : m_feed(feed) {}
    void setFeed(FeedSubscriptions* feed) { m_feed = feed; }

    // Replaces what `holder` holds with `keys`: keys new to the feed are subscribed (under the
    // holder's name), keys it no longer holds and nobody else holds are unsubscribed.
    void hold(const QString& holder, const QStringList& keys);
    // Records what `holder` holds when the server subscribed it already (a request that answers
    // with rows); nothing is sent.
    void note(const QString& holder, const QStringList& keys);
    // Drops the holder's record without sending anything (the caller unsubscribes itself).
    void forget(const QString& holder);
    // Drops everything `holder` holds; returns the keys that were unsubscribed.
    QStringList release(const QString& holder);

    QStringList keysOf(const QString& holder) const;
    bool isHeld(const QString& key) const { return m_count.value(key) > 0; }
    // Keys whose holders are all in `holders` (nobody else holds them).
    bool isHeldOnlyBy(const QString& key, const QSet<QString>& holders) const;

private:
    QStringList unsubscribeDropped(const QStringList& dropped);
    // Replaces the holder's keys; gives the keys new to everyone and those nobody holds now.
    void replace(const QString& holder, const QStringList& keys, QStringList* added,
                 QStringList* dropped);

    FeedSubscriptions* m_feed;
    QHash<QString, QStringList> m_byHolder;
    QHash<QString, int> m_count;
};

} // namespace app::workspace
