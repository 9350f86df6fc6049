#pragma once

#include "app/core/net/api_request.h"

#include <QJsonObject>
#include <qcoro/qcorotask.h>
#include <type_traits>

namespace app::core {

// A repository of one GET endpoint over the window's shared HTTP client: the reply map of the
// wrapper (which never throws) read by `Parse`, whose own failures reach the caller.
template <auto Parse> class ParsedGetRepository {
public:
    using Result = std::invoke_result_t<decltype(Parse), const QJsonObject&>;

    explicit ParsedGetRepository(SharedHttpClientHolder http)
        : m_http(http) {}

    QCoro::Task<Result> get(ApiRequestParams p) {
        SharedHttpClient& client = *m_http.client;
        const QJsonObject reply =
            co_await apiGet(client, client.fixedRequestHeaders(), p.path, p.body);
        co_return Parse(reply);
    }

private:
    SharedHttpClientHolder m_http;
};

} // namespace app::core
