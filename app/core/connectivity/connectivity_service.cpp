/*
 * Follows the connection kinds reported by the plugin and confirms them with a probe before
 * announcing the computer online. A change event runs through handleEvent to
 * onConnectivityChanged; with a counting kind it goes on to probeFresh and applyInternetState,
 * which updates the observables, toasts and opens or closes the page-set sockets. Probes may
 * overlap and the service may be destroyed while one is awaited, so results are numbered and the
 * service is checked again after the wait.
 */
#include "app/core/connectivity/connectivity_service.h"

#include <QPointer>

namespace app::core {

ConnectivityEnvironment::~ConnectivityEnvironment() = default;

QCoro::Task<> ConnectivityEnvironment::connectPageSetSockets() {
    co_return;
}

ConnectivityService::ConnectivityService(engine::ConnectivityPlugin& plugin, InternetProbe& probe,
                                         DevLog log, ConnectivityEnvironment* environment,
                                         QObject* parent)
    : QObject(parent)
    , m_plugin(plugin)
    , m_probe(probe)
    , m_log(std::move(log))
    , m_env(environment ? environment : &m_noEnvironment) {}

ConnectivityService::~ConnectivityService() {
    disconnect(m_subscription);
}

bool ConnectivityService::countsAsNetwork(const QList<engine::ConnectivityKind>& kinds) {
    using K = engine::ConnectivityKind;
    for (K k : kinds) {
        if (k == K::mobile || k == K::wifi || k == K::ethernet || k == K::vpn)
            return true;
    }
    return false;
}

void ConnectivityService::start() {
    if (m_subscription)
        return;
    // The connection handle doubles as the "already started" mark, so a second start() does not
    // subscribe twice.
    m_subscription = connect(&m_plugin, &engine::ConnectivityPlugin::connectivityChanged, this,
                             [this](const QList<engine::ConnectivityKind>& kinds) {
                                 // The lists are compared in order: the same kinds in another
                                 // order count as a new event.
                                 if (m_lastEvent && *m_lastEvent == kinds)
                                     return;
                                 m_lastEvent = kinds;
                                 // Nobody awaits this task. It keeps running after the handle is
                                 // dropped, which is why handleEvent has to catch everything
                                 // itself.
                                 auto task = handleEvent(kinds);
                                 Q_UNUSED(task);
                             });
}

QCoro::Task<> ConnectivityService::handleEvent(QList<engine::ConnectivityKind> kinds) {
    // The copy lives in the coroutine's frame, so an error can still be logged if the service is
    // gone by then.
    DevLog log = m_log;
    try {
        co_await onConnectivityChanged(std::move(kinds));
    } catch (const std::exception& e) {
        logMessage(log, QStringLiteral("⚠️ Connectivity Stream Error: ") +
                            QString::fromUtf8(e.what()));
    } catch (...) {
        logMessage(log, QStringLiteral("⚠️ Connectivity Stream Error: unknown error"));
    }
}

bool ConnectivityService::networkAvailableNow() const {
    try {
        return countsAsNetwork(m_plugin.checkConnectivity());
    } catch (...) {
        return false;
    }
}

QCoro::Task<bool> ConnectivityService::isNetworkAvailable() const {
    co_return networkAvailableNow();
}

void ConnectivityService::setStatus(InternetStatus s) {
    if (m_status == s)
        return;
    m_status = s;
    Q_EMIT internetStatusChanged(s);
}

QCoro::Task<std::optional<bool>> ConnectivityService::probeFresh() {
    QPointer<ConnectivityService> self(this);
    const quint64 id = ++m_probesStarted;
    const ProbeResult r = co_await m_probe.check();
    // The members may no longer exist after the wait, so this test has to precede any use of them.
    if (!self)
        co_return std::nullopt;
    if (r.reachable)
        logLongText(m_log, QStringLiteral("has active internet: true"));
    else
        logLongText(m_log, QStringLiteral("No internet connection detected: ") + r.error);
    // With probes 1 and 2 under way, if 2 ends first it sets the last applied number to 2, and the
    // late result of 1 is dropped because 1 < 2.
    if (id < m_lastAppliedProbe)
        co_return std::nullopt;
    m_lastAppliedProbe = id;
    setStatus(r.reachable ? InternetStatus::connected : InternetStatus::disconnected);
    co_return r.reachable;
}

QCoro::Task<bool> ConnectivityService::probeInternet() {
    QPointer<ConnectivityService> self(this);
    const std::optional<bool> fresh = co_await probeFresh();
    if (fresh)
        co_return *fresh;
    // No fresh result: the status set by the newer probe answers instead, or false when the
    // service was destroyed.
    co_return self&& m_status == InternetStatus::connected;
}

void ConnectivityService::setEnvironment(ConnectivityEnvironment* environment) {
    // m_env is never null, so the other methods call it without a check.
    m_env = environment ? environment : &m_noEnvironment;
}

bool ConnectivityService::onBase() const {
    return m_env->currentRoute() == QLatin1String("/Base");
}

void ConnectivityService::closeSocketsUnlessOnAuthRoute() {
    if (m_env->hasPageSetSockets() && !m_env->isOnAuthRoute())
        m_env->closeAllPageSetSockets();
}

QCoro::Task<> ConnectivityService::onConnectivityChanged(QList<engine::ConnectivityKind> kinds) {
    QPointer<ConnectivityService> self(this);
    if (countsAsNetwork(kinds)) {
        const std::optional<bool> fresh = co_await probeFresh();
        if (self && fresh)
            co_await applyInternetState(*fresh);
        co_return;
    }
    if (onBase())
        m_env->showToast(QStringLiteral("No Internet Connection"));
    closeSocketsUnlessOnAuthRoute();
}

QCoro::Task<> ConnectivityService::applyInternetState(bool online) {
    // Only a change is acted on. As the service begins offline, a first offline result neither
    // toasts nor touches the sockets.
    if (online == m_isOnline)
        co_return;
    m_isOnline = online;
    Q_EMIT isOnlineChanged(online);
    setStatus(online ? InternetStatus::connected : InternetStatus::disconnected);
    if (onBase())
        m_env->showToast(online ? QStringLiteral("Connected to Internet")
                                : QStringLiteral("No Internet Connection"));
    if (online && m_env->hasPageSetSockets()) {
        co_await m_env->connectPageSetSockets();
        co_return;
    }
    closeSocketsUnlessOnAuthRoute();
}

} // namespace app::core
