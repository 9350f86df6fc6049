/*
 * Keeps the rows of the favourite groups and of six market tabs in step with the store, the feed
 * and the views. User actions change the state, send feed requests and emit updated() with the
 * view ids to redraw; feed replies and ticks come back through the on... handlers and the
 * short-stream path. Market rows stay in arrival order, and shownTabRows works out their sorted,
 * filtered order on demand as places into them. Code that adds or clears market rows must
 * therefore call marketRowsChanged(), and code that moves favourite rows must clear
 * m_favouritePlaces.
 */
#include "app/page_set/page_set_watch_controller.h"

#include "app/connections/socket_messages.h"
#include "app/connections/symbol_key.h"
#include "app/core/root/home_start.h"
#include "app/page_set/page_set_home.h"
#include "app/page_set/page_set_watch_lists.h"
#include "app/watch/short_symbol_stream_controller.h"

#include <QMultiHash>
#include <QPointer>
#include <QRegularExpression>

namespace app::page_set {

namespace sm = connections::socket_messages;
namespace lists = watch_lists;

namespace {
// Ids that updated() carries to say which views must redraw.
const QString kFavouriteRowsId = QStringLiteral("SymbolStreamFavourite");
const QString kGroupStripId = QStringLiteral("WatchListPageFavouriteSubList");
const QString kManageGroupsId = QStringLiteral("WatchListPageManageGroups");

// Walks the rows and gives the first one with the key, or -1, which callers test with at >= 0
// before indexing.
qsizetype indexOfKey(const QVector<PageSetWatchController::Row>& rows, const QString& key) {
    for (qsizetype i = 0; i < rows.size(); ++i)
        if (rows.at(i).key() == key)
            return i;
    return -1;
}
} // namespace

// The clock and the store are held by reference, so both must outlive the controller. Nothing is
// loaded or sent before start().
PageSetWatchController::PageSetWatchController(engine::Clock& clock, watch::WatchListStore& store,
                                               Ports ports, QObject* parent)
    : QObject(parent)
    , m_clock(clock)
    , m_store(store)
    , m_ports(std::move(ports)) {}

QCoro::Task<> PageSetWatchController::start() {
    // The controller can be destroyed while the load is awaited; the guarded pointer then reads
    // null and the coroutine ends without touching members.
    QPointer<PageSetWatchController> self(this);
    co_await m_store.load();
    if (!self)
        co_return;
    // The stored keys exist only after the load, so the rows are built here, as blanks that quotes
    // fill later.
    rebuildWatchRows();
    emitUpdated({kGroupStripId, kFavouriteRowsId});
    selectWatchIndexDefault();
    // A user without groups gets "Favourite 1" from the busiest symbols of the day.
    if (m_store.isLoaded() && m_store.groups().isEmpty() && !m_seedAsked) {
        // Set before sending so that a second start() does not ask again. The reply lands in
        // onTopMovers, which makes the group.
        m_seedAsked = true;
        send(QLatin1String(core::MobileHomeStart::topMoversRequest));
    }
    // An unset watchTabShown port counts as not shown here. For a user still without groups,
    // subscribeSelectedGroup sends nothing and onTopMovers subscribes later.
    if (m_ports.watchTabShown && m_ports.watchTabShown() && m_tab == 0)
        subscribeSelectedGroup();
}

QStringList PageSetWatchController::tabNames() {
    return watchTabNames();
}

// Tabs 1 to 6 map to entries 0 to 5; tab 0 and any position out of range fall back to the
// favourites list.
QString PageSetWatchController::listViewId(int tab) {
    static const QStringList ids{QStringLiteral("WatchListPageShariahListView"),
                                 QStringLiteral("WatchListPageIndexListView"),
                                 QStringLiteral("WatchListPageSectorListView"),
                                 QStringLiteral("WatchListPageFutureListView"),
                                 QStringLiteral("WatchListPageETFListView"),
                                 QStringLiteral("WatchListPageBNBListView")};
    return tab >= 1 && tab <= 6 ? ids.at(tab - 1) : kFavouriteRowsId;
}

// Without the port the message is dropped silently, and the port's result is not looked at.
void PageSetWatchController::send(const QString& text) {
    if (m_ports.sendOnFeedServer)
        m_ports.sendOnFeedServer(text);
}

// Choosing the current tab again does nothing, so the feed is not asked twice. The filter belongs
// to the tab being left and is cleared on each change.
void PageSetWatchController::selectWatchPageTab(int position) {
    if (position == m_tab || position < 0 || position >= kTabCount)
        return;
    m_tab = position;
    clearWatchPageFilter();
    emitUpdated(
        {QStringLiteral("SymbolFilterButton"), QStringLiteral("WatchListPageBodyPlaceholder")});
    // Both unsubscribes go out before runTabFeed asks for the new tab, so that they end the old
    // tab's stream and not the new one's.
    send(sm::unsubscribeAllMarketFeed2());
    send(sm::unsubscribeAllMarketFeed());
    runTabFeed();
}

// Tab 0 keeps its favourite rows and their figures. A market tab starts from nothing: onShortRows
// only appends, so rows left from an earlier visit would stand beside the new reply.
void PageSetWatchController::runTabFeed() {
    if (m_tab == 0) {
        rebuildWatchRows();
        subscribeSelectedGroup();
        emitUpdated({kFavouriteRowsId});
        return;
    }
    // m_market has no slot for the favourites, so tab n uses slot n - 1; tab 2 is slot 1.
    m_market[m_tab - 1].clear();
    marketRowsChanged();
    sendMarketRequest(m_tab);
    emitUpdated({listViewId(m_tab)});
}

// Tab 3 is the sector tab and needs its name turned into a code; the other tabs go by tab number
// and index name. An empty result means there is nothing to ask, and sendMarketRequest then sends
// nothing.
QString PageSetWatchController::marketRequest(int tab) const {
    if (tab != 3)
        return watchViewRequest(tab, m_index);
    if (m_sector.isEmpty())
        return {};
    // The chosen name stands for the first sector whose name holds it.
    QString code;
    if (const watch::SymbolMaster* m = master()) {
        for (const watch::SectorEntity& s : m->symbolList().sectors)
            if (s.sectorName.contains(m_sector)) {
                code = s.sectorCode;
                break;
            }
    }
    return sm::pageSetSectorFeed(code);
}

void PageSetWatchController::sendMarketRequest(int tab) {
    const QString request = marketRequest(tab);
    if (!request.isEmpty())
        send(request);
}

// The filter is stored trimmed and in upper case: " abc " becomes "ABC". No rows are touched here;
// the next shownTabRows call sees that the text differs from the one it last used and orders the
// tab again.
void PageSetWatchController::setWatchPageFilter(const QString& text) {
    m_filter = text.trimmed().toUpper();
    QStringList ids{QStringLiteral("WatchListPageFilterField")};
    for (int tab = 1; tab <= 6; ++tab)
        ids << listViewId(tab);
    emitUpdated(ids);
}

// The check avoids a redraw of all the market lists when no filter is set.
void PageSetWatchController::clearWatchPageFilter() {
    if (!m_filter.isEmpty())
        setWatchPageFilter(QString());
}

void PageSetWatchController::selectWatchPageIndex(const QString& name) {
    if (name == m_index)
        return;
    m_index = name;
    // Rows of the former index go before the request, because the reply is appended to whatever
    // the slot holds.
    m_market[1].clear();
    marketRowsChanged();
    send(sm::pageSetIndexFeed(name));
    emitUpdated({listViewId(2), QStringLiteral("IndexDropdownButton")});
}

// Only sets the choice and sends no request: m_index is read by marketRequest when the tab is next
// opened or refreshed. Without any names the index set earlier stays.
void PageSetWatchController::selectWatchIndexDefault() {
    const QStringList names = m_ports.indexNames ? m_ports.indexNames() : QStringList{};
    if (names.isEmpty())
        return;
    QString pick;
    for (const QString& name : names) {
        if (name.contains(kDefaultIndex)) {
            pick = name;
            break;
        }
    }
    m_index = pick;
    emitUpdated({QStringLiteral("IndexDropdownButton")});
}

// As with the index, the old rows go first and the reply fills the list. An empty name leaves the
// list empty, since marketRequest then gives no request.
void PageSetWatchController::selectWatchPageSector(const QString& name) {
    if (name == m_sector)
        return;
    m_sector = name;
    m_market[2].clear();
    marketRowsChanged();
    sendMarketRequest(3);
    emitUpdated({listViewId(3), QStringLiteral("updateSectorList"),
                 QStringLiteral("SectorDropdownButton")});
}

// The range check comes before the array read, as tab 0 would index slot -1. Each tab has its own
// lock: after a pull on tab 2, another one 10 seconds later is ignored, while tab 3 can still be
// refreshed.
void PageSetWatchController::refreshMarketTab(int tab) {
    if (tab < 1 || tab > 6 || !m_refreshAllowed[tab - 1])
        return;
    m_refreshAllowed[tab - 1] = false;
    // The reply may come on a message link that is down: it is asked up before the request.
    if (m_ports.connectMessageServer)
        m_ports.connectMessageServer();
    m_market[tab - 1].clear();
    marketRowsChanged();
    sendMarketRequest(tab);
    QStringList ids{listViewId(tab)};
    if (tab == 2)
        ids << QStringLiteral("IndexDropdownButton");
    if (tab == 3)
        ids << QStringLiteral("SectorDropdownButton");
    emitUpdated(ids);
    // The tab is captured by value, so the lock that opens is the one that was closed, whichever
    // tab is selected by then.
    m_clock.singleShot(kRefreshLockMs, this, [this, tab] { m_refreshAllowed[tab - 1] = true; });
}

// A position outside the labels gives false too. The rows are not sorted here: shownTabRows
// compares the sort it last used with m_sort.
bool PageSetWatchController::selectSortType(int position) {
    if (position == m_sort || position < 0 || position >= lists::sortTypeLabels().size())
        return false;
    m_sort = position;
    QStringList ids{QStringLiteral("SortTypeBottomSheet"),
                    QStringLiteral("WatchListPageSortHeader")};
    for (int tab = 1; tab <= 6; ++tab)
        ids << listViewId(tab);
    emitUpdated(ids);
    return true;
}

// Takes one of three paths: a full ordering when the inputs changed, a cheaper re-sort when only
// figures moved, or the kept order as it is. The kept order holds places, not rows, so the figures
// copied out are current even when the order is reused.
QVector<PageSetWatchController::Row> PageSetWatchController::shownTabRows(int tab) const {
    if (tab < 1 || tab > 6)
        return {};
    // Only one tab's order is kept, so asking for another tab replaces it. The revision must match
    // because the kept places index into the tab's rows and would point wrongly after a clear or
    // an append.
    const bool same = m_shown.tab == tab && m_shown.sort == m_sort && m_shown.filter == m_filter &&
                      m_shown.revision == m_marketRevision && m_shown.master == master();
    // A changed name matters only with a filter set, where it can bring a row in or drop it; a
    // re-sort of the rows already shown would miss that.
    if (!same || (m_shown.namesMoved && !m_filter.isEmpty()))
        orderShownRows(tab);
    else if (m_shown.figuresMoved)
        reorderShownRows(); // the same rows pass the filter: only their order moved
    // All the marks are dropped whichever path ran, since the order now reflects every tick so
    // far. resize(0) empties the list but keeps its memory for the next ticks.
    m_shown.figuresMoved = false;
    m_shown.namesMoved = false;
    m_shown.moved.resize(0);
    m_shown.movedAll = false;
    const QVector<Row>& rows = m_market.at(tab - 1);
    QVector<Row> out;
    out.reserve(m_shown.rows.size());
    for (const ShownRow& r : m_shown.rows)
        out.append(rows.at(r.newest));
    return out;
}

void PageSetWatchController::orderShownRows(int tab) const {
    // As lists::orderTabRows then lists::filterTabRows, by places: the newest row of a symbol
    // stands where the symbol first appeared, equal figures keep that order.
    const QVector<Row>& rows = m_market.at(tab - 1);
    // Maps a key to its entry in unique. For rows A, B, A the entries become {newest 2, first 0}
    // and {newest 1, first 1}: the third row only moves A's newest place, so A shows its latest
    // figures but keeps its turn before B.
    QHash<QString, qsizetype> at;
    QVector<ShownRow> unique;
    unique.reserve(rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QString key = rows.at(i).key();
        if (const auto it = at.constFind(key); it != at.cend()) {
            unique[*it].newest = i;
        } else {
            at.insert(key, unique.size());
            unique.append({i, i});
        }
    }
    const int sort = m_sort;
    const bool down = lists::sortDescending(sort);
    // The stable sort starts from first-appearance order, so equal figures keep it. Descending
    // order flips the test instead of reversing the list, which would turn the ties round as well;
    // both tests are false for equal rows, as a strict ordering needs.
    std::stable_sort(unique.begin(), unique.end(), [&](const ShownRow& a, const ShownRow& b) {
        const int c = lists::compareTabRows(rows.at(a.newest), rows.at(b.newest), sort);
        return down ? c > 0 : c < 0;
    });
    const watch::SymbolMaster* m = master();
    if (!m_filter.isEmpty()) {
        // The master list's names, made once per list rather than per call.
        const qsizetype count = m ? m->symbolList().symbols.size() : -1;
        // The name map counts as current while both the master's address and its symbol count are
        // the same. Without a master the count is -1, which matches the starting values, so the
        // empty map is used as it stands.
        if (m != m_namesOf || count != m_namesCount) {
            m_names = m ? lists::symbolNameMap(m->symbolList().symbols) : QHash<QString, QString>{};
            m_namesOf = m;
            m_namesCount = count;
        }
        // Filtering after the sort only removes entries, so the order of the rest holds.
        unique.removeIf([&](const ShownRow& r) {
            return !lists::tabRowMatches(rows.at(r.newest), m_filter, m_names);
        });
    }
    // These are the inputs that shownTabRows compares on its next call; one left out here would
    // let an outdated order be reused.
    m_shown.tab = tab;
    m_shown.sort = m_sort;
    m_shown.filter = m_filter;
    m_shown.revision = m_marketRevision;
    m_shown.master = m;
    m_shown.rows = std::move(unique);
}

// Runs only when tab, revision, sort and filter still match, so every kept place is valid in the
// tab's rows and the set of shown symbols stays the same.
void PageSetWatchController::reorderShownRows() const {
    // The order orderShownRows gives: by the figure, equal figures where they first appeared.
    // The rows whose figure did not change are still in that order among themselves, so only
    // those that did are taken out and put back where their figure now stands; with many rows
    // changed, one sort of all costs less.
    const QVector<Row>& rows = m_market.at(m_shown.tab - 1);
    const int sort = m_shown.sort;
    const bool down = lists::sortDescending(sort);
    // The first place breaks ties, so no two entries are equal. That lets std::sort, which is not
    // stable, and lower_bound give the same order as the stable sort in orderShownRows.
    const auto before = [&](const ShownRow& a, const ShownRow& b) {
        const int c = lists::compareTabRows(rows.at(a.newest), rows.at(b.newest), sort);
        return c != 0 ? (down ? c > 0 : c < 0) : a.first < b.first;
    };
    QVector<ShownRow>& shown = m_shown.rows;
    std::vector<char>& marked = m_shown.movedMark;
    // One mark per tab row, so a row that several ticks moved counts once.
    marked.assign(size_t(rows.size()), 0);
    for (const qsizetype at : std::as_const(m_shown.moved))
        marked[size_t(at)] = 1;
    // Counts only rows that are shown: a tick on a filtered-out row or on an older duplicate sets
    // a mark that no entry's newest place reads.
    qsizetype changed = 0;
    for (const ShownRow& r : std::as_const(shown))
        changed += marked[size_t(r.newest)];
    // Sorts everything when more than two thirds of the shown rows changed. With 9 shown, 6
    // changed gives 18 > 18, which is false, so they are put back singly; 7 gives 21 > 18 and a
    // full sort.
    if (m_shown.movedAll || changed * 3 > shown.size() * 2) {
        std::sort(shown.begin(), shown.end(), before);
        return;
    }
    QVector<ShownRow>& taken = m_shown.taken;
    taken.resize(0);
    qsizetype kept = 0;
    // Closes the gaps in place: kept never runs ahead of i, so no entry is written over before it
    // is read.
    for (qsizetype i = 0; i < shown.size(); ++i) {
        if (marked[size_t(shown.at(i).newest)])
            taken.append(shown.at(i));
        else
            shown[kept++] = shown.at(i);
    }
    shown.resize(kept);
    // What is left is sorted, and each insertion keeps it so, which lower_bound relies on.
    // Example, descending with figures 9, 7, 5: if 7 becomes 10, it is taken out, 9 and 5 remain,
    // and it goes back in at the front.
    for (const ShownRow& r : std::as_const(taken))
        shown.insert(std::lower_bound(shown.begin(), shown.end(), r, before), r);
}

// A row that already has a name returns at once, even if its image or status is empty. Otherwise
// the name comes from the master, and the other fields are filled only where the row has none.
void PageSetWatchController::fillFromMaster(Row& row) const {
    const watch::SymbolMaster* m = master();
    if (!m || !row.symbolName.isEmpty())
        return;
    const watch::SymbolEntity e = m->findSymbolByMarket(row.marketCode, row.symbolCode);
    row.symbolName = e.symbolName;
    if (row.symbolImg.isEmpty())
        row.symbolImg = e.symbolImg;
    if (row.isSharia.isEmpty())
        row.isSharia = e.shariaStatus;
    if (row.securityStatus.isEmpty())
        row.securityStatus = e.securityStatus;
}

// Makes the rows follow the store's selected keys in their order. A key that already has a row
// keeps it with its figures; a new key starts with codes and master data only. Change the store
// before calling this.
void PageSetWatchController::rebuildWatchRows() {
    const QStringList keys = m_store.selectedKeys();
    QVector<Row> rows;
    rows.reserve(keys.size());
    for (const QString& key : keys) {
        if (const qsizetype at = indexOfKey(m_favourites, key); at >= 0) {
            rows.append(m_favourites.at(at));
            continue;
        }
        Row blank;
        // The key is split at its first underscore only, so "REG_AB_C" gives market "REG" and
        // symbol "AB_C".
        blank.marketCode = key.section(u'_', 0, 0);
        blank.symbolCode = key.section(u'_', 1);
        fillFromMaster(blank);
        rows.append(blank);
    }
    m_favourites = rows;
    // The places were indexes into the old rows.
    m_favouritePlaces.clear();
}

// Sends the whole key list of the selected group, which may be empty; without a group nothing goes
// out.
void PageSetWatchController::subscribeSelectedGroup() {
    if (m_store.groups().isEmpty())
        return;
    send(sm::subscribeMarketFeedPlain(m_store.selectedKeys()));
}

void PageSetWatchController::selectWatchListGroup(int position) {
    if (position == selectedGroup() || position < 0 || position >= m_store.groups().size())
        return;
    // The store must switch first, because rebuildWatchRows and subscribeSelectedGroup both read
    // the selected group's keys from it.
    m_store.setSelectedIndex(position);
    // Emptied so that the rebuild starts from blank rows; otherwise a symbol held by both groups
    // would carry its old row over.
    m_favourites.clear();
    m_favouritePlaces.clear();
    rebuildWatchRows();
    send(sm::unsubscribeAllMarketFeed());
    subscribeSelectedGroup();
    emitUpdated({kGroupStripId, kFavouriteRowsId});
}

// Gives the message to show, or nullopt for a valid name, so a result that tests true means the
// name is refused.
std::optional<QString> PageSetWatchController::groupNameValidator(const QString& text) {
    if (text.isEmpty())
        return QStringLiteral("Please enter group name");
    if (text.size() < 3)
        return QStringLiteral("Group name should be at least 3 characters long");
    return std::nullopt;
}

// Works on each edit of the name field: characters outside the set are dropped, the rest is cut to
// 20, and a leading or double blank brings back the text from before. "A-B" becomes "AB", but "A -
// B" becomes "A  B" once the dash is gone and is turned down.
QString PageSetWatchController::acceptGroupNameEdit(const QString& before, const QString& edited) {
    static const QRegularExpression notAllowed(QStringLiteral("[^a-zA-Z0-9 ]"));
    QString text = edited;
    text.remove(notAllowed);
    text.truncate(20);
    if (text.startsWith(u' ') || text.contains(QStringLiteral("  ")))
        return before;
    return text;
}

bool PageSetWatchController::createWatchListGroup(const QString& name) {
    if (name.isEmpty() || groupNameValidator(name))
        return false;
    m_store.appendList(name);
    m_favourites.clear();
    m_favouritePlaces.clear();
    send(sm::unsubscribeAllMarketFeed());
    // The empty key list matches the rows just emptied: a new group has no symbols to follow yet.
    send(sm::subscribeMarketFeedPlain({}));
    emitUpdated({kGroupStripId, kManageGroupsId, kFavouriteRowsId});
    return true;
}

bool PageSetWatchController::renameWatchListGroup(int position, const QString& name) {
    if (name.isEmpty() || groupNameValidator(name) || position < 0 ||
        position >= m_store.groups().size())
        return false;
    m_store.renameList(position, name.trimmed());
    emitUpdated({kGroupStripId, kManageGroupsId});
    return true;
}

// The last group cannot be deleted, so a user who has groups keeps at least one.
bool PageSetWatchController::deleteWatchListGroup(int position) {
    if (m_store.groups().size() <= 1 || position < 0 || position >= m_store.groups().size())
        return false;
    m_favourites.clear();
    m_favouritePlaces.clear();
    send(sm::unsubscribeAllMarketFeed());
    // Removed before the rebuild, so that the rows and the subscription come from the group the
    // store selects afterwards.
    m_store.removeList(position);
    rebuildWatchRows();
    subscribeSelectedGroup();
    emitUpdated({kGroupStripId, kFavouriteRowsId, kManageGroupsId});
    return true;
}

// A symbol already in the group is highlighted for two seconds instead of being added again. Both
// outcomes end in revealAfterAdd, which also closes the dialog opened here. A pick that gives no
// key is ignored.
void PageSetWatchController::addFavouriteFromSearch(const watch::SymbolEntity& picked) {
    const QString key = connections::symbol_key::make(picked.market, picked.symbolCode);
    if (key.isEmpty())
        return;
    const QString label = picked.market + u' ' + picked.symbolCode;
    QStringList keys = m_store.selectedKeys();
    if (keys.contains(key)) {
        if (m_ports.successDialog)
            m_ports.successDialog(label + QStringLiteral(" Already Exist"));
        // Set before the redraw, which reads it through highlightedKey().
        m_highlight = key;
        emitUpdated({kFavouriteRowsId});
        m_clock.singleShot(kHighlightMs, this, [this] {
            m_highlight.clear();
            emitUpdated({kFavouriteRowsId});
        });
        revealAfterAdd(picked.symbolCode);
        return;
    }
    // A user without any group gets one to hold the symbol.
    m_store.ensureWatchListExists();
    keys.append(key);
    m_store.setSelectedKeys(keys);
    rebuildWatchRows();
    // The full list is sent, not just the new key.
    send(sm::subscribeMarketFeedPlain(keys));
    if (m_ports.successDialog)
        m_ports.successDialog(label + QStringLiteral(" Added Successfully"));
    emitUpdated({kGroupStripId, kFavouriteRowsId});
    revealAfterAdd(picked.symbolCode);
}

void PageSetWatchController::revealAfterAdd(const QString& symbolCode) {
    m_clock.singleShot(kRevealMs, this, [this, symbolCode] {
        // Checked when the timer fires, not when the symbol was added, as the user may have left
        // the list in the meantime. The dialog closes either way.
        const bool listShown = m_tab == 0 && (!m_ports.watchTabShown || m_ports.watchTabShown());
        for (qsizetype i = 0; listShown && i < m_favourites.size(); ++i) {
            if (m_favourites.at(i).symbolCode == symbolCode) {
                Q_EMIT favouriteRevealed(int(i));
                break;
            }
        }
        if (m_ports.closeSuccessDialog)
            m_ports.closeSuccessDialog();
    });
}

QString PageSetWatchController::addSymbolToFirstGroup(const QString& market,
                                                      const QString& symbolCode) {
    const QString label = market + u' ' + symbolCode;
    const QString key = connections::symbol_key::make(market, symbolCode);
    if (key.isEmpty())
        return {};
    // first() needs a non-empty list, so a group is made sure of before the groups are read.
    if (m_store.ensureWatchListExists())
        emitUpdated({kGroupStripId});
    watch::WatchListGroups groups = m_store.groups();
    if (groups.first().keys.contains(key))
        return label + QStringLiteral(" Already Exist");
    // The change is made on a copy and reaches the store through setGroups. No feed message is
    // sent from here.
    groups.first().keys.append(key);
    m_store.setGroups(groups);
    return label + QStringLiteral(" Added Successfully");
}

void PageSetWatchController::deleteFavouriteRow(const QString& key) {
    QStringList keys = m_store.selectedKeys();
    if (!keys.contains(key))
        return;
    // Only this key is unsubscribed; the rest of the group keeps streaming. The row is then
    // removed in place, so the others keep their figures.
    send(sm::unsubscribeMarketFeed({key}));
    keys.removeAll(key);
    if (const qsizetype at = indexOfKey(m_favourites, key); at >= 0) {
        m_favourites.removeAt(at);
        m_favouritePlaces.clear();
    }
    m_store.setSelectedKeys(keys);
    emitUpdated({kFavouriteRowsId});
}

// Changes keys and rows alike, so the two orders stay equal: with A, B, C, moving C gives C, A, B
// in both. The set of keys is unchanged, so the feed is told nothing.
void PageSetWatchController::moveFavouriteToTop(const QString& key) {
    QStringList keys = m_store.selectedKeys();
    if (!keys.contains(key))
        return;
    keys.removeAll(key);
    keys.prepend(key);
    if (const qsizetype at = indexOfKey(m_favourites, key); at >= 0) {
        m_favourites.move(at, 0);
        m_favouritePlaces.clear();
    }
    m_store.setSelectedKeys(keys);
    emitUpdated({kFavouriteRowsId});
}

void PageSetWatchController::moveFavouriteToBottom(const QString& key) {
    QStringList keys = m_store.selectedKeys();
    if (!keys.contains(key))
        return;
    keys.removeAll(key);
    keys.append(key);
    if (const qsizetype at = indexOfKey(m_favourites, key); at >= 0) {
        // Moving A of A, B, C is move(0, 2) and gives B, C, A, the same as removing and appending
        // its key.
        m_favourites.move(at, m_favourites.size() - 1);
        m_favouritePlaces.clear();
    }
    m_store.setSelectedKeys(keys);
    emitUpdated({kFavouriteRowsId});
}

// The filtered keys are stored before the rebuild, which finds the present rows by key, so the
// dragged rows keep their figures in the new order.
void PageSetWatchController::saveDragAndSaveOrder(const QStringList& keys) {
    const QStringList accepted = connections::symbol_key::acceptedKeys(keys);
    m_store.setSelectedKeys(accepted);
    rebuildWatchRows();
    send(sm::subscribeMarketFeedPlain(accepted));
    emitUpdated({kFavouriteRowsId});
}

// The rows do not say which tab asked for them, so they go to the selected one. Elements that give
// no row are skipped. A symbol may be appended twice; orderShownRows later merges its rows into
// one entry.
void PageSetWatchController::onShortRows(const QJsonArray& rows) {
    if (m_tab == 0 || (m_ports.watchTabShown && !m_ports.watchTabShown()))
        return;
    QVector<Row>& list = m_market[m_tab - 1];
    for (const QJsonValue& v : rows)
        if (auto row = lists::rowFromShortFeed(v, master(), m_ports.apiBaseUrl))
            list.append(*row);
    // The new revision makes both the key table in m_places and the kept shown order out of date.
    marketRowsChanged();
    emitUpdated({listViewId(m_tab)});
}

void PageSetWatchController::followShortStream(watch::ShortSymbolStreamController& holder) {
    // The holder's row is read while its signal is being handled, and takeShortRow copies it when
    // a window is open, so a later row cannot replace it before the window ends.
    connect(&holder, &watch::ShortSymbolStreamController::updated, this,
            [this, h = &holder](const QString& id) { takeShortRow(id, h->latest()); });
}

void PageSetWatchController::takeShortRow(const QString& id,
                                          const watch::SymbolStreamEntity& latest) {
    if (m_tab == 0)
        return;
    if (m_inShortTicks) {
        m_shortTicks.append({id, latest});
        return;
    }
    const QStringList ids = applyShortTicks({{id, latest}});
    if (!ids.isEmpty())
        emitUpdated(ids);
}

void PageSetWatchController::beginShortTicks() {
    m_inShortTicks = true;
}

// The window is closed and the queue swapped out before anything is applied, so a tick that
// arrives during the redraw is handled on its own. Ticks go to the tab selected now, matched by
// symbol; on the favourites tab they are dropped.
void PageSetWatchController::endShortTicks() {
    m_inShortTicks = false;
    QVector<ShortTick> ticks;
    ticks.swap(m_shortTicks);
    if (m_tab == 0 || ticks.isEmpty())
        return;
    const QStringList ids = applyShortTicks(ticks);
    if (!ids.isEmpty())
        emitUpdated(ids);
}

// Needs a market tab selected, since m_tab - 1 is the slot; both callers return early on tab 0.
// The codes and the number of rows stay as they are, so the key table remains valid and the
// revision is not raised.
QStringList PageSetWatchController::applyShortTicks(const QVector<ShortTick>& ticks) {
    QVector<Row>& rows = m_market[m_tab - 1];
    // The tab's places by key, kept until rows are added or cleared (a tick writes over a row
    // and moves none) rather than a walk of every row per tick; a lone tick without the table
    // walks the rows.
    const bool kept = m_places.tab == m_tab && m_places.revision == m_marketRevision;
    const bool table = kept || ticks.size() > 1;
    if (table && !kept) {
        m_places.byKey.clear();
        m_places.byKey.reserve(rows.size());
        for (qsizetype i = 0; i < rows.size(); ++i)
            m_places.byKey.insert(rows.at(i).key(), i);
        m_places.tab = m_tab;
        m_places.revision = m_marketRevision;
    }
    const QMultiHash<QString, qsizetype>& places = m_places.byKey;
    const bool shown = m_shown.tab == m_tab;
    QStringList ids;
    QVector<qsizetype> hits;
    for (const ShortTick& t : ticks) {
        const watch::SymbolStreamEntity& latest = t.latest;
        hits.clear();
        if (table) {
            // One symbol can have several rows in a tab, and every one of them is updated.
            const auto [from, to] = places.equal_range(
                connections::symbol_key::make(latest.marketCode, latest.symbolCode));
            for (auto it = from; it != to; ++it)
                hits.append(*it);
        } else {
            for (qsizetype i = 0; i < rows.size(); ++i)
                if (rows.at(i).marketCode == latest.marketCode &&
                    rows.at(i).symbolCode == latest.symbolCode)
                    hits.append(i);
        }
        bool hit = false;
        for (const qsizetype at : hits) {
            Row& row = rows[at];
            // Changes are noted only when the kept order is this tab's; for another tab
            // shownTabRows orders everything anyway.
            if (shown) {
                Row after = row;
                after.lastTradePrice = latest.lastTradePrice;
                after.netChange = latest.netChange;
                after.netChangePercentage = latest.netChangePercentage;
                after.volume = latest.volume;
                // Compares the row with itself as it will be after the tick, under the current
                // sort. Zero means the sorted figure stays equal, so the order needs no work. This
                // must come before the row is written over.
                if (lists::compareTabRows(row, after, m_sort) != 0) {
                    m_shown.figuresMoved = true;
                    // Repeated ticks on a row add repeated entries, so the list is capped at the
                    // number of rows. In a tab of 3 rows the fourth change sets movedAll instead
                    // of growing the list.
                    if (m_shown.moved.size() < rows.size())
                        m_shown.moved.append(at);
                    else
                        m_shown.movedAll = true; // unread for long: one sort of all
                }
                if (row.symbolName != latest.symbolName)
                    m_shown.namesMoved = true;
            }
            row.symbolName = latest.symbolName;
            row.symbolImg = latest.symbolImg;
            row.lastTradePrice = latest.lastTradePrice;
            row.netChange = latest.netChange;
            row.netChangePercentage = latest.netChangePercentage;
            row.volume = latest.volume;
            row.securityStatus = latest.securityStatus;
            row.isSharia = latest.isSharia;
            hit = true;
        }
        if (hit) // the batch holds a key once
            ids.append(t.id);
    }
    return ids;
}

// With the favourites tab open and rows present, the quotes are merged: known keys are written
// over in place and unknown ones appended. Otherwise the quotes become the whole list, in the
// order received.
void PageSetWatchController::onFavouriteQuotes(const QVector<Row>& given) {
    QVector<Row> quotes = given;
    for (Row& q : quotes)
        fillFromMaster(q);
    if (m_tab == 0 && !m_favourites.isEmpty()) {
        for (const Row& q : quotes) {
            if (const qsizetype at = indexOfKey(m_favourites, q.key()); at >= 0)
                m_favourites[at] = q;
            else
                m_favourites.append(q);
        }
        m_favouritePlaces.clear();
    } else {
        m_favourites = quotes;
        m_favouritePlaces.clear();
    }
    emitUpdated({kFavouriteRowsId});
}

void PageSetWatchController::onQuote(const Row& quote) {
    onQuotes({quote});
}

void PageSetWatchController::onQuotes(const QVector<Row>& quotes) {
    if (quotes.isEmpty() || m_favourites.isEmpty())
        return;
    if (quotes.size() == 1) {
        // A lone quote: a walk costs less than the table.
        const qsizetype at = indexOfKey(m_favourites, quotes.first().key());
        if (at < 0)
            return;
        // The whole row is replaced, its names included, so the empty ones are looked up in the
        // master again.
        m_favourites[at] = quotes.first();
        fillFromMaster(m_favourites[at]);
        emitUpdated({QStringLiteral("WatchListPageSymbolStream_") + quotes.first().key()});
        return;
    }
    // Finds a favourite's row through the kept table. A place is used only if the row there still
    // has the quote's codes; an empty table or a place that fails this check leads to a rebuild.
    const auto placeOf = [this](const Row& quote) -> qsizetype {
        const auto it = m_favouritePlaces.constFind(quote.key());
        if (it != m_favouritePlaces.cend() && *it < m_favourites.size() &&
            m_favourites.at(*it).symbolCode == quote.symbolCode &&
            m_favourites.at(*it).marketCode == quote.marketCode)
            return *it;
        if (it == m_favouritePlaces.cend() && !m_favouritePlaces.isEmpty())
            return -1; // not a favourite: the table is cleared whenever the rows change
        m_favouritePlaces.clear();
        m_favouritePlaces.reserve(m_favourites.size());
        for (qsizetype i = 0; i < m_favourites.size(); ++i)
            if (const QString key = m_favourites.at(i).key(); !m_favouritePlaces.contains(key))
                m_favouritePlaces.insert(key, i); // a key's first row, as before
        return m_favouritePlaces.value(quote.key(), -1);
    };
    QStringList ids;
    for (const Row& quote : quotes) {
        const qsizetype at = placeOf(quote);
        if (at < 0)
            continue;
        Row& row = m_favourites[at];
        // A tick carries no names: the row keeps those it has rather than asking the master.
        QString name = std::move(row.symbolName), img = std::move(row.symbolImg),
                sharia = std::move(row.isSharia), status = std::move(row.securityStatus);
        row = quote;
        if (row.symbolName.isEmpty())
            row.symbolName = std::move(name);
        if (row.symbolImg.isEmpty())
            row.symbolImg = std::move(img);
        if (row.isSharia.isEmpty())
            row.isSharia = std::move(sharia);
        if (row.securityStatus.isEmpty())
            row.securityStatus = std::move(status);
        fillFromMaster(row);
        ids.append(QStringLiteral("WatchListPageSymbolStream_") + quote.key());
    }
    if (!ids.isEmpty())
        emitUpdated(ids);
}

// Seeds the first group and nothing more: once any group exists the reply is ignored, so it cannot
// replace the user's own lists. Data that is not an array counts as no entries.
void PageSetWatchController::onTopMovers(const QString& kind, const QJsonValue& data) {
    if (kind != u"topMoversByVol" || !m_store.isLoaded() || !m_store.groups().isEmpty())
        return;
    QStringList entries;
    for (const QJsonValue& v : data.toArray())
        entries << v.toString().trimmed();
    const QStringList keys = connections::symbol_key::acceptedKeys(entries);
    // Stored before the rebuild and the subscription, since both take their keys from the store.
    m_store.setGroups({{kSeedGroupName, keys}});
    rebuildWatchRows();
    emitUpdated({kGroupStripId, kFavouriteRowsId});
    if (m_tab == 0 && (!m_ports.watchTabShown || m_ports.watchTabShown()))
        subscribeSelectedGroup();
}

} // namespace app::page_set
