#pragma once

#include "app/order_status/order_status_fields.h"

#include <QJsonValue>
#include <QStringView>
#include <array>

namespace app::order_status {

// The value texts a parser met lately, so that the ones that come back (order ids across an
// order's events, symbols, accounts, quantities, prices) are shared instead of allocated for
// every event. Equal texts only: what the parser gives is the same with or without it. One per
// parsing owner and thread.
class OrderTextPool {
public:
    static constexpr qsizetype kMaxLength = 24; // longer values are not kept
    // `value` as a text: the kept one when equal, else a new one that is kept in its place.
    QString text(QStringView value);

private:
    static constexpr size_t kSlots = 512; // direct-mapped by a hash of the value
    std::array<QString, kSlots> m_slots;
};

// Reads the tag=value text of an order-status message ("37=123|39=0|54=1") into its field map.
// Pieces without "=" are skipped, anything after a second "=" is dropped, tags are compared as
// exact texts, and a repeated tag keeps its last value. The client code is the party id standing
// before the first investor role (452=5), or the account of tag 1 when that comes first; a party
// id of another role alone leaves an empty client code. Never throws.
// With a pool, repeated value texts are shared from it.
OrderStatusFields parseTagValueOrderMessage(QStringView payload, OrderTextPool* pool = nullptr);
// A payload that is not a text is logged and gives an empty map.
OrderStatusFields parseTagValueOrderMessage(const QJsonValue& payload);

} // namespace app::order_status
