#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <qcoro/qcorotask.h>
#include <stdexcept>

namespace app::session {

// Coroutine call sites in this folder pass named values only: g++ 12 mishandles temporaries that
// live inside a co_await expression (double destruction), which corrupts the heap, and it moves
// from any lvalue named in co_return, so only locals are returned.
//
// The REST calls the session flows make. Implementations return the reply's JSON object, or a
// result map (success false, a user text in "msg", "execTime" 0, an "errCode") for failed calls;
// they do not throw for replies and connection failures. Paths are full paths, prefix included.
class SessionApi {
public:
    virtual ~SessionApi();
    virtual QCoro::Task<QJsonObject> get(QString path) = 0;
    virtual QCoro::Task<QJsonObject> post(QString path, QJsonObject body) = 0;
    // A body whose key order is fixed. The default parses it and posts the object.
    virtual QCoro::Task<QJsonObject> postText(QString path, QByteArray body);
    // PUT of a body whose key order is fixed. The default answers with a failed result map: an
    // implementation that never sends a PUT needs nothing more.
    virtual QCoro::Task<QJsonObject> putText(QString path, QByteArray body);
    virtual QCoro::Task<QJsonObject> del(QString path, QJsonObject body) = 0;
    // The session cookies are kept for the sign-in path; later calls copy them to their own.
    virtual QCoro::Task<> copyCookiesToPath(QString fromPath, QString toPath) = 0;
};

// The failure type of the HTTP client, when one escapes the wrappers. Repositories log it and
// throw a SessionError named after their feature with its user text.
class HttpClientFailure : public std::runtime_error {
public:
    explicit HttpClientFailure(const QString& userText)
        : std::runtime_error(userText.toStdString())
        , m_userText(userText) {}
    QString userText() const { return m_userText; }

private:
    QString m_userText;
};

// The two endpoint prefixes of the deployment.
struct ApiPaths {
    QString publicPrefix;
    QString privatePrefix;
    QString pub(const QString& path) const { return publicPrefix + path; }
    QString priv(const QString& path) const { return privatePrefix + path; }
    QString authPath() const { return pub(QStringLiteral("/auth")); }
};

} // namespace app::session
