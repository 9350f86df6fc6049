/*
 * Maps the top movers tabs and labels to the type names used in socket requests, and maps a
 * remembered kind back to its Home list. The label order, the tab index and the list index are one
 * shared numbering, so a change to one must be carried through the others.
 */
#include "app/market/top_movers.h"

#include "app/connections/socket_messages.h"

namespace app::market {

namespace sm = connections::socket_messages;

// The position of each label is the index that topMoversTypeForTab switches on.
const QStringList& topMoversCategories() {
    static const QStringList labels{QStringLiteral("Leaders"), QStringLiteral("Advancers"),
                                    QStringLiteral("Advancers %"), QStringLiteral("Decliners"),
                                    QStringLiteral("Decliners %")};
    return labels;
}

QString topMoversTypeForTab(int index) {
    switch (index) {
    case 1:
        return QStringLiteral("byPrcInc");
    case 2:
        return QStringLiteral("byPerInc");
    case 3:
        return QStringLiteral("byPrcDec");
    case 4:
        return QStringLiteral("byPerDec");
    default:
        return QStringLiteral("byVol");
    }
}

QString topMoversTypeForCategory(const QString& label) {
    // An unknown label gives index -1, which falls to the default branch and so to byVol.
    return topMoversTypeForTab(int(topMoversCategories().indexOf(label)));
}

QString topMoversRequestTop30(const QString& type) {
    return sm::topMovers(type, 30);
}
QString topMoversRequestWithFeed(const QString& type) {
    return sm::pageSetTopMovers(type, 30);
}
QString topMoversRequestHome(const QString& type) {
    return sm::pageSetTopMovers(type, 10);
}

int homeListForTopMoversKind(const QString& kind) {
    static const QStringList kinds{
        QStringLiteral("topMoversByVol"), QStringLiteral("topMoversByPrcInc"),
        QStringLiteral("topMoversByPerInc"), QStringLiteral("topMoversByPrcDec")};
    const qsizetype at = kinds.indexOf(kind);
    // Only the first four kinds are looked up; every other text, "topMoversByPerDec" included,
    // gives 4.
    return at >= 0 ? int(at) : 4;
}

} // namespace app::market
