/*
 * Turns a log query into ordered key and value pairs, and a reply that keeps column names apart
 * from its rows into one object per row, whose cells replyText reads as text.
 */
#include "app/order_status/log_snapshot_source.h"

#include <QJsonArray>

namespace app::order_status {

QList<QPair<QString, std::optional<QString>>> LogQuery::members() const {
    return {{"hOrdSides", hOrdSides},   {"hTerminalNo", hTerminalNo},
            {"clientCode", clientCode}, {"symbol", symbol},
            {"mktType", mktType},       {"hOrderId", hOrderId},
            {"orderId", orderId},       {"startTime", startTime},
            {"endTime", endTime},       {"type", type}};
}

// Names and cells pair by position: header [a, b] with row [1] gives {a: 1}, and cells beyond the
// header are dropped. A row that is not an array still yields an empty object, so the result stays
// as long as data.
QList<QJsonObject> zipRows(const QJsonObject& reply) {
    const QJsonValue header = reply.value(QLatin1String("header"));
    const QJsonValue data = reply.value(QLatin1String("data"));
    if (!header.isArray() || !data.isArray())
        return {};
    const QJsonArray names = header.toArray();
    QList<QJsonObject> rows;
    const QJsonArray values = data.toArray();
    rows.reserve(values.size());
    for (const QJsonValue& v : values) {
        const QJsonArray cells = v.toArray();
        QJsonObject row;
        for (qsizetype i = 0; i < names.size() && i < cells.size(); ++i)
            row.insert(names.at(i).toString(), cells.at(i));
        rows.append(row);
    }
    return rows;
}

QString replyText(const QJsonObject& row, const QString& key, const QString& fallback) {
    const QJsonValue v = row.value(key);
    if (v.isString())
        return v.toString();
    // Seventeen significant digits keep a double exact: 5 gives "5", but 0.1 gives
    // "0.10000000000000001".
    if (v.isDouble())
        return QString::number(v.toDouble(), 'g', 17);
    if (v.isBool())
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return fallback;
}

} // namespace app::order_status
