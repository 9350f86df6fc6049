#pragma once

#include "app/watch/quote_tick.h"
#include "app/watch/watch_api.h"
#include "app/watch/watch_list_codec.h"
#include "app/watch/watch_loads.h"
#include "engine/api/clock.h"

#include <QObject>

namespace app::watch {

// What the default-list seeding needs of the top-movers table (the "top30" rows of the session).
class TopMoversSource {
public:
    virtual ~TopMoversSource() = default;
    virtual QList<QuoteTick> topMoversRows() const = 0;
    // Sends the by-volume top-movers request on the feed.
    virtual void requestTopMovers() = 0;
    // Raised when the rows did not come in time: the late rows are then dropped by their handler.
    virtual void setSeedRequested(bool on) = 0;
    // Unsubscribes the top-movers symbols no other list uses and clears the rows.
    virtual void releaseTopMovers() = 0;
};

// The user's watch lists, kept on the server as the preference "user_fav_list". Loads them at
// the market watch's start, seeds "Watchlist 1" from the top movers when there are none, and
// writes them back after every change. Until a load has succeeded nothing is written: a write
// then would put the few lists made since over everything the user keeps on the server, so the
// user is told and the load is tried again instead. Writes are serialised: at most one is in
// flight and the newest value goes out when it completes, so the server always ends with the
// latest lists. Reads and writes go through the two favourites use cases.
class WatchListStore : public QObject {
    Q_OBJECT
public:
    static constexpr int kSeedPollMs = 500;
    static constexpr int kSeedPolls = 10;
    static constexpr int kSeedKeys = 10;

    WatchListStore(FavouriteLoads loads, WatchNotifier& notifier, engine::Clock& clock,
                   WatchEndpoints endpoints, TopMoversSource* topMovers = nullptr,
                   WatchLogFn log = {}, QObject* parent = nullptr);

    const WatchListGroups& groups() const { return m_groups; }
    // The selected list's position, clamped to the lists present; -1 when there are none.
    int selectedIndex() const;
    void setSelectedIndex(int index);
    int revision() const { return m_revision; }
    const WatchListGroup* selectedList() const;
    QStringList selectedKeys() const;

    QCoro::Task<> load();
    QCoro::Task<> seedDefaultWatchList();
    // The page set tells the user of a refused read ("Favourite Prefer " and the reply's msg);
    // the desktop keeps one silent and seeds nothing.
    void setShowsReadRefusal(bool on) { m_showsReadRefusal = on; }
    // A refused write likewise: the page set shows "Favourite Prefer " and the msg; the desktop
    // writes it to the developer log only.
    void setShowsSaveRefusal(bool on) { m_showsSaveRefusal = on; }

    // Changes; each bumps the revision and saves.
    void setGroups(WatchListGroups groups);
    void setSelectedKeys(const QStringList& keys);
    // Adds "Favourite" and selects it when there is no list; true when it added one.
    bool ensureWatchListExists();
    // The list management: each change bumps the revision once and saves. Names arrive trimmed
    // and non-empty; positions are checked by the caller.
    void appendList(const QString& name);            // appended and selected
    void renameList(int index, const QString& name); // the keys stay
    void removeList(int index);                      // the first list is selected after

    // Queues a write of the current lists (coalesced with any pending one). Before the lists
    // have loaded, tells the user, writes nothing and starts the load again.
    void save();
    bool isSaving() const { return m_saving; }
    bool isLoaded() const { return m_loaded; }

    QString readPath() const;
    QString writePath() const;

Q_SIGNALS:
    void listsChanged();
    void saveFailed(const QString& message);

private:
    QCoro::Task<> runSaves();
    void changed();
    // A read or write that failed outright: logged under its call's prefix, and the user told.
    void reportFailure(const QString& logPrefix, const std::exception& e);

    FavouriteLoads m_loads;
    WatchNotifier& m_notifier;
    engine::Clock& m_clock;
    WatchEndpoints m_endpoints;
    TopMoversSource* m_topMovers;
    WatchLogFn m_log;
    WatchListGroups m_groups;
    int m_selected = 0;
    int m_revision = 0;
    bool m_saving = false;
    bool m_saveAgain = false;
    bool m_loaded = false;  // a load has read the server's lists
    bool m_loading = false; // a load is in flight
    bool m_showsReadRefusal = false;
    bool m_showsSaveRefusal = false;
};

} // namespace app::watch
