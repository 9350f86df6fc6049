#include "app/connections/socket_bootstrap.h"

#include "app/connections/socket_connection_manager.h"
#include "engine/api/clock.h"
#include "engine/api/preference_store.h"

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
    QPointer<SocketBootstrap> self(this);
    const bool online = !m_network || m_network();
    m_cache = SocketTokenCache::load(m_preferences);
    const QDateTime now = m_clock.now();
    const bool fresh = isSocketTokenFresh(m_cache.date, m_cache.time, now);
    const bool desktop = m_manager.isDesktop();

    if (!online || fresh) {
        if (desktop && !online)
            co_return false;
        startSockets(m_cache.success ? m_cache.token : m_lastResponse.token);
        co_return true;
    }

    const SocketTokenResponse reply = co_await m_tokens.fetchSocketToken();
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
    startSockets(reply.token);
    co_return true;
}

void SocketBootstrap::startSockets(const QString& token) {
    m_manager.setToken(token);
    m_manager.connectAll();
}

} // namespace app::connections
