// The watch-list menu's operations: adding, renaming and deleting lists, and adding a symbol to
// the selected list from the header's picker or the grid's blank row.
#include "app/connections/symbol_key.h"
#include "app/watch/watch_controller.h"

namespace app::watch {

namespace sk = app::connections::symbol_key;

void WatchController::reshowFavouriteRows() {
    if (m_tab != Favourite)
        return; // the other tabs' rows are not the list's; Favourite shows it when chosen
    unsubscribeWatchRows();
    // Rows of symbols the list still holds keep their last prices until the feed answers.
    showSelectedList();
}

namespace {
QString boundedListName(const QString& name) {
    return name.trimmed().left(WatchController::kMaxWatchListName).trimmed();
}
} // namespace

void WatchController::addWatchList(const QString& name) {
    const QString trimmed = boundedListName(name);
    if (trimmed.isEmpty())
        return;
    m_store.appendList(trimmed);
    reshowFavouriteRows(); // the old rows' feed goes; the new list is empty, nothing subscribed
}

void WatchController::renameWatchList(int index, const QString& name) {
    const QString trimmed = boundedListName(name);
    if (trimmed.isEmpty() || index < 0 || index >= m_store.groups().size())
        return;
    m_store.renameList(index, trimmed);
}

void WatchController::deleteWatchList(int index) {
    const int count = int(m_store.groups().size());
    if (count <= 1 || index < 0 || index >= count)
        return;
    m_store.removeList(index);
    reshowFavouriteRows();
}

WatchController::AddSymbolResult
WatchController::addSymbolToSelectedWatchList(const QString& market, const QString& symbol) {
    const QString key = sk::make(market.trimmed().toUpper(), symbol.trimmed().toUpper());
    if (key.isEmpty())
        return AddSymbolResult::refused;
    m_store.ensureWatchListExists();
    QStringList keys = m_store.selectedKeys();
    if (keys.contains(key)) {
        const qsizetype sep = key.indexOf(u'_');
        Q_EMIT revealSymbol(key.left(sep), key.mid(sep + 1));
        return AddSymbolResult::alreadyListed;
    }
    keys.append(key);
    m_store.setSelectedKeys(keys); // bumps the revision and saves
    reshowFavouriteRows();
    return AddSymbolResult::added;
}

} // namespace app::watch
