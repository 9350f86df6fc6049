#pragma once

#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

namespace app::session {

struct PackageInfo {
    QString appName;
    QString packageName;
    QString version;
    QString buildNumber;
};

// The platform's package information.
class PackageInfoSource {
public:
    virtual ~PackageInfoSource();
    virtual QCoro::Task<PackageInfo> load() = 0;
};

// Loads the package information on the first request and keeps it; later requests, also those of
// a second desktop home session, get the kept record. One per application instance.
class PackageInfoCache {
public:
    explicit PackageInfoCache(PackageInfoSource& source)
        : m_source(source) {}
    QCoro::Task<PackageInfo> get();
    bool isLoaded() const { return m_info.has_value(); }

private:
    PackageInfoSource& m_source;
    std::optional<PackageInfo> m_info;
};

// The running program's own record: the names and version the application object carries.
class ProcessPackageInfoSource : public PackageInfoSource {
public:
    QCoro::Task<PackageInfo> load() override;
};

// The instance's package information with the source it is read from, kept for the life of the
// instance so that every later desktop home session gets the kept record.
class InstancePackageInfo {
public:
    PackageInfoCache& cache() { return m_cache; }

private:
    ProcessPackageInfoSource m_source;
    PackageInfoCache m_cache{m_source};
};

} // namespace app::session
