#pragma once

#include "app/session/session_ports.h"

namespace engine {
class LocalAuthPlugin;
}

namespace app::session {

// Biometric checks through the platform's local authentication plugin. With no plugin, or one
// that reports itself unavailable (as on Linux), nothing can be checked.
class LocalAuthBiometrics final : public BiometricAuthenticator {
public:
    explicit LocalAuthBiometrics(engine::LocalAuthPlugin* plugin)
        : m_plugin(plugin) {}
    bool canCheckBiometrics() const override;
    QCoro::Task<bool> authenticate(QString reason) override;

private:
    engine::LocalAuthPlugin* m_plugin;
};

} // namespace app::session
