/*
 * Watches the session of the desktop home and signs the user out. A repeating tick installs the
 * server-status watchers and probes the connection; a failed probe leads through
 * handleSessionLost() to logoutDesktop(), which can also be called directly. m_sessionEnded joins
 * these paths: once set, ticks and later losses are ignored. The sign-out ends on the login route
 * even when one of its steps throws.
 */
#include "app/session/desktop_session_controller.h"

#include "app/session/device_id.h"
#include "app/session/routes.h"
#include "app/session/session_error.h"
#include "app/session/session_log.h"
#include "app/session/session_ports.h"
#include "app/session/session_repositories.h"
#include "app/session/session_store.h"
#include "app/session/socket_manager_control.h"
#include "engine/api/clock.h"

#include <QPointer>

namespace app::session {

DesktopSessionController::DesktopSessionController(const SessionServices& services,
                                                   SignOutHooks hooks, QObject* parent)
    : QObject(parent)
    , m_s(services)
    , m_hooks(std::move(hooks))
    , m_watch(*services.clock, this) {}

void DesktopSessionController::startDesktopHome() {
    if (m_hooks.installAppLifecycleListener)
        m_hooks.installAppLifecycleListener();
    if (m_hooks.loadUserSession)
        m_hooks.loadUserSession();
    startSessionWatch();
}

void DesktopSessionController::onClose() {
    m_watch.stop();
    disposeWatchers();
}

void DesktopSessionController::startSessionWatch() {
    // The timer callback holds a guarded pointer, so a tick that comes after destruction does
    // nothing.
    QPointer<DesktopSessionController> self(this);
    m_watch.start(kSessionWatchMs, [self] {
        if (self)
            self->sessionWatchTick();
    });
}

QCoro::Task<> DesktopSessionController::sessionWatchTick() {
    QPointer<DesktopSessionController> self(this);
    if (m_sessionEnded)
        co_return;
    // An empty list does not count as installed, so the next tick asks again. After a non-empty
    // one the hook is not called again, even once the watchers are disposed.
    if (!m_watchersInstalled && m_hooks.watchServerStatus) {
        m_watchers = m_hooks.watchServerStatus();
        m_watchersInstalled = !m_watchers.isEmpty();
    }
    NetworkStatus* network = m_s.network;
    const bool reachable = co_await network->probeInternet();
    // The session may have ended or the controller may have gone during the probe: self covers the
    // second case, and handleSessionLost() checks the first.
    if (self && !reachable)
        self->handleSessionLost(QStringLiteral("Internet connection lost — please login again"));
}

void DesktopSessionController::disposeWatchers() {
    // The list is emptied before the handles run, so a repeated or nested call finds nothing left
    // to dispose.
    const QList<WatcherHandle> watchers = std::exchange(m_watchers, {});
    for (const auto& dispose : watchers)
        if (dispose)
            dispose();
}

void DesktopSessionController::endSession() {
    // The flag is set before the signal, so a slot that calls back in already sees the session as
    // ended. sessionEnding is emitted once even though a lost session passes here twice, the
    // second time from logoutDesktop().
    if (!m_sessionEnded) {
        m_sessionEnded = true;
        Q_EMIT sessionEnding();
    }
}

void DesktopSessionController::handleSessionLost(const QString& message) {
    if (m_sessionEnded)
        return;
    // A loss matters on the home route alone; elsewhere it is dropped without setting the flag, so
    // a later tick can still report it.
    if (m_s.navigator->currentRouteName() != QLatin1String(routes::dBase))
        return;
    endSession();
    m_watch.stop();
    disposeWatchers();
    m_s.notifier->showToast(message, 3000, ToastTone::Accent);
    logoutDesktop();
}

QCoro::Task<> DesktopSessionController::logoutDesktop() {
    // Everything the sequence needs is copied first: the route change below ends this controller.
    endSession();
    m_watch.stop();
    const SessionServices s = m_s;
    const SignOutHooks hooks = m_hooks;
    try {
        // The id is derived from the current user's id, so it is read before the sign-out steps
        // begin.
        const QString deviceId = s.deviceIds->deviceUniqueIdFor(s.store->currentUserIdText());
        // A password remembered at the user's wish (Remember me) waits for the sign-in page that
        // comes next; any other does not outlive the session.
        if (!s.store->readRememberMe())
            co_await s.store->forgetStoredPassword();
        if (hooks.clearImageCaches)
            hooks.clearImageCaches();
        if (hooks.releaseHeatMapKeepAlive) {
            // Caught on its own, so a failure in this hook does not skip the server sign-out and
            // the socket closing below.
            try {
                hooks.releaseHeatMapKeepAlive();
            } catch (const std::exception& e) {
                logMessage(QStringLiteral("HeatMap disposeKeepAlive: ") + errorText(e));
            }
        }
        const QString from = s.paths.authPath();
        const QString path = s.paths.priv(QStringLiteral("/auth/logout"));
        co_await s.api->copyCookiesToPath(from, path);
        const bool online = s.network->isNetworkAvailable();
        // An id of 0 means there is no desktop manager, and then nothing is closed or scheduled.
        if (const quint64 managerId = s.sockets->desktopManagerId()) {
            s.sockets->closeAllSockets();
            SocketManagerControl* sockets = s.sockets;
            Navigator* navigator = s.navigator;
            // Kept registered a little longer for late frames; a new home that started in the
            // meantime keeps its manager.
            s.clock->singleShot(kManagerRemovalDelayMs, nullptr, [sockets, navigator, managerId] {
                if (navigator->currentRouteName() != QLatin1String(routes::dBase))
                    sockets->removeDesktopManager(managerId);
            });
        }
        // Offline, the server is not told, but the local sign-out still completes.
        if (online)
            co_await sendSignOut(s.api, hooks, path, deviceId);
        s.navigator->offAllNamed(QLatin1String(routes::dLogin));
    } catch (const std::exception& e) {
        // Any failure above, the server call included, still takes the user to the login page.
        logMessage(QStringLiteral("D Logout ") + errorText(e));
        s.navigator->offAllNamed(QLatin1String(routes::dLogin));
    }
}

} // namespace app::session
