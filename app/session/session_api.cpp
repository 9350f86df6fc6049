#include "app/session/session_api.h"

#include <QJsonDocument>

namespace app::session {

SessionApi::~SessionApi() = default;

QCoro::Task<QJsonObject> SessionApi::postText(QString path, QByteArray body) {
    const QJsonObject object = QJsonDocument::fromJson(body).object();
    co_return co_await post(path, object);
}

} // namespace app::session
