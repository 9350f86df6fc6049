#include "app/session/session_adapters.h"

#include "app/connections/socket_connection_manager.h"
#include "app/connections/socket_token.h"
#include "app/core/app_instance.h"
#include "app/core/connectivity/connectivity_service.h"
#include "app/core/net/api_request.h"
#include "app/core/net/shared_http_client.h"
#include "app/core/registry/service_registry.h"
#include "app/core/root/app_root.h"

namespace app::session {

QCoro::Task<QJsonObject> HttpSessionApi::get(QString path) {
    core::SharedHttpClient& client = m_client;
    const core::HeaderMap headers = client.fixedRequestHeaders();
    QJsonObject reply = co_await core::apiGet(client, headers, path);
    co_return reply;
}

QCoro::Task<QJsonObject> HttpSessionApi::post(QString path, QJsonObject body) {
    core::SharedHttpClient& client = m_client;
    const core::HeaderMap headers = client.fixedRequestHeaders();
    const std::optional<QJsonObject> payload = body;
    QJsonObject reply = co_await core::apiPost(client, payload, headers, path);
    co_return reply;
}

QCoro::Task<QJsonObject> HttpSessionApi::postText(QString path, QByteArray body) {
    core::SharedHttpClient& client = m_client;
    const core::HeaderMap headers = client.fixedRequestHeaders();
    QJsonObject reply = co_await core::apiPostText(client, body, headers, path);
    co_return reply;
}

QCoro::Task<QJsonObject> HttpSessionApi::putText(QString path, QByteArray body) {
    core::SharedHttpClient& client = m_client;
    const core::HeaderMap headers = client.fixedRequestHeaders();
    QJsonObject reply = co_await core::apiPutText(client, body, headers, path);
    co_return reply;
}

QCoro::Task<QJsonObject> HttpSessionApi::del(QString path, QJsonObject body) {
    core::SharedHttpClient& client = m_client;
    const core::HeaderMap headers = client.fixedRequestHeaders();
    const std::optional<QJsonObject> payload = body;
    QJsonObject reply = co_await core::apiDelete(client, headers, path, payload);
    co_return reply;
}

QCoro::Task<> HttpSessionApi::copyCookiesToPath(QString fromPath, QString toPath) {
    m_client.copyCookiesToPath(fromPath, toPath);
    co_return;
}

void RootNavigatorAdapter::offAllNamed(const QString& route, const QVariant& argument) {
    if (core::AppRoot* root = m_instance.root())
        root->navigator().offAllNamed(route, argument);
}

QString RootNavigatorAdapter::currentRouteName() const {
    core::AppRoot* root = m_instance.root();
    return root ? root->navigator().currentRouteName() : QString();
}

bool ConnectivityNetworkStatus::isNetworkAvailable() const {
    core::ConnectivityService* service = m_instance.connectivity();
    return service ? service->networkAvailableNow() : true;
}

QCoro::Task<bool> ConnectivityNetworkStatus::probeInternet() {
    core::ConnectivityService* service = m_instance.connectivity();
    if (!service)
        co_return true;
    const bool reachable = co_await service->probeInternet();
    co_return reachable;
}

void RegistrySocketControl::resetSocketTokenCache() {
    connections::SocketTokenCache().save(m_prefs);
}

quint64 RegistrySocketControl::desktopManagerId() const {
    using Manager = connections::DesktopSocketConnectionManager;
    if (!m_registry.isBuilt<Manager>())
        return 0;
    // Each manager gets its own number at first sight: an address could come back for a new one.
    const auto manager = m_registry.find<Manager>();
    const char* const key = "sessionManagerId";
    if (!manager->property(key).isValid())
        manager->setProperty(key, ++m_lastManagerId);
    return manager->property(key).toULongLong();
}

void RegistrySocketControl::closeAllSockets() {
    using Manager = connections::DesktopSocketConnectionManager;
    if (m_registry.isBuilt<Manager>())
        m_registry.find<Manager>()->closeAll();
}

void RegistrySocketControl::removeDesktopManager(quint64 id) {
    if (id != 0 && desktopManagerId() == id)
        m_registry.remove<connections::DesktopSocketConnectionManager>();
}

bool RegistrySocketControl::hasMobileManager() const {
    return m_registry.isBuilt<connections::SocketConnectionManager>();
}

void RegistrySocketControl::closeAllSocketsMobile() {
    if (hasMobileManager())
        m_registry.find<connections::SocketConnectionManager>()->closeAll();
}

void RegistrySocketControl::removeMobileManager() {
    m_registry.remove<connections::SocketConnectionManager>();
}

} // namespace app::session
