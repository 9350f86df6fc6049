#pragma once

#include "app/connections/tick_batcher.h"
#include "app/watch/cap_lock.h"
#include "app/watch/live_watch_adapters.h"
#include "app/watch/reference_data.h"
#include "app/watch/symbol_master.h"
#include "app/watch/watch_controller.h"
#include "app/watch/watch_list_store.h"

#include <QObject>
#include <QPointer>
#include <functional>

namespace app::core {
class AppInstance;
}
namespace app::connections {
class LiveConnections;
}

namespace app::watch {

// The market watch of one window wired to its live connections: the window's use cases for the
// watch lists and the Capwatch list, the feed subscriptions of list "wl", the quote lists
// and the router's 40 ms tick batches applied to the controller. Made after the window's live
// connections and normally ended before them; if they go first, this stops listening.
class LiveMarketWatch : public QObject, public WatchNotifier {
    Q_OBJECT
public:
    LiveMarketWatch(core::AppInstance& app, connections::LiveConnections& connections,
                    QObject* parent = nullptr);
    ~LiveMarketWatch() override;

    // Loads the watch lists (seeded from the top movers when there are none), shows and
    // subscribes the selected list, and finally the cap-watch sets. The reference tables are the
    // session's, loaded by the home start; once both the master list and the lists are there,
    // whichever came last, the empty depth panels get the selected list's first symbol.
    QCoro::Task<> start();

    // What fills the empty depth panels from the selected list's keys (the terminal gives it;
    // without one nothing is seeded).
    void setDepthSeeder(std::function<void(const QStringList&)> seeder) {
        m_seedDepth = std::move(seeder);
    }

    WatchController& controller() { return m_controller; }
    WatchListStore& store() { return m_store; }
    ReferenceData& reference() { return *m_reference; }
    const SymbolMaster& master() const { return m_reference->master(); }
    const CapLockTable& capLock() const { return m_reference->capLock(); }
    SocketFeedSubscriber& feed() { return m_feed; }
    // Batches applied so far (one per 40 ms window that carried a tick).
    int appliedBatches() const { return m_batches; }

    void showToast(const QString& text) override;

    // The Capwatch tab's refresh: on that tab only, empties its rows and grids and loads the
    // cap-watch list again (the two sets are refilled and subscribed).
    QCoro::Task<> refreshCapWatch();
    bool isCapWatchLoading() const { return m_capLoading; }

Q_SIGNALS:
    void toast(const QString& text);
    void capWatchLoadingChanged(bool loading);

private:
    QSet<QString> heldElsewhere() const;
    void onBatch();
    void onSymbolListLoaded();
    QCoro::Task<> loadCapWatchSets();
    void setCapLoading(bool on);

    core::AppInstance& m_app;
    connections::LiveConnections& m_connections;
    QPointer<connections::LiveConnections> m_connectionsAlive;
    WatchLogFn m_log;
    std::shared_ptr<ReferenceData> m_reference;
    WatchQuoteLookup m_lookup;
    SocketFeedSubscriber m_feed;
    FeedTopMoversSource m_topMovers;
    WatchListStore m_store;
    WatchController m_controller;
    bool m_batchApplied = false; // a quote of the current batch reached the rows
    int m_sink = 0;
    int m_batches = 0;
    bool m_capLoading = false;
    std::function<void(const QStringList&)> m_seedDepth;
};

} // namespace app::watch
