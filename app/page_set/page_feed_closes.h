#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace app::page_set {

// The route key a page-set symbol page was opened with: the first of a list of texts, or the
// text itself.
QString symbolRouteKey(const QVariant& arguments);

// What the Order Details page sends on the feed as it closes: the four unsubscribe-all texts,
// then the feed of the page the user returns to, which the unsubscription took away: the
// symbol page ("/BuySell") gets its quote and both depths again, the portfolio
// ("/Portfolio") the symbols of the list it shows; any other page nothing.
QStringList orderDetailsCloseTexts(const QString& routeBelow, const QVariant& belowArguments,
                                   const QStringList& portfolioKeys);

// What a resume sends for the open page: its symbol's quote and both depths on "/BuySell" (the
// route key) and "/OrderDetails" (the second argument), the shown list on "/Portfolio"; none
// for any other page, where the home's shown tab asks again instead.
std::optional<QStringList> resumeFeedTexts(const QString& route, const QVariant& arguments,
                                           const QStringList& portfolioKeys);

} // namespace app::page_set
