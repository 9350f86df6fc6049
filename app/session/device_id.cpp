#include "app/session/device_id.h"

#include "app/core/config/app_config.h"

namespace app::session {

DeviceIdSource::~DeviceIdSource() = default;

HmacDeviceIdSource HmacDeviceIdSource::fromConfig(const core::AppConfig& config) {
    return HmacDeviceIdSource(config.deviceIdentityKey);
}

QString HmacDeviceIdSource::deviceUniqueIdFor(const QString& userId) const {
    return core::deviceUniqueIdFor(userId, m_key);
}

} // namespace app::session
