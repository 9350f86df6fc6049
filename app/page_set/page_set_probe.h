#pragma once

#include "app/core/connectivity/connectivity_service.h"
#include "app/core/root/home_start.h"
#include "engine/api/clock.h"

#include <QObject>
#include <QString>
#include <functional>

namespace app::page_set {

// The sign-in pages of the page set: a probe result there leaves the sockets alone.
bool isPageSetSignInRoute(const QString& route);

// The page set's 5-second internet probe of a signed-in user: a TCP connection to the configured
// address, given up after 3 seconds. Each result goes to the home's reaction (reconnect what is
// down when online, close everything when offline), unless it comes back after the probe was
// stopped or while the previous reaction is still connecting. Without an address nothing runs:
// a probe that can only fail would close the sockets every 5 seconds.
class PageSetProbe : public QObject {
    Q_OBJECT
public:
    static constexpr int kIntervalMs = 5000;
    static constexpr int kTimeoutMs = 3000;

    struct Ports {
        QString host;
        quint16 port = 0;
        std::function<bool()> onSignInRoute;
        core::ProbeReactionSteps react;
    };

    PageSetProbe(engine::Clock& clock, Ports ports, QObject* parent = nullptr);
    ~PageSetProbe() override;

    void start();
    void stop();
    bool isRunning() const { return m_timer != 0; }
    int probesStarted() const { return m_started; }

private:
    void arm();
    void probeOnce(quint64 run);
    QCoro::Task<> react(quint64 run, bool online);

    engine::Clock& m_clock;
    Ports m_ports;
    engine::Clock::TimerId m_timer = 0;
    quint64 m_run = 0; // bumped by every stop: results of an earlier run are dropped
    int m_started = 0;
    bool m_reacting = false;
};

// What the connectivity service needs of the page set while a signed-in home is up: the current
// route, the home's toasts and its three sockets (connected feed, message, chart in turn).
class PageSetConnectivity final : public core::ConnectivityEnvironment {
public:
    struct Ports {
        std::function<QString()> currentRoute;
        std::function<void(const QString&)> toast;
        std::function<QCoro::Task<>(core::SocketServer)> connect;
        std::function<void()> closeAllSockets;
    };

    explicit PageSetConnectivity(Ports ports);

    QString currentRoute() const override;
    bool isOnAuthRoute() const override;
    void showToast(const QString& text) override;
    bool hasPageSetSockets() const override { return true; }
    QCoro::Task<> connectPageSetSockets() override;
    void closeAllPageSetSockets() override;

private:
    Ports m_ports;
};

} // namespace app::page_set
