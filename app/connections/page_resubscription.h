#pragma once

#include <QString>
#include <QStringList>

namespace app::connections {

// What the page set shows when its sockets come back (a resume or a probe that finds a server
// down): the current route with its arguments as texts, and what the home pages hold.
struct OpenPage {
    QString route;
    QStringList arguments;        // "/BuySell": the symbol key first; "/OrderDetails": second
    QStringList portfolioSymbols; // the list the portfolio page shows (holdings or positions)
    bool homeRegistered = false;
    int selectedTab = 0; // of the page-set home controller
};

// The re-subscription of the open page: texts to send on the Feed Server, in order, and the
// home tabs' own requests.
struct PageResubscription {
    QStringList feedTexts;
    bool requestHomeTopMovers = false; // tab 0
    bool resubscribeWatchView = false; // tab 1
    bool operator==(const PageResubscription&) const = default;
};

// "/BuySell" and "/OrderDetails": the market feed of the page's one symbol, then its by-order
// and by-price depth. "/Portfolio": "subMf2" of "REG_" + each shown symbol. Any other route: by
// the home controller's tab when it is registered; nothing otherwise. A symbol key that the
// message builders refuse sends nothing.
PageResubscription resubscriptionFor(const OpenPage& page);

} // namespace app::connections
