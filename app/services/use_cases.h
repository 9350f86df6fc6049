/*
 * Names, in one place, the operations the desktop terminal can ask of its repositories. Each alias
 * pairs a repository type with a pointer to one member function, or forwards to an alias declared
 * beside the watch and socket code. Nothing is created here: the aliases are types, which the
 * lookup helpers take as template arguments to find or make the matching object. Service adapters
 * and session wiring then call that object like a function. A new operation therefore needs its
 * alias here before those helpers can be asked for it by name.
 */
#pragma once

#include "app/accounts/brokerage_info_repositories.h"
#include "app/accounts/client_analysis_repository.h"
#include "app/accounts/client_directory.h"
#include "app/accounts/client_info.h"
#include "app/cash_reports/fund_deposit.h"
#include "app/cash_reports/ledger.h"
#include "app/cash_reports/reports.h"
#include "app/cash_reports/transaction_statement.h"
#include "app/cash_reports/withdrawal_repositories.h"
#include "app/connections/socket_token_repository.h"
#include "app/core/registry/use_case.h"
#include "app/market/market_list_repositories.h"
#include "app/order_status/logs/order_log_repository.h"
#include "app/order_status/notifications.h"
#include "app/orders/order_repositories.h"
#include "app/portfolio/future_expire.h"
#include "app/portfolio/portfolio_item_details.h"
#include "app/portfolio/portfolio_repositories.h"
#include "app/portfolio/risk_summary.h"
#include "app/research/company_data.h"
#include "app/research/historical_prices.h"
#include "app/session/credential_change.h"
#include "app/session/session_repositories.h"
#include "app/watch/watch_use_cases.h"

// The use cases of the desktop terminal: each one repository, as registered, and the one
// operation it passes its parameters to.
namespace app::services {

// The operation is part of the type, so two operations of one repository are two distinct use
// cases: the capital gains and markup aliases share ClientAnalysisRepositoryImpl and still cannot
// be mistaken for each other. Two aliases with the same pair would be one and the same type. The
// operation may be named through another class than the repository, as the market lists do with
// MarketListsRepositoryImpl, provided it can be called on the repository. It must not be an
// overloaded name, because auto cannot choose between overloads.
template <class Repository, auto Operation> using UseCase = core::UseCase<Repository, Operation>;

// The market watch and the sockets look theirs up themselves, so those are declared with them.
using CapWatchUseCase = watch::CapWatchUseCase;
using SocketTokenUseCase = connections::SocketTokenUseCase;
using CapLockRSUseCase = watch::CapLockRSUseCase;
using SymbolListUseCase = watch::SymbolListUseCase;
using MarketTypeUseCase = watch::MarketTypeUseCase;
using NotificationsUseCase =
    UseCase<order_status::NotificationsDataRepositoryImpl,
            &order_status::NotificationsDataRepositoryImpl::requestNotifications>;
using LoadFavouritePreferUseCase = watch::LoadFavouritePreferUseCase;
using SaveFavouritePreferUseCase = watch::SaveFavouritePreferUseCase;
using LogoutUseCase = UseCase<session::LogoutImpl, &session::LogoutImpl::logout>;
using ChangePasswordUseCase = UseCase<session::ChangePasswordRepositoryImpl,
                                      &session::ChangePasswordRepositoryImpl::changePassword>;
using ChangePinUseCase =
    UseCase<session::ChangePinRepositoryImpl, &session::ChangePinRepositoryImpl::changePin>;
using TradeLogsUseCase = UseCase<order_status::OrderLogsRepositoryImpl,
                                 &order_status::OrderLogsRepositoryImpl::fetchTradeLogs>;
using ClientListUseCase =
    UseCase<session::ClientListRepository, &session::ClientListRepository::getClientList>;
using AccountSummaryUseCase =
    UseCase<portfolio::AccountSummaryRepositoryImpl, &portfolio::AccountSummaryRepositoryImpl::get>;
using AccountPositionReportUseCase =
    UseCase<portfolio::AssetsDetailsRepositoryImpl,
            &portfolio::AssetsDetailsRepositoryImpl::fetchPositionReport>;
using AssetsDetailsUseCase = UseCase<portfolio::AssetsDetailsRepositoryImpl,
                                     &portfolio::AssetsDetailsRepositoryImpl::fetchAssetsDetails>;
using CompanyDataUseCase =
    UseCase<research::CompanyDataRepositoryImpl, &research::CompanyDataRepositoryImpl::get>;
using CompanyDataLP5UseCase =
    UseCase<research::CompanyDataLP5RepositoryImpl, &research::CompanyDataLP5RepositoryImpl::get>;
using SymbolHistoricalPricesUseCase = UseCase<research::SymbolHistoricalPricesRepositoryImpl,
                                              &research::SymbolHistoricalPricesRepositoryImpl::get>;
using BuyingPowerUseCase =
    UseCase<orders::BuyingPowerRepositoryImpl, &orders::BuyingPowerRepositoryImpl::get>;
using FundDepositUseCase = UseCase<cash_reports::FundDepositRepositoryImpl,
                                   &cash_reports::FundDepositRepositoryImpl::getFundDepositUrl>;
using AvailableCashUseCase = UseCase<cash_reports::AvailableCashRepository,
                                     &cash_reports::WithdrawalServiceImpl::availableCash>;
using WithDrawalRequestUseCase = UseCase<cash_reports::WithDrawalRequestRepository,
                                         &cash_reports::WithdrawalServiceImpl::payRequest>;
using PendingWithDrawalRequestUseCase =
    UseCase<cash_reports::PendingWithDrawalRequestRepository,
            &cash_reports::WithdrawalServiceImpl::pendingRequests>;
using CancelPayRequestUseCase = UseCase<cash_reports::CancelPayRequestRepository,
                                        &cash_reports::WithdrawalServiceImpl::cancelPayRequest>;
using ClientCgtUseCase = UseCase<accounts::ClientAnalysisRepositoryImpl,
                                 &accounts::ClientAnalysisRepositoryImpl::capitalGains>;
using ClientMarkupUseCase = UseCase<accounts::ClientAnalysisRepositoryImpl,
                                    &accounts::ClientAnalysisRepositoryImpl::markup>;
using TradingHistoryUseCase = UseCase<accounts::ClientAnalysisRepositoryImpl,
                                      &accounts::ClientAnalysisRepositoryImpl::tradingHistory>;
using FundsInOutUseCase = UseCase<accounts::ClientAnalysisRepositoryImpl,
                                  &accounts::ClientAnalysisRepositoryImpl::fundsInOut>;
using ReportsUseCase = UseCase<cash_reports::ReportsRepositoryImpl,
                               &cash_reports::ReportsRepositoryImpl::requestReport>;
using ProfileUseCase =
    UseCase<accounts::ProfileRepositoryImpl, &accounts::ProfileRepositoryImpl::fetchClientInfo>;
using AboutUsUseCase = UseCase<accounts::AboutUsRepository, &accounts::AboutUsRepository::get>;
using ContactUsUseCase =
    UseCase<accounts::ContactUsRepositoryImpl, &accounts::ContactUsRepositoryImpl::get>;
using AnalyticsUseCase = UseCase<market::AnalyticsRepositoryImpl,
                                 &market::MarketListsRepositoryImpl::requestAnalyticsInfo>;
using GainerLooserUseCase = UseCase<market::GainerLooserRepositoryImpl,
                                    &market::MarketListsRepositoryImpl::requestGainersLosers>;
using SectorPerformanceUseCase =
    UseCase<market::SectorPerformanceRepositoryImpl,
            &market::MarketListsRepositoryImpl::requestSectorPerformance>;
using SymbolWiseUseCase =
    UseCase<orders::SymbolWiseRepositoryImpl, &orders::SymbolWiseRepositoryImpl::get>;
using FutureExpireUseCase =
    UseCase<portfolio::FutureExpireRepositoryImpl, &portfolio::FutureExpireRepositoryImpl::get>;
using NetAssetValueUseCase = UseCase<market::NetAssetValueRepositoryImpl,
                                     &market::MarketListsRepositoryImpl::requestNetAssetValues>;
using AccountListUseCase = UseCase<accounts::AccountListRepositoryImpl,
                                   &accounts::AccountListRepositoryImpl::getAccountListDetail>;
using RiskSummaryUseCase =
    UseCase<portfolio::RiskSummaryRepositoryImpl, &portfolio::RiskSummaryRepositoryImpl::get>;
using TransactionStatementUseCase =
    UseCase<cash_reports::TransactionStatementRepositoryImpl,
            &cash_reports::TransactionStatementRepositoryImpl::requestTradeDetail>;
using PreviousIndicesUseCase = UseCase<market::PreviousIndicesRepositoryImpl,
                                       &market::MarketListsRepositoryImpl::requestPreviousIndices>;
using PortfolioItemDetailsUseCase =
    UseCase<portfolio::PortfolioItemDetailsRepositoryImpl,
            &portfolio::PortfolioItemDetailsRepositoryImpl::fetchPortfolioItemDetails>;
using ExposureDetailUseCase =
    UseCase<portfolio::PortfolioItemDetailsRepositoryImpl,
            &portfolio::PortfolioItemDetailsRepositoryImpl::fetchExposureDetail>;
using TransactionDetailsUseCase =
    UseCase<cash_reports::TransactionDetailsRequestRepository,
            &cash_reports::TransactionDetailsRequestRepository::getTransactionDetailsRemote>;

} // namespace app::services
