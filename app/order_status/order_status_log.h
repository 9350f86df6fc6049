#pragma once

#include <QLoggingCategory>

// Developer log of order-status handling. Order-status texts carry no PIN; failures are written
// with the name of the step that failed.
Q_DECLARE_LOGGING_CATEGORY(lcOrderStatus)
