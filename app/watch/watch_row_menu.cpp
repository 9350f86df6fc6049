/*
 * Builds the entries of the market watch's row menus and the texts around them, keeping no state.
 * selectedWatchPairs() turns row keys into market and symbol pairs, the menu builders turn pairs
 * into items, and watchListPositionOfMenuValue() reads a chosen "fav:" value back into the list
 * position it was made from. On the favourites tab, delete entries take the place of the
 * add-to-list block.
 */
#include "app/watch/watch_row_menu.h"

namespace app::watch {

namespace {
constexpr int kFavouriteTab = 0;

WatchMenuItem item(const QString& value, const QString& label, WatchMenuItem::Tone tone) {
    WatchMenuItem it;
    it.value = value;
    it.label = label;
    it.tone = tone;
    return it;
}

WatchMenuItem separator() {
    WatchMenuItem it;
    it.separator = true;
    it.enabled = false;
    return it;
}
} // namespace

std::optional<WatchPair> marketSymbolPair(const QString& market, const QString& symbol,
                                          const std::function<bool(const QString&)>& isFuture) {
    const QString s = symbol.trimmed().toUpper();
    if (s.isEmpty())
        return std::nullopt;
    QString m = market.trimmed().toUpper();
    // isFuture sees the trimmed, upper-case symbol; when no function is set, an empty market
    // becomes "REG".
    if (m.isEmpty())
        m = isFuture && isFuture(s) ? QStringLiteral("FUT") : QStringLiteral("REG");
    return WatchPair{m, s};
}

QList<WatchPair> selectedWatchPairs(const QStringList& selectedKeys, const QString& clickedKey,
                                    const std::function<bool(const QString&)>& isFuture) {
    // A right click outside the selection acts on the clicked row alone, even with several others
    // selected.
    const bool many = selectedKeys.size() >= 2 && selectedKeys.contains(clickedKey);
    const QStringList keys = many ? selectedKeys : QStringList{clickedKey};
    QList<WatchPair> pairs;
    for (const QString& key : keys) {
        // Splits at the first underscore: "REG_OGDC" gives "REG" and "OGDC", while a bare "OGDC"
        // gets an empty market, which marketSymbolPair() fills in.
        const qsizetype sep = key.indexOf(u'_');
        const QString market = sep < 0 ? QString() : key.left(sep);
        const QString symbol = sep < 0 ? key : key.mid(sep + 1);
        // Without this test a key such as "__1" would split into an empty market and the symbol
        // "_1", and pass as a real row.
        if (key.startsWith(QLatin1String("__")))
            continue; // the blank row
        if (auto p = marketSymbolPair(market, symbol, isFuture))
            pairs.append(*p);
    }
    return pairs;
}

QList<WatchMenuItem> addToWatchListMenuItems(const QList<WatchPair>& pairs,
                                             const QStringList& listNames) {
    QList<WatchMenuItem> items;
    // No header without a list to add to; callers take the empty result as a sign to leave out the
    // separator too.
    if (pairs.isEmpty() || listNames.isEmpty())
        return items;
    WatchMenuItem header;
    header.label =
        pairs.size() == 1
            ? QStringLiteral("Add ") + pairs.first().second + QStringLiteral(" to")
            : QStringLiteral("Add ") + QString::number(pairs.size()) + QStringLiteral(" scrips to");
    header.tone = WatchMenuItem::Tone::Header;
    header.enabled = false;
    items.append(header);
    // The value carries the position in listNames, not the name, so two lists of the same name
    // stay distinct. It is right only while the lists keep their order.
    for (int i = 0; i < listNames.size(); ++i)
        items.append(item(QStringLiteral("fav:") + QString::number(i), listNames[i],
                          WatchMenuItem::Tone::Plain));
    return items;
}

QList<WatchMenuItem> watchGridRowMenuItems(int tab, const QList<WatchPair>& pairs,
                                           const QStringList& listNames, bool analyticsAllowed) {
    QList<WatchMenuItem> items;
    if (pairs.isEmpty())
        return items;
    const bool favourite = tab == kFavouriteTab;
    const bool one = pairs.size() == 1;
    // On another tab, one pair gets the add block, Order and, if allowed, Analytics; three pairs
    // get the add block alone.
    if (!favourite) {
        items = addToWatchListMenuItems(pairs, listNames);
        if (!items.isEmpty())
            items.append(separator());
    }
    if (one)
        items.append(
            item(QStringLiteral("order"), QStringLiteral("Order"), WatchMenuItem::Tone::Buy));
    if (analyticsAllowed && one)
        items.append(item(QStringLiteral("analytics"), QStringLiteral("Analytics"),
                          WatchMenuItem::Tone::Plain));
    // With three pairs on the favourites tab the menu is "Delete Selected (3)" and "Delete All";
    // with one it is Order, Analytics if allowed, "Delete All" and "Delete".
    if (favourite && !one)
        items.append(
            item(QStringLiteral("deleteSelected"),
                 QStringLiteral("Delete Selected (") + QString::number(pairs.size()) + u')',
                 WatchMenuItem::Tone::Danger));
    if (favourite)
        items.append(item(QStringLiteral("deleteAll"), QStringLiteral("Delete All"),
                          WatchMenuItem::Tone::Danger));
    if (favourite && one)
        items.append(
            item(QStringLiteral("delete"), QStringLiteral("Delete"), WatchMenuItem::Tone::Danger));
    return items;
}

// Takes its pair as given, with no test for an empty one, and offers no "Delete All".
QList<WatchMenuItem> watchCardRowMenuItems(int tab, const WatchPair& pair,
                                           const QStringList& listNames, bool analyticsAllowed) {
    QList<WatchMenuItem> items;
    const bool favourite = tab == kFavouriteTab;
    if (!favourite) {
        items = addToWatchListMenuItems({pair}, listNames);
        if (!items.isEmpty())
            items.append(separator());
    }
    items.append(item(QStringLiteral("order"), QStringLiteral("Order"), WatchMenuItem::Tone::Buy));
    if (analyticsAllowed)
        items.append(item(QStringLiteral("analytics"), QStringLiteral("Analytics"),
                          WatchMenuItem::Tone::Plain));
    if (favourite)
        items.append(
            item(QStringLiteral("delete"), QStringLiteral("Delete"), WatchMenuItem::Tone::Danger));
    return items;
}

std::optional<int> watchListPositionOfMenuValue(const QString& value) {
    if (!value.startsWith(QLatin1String("fav:")))
        return std::nullopt;
    bool ok = false;
    const int position = value.mid(4).toInt(&ok);
    // "fav:2" gives 2; "fav:" and "fav:x" fail to parse, and "fav:-1" parses but is refused. There
    // is no upper limit here, so the caller must compare the position with the number of lists.
    if (!ok || position < 0)
        return std::nullopt;
    return position;
}

QString addedToWatchListToast(int added, int pairCount, const QString& listName) {
    // Pairs already in the list go unmentioned once one was added: 2 added out of 3 reads "Added 2
    // to" and the name.
    if (added > 0)
        return QStringLiteral("Added ") + QString::number(added) + QStringLiteral(" to ") +
               listName;
    if (pairCount <= 1)
        return QStringLiteral("Already in ") + listName;
    return QStringLiteral("All ") + QString::number(pairCount) + QStringLiteral(" already in ") +
           listName;
}

QString removeAllQuestion(int count, const QString& listName) {
    return QStringLiteral("Remove all ") + QString::number(count) +
           QStringLiteral(" scrips from \"") + listName +
           QStringLiteral("\"? The list itself stays.");
}

} // namespace app::watch
