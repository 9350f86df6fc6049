#pragma once

#include "app/session/periodic_timer.h"
#include "app/session/session_services.h"
#include "app/session/sign_out_hooks.h"

#include <QObject>
#include <qcoro/qcorotask.h>

namespace app::session {

// The session side of the desktop home ("/DBase"): its start, the 5-second session watch, session
// loss and sign-out. One per home session; a new sign-in builds a new one.
class DesktopSessionController : public QObject {
    Q_OBJECT
public:
    static constexpr int kSessionWatchMs = 5000;
    static constexpr int kManagerRemovalDelayMs = 2000;

    DesktopSessionController(const SessionServices& services, SignOutHooks hooks,
                             QObject* parent = nullptr);

    // Lifecycle listener, session load, then the session watch.
    void startDesktopHome();
    void startSessionWatch();
    // Ends the session once, while "/DBase" is the current route: notice, then sign-out.
    void handleSessionLost(const QString& message);
    QCoro::Task<> logoutDesktop();

    bool sessionEnded() const { return m_sessionEnded; }
    bool watchersInstalled() const { return m_watchersInstalled; }
    bool sessionWatchActive() const { return m_watch.isActive(); }
    // Registry hook: the terminal route ended. No timer of the window's clock stays armed, so the
    // object may be released after the clock is gone.
    void onClose();

Q_SIGNALS:
    // The session is over; screens that poll or subscribe stop now.
    void sessionEnding();

private:
    QCoro::Task<> sessionWatchTick();
    void disposeWatchers();
    void endSession();

    SessionServices m_s;
    SignOutHooks m_hooks;
    PeriodicTimer m_watch;
    bool m_sessionEnded = false;
    bool m_watchersInstalled = false;
    QList<WatcherHandle> m_watchers;
};

} // namespace app::session
