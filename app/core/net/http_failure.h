#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <optional>
#include <stdexcept>

namespace app::core {

// The kinds of failure of the HTTP client.
enum class HttpFailureKind {
    connectionTimeout,
    sendTimeout,
    receiveTimeout,
    badCertificate,
    badResponse, // a status refused by the status check (above 503, or none)
    cancelled,
    connectionError,
    unknown,
};

QString httpFailureKindName(HttpFailureKind kind);

// One failure of the HTTP client, with what the user text and the log line are made of.
struct HttpClientFailure {
    HttpFailureKind kind = HttpFailureKind::unknown;
    std::optional<int> status;
    std::optional<QByteArray> body; // the reply body, when there was a reply
    QString message;                // the client's own message, may be empty
    bool platformSocketError = false;
    QByteArray method;
    QString path; // without the query, so that no query value reaches a log

    // "GET /path status 504 badResponse": method, path, status and kind, never a body, so that
    // no request or reply content can reach a log.
    QString logText() const;
};

// Thrown only by code that wants the repository convention's rethrow; the wrappers never throw.
class HttpClientException : public std::runtime_error {
public:
    explicit HttpClientException(HttpClientFailure failure);
    const HttpClientFailure& failure() const { return m_failure; }

private:
    HttpClientFailure m_failure;
};

struct HttpErrorText {
    QString message;
};

HttpErrorText httpClientErrorMessage(const HttpClientFailure& failure);

// The user text for an HTTP status (none: no status) and a reply body (none: no body).
QString statusErrorMessage(std::optional<int> status, const std::optional<QByteArray>& body);

// {"success": false, "msg": msg, "execTime": 0.0, "errCode": errCode}
QJsonObject failureResultMap(const QString& msg, int errCode = 0);
QJsonObject failureResultMap(const HttpClientFailure& failure);

inline const QString kServerNotResponding =
    QStringLiteral("Server is not responding. Please try again later.");
inline const QString kConnectionAborted =
    QStringLiteral("Connection aborted or host machine refused connection. Please retry.");

} // namespace app::core
