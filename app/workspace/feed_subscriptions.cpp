/*
 * Counts the holders of each symbol key, so that a feed call is made only for keys whose count
 * leaves zero or falls back to it. The map of holders and the map of counts must change together,
 * which happens in replace and release; hold, note and forget all go through replace and differ in
 * what they pass on to the feed. Without a feed the bookkeeping still runs.
 */
#include "app/workspace/feed_subscriptions.h"

namespace app::workspace {

FeedSubscriptions::~FeedSubscriptions() = default;

QString unsubscribeMarketFeedMessage(const QStringList& quotedKeys) {
    return QStringLiteral("{\"a\":\"unSubMf\",\"m\":\"d\", \"d\":[") +
           quotedKeys.join(QStringLiteral(", ")) + QStringLiteral("]}");
}

// Empty and repeated keys are filtered out first, so a holder counts once per key. If A holds x
// and y, B holds y, and A changes to y and z, then z is added, x is dropped and y stays at 2.
void FeedHoldings::replace(const QString& holder, const QStringList& keys, QStringList* added,
                           QStringList* dropped) {
    QStringList unique;
    for (const QString& k : keys)
        if (!k.isEmpty() && !unique.contains(k))
            unique << k;
    const QStringList before = m_byHolder.value(holder);
    for (const QString& k : unique)
        if (!before.contains(k)) {
            if (m_count.value(k) == 0)
                *added << k;
            ++m_count[k];
        }
    for (const QString& k : before)
        if (!unique.contains(k) && --m_count[k] <= 0) {
            m_count.remove(k);
            *dropped << k;
        }
    if (unique.isEmpty())
        m_byHolder.remove(holder);
    else
        m_byHolder.insert(holder, unique);
}

void FeedHoldings::hold(const QString& holder, const QStringList& keys) {
    QStringList added;
    QStringList dropped;
    replace(holder, keys, &added, &dropped);
    if (m_feed && !added.isEmpty())
        m_feed->subscribeSymbols(holder, added);
    unsubscribeDropped(dropped);
}

void FeedHoldings::note(const QString& holder, const QStringList& keys) {
    QStringList added;
    QStringList dropped;
    replace(holder, keys, &added, &dropped);
    unsubscribeDropped(dropped);
}

void FeedHoldings::forget(const QString& holder) {
    QStringList added;
    QStringList dropped;
    replace(holder, {}, &added, &dropped);
}

// The result is the same with or without a feed; an unknown holder gives an empty list.
QStringList FeedHoldings::release(const QString& holder) {
    const QStringList before = m_byHolder.take(holder);
    QStringList dropped;
    for (const QString& k : before)
        if (--m_count[k] <= 0) {
            m_count.remove(k);
            dropped << k;
        }
    return unsubscribeDropped(dropped);
}

QStringList FeedHoldings::unsubscribeDropped(const QStringList& dropped) {
    if (m_feed && !dropped.isEmpty())
        m_feed->unsubscribeSymbols(dropped);
    return dropped;
}

QStringList FeedHoldings::keysOf(const QString& holder) const {
    return m_byHolder.value(holder);
}

// A key that nobody holds gives true, since the loop looks only for a holder outside the set.
bool FeedHoldings::isHeldOnlyBy(const QString& key, const QSet<QString>& holders) const {
    for (auto it = m_byHolder.cbegin(); it != m_byHolder.cend(); ++it)
        if (it.value().contains(key) && !holders.contains(it.key()))
            return false;
    return true;
}

} // namespace app::workspace
