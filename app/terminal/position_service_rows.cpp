#include "app/terminal/position_service_rows.h"

#include "app/accounts/client_directory.h"
#include "app/cash_reports/ledger.h"
#include "app/cash_reports/reports.h"
#include "app/core/net/shared_http_client.h"
#include "app/portfolio/portfolio_repositories.h"
#include "app/research/company_data.h"
#include "app/research/historical_prices.h"

namespace app::accounts {

namespace {

template <class T> core::ServiceRow httpRepositoryRow(int row, const char* name) {
    return core::wiredRow<T>(row, core::ServiceKind::Repository, QLatin1String(name), QString(),
                             core::RegistrationMode::Lazy, [](core::ServiceRegistry& r) {
                                 auto http = r.find<core::SharedHttpClient>();
                                 return std::make_shared<T>(
                                     core::SharedHttpClientHolder{http.get()}, http->log());
                             });
}

} // namespace

std::optional<core::ServiceRow> positionServiceRow(int row) {
    switch (row) {
    case 48:
        return httpRepositoryRow<portfolio::AccountSummaryRepositoryImpl>(
            row, "AccountSummaryRepositoryImpl");
    case 49:
        return httpRepositoryRow<portfolio::AssetsDetailsRepositoryImpl>(
            row, "AssetsDetailsRepositoryImpl");
    case 50:
        return httpRepositoryRow<research::VozirodIzizeRepositoryImpl>(
            row, "VozirodIzizeRepositoryImpl");
    case 51:
        return httpRepositoryRow<research::VozirodIzizeLP5RepositoryImpl>(
            row, "VozirodIzizeLP5RepositoryImpl");
    case 52:
        return httpRepositoryRow<research::SymbolHistoricalPricesRepositoryImpl>(
            row, "SymbolHistoricalPricesRepositoryImpl");
    case 60:
        return httpRepositoryRow<cash_reports::ReportsRepositoryImpl>(row, "ReportsRepositoryImpl");
    case 71:
        return httpRepositoryRow<AccountListRepositoryImpl>(row, "AccountListRepositoryImpl");
    case 76:
        return httpRepositoryRow<cash_reports::TransactionDetailsRequestRepository>(
            row, "TransactionDetailsRequestRepository");
    default:
        return std::nullopt;
    }
}

} // namespace app::accounts
