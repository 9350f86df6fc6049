/*
 * Builds the socket manager, feed router, subscriptions and token bootstrap, and ties them to the
 * user's sign-in. connectAfterSignIn() opens a session and runs the bootstrap; closeAll() clears
 * the token, ticks and subscriptions again. In between, a refusal in an "authStatus" message goes
 * through onAuthStatus() to refreshToken(), which discards the token and runs the bootstrap once
 * more, up to a limit of refusals in a row. The coroutines hold a QPointer to the object, because
 * it may be destroyed while they wait.
 */
#include "app/connections/live_connections.h"

#include "app/connections/connectivity_retry_gate.h"
#include "app/connections/socket_token_repository.h"

#include "app/core/app_instance.h"
#include "app/core/connectivity/connectivity_service.h"
#include "app/core/log/dev_log.h"
#include "app/core/net/api_request.h"
#include "app/core/net/shared_http_client.h"
#include "app/core/registry/registered_use_case.h"

#include <QJsonObject>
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
    const QString path = tokenPath();
    // Cookies are sent only to paths under their own, so those of the sign-in path are copied to
    // the token path before the request is made.
    m_app.http().copyCookiesToPath(signInPath(), path);
    // Looked up at each fetch: the use case belongs to the signed-in route, which a sign-out
    // ends while this source stays with the window.
    auto useCase = core::registeredUseCase<SocketTokenUseCase>(m_app);
    return core::callUseCase(std::move(useCase), core::ApiRequestParams{path, std::nullopt});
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
    // A callback rather than a fixed text, so that the header is built from the cookies held at
    // the time of the call.
    m_manager->setCookieProvider(
        [this] { return cookieHeaderFor(m_app.http(), m_app.config().apiOrigin); });
    if (core::ConnectivityService* connectivity = app.connectivity())
        new ConnectivityRetryGate(*m_manager, *connectivity); // owned by the manager
    m_router = std::make_unique<DesktopFeedRouter>(m_manager->dispatcher(), app.clock(), &m_lookup);
    m_router->setLinks(&m_manager->links());
    m_router->setLog([&app](const QString& text) { core::logMessage(app.log(), text); });
    m_subscriptions = std::make_unique<SubscriptionRegistry>(*m_manager);
    m_bootstrap =
        std::make_unique<SocketBootstrap>(*m_manager, m_tokenStore, m_tokens, app.clock());
    m_bootstrap->setToast([this](const QString& text) { Q_EMIT toast(text); });
    m_manager->dispatcher().on(QStringLiteral("authStatus"),
                               [this](const FeedMessage& m) { onAuthStatus(m); });
}

LiveConnections::~LiveConnections() {
    // Subscribers and the router go before the sockets they refer to.
    m_bootstrap.reset();
    m_subscriptions.reset();
    m_router.reset();
    if (m_manager)
        m_manager->closeAll();
}

QCoro::Task<bool> LiveConnections::connectAfterSignIn(SocketSessionInfo info, QString userName) {
    QPointer<LiveConnections> self(this);
    m_manager->setSession(info);
    m_manager->setSignedOut(false);
    m_signedIn = true;
    m_userName = std::move(userName);
    // Ids count up from 1 and are not reused, which leaves 0 free to mean that no session is held.
    m_sessionId = ++m_lastSessionId;
    m_refusals = 0;
    const bool started = co_await m_bootstrap->run();
    if (!self)
        co_return false;
    co_return started;
}

void LiveConnections::closeAll() {
    // Cleared before the sockets close: onAuthStatus() ignores refusals from here on, so a late
    // one starts no token fetch.
    m_signedIn = false;
    m_router->ticks().clear();
    m_manager->setSignedOut(true);
    m_manager->closeAll();
    m_manager->setToken(QString());
    resetSocketToken();
    m_subscriptions->clear();
    m_userName.clear();
    m_refusals = 0;
    Q_EMIT closedAll();
}

void LiveConnections::resetSocketToken() {
    m_tokenStore.remove(SocketTokenCache::kPreferenceKey);
    m_bootstrap->forget();
}

// Only the current session's id has an effect. If session 2 has begun by the time the holder of
// session 1 lets go, releaseSession(1) leaves m_sessionId at 2.
void LiveConnections::releaseSession(quint64 id) {
    if (id != 0 && id == m_sessionId)
        m_sessionId = 0;
}

void LiveConnections::onAuthStatus(const FeedMessage& message) {
    const QJsonObject d = message.data.toObject();
    // A missing or non-boolean "success" reads as false and counts as a refusal.
    if (d.value(QStringLiteral("success")).toBool()) {
        m_refusals = 0;
        return;
    }
    if (!m_signedIn || m_refreshing)
        return; // one refusal per socket of the same token: one fetch answers them all
    // The returned task is not awaited: a QCoro task starts at once and runs on by itself, and
    // m_refreshing keeps a second one from starting meanwhile.
    refreshToken(d.value(QStringLiteral("msg")).toString());
}

QCoro::Task<> LiveConnections::refreshToken(QString refusal) {
    QPointer<LiveConnections> self(this);
    // Counts refusals since the last success or sign-in. With a limit of 3, say, three refusals
    // each fetch a new token and the fourth closes the sockets and shows the server's text.
    if (++m_refusals > kMaxTokenRefreshes) {
        // The back office keeps refusing fresh tokens: retrying would only hammer it.
        m_manager->closeAll();
        Q_EMIT toast(QStringLiteral("Socket Token ") + refusal);
        co_return;
    }
    m_refreshing = true;
    // The refused token is never offered again, not even by a retry while the new one is asked.
    m_manager->setToken(QString());
    resetSocketToken();
    const quint64 session = m_sessionId;
    co_await m_bootstrap->run();
    // Checked before any member is touched, m_refreshing included.
    if (!self)
        co_return;
    m_refreshing = false;
    if (session != m_sessionId || !m_signedIn)
        m_manager->closeAll(); // signed out while the fetch ran
}

// The first call creates the object and puts it in the app's registry; later calls find the same
// one there, so callers share one set of sockets. The registry keeps it alive, and callers get
// only a reference.
LiveConnections& liveConnectionsOf(core::AppInstance& app) {
    core::ServiceRegistry& registry = app.registry();
    if (auto existing = registry.tryFind<LiveConnections>())
        return *existing;
    return *registry.put<LiveConnections>(std::make_shared<LiveConnections>(app), {}, true);
}

} // namespace app::connections
