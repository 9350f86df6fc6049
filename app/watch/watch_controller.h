#pragma once

#include "app/watch/cap_lock.h"
#include "app/watch/quote_tick.h"
#include "app/watch/symbol_master.h"
#include "app/watch/visible_row_subscriber.h"
#include "app/watch/watch_api.h"
#include "app/watch/watch_grid_model.h"
#include "app/watch/watch_list_store.h"
#include "app/watch/watch_row_menu.h"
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
    // The window's clock: the views' timed steps run on it too.
    engine::Clock& clock() const { return m_clock; }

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
    // Before a Capwatch reload: the rows' feed is released and both grids emptied.
    void resetCapWatchRows();
    VisibleRowSubscriber& visibleRows() { return m_visible; }
    WatchListStore& store() { return m_store; }
    const SymbolMaster& master() const { return m_master; }

    int selectedTab() const { return m_tab; }
    void setSelectedTab(int tab);
    void setPanelVisible(bool visible);
    bool isPanelVisible() const { return m_panelVisible; }
    void setViewport(const VisibleRowSubscriber::Viewport& v) { m_viewport = v; }
    // In the card style the rows in view are the card list's, in its own (sorted) order.
    void setCardRowKeysProvider(std::function<QStringList()> keys) { m_cardKeys = std::move(keys); }
    // The symbols that the top-30 table, the portfolio and the order windows still need.
    void setSharedSymbolsProvider(std::function<QSet<QString>()> provider);

    const QList<QuoteTick>& quoteRows() const { return m_quotes; }
    int findWatchRowIndex(const QString& market, const QString& symbol) const;

    // Favourite tab: one quote row per key of the selected list, the grid rebuilt, the list
    // subscribed.
    void showSelectedList();
    void rebuildWatchGridRows();
    // The shown tab's rows from scratch: the current rows' feed released (when the panel
    // holds it), the rows emptied and rebuilt, and the view subscribed while the panel is shown.
    // The Favourite tab refills from its list; Capwatch keeps the rows of its last load.
    void reloadWatchRows();

    // Live data.
    void applyTick(const QuoteTick& quote);
    void applyTick(QuoteTick&& quote); // the row takes the texts; `quote` keeps the old ones
    // The ticks of one batch, then endTickBatch().
    void applyTicks(const QList<QuoteTick>& batch);
    // The feed's batch is all applied: the grids show it without a further 40 ms wait.
    void endTickBatch();
    void mergeWatchListQuotes(const QList<QuoteTick>& quotes);
    void markWatchGridInteraction();

    // Card style: a short price history and a 2-second flash per symbol.
    struct CardFlash {
        qint64 untilMs = 0; // wall clock
        bool up = false;
    };
    static constexpr int kSparklinePoints = 40;
    static constexpr int kCardFlashMs = 2000;
    void setModernStyle(bool modern);
    bool isModernStyle() const { return m_modern; }
    QList<double> sparkline(const QString& symbol) const { return m_sparklines.value(symbol); }
    CardFlash cardFlash(const QString& symbol) const { return m_cardFlashes.value(symbol); }
    int cardListRevision() const { return m_cardRevision; }
    // The card style's selected row (the grid keeps its own current row).
    void selectWatchRow(const QString& market, const QString& symbol);
    QString selectedSymbol() const { return m_selectedSymbol; }
    QString selectedMarket() const { return m_selectedMarket; }

    // The Index and Sector tabs' choices; a change asks the feed for the new rows.
    static inline const QString kDefaultIndex = QStringLiteral("KSE100");
    QString selectedIndexCode() const { return m_indexCode; }
    QString selectedSectorName() const { return m_sectorName; }
    void selectWatchIndex(const QString& code);
    void selectWatchSector(const QString& name);

    // Favourite tab: shows the list at `index` and subscribes it (the choice is not stored).
    void selectWatchList(int index);
    // The watch-list menu (watch_controller_manage.cpp). Names are trimmed; an empty name, a
    // position out of range or deleting the only list is ignored. Adding selects the new empty
    // list; deleting selects the first; renaming leaves the rows alone. Each saves the lists.
    // A name longer than kMaxWatchListName characters keeps its first ones: the chips and the
    // manage dialog have room for a name, not for a paragraph.
    static constexpr int kMaxWatchListName = 40;
    void addWatchList(const QString& name);
    void renameWatchList(int index, const QString& name);
    void deleteWatchList(int index);
    // The add-symbol picker and the grid's blank row: appends the key to the selected list (made
    // first when there is none) and shows and subscribes the list again; a listed key only
    // reveals its row.
    enum class AddSymbolResult { added, alreadyListed, refused };
    AddSymbolResult addSymbolToSelectedWatchList(const QString& market, const QString& symbol);
    // The "Search symbol" text; it does not filter the grid, it moves the selection to the best
    // match (equal, else starting with, else containing the typed text).
    QString searchText() const { return m_searchText; }
    void searchWatchGrid(const QString& typed);
    // The quote row the typed text finds, or -1.
    int searchWatchRowIndex(const QString& typed) const;
    // Brings a shown symbol into view and selects it, so linked panels follow: the row of this
    // market, else the symbol's first row in another market. False when no shown row holds it.
    bool revealShownSymbol(const QString& market, const QString& symbol);
    // Favourite tab: moves a listed row to another market of the same symbol; the moved row is
    // revealed 120 ms later. False when nothing moved.
    static constexpr int kMarketSwitchRevealMs = 120;
    bool switchWatchRowMarket(const QString& market, const QString& symbol,
                              const QString& newMarket);

    // Adding to a watch list by position (row menus): keys not yet in the list are appended, a
    // "Favourite" list is made first when there is none; the shown list is re-read and
    // re-subscribed. Gives the number added.
    int addSymbolsToWatchList(int position, const QList<WatchPair>& pairs);
    // A "fav:N" menu value: adds and gives the notice to show (empty: say nothing); none for
    // another value.
    std::optional<QString> addSymbolsToWatchListFromMenu(const QString& value,
                                                         const QList<WatchPair>& pairs);
    // Removes one row's key from the selected list (Favourite tab); false when not listed.
    bool removeWatchRow(const QString& market, const QString& symbol);

    // Favourite-list editing in the grid.
    void applyWatchSymbolEdit(const QString& rowKey, const QString& typed);
    int removeWatchPairsFromList(const QList<QPair<QString, QString>>& pairs);
    int clearSelectedWatchList();
    void onWatchRowsReordered(const QStringList& shownKeys);

Q_SIGNALS:
    void tabChanged(int tab);
    // The symbol is already in the list: select its row and let linked panels follow.
    void revealSymbol(const QString& market, const QString& symbol);
    // The quote rows were rebuilt (tab, list or edit): the card list re-reads them.
    void quoteRowsRebuilt();
    // A tick reached a row while the card style is on (the card list coalesces these).
    void cardTicked();
    void selectionChanged();
    // The search text changed (already trimmed and upper-cased).
    void searchTextChanged(const QString& text);
    // A search starts: the grid's current cell is cleared before a match is revealed.
    void searchCleared();

private:
    bool isShared(const QString& key) const;
    void unsubscribeWatchRows();
    void subscribeWholeList();
    void rebuildQuoteRowsFromList();
    void rebuildRowIndex();
    // The shown tab's rows again from scratch: unsubscribed, rebuilt, the view subscribed.
    void reloadShownRows();
    // Favourite tab: the current rows' feed released and the selected list shown afresh.
    void reshowFavouriteRows();
    void replaceWatchRowSymbol(const QString& rowKey, const SymbolEntity& entity);
    void addWatchSymbolFromBlankRow(const QString& typed);
    void removeWatchQuoteRow(const QString& key);
    void scheduleMainGridResort();
    void applyTicksToCapWatchGrids(const QList<QuoteTick>& quotes, bool flash);
    void scheduleWatchListRebuild();
    void rebuildCapWatchGrids();
    void scheduleCapWatchResort();
    void updateSparklineAndFlash(const QuoteTick& quote, const QuoteTick& old, bool flash);
    void subscribeWatchListView();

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
    mutable QString m_keyBuffer;  // row keys are looked up in it, so a lookup allocates nothing
    QStringList m_listSubscribed; // keys of the whole-list subscription (Favourite tab)
    int m_tab = Favourite;
    bool m_panelVisible = true;
    VisibleRowSubscriber::Viewport m_viewport;
    std::function<QSet<QString>()> m_shared;
    std::function<QStringList()> m_cardKeys;
    engine::Clock::TimerId m_resortTimer = 0;
    bool m_modern = false;
    QHash<QString, QList<double>> m_sparklines;
    QHash<QString, CardFlash> m_cardFlashes;
    int m_cardRevision = 0;
    QString m_selectedSymbol;
    QString m_selectedMarket;
    QString m_indexCode = kDefaultIndex;
    QString m_sectorName;
    QString m_searchText;
    engine::Clock::TimerId m_switchRevealTimer = 0;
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
