#pragma once

#include "app/market/market_breadth.h"
#include "app/research/bars_from_ticks.h"

#include <QObject>
#include <functional>

namespace app::research {

// The desktop index chart: which index it shows, candles or line, the interval, where the latest
// candles request came from, and its bars (from the chart server, then from index ticks).
class IndexChartState : public QObject {
    Q_OBJECT
public:
    using ChartSender = std::function<void(const QString& text)>; // sendOnChartServer

    IndexChartState(ChartSender send, const engine::Clock* clock, QObject* parent = nullptr);

    QString selectedChartIndex() const { return m_index; }
    // The index of the index header; chosen there without asking for bars.
    QString selectedHeaderIndex() const { return m_headerIndex; }
    void setSelectedHeaderIndex(const QString& code);
    bool indexChangeNonNegative() const { return m_nonNegative; }
    int chartType() const { return m_chartType; }
    int chartIntervalIndex() const { return m_interval; }
    QString pendingChartRequest() const { return m_pending; }
    const ChartBarList& indexBars() const { return m_bars.bars(); }

    void selectChartIndex(const QString& code, const market::IndexRowStore& rows);
    void requestIndexCandles();
    void clearIndexCandles();
    void setChartType(int type);           // clears and asks again
    void setChartIntervalIndex(int index); // clears and asks again
    // Both at once, with one request (an interval chosen in line mode).
    void setChartTypeAndInterval(int type, int index);
    // The Detailed Buy / Sell panel asked last: replies go there, ticks are not followed.
    void noteDetailedRequest() { m_pending = QStringLiteral("detailed"); }
    // The Detailed window closed: while it was the last to ask, the replies are the index
    // chart's again, which empties its bars and asks for them anew.
    void releaseDetailed();
    // Where the Detailed panel's replies go; it answers false when the panel's state is gone,
    // and the reply then goes to the index chart.
    using DetailedReceiver = std::function<bool(const ChartBarList&)>;
    void setDetailedReceiver(DetailedReceiver receiver) { m_detailed = std::move(receiver); }

    // A "cr" reply: to the chart that asked last (true: taken by the index chart).
    bool takeChartReply(const QJsonObject& message);
    // After an index update: the default index while none is chosen, then the tick rule.
    void followIndexTick(const QString& code, const market::IndexRowStore& rows);

Q_SIGNALS:
    void barsChanged();
    void headerIndexChanged();

private:
    ChartSender m_send;
    QString m_index;
    QString m_headerIndex;
    bool m_nonNegative = false;
    int m_chartType = 0;
    int m_interval = 0;
    QString m_pending = QStringLiteral("chart");
    IndexBarFollower m_bars;
    DetailedReceiver m_detailed;
};

} // namespace app::research
