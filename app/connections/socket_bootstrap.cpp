/*
 * Decides which token the sockets start with and starts them. run() loads the saved token, then
 * either uses it or fetches and saves a new one, and hands it to the manager before connecting.
 * Refusals and exceptions end in false, with a toast when one is set.
 */
#include "app/connections/socket_bootstrap.h"

#include "app/connections/socket_connection_manager.h"
#include "engine/api/clock.h"
#include "engine/api/preference_store.h"

#include <QDebug>
#include <QPointer>

namespace app::connections {

SocketBootstrap::SocketBootstrap(SocketManagerBase& manager, engine::PreferenceStore& preferences,
                                 SocketTokenSource& tokens, engine::Clock& clock, QObject* parent)
    : QObject(parent)
    , m_manager(manager)
    , m_preferences(preferences)
    , m_tokens(tokens)
    , m_clock(clock) {}

QCoro::Task<bool> SocketBootstrap::run() {
    // The fetch suspends this coroutine and the object may be destroyed meanwhile, so no member
    // may be used after it until `self` is checked.
    QPointer<SocketBootstrap> self(this);
    const bool online = !m_network || m_network();
    m_cache = SocketTokenCache::load(m_preferences);
    const QDateTime now = m_clock.now();
    const bool fresh = isSocketTokenFresh(m_cache.date, m_cache.time, now);
    const bool desktop = m_manager.isDesktop();

    // Offline comes here even with a stale token: the page set then still tries the cached one,
    // while the desktop gives up, fresh token or not.
    if (!online || fresh) {
        if (desktop && !online)
            co_return false;
        startSockets(m_cache.success ? m_cache.token : m_lastResponse.token);
        co_return true;
    }

    SocketTokenResponse reply;
    try {
        reply = co_await m_tokens.fetchSocketToken();
        if (!self)
            co_return false; // the window went away while we waited
        if (!reply.success) {
            if (m_toast)
                m_toast(QStringLiteral("Socket Token ") + reply.msg);
            co_return false;
        }
        m_lastResponse = reply;
        const QDateTime at = m_clock.now(); // one reading for both texts
        m_cache = SocketTokenCache{true, reply.token, at.toString(QStringLiteral("yyyy-MM-dd")),
                                   at.toString(QStringLiteral("HH:mm:ss"))};
        m_cache.save(m_preferences);
    } catch (const std::exception& e) {
        // A reply that cannot be read or a store that refuses the token: the sockets stay down
        // and the user is told why.
        const QString text = QStringLiteral("Socket token ") + QString::fromUtf8(e.what());
        // The exception can arrive after the object is gone, so the log line uses the local text
        // alone and the toast needs `self`.
        qWarning().noquote() << text;
        if (self && m_toast)
            m_toast(text);
        co_return false;
    }
    startSockets(reply.token);
    co_return true;
}

void SocketBootstrap::forget() {
    m_cache = {};
    m_lastResponse = {};
}

void SocketBootstrap::startSockets(const QString& token) {
    m_manager.setToken(token);
    m_manager.connectAll();
}

} // namespace app::connections
