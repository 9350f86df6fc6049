#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

namespace app::session {

// The sign-in request posted to "/auth".
struct LoginRequest {
    QString path; // full path of "/auth" under the public prefix
    QString userId;
    QString password;
    QString playerId;
    QString deviceUniqueId;

    // The body: exactly "userId", "password", "playerId", "deviceUniqueId", "appVersion" in this
    // order; "appVersion" is always "1.0".
    QByteArray bodyText() const;
    QJsonObject body() const;
};

} // namespace app::session
