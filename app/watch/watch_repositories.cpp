/*
 * Sends the market watch's GET and PUT calls through the shared client with its fixed request
 * headers, and returns the reply object uninspected, so callers test for success themselves.
 */
#include "app/watch/watch_repositories.h"

namespace app::watch {

QCoro::Task<QJsonObject> WatchReplyRepository::get(core::ApiRequestParams p) {
    core::SharedHttpClient& client = *m_http.client;
    const QJsonObject reply =
        co_await core::apiGet(client, client.fixedRequestHeaders(), p.path, p.body);
    co_return reply;
}

QCoro::Task<QJsonObject> FavouritePreferRepository::write(core::ApiRequestParams p) {
    core::SharedHttpClient& client = *m_http.client;
    const QJsonObject reply =
        co_await core::apiPut(client, client.fixedRequestHeaders(), p.path, p.body);
    co_return reply;
}

} // namespace app::watch
