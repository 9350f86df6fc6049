#pragma once

#include <QHash>
#include <QJsonObject>
#include <QString>
#include <QStringList>

// Small shared helpers: order-event colours, saved table layouts and the initial state rules of
// stateful screens.
namespace app::ui_kit::small_helpers {

// The colour of an order event by its side code and execution type joined ("1" + "F" -> "1F").
// Unknown and empty keys, rejects and the "8" events take the adaptive ink: white on dark
// themes, black on the light one.
quint32 orderEventColour(const QString& key, bool darkTheme);

// The saved layout of one table from the column-preferences document
// {"v": 1, "tables": {key: {"w": {column: width}, "o": [column, ...]}}}; an older flat entry
// {column: width} still gives its widths. Malformed parts give an empty result.
QStringList readTableColumnOrder(const QJsonObject& document, const QString& tableKey);
QHash<QString, double> readTableColumnWidths(const QJsonObject& document, const QString& tableKey);

// Focus-node labels that keyboard handling looks up.
namespace focus_labels {
inline constexpr const char* watchAnchor = "watchAnchor";
inline constexpr const char* watchTabs = "watchTabs";
inline constexpr const char* watchGroups = "watchGroups";
inline constexpr const char* watchSearch = "watchSearch";
inline constexpr const char* modernWatchList = "modernWatchList";
inline constexpr const char* symbolWiseGrid = "symbolWiseGrid";
} // namespace focus_labels

// The log panels show 200 rows at first and 200 more whenever the list is scrolled to within
// 600 of its end while rows remain.
inline constexpr int kLogRowsStep = 200;
int logRowsShown(int shown, int total, double distanceToEnd);

} // namespace app::ui_kit::small_helpers
