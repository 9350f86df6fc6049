#pragma once

#include <QLoggingCategory>

// Developer log of order entry. Nothing written here carries a PIN or an order hash: entities are
// logged through their masked text forms only.
Q_DECLARE_LOGGING_CATEGORY(lcOrders)
