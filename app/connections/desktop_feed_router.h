#pragma once

#include "app/connections/feed_dispatcher.h"
#include "app/connections/symbol_quote.h"
#include "app/connections/tick_batcher.h"

#include <QJsonArray>
#include <QObject>
#include <QVector>
#include <functional>

namespace engine {
class Clock;
}

namespace app::connections {

class QuoteLookup;
class ServerLinks;

// Routes the desktop's incoming kinds to the open panels. Panels (and the controllers behind
// them) connect to the signals they care about; a signal nobody listens to costs nothing.
// Single ticks ("mf") go through the 40 ms batch, whose sinks are the per-quote receivers.
class DesktopFeedRouter : public QObject {
    Q_OBJECT
public:
    DesktopFeedRouter(FeedDispatcher& dispatcher, engine::Clock& clock,
                      const QuoteLookup* lookup = nullptr, QObject* parent = nullptr);
    ~DesktopFeedRouter() override;

    TickBatcher& ticks() { return m_batcher; }
    // The depth key shown by the Detailed Buy / Sell window ("" when it is closed); a depth book
    // of its symbol goes to that window only.
    void setDetailedDepthKey(std::function<QString()> key) { m_detailedKey = std::move(key); }
    // Link flags from "hf" / "hm" are kept by the manager; the market phase from "ht" is kept here.
    void setLinks(ServerLinks* links) { m_links = links; }
    // The developer log, for the kinds the desktop only notes ("mmf2", "mf2").
    void setLog(std::function<void(const QString&)> log) { m_log = std::move(log); }

Q_SIGNALS:
    // "mmf" by list id: "wl" (market watch) and "portfolio" get every tick of the list.
    void quoteList(const QString& listId, const QVector<app::connections::SymbolQuote>& quotes);
    // "mmf" with id "buy" or "ssell": the first tick becomes the order form's quote.
    void orderTicketQuote(const QString& listId, const app::connections::SymbolQuote& quote);
    // "mmf" with any other id: the top-30 movers list.
    void topMoversList(const QVector<app::connections::SymbolQuote>& quotes);
    void depthBook(bool byPrice, bool forDetailedWindow,
                   const app::connections::MarketDepthBook& b);
    void indexSlider(const QString& code, const QString& text);
    void orderStatus(const QString& text);
    void marketStatus(const QJsonValue& data);
    void orderReply(const QString& kind, const QJsonValue& data);
    void chartBars(const QJsonArray& bars);
    void marketSummary(const QJsonValue& data);

private:
    void onQuoteList(const FeedMessage& m);
    void onDepth(const FeedMessage& m, bool byPrice, bool nested);

    FeedDispatcher& m_dispatcher;
    const QuoteLookup* m_lookup;
    TickBatcher m_batcher;
    std::function<QString()> m_detailedKey;
    ServerLinks* m_links = nullptr;
    std::function<void(const QString&)> m_log;
    QVector<int> m_subscriptions;
};

} // namespace app::connections
