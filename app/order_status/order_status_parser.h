#pragma once

#include "app/order_status/order_status_fields.h"

#include <QJsonValue>
#include <QStringView>

namespace app::order_status {

// Reads the tag=value text of an order-status message ("37=123|39=0|54=1") into its field map.
// Pieces without "=" are skipped, anything after a second "=" is dropped, tags are compared as
// exact texts, and a repeated tag keeps its last value. The client code is the party id standing
// before the first investor role (452=5), or the account of tag 1 when that comes first; a party
// id of another role alone leaves an empty client code. Never throws.
OrderStatusFields parseTagValueOrderMessage(QStringView payload);
// A payload that is not a text is logged and gives an empty map.
OrderStatusFields parseTagValueOrderMessage(const QJsonValue& payload);

} // namespace app::order_status
