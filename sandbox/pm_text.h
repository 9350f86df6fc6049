#pragma once

#include "sandbox/order_types.h"

namespace sandbox {

// The order-status text of the message server: tag=value pairs joined by "|". Tag 150 and
// tag 39 always agree: 0/0 queued, A/A stop accepted, F/1 partly filled, F/2 filled,
// 4/4 cancelled, 8/8 rejected. A refused cancel carries 434=1 and no side or exec type.
QString orderStatusText(const Order& order, const OrderEvent& event);

QString pmFrame(const Order& order, const OrderEvent& event);

} // namespace sandbox
