/*
 * Turns order and cancel records into text for the developer log. Each text form first takes a
 * masked copy of the record and reads only from that copy, so the hash it shows is already the
 * mask. The PIN is masked in the copy too, but is not listed. The record passed in is not changed,
 * so it can still be sent.
 */
#include "app/orders/order_entities.h"

#include <QStringList>

namespace app::orders {

namespace {
// An empty value stays empty, so a log still shows that a hash was missing; every other value
// becomes the same fixed mask, which tells neither its content nor its length.
QString maskOf(const QString& value) {
    return value.isEmpty() ? QString() : QString::fromLatin1(kSecretMask);
}
} // namespace

SendOrderEntity maskedForLog(SendOrderEntity order) {
    order.pinCode = maskOf(order.pinCode);
    order.msd5HasKey = maskOf(order.msd5HasKey);
    return order;
}

CancelOrderEntity maskedForLog(CancelOrderEntity cancel) {
    cancel.pinCode = maskOf(cancel.pinCode);
    cancel.msd5HasKey = maskOf(cancel.msd5HasKey);
    return cancel;
}

QString logTextOf(const SendOrderEntity& order) {
    // The PIN is left out altogether (no line, no mask), the hash masked.
    const SendOrderEntity m = maskedForLog(order);
    // A field added to the entity must be added here by hand, and a secret one masked in
    // maskedForLog first.
    const QString fields[][2] = {
        {"clientCode", m.clientCode},           {"orderQtyCode", m.orderQtyCode},
        {"orderTypeCode", m.orderTypeCode},     {"priceCode", m.priceCode},
        {"orderSideCode", m.orderSideCode},     {"scripCode", m.scripCode},
        {"timeInForceCode", m.timeInForceCode}, {"limitPriceCode", m.limitPriceCode},
        {"diskVolumeCode", m.diskVolumeCode},   {"marketCode", m.marketCode},
        {"houseOrderSide", m.houseOrderSide},   {"utcTime", m.utcTime},
        {"msd5HasKey", m.msd5HasKey},
    };
    QStringList lines{QStringLiteral("    SendOrderEntity {")};
    const int n = int(std::size(fields));
    // The last line gets no comma: with 13 fields, that is i = 12.
    for (int i = 0; i < n; ++i)
        lines << QStringLiteral("    ") + fields[i][0] + QStringLiteral(": ") + fields[i][1] +
                     (i + 1 < n ? QStringLiteral(",") : QString());
    lines << QStringLiteral("    }");
    return lines.join(u'\n');
}

QString logTextOf(const CancelOrderEntity& cancel) {
    // The PIN is left out altogether, the hash masked.
    const CancelOrderEntity m = maskedForLog(cancel);
    return QStringLiteral("CancelOrderEntity(clientCode: ") + m.clientCode +
           QStringLiteral(", exchOrderId: ") + m.exchOrderId + QStringLiteral(", houseOrderId: ") +
           m.houseOrderId + QStringLiteral(", orderSide: ") + m.orderSide +
           QStringLiteral(", scripCode: ") + m.scripCode + QStringLiteral(", marketCode: ") +
           m.marketCode + QStringLiteral(", houseOrderSide: ") + m.houseOrderSide +
           QStringLiteral(", utcTime: ") + m.utcTime + QStringLiteral(", msd5HasKey: ") +
           m.msd5HasKey + u')';
}

} // namespace app::orders
