#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace app::research {

// One bar; prices stay texts and are read as numbers where drawn or compared.
struct CandleChartEntity {
    QString dateTime;
    QString open = QStringLiteral("0.0");
    QString close = QStringLiteral("0.0");
    QString high = QStringLiteral("0.0");
    QString low = QStringLiteral("0.0");

    bool operator==(const CandleChartEntity&) const = default;
    QString toString() const;
};

// The bars of one chart, oldest first; empty: no bars yet.
struct ChartBarList {
    QList<CandleChartEntity> bars;
};

// The desktop interval table: "1m" "1", "5m" "5", "15m" "15", "30m" "30", "1hr" "60".
const QStringList& chartIntervalLabels();
QString chartIntervalCodeAt(int index);
// The index chart's code: "1" in line mode (chartType 1), else the table's.
QString chartIntervalCode(int chartType, int intervalIndex);
// Page-set time frames "Line", "Candle", "1m", "5m", "15m", "30m", "1hr".
const QStringList& chartTimeFrameLabels();
QString timeFrameIntervalCode(int position);
int timeFrameBarMinutes(int position);
// The whole minutes of an interval code; 1 when it is not a whole positive number.
int barMinutesOfCode(const QString& code);

// {"a":"candles","m":"g", "d":{"symbol":"KSE100","interval":"1"}}
QString candlesRequestMessage(const QString& symbol, const QString& interval);
// The symbol of a "<market>_<symbol>" route key: the text after the last "_".
QString symbolOfRouteKey(const QString& routeKey);

// Readers of the "cr" reply. parseChartBars throws app::portfolio::ReplyFormatError when "d" is
// not a list or a bar is not an object of texts; the message is then dropped whole.
ChartBarList parseChartBars(const QJsonObject& message);
CandleChartEntity parseCandleJson(const QJsonObject& bar);

} // namespace app::research
