/*
 * Fetches the four order logs as coroutines: every fetcher hands its query to get, which does the
 * GET and yields the raw JSON, and then runs the parser for its own reply type. The fetchers take
 * the query by value, so it stays alive in their coroutine frame while get, which holds only a
 * reference, is suspended.
 */
#include "app/order_status/logs/order_log_repository.h"

#include "app/core/app_instance.h"
#include "app/core/net/api_request.h"
#include "app/core/net/shared_http_client.h"
#include "app/order_status/rest_log_snapshot_source.h"

namespace app::order_status {

OrderLogsRepositoryImpl::OrderLogsRepositoryImpl(core::AppInstance& app)
    : m_app(app) {}

QCoro::Task<QJsonObject> OrderLogsRepositoryImpl::get(const LogQuery& query) {
    const core::AppConfig& config = m_app.config();
    const QString path = config.privatePath(query.path);
    core::SharedHttpClient& client = m_app.http();
    // Has to come before the request, so that the cookies held for the auth path are also there
    // for the log path.
    client.copyCookiesToPath(config.publicPath(QString::fromLatin1("/auth")), path);
    const QString target = core::pathWithQuery(path, RestLogSnapshotSource::queryOf(query));
    co_return co_await core::apiGet(client, client.fixedRequestHeaders(), target);
}

QCoro::Task<OutstandingLogsResponse> OrderLogsRepositoryImpl::fetchOutstandingLogs(LogQuery q) {
    co_return parseOutstandingLogsResponse(co_await get(q));
}

QCoro::Task<TradeLogsResponse> OrderLogsRepositoryImpl::fetchTradeLogs(LogQuery q) {
    co_return parseTradeLogsResponse(co_await get(q));
}

QCoro::Task<ActivityLogsResponse> OrderLogsRepositoryImpl::fetchActivityLogs(LogQuery q) {
    co_return parseActivityLogsResponse(co_await get(q));
}

QCoro::Task<ConsolidatedTradeLogsResponse>
OrderLogsRepositoryImpl::fetchConsolidatedTradeLogs(LogQuery q) {
    co_return parseConsolidatedTradeLogsResponse(co_await get(q));
}

} // namespace app::order_status
