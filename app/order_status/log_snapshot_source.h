#pragma once

#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>
#include <functional>
#include <optional>

namespace app::order_status {

// The query of a log snapshot request: the endpoint path and ten fields, sent in this order; an
// unset field goes out as null.
struct LogQuery {
    QString path;
    std::optional<QString> hOrdSides, hTerminalNo, clientCode, symbol, mktType, hOrderId, orderId,
        startTime, endTime, type;
    // (key, value or none) pairs in the fixed order.
    QList<QPair<QString, std::optional<QString>>> members() const;
};

// The REST side of the two desktop order stores: the network check, the cookies and the GET
// wrapper live behind it. `done` receives the reply map, or an error text when the request or
// its reading failed (the reply is then empty).
class LogSnapshotSource {
public:
    using Done = std::function<void(const QJsonObject& reply, const QString& error)>;
    virtual ~LogSnapshotSource() = default;
    virtual bool isNetworkAvailable() const = 0;
    virtual void fetchOutstandingOrders(const LogQuery& query, Done done) = 0;
    virtual void fetchActivityPage(const QString& lastRecordDateTime,
                                   const QString& recordMaxDateTime, Done done) = 0;
    virtual void fetchClientList(Done done) = 0;
};

// A reply's "header" and "data" members zipped into one object per row; none without both.
QList<QJsonObject> zipRows(const QJsonObject& reply);
// A reply value as text: strings as they are, numbers in decimal, null and absent as "".
QString replyText(const QJsonObject& row, const QString& key, const QString& fallback = {});

} // namespace app::order_status
