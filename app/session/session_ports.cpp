/*
 * Anchors the port interfaces' destructors and gives the defaults for ports that lack an error
 * card or biometrics.
 */
#include "app/session/session_ports.h"

#include "app/session/socket_manager_control.h"

namespace app::session {

Navigator::~Navigator() = default;
Notifier::~Notifier() = default;

// Taking `message` by value keeps it alive in the coroutine's frame until the dialog is closed.
QCoro::Task<> Notifier::showErrorCard(QString message) {
    co_await inform(QStringLiteral("Error"), message, QStringLiteral("OK"));
}
NetworkStatus::~NetworkStatus() = default;
BiometricAuthenticator::~BiometricAuthenticator() = default;
SocketManagerControl::~SocketManagerControl() = default;

// Completes at once with a refusal, matching canCheckBiometrics.
QCoro::Task<bool> BiometricAuthenticator::authenticate(QString) {
    co_return false;
}

} // namespace app::session
