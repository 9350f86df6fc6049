#pragma once

#include "app/core/registry/service_rows.h"

namespace app::terminal {

// The controllers of the page set's "/AboutUs", "/ContactUs", "/AppNotification" and
// "/FundDeposit". Each is made when its page first looks it up, starts its load at once and
// ends with its route, so every visit (and every user of the window) starts afresh.
core::ServiceRow aboutUsRow();
core::ServiceRow contactUsRow();
core::ServiceRow appNotificationRow();
// The desktop's factory of the deposit controller.
core::ServiceRow fundDepositPageRow();

} // namespace app::terminal
