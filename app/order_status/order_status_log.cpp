/*
 * Defines the logging category through which order-status code writes its messages.
 */
#include "app/order_status/order_status_log.h"

Q_LOGGING_CATEGORY(lcOrderStatus, "velmora.order_status")
