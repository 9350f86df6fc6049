/*
 * Holds off the desktop's screen saver over the session bus and reads machine details for the
 * engine. The cookie that Inhibit returns is the whole lock state: nonzero means held, and disable
 * needs it to release that same request. hostServices builds one pair of these objects and hands
 * out shared pointers to it.
 */
#include "platform/host_services/host_services.h"

#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusReply>
#include <QSysInfo>
#include <stdexcept>

namespace platform {

namespace {
const QString kService = QStringLiteral("org.freedesktop.ScreenSaver");
const QString kPath = QStringLiteral("/org/freedesktop/ScreenSaver");
} // namespace

DBusWakeLock::~DBusWakeLock() { disable(); }

void DBusWakeLock::enable() {
    // A second enable while the lock is held stops here, so there is one cookie and one disable
    // releases it.
    if (m_cookie)
        return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        throw std::runtime_error("no session bus");
    QDBusInterface iface(kService, kPath, kService, bus);
    if (!iface.isValid())
        throw std::runtime_error("screen saver service not available");
    QDBusReply<quint32> reply =
        iface.call(QStringLiteral("Inhibit"), QStringLiteral("velmora"), QStringLiteral("Trading terminal running"));
    // Each failure throws before m_cookie is set, so the lock still reads as disabled and enable
    // can be called again.
    if (!reply.isValid())
        throw std::runtime_error(reply.error().message().toStdString());
    m_cookie = reply.value();
}

void DBusWakeLock::disable() {
    if (!m_cookie)
        return;
    QDBusInterface iface(kService, kPath, kService, QDBusConnection::sessionBus());
    // With the service gone there is nothing to release, and the cookie is simply dropped.
    if (iface.isValid())
        iface.call(QStringLiteral("UnInhibit"), m_cookie);
    m_cookie = 0;
}

engine::DeviceInfo SystemDeviceInfo::deviceInfo() const {
    engine::DeviceInfo d;
    d.computerName = QSysInfo::machineHostName();
    d.osName = QSysInfo::productType();
    d.osVersion = QSysInfo::productVersion();
    d.machineId = QString::fromLatin1(QSysInfo::machineUniqueId());
    return d;
}

engine::PlatformServices hostServices() {
    static engine::PlatformServices services{std::make_shared<DBusWakeLock>(),
                                             std::make_shared<SystemDeviceInfo>()};
    return services;
}

} // namespace platform
