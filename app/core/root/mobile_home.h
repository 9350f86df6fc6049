#pragma once

#include "app/core/root/home_start.h"

#include <QJsonObject>
#include <QObject>
#include <QString>

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>

namespace app::core {

// The cached application-version record's developer-log text form:
// "AppVersionVerifyModel(version: .., date: .., time: ..)".
QString appVersionRecordText(const AppVersionRecord& record);

// The application's life-cycle moments that the home controllers listen to.
enum class AppLifecycleEvent { Resume, Pause, Detach, Show, Hide };

// The events a change of the application's state means: leaving "hidden" is a show, entering it
// a hide, "suspended" is a pause, and becoming active after being suspended or hidden is a
// resume. Repeated states mean nothing.
QList<AppLifecycleEvent> lifecycleEventsFor(Qt::ApplicationState previous,
                                            Qt::ApplicationState current);

// Turns the application's state changes into life-cycle events, in order. Fed by the window
// (QGuiApplication::applicationStateChanged) or by a test.
class AppLifecycleEvents : public QObject {
    Q_OBJECT
public:
    explicit AppLifecycleEvents(Qt::ApplicationState initial = Qt::ApplicationActive,
                                QObject* parent = nullptr)
        : QObject(parent)
        , m_state(initial) {}
    void applyState(Qt::ApplicationState state);
    // The window is going away for good.
    void detach() { Q_EMIT lifecycleEvent(AppLifecycleEvent::Detach); }

Q_SIGNALS:
    void lifecycleEvent(app::core::AppLifecycleEvent event);

private:
    Qt::ApplicationState m_state;
};

// The desktop terminal's listener: it only writes each moment to the developer log; the
// sockets stay as they are.
class DesktopLifecycleListener : public QObject {
    Q_OBJECT
public:
    DesktopLifecycleListener(AppLifecycleEvents& events, std::function<void(const QString&)> log,
                             QObject* parent = nullptr);
    static QString lineFor(AppLifecycleEvent event); // "" for detach
};

// The desktop home start's listener, kept by the events it follows; a second sign-in in the
// same window keeps the first one, so each moment is written once.
void installAppLifecycleListener(AppLifecycleEvents& events,
                                 std::function<void(const QString&)> log);

// The page-set home controller's start and its reaction to the life cycle.
//
// startMobileHome: holds the package information, installs the life-cycle listener, starts the
// 5-second internet probe, then reads the session record: when present it is parsed and held,
// the modules the user's type may not open are dropped, the first loads start without waiting
// and the three server ports are taken from its listener ports.
//
// The listener remembers whether a network connection existed when it was installed (the
// live-at-start flag); pause and resume depend on that flag, not on the connection of the
// moment. Pause stops the probe and closes all sockets; resume reconnects the feed, message
// and chart servers in that order, re-subscribes the open page and restarts the probe.
class MobileHomeController : public QObject {
    Q_OBJECT
public:
    struct Steps {
        std::function<QCoro::Task<QString>()> packageVersion; // the installed version
        std::function<bool()> isNetworkAvailable;
        std::function<void()> startInternetProbe;
        std::function<void()> stopInternetProbe;
        std::function<void()> closeAllSockets;
        std::function<QCoro::Task<>(SocketServer)> connect;
        std::function<void()> resubscribeOpenPage;
        // Parses and holds the session record; throws std::exception when it is malformed.
        std::function<QList<ListenerPortEntry>(const QJsonObject&)> acceptSession;
        std::function<void()> removeModulesDisabledForUserType;
        std::function<QCoro::Task<>()> loadStartUpData; // started, not awaited
        std::function<void(const QString&)> developerLog;
    };

    MobileHomeController(Steps steps, AppLifecycleEvents& lifecycle, QObject* parent = nullptr);

    QCoro::Task<> startMobileHome(const engine::PreferenceStore& preferences);
    void installMobileLifecycleListener();
    QCoro::Task<> resumeLiveData();

    const QString& installedVersion() const { return m_version; }
    const ServerPorts& ports() const { return m_ports; }
    bool hasSession() const { return m_hasSession; }
    bool liveAtStart() const { return m_liveAtStart; }
    bool isListening() const { return m_listening; }
    int selectedTab() const { return m_tab; }
    void setSelectedTab(int tab) { m_tab = tab; }

private:
    void onLifecycle(AppLifecycleEvent event);

    std::shared_ptr<const Steps> m_steps;
    AppLifecycleEvents& m_lifecycle;
    QString m_version;
    ServerPorts m_ports;
    bool m_hasSession = false;
    bool m_liveAtStart = false;
    bool m_listening = false;
    int m_tab = 0;
};

} // namespace app::core
