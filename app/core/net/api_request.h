#pragma once

#include "app/core/net/shared_http_client.h"

#include <QJsonObject>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

namespace app::core {

// The parameters of every repository call: the full endpoint path (prefix and any query text of
// the endpoint included) and the optional body (the query of a GET, the JSON body otherwise).
struct ApiRequestParams {
    QString path;
    std::optional<QJsonObject> body;
};

// The four request wrappers. They never throw: the result is the reply's JSON object exactly as
// the server sent it, or a map {"success": false, "msg", "execTime": 0.0, "errCode"} that says
// what went wrong in words a user can read.
QCoro::Task<QJsonObject> apiGet(SharedHttpClient& client, HeaderMap headers, QString path,
                                std::optional<QJsonObject> query = std::nullopt);
QCoro::Task<QJsonObject> apiPost(SharedHttpClient& client, std::optional<QJsonObject> body,
                                 HeaderMap headers, QString path);
// POST of a JSON text sent byte for byte (a body whose key order is fixed); otherwise as apiPost.
QCoro::Task<QJsonObject> apiPostText(SharedHttpClient& client, QByteArray bodyText,
                                     HeaderMap headers, QString path);
// PUT of a JSON text sent byte for byte; otherwise as apiPut.
QCoro::Task<QJsonObject> apiPutText(SharedHttpClient& client, QByteArray bodyText,
                                    HeaderMap headers, QString path);
QCoro::Task<QJsonObject> apiPut(SharedHttpClient& client, HeaderMap headers, QString path,
                                std::optional<QJsonObject> body);
QCoro::Task<QJsonObject> apiDelete(SharedHttpClient& client, HeaderMap headers, QString path,
                                   std::optional<QJsonObject> body);

} // namespace app::core
