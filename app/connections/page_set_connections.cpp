/*
 * Builds one user's connection set and ties its parts together. The manager is made first, because
 * the router takes its dispatcher and links, and the registry and bootstrap hold on to it. Signing
 * in hands over the session and awaits the bootstrap; closing clears the session's state but keeps
 * the objects themselves.
 */
#include "app/connections/page_set_connections.h"

#include "app/connections/connectivity_retry_gate.h"
#include "app/core/app_instance.h"
#include "app/core/connectivity/connectivity_service.h"
#include "app/core/net/shared_http_client.h"

#include <QPointer>

namespace app::connections {

PageSetConnections::PageSetConnections(core::AppInstance& app, QObject* parent)
    : QObject(parent)
    , m_app(app)
    , m_tokens(app) {
    SocketManagerSettings settings;
    settings.apiOrigin = app.config().apiOrigin;
    m_manager = std::make_unique<SocketConnectionManager>(settings, app.clock());
    m_manager->setSslConfiguration(app.http().sslConfiguration());
    m_manager->setCookieProvider(
        [this] { return cookieHeaderFor(m_app.http(), m_app.config().apiOrigin); });
    if (core::ConnectivityService* connectivity = app.connectivity())
        new ConnectivityRetryGate(*m_manager, *connectivity); // owned by the manager
    // The router gets the address of m_lookup itself, so a target set later takes effect without
    // rebuilding the router.
    m_router = std::make_unique<PageSetFeedRouter>(m_manager->dispatcher(), app.clock(), &m_lookup);
    m_router->setLinks(&m_manager->links());
    m_subscriptions = std::make_unique<SubscriptionRegistry>(*m_manager);
    m_bootstrap =
        std::make_unique<SocketBootstrap>(*m_manager, m_tokenStore, m_tokens, app.clock());
    m_bootstrap->setToast([this](const QString& text) { Q_EMIT toast(text); });
}

PageSetConnections::~PageSetConnections() {
    // Subscribers and the router go before the sockets they refer to.
    m_bootstrap.reset();
    m_subscriptions.reset();
    m_router.reset();
    if (m_manager)
        m_manager->closeAll();
}

QCoro::Task<bool> PageSetConnections::connectAfterSignIn(SocketSessionInfo info) {
    // This object may be destroyed while the coroutine is suspended; the pointer is then null and
    // the result false, with no member touched after the wait.
    QPointer<PageSetConnections> self(this);
    m_manager->setSession(info);
    m_manager->setSignedOut(false);
    m_signedIn = true;
    const bool started = co_await m_bootstrap->run();
    co_return self&& started;
}

void PageSetConnections::closeAll() {
    if (!m_manager)
        return;
    m_signedIn = false;
    m_manager->setSignedOut(true);
    m_manager->closeAll();
    // The manager's copy of the token is cleared separately from the stored one.
    m_manager->setToken(QString());
    m_tokenStore.remove(SocketTokenCache::kPreferenceKey);
    m_bootstrap->forget();
    m_subscriptions->clear();
}

} // namespace app::connections
