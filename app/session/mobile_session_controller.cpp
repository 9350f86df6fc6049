#include "app/session/mobile_session_controller.h"

#include "app/session/device_id.h"
#include "app/session/routes.h"
#include "app/session/session_error.h"
#include "app/session/session_log.h"
#include "app/session/session_ports.h"
#include "app/session/session_repositories.h"
#include "app/session/session_store.h"
#include "app/session/socket_manager_control.h"

#include <QPointer>

namespace app::session {
namespace {
// Sent without waiting for the answer.
QCoro::Task<> sendLogout(SessionServices s, SignOutHooks hooks, QString path, QString deviceId) {
    try {
        co_await sendSignOut(s.api, hooks, path, deviceId);
    } catch (const std::exception& e) {
        logMessage(QStringLiteral("Logout ") + errorText(e));
    }
}
} // namespace

QCoro::Task<> MobileSessionController::logoutMobile() {
    QPointer<MobileSessionController> self(this);
    const SessionServices s = m_s;
    const SignOutHooks hooks = m_hooks;
    try {
        const auto userId = s.store->readStoredUserId();
        if (!userId)
            throw SessionError(QStringLiteral("no signed-in user id"));
        const QString deviceId = s.deviceIds->deviceUniqueIdFor(*userId);
        // As on the desktop: a password kept at the user's wish (Remember me) prefills the sign-in
        // page that follows; any other does not outlive the session.
        if (!s.store->readRememberMe())
            co_await s.store->forgetStoredPassword();
        if (hooks.clearImageCaches)
            hooks.clearImageCaches();
        const QString from = s.paths.authPath();
        const QString path = s.paths.priv(QStringLiteral("/auth/logout"));
        co_await s.api->copyCookiesToPath(from, path);
        const bool online = s.network->isNetworkAvailable();
        if (s.sockets->hasMobileManager() &&
            (!hooks.mobileHomeRegistered || hooks.mobileHomeRegistered())) {
            s.sockets->closeAllSocketsMobile();
            s.sockets->removeMobileManager();
        }
        if (self)
            self->m_signedOut = true;
        if (online)
            sendLogout(s, hooks, path, deviceId);
        // Offline too: the user is signed out on this device and goes back to the sign-in page.
        s.navigator->offAllNamed(QLatin1String(routes::login));
    } catch (const std::exception& e) {
        logMessage(QStringLiteral("Logout ") + errorText(e));
        s.notifier->showPlainToast(QStringLiteral("Logout ") + errorText(e));
        s.navigator->offAllNamed(QLatin1String(routes::login));
    }
}

} // namespace app::session
