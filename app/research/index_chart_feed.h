#pragma once

#include "app/market/market_feed_state.h"
#include "app/research/index_chart_state.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QVector>
#include <memory>

namespace app::core {
class AppInstance;
}
namespace app::connections {
class LiveConnections;
}

namespace app::research {

// The desktop index chart and the market state on the window's sockets: "es" rows and
// "mktSummary" from the feed into the market state, the index ticks into the chart's last bar,
// the candles requests out on the chart server and its "cr" replies back into the bars.
// Stops listening when destroyed or when the connections end first.
class IndexChartFeed : public QObject {
    Q_OBJECT
public:
    explicit IndexChartFeed(connections::LiveConnections& live, QObject* parent = nullptr);
    ~IndexChartFeed() override;

    market::MarketFeedState& market() { return m_market; }
    IndexChartState& chart() { return *m_chart; }
    // "cr" replies taken into the index chart.
    int chartReplies() const { return m_replies; }

    // The Detailed Buy / Sell window's chart on the same socket: its request marks it as the
    // last to ask (false: not delivered); its replies go to `receiver`, and `askAgain` runs when
    // the chart server accepted the socket again while it was the last to ask.
    bool sendDetailedCandles(const QString& text);
    void attachDetailed(IndexChartState::DetailedReceiver receiver, std::function<void()> askAgain);
    // The Detailed window closed (see IndexChartState::releaseDetailed).
    void releaseDetailed() { m_chart->releaseDetailed(); }

    void onClose();

private:
    QPointer<connections::LiveConnections> m_live;
    market::MarketFeedState m_market;
    std::unique_ptr<IndexChartState> m_chart;
    QVector<QMetaObject::Connection> m_connections;
    int m_replies = 0;
    int m_authHandler = 0;
    std::function<void()> m_detailedAgain;
};

// The window's index chart feed, made and registered (owned by the current route, so it ends
// with the signed-in page) at the first call.
std::shared_ptr<IndexChartFeed> indexChartFeedOf(core::AppInstance& app,
                                                 connections::LiveConnections& live);

// The window's market state, registered at the first call: the index chart feed's own, so each
// "es" and "mktSummary" message is read once for the strip, the index header, the market watch
// and the Indices Summary alike. A panel restored with the page may ask before the strip does.
std::shared_ptr<market::MarketFeedState> marketFeedStateOf(core::AppInstance& app,
                                                           connections::LiveConnections& live);

} // namespace app::research
