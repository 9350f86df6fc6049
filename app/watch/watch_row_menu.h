#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace app::watch {

// (market code, symbol code) of a row a menu acts on.
using WatchPair = QPair<QString, QString>;

// One entry of a market-watch popup menu. `value` is what a choice hands back ("fav:2",
// "order", "delete", ...); a disabled entry is a header line, a separator has no label.
struct WatchMenuItem {
    enum class Tone { Plain, Buy, Danger, Header };
    QString value;
    QString label;
    Tone tone = Tone::Plain;
    bool enabled = true;
    bool separator = false;
    bool operator==(const WatchMenuItem&) const = default;
};

// Market and symbol of a row as a menu acts on them: both trimmed and in upper case; an empty
// market becomes "FUT" for a futures symbol and "REG" otherwise. None without a symbol.
std::optional<WatchPair> marketSymbolPair(const QString& market, const QString& symbol,
                                          const std::function<bool(const QString&)>& isFuture);

// The rows a right click acts on: every selected row (in selection order) when the clicked row
// is one of two or more selected rows, else the clicked row alone. Rows are row keys
// (market "_" symbol); rows that give no pair are left out.
QList<WatchPair> selectedWatchPairs(const QStringList& selectedKeys, const QString& clickedKey,
                                    const std::function<bool(const QString&)>& isFuture);

// "Add OGDC to" / "Add 3 scrips to", then one entry per watch list ("fav:" + position).
QList<WatchMenuItem> addToWatchListMenuItems(const QList<WatchPair>& pairs,
                                             const QStringList& listNames);

// The classic grid's row menu for the pairs on the given tab.
QList<WatchMenuItem> watchGridRowMenuItems(int tab, const QList<WatchPair>& pairs,
                                           const QStringList& listNames, bool analyticsAllowed);
// The card list's row menu for one row.
QList<WatchMenuItem> watchCardRowMenuItems(int tab, const WatchPair& pair,
                                           const QStringList& listNames, bool analyticsAllowed);

// The position of a "fav:N" value; none for any other value.
std::optional<int> watchListPositionOfMenuValue(const QString& value);

// The notice after adding pairs to the list `listName`: "Added 2 to Watchlist 1",
// "Already in Watchlist 1" (one pair) or "All 3 already in Watchlist 1".
QString addedToWatchListToast(int added, int pairCount, const QString& listName);

// The "Delete All" question for a list of `count` symbols.
QString removeAllQuestion(int count, const QString& listName);

} // namespace app::watch
