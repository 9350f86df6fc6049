#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <memory>

namespace engine {

// Keeps the display awake while the program runs.
class WakeLock {
public:
    virtual ~WakeLock();
    // Throws std::runtime_error when the desktop refuses.
    virtual void enable() = 0;
    virtual void disable() = 0;
    virtual bool isEnabled() const = 0;
};

struct DeviceInfo {
    QString computerName;
    QString osName;
    QString osVersion;
    QString machineId;
};

class DeviceInfoSource {
public:
    virtual ~DeviceInfoSource();
    virtual DeviceInfo deviceInfo() const = 0;
};

// Platform services the runner hands to every engine, next to the plugins.
struct PlatformServices {
    std::shared_ptr<WakeLock> wakeLock;
    std::shared_ptr<DeviceInfoSource> deviceInfo;
};

} // namespace engine
