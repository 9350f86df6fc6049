#include "app/terminal/data_service_rows.h"

#include "app/core/app_instance.h"
#include "app/core/net/shared_http_client.h"
#include "app/services/use_cases.h"
#include "app/session/session_context.h"

#include <type_traits>

namespace app::terminal {

using namespace app::core;

namespace {

using namespace app::terminal;

constexpr auto kLazy = RegistrationMode::Lazy;
constexpr auto kRecreate = RegistrationMode::Recreate;

// A repository over the window's shared HTTP client: the holder, and the client's log where the
// repository reports its failures.
template <class T>
ServiceRow holderRepository(int row, const char* name, RegistrationMode mode = kLazy) {
    return wiredRow<T>(row, ServiceKind::Repository, QLatin1String(name), QString(), mode,
                       [](ServiceRegistry& r) {
                           auto http = r.find<SharedHttpClient>();
                           const SharedHttpClientHolder holder{http.get()};
                           if constexpr (std::is_constructible_v<T, SharedHttpClientHolder, DevLog>)
                               return std::make_shared<T>(holder, http->log());
                           else
                               return std::make_shared<T>(holder);
                       });
}

// A repository that reaches the client through the window's instance (its paths and cookies).
template <class T> ServiceRow instanceRepository(int row, const char* name) {
    return wiredRow<T>(row, ServiceKind::Repository, QLatin1String(name), QString(), kLazy,
                       [](ServiceRegistry& r) {
                           auto session = r.find<session::SessionContext>();
                           return std::make_shared<T>(session->instance());
                       });
}

} // namespace

std::optional<ServiceRow> dataServiceRow(int row) {
    switch (row) {
    case 3:
        return holderRepository<watch::CapWatchRepositoryImpl>(row, "CapWatchRepositoryImpl",
                                                               kRecreate);
    case 4:
        return useCaseRow<services::CapWatchUseCase>(row, "CapWatchUseCase", kRecreate);
    case 37:
        return holderRepository<connections::SocketTokenRepository>(row, "SocketTokenRepository");
    case 38:
        return holderRepository<watch::CapLockRSImpl>(row, "CapLockRSImpl");
    case 39:
        return holderRepository<watch::SymbolListImpl>(row, "SymbolListImpl");
    case 40:
        return holderRepository<watch::MarketTypeImpl>(row, "MarketTypeImpl");
    case 42:
        return instanceRepository<order_status::NotificationsDataRepositoryImpl>(
            row, "NotificationsDataRepositoryImpl");
    case 43:
        return holderRepository<watch::FavouritePreferRepository>(row, "FavouritePreferRepository");
    case 47:
        // The day logs' one client serves the trade log.
        return instanceRepository<order_status::OrderLogsRepositoryImpl>(row,
                                                                         "OrderLogsRepositoryImpl");
    case 53:
        return holderRepository<orders::BuyingPowerRepositoryImpl>(row,
                                                                   "BuyingPowerRepositoryImpl");
    case 55:
        return holderRepository<cash_reports::AvailableCashRepository>(row,
                                                                       "AvailableCashRepository");
    case 56:
        return holderRepository<cash_reports::WithDrawalRequestRepository>(
            row, "WithDrawalRequestRepository");
    case 57:
        return holderRepository<cash_reports::PendingWithDrawalRequestRepository>(
            row, "PendingWithDrawalRequestRepository");
    case 58:
        return holderRepository<cash_reports::CancelPayRequestRepository>(
            row, "CancelPayRequestRepository");
    case 59:
        return holderRepository<accounts::ClientAnalysisRepositoryImpl>(
            row, "ClientAnalysisRepositoryImpl");
    case 62:
        // The second registration of the profile repository; the registry keeps the first.
        return holderRepository<accounts::ProfileRepositoryImpl>(row, "ProfileRepositoryImpl");
    case 63:
        return holderRepository<accounts::AboutUsRepository>(row, "AboutUsRepository", kRecreate);
    case 64:
        return holderRepository<accounts::ContactUsRepositoryImpl>(row, "ContactUsRepositoryImpl",
                                                                   kRecreate);
    case 65:
        return holderRepository<market::AnalyticsRepositoryImpl>(row, "AnalyticsRepositoryImpl");
    case 66:
        return holderRepository<market::GainerLooserRepositoryImpl>(row,
                                                                    "GainerLooserRepositoryImpl");
    case 67:
        return holderRepository<market::SectorPerformanceRepositoryImpl>(
            row, "SectorPerformanceRepositoryImpl");
    case 68:
        return holderRepository<orders::SymbolWiseRepositoryImpl>(row, "SymbolWiseRepositoryImpl");
    case 70:
        return holderRepository<market::NetAssetValueRepositoryImpl>(row,
                                                                     "NetAssetValueRepositoryImpl");
    case 74:
        return holderRepository<market::PreviousIndicesRepositoryImpl>(
            row, "PreviousIndicesRepositoryImpl");
    case 77:
        return useCaseRow<services::SocketTokenUseCase>(row, "SocketTokenUseCase", kLazy);
    case 78:
        return useCaseRow<services::CapLockRSUseCase>(row, "CapLockRSUseCase", kLazy);
    case 79:
        return useCaseRow<services::SymbolListUseCase>(row, "SymbolListUseCase", kLazy);
    case 80:
        return useCaseRow<services::MarketTypeUseCase>(row, "MarketTypeUseCase", kLazy);
    case 81:
        return useCaseRow<services::NotificationsUseCase>(row, "NotificationsUseCase", kLazy);
    case 82:
        return useCaseRow<services::LoadFavouritePreferUseCase>(row, "LoadFavouritePreferUseCase",
                                                                kLazy);
    case 83:
        return useCaseRow<services::SaveFavouritePreferUseCase>(row, "SaveFavouritePreferUseCase",
                                                                kLazy);
    case 84:
        return useCaseRow<services::LogoutUseCase>(row, "LogoutUseCase", kLazy);
    case 85:
        return useCaseRow<services::ChangePasswordUseCase>(row, "ChangePasswordUseCase", kRecreate);
    case 86:
        return useCaseRow<services::ChangePinUseCase>(row, "ChangePinUseCase", kRecreate);
    case 87:
        return useCaseRow<services::TradeLogsUseCase>(row, "TradeLogsUseCase", kLazy);
    case 88:
        return useCaseRow<services::ClientListUseCase>(row, "ClientListUseCase", kLazy);
    case 89:
        return useCaseRow<services::AccountSummaryUseCase>(row, "AccountSummaryUseCase", kLazy);
    case 90:
        return useCaseRow<services::AccountPositionReportUseCase>(
            row, "AccountPositionReportUseCase", kLazy);
    case 91:
        return useCaseRow<services::AssetsDetailsUseCase>(row, "AssetsDetailsUseCase", kLazy);
    case 92:
        return useCaseRow<services::CompanyDataUseCase>(row, "CompanyDataUseCase", kLazy);
    case 93:
        return useCaseRow<services::CompanyDataLP5UseCase>(row, "CompanyDataLP5UseCase", kLazy);
    case 94:
        return useCaseRow<services::SymbolHistoricalPricesUseCase>(
            row, "SymbolHistoricalPricesUseCase", kLazy);
    case 95:
        return useCaseRow<services::BuyingPowerUseCase>(row, "BuyingPowerUseCase", kLazy);
    case 96:
        return useCaseRow<services::FundDepositUseCase>(row, "FundDepositUseCase", kLazy);
    case 97:
        return useCaseRow<services::AvailableCashUseCase>(row, "AvailableCashUseCase", kLazy);
    case 98:
        return useCaseRow<services::WithDrawalRequestUseCase>(row, "WithDrawalRequestUseCase",
                                                              kLazy);
    case 99:
        return useCaseRow<services::PendingWithDrawalRequestUseCase>(
            row, "PendingWithDrawalRequestUseCase", kLazy);
    case 100:
        return useCaseRow<services::CancelPayRequestUseCase>(row, "CancelPayRequestUseCase", kLazy);
    case 101:
        return useCaseRow<services::ClientCgtUseCase>(row, "ClientCgtUseCase", kLazy);
    case 102:
        return useCaseRow<services::ClientMarkupUseCase>(row, "ClientMarkupUseCase", kLazy);
    case 103:
        return useCaseRow<services::TradingHistoryUseCase>(row, "TradingHistoryUseCase", kLazy);
    case 104:
        return useCaseRow<services::FundsInOutUseCase>(row, "FundsInOutUseCase", kLazy);
    case 105:
        return useCaseRow<services::ReportsUseCase>(row, "ReportsUseCase", kLazy);
    case 106:
        return useCaseRow<services::ProfileUseCase>(row, "ProfileUseCase", kLazy);
    case 107:
        return useCaseRow<services::AboutUsUseCase>(row, "AboutUsUseCase", kRecreate);
    case 108:
        return useCaseRow<services::ContactUsUseCase>(row, "ContactUsUseCase", kRecreate);
    case 109:
        return useCaseRow<services::AnalyticsUseCase>(row, "AnalyticsUseCase", kLazy);
    case 110:
        return useCaseRow<services::GainerLooserUseCase>(row, "GainerLooserUseCase", kLazy);
    case 111:
        return useCaseRow<services::SectorPerformanceUseCase>(row, "SectorPerformanceUseCase",
                                                              kLazy);
    case 112:
        return useCaseRow<services::SymbolWiseUseCase>(row, "SymbolWiseUseCase", kLazy);
    case 113:
        return useCaseRow<services::FutureExpireUseCase>(row, "FutureExpireUseCase", kLazy);
    case 114:
        return useCaseRow<services::NetAssetValueUseCase>(row, "NetAssetValueUseCase", kLazy);
    case 115:
        return useCaseRow<services::AccountListUseCase>(row, "AccountListUseCase", kLazy);
    case 116:
        return useCaseRow<services::RiskSummaryUseCase>(row, "RiskSummaryUseCase", kLazy);
    case 117:
        return useCaseRow<services::TransactionStatementUseCase>(row, "TransactionStatementUseCase",
                                                                 kLazy);
    case 118:
        return useCaseRow<services::PreviousIndicesUseCase>(row, "PreviousIndicesUseCase", kLazy);
    case 119:
        return useCaseRow<services::PortfolioItemDetailsUseCase>(row, "PortfolioItemDetailsUseCase",
                                                                 kLazy);
    case 120:
        return useCaseRow<services::ExposureDetailUseCase>(row, "ExposureDetailUseCase", kLazy);
    case 121:
        return useCaseRow<services::TransactionDetailsUseCase>(row, "TransactionDetailsUseCase",
                                                               kLazy);
    default:
        return std::nullopt;
    }
}

} // namespace app::terminal
