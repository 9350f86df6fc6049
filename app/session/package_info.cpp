#include "app/session/package_info.h"

namespace app::session {

PackageInfoSource::~PackageInfoSource() = default;

QCoro::Task<PackageInfo> PackageInfoCache::get() {
    if (!m_info) {
        PackageInfo loaded = co_await m_source.load();
        m_info = loaded;
    }
    PackageInfo out = *m_info;
    co_return out;
}

} // namespace app::session
