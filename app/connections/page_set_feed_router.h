#pragma once

#include "app/connections/feed_dispatcher.h"
#include "app/connections/symbol_quote.h"
#include "app/connections/tick_batcher.h"
#include "engine/api/clock.h"

#include <QJsonArray>
#include <QObject>
#include <functional>

namespace app::connections {

class QuoteLookup;
class ServerLinks;

// Routes the page set's incoming kinds by the current route: the buy/sell and order-details
// pages take the quotes and books of their own symbol, every other route hands quotes to the
// watch list. The pages connect to the signals. The watch list's single ticks ("mf" of a
// favourite, "mf2" of a market tab's symbol) go through the desktop's 40 ms tick batch: one
// watchListTicks per window, and the window's short rows between shortTicksBegin and
// shortTicksEnd, so that a list redraws once per window rather than once per tick.
class PageSetFeedRouter : public QObject {
    Q_OBJECT
public:
    static inline const QString kBuySellRoute = QStringLiteral("/BuySell");
    static inline const QString kOrderDetailsRoute = QStringLiteral("/OrderDetails");

    PageSetFeedRouter(FeedDispatcher& dispatcher, engine::Clock& clock,
                      const QuoteLookup* lookup = nullptr, QObject* parent = nullptr);
    ~PageSetFeedRouter() override;

    void setRoute(std::function<QString()> currentRoute) { m_route = std::move(currentRoute); }
    // The key (market "_" symbol) of the open page's route argument.
    void setPageKey(std::function<QString()> key) { m_pageKey = std::move(key); }
    void setLinks(ServerLinks* links) { m_links = links; }
    TickBatcher& ticks() { return m_batcher; }
    // The developer log of the rows that are only noted ("bh").
    void setLog(std::function<void(const QString&)> log) { m_log = std::move(log); }

Q_SIGNALS:
    void pageQuote(const QString& route, const app::connections::SymbolQuote& quote);
    // A window's single ticks for the watch list, a key's latest only, in order of arrival.
    void watchListTicks(const QVector<app::connections::SymbolQuote>& quotes);
    void favouriteQuotes(const QVector<app::connections::SymbolQuote>& quotes);
    void depthBook(const QString& route, bool byPrice, const app::connections::MarketDepthBook& b);
    void shortRows(const QJsonArray& rows);
    void shortTick(const QJsonValue& row);
    void shortTicksBegin();
    void shortTicksEnd();
    void topMovers(const QString& kind, const QJsonValue& data);
    void indexSlider(const QString& code, const QString& text);
    void marketSummary(const QJsonValue& data);
    void orderStatus(const QString& text);
    void orderReply(const QString& kind, const QJsonValue& data);
    void accountListChanged();
    void marketAlert(const QString& text);
    // The regular market moved to another phase (not on a replay): the line's notice.
    void marketPhaseNotice(const QString& text);
    void chartBars(const QJsonArray& bars);
    // "bh" with Mode "1": a symbol's COT status changed.
    void cotStatusChanged(const QString& symbolCode, const QString& cotStatus);

private:
    QString route() const { return m_route ? m_route() : QString(); }
    std::function<void(const QString&)> m_log;
    bool onOwnPage() const;
    void onTick(const FeedMessage& m);
    void onTickList(const FeedMessage& m);
    void onDepth(const FeedMessage& m, bool byPrice, bool nested);
    void onMarketStatus(const FeedMessage& m);
    void onBatchDelivered();

    FeedDispatcher& m_dispatcher;
    const QuoteLookup* m_lookup;
    std::function<QString()> m_route;
    std::function<QString()> m_pageKey;
    ServerLinks* m_links = nullptr;
    QVector<int> m_subscriptions;
    TickBatcher m_batcher;
    QVector<SymbolQuote> m_watchBatch;
    bool m_inShortBatch = false;
};

} // namespace app::connections
