// The market watch's list operations behind its menus and tabs: adding to a list by position,
// removing a row, the card style's selection and the feed request of each tab.
#include "app/connections/socket_messages.h"
#include "app/connections/symbol_key.h"
#include "app/watch/watch_controller.h"

namespace app::watch {

namespace sk = app::connections::symbol_key;
namespace sm = app::connections::socket_messages;

void WatchController::setModernStyle(bool modern) {
    if (modern == m_modern)
        return;
    m_modern = modern;
    // Leaving the card style drops the price histories and flashes, so switching it on again
    // starts with none of the old points.
    if (!modern) {
        m_sparklines.clear();
        m_cardFlashes.clear();
    }
}

// Does nothing on another tab, where the quote rows belong to that tab and must stay. The feed is
// released before the rows are cleared.
void WatchController::resetCapWatchRows() {
    if (m_tab != Capwatch)
        return;
    unsubscribeWatchRows();
    m_quotes.clear();
    rebuildRowIndex();
    rebuildCapWatchGrids();
}

void WatchController::selectWatchRow(const QString& market, const QString& symbol) {
    if (market == m_selectedMarket && symbol == m_selectedSymbol)
        return;
    // Both fields are set before the signal, so a slot that reads selectedMarket() and
    // selectedSymbol() gets the new pair.
    m_selectedMarket = market;
    m_selectedSymbol = symbol;
    Q_EMIT selectionChanged();
}

// Sends the shown tab's feed request. A hidden panel sends nothing, so callers may rebuild rows
// without checking visibility first.
void WatchController::subscribeWatchListView() {
    if (!m_panelVisible)
        return;
    switch (m_tab) {
    case Shariah:
        m_feed.sendFeedMessage(sm::shariahFeedRequest());
        break;
    case Index:
        if (!m_indexCode.isEmpty())
            m_feed.sendFeedMessage(sm::indexFeedRequest(m_indexCode));
        break;
    case Sector: {
        // With no sector chosen yet, the first label becomes the stored choice, so
        // selectedSectorName() returns it from then on. If the master has no labels, the name
        // stays empty.
        if (m_sectorName.isEmpty()) {
            const QStringList labels = m_master.sectorLabels();
            if (!labels.isEmpty())
                m_sectorName = labels.first();
        }
        const QString code = m_master.sectorCodeOf(m_sectorName);
        // Without a code no request is sent; the log gives the name and the number of sector
        // labels, which tells an unloaded list from an unmatched name.
        if (code.isEmpty()) {
            m_log(QStringLiteral("DWatchList: no sector code for \"") + m_sectorName +
                  QStringLiteral("\" (options: ") +
                  QString::number(m_master.sectorLabels().size()) + u')');
            break;
        }
        m_feed.sendFeedMessage(sm::sectorFeedRequest(code));
        break;
    }
    case Future:
        m_feed.sendFeedMessage(sm::futuresFeedRequest());
        break;
    case Etf:
        m_feed.sendFeedMessage(sm::etfFeedRequest());
        break;
    case Bnb:
        m_feed.sendFeedMessage(sm::bondsFeedRequest());
        break;
    default:
        break; // Favourite subscribes its list; Capwatch loads over HTTP
    }
}

void WatchController::selectWatchIndex(const QString& code) {
    if (code.isEmpty() || code == m_indexCode)
        return;
    m_indexCode = code;
    // On another tab only the choice is kept; subscribeWatchListView() reads it when the Index tab
    // is next subscribed.
    if (m_tab != Index)
        return;
    reloadShownRows();
}

void WatchController::selectWatchSector(const QString& name) {
    if (name.isEmpty() || name == m_sectorName)
        return;
    m_sectorName = name;
    if (m_tab != Sector)
        return;
    reloadShownRows();
}

void WatchController::reloadWatchRows() {
    if (m_tab == Capwatch)
        return; // its rows come from the cap-watch load, not from the feed
    // A hidden panel released its rows already; releasing again would send a second unsubscribe.
    if (m_panelVisible)
        unsubscribeWatchRows();
    m_quotes.clear();
    rebuildRowIndex();
    // Favourite rows come from the stored list, and showSelectedList() also rebuilds the grid and
    // subscribes, so the feed request below is for the other tabs.
    if (m_tab == Favourite) {
        showSelectedList();
        return;
    }
    rebuildWatchGridRows();
    subscribeWatchListView();
}

// Used when the index or sector changes on its own tab: the old rows are released first, then the
// emptied grid is built and the new choice requested.
void WatchController::reloadShownRows() {
    unsubscribeWatchRows();
    m_quotes.clear();
    rebuildRowIndex();
    rebuildWatchGridRows();
    subscribeWatchListView();
}

int WatchController::addSymbolsToWatchList(int position, const QList<WatchPair>& pairs) {
    // Done before the groups are copied, so that position 0 is valid even when there were no
    // lists.
    m_store.ensureWatchListExists();
    WatchListGroups groups = m_store.groups();
    if (position < 0 || position >= groups.size())
        return 0;
    // A reference into the local copy: the store sees nothing until setGroups(), and an early
    // return leaves its lists without the new keys.
    QStringList& keys = groups[position].keys;
    int added = 0;
    for (const auto& [market, symbol] : pairs) {
        const QString s = symbol.trimmed().toUpper();
        if (s.isEmpty())
            continue;
        const QString key = sk::make(market, s);
        // Keys appended earlier in this loop are found too, so a pair given twice counts once. Two
        // equal new pairs and one listed pair give 1.
        if (key.isEmpty() || keys.contains(key))
            continue; // refused by the key check, or already listed
        keys.append(key);
        ++added;
    }
    if (added == 0)
        return 0;
    // Only the selected list on the Favourite tab has rows on screen; adding to another list just
    // saves it.
    const bool shown = m_tab == Favourite && position == m_store.selectedIndex();
    // The old rows are released before the store changes, and the longer list is subscribed as a
    // whole once its rows are rebuilt.
    if (shown)
        unsubscribeWatchRows();
    m_store.setGroups(std::move(groups)); // bumps the revision and saves
    if (shown) {
        rebuildQuoteRowsFromList();
        rebuildWatchGridRows();
        subscribeWholeList();
    }
    return added;
}

std::optional<QString>
WatchController::addSymbolsToWatchListFromMenu(const QString& value,
                                               const QList<WatchPair>& pairs) {
    // No position means the value belongs to another menu action, so the caller gets nullopt and
    // can handle it itself; an empty string means handled, with nothing to show.
    const std::optional<int> position = watchListPositionOfMenuValue(value);
    if (!position)
        return std::nullopt;
    const int added = addSymbolsToWatchList(*position, pairs);
    // Read after the add, which may have made the first list.
    const WatchListGroups& groups = m_store.groups();
    // A position past the lists names no list: nothing was added and nothing is said.
    if (*position >= groups.size())
        return QString();
    return addedToWatchListToast(added, int(pairs.size()), groups[*position].name);
}

bool WatchController::removeWatchRow(const QString& market, const QString& symbol) {
    if (m_tab != Favourite || !m_store.selectedList())
        return false;
    const QString key = sk::make(market, symbol);
    // The key is checked against the stored list, not the quote rows, so true is returned only for
    // a symbol the list held.
    if (key.isEmpty() || !m_store.selectedKeys().contains(key))
        return false;
    removeWatchQuoteRow(key);
    return true;
}

} // namespace app::watch
