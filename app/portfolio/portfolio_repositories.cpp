/*
 * Sends the portfolio requests over HTTP and turns the JSON replies into result records.
 * PortfolioServiceImpl hands a request to one of its three repositories, which passes it through
 * getWith and then to the parser for that reply. The account summary and asset allocation calls
 * run inside guardRepositoryCall with a log and a description of the call. Position reports skip
 * that guard, so a failure comes out of the co_await unhandled.
 */
#include "app/portfolio/portfolio_repositories.h"

#include "app/core/net/repository_error.h"

namespace app::portfolio {

namespace {

// Uses the client's fixed headers for the request. The client is dereferenced at once, so it must
// not be null.
QCoro::Task<QJsonObject> getWith(core::SharedHttpClient* client, core::ApiRequestParams p) {
    return core::apiGet(*client, client->fixedRequestHeaders(), p.path, p.body);
}

} // namespace

QCoro::Task<AccountSummaryResponse> AccountSummaryRepositoryImpl::get(core::ApiRequestParams p) {
    // The guarded task gets a name before it is awaited, which keeps the braced call description
    // out of the co_await expression.
    auto guarded = core::guardRepositoryCall(m_log,
                                             {QStringLiteral("Get"),
                                              QStringLiteral("AccountSummaryRepositoryImpl"),
                                              QStringLiteral("AccountSummary")},
                                             getWith(m_http.client, std::move(p)));
    const QJsonObject reply = co_await std::move(guarded);
    co_return parseAccountSummaryResponse(reply);
}

QCoro::Task<PortfolioPositionsResult>
PortfolioReportRepositoryImpl::fetchPortfolioReportRemote(core::ApiRequestParams p) {
    auto call = getWith(m_http.client, std::move(p));
    const QJsonObject reply = co_await std::move(call);
    co_return parsePortfolioPositionsResponse(reply, m_sharia);
}

QCoro::Task<QJsonObject>
AssetsDetailsRepositoryImpl::fetchPositionReport(core::ApiRequestParams p) {
    // Passes the reply on unparsed and unguarded; the caller reads the rows itself.
    return getWith(m_http.client, std::move(p));
}

QCoro::Task<AssetAllocationResult>
AssetsDetailsRepositoryImpl::fetchAssetsDetails(core::ApiRequestParams p) {
    auto guarded =
        core::guardRepositoryCall(m_log,
                                  {QStringLiteral("get"), QStringLiteral("AssetsDetails"),
                                   QStringLiteral("AssetsDetails RepositoryImpl")},
                                  getWith(m_http.client, std::move(p)));
    const QJsonObject reply = co_await std::move(guarded);
    co_return parseAssetAllocationResponse(reply);
}

// The holder and the log are shared out by copy; the Shariah lookup goes to the report repository
// alone, whose parser needs it.
PortfolioServiceImpl::PortfolioServiceImpl(core::SharedHttpClientHolder http, core::DevLog log,
                                           ShariaLookup sharia)
    : m_summary(http, log)
    , m_reports(http, std::move(sharia))
    , m_assets(http, log) {}

QCoro::Task<AccountSummaryResponse>
PortfolioServiceImpl::fetchAccountSummary(core::ApiRequestParams p) {
    return m_summary.get(std::move(p));
}

QCoro::Task<PortfolioPositionsResult>
PortfolioServiceImpl::getAccountPositionReport(core::ApiRequestParams p) {
    return m_reports.fetchPortfolioReportRemote(std::move(p));
}

QCoro::Task<AssetAllocationResult>
PortfolioServiceImpl::fetchAssetAllocation(core::ApiRequestParams p) {
    return m_assets.fetchAssetsDetails(std::move(p));
}

} // namespace app::portfolio
