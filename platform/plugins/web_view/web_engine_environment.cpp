#include "platform/plugins/web_view/web_engine_environment.h"

#include <QDir>
#include <QWebEngineProfile>

namespace platform {

WebEngineEnvironment::~WebEngineEnvironment() {
    delete m_profile;
}

bool WebEngineEnvironment::createEnvironment(const QString& userDataFolder) {
    if (userDataFolder.isEmpty() || !QDir().mkpath(userDataFolder))
        return false;
    delete m_profile;
    m_profile = nullptr;
    m_folder = userDataFolder;
    return true;
}

QObject* WebEngineEnvironment::profile() const {
    if (!m_profile && !m_folder.isEmpty()) {
        // A named, disk-backed profile keeps cookies and cache under the given folder.
        m_profile = new QWebEngineProfile(QStringLiteral("velmora"));
        m_profile->setPersistentStoragePath(QDir(m_folder).filePath(QStringLiteral("storage")));
        m_profile->setCachePath(QDir(m_folder).filePath(QStringLiteral("cache")));
    }
    return m_profile;
}

} // namespace platform
