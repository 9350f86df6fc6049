/*
 * Routes each decoded message by its kind to the breadth or the index rows and signals what
 * changed; other kinds and malformed data return false without a signal.
 */
#include "app/market/market_feed_state.h"

#include "app/portfolio/reply_fields.h"

namespace app::market {

bool MarketFeedState::applyFeedMessage(const QJsonObject& message) {
    const QString kind = message.value(QStringLiteral("t")).toString();
    const QJsonValue d = message.value(QStringLiteral("d"));
    if (kind == QLatin1String("mktSummary")) {
        if (!d.isObject())
            return false;
        try {
            // The assignment happens only once parsing has returned, so a throw leaves the shown
            // breadth whole.
            m_breadth = parseMarketBreadth(d.toObject());
        } catch (const portfolio::ReplyFormatError&) {
            return false;
        }
        Q_EMIT breadthChanged();
        return true;
    }
    if (kind == QLatin1String("es")) {
        if (!d.isString() || !m_rows.applyIndexText(d.toString()))
            return false;
        const QString code = d.toString().section(QLatin1Char('|'), 0, 0);
        Q_EMIT indexRowsChanged(code);
        if (m_strip.isEmpty())
            m_strip = m_rows.defaultIndexCode();
        // Chosen once: if the first code is "ABC", it stays the chart's index even when "KSE100"
        // arrives later.
        if (m_chart.isEmpty()) {
            m_chart = m_rows.defaultIndexCode();
            Q_EMIT chartIndexChosen(m_chart);
        }
        return true;
    }
    return false;
}

} // namespace app::market
