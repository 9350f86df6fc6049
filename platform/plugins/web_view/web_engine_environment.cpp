/*
 * Records the data folder first and builds the browser profile from it on request, then keeps that
 * profile until createEnvironment next succeeds.
 */
#include "platform/plugins/web_view/web_engine_environment.h"

#include <QDir>

namespace platform {

WebEngineEnvironment::~WebEngineEnvironment() {
    delete m_profile;
}

bool WebEngineEnvironment::createEnvironment(const QString& userDataFolder) {
    if (userDataFolder.isEmpty() || !QDir().mkpath(userDataFolder))
        return false;
    // Even for the same folder, the next profile call builds a new one.
    delete m_profile;
    m_profile = nullptr;
    m_folder = userDataFolder;
    return true;
}

// Returns null without a folder or a maker, and tries again on the next call.
QObject* WebEngineEnvironment::profile() const {
    if (!m_profile && !m_folder.isEmpty() && profileMaker())
        // A disk-backed profile keeps cookies and cache under the given folder.
        m_profile = profileMaker()(QDir(m_folder).filePath(QStringLiteral("storage")),
                                   QDir(m_folder).filePath(QStringLiteral("cache")));
    return m_profile;
}

} // namespace platform
