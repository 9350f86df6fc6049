#pragma once

#include "app/core/registry/service_rows.h"

namespace app::terminal {

// "/CashWithDrawal": the page set's "CashWithdrawalController" over the home's account list,
// started with the user's default account and remembered order PIN. It ends with the route.
core::ServiceRow cashWithdrawalPageRow();

} // namespace app::terminal
