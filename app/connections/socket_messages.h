#pragma once

#include <QString>
#include <QStringList>

namespace app::connections {

// The request texts sent on the feed, message and chart sockets. The servers match these texts
// exactly, blanks included, so each one is written by the ordered JSON writer with every inserted
// value escaped. Symbol keys are bare keys (market, "_", symbol) or the stored JSON-text form;
// keys that fail the symbol-key check are left out, and a builder for one key gives an empty text
// (meaning: send nothing) when that key is not acceptable.
namespace socket_messages {

// List ids that tie feed replies to the screen that asked for them.
inline constexpr auto kWatchListId = "wl";
inline constexpr auto kTopThirtyId = "top30";
inline constexpr auto kPortfolioId = "portfolio";
inline constexpr auto kBuyTicketId = "buy";
inline constexpr auto kShortSellTicketId = "ssell";
inline constexpr auto kPageSetListId = "customId";

// Session.
QString authStatus(const QString& token);
QString marketStatus();
QString heartbeatReply();

// The list text form: "[" + quoted keys joined by ", " + "]".
QString keyListText(const QStringList& keys);

// Market feed subscriptions ("subMf", "subMf2", "unSubMf").
QString subscribeMarketFeedPlain(const QStringList& keys);
QString subscribeMarketFeed(const QStringList& keys); // list id "wl"
QString subscribeKeysFeed(const QStringList& keys, const QString& listId);
QString unsubscribeMarketFeed(const QStringList& keys);
QString subscribeMarketFeed2(const QStringList& keys);
// "unSubMf2" of these keys only; an empty list would drop every short-quote stream.
QString unsubscribeMarketFeed2(const QStringList& keys);

// Depth by order and by price, one key each.
QString subscribeMarketByOrder(const QString& key);
QString subscribeMarketByPrice(const QString& key);
QString unsubscribeMarketByOrder(const QString& key);
QString unsubscribeMarketByPrice(const QString& key);

// Unsubscribe-all texts, sent when a screen that shows live rows closes.
QString unsubscribeAllMarketFeed();
QString unsubscribeAllMarketFeed2();
QString unsubscribeAllMarketByOrder();
QString unsubscribeAllMarketByPrice();
QStringList unsubscribeAll(); // the four above, in that order

// Desktop watch-view requests (list id "wl").
QString sectorFeedRequest(const QString& sectorCode);
QString indexFeedRequest(const QString& indexCode);
QString marketFeedRequest(const QString& marketCode);
QString shariahFeedRequest(); // index "KMIALLSHR"
QString futuresFeedRequest(); // market "FUT"
QString etfFeedRequest();     // sector "837"
QString bondsFeedRequest();   // market "BNB"

// Page-set watch-view requests ("feed":"mf2", id "customId" inside "d").
QString pageSetIndexFeed(const QString& indexCode);
QString pageSetSectorFeed(const QString& sectorCode);
QString pageSetMarketFeed(const QString& marketCode);

// Top movers: desktop (list "top30") and page set (streamed as "mf2" rows).
QString topMovers(const QString& type, int limit = 30);
QString pageSetTopMovers(const QString& type, int limit);

// Chart bars of one symbol or index at one interval code, on the chart socket.
QString candles(const QString& symbol, const QString& interval);

} // namespace socket_messages
} // namespace app::connections
