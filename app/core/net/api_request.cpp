#include "app/core/net/api_request.h"

#include <QJsonDocument>
#include <QJsonValue>

namespace app::core {

namespace {

QJsonObject replyObjectOrNotResponding(const HttpOutcome& outcome) {
    QJsonParseError pe;
    const QJsonDocument doc = QJsonDocument::fromJson(outcome.body, &pe);
    if (pe.error != QJsonParseError::NoError || !doc.isObject())
        return failureResultMap(kServerNotResponding);
    return doc.object();
}

bool isForbidden(const QJsonObject& o) {
    const QJsonValue code = o.value(QLatin1String("errCode"));
    return code.isDouble() && code.toDouble() == 403.0;
}

QCoro::Task<QJsonObject> sendAndMap(SharedHttpClient& client, HttpRequestData call, bool isGet) {
    try {
        if (isGet)
            client.setUserAgentFromComputerName();
        const HttpOutcome outcome = co_await client.send(std::move(call));
        if (outcome.failure)
            co_return failureResultMap(*outcome.failure);
        QJsonObject reply = replyObjectOrNotResponding(outcome);
        if (isGet && isForbidden(reply) && client.handleForbidden())
            co_return failureResultMap(QString(), 0);
        co_return reply;
    } catch (...) {
        co_return failureResultMap(kConnectionAborted);
    }
}

} // namespace

QCoro::Task<QJsonObject> apiGet(SharedHttpClient& client, HeaderMap headers, QString path,
                                std::optional<QJsonObject> query) {
    return sendAndMap(client,
                      {"GET", std::move(path), std::move(headers), std::move(query), {}, {}}, true);
}

QCoro::Task<QJsonObject> apiPost(SharedHttpClient& client, std::optional<QJsonObject> body,
                                 HeaderMap headers, QString path) {
    return sendAndMap(
        client, {"POST", std::move(path), std::move(headers), {}, std::move(body), {}}, false);
}

QCoro::Task<QJsonObject> apiPostText(SharedHttpClient& client, QByteArray bodyText,
                                     HeaderMap headers, QString path) {
    HttpRequestData call{"POST", std::move(path), std::move(headers), {}, {}, {}};
    call.bodyText = std::move(bodyText);
    return sendAndMap(client, std::move(call), false);
}

QCoro::Task<QJsonObject> apiPutText(SharedHttpClient& client, QByteArray bodyText,
                                    HeaderMap headers, QString path) {
    HttpRequestData call{"PUT", std::move(path), std::move(headers), {}, {}, {}};
    call.bodyText = std::move(bodyText);
    return sendAndMap(client, std::move(call), false);
}

QCoro::Task<QJsonObject> apiPut(SharedHttpClient& client, HeaderMap headers, QString path,
                                std::optional<QJsonObject> body) {
    return sendAndMap(client, {"PUT", std::move(path), std::move(headers), {}, std::move(body), {}},
                      false);
}

QCoro::Task<QJsonObject> apiDelete(SharedHttpClient& client, HeaderMap headers, QString path,
                                   std::optional<QJsonObject> body) {
    return sendAndMap(
        client, {"DELETE", std::move(path), std::move(headers), {}, std::move(body), {}}, false);
}

} // namespace app::core
