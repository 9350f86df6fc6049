#pragma once

#include "app/connections/symbol_quote.h"
#include "app/watch/symbol_master.h"
#include "app/watch/symbol_stream.h"
#include "app/watch/watch_list_store.h"
#include "engine/api/clock.h"

#include <QJsonArray>
#include <QMultiHash>
#include <QObject>
#include <QStringList>
#include <QVector>
#include <array>
#include <functional>
#include <vector>

namespace app::watch {
class ShortSymbolStreamController;
} // namespace app::watch

namespace app::page_set {

// The page set's Watchlist tab: the favourite groups (the same stored lists, store and save
// rules as the desktop market watch) and the six market tabs the feed fills on request. Rows
// come from the page-set feed; every change names the views to rebuild through updated().
class PageSetWatchController : public QObject {
    Q_OBJECT
public:
    using Row = connections::SymbolQuote;
    static constexpr int kTabCount = 7;
    static constexpr int kRefreshLockMs = 15000;
    static constexpr int kHighlightMs = 2000;
    // After an add from the search field: the list moves to the row and the dialog closes.
    static constexpr int kRevealMs = 1500;
    static inline const QString kDefaultIndex = QStringLiteral("KSE100");
    static inline const QString kSeedGroupName = QStringLiteral("Favourite 1");

    struct Ports {
        std::function<bool(const QString&)> sendOnFeedServer;
        // The master list (names, sectors); null before it has loaded.
        std::function<const watch::SymbolMaster*()> master;
        std::function<void(const QString&)> successDialog;
        std::function<void()> closeSuccessDialog;
        // True while "/Base" shows its Watchlist tab.
        std::function<bool()> watchTabShown;
        // The index names the home page holds, in the order they first came; null: none.
        std::function<QStringList()> indexNames;
        // Connects the message server unless it is connected or connecting.
        std::function<void()> connectMessageServer;
        QString apiBaseUrl;
    };

    PageSetWatchController(engine::Clock& clock, watch::WatchListStore& store, Ports ports,
                           QObject* parent = nullptr);

    // Reads the groups; with none, asks for the top movers that seed "Favourite 1".
    QCoro::Task<> start();

    // The clock of the page's sheets and highlights.
    engine::Clock& clock() const { return m_clock; }

    static QStringList tabNames();
    static QString listViewId(int tab);
    int selectedTab() const { return m_tab; }
    void selectWatchPageTab(int position);
    // The selected tab's feed: the group's keys, or the market tab's request.
    void runTabFeed();

    const QString& filterText() const { return m_filter; }
    void setWatchPageFilter(const QString& text);
    void clearWatchPageFilter();

    QString selectedIndex() const { return m_index; }
    QString selectedSector() const { return m_sector; }
    void selectWatchPageIndex(const QString& name);
    // The Index tab's index once the groups have loaded: the first of the home page's index
    // names that holds "KSE100" (none: the empty name); nothing while the home holds no names.
    void selectWatchIndexDefault();
    void selectWatchPageSector(const QString& name);
    // Pull-to-refresh of a market tab (1 to 6): one request per 15 seconds per tab, after the
    // message server is asked to connect.
    void refreshMarketTab(int tab);
    bool refreshAllowed(int tab) const { return m_refreshAllowed.at(tab - 1); }

    int sortIndex() const { return m_sort; }
    // False when the position is the current one (the sheet then stays open).
    bool selectSortType(int position);

    // A market tab's rows as shown: ordered by the sort, then filtered. The order and the
    // filter are kept between calls and worked out again only when a change can move them:
    // rows added or cleared, another sort, filter or master list, or a tick that changed a
    // row's sorted figure out of order with its neighbours (or its name, which the filter reads).
    QVector<Row> shownTabRows(int tab) const;
    const QVector<Row>& marketRows(int tab) const { return m_market.at(tab - 1); }

    // Favourite groups.
    const watch::WatchListGroups& groups() const { return m_store.groups(); }
    int selectedGroup() const { return qMax(0, m_store.selectedIndex()); }
    bool isSaving() const { return m_store.isSaving(); }
    const QVector<Row>& favouriteRows() const { return m_favourites; }
    QString highlightedKey() const { return m_highlight; }
    void selectWatchListGroup(int position);
    // Group names: letters, digits and single blanks, at most 20, none leading.
    static std::optional<QString> groupNameValidator(const QString& text);
    static QString acceptGroupNameEdit(const QString& before, const QString& edited);
    bool createWatchListGroup(const QString& name);
    bool renameWatchListGroup(int position, const QString& name);
    bool deleteWatchListGroup(int position);

    void addFavouriteFromSearch(const watch::SymbolEntity& picked);
    // The symbol search page's add: the first group takes the key (a group is made when the
    // user has none); gives the text to show. The shown rows are not rebuilt.
    QString addSymbolToFirstGroup(const QString& market, const QString& symbolCode);
    void deleteFavouriteRow(const QString& key);
    void moveFavouriteToTop(const QString& key);
    void moveFavouriteToBottom(const QString& key);
    // The Drag And Save page's order, as row keys; the group takes it and is saved.
    void saveDragAndSaveOrder(const QStringList& keys);

    // Live data from the page-set feed router.
    void onShortRows(const QJsonArray& rows);
    // Single short rows come through the session's short-stream holder: each row it raises
    // updates the shown market tab's rows of that symbol, which then redraw under the
    // holder's own refresh id.
    void followShortStream(watch::ShortSymbolStreamController& holder);
    void onFavouriteQuotes(const QVector<Row>& quotes);
    void onQuote(const Row& quote);
    // A window of single ticks: each favourite row of a quote is written over, and one
    // updated() names the rows that changed.
    void onQuotes(const QVector<Row>& quotes);
    // Short rows that come between the two are applied at the end, with one updated() for the
    // window; outside a window each applies at once.
    void beginShortTicks();
    void endShortTicks();
    void onTopMovers(const QString& kind, const QJsonValue& data);

Q_SIGNALS:
    void updated(const QStringList& ids);
    // The favourites list should scroll to the row at the position.
    void favouriteRevealed(int position);

private:
    QString marketRequest(int tab) const;
    void sendMarketRequest(int tab);
    void rebuildWatchRows();
    void revealAfterAdd(const QString& symbolCode);
    void fillFromMaster(Row& row) const;
    void takeShortRow(const QString& id, const watch::SymbolStreamEntity& latest);
    struct ShortTick;
    // Writes the ticks over the shown market tab's rows; gives the ids of those that hit one.
    QStringList applyShortTicks(const QVector<ShortTick>& ticks);
    // Rows were added to or cleared from a market tab: its shown order is made anew.
    void marketRowsChanged() { ++m_marketRevision; }
    void orderShownRows(int tab) const;
    void reorderShownRows() const;
    void subscribeSelectedGroup();
    void send(const QString& text);
    void emitUpdated(const QStringList& ids) { Q_EMIT updated(ids); }
    const watch::SymbolMaster* master() const {
        return m_ports.master ? m_ports.master() : nullptr;
    }

    engine::Clock& m_clock;
    watch::WatchListStore& m_store;
    Ports m_ports;
    int m_tab = 0;
    int m_sort = 0;
    QString m_filter;
    QString m_index = kDefaultIndex;
    QString m_sector;
    std::array<bool, 6> m_refreshAllowed{true, true, true, true, true, true};
    std::array<QVector<Row>, 6> m_market;
    QVector<Row> m_favourites;
    // Each favourite key's row, kept between windows; a place that no longer holds its key
    // makes the table again.
    QHash<QString, qsizetype> m_favouritePlaces;
    QString m_highlight;
    bool m_seedAsked = false;

    struct ShortTick {
        QString id;
        watch::SymbolStreamEntity latest;
    };
    bool m_inShortTicks = false;
    QVector<ShortTick> m_shortTicks;
    quint64 m_marketRevision = 0;
    // The shown market tab's row places by key, as of a revision of its rows.
    struct Places {
        int tab = -1;
        quint64 revision = 0;
        QMultiHash<QString, qsizetype> byKey;
    };
    Places m_places;
    // What the last shownTabRows worked out: for each shown symbol the place of its newest row
    // in the tab's rows and the place where it first appeared (ties keep that order).
    struct ShownRow {
        qsizetype newest = 0;
        qsizetype first = 0;
    };
    struct ShownOrder {
        int tab = -1;
        int sort = -1;
        QString filter;
        quint64 revision = 0;
        const watch::SymbolMaster* master = nullptr;
        QVector<ShownRow> rows;
        bool figuresMoved = false; // a tick changed a sorted figure
        QVector<qsizetype> moved;  // the tab rows whose sorted figure a tick changed
        bool movedAll = false;     // more than the tab holds: take every row as moved
        // Kept between windows so that a window's re-sort allocates nothing.
        std::vector<char> movedMark;
        QVector<ShownRow> taken;
        bool namesMoved = false; // a tick changed a name
    };
    mutable ShownOrder m_shown;
    mutable const watch::SymbolMaster* m_namesOf = nullptr;
    mutable qsizetype m_namesCount = -1;
    mutable QHash<QString, QString> m_names;
};

} // namespace app::page_set
