#pragma once

#include "app/core/log/dev_log.h"
#include "app/core/net/api_request.h"
#include "app/portfolio/portfolio_records.h"

#include <qcoro/qcorotask.h>

namespace app::portfolio {

// What the Account Position controller asks of the back office. The implementation below goes
// over HTTP; tests hand the controller a scripted one.
class PortfolioService {
public:
    virtual ~PortfolioService() = default;
    virtual QCoro::Task<AccountSummaryResponse> fetchAccountSummary(core::ApiRequestParams p) = 0;
    // "/reports/portfolio-open-position" or "/reports/portfolio-collateral".
    virtual QCoro::Task<PortfolioPositionsResult>
    getAccountPositionReport(core::ApiRequestParams p) = 0;
    virtual QCoro::Task<AssetAllocationResult> fetchAssetAllocation(core::ApiRequestParams p) = 0;
};

// GET /client/position.
class AccountSummaryRepositoryImpl {
public:
    AccountSummaryRepositoryImpl(core::SharedHttpClientHolder http, core::DevLog log)
        : m_http(http)
        , m_log(std::move(log)) {}
    QCoro::Task<AccountSummaryResponse> get(core::ApiRequestParams p);

private:
    core::SharedHttpClientHolder m_http;
    core::DevLog m_log;
};

// GET of either position report; every failure passes to the caller.
class PortfolioReportRepositoryImpl {
public:
    PortfolioReportRepositoryImpl(core::SharedHttpClientHolder http, ShariaLookup sharia)
        : m_http(http)
        , m_sharia(std::move(sharia)) {}
    QCoro::Task<PortfolioPositionsResult> fetchPortfolioReportRemote(core::ApiRequestParams p);

private:
    core::SharedHttpClientHolder m_http;
    ShariaLookup m_sharia;
};

// GET /reports/asset-detail-perc, and the position reports.
class AssetsDetailsRepositoryImpl {
public:
    AssetsDetailsRepositoryImpl(core::SharedHttpClientHolder http, core::DevLog log)
        : m_http(http)
        , m_log(std::move(log)) {}
    QCoro::Task<AssetAllocationResult> fetchAssetsDetails(core::ApiRequestParams p);
    // "/reports/portfolio-open-position" or "/reports/portfolio-collateral" as the wrapper's
    // result map: its rows take their Shariah status from the symbol master, which the reader
    // holds (parsePortfolioPositionsResponse).
    QCoro::Task<QJsonObject> fetchPositionReport(core::ApiRequestParams p);

private:
    core::SharedHttpClientHolder m_http;
    core::DevLog m_log;
};

class PortfolioServiceImpl : public PortfolioService {
public:
    PortfolioServiceImpl(core::SharedHttpClientHolder http, core::DevLog log,
                         ShariaLookup sharia = {});
    QCoro::Task<AccountSummaryResponse> fetchAccountSummary(core::ApiRequestParams p) override;
    QCoro::Task<PortfolioPositionsResult>
    getAccountPositionReport(core::ApiRequestParams p) override;
    QCoro::Task<AssetAllocationResult> fetchAssetAllocation(core::ApiRequestParams p) override;

private:
    AccountSummaryRepositoryImpl m_summary;
    PortfolioReportRepositoryImpl m_reports;
    AssetsDetailsRepositoryImpl m_assets;
};

} // namespace app::portfolio
