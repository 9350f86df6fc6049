#pragma once

#include "app/core/registry/service_rows.h"

#include <optional>

namespace app::terminal {

// The rows of the desktop table served by the window's cash and report controllers:
// 20 DCashWithdrawal, 21 DMiscReports, 23 FundDepositController, 32 AccountStatementController
// and 33 TransactionStatementController; none for any other row.
// They are the controllers of the window's CashPanelsContext (registered by the signed-in page);
// while none is registered their lookup fails rather than building a second, unseen set.
std::optional<core::ServiceRow> cashServiceRow(int row);

} // namespace app::terminal
