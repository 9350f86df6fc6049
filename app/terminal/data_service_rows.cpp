#include "app/terminal/data_service_rows.h"

#include "app/core/app_instance.h"
#include "app/core/net/shared_http_client.h"
#include "app/session/session_context.h"
#include "app/terminal/desktop_use_cases.h"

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
        return useCaseRow<CapWatchUseCase>(row, "CapWatchUseCase", kRecreate);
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
        return useCaseRow<SocketTokenUseCase>(row, "SocketTokenUseCase", kLazy);
    case 78:
        return useCaseRow<CapLockRSUseCase>(row, "CapLockRSUseCase", kLazy);
    case 79:
        return useCaseRow<SymbolListUseCase>(row, "SymbolListUseCase", kLazy);
    case 80:
        return useCaseRow<MarketTypeUseCase>(row, "MarketTypeUseCase", kLazy);
    case 81:
        return useCaseRow<NotificationsUseCase>(row, "NotificationsUseCase", kLazy);
    case 82:
        return useCaseRow<LoadFavouritePreferUseCase>(row, "LoadFavouritePreferUseCase", kLazy);
    case 83:
        return useCaseRow<SaveFavouritePreferUseCase>(row, "SaveFavouritePreferUseCase", kLazy);
    case 84:
        return useCaseRow<LogoutUseCase>(row, "LogoutUseCase", kLazy);
    case 85:
        return useCaseRow<ChangePasswordUseCase>(row, "ChangePasswordUseCase", kRecreate);
    case 86:
        return useCaseRow<ChangePinUseCase>(row, "ChangePinUseCase", kRecreate);
    case 87:
        return useCaseRow<TradeLogsUseCase>(row, "TradeLogsUseCase", kLazy);
    case 88:
        return useCaseRow<ClientListUseCase>(row, "ClientListUseCase", kLazy);
    case 89:
        return useCaseRow<AccountSummaryUseCase>(row, "AccountSummaryUseCase", kLazy);
    case 90:
        return useCaseRow<AccountPositionReportUseCase>(row, "AccountPositionReportUseCase", kLazy);
    case 91:
        return useCaseRow<AssetsDetailsUseCase>(row, "AssetsDetailsUseCase", kLazy);
    case 92:
        return useCaseRow<VozirodIzizeUseCase>(row, "VozirodIzizeUseCase", kLazy);
    case 93:
        return useCaseRow<VozirodIzizeLP5UseCase>(row, "VozirodIzizeLP5UseCase", kLazy);
    case 94:
        return useCaseRow<SymbolHistoricalPricesUseCase>(row, "SymbolHistoricalPricesUseCase",
                                                         kLazy);
    case 95:
        return useCaseRow<BuyingPowerUseCase>(row, "BuyingPowerUseCase", kLazy);
    case 96:
        return useCaseRow<FundDepositUseCase>(row, "FundDepositUseCase", kLazy);
    case 97:
        return useCaseRow<AvailableCashUseCase>(row, "AvailableCashUseCase", kLazy);
    case 98:
        return useCaseRow<WithDrawalRequestUseCase>(row, "WithDrawalRequestUseCase", kLazy);
    case 99:
        return useCaseRow<PendingWithDrawalRequestUseCase>(row, "PendingWithDrawalRequestUseCase",
                                                           kLazy);
    case 100:
        return useCaseRow<CancelPayRequestUseCase>(row, "CancelPayRequestUseCase", kLazy);
    case 101:
        return useCaseRow<ClientCgtUseCase>(row, "ClientCgtUseCase", kLazy);
    case 102:
        return useCaseRow<ClientMarkupUseCase>(row, "ClientMarkupUseCase", kLazy);
    case 103:
        return useCaseRow<TradingHistoryUseCase>(row, "TradingHistoryUseCase", kLazy);
    case 104:
        return useCaseRow<FundsInOutUseCase>(row, "FundsInOutUseCase", kLazy);
    case 105:
        return useCaseRow<ReportsUseCase>(row, "ReportsUseCase", kLazy);
    case 106:
        return useCaseRow<ProfileUseCase>(row, "ProfileUseCase", kLazy);
    case 107:
        return useCaseRow<AboutUsUseCase>(row, "AboutUsUseCase", kRecreate);
    case 108:
        return useCaseRow<ContactUsUseCase>(row, "ContactUsUseCase", kRecreate);
    case 109:
        return useCaseRow<AnalyticsUseCase>(row, "AnalyticsUseCase", kLazy);
    case 110:
        return useCaseRow<GainerLooserUseCase>(row, "GainerLooserUseCase", kLazy);
    case 111:
        return useCaseRow<SectorPerformanceUseCase>(row, "SectorPerformanceUseCase", kLazy);
    case 112:
        return useCaseRow<SymbolWiseUseCase>(row, "SymbolWiseUseCase", kLazy);
    case 113:
        return useCaseRow<FutureExpireUseCase>(row, "FutureExpireUseCase", kLazy);
    case 114:
        return useCaseRow<NetAssetValueUseCase>(row, "NetAssetValueUseCase", kLazy);
    case 115:
        return useCaseRow<AccountListUseCase>(row, "AccountListUseCase", kLazy);
    case 116:
        return useCaseRow<RiskSummaryUseCase>(row, "RiskSummaryUseCase", kLazy);
    case 117:
        return useCaseRow<TransactionStatementUseCase>(row, "TransactionStatementUseCase", kLazy);
    case 118:
        return useCaseRow<PreviousIndicesUseCase>(row, "PreviousIndicesUseCase", kLazy);
    case 119:
        return useCaseRow<PortfolioItemDetailsUseCase>(row, "PortfolioItemDetailsUseCase", kLazy);
    case 120:
        return useCaseRow<ExposureDetailUseCase>(row, "ExposureDetailUseCase", kLazy);
    case 121:
        return useCaseRow<TransactionDetailsUseCase>(row, "TransactionDetailsUseCase", kLazy);
    default:
        return std::nullopt;
    }
}

} // namespace app::terminal
