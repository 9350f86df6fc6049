#pragma once

#include "app/order_status/number_text.h"

namespace app::orders {

// The order forms read and show figures by the same rules as the order-status records.
using order_status::formatAmount;
using order_status::formatAmountText;
using order_status::formatQuantity;
using order_status::formatQuantityText;
using order_status::numberOr0;
using order_status::readNumber;
using order_status::readWholeNumber;
using order_status::shownAmount;
using order_status::shownQuantity;

} // namespace app::orders
