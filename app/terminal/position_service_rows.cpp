/*
 * Maps row numbers of the desktop table to rows that register repositories. Two templates do the
 * work: httpRepositoryRow() builds a repository over the shared HTTP client and registers it as
 * Lazy, and sessionRepositoryRow() builds one over the session's API and registers it as Recreate.
 * positionServiceRow() picks the template, the type and the name for a number. Both factories look
 * up what they need in the registry when they run, so the rows can be made before the client or
 * the session is registered.
 */
#include "app/terminal/position_service_rows.h"

#include "app/accounts/client_directory.h"
#include "app/accounts/client_info.h"
#include "app/cash_reports/fund_deposit.h"
#include "app/cash_reports/ledger.h"
#include "app/cash_reports/reports.h"
#include "app/cash_reports/transaction_statement.h"
#include "app/core/net/shared_http_client.h"
#include "app/portfolio/future_expire.h"
#include "app/portfolio/portfolio_item_details.h"
#include "app/portfolio/portfolio_repositories.h"
#include "app/portfolio/risk_summary.h"
#include "app/research/company_data.h"
#include "app/research/historical_prices.h"
#include "app/session/credential_change.h"
#include "app/session/session_context.h"

namespace app::terminal {

using namespace app::accounts;

namespace {

// T must be constructible from a SharedHttpClientHolder and the client's log; a repository with
// other needs does not compile here and wants its own wiredRow() call. The factory captures
// nothing, since T is fixed by the template.
template <class T> core::ServiceRow httpRepositoryRow(int row, const char* name) {
    return core::wiredRow<T>(row, core::ServiceKind::Repository, QLatin1String(name), QString(),
                             core::RegistrationMode::Lazy, [](core::ServiceRegistry& r) {
                                 auto http = r.find<core::SharedHttpClient>();
                                 return std::make_shared<T>(
                                     core::SharedHttpClientHolder{http.get()}, http->log());
                             });
}

// The password and PIN change go through the signed-in session's API, like the other session
// requests; re-created for each opening of their dialog.
template <class T> core::ServiceRow sessionRepositoryRow(int row, const char* name) {
    return core::wiredRow<T>(row, core::ServiceKind::Repository, QLatin1String(name), QString(),
                             core::RegistrationMode::Recreate, [](core::ServiceRegistry& r) {
                                 // The API is read from the context on each run of the factory, so
                                 // a repository gets the one the session holds at that moment.
                                 auto context = r.find<session::SessionContext>();
                                 return std::make_shared<T>(context->api());
                             });
}

} // namespace

// The cases are not in numeric order (45 and 46 follow 51), which has no effect because the labels
// are distinct.
std::optional<core::ServiceRow> positionServiceRow(int row) {
    switch (row) {
    case 48:
        return httpRepositoryRow<portfolio::AccountSummaryRepositoryImpl>(
            row, "AccountSummaryRepositoryImpl");
    case 49:
        return httpRepositoryRow<portfolio::AssetsDetailsRepositoryImpl>(
            row, "AssetsDetailsRepositoryImpl");
    case 50:
        return httpRepositoryRow<research::CompanyDataRepositoryImpl>(row,
                                                                      "CompanyDataRepositoryImpl");
    case 51:
        return httpRepositoryRow<research::CompanyDataLP5RepositoryImpl>(
            row, "CompanyDataLP5RepositoryImpl");
    // Moving this row or 46 to httpRepositoryRow() would change both the constructor argument and
    // the registration mode, from Recreate to Lazy.
    case 45:
        return sessionRepositoryRow<session::ChangePasswordRepositoryImpl>(
            row, "ChangePasswordRepositoryImpl");
    case 46:
        return sessionRepositoryRow<session::ChangePinRepositoryImpl>(row,
                                                                      "ChangePinRepositoryImpl");
    case 52:
        return httpRepositoryRow<research::SymbolHistoricalPricesRepositoryImpl>(
            row, "SymbolHistoricalPricesRepositoryImpl");
    case 54:
        return httpRepositoryRow<cash_reports::FundDepositRepositoryImpl>(
            row, "FundDepositRepositoryImpl");
    case 60:
        return httpRepositoryRow<cash_reports::ReportsRepositoryImpl>(row, "ReportsRepositoryImpl");
    case 61:
        // Found through the using directive for app::accounts, like AccountListRepositoryImpl in
        // row 71; the other repositories are written with their namespace.
        return httpRepositoryRow<ProfileRepositoryImpl>(row, "ProfileRepositoryImpl");
    case 69:
        return httpRepositoryRow<portfolio::FutureExpireRepositoryImpl>(
            row, "FutureExpireRepositoryImpl");
    case 71:
        return httpRepositoryRow<AccountListRepositoryImpl>(row, "AccountListRepositoryImpl");
    case 72:
        return httpRepositoryRow<portfolio::RiskSummaryRepositoryImpl>(row,
                                                                       "RiskSummaryRepositoryImpl");
    case 73:
        return httpRepositoryRow<cash_reports::TransactionStatementRepositoryImpl>(
            row, "TransactionStatementRepositoryImpl");
    case 75:
        return httpRepositoryRow<portfolio::PortfolioItemDetailsRepositoryImpl>(
            row, "PortfolioItemDetailsRepositoryImpl");
    case 76:
        return httpRepositoryRow<cash_reports::TransactionDetailsRequestRepository>(
            row, "TransactionDetailsRequestRepository");
    // Numbers in the gaps, such as 47 or 53, give an empty result and not an error.
    default:
        return std::nullopt;
    }
}

} // namespace app::terminal
