#pragma once

#include "app/watch/cap_lock.h"
#include "app/watch/quote_tick.h"
#include "app/watch/symbol_master.h"
#include "app/watch/visible_row_subscriber.h"
#include "app/watch/watch_api.h"
#include "app/watch/watch_grid_model.h"
#include "app/watch/watch_list_store.h"
#include "engine/api/clock.h"

#include <QObject>
#include <QPair>
#include <functional>

namespace app::watch {

// The desktop market watch: the quote rows of the selected tab, the grid model built from them,
// live ticks and quote lists applied to both, the feed subscriptions of the list id "wl", and the
// editing of the selected favourite list in the grid. Ticks arrive in 40 ms batches from the
// connections side through applyTicks().
class WatchController : public QObject {
    Q_OBJECT
public:
    enum Tab { Favourite = 0, Shariah, Index, Sector, Future, Etf, Bnb, Capwatch };
    static constexpr int kResortMs = 350;
    static constexpr int kCapRebuildMs = 300;

    WatchController(engine::Clock& clock, WatchListStore& store, const SymbolMaster& master,
                    FeedSubscriber& feed, WatchLogFn log = {}, QObject* parent = nullptr);

    // The market watch's start: the lists are read (seeded when there are none) and the current
    // tab is shown and subscribed.
    QCoro::Task<> start();
    // The symbol master list arrived (it may come after the lists): names are filled in and the
    // selected list is subscribed.
    void onSymbolListLoaded();

    WatchGridModel& model() { return m_model; }
    // The Capwatch tab's two grids: symbols at their upper cap and at their lower lock.
    WatchGridModel& upperCapModel() { return m_upperModel; }
    WatchGridModel& lowerLockModel() { return m_lowerModel; }
    // A cap-watch load: refills both sets and, on the Capwatch tab, subscribes their symbols and
    // rebuilds the two grids 300 ms later.
    void setCapWatchSets(const CapWatchSets& sets);
    const CapWatchSets& capWatchSets() const { return m_capSets; }
    VisibleRowSubscriber& visibleRows() { return m_visible; }
    WatchListStore& store() { return m_store; }

    int selectedTab() const { return m_tab; }
    void setSelectedTab(int tab);
    void setPanelVisible(bool visible);
    bool isPanelVisible() const { return m_panelVisible; }
    void setViewport(const VisibleRowSubscriber::Viewport& v) { m_viewport = v; }
    // The symbols that the top-30 table, the portfolio and the order windows still need.
    void setSharedSymbolsProvider(std::function<QSet<QString>()> provider);

    const QList<QuoteTick>& quoteRows() const { return m_quotes; }
    int findWatchRowIndex(const QString& market, const QString& symbol) const;

    // Favourite tab: one quote row per key of the selected list, the grid rebuilt, the list
    // subscribed.
    void showSelectedList();
    void rebuildWatchGridRows();

    // Live data.
    void applyTick(const QuoteTick& quote);
    void applyTicks(const QList<QuoteTick>& batch);
    void mergeWatchListQuotes(const QList<QuoteTick>& quotes);
    void markWatchGridInteraction();

    // Card style: a short price history and a 2-second flash per symbol.
    struct CardFlash {
        qint64 untilMs = 0; // wall clock
        bool up = false;
    };
    static constexpr int kSparklinePoints = 40;
    static constexpr int kCardFlashMs = 2000;
    void setModernStyle(bool modern) { m_modern = modern; }
    QList<double> sparkline(const QString& symbol) const { return m_sparklines.value(symbol); }
    CardFlash cardFlash(const QString& symbol) const { return m_cardFlashes.value(symbol); }
    int cardListRevision() const { return m_cardRevision; }

    // Favourite-list editing in the grid.
    void applyWatchSymbolEdit(const QString& rowKey, const QString& typed);
    int removeWatchPairsFromList(const QList<QPair<QString, QString>>& pairs);
    int clearSelectedWatchList();
    void onWatchRowsReordered(const QStringList& shownKeys);

Q_SIGNALS:
    void tabChanged(int tab);
    // The symbol is already in the list: select its row and let linked panels follow.
    void revealSymbol(const QString& market, const QString& symbol);

private:
    bool isShared(const QString& key) const;
    void unsubscribeWatchRows();
    void subscribeWholeList();
    void rebuildQuoteRowsFromList();
    void rebuildRowIndex();
    void replaceWatchRowSymbol(const QString& rowKey, const SymbolEntity& entity);
    void addWatchSymbolFromBlankRow(const QString& typed);
    void removeWatchQuoteRow(const QString& key);
    void scheduleMainGridResort();
    void applyTicksToCapWatchGrids(const QList<QuoteTick>& quotes, bool flash);
    void scheduleWatchListRebuild();
    void rebuildCapWatchGrids();
    void scheduleCapWatchResort();
    void updateSparklineAndFlash(const QuoteTick& quote, const QuoteTick& old, bool flash);

    engine::Clock& m_clock;
    WatchListStore& m_store;
    const SymbolMaster& m_master;
    FeedSubscriber& m_feed;
    WatchLogFn m_log;
    WatchGridModel m_model;
    WatchGridModel m_upperModel;
    WatchGridModel m_lowerModel;
    CapWatchSets m_capSets;
    engine::Clock::TimerId m_capRebuildTimer = 0;
    engine::Clock::TimerId m_capResortTimer = 0;
    VisibleRowSubscriber m_visible;
    QList<QuoteTick> m_quotes;
    QHash<QString, int> m_quoteIndex;
    QStringList m_listSubscribed; // keys of the whole-list subscription (Favourite tab)
    int m_tab = Favourite;
    bool m_panelVisible = true;
    VisibleRowSubscriber::Viewport m_viewport;
    std::function<QSet<QString>()> m_shared;
    engine::Clock::TimerId m_resortTimer = 0;
    bool m_modern = false;
    QHash<QString, QList<double>> m_sparklines;
    QHash<QString, CardFlash> m_cardFlashes;
    int m_cardRevision = 0;
};

// Puts the items whose keys are shown into the shown order, in the slots shown items held before;
// items not shown stay where they are.
template <typename T, typename KeyOf>
QList<T> reorderToShownOrder(const QList<T>& items, KeyOf keyOf, const QStringList& shown) {
    QHash<QString, T> byKey;
    for (const T& item : items) {
        if (!byKey.contains(keyOf(item)))
            byKey.insert(keyOf(item), item);
    }
    const QSet<QString> shownSet(shown.begin(), shown.end());
    QList<T> out;
    qsizetype next = 0;
    for (const T& item : items) {
        if (!shownSet.contains(keyOf(item))) {
            out.append(item);
            continue;
        }
        while (next < shown.size() && !byKey.contains(shown[next]))
            ++next;
        out.append(next < shown.size() ? byKey.value(shown[next++]) : item);
    }
    return out;
}

} // namespace app::watch
