#pragma once

#include "engine/api/services.h"

namespace platform {

// The wake lock over the freedesktop screen-saver inhibit call.
class DBusWakeLock final : public engine::WakeLock {
public:
    ~DBusWakeLock() override;
    void enable() override;
    void disable() override;
    bool isEnabled() const override { return m_cookie != 0; }

private:
    quint32 m_cookie = 0;
};

class SystemDeviceInfo final : public engine::DeviceInfoSource {
public:
    engine::DeviceInfo deviceInfo() const override;
};

// The process-wide host services, made on first use and shared by every engine.
engine::PlatformServices hostServices();

} // namespace platform
