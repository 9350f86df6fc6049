/*
 * Reads the application's names and version through a source and keeps the first result, so that
 * get() awaits the source only while nothing is stored.
 */
#include "app/session/package_info.h"

#include <QCoreApplication>

namespace app::session {

PackageInfoSource::~PackageInfoSource() = default;

QCoro::Task<PackageInfo> PackageInfoCache::get() {
    // A load that throws leaves m_info empty, so the next call tries again.
    if (!m_info) {
        PackageInfo loaded = co_await m_source.load();
        m_info = loaded;
    }
    PackageInfo out = *m_info;
    co_return out;
}

QCoro::Task<PackageInfo> ProcessPackageInfoSource::load() {
    // buildNumber is not set here and stays a null string.
    PackageInfo info;
    info.appName = QCoreApplication::applicationName();
    info.packageName = QCoreApplication::organizationDomain();
    info.version = QCoreApplication::applicationVersion();
    co_return info;
}

} // namespace app::session
