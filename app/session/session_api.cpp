/*
 * Supplies SessionApi's fallbacks: postText forwards to post, and putText answers with a failure
 * without sending anything.
 */
#include "app/session/session_api.h"

#include <QJsonDocument>

namespace app::session {

SessionApi::~SessionApi() = default;

QCoro::Task<QJsonObject> SessionApi::postText(QString path, QByteArray body) {
    // Text that is not a JSON object parses to an empty object, and that empty object is still
    // posted.
    const QJsonObject object = QJsonDocument::fromJson(body).object();
    co_return co_await post(path, object);
}

QCoro::Task<QJsonObject> SessionApi::putText(QString path, QByteArray body) {
    Q_UNUSED(path);
    Q_UNUSED(body);
    // The value types match what parseServerReply checks, so this reads as a failed reply instead
    // of raising an error.
    co_return QJsonObject{{QStringLiteral("success"), false},
                          {QStringLiteral("msg"), QStringLiteral("The request could not be sent.")},
                          {QStringLiteral("execTime"), 0.0},
                          {QStringLiteral("errCode"), 0}};
}

} // namespace app::session
