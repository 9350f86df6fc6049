#pragma once

#include <QString>
#include <QStringList>

namespace app::market {

// "Leaders" byVol, "Advancers" byPrcInc, "Advancers %" byPerInc, "Decliners" byPrcDec,
// "Decliners %" byPerDec; anything else byVol.
QString topMoversTypeForCategory(const QString& label);
// Home tab and Top Thirty Movers page index: 1..4 as the categories above, anything else byVol.
QString topMoversTypeForTab(int index);
const QStringList& topMoversCategories();

// {"a":"topMovers","m":"g", "d":{"type": "byVol", "limit": 30},"id":"top30"}
QString topMoversRequestTop30(const QString& type);
// {"a":"topMovers","m":"g", "d":{"type": "byVol", "limit": 30, "feed": "mf2"}}
QString topMoversRequestWithFeed(const QString& type);
// The Home tab's limit-10 text.
QString topMoversRequestHome(const QString& type);

// Page set: the Home list a remembered "topMoversBy..." kind feeds (0 Leaders .. 4 Decliners %).
int homeListForTopMoversKind(const QString& kind);

} // namespace app::market
