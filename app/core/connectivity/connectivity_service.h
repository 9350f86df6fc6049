#pragma once

#include "app/core/connectivity/internet_probe.h"
#include "app/core/log/dev_log.h"
#include "engine/api/plugins/connectivity.h"

#include <QList>
#include <QObject>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

namespace app::core {

enum class InternetStatus { connected, disconnected };

// What the service needs of the screens and the page-set sockets. The defaults do nothing, as
// on a window where no page-set screen is shown.
class ConnectivityEnvironment {
public:
    virtual ~ConnectivityEnvironment();
    virtual QString currentRoute() const { return {}; }
    virtual bool isOnAuthRoute() const { return false; }
    virtual void showToast(const QString& text) { Q_UNUSED(text); }
    virtual bool hasPageSetSockets() const { return false; }
    // Feed, then message, then chart server, each awaited before the next.
    virtual QCoro::Task<> connectPageSetSockets();
    virtual void closeAllPageSetSockets() {}
};

// Whether the computer is online: the connection kinds of the connectivity plugin, confirmed by
// a reachability probe, kept in two observables.
class ConnectivityService : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isOnline READ isOnline NOTIFY isOnlineChanged)
public:
    ConnectivityService(engine::ConnectivityPlugin& plugin, InternetProbe& probe, DevLog log,
                        ConnectivityEnvironment* environment = nullptr, QObject* parent = nullptr);
    ~ConnectivityService() override;

    // The screens of the window: the page-set home puts its own for as long as it is up, and
    // takes it back (none: nothing is toasted and no socket is touched).
    void setEnvironment(ConnectivityEnvironment* environment);
    bool hasEnvironment(const ConnectivityEnvironment* environment) const {
        return m_env == environment;
    }

    bool isOnline() const { return m_isOnline; }
    InternetStatus internetStatus() const { return m_status; }

    // Only mobile, Wi-Fi, Ethernet and VPN count as a network connection.
    static bool countsAsNetwork(const QList<engine::ConnectivityKind>& kinds);

    // Subscribes to the plugin's change events; an event equal to the one before is dropped.
    void start();

    // True when a counting kind is up; false when none is or the platform query fails.
    bool networkAvailableNow() const;
    QCoro::Task<bool> isNetworkAvailable() const;

    // Runs the probe and sets the internet status. A result older than the last one applied is
    // dropped: the status stays and the newer result is given.
    QCoro::Task<bool> probeInternet();

    QCoro::Task<> onConnectivityChanged(QList<engine::ConnectivityKind> kinds);
    QCoro::Task<> applyInternetState(bool online);

Q_SIGNALS:
    void isOnlineChanged(bool online);
    void internetStatusChanged(app::core::InternetStatus status);

private:
    // Sets the status from a fresh result; none when the result is stale.
    QCoro::Task<std::optional<bool>> probeFresh();
    QCoro::Task<> handleEvent(QList<engine::ConnectivityKind> kinds);
    void setStatus(InternetStatus s);
    void closeSocketsUnlessOnAuthRoute();
    bool onBase() const;

    engine::ConnectivityPlugin& m_plugin;
    InternetProbe& m_probe;
    DevLog m_log;
    ConnectivityEnvironment m_noEnvironment;
    ConnectivityEnvironment* m_env;
    bool m_isOnline = false;
    InternetStatus m_status = InternetStatus::disconnected;
    std::optional<QList<engine::ConnectivityKind>> m_lastEvent;
    QMetaObject::Connection m_subscription;
    quint64 m_probesStarted = 0;
    quint64 m_lastAppliedProbe = 0;
};

} // namespace app::core
