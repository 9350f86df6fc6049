#pragma once

#include "app/connections/desktop_feed_router.h"
#include "app/connections/quote_lookup.h"
#include "app/connections/socket_bootstrap.h"
#include "app/connections/socket_connection_manager.h"
#include "app/connections/socket_session_info.h"
#include "app/connections/socket_token.h"
#include "app/connections/subscription_registry.h"
#include "engine/api/preference_store.h"

#include <QCoroTask>
#include <QObject>
#include <functional>
#include <memory>

namespace app::core {
class AppInstance;
class SharedHttpClient;
} // namespace app::core

namespace app::connections {

// The socket token through the window's registered use case. The session cookie is kept for the
// sign-in path, so it is copied to the token path before every fetch.
class RestSocketTokenSource : public SocketTokenSource {
public:
    explicit RestSocketTokenSource(core::AppInstance& app);
    QCoro::Task<SocketTokenResponse> fetchSocketToken() override;

    QString signInPath() const;
    QString tokenPath() const;

private:
    core::AppInstance& m_app;
};

// The "Cookie" text ("name=value; name=value") the REST client would send to `origin`'s root.
QString cookieHeaderFor(core::SharedHttpClient& client, const QString& origin);

// Everything live of one desktop window: the feed, message and chart sockets (with their feed
// decoder worker), the incoming-message router with its 40 ms tick batches, the feed
// subscriptions of the open screens and the token bootstrap. Made and owned by the window with
// its application instance; nothing here is shared with another window.
class LiveConnections : public QObject {
    Q_OBJECT
public:
    explicit LiveConnections(core::AppInstance& app, QObject* parent = nullptr);
    ~LiveConnections() override;

    DesktopSocketConnectionManager& manager() { return *m_manager; }
    DesktopFeedRouter& router() { return *m_router; }
    SubscriptionRegistry& subscriptions() { return *m_subscriptions; }
    SocketBootstrap& bootstrap() { return *m_bootstrap; }
    core::AppInstance& app() { return m_app; }

    // The master-list side of every tick (names, logos, price band); null clears it. The object
    // must outlive its use here or be cleared first.
    void setQuoteLookup(const QuoteLookup* lookup) { m_lookup.target = lookup; }

    // After sign-in: takes the ports and chart host of the session record and connects the
    // feed, message and chart servers in that order with a fresh (or still fresh) socket token.
    // True when the sockets were started.
    QCoro::Task<bool> connectAfterSignIn(SocketSessionInfo info, QString userName);
    // Intentional close of all three (sign-out, window closing): no retries follow, and frames
    // that still arrive are ignored. It ends the session: its socket token, the screens' keys
    // and the user's name are forgotten, so the next sign-in starts from nothing.
    void closeAll();
    // Forgets the socket token, so that the next connect fetches one.
    void resetSocketToken();
    bool isSignedIn() const { return m_signedIn; }
    // Names the sockets of the current session, from the window's start or the sign-in that
    // connected them until the session side lets them go (releaseSession); 0 when no session
    // holds them. Each sign-in takes a new number, so a late release of the last one misses it.
    quint64 sessionId() const { return m_sessionId; }
    void releaseSession(quint64 id);

    // A refused "authStatus" drops the token and fetches a new one before the next try; after
    // this many refusals in a row the sockets stop and the user is told.
    static constexpr int kMaxTokenRefreshes = 3;
    // The signed-in user's name from the session record ("" before sign-in); per-user settings
    // of the screens are kept under it.
    QString userName() const { return m_userName; }

Q_SIGNALS:
    void toast(const QString& text);
    // After closeAll(): what the screens subscribed belongs to the session that ended.
    void closedAll();

private:
    void onAuthStatus(const FeedMessage& message);
    QCoro::Task<> refreshToken(QString refusal);

    core::AppInstance& m_app;
    // The token is a secret: it lives in memory only, never in the preference file.
    engine::PreferenceStore m_tokenStore;
    RestSocketTokenSource m_tokens;
    ForwardingQuoteLookup m_lookup;
    std::unique_ptr<DesktopSocketConnectionManager> m_manager;
    std::unique_ptr<DesktopFeedRouter> m_router;
    std::unique_ptr<SubscriptionRegistry> m_subscriptions;
    std::unique_ptr<SocketBootstrap> m_bootstrap;
    bool m_signedIn = false;
    QString m_userName;
    quint64 m_lastSessionId = 1;
    quint64 m_sessionId = m_lastSessionId;
    int m_refusals = 0;
    bool m_refreshing = false;
};

// The window's live connections, made and registered (for the life of the instance) at the
// first call.
LiveConnections& liveConnectionsOf(core::AppInstance& app);

} // namespace app::connections
