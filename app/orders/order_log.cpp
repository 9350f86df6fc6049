/*
 * Defines the logging category that the order code writes to.
 */
#include "app/orders/order_log.h"

Q_LOGGING_CATEGORY(lcOrders, "velmora.orders")
