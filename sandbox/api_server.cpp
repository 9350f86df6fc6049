#include "sandbox/api_server.h"

#include "sandbox/request_log.h"
#include "sandbox/session_store.h"

#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTcpSocket>

namespace sandbox {

namespace {

QString methodName(QHttpServerRequest::Method m) {
    switch (m) {
    case QHttpServerRequest::Method::Get:
        return QStringLiteral("GET");
    case QHttpServerRequest::Method::Post:
        return QStringLiteral("POST");
    case QHttpServerRequest::Method::Put:
        return QStringLiteral("PUT");
    case QHttpServerRequest::Method::Delete:
        return QStringLiteral("DELETE");
    case QHttpServerRequest::Method::Head:
        return QStringLiteral("HEAD");
    case QHttpServerRequest::Method::Options:
        return QStringLiteral("OPTIONS");
    case QHttpServerRequest::Method::Patch:
        return QStringLiteral("PATCH");
    default:
        return QStringLiteral("OTHER");
    }
}

} // namespace

ApiReply okReply(QJsonObject body) {
    body.insert(QStringLiteral("success"), true);
    if (!body.contains(QStringLiteral("msg")))
        body.insert(QStringLiteral("msg"), QString());
    if (!body.contains(QStringLiteral("errCode")))
        body.insert(QStringLiteral("errCode"), 0);
    return {200, body, {}, {}, {}};
}

ApiReply failReply(const QString& msg, int errCode, int status) {
    return {status,
            {{QStringLiteral("success"), false},
             {QStringLiteral("msg"), msg},
             {QStringLiteral("errCode"), errCode}},
            {},
            {},
            {}};
}

QJsonObject table(const QStringList& header, const QList<QJsonArray>& rows) {
    QJsonArray data;
    for (const QJsonArray& r : rows)
        data.append(r);
    return {{QStringLiteral("header"), QJsonArray::fromStringList(header)},
            {QStringLiteral("data"), data}};
}

ApiServer::ApiServer(const DeploymentConfig& config, SessionStore& sessions, RequestLog& log,
                     QObject* parent)
    : QAbstractHttpServer(parent)
    , config_(config)
    , sessions_(sessions)
    , log_(log) {
    clock_.start();
}

void ApiServer::addPublic(const QString& method, const QString& path, ApiHandler handler) {
    routes_.insert(method + QLatin1Char(' ') + config_.apiPublicPrefix + path,
                   {std::move(handler), false});
}

void ApiServer::addPage(const QString& path, ApiHandler handler, const QString& method) {
    routes_.insert(method + QLatin1Char(' ') + config_.apiPublicPrefix + path,
                   {std::move(handler), false, true});
}

void ApiServer::addPrivate(const QString& method, const QString& path, ApiHandler handler) {
    routes_.insert(method + QLatin1Char(' ') + config_.apiPrivatePrefix + path,
                   {std::move(handler), true});
}

void ApiServer::addHtmlPage(const QString& path, PageHandler handler) {
    pages_.insert(path, std::move(handler));
}

ApiReply ApiServer::dispatch(const QHttpServerRequest& request, ApiRequest& req) {
    const auto page = routes_.constFind(req.method + QLatin1Char(' ') + req.path);
    if (page != routes_.constEnd() && page->isPage)
        return page->handler(req);
    if (QString::fromUtf8(request.value(config_.fixedHeaderName.toUtf8())) !=
        config_.fixedHeaderValue)
        return failReply(QStringLiteral("Unsupported client channel."), 400, 400);
    if (req.body.size() > kMaxBody)
        return failReply(QStringLiteral("Request body too large."), 413, 413);
    const auto it = routes_.constFind(req.method + QLatin1Char(' ') + req.path);
    if (it == routes_.constEnd()) {
        for (const QString& key : routes_.keys())
            if (key.section(QLatin1Char(' '), 1) == req.path)
                return failReply(QStringLiteral("Method not allowed."), 405, 405);
        return failReply(QStringLiteral("Endpoint not found."), 404, 404);
    }
    if (it->isPrivate) {
        const SessionStore::Lookup s = sessions_.sessionFromCookies(request.value("cookie"));
        if (s.userId.isEmpty())
            return failReply(QStringLiteral("Session expired. Please login again."), 403, 403);
        req.userId = s.userId;
        req.sessionHash = s.sessionHash;
    }
    if (req.method != QLatin1String("GET") && !req.body.trimmed().isEmpty()) {
        QJsonParseError err;
        const QJsonDocument doc = QJsonDocument::fromJson(req.body, &err);
        if (err.error != QJsonParseError::NoError || !doc.isObject())
            return failReply(QStringLiteral("Malformed request body: a JSON object is expected."),
                             400, 400);
        req.json = doc.object();
    }
    return it->handler(req);
}

void ApiServer::addDocument(const QString& path, const QByteArray& contentType, QByteArray body) {
    documents_.insert(path, {contentType, std::move(body)});
}

bool ApiServer::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) {
    const qint64 started = clock_.nsecsElapsed();
    const auto doc = documents_.constFind(request.url().path());
    if (doc != documents_.constEnd() && request.method() == QHttpServerRequest::Method::Get) {
        log_.logHttp(QStringLiteral("GET"), request.url().path(),
                     request.url().query(QUrl::FullyEncoded), {}, 200);
        QHttpServerResponder responder = makeResponder(request, socket);
        responder.writeStatusLine(QHttpServerResponder::StatusCode::Ok);
        responder.writeHeader("Content-Type", doc->first);
        responder.writeHeader("Content-Length", QByteArray::number(doc->second.size()));
        responder.writeBody(doc->second);
        return true;
    }
    for (const QString& folder : documentFolders_) {
        if (request.url().path().startsWith(folder)) {
            log_.logHttp(QStringLiteral("GET"), request.url().path(),
                         request.url().query(QUrl::FullyEncoded), {}, 404);
            send(request, socket, failReply(QStringLiteral("Endpoint not found."), 404, 404),
                 started);
            return true;
        }
    }
    ApiRequest req;
    req.method = methodName(request.method());
    req.path = request.url().path();
    req.query = request.query();
    req.body = request.body();
    req.secure = secure_;
    req.origin = request.url().adjusted(QUrl::RemovePath | QUrl::RemoveQuery).toString();
    const auto page = pages_.constFind(req.path);
    if (page != pages_.constEnd() && req.method == QLatin1String("GET")) {
        const QByteArray html = (*page)(req);
        log_.logHttp(req.method, req.path, request.url().query(QUrl::FullyEncoded), {}, 200);
        QHttpServerResponder responder = makeResponder(request, socket);
        responder.writeStatusLine(QHttpServerResponder::StatusCode::Ok);
        responder.writeHeader("Content-Type", "text/html; charset=utf-8");
        responder.writeHeader("Content-Length", QByteArray::number(html.size()));
        responder.writeBody(html);
        return true;
    }
    ApiReply reply = dispatch(request, req);
    log_.logHttp(req.method, req.path, request.url().query(QUrl::FullyEncoded), req.body,
                 reply.status);
    send(request, socket, std::move(reply), started);
    return true;
}

void ApiServer::missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) {
    send(request, socket, failReply(QStringLiteral("Endpoint not found."), 404, 404),
         clock_.nsecsElapsed());
}

void ApiServer::send(const QHttpServerRequest& request, QTcpSocket* socket, ApiReply reply,
                     qint64 startedNs) {
    if (!reply.rawContentType.isEmpty()) {
        QHttpServerResponder responder = makeResponder(request, socket);
        responder.writeStatusLine(static_cast<QHttpServerResponder::StatusCode>(reply.status));
        responder.writeHeader("Content-Type", reply.rawContentType);
        responder.writeHeader("Content-Length", QByteArray::number(reply.rawBody.size()));
        for (const auto& h : reply.headers)
            responder.writeHeader(h.first, h.second);
        responder.writeBody(reply.rawBody);
        return;
    }
    if (!reply.body.contains(QStringLiteral("execTime")))
        reply.body.insert(QStringLiteral("execTime"),
                          double(clock_.nsecsElapsed() - startedNs) / 1e6);
    const QByteArray body = QJsonDocument(reply.body).toJson(QJsonDocument::Compact);
    QHttpServerResponder responder = makeResponder(request, socket);
    responder.writeStatusLine(static_cast<QHttpServerResponder::StatusCode>(reply.status));
    responder.writeHeader("Content-Type", "application/json");
    responder.writeHeader("Content-Length", QByteArray::number(body.size()));
    for (const auto& h : reply.headers)
        responder.writeHeader(h.first, h.second);
    responder.writeBody(body);
}

} // namespace sandbox
