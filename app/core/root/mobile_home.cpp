/*
 * Turns application state changes into life-cycle events and reacts to them in two ways: the
 * desktop listener writes a log line, while the mobile controller closes and reopens its live
 * connections. AppLifecycleEvents compares each new state with the last one and emits what the
 * change means. MobileHomeController reacts only once its listener is installed, which
 * startMobileHome() does after reading the version and before looking for a session. Its work is
 * done by optional steps in a shared set, which a suspended coroutine can use after the controller
 * is gone.
 */
#include "app/core/root/mobile_home.h"

#include "app/core/format/debug_text.h"
#include "engine/api/preference_store.h"

#include <QJsonDocument>
#include <QJsonParseError>
#include <QPointer>

#include <exception>
#include <stdexcept>

namespace app::core {

namespace {
const QString kResumeLine = QStringLiteral("🧹 App Resume → restarting up listener...");
const QString kPauseLine = QStringLiteral("🧹 App Pause → stopping connections...");
const QString kDetachLine = QStringLiteral("🧹 App detached → cleaning up listener...");

// Steps are optional, and calling an empty std::function throws std::bad_function_call, so an
// unset one is skipped here.
template <class F, class... A> void callIfSet(const F& f, A&&... args) {
    if (f)
        f(std::forward<A>(args)...);
}
} // namespace

QString appVersionRecordText(const AppVersionRecord& r) {
    return debugTextOneLine(QStringLiteral("AppVersionVerifyModel"),
                            {{QStringLiteral("version"), r.version},
                             {QStringLiteral("date"), r.date},
                             {QStringLiteral("time"), r.time}});
}

// The order of the checks is the order of emission: Hidden to Active gives Show, then Resume, and
// Hidden to Suspended gives Show, then Pause. Inactive to Active gives an empty list.
QList<AppLifecycleEvent> lifecycleEventsFor(Qt::ApplicationState previous,
                                            Qt::ApplicationState current) {
    QList<AppLifecycleEvent> out;
    if (previous == current)
        return out;
    if (previous == Qt::ApplicationHidden)
        out << AppLifecycleEvent::Show;
    if (current == Qt::ApplicationHidden)
        out << AppLifecycleEvent::Hide;
    if (current == Qt::ApplicationSuspended)
        out << AppLifecycleEvent::Pause;
    if (current == Qt::ApplicationActive &&
        (previous == Qt::ApplicationSuspended || previous == Qt::ApplicationHidden))
        out << AppLifecycleEvent::Resume;
    return out;
}

void AppLifecycleEvents::applyState(Qt::ApplicationState state) {
    // The new state is stored before anything is emitted, so a slot that calls applyState() again
    // is compared with the current state.
    const Qt::ApplicationState previous = std::exchange(m_state, state);
    for (AppLifecycleEvent e : lifecycleEventsFor(previous, state))
        Q_EMIT lifecycleEvent(e);
}

DesktopLifecycleListener::DesktopLifecycleListener(AppLifecycleEvents& events,
                                                   std::function<void(const QString&)> log,
                                                   QObject* parent)
    : QObject(parent) {
    // Passing this as the context ends the connection when the listener is destroyed, and the log
    // function held by the lambda goes with it.
    connect(&events, &AppLifecycleEvents::lifecycleEvent, this,
            [log = std::move(log)](AppLifecycleEvent e) {
                const QString line = lineFor(e);
                if (!line.isEmpty() && log)
                    log(line);
            });
}

QString DesktopLifecycleListener::lineFor(AppLifecycleEvent event) {
    switch (event) {
    case AppLifecycleEvent::Resume:
        return QStringLiteral("🧹 App Resume → Restoring live tick channels...");
    case AppLifecycleEvent::Show:
        return QStringLiteral("🧹 App Show → Restoring live tick channels...");
    case AppLifecycleEvent::Hide:
        return QStringLiteral("🧹 App Hide → Closing streaming node links...");
    case AppLifecycleEvent::Pause:
        return QStringLiteral("🧹 App Pause → Closing streaming node links...");
    case AppLifecycleEvent::Detach:
        break;
    }
    // An empty line tells the connected lambda to write nothing.
    return {};
}

void installAppLifecycleListener(AppLifecycleEvents& events,
                                 std::function<void(const QString&)> log) {
    // The empty name matches a child of any name, so the type alone decides. The search depends on
    // the listener being a direct child of events, which the parent argument below ensures; that
    // parent also deletes it.
    if (events.findChild<DesktopLifecycleListener*>(QString(), Qt::FindDirectChildrenOnly))
        return;
    new DesktopLifecycleListener(events, std::move(log), &events);
}

MobileHomeController::MobileHomeController(Steps steps, AppLifecycleEvents& lifecycle,
                                           QObject* parent)
    : QObject(parent)
    , m_steps(std::make_shared<const Steps>(std::move(steps)))
    , m_lifecycle(lifecycle) {}

QCoro::Task<> MobileHomeController::startMobileHome(const engine::PreferenceStore& preferences) {
    // This copy lives in the coroutine frame and keeps the steps alive if the controller is
    // deleted during the wait.
    const auto steps = m_steps;
    QPointer<MobileHomeController> self(this);
    if (steps->packageVersion) {
        const QString version = co_await steps->packageVersion();
        // The controller may have been destroyed while the version was read; members must not be
        // touched before this check.
        if (!self)
            co_return;
        m_version = version;
    }
    installMobileLifecycleListener();
    callIfSet(steps->startInternetProbe);
    // Without a stored record the start ends here with hasSession() false, but the listener and
    // the probe are already running.
    const std::optional<QString> stored = preferences.getString(QStringLiteral("user_entity"));
    if (!stored)
        co_return;
    try {
        QJsonParseError error{};
        const QJsonDocument doc = QJsonDocument::fromJson(stored->toUtf8(), &error);
        // Valid JSON is not enough: "[1]" parses without error but is an array, so it throws too.
        // The handler below logs the text and the exception does not reach the caller.
        if (error.error != QJsonParseError::NoError || !doc.isObject())
            throw std::runtime_error("the session record is not a JSON object");
        const QList<ListenerPortEntry> ports =
            steps->acceptSession ? steps->acceptSession(doc.object()) : QList<ListenerPortEntry>{};
        // Reached only if acceptSession did not throw, so a rejected record leaves the flag and
        // the ports as they were.
        m_hasSession = true;
        callIfSet(steps->removeModulesDisabledForUserType);
        // The returned task is dropped rather than awaited, so the ports below are set without
        // waiting for the loads to finish.
        if (steps->loadStartUpData)
            steps->loadStartUpData(); // runs in its own time
        m_ports = serverPortsFrom(ports);
    } catch (const std::exception& e) {
        callIfSet(steps->developerLog,
                  QStringLiteral("Error loading user session: ") + QString::fromUtf8(e.what()));
    }
}

void MobileHomeController::installMobileLifecycleListener() {
    // A second connect would deliver each event twice, and would also take the network flag anew.
    if (m_listening)
        return;
    m_listening = true;
    // With no isNetworkAvailable step the flag is false, and pause and resume then only write
    // their log lines.
    m_liveAtStart = m_steps->isNetworkAvailable && m_steps->isNetworkAvailable();
    connect(&m_lifecycle, &AppLifecycleEvents::lifecycleEvent, this,
            &MobileHomeController::onLifecycle);
}

void MobileHomeController::onLifecycle(AppLifecycleEvent event) {
    const auto steps = m_steps;
    switch (event) {
    case AppLifecycleEvent::Resume:
        // The task is not awaited, so this handler returns as soon as the first connect suspends.
        resumeLiveData();
        break;
    case AppLifecycleEvent::Pause:
        callIfSet(steps->developerLog, kPauseLine);
        if (m_liveAtStart) {
            callIfSet(steps->stopInternetProbe);
            callIfSet(steps->closeAllSockets);
        }
        break;
    case AppLifecycleEvent::Detach:
        callIfSet(steps->developerLog, kDetachLine);
        break;
    case AppLifecycleEvent::Show:
    case AppLifecycleEvent::Hide:
        break;
    }
}

QCoro::Task<> MobileHomeController::resumeLiveData() {
    const auto steps = m_steps;
    QPointer<MobileHomeController> self(this);
    callIfSet(steps->developerLog, kResumeLine);
    if (!m_liveAtStart)
        co_return;
    if (steps->connect) {
        // Servers are connected one at a time, each awaited before the next. The controller is
        // checked after each wait, so its destruction stops the sequence before the remaining
        // servers, the re-subscription and the probe.
        for (SocketServer s : {SocketServer::Feed, SocketServer::Message, SocketServer::Chart}) {
            co_await steps->connect(s);
            if (!self)
                co_return;
        }
    }
    // Re-subscribing waits until the connect calls have finished, since pause closed the sockets.
    // It also runs when no connect step is set.
    callIfSet(steps->resubscribeOpenPage);
    callIfSet(steps->startInternetProbe);
}

} // namespace app::core
