#include "app/session/login_request.h"

#include "app/session/json_text.h"

namespace app::session {

QByteArray LoginRequest::bodyText() const {
    return jsonObjectText({{QStringLiteral("userId"), jsonValueText(userId)},
                           {QStringLiteral("password"), jsonValueText(password)},
                           {QStringLiteral("playerId"), jsonValueText(playerId)},
                           {QStringLiteral("deviceUniqueId"), jsonValueText(deviceUniqueId)},
                           {QStringLiteral("appVersion"), jsonValueText(QStringLiteral("1.0"))}});
}

QJsonObject LoginRequest::body() const {
    return QJsonObject{{QStringLiteral("userId"), userId},
                       {QStringLiteral("password"), password},
                       {QStringLiteral("playerId"), playerId},
                       {QStringLiteral("deviceUniqueId"), deviceUniqueId},
                       {QStringLiteral("appVersion"), QStringLiteral("1.0")}};
}

} // namespace app::session
