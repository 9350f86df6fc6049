#pragma once

#include "app/connections/socket_token.h"

#include <QCoroTask>
#include <QObject>
#include <functional>

namespace engine {
class Clock;
class PreferenceStore;
} // namespace engine

namespace app::connections {

class SocketManagerBase;

// Starts the sockets after sign-in: loads the token cache, fetches a new token when online and
// the cached one is stale, and connects the feed, message and chart servers in that order.
// - Page set: with no network, or a fresh cached token, it connects with the cached token (or
//   the last fetched one when the cache holds none).
// - Desktop: with a fresh cached token it connects with that token; with no network it opens
//   nothing (the session watch takes over).
// A refused token fetch shows "Socket Token " and the reply's message and opens nothing.
class SocketBootstrap : public QObject {
    Q_OBJECT
public:
    SocketBootstrap(SocketManagerBase& manager, engine::PreferenceStore& preferences,
                    SocketTokenSource& tokens, engine::Clock& clock, QObject* parent = nullptr);

    void setNetworkCheck(std::function<bool()> isNetworkAvailable) {
        m_network = std::move(isNetworkAvailable);
    }
    void setToast(std::function<void(const QString&)> toast) { m_toast = std::move(toast); }

    // True when the sockets were started.
    QCoro::Task<bool> run();

    SocketTokenCache cache() const { return m_cache; }
    SocketTokenResponse lastResponse() const { return m_lastResponse; }
    // The end of a session: its tokens are revoked, so nothing of them may be offered again.
    void forget();

private:
    void startSockets(const QString& token);

    SocketManagerBase& m_manager;
    engine::PreferenceStore& m_preferences;
    SocketTokenSource& m_tokens;
    engine::Clock& m_clock;
    std::function<bool()> m_network;
    std::function<void(const QString&)> m_toast;
    SocketTokenCache m_cache;
    SocketTokenResponse m_lastResponse;
};

} // namespace app::connections
