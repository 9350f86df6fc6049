#include "app/session/local_auth_biometrics.h"

#include "app/session/session_log.h"
#include "engine/api/plugins/simple_plugins.h"

namespace app::session {

bool LocalAuthBiometrics::canCheckBiometrics() const {
    try {
        return m_plugin && m_plugin->isAvailable();
    } catch (const std::exception& e) {
        logMessage(QStringLiteral("CanCheckBiometrics ") + QString::fromUtf8(e.what()));
        return false;
    }
}

QCoro::Task<bool> LocalAuthBiometrics::authenticate(QString reason) {
    bool ok = false;
    try {
        ok = m_plugin && m_plugin->authenticate(reason);
    } catch (const std::exception& e) {
        logMessage(QStringLiteral("isBiometricAuthenticated ") + QString::fromUtf8(e.what()));
    }
    co_return ok;
}

} // namespace app::session
