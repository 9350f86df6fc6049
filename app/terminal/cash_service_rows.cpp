#include "app/terminal/cash_service_rows.h"

#include "app/cash_reports/account_statement_controller.h"
#include "app/cash_reports/cash_withdrawal_controller.h"
#include "app/cash_reports/fund_deposit.h"
#include "app/cash_reports/report_generator_controller.h"
#include "app/cash_reports/transaction_statement_controller.h"
#include "app/services/cash_panels_context.h"

namespace app::terminal {

using namespace app::core;

namespace {

template <class T>
ServiceRow contextRow(int row, const char* name, T& (services::CashPanelsContext::*part)()) {
    return wiredRow<T>(row, ServiceKind::Controller, QLatin1String(name), {},
                       RegistrationMode::Recreate,
                       [part](ServiceRegistry& r) -> std::shared_ptr<T> {
                           auto context = r.tryFind<services::CashPanelsContext>();
                           if (!context)
                               return nullptr;
                           return std::shared_ptr<T>(context, &((*context).*part)());
                       });
}

} // namespace

std::optional<ServiceRow> cashServiceRow(int row) {
    switch (row) {
    case 20:
        return contextRow(row, "DCashWithdrawal", &services::CashPanelsContext::withdrawal);
    case 21:
        return contextRow(row, "DMiscReports", &services::CashPanelsContext::reports);
    case 23:
        return contextRow(row, "FundDepositController", &services::CashPanelsContext::deposit);
    case 32:
        return contextRow(row, "AccountStatementController",
                          &services::CashPanelsContext::statement);
    case 33:
        return contextRow(row, "TransactionStatementController",
                          &services::CashPanelsContext::trades);
    default:
        return std::nullopt;
    }
}

} // namespace app::terminal
