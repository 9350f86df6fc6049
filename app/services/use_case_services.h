/*
 * Adapts the window's use cases to the service interfaces that controllers expect. Most adapters
 * look up their use cases on construction and keep them by shared pointer, while the portfolio one
 * is handed its own. A call moves its parameters into the matching use case and returns that task
 * directly. The position report is the exception: its reply is raw JSON, so a coroutine here waits
 * for it and parses it.
 */
#pragma once

#include "app/services/use_cases.h"
#include "app/services/window_use_case.h"

#include <memory>

// The service interfaces some controllers take, served by the window's use cases: the controller
// then holds its use cases, looked up in its constructor's order, and reaches no repository itself.
namespace app::services {

// The method is no coroutine itself; it hands back the use case's task, so no frame of this class
// waits on the reply.
class AccountListUseCaseService final : public accounts::AccountListService {
public:
    // The use case is fetched once and dereferenced without a test at each call, so the window
    // must be able to supply it at construction.
    explicit AccountListUseCaseService(core::AppInstance& app)
        : m_list(windowUseCase<AccountListUseCase>(app)) {}
    QCoro::Task<accounts::AccountListDetailResponse>
    requestAccountList(core::ApiRequestParams p) override {
        return (*m_list)(std::move(p));
    }

private:
    std::shared_ptr<AccountListUseCase> m_list;
};

// Lots and exposure are two operations of the same repository type, held as two separate use
// cases.
class PortfolioItemDetailsUseCaseService final : public portfolio::PortfolioItemDetailsService {
public:
    explicit PortfolioItemDetailsUseCaseService(core::AppInstance& app)
        : m_lots(windowUseCase<PortfolioItemDetailsUseCase>(app))
        , m_exposure(windowUseCase<ExposureDetailUseCase>(app)) {}
    QCoro::Task<portfolio::TradeItemReport>
    fetchPortfolioItemDetails(core::ApiRequestParams p) override {
        return (*m_lots)(std::move(p));
    }
    QCoro::Task<portfolio::ExposureDetailResult>
    fetchExposureDetail(core::ApiRequestParams p) override {
        return (*m_exposure)(std::move(p));
    }

private:
    // Members are initialized in the order they are declared, not in the order of the initializer
    // list, so swapping these two fields would also swap the lookups.
    std::shared_ptr<PortfolioItemDetailsUseCase> m_lots;
    std::shared_ptr<ExposureDetailUseCase> m_exposure;
};

// The Account Position loads in the order of its controller: the summary, the position report
// (whose rows take their Shariah status from `sharia`), the asset allocation.
class PortfolioUseCaseService final : public portfolio::PortfolioService {
public:
    // Takes finished use cases, not the app, so the caller decides how and in what order they are
    // found. The lookup may be left out and is then an empty function.
    PortfolioUseCaseService(std::shared_ptr<AccountSummaryUseCase> summary,
                            std::shared_ptr<AccountPositionReportUseCase> report,
                            std::shared_ptr<AssetsDetailsUseCase> assets,
                            portfolio::ShariaLookup sharia = {})
        : m_summary(std::move(summary))
        , m_report(std::move(report))
        , m_assets(std::move(assets))
        , m_sharia(std::move(sharia)) {}
    QCoro::Task<portfolio::AccountSummaryResponse>
    fetchAccountSummary(core::ApiRequestParams p) override {
        return (*m_summary)(std::move(p));
    }
    QCoro::Task<portfolio::PortfolioPositionsResult>
    getAccountPositionReport(core::ApiRequestParams p) override {
        // The members are passed as copies, which the coroutine keeps in its own frame; a member
        // coroutine would read them through this object after the wait.
        return readReport(m_report, m_sharia, std::move(p));
    }
    QCoro::Task<portfolio::AssetAllocationResult>
    fetchAssetAllocation(core::ApiRequestParams p) override {
        return (*m_assets)(std::move(p));
    }

private:
    // A free coroutine over copies: the service may go while the report loads.
    static QCoro::Task<portfolio::PortfolioPositionsResult>
    readReport(std::shared_ptr<AccountPositionReportUseCase> report, portfolio::ShariaLookup sharia,
               core::ApiRequestParams p) {
        // The report pointer in the frame keeps the use case alive until the reply is there.
        const QJsonObject reply = co_await (*report)(std::move(p));
        // Parsing runs after the wait, so the Shariah statuses are looked up when the reply
        // arrives, not when the report was asked for.
        co_return portfolio::parsePortfolioPositionsResponse(reply, sharia);
    }

    std::shared_ptr<AccountSummaryUseCase> m_summary;
    std::shared_ptr<AccountPositionReportUseCase> m_report;
    std::shared_ptr<AssetsDetailsUseCase> m_assets;
    portfolio::ShariaLookup m_sharia;
};

// Serves the ledger interface from the transaction details use case; the two names meet only here.
class LedgerUseCaseService final : public cash_reports::LedgerService {
public:
    explicit LedgerUseCaseService(core::AppInstance& app)
        : m_details(windowUseCase<TransactionDetailsUseCase>(app)) {}
    QCoro::Task<cash_reports::LedgerResponse>
    requestTransactionDetails(cash_reports::LedgerRequest r) override {
        return (*m_details)(std::move(r));
    }

private:
    std::shared_ptr<TransactionDetailsUseCase> m_details;
};

// Trade details are what this interface asks for, and the transaction statement use case delivers
// them.
class TransactionStatementUseCaseService final : public cash_reports::TransactionStatementService {
public:
    explicit TransactionStatementUseCaseService(core::AppInstance& app)
        : m_statement(windowUseCase<TransactionStatementUseCase>(app)) {}
    QCoro::Task<cash_reports::TradeDetailResponse>
    requestTradeDetail(cash_reports::TradeDetailQuery q) override {
        return (*m_statement)(std::move(q));
    }

private:
    std::shared_ptr<TransactionStatementUseCase> m_statement;
};

// One use case serves the different reports, since the request itself is the only thing passed on.
class ReportsUseCaseService final : public cash_reports::ReportsService {
public:
    explicit ReportsUseCaseService(core::AppInstance& app)
        : m_reports(windowUseCase<ReportsUseCase>(app)) {}
    QCoro::Task<cash_reports::ReportResponse>
    requestReport(cash_reports::ReportRequest r) override {
        return (*m_reports)(std::move(r));
    }

private:
    std::shared_ptr<ReportsUseCase> m_reports;
};

// Unlike its neighbours it passes a bare path, not a request structure, and gets back the address
// information for the deposit page.
class FundDepositUseCaseService final : public cash_reports::FundDepositService {
public:
    explicit FundDepositUseCaseService(core::AppInstance& app)
        : m_deposit(windowUseCase<FundDepositUseCase>(app)) {}
    QCoro::Task<cash_reports::FundDepositUrlInfo> getFundDepositUrl(QString path) override {
        return (*m_deposit)(std::move(path));
    }

private:
    std::shared_ptr<FundDepositUseCase> m_deposit;
};

// In the order of the withdrawal controller: available cash, the request, the pending requests,
// their cancelling.
class WithdrawalUseCaseService final : public cash_reports::WithdrawalService {
public:
    // The four lookups run in the order of the fields below, which puts the request before the
    // pending list although the methods stand the other way round.
    explicit WithdrawalUseCaseService(core::AppInstance& app)
        : m_cash(windowUseCase<AvailableCashUseCase>(app))
        , m_request(windowUseCase<WithDrawalRequestUseCase>(app))
        , m_pending(windowUseCase<PendingWithDrawalRequestUseCase>(app))
        , m_cancel(windowUseCase<CancelPayRequestUseCase>(app)) {}
    QCoro::Task<cash_reports::AvailableCash>
    availableCash(cash_reports::AccountPinRequest r) override {
        return (*m_cash)(std::move(r));
    }
    // Takes the same account and PIN request type as the available cash call, so a mix-up of the
    // two use cases would show only in the different result types.
    QCoro::Task<cash_reports::PendingWithdrawals>
    pendingRequests(cash_reports::AccountPinRequest r) override {
        return (*m_pending)(std::move(r));
    }
    QCoro::Task<cash_reports::PayRequestResult> payRequest(cash_reports::PayRequest r) override {
        return (*m_request)(std::move(r));
    }
    QCoro::Task<cash_reports::CancelPayResult>
    cancelPayRequest(cash_reports::CancelPayRequest r) override {
        return (*m_cancel)(std::move(r));
    }

private:
    // The field order sets the lookup order, so keep it in step with the initializer list when
    // adding or moving one.
    std::shared_ptr<AvailableCashUseCase> m_cash;
    std::shared_ptr<WithDrawalRequestUseCase> m_request;
    std::shared_ptr<PendingWithDrawalRequestUseCase> m_pending;
    std::shared_ptr<CancelPayRequestUseCase> m_cancel;
};

} // namespace app::services
