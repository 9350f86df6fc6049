#include "app/research/chart_bars.h"

#include "app/connections/socket_messages.h"
#include "app/portfolio/reply_fields.h"

namespace app::research {

namespace reply = app::portfolio::reply;

QString CandleChartEntity::toString() const {
    return QStringLiteral("CandleChartEntity(dateTime: ") + dateTime + QStringLiteral(", open: ") +
           open + QStringLiteral(", close: ") + close + QStringLiteral(", high: ") + high +
           QStringLiteral(", low: ") + low + QLatin1Char(')');
}

const QStringList& chartIntervalLabels() {
    static const QStringList labels{QStringLiteral("1m"), QStringLiteral("5m"),
                                    QStringLiteral("15m"), QStringLiteral("30m"),
                                    QStringLiteral("1hr")};
    return labels;
}

QString chartIntervalCodeAt(int index) {
    static const QStringList codes{QStringLiteral("1"), QStringLiteral("5"), QStringLiteral("15"),
                                   QStringLiteral("30"), QStringLiteral("60")};
    return codes.value(index, codes.first());
}

QString chartIntervalCode(int chartType, int intervalIndex) {
    return chartType == 1 ? QStringLiteral("1") : chartIntervalCodeAt(intervalIndex);
}

const QStringList& chartTimeFrameLabels() {
    static const QStringList labels{QStringLiteral("Line"), QStringLiteral("Candle"),
                                    QStringLiteral("1m"),   QStringLiteral("5m"),
                                    QStringLiteral("15m"),  QStringLiteral("30m"),
                                    QStringLiteral("1hr")};
    return labels;
}

QString timeFrameIntervalCode(int position) {
    switch (position) {
    case 0:
    case 2:
        return QStringLiteral("1");
    case 3:
        return QStringLiteral("5");
    case 5:
        return QStringLiteral("30");
    case 6:
        return QStringLiteral("60");
    default:
        return QStringLiteral("15");
    }
}

int timeFrameBarMinutes(int position) {
    return timeFrameIntervalCode(position).toInt();
}

int barMinutesOfCode(const QString& code) {
    bool ok = false;
    const int m = code.toInt(&ok);
    return ok && m > 0 ? m : 1;
}

QString candlesRequestMessage(const QString& symbol, const QString& interval) {
    return connections::socket_messages::candles(symbol, interval);
}

QString symbolOfRouteKey(const QString& routeKey) {
    const qsizetype at = routeKey.lastIndexOf(QLatin1Char('_'));
    return at < 0 ? routeKey : routeKey.mid(at + 1);
}

CandleChartEntity parseCandleJson(const QJsonObject& bar) {
    CandleChartEntity c;
    c.dateTime = reply::text(bar, QStringLiteral("candle_time"));
    c.open = reply::text(bar, QStringLiteral("open"), c.open);
    c.high = reply::text(bar, QStringLiteral("high"), c.high);
    c.low = reply::text(bar, QStringLiteral("low"), c.low);
    c.close = reply::text(bar, QStringLiteral("close"), c.close);
    return c;
}

ChartBarList parseChartBars(const QJsonObject& message) {
    ChartBarList list;
    for (const QJsonObject& bar :
         reply::objectsOf(reply::requiredArray(message, QStringLiteral("d")), QStringLiteral("d")))
        list.bars.append(parseCandleJson(bar));
    return list;
}

} // namespace app::research
