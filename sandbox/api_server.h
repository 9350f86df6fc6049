#pragma once

#include "sandbox/deployment_config.h"

#include <QAbstractHttpServer>
#include <QElapsedTimer>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QUrlQuery>

#include <functional>

namespace sandbox {

class RequestLog;
class SessionStore;

struct ApiRequest {
    QString method; // "GET", "POST", "PUT", "DELETE"
    QString path;   // without query
    QUrlQuery query;
    QByteArray body;
    QJsonObject json; // the body when it is a JSON object
    QString userId;   // the signed-in user on private routes
    QString sessionHash;
    bool secure = false;
    QString origin; // "http://127.0.0.1:port" as the client addressed the server
    QString queryValue(const QString& key) const {
        return query.queryItemValue(key, QUrl::FullyDecoded);
    }
};

struct ApiReply {
    int status = 200;
    QJsonObject body;
    QList<QPair<QByteArray, QByteArray>> headers;
    // A page that is not JSON (the deposit page): sent as it is with its own content type.
    QByteArray rawBody;
    QByteArray rawContentType;
};

using ApiHandler = std::function<ApiReply(const ApiRequest&)>;
// A web page the embedded browser opens (no client-channel header, no JSON envelope): its HTML.
using PageHandler = std::function<QByteArray(const ApiRequest&)>;

// The REST side of the back office. Every reply is a JSON object carrying "success", "msg",
// "execTime" and "errCode"; private routes need the session cookie set by sign-in.
class ApiServer : public QAbstractHttpServer {
public:
    ApiServer(const DeploymentConfig& config, SessionStore& sessions, RequestLog& log,
              QObject* parent = nullptr);

    void addPublic(const QString& method, const QString& path, ApiHandler handler);
    void addPrivate(const QString& method, const QString& path, ApiHandler handler);
    // A page for the embedded browser (public prefix; GET unless `method` says otherwise): no
    // fixed request header is asked for, and the handler reads the body itself.
    void addPage(const QString& path, ApiHandler handler,
                 const QString& method = QStringLiteral("GET"));
    // A GET page at `path` below the origin, answered as text/html.
    void addHtmlPage(const QString& path, PageHandler handler);
    void setSecure(bool secure) { secure_ = secure; }
    // A document served as it is to any GET of `path` (no channel header, no session): the pages
    // of the embedded browser and the update package.
    void addDocument(const QString& path, const QByteArray& contentType, QByteArray body);
    // A GET below `prefix` that names no document is answered "not found" like any missing
    // endpoint, whether or not it carries the channel header (images are fetched bare too).
    void addDocumentFolder(const QString& prefix) { documentFolders_.append(prefix); }

    static constexpr qsizetype kMaxBody = 1 << 20;

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

private:
    struct Route {
        ApiHandler handler;
        bool isPrivate = false;
        bool isPage = false;
    };
    ApiReply dispatch(const QHttpServerRequest& request, ApiRequest& req);
    void send(const QHttpServerRequest& request, QTcpSocket* socket, ApiReply reply,
              qint64 startedNs);

    const DeploymentConfig& config_;
    SessionStore& sessions_;
    RequestLog& log_;
    QHash<QString, Route> routes_;                            // "METHOD path"
    QHash<QString, QPair<QByteArray, QByteArray>> documents_; // path -> (type, body)
    QHash<QString, PageHandler> pages_;
    QStringList documentFolders_;
    bool secure_ = false;
    QElapsedTimer clock_;
};

// Reply builders shared by the route families.
ApiReply okReply(QJsonObject body = {});
ApiReply failReply(const QString& msg, int errCode = 0, int status = 200);
QJsonObject table(const QStringList& header, const QList<QJsonArray>& rows);

} // namespace sandbox
