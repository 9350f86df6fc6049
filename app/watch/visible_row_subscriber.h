#pragma once

#include "app/watch/watch_api.h"
#include "engine/api/clock.h"

#include <QObject>
#include <QSet>
#include <QStringList>
#include <functional>

namespace app::watch {

// Keeps the live subscription of a long market-watch list down to the rows in view, with a margin
// of 3 rows. After a scroll or a quote list it waits 400 ms for things to settle, then sends only
// the difference: rows that left the view are unsubscribed unless another list still shows their
// symbol, rows that came in are subscribed. While the grid is not ready it retries every 200 ms.
class VisibleRowSubscriber : public QObject {
    Q_OBJECT
public:
    static constexpr int kSettleMs = 400;
    static constexpr int kDebounceMs = 200;
    static constexpr int kMarginRows = 3;

    struct Viewport {
        double rowHeight = 0;
        double offset = 0;
        double height = 0;
    };
    // The rows [first, end) that are in view plus the margin, clamped to the rows present.
    static QPair<int, int> visibleRange(int rows, const Viewport& v);

    // What the subscriber asks of its owner.
    struct Hooks {
        std::function<bool()> isActive;       // a browsing tab is shown and the panel visible
        std::function<bool()> gridExists;     // false: stop without retrying
        std::function<QStringList()> rowKeys; // bare keys in display order
        std::function<Viewport()> viewport;
        std::function<QSet<QString>()> sharedSymbols; // symbols other lists still need
        std::function<void()> onSettled;              // interaction over: repaint at once
    };

    VisibleRowSubscriber(engine::Clock& clock, FeedSubscriber& feed, Hooks hooks,
                         QObject* parent = nullptr);

    void scheduleSettle();
    void debounce();
    void subscribeVisibleRows();
    // The whole list is being replaced: cancel what is pending and forget the subscribed keys.
    void reset();

    QStringList visibleKeys() const;
    const QStringList& subscribedKeys() const { return m_subscribed; }
    bool isPending() const { return m_timer != 0; }

private:
    void arm(int ms, bool settle);
    engine::Clock& m_clock;
    FeedSubscriber& m_feed;
    Hooks m_hooks;
    QStringList m_subscribed; // in the order they were subscribed
    engine::Clock::TimerId m_timer = 0;
};

} // namespace app::watch
