#pragma once

#include "app/connections/live_connections.h"
#include "app/connections/page_set_feed_router.h"

#include <QObject>
#include <memory>

namespace app::connections {

// The page set's three sockets for one signed-in user: the page-set manager (5 s retries,
// heartbeats answered, frames decoded on the event loop), the router of incoming kinds by the
// current route, the feed subscriptions and the token bootstrap. It belongs to the page-set home
// route; sign-out or leaving that route closes it, so the next user starts from nothing.
class PageSetConnections : public QObject {
    Q_OBJECT
public:
    explicit PageSetConnections(core::AppInstance& app, QObject* parent = nullptr);
    ~PageSetConnections() override;

    SocketConnectionManager& manager() { return *m_manager; }
    PageSetFeedRouter& router() { return *m_router; }
    SubscriptionRegistry& subscriptions() { return *m_subscriptions; }
    ServerLinks& links() { return m_manager->links(); }
    // The master-list side of every tick (names, logos, price band); null clears it. The object
    // must outlive its use here or be cleared first.
    void setQuoteLookup(const QuoteLookup* lookup) { m_lookup.target = lookup; }
    // The session's names and price bands once its lists have loaded (empty ones before).
    const QuoteLookup& quoteLookup() const { return m_lookup; }

    // Takes the ports and chart host of the session record and connects the feed, message and
    // chart servers in that order. True when the sockets were started.
    QCoro::Task<bool> connectAfterSignIn(SocketSessionInfo info);
    bool sendOnFeedServer(const QString& text) { return m_manager->sendOnFeedServer(text); }
    // Sign-out: no retries follow, frames still arriving are ignored, the token is forgotten.
    void closeAll();
    bool isSignedIn() const { return m_signedIn; }
    // The registry closes it with its route.
    void onClose() { closeAll(); }

Q_SIGNALS:
    void toast(const QString& text);

private:
    core::AppInstance& m_app;
    // The token is a secret: it lives in memory only, never in the preference file.
    engine::PreferenceStore m_tokenStore;
    RestSocketTokenSource m_tokens;
    ForwardingQuoteLookup m_lookup;
    std::unique_ptr<SocketConnectionManager> m_manager;
    std::unique_ptr<PageSetFeedRouter> m_router;
    std::unique_ptr<SubscriptionRegistry> m_subscriptions;
    std::unique_ptr<SocketBootstrap> m_bootstrap;
    bool m_signedIn = false;
};

} // namespace app::connections
