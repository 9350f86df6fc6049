#pragma once

#include "app/session/session_api.h"
#include "app/session/session_ports.h"
#include "app/session/socket_manager_control.h"

namespace engine {
class PreferenceStore;
}

namespace app::core {
class AppInstance;
class ServiceRegistry;
class SharedHttpClient;
} // namespace app::core

namespace app::session {

// The session calls over the instance's shared HTTP client and its four result-map wrappers.
// Every call carries the deployment's fixed header; cookies come from the client's store.
class HttpSessionApi final : public SessionApi {
public:
    explicit HttpSessionApi(core::SharedHttpClient& client)
        : m_client(client) {}
    QCoro::Task<QJsonObject> get(QString path) override;
    QCoro::Task<QJsonObject> post(QString path, QJsonObject body) override;
    QCoro::Task<QJsonObject> postText(QString path, QByteArray body) override;
    QCoro::Task<QJsonObject> putText(QString path, QByteArray body) override;
    QCoro::Task<QJsonObject> del(QString path, QJsonObject body) override;
    QCoro::Task<> copyCookiesToPath(QString fromPath, QString toPath) override;

private:
    core::SharedHttpClient& m_client;
};

// The window's root navigator. The root is made after the session services may be, so it is
// looked up at each call; before it exists nothing is opened and the current route is "".
class RootNavigatorAdapter final : public Navigator {
public:
    explicit RootNavigatorAdapter(core::AppInstance& instance)
        : m_instance(instance) {}
    void offAllNamed(const QString& route, const QVariant& argument = {}) override;
    QString currentRouteName() const override;

private:
    core::AppInstance& m_instance;
};

// The connection state from the instance's connectivity service. An engine without a
// connectivity facility cannot tell: it is taken as online, so sign-in is not blocked for good.
class ConnectivityNetworkStatus final : public NetworkStatus {
public:
    explicit ConnectivityNetworkStatus(core::AppInstance& instance)
        : m_instance(instance) {}
    bool isNetworkAvailable() const override;
    QCoro::Task<bool> probeInternet() override;

private:
    core::AppInstance& m_instance;
};

// The socket managers as the registry holds them. The token cache is reset to its empty form
// (no token is written); managers that are registered but not built yet count as absent.
class RegistrySocketControl final : public SocketManagerControl {
public:
    RegistrySocketControl(core::ServiceRegistry& registry, engine::PreferenceStore& prefs)
        : m_registry(registry)
        , m_prefs(prefs) {}
    void resetSocketTokenCache() override;
    quint64 desktopManagerId() const override;
    void closeAllSockets() override;
    void removeDesktopManager(quint64 id) override;
    bool hasMobileManager() const override;
    void closeAllSocketsMobile() override;
    void removeMobileManager() override;

private:
    core::ServiceRegistry& m_registry;
    engine::PreferenceStore& m_prefs;
    mutable quint64 m_lastManagerId = 0;
};

} // namespace app::session
