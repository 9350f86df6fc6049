#include "platform/plugins/web_view/web_engine_environment.h"

#include <QDir>
#include <QWebEngineProfile>

namespace platform {

WebEngineEnvironment::~WebEngineEnvironment() { delete m_profile; }

bool WebEngineEnvironment::createEnvironment(const QString& userDataFolder) {
    if (userDataFolder.isEmpty() || !QDir().mkpath(userDataFolder))
        return false;
    delete m_profile;
    // A named, disk-backed profile keeps cookies and cache under the given folder.
    m_profile = new QWebEngineProfile(QStringLiteral("velmora"));
    m_profile->setPersistentStoragePath(QDir(userDataFolder).filePath(QStringLiteral("storage")));
    m_profile->setCachePath(QDir(userDataFolder).filePath(QStringLiteral("cache")));
    m_folder = userDataFolder;
    return true;
}

QObject* WebEngineEnvironment::profile() const { return m_profile; }

} // namespace platform
