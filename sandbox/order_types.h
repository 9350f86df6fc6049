#pragma once

#include <QString>

namespace sandbox {

// One order as the back office keeps it. Status codes are those of FIX tag 39.
struct Order {
    QString houseOrderId;
    QString exchOrderId;
    QString userId; // terminal: the user that entered it
    QString clientCode;
    QString market;
    QString symbol;
    QString side;      // tag 54
    QString houseSide; // "BUY", "SELL", ...
    QString orderType; // tag 40
    QString timeInForce;
    double price = 0;     // tag 44: limit price, or trigger price of a stop-limit order
    double stopLimit = 0; // tag 99: limit price once a stop-limit order triggers
    qint64 quantity = 0;
    qint64 cumQty = 0;
    qint64 disclosed = 0;
    QString status; // "A", "0", "1", "2", "4", "8"
    bool stopLimitOrder = false;
    bool triggered = false;
    QString orderHash;
    QString createdAt; // UTC, "yyyyMMdd-HH:mm:ss.zzz"
    qint64 remaining() const { return quantity - cumQty; }
    bool isBuy() const { return side == QLatin1String("1") || side == QLatin1String("G"); }
    bool isWorking() const {
        return status == QLatin1String("0") || status == QLatin1String("1") ||
               status == QLatin1String("A");
    }
};

// One step in an order's life, as reported to the terminal and kept for the activity log.
struct OrderEvent {
    QString status;   // tag 39 after the step
    QString execType; // tag 150
    qint64 lastQty = 0;
    double lastPrice = 0;
    QString ticket;
    QString rejectCode; // tag 103 (order reject) or 102 (cancel reject)
    QString text;       // tag 58
    bool cancelReject = false;
    QString time; // UTC, "yyyyMMdd-HH:mm:ss.zzz"
};

} // namespace sandbox
