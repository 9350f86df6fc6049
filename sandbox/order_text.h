#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

namespace sandbox {

enum class OrderAction {
    NewOrder,
    StopLimitOrder,
    Cancel,
    BulkCancel,
    BulkStopLimitCancel,
    MarketStatus,
    Unknown
};

// One request of the message socket, decoded and checked for shape only (which members exist
// and that each is a text). Business checks happen in the order engine.
struct OrderRequest {
    OrderAction action = OrderAction::Unknown;
    QHash<QString, QString> fields; // tag or name -> text
    QStringList orderIds;           // bulk cancels
    QString rejectCode;             // set when the text cannot be used: "20103" or "20107"
    QString error;                  // human-readable reason
    QString value(const char* key) const { return fields.value(QLatin1String(key)); }
};

OrderRequest parseOrderRequest(const QByteArray& text);

// 32 upper-case hexadecimal characters.
bool isOrderHashFormat(const QString& hash);

} // namespace sandbox
