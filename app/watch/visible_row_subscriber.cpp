/*
 * Turns a scrolling list into feed traffic: timers lead to a pass that reads the rows in view
 * through the owner's hooks and compares them with the remembered subscription. The settle timer,
 * the debounce timer and the retries share one timer id, so at most one pass is pending. The feed
 * gets only the differences, which holds as long as the remembered keys match what was sent.
 */
#include "app/watch/visible_row_subscriber.h"

#include "app/connections/symbol_key.h"

#include <cmath>

namespace app::watch {

// With 20 px rows, offset 100 and height 200, rows 5 to 15 become {2, 18}; a list of 10 rows
// clamps that to {2, 10}.
QPair<int, int> VisibleRowSubscriber::visibleRange(int rows, const Viewport& v) {
    if (rows <= 0 || v.rowHeight <= 0)
        return {0, 0};
    const int first = int(std::floor(v.offset / v.rowHeight));
    const int end = int(std::ceil((v.offset + v.height) / v.rowHeight));
    return {qBound(0, first - kMarginRows, rows), qBound(0, end + kMarginRows, rows)};
}

VisibleRowSubscriber::VisibleRowSubscriber(engine::Clock& clock, FeedSubscriber& feed, Hooks hooks,
                                           QObject* parent)
    : QObject(parent)
    , m_clock(clock)
    , m_feed(feed)
    , m_hooks(std::move(hooks)) {}

void VisibleRowSubscriber::arm(int ms, bool settle) {
    // Settle and debounce share one slot: arming either replaces whatever is pending.
    if (m_timer)
        m_clock.cancel(m_timer);
    m_timer = m_clock.singleShot(ms, this, [this, settle]() {
        // Cleared before the pass runs, because the pass may arm a retry and must not cancel a
        // timer that has already fired.
        m_timer = 0;
        if (settle && m_hooks.onSettled)
            m_hooks.onSettled();
        subscribeVisibleRows();
    });
}

void VisibleRowSubscriber::scheduleSettle() {
    arm(kSettleMs, true);
}

void VisibleRowSubscriber::debounce() {
    arm(kDebounceMs, false);
}

void VisibleRowSubscriber::reset() {
    if (m_timer)
        m_clock.cancel(m_timer);
    m_timer = 0;
    m_subscribed.clear();
}

QStringList VisibleRowSubscriber::visibleKeys() const {
    const QStringList keys = m_hooks.rowKeys ? m_hooks.rowKeys() : QStringList();
    const auto [first, end] =
        visibleRange(int(keys.size()), m_hooks.viewport ? m_hooks.viewport() : Viewport{});
    QStringList out;
    for (int i = first; i < end; ++i) {
        if (app::connections::symbol_key::isValid(keys[i]))
            out.append(keys[i]);
    }
    return out;
}

void VisibleRowSubscriber::subscribeVisibleRows() {
    // A missing isActive hook counts as inactive, while a missing gridExists hook counts as
    // present.
    if (!m_hooks.isActive || !m_hooks.isActive())
        return;
    if (m_hooks.gridExists && !m_hooks.gridExists())
        return;
    if (!m_hooks.rowKeys || m_hooks.rowKeys().isEmpty()) {
        debounce(); // grid not filled yet
        return;
    }
    const QStringList keys = visibleKeys();
    // Also reached when the viewport has no row height yet, since the range is then empty.
    if (keys.isEmpty()) {
        debounce();
        return;
    }
    const QSet<QString> shared = m_hooks.sharedSymbols ? m_hooks.sharedSymbols() : QSet<QString>();
    const QSet<QString> inView(keys.begin(), keys.end());
    QStringList drop;
    // Keys are collected first because removing them here would disturb the loop. A key kept for a
    // shared symbol stays in m_subscribed, so a later pass can still drop it.
    for (const QString& k : m_subscribed) {
        if (!inView.contains(k) && !shared.contains(app::connections::symbol_key::symbolCodeOf(k)))
            drop.append(k);
    }
    QStringList add;
    for (const QString& k : keys) {
        if (!m_subscribed.contains(k))
            add.append(k);
    }
    if (!drop.isEmpty()) {
        m_feed.unsubscribe(drop);
        for (const QString& k : drop)
            m_subscribed.removeOne(k);
    }
    if (!add.isEmpty()) {
        m_feed.subscribe(add, QStringLiteral("wl"));
        m_subscribed.append(add);
    }
}

} // namespace app::watch
