/*
 * Keeps the selected index, its chart settings and its bars, and decides which chart a candle
 * reply belongs to. Each change of index, type or interval clears the bars and then sends a new
 * request. m_pending records who asked last, and takeChartReply routes by it. Live ticks go
 * through followIndexTick, which also makes the first selection.
 */
#include "app/research/index_chart_state.h"

#include "app/portfolio/reply_fields.h"

namespace app::research {

IndexChartState::IndexChartState(ChartSender send, const engine::Clock* clock, QObject* parent)
    : QObject(parent)
    , m_send(std::move(send))
    , m_bars(clock) {}

void IndexChartState::selectChartIndex(const QString& code, const market::IndexRowStore& rows) {
    if (code.isEmpty())
        return;
    m_index = code;
    // A change of exactly 0 counts as non-negative.
    m_nonNegative = rows.rowOf(code).change >= 0;
    clearIndexCandles();
    requestIndexCandles();
}

void IndexChartState::requestIndexCandles() {
    if (m_index.isEmpty())
        return;
    // Set before sending, since the routing of replies relies on this mark alone.
    m_pending = QStringLiteral("chart");
    if (m_send)
        m_send(candlesRequestMessage(m_index, chartIntervalCode(m_chartType, m_interval)));
}

void IndexChartState::clearIndexCandles() {
    m_bars.clear();
    Q_EMIT barsChanged();
}

void IndexChartState::releaseDetailed() {
    // If the index chart asked last, its bars or its awaited reply still stand, so nothing is
    // reloaded.
    if (m_pending != QLatin1String("detailed"))
        return;
    m_pending = QStringLiteral("chart");
    clearIndexCandles();
    requestIndexCandles();
}

void IndexChartState::setChartType(int type) {
    m_chartType = type;
    clearIndexCandles();
    requestIndexCandles();
}

void IndexChartState::setChartIntervalIndex(int index) {
    m_interval = index;
    clearIndexCandles();
    requestIndexCandles();
}

void IndexChartState::setChartTypeAndInterval(int type, int index) {
    m_chartType = type;
    m_interval = index;
    clearIndexCandles();
    requestIndexCandles();
}

bool IndexChartState::takeChartReply(const QJsonObject& message) {
    ChartBarList bars;
    try {
        bars = parseChartBars(message);
    } catch (const portfolio::ReplyFormatError&) {
        return false; // dropped whole; every chart keeps its bars
    }
    // A receiver that returns false declines the bars, and they then go to the index chart.
    if (m_pending == QLatin1String("detailed") && m_detailed && m_detailed(bars))
        return false;
    m_bars.setBars(bars);
    Q_EMIT barsChanged();
    return true;
}

void IndexChartState::setSelectedHeaderIndex(const QString& code) {
    if (code == m_headerIndex)
        return;
    m_headerIndex = code;
    Q_EMIT headerIndexChanged();
}

void IndexChartState::followIndexTick(const QString& code, const market::IndexRowStore& rows) {
    if (m_headerIndex.isEmpty() && !rows.rows().isEmpty())
        setSelectedHeaderIndex(rows.defaultIndexCode());
    if (m_index.isEmpty() && !rows.rows().isEmpty()) {
        // The first selection has just cleared the bars and asked for candles, so this tick has no
        // bar to update.
        selectChartIndex(rows.defaultIndexCode(), rows);
        return;
    }
    if (code != m_index)
        return;
    const market::IndexSliderRow row = rows.rowOf(code);
    m_nonNegative = row.change >= 0;
    // The interval code is turned into minutes for the bar list, and the signal is sent only when
    // the list returns true.
    if (m_bars.applyIndexValue(row.current,
                               barMinutesOfCode(chartIntervalCode(m_chartType, m_interval)),
                               m_pending == QLatin1String("chart")))
        Q_EMIT barsChanged();
}

} // namespace app::research
