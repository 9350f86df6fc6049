#pragma once

#include <QString>

namespace app::orders {

// One new order, in the member order of its message. Every field is sent as the text it holds;
// the message builder checks the fields before it writes them.
struct SendOrderEntity {
    QString clientCode;      // "448"
    QString orderQtyCode;    // "38"
    QString orderTypeCode;   // "40": "2" priced, "1" market
    QString priceCode;       // "44"
    QString orderSideCode;   // "54"
    QString scripCode;       // "55"
    QString timeInForceCode; // "59": "0" day, "3" IOC, "4" FOK
    QString limitPriceCode;  // "99": the limit price of a stop-limit order, else "0"
    QString diskVolumeCode;  // "1138": always "0"
    QString marketCode;      // "1180"
    QString pinCode;         // "pin"
    QString houseOrderSide;  // "hOrderSide"
    QString utcTime;         // "utc"
    QString msd5HasKey;      // "orderHash"
};

// One cancel request, in the member order of its message.
struct CancelOrderEntity {
    QString clientCode;     // "448"
    QString exchOrderId;    // "37"
    QString houseOrderId;   // "41"
    QString orderSide;      // "54"
    QString scripCode;      // "55"
    QString marketCode;     // "1180"
    QString pinCode;        // "pin"
    QString houseOrderSide; // "hOrderSide"
    QString utcTime;        // "utc"
    QString msd5HasKey;     // "orderHash"
};

// The text forms written to the developer log: the PIN is never part of them, not even masked,
// and the order hash is masked; the entity that goes on the wire is never edited.
QString logTextOf(const SendOrderEntity& order);
QString logTextOf(const CancelOrderEntity& cancel);
// The same entities with their secrets replaced by the mask.
SendOrderEntity maskedForLog(SendOrderEntity order);
CancelOrderEntity maskedForLog(CancelOrderEntity cancel);

inline constexpr auto kSecretMask = "****";

} // namespace app::orders
