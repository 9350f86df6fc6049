// The market watch's header operations: choosing a watch list, the "Search symbol" field and
// moving a listed row to another market of its symbol.
#include "app/connections/symbol_key.h"
#include "app/watch/watch_controller.h"

namespace app::watch {

namespace sk = app::connections::symbol_key;

// Choosing the current list again does nothing, so its rows are not released and subscribed a
// second time.
void WatchController::selectWatchList(int index) {
    const int count = int(m_store.groups().size());
    if (index < 0 || index >= count || index == m_store.selectedIndex())
        return;
    if (m_tab != Favourite) {
        m_store.setSelectedIndex(index); // shown when Favourite is chosen again
        return;
    }
    // The feed is released while the selection and quote rows still describe the old list; after
    // the next lines they no longer do.
    unsubscribeWatchRows();
    m_store.setSelectedIndex(index);
    m_quotes.clear();
    rebuildRowIndex();
    showSelectedList();
}

// An equal symbol returns at once; otherwise the first prefix match beats the first inner match,
// wherever each stands. With rows AHBL and HBLX, typing " hbl " sets contains to 0 and starts to
// 1, so row 1 is returned.
int WatchController::searchWatchRowIndex(const QString& typed) const {
    const QString s = typed.trimmed().toUpper();
    if (s.isEmpty())
        return -1;
    int starts = -1;
    int contains = -1;
    for (int i = 0; i < m_quotes.size(); ++i) {
        const QString symbol = m_quotes[i].symbolCode().trimmed().toUpper();
        if (symbol == s)
            return i;
        if (starts < 0 && symbol.startsWith(s))
            starts = i;
        else if (contains < 0 && symbol.contains(s))
            contains = i;
    }
    return starts >= 0 ? starts : contains;
}

void WatchController::searchWatchGrid(const QString& typed) {
    const QString s = typed.trimmed().toUpper();
    if (s != m_searchText) {
        m_searchText = s;
        Q_EMIT searchTextChanged(s);
    }
    // Sent even when the text is unchanged, so repeating a search reveals its match again. Empty
    // text ends here, because its row index is -1.
    Q_EMIT searchCleared();
    const int row = searchWatchRowIndex(s);
    if (row >= 0)
        Q_EMIT revealSymbol(m_quotes[row].marketCode(), m_quotes[row].symbolCode());
}

bool WatchController::revealShownSymbol(const QString& market, const QString& symbol) {
    int row = findWatchRowIndex(market, symbol);
    // Runs only when the exact market lookup failed, and stops at the first row with the symbol.
    // The comparison is case-sensitive, unlike the search.
    for (int i = 0; row < 0 && i < m_quotes.size(); ++i)
        if (m_quotes[i].symbolCode() == symbol)
            row = i;
    if (row < 0)
        return false;
    Q_EMIT revealSymbol(m_quotes[row].marketCode(), m_quotes[row].symbolCode());
    return true;
}

bool WatchController::switchWatchRowMarket(const QString& market, const QString& symbol,
                                           const QString& newMarket) {
    if (m_tab != Favourite || newMarket == market)
        return false;
    // An empty symbol code means the master has no such symbol in the new market, so the row stays
    // as it is.
    const SymbolEntity entity = m_master.findSymbolByMarket(newMarket, symbol);
    if (entity.symbolCode.isEmpty())
        return false;
    const QString oldKey = sk::make(market, symbol);
    if (!m_store.selectedKeys().contains(oldKey))
        return false;
    replaceWatchRowSymbol(oldKey, entity);
    // A second switch within 120 ms replaces the pending reveal, so only the latest row is
    // revealed.
    if (m_switchRevealTimer)
        m_clock.cancel(m_switchRevealTimer);
    // The entity is captured by value because the callback runs after this method has returned.
    // Zeroing the id marks that no reveal is pending.
    m_switchRevealTimer = m_clock.singleShot(kMarketSwitchRevealMs, this, [this, entity]() {
        m_switchRevealTimer = 0;
        Q_EMIT revealSymbol(entity.market, entity.symbolCode);
    });
    return true;
}

} // namespace app::watch
