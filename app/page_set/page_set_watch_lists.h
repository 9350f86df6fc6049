#pragma once

#include "app/connections/symbol_quote.h"
#include "app/watch/symbol_master.h"

#include <QHash>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

// The list rules of the page set's Watchlist tab: how the market tabs order and filter their
// rows, and how the symbol search and the type-ahead fields rank the master list's symbols.
namespace app::page_set::watch_lists {

using Row = connections::SymbolQuote;

// Drawn after the code of a Shariah-compliant symbol, in the positive colour where a row has one.
inline const QString kShariahMark = QStringLiteral("\u262A");

// One feed list row [symbol code, market code, volume, net change, last price] as a row; the
// master list fills in name and status. nullopt when the codes are not texts.
std::optional<Row> rowFromShortFeed(const QJsonValue& row, const watch::SymbolMaster* master,
                                    const QString& apiBaseUrl);

// A symbol row's line: code (with the Shariah mark when compliant) and market, last price,
// change with its percentage, volume; the name under it.
QString symbolRowText(const Row& row);

// The chips of a row's security status: each code of the comma-separated text by its label
// ("1" "SUS", "2" "XR", "3" "XD", "100" "DEF", "101" "SP.DEF", "102" "XB", "103" "XSD"); codes
// without a label take no chip.
QStringList securityStatusLabels(const QString& securityStatus);
// "SUS", "DEF" and "SP.DEF" warn (the falling colour); the others take the rising colour.
bool securityStatusWarns(const QString& label);

// How a favourite row's bid or ask box flashes when a tick comes: cleared when its text is
// unchanged, else up or down as the numbers rose or fell, and plain when they did neither.
enum class BoxFlash { clear, up, down, plain };
BoxFlash boxFlashFor(const QString& now, const QString& before);
// A figure of the feed ("-1,234.50", commas grouping) read as QString::toDouble reads it once
// its commas are gone, without its cost for the plain decimal form every tick carries.
double figureValue(const QString& text, bool* ok = nullptr);

// The ten orders of the market tabs; the odd positions sort from high to low.
QStringList sortTypeLabels();
// "Sym", "LTP", "Vol", "Chg", "Chg%" by position / 2.
QString sortShortLabel(int position);
inline bool sortDescending(int position) {
    return position % 2 == 1;
}

// The row menus of the page set. A favourite row: "Analytics" (levels "L3" and "LA" only),
// "Move Top", "Move Bottom", and "Delete" in place of the swipe that removes it. A market row
// (and every other short row): "Analytics" on the same levels, "Add To Favourite".
QStringList favouriteRowActions(const QString& level);
QStringList shortRowActions(const QString& level);

// Runs of digits by their value, other characters by code.
int compareNatural(QStringView a, QStringView b);
// Below zero when `a` goes before `b` in the order of `position` read from low to high.
int compareTabRows(const Row& a, const Row& b, int position);
// The rows in the order of `position`; rows of equal keys keep their order. A symbol that
// appears twice (a reply appended after another) is shown once, with its newest row.
QVector<Row> orderTabRows(const QVector<Row>& rows, int position);
// Upper-case symbol code to upper-case name, a later symbol of one code replacing an earlier.
QHash<QString, QString> symbolNameMap(const QList<watch::SymbolEntity>& symbols);
// The rows whose code or name (also the master list's name) contains `filter` (upper case).
QVector<Row> filterTabRows(const QVector<Row>& rows, const QString& filter,
                           const QHash<QString, QString>& names);
bool tabRowMatches(const Row& row, const QString& filter, const QHash<QString, QString>& names);

// Symbol search: 0 code equals, 1 starts with, 2 contains, 3 matched by name only.
int symbolSearchRank(const QString& symbolCode, const QString& query);
// `query` is already trimmed and upper case.
QList<watch::SymbolEntity> symbolSearchResults(const QList<watch::SymbolEntity>& symbols,
                                               const QString& query, bool shariahOnly);

// The "Search Symbol" panel: symbols whose code or name contains `text` (any letter case),
// those matched by code first, each group in master-list order.
QList<watch::SymbolEntity> typeAheadSymbols(const QList<watch::SymbolEntity>& symbols,
                                            const QString& text);

} // namespace app::page_set::watch_lists
