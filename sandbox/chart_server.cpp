/*
 * Answers "candles" requests on the chart socket with one "cr" frame. A request is matched by its
 * action, its symbol and interval are read from the "d" object and checked, and the simulator's
 * bars are then written out as a JSON array. The simulator is held by reference, so it has to
 * outlive the server.
 */
#include "sandbox/chart_server.h"

#include "sandbox/market_simulator.h"

#include <QDateTime>

namespace sandbox {

ChartServer::ChartServer(MarketSimulator& market, SessionStore& sessions, RequestLog& log,
                         QObject* parent)
    : SocketServer(QStringLiteral("chart"), sessions, log, parent)
    , market_(market) {}

bool ChartServer::onMessage(SocketClient& client, const QString& action, const QString&,
                            const QJsonObject& message, const QString&) {
    // False means the action is not one handled here. A malformed "candles" request still counts
    // as handled: it gets an error and returns true.
    if (action != QLatin1String("candles"))
        return false;
    const QJsonObject d = message.value(QLatin1String("d")).toObject();
    const QString symbol = d.value(QLatin1String("symbol")).toString().trimmed().toUpper();
    const QString interval = d.value(QLatin1String("interval")).toString();
    static const QStringList intervals = {QStringLiteral("1"), QStringLiteral("5"),
                                          QStringLiteral("15"), QStringLiteral("30"),
                                          QStringLiteral("60")};
    if (symbol.isEmpty() || !intervals.contains(interval)) {
        sendError(
            client,
            QStringLiteral("candles: \"d\" needs a symbol and an interval of 1, 5, 15, 30 or 60"));
        return true;
    }
    QStringList bars;
    for (const Bar& b : market_.barsFor(symbol, interval.toInt())) {
        // The bar's minute counts from the epoch, so it is multiplied by 60 to get seconds. The
        // text comes out in the machine's local time zone.
        const QString time = QDateTime::fromSecsSinceEpoch(b.minute * 60)
                                 .toString(QStringLiteral("yyyy-MM-dd HH:mm"));
        bars << QStringLiteral("{\"candle_time\":\"%1\",\"open\":\"%2\",\"high\":\"%3\",\"low\":\"%"
                               "4\",\"close\":\"%5\"}")
                    .arg(time, formatPrice(b.open), formatPrice(b.high), formatPrice(b.low),
                         formatPrice(b.close));
    }
    // With no bars the frame carries an empty array, "[]".
    send(client, frameOf(QStringLiteral("cr"),
                         QLatin1Char('[') + bars.join(QLatin1Char(',')) + QLatin1Char(']')));
    return true;
}

} // namespace sandbox
