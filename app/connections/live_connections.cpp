#include "app/connections/live_connections.h"

#include "app/core/registry/service_registry.h"

#include "app/connections/connectivity_retry_gate.h"

#include "app/core/app_instance.h"
#include "app/core/connectivity/connectivity_service.h"
#include "app/core/net/api_request.h"
#include "app/core/net/shared_http_client.h"
#include "app/session/user_entity.h"

#include <QNetworkCookie>
#include <QPointer>

namespace app::connections {

RestSocketTokenSource::RestSocketTokenSource(core::AppInstance& app)
    : m_app(app) {}

QString RestSocketTokenSource::signInPath() const {
    return m_app.config().publicPath(QStringLiteral("/auth"));
}

QString RestSocketTokenSource::tokenPath() const {
    return m_app.config().privatePath(QStringLiteral("/auth/socket-token"));
}

QCoro::Task<SocketTokenResponse> RestSocketTokenSource::fetchSocketToken() {
    core::SharedHttpClient& client = m_app.http();
    const QString path = tokenPath();
    client.copyCookiesToPath(signInPath(), path);
    core::HeaderMap headers = client.fixedRequestHeaders();
    const QJsonObject reply = co_await core::apiGet(client, headers, path);
    SocketTokenResponse response = SocketTokenResponse::fromJson(reply);
    co_return response;
}

SocketSessionInfo socketSessionInfoFrom(const session::UserEntity& user) {
    SocketSessionInfo info;
    for (const session::ListenerPort& p : user.listenerPorts)
        info.listenerPorts.append({p.port, p.serverCode});
    info.chartsSocketServerAddr = user.chartsSocketServerAddr;
    return info;
}

QString cookieHeaderFor(core::SharedHttpClient& client, const QString& origin) {
    QStringList parts;
    const QUrl root(origin + QLatin1Char('/'));
    for (const QNetworkCookie& c : client.cookieStore()->cookiesForUrl(root))
        parts.append(QString::fromLatin1(c.name() + '=' + c.value()));
    return parts.join(QStringLiteral("; "));
}

LiveConnections::LiveConnections(core::AppInstance& app, QObject* parent)
    : QObject(parent)
    , m_app(app)
    , m_tokens(app) {
    SocketManagerSettings settings;
    settings.apiOrigin = app.config().apiOrigin;
    m_manager = std::make_unique<DesktopSocketConnectionManager>(settings, app.clock());
    m_manager->setSslConfiguration(app.http().sslConfiguration());
    m_manager->setCookieProvider(
        [this] { return cookieHeaderFor(m_app.http(), m_app.config().apiOrigin); });
    if (core::ConnectivityService* connectivity = app.connectivity())
        new ConnectivityRetryGate(*m_manager, *connectivity); // owned by the manager
    m_router = std::make_unique<DesktopFeedRouter>(m_manager->dispatcher(), app.clock(), &m_lookup);
    m_router->setLinks(&m_manager->links());
    m_subscriptions = std::make_unique<SubscriptionRegistry>(*m_manager);
    m_bootstrap =
        std::make_unique<SocketBootstrap>(*m_manager, m_tokenStore, m_tokens, app.clock());
    m_bootstrap->setToast([this](const QString& text) { Q_EMIT toast(text); });
}

LiveConnections::~LiveConnections() {
    // Subscribers and the router go before the sockets they refer to.
    m_bootstrap.reset();
    m_subscriptions.reset();
    m_router.reset();
    if (m_manager)
        m_manager->closeAll();
}

QCoro::Task<bool> LiveConnections::connectAfterSignIn(session::UserEntity user) {
    QPointer<LiveConnections> self(this);
    const SocketSessionInfo info = socketSessionInfoFrom(user);
    m_manager->setSession(info);
    m_manager->setSignedOut(false);
    m_signedIn = true;
    m_userName = user.username;
    const bool started = co_await m_bootstrap->run();
    if (!self)
        co_return false;
    co_return started;
}

void LiveConnections::closeAll() {
    m_signedIn = false;
    m_router->ticks().clear();
    m_manager->setSignedOut(true);
    m_manager->closeAll();
    Q_EMIT closedAll();
}

void LiveConnections::resetSocketToken() {
    m_tokenStore.remove(SocketTokenCache::kPreferenceKey);
}

LiveConnections& liveConnectionsOf(core::AppInstance& app) {
    core::ServiceRegistry& registry = app.registry();
    if (auto existing = registry.tryFind<LiveConnections>())
        return *existing;
    return *registry.put<LiveConnections>(std::make_shared<LiveConnections>(app), {}, true);
}

} // namespace app::connections
