#pragma once

#include "app/core/net/device_identity.h"

#include <QJsonObject>
#include <QString>

namespace app::core {
struct AppConfig;
}

namespace app::session {

// The device unique id that names this device in sign-in, sign-out, binding and verification.
class DeviceIdSource {
public:
    virtual ~DeviceIdSource();
    virtual QString deviceUniqueIdFor(const QString& userId) const = 0;
};

// "_" followed by the HMAC-SHA256 of the user id (app::core::deviceUniqueIdFor): 45 characters,
// the same for one user id on every installation that shares the key. The key is the
// deployment's "deviceIdentityKey"; it must not change, since the server binds devices by this id.
class HmacDeviceIdSource final : public DeviceIdSource {
public:
    explicit HmacDeviceIdSource(QString key)
        : m_key(std::move(key)) {}
    // The key from the deployment settings' "deviceIdentityKey".
    static HmacDeviceIdSource fromSettings(const QJsonObject& settings) {
        return HmacDeviceIdSource(settings.value(QStringLiteral("deviceIdentityKey")).toString());
    }
    static HmacDeviceIdSource fromConfig(const core::AppConfig& config);
    QString deviceUniqueIdFor(const QString& userId) const override;

private:
    QString m_key;
};

} // namespace app::session
