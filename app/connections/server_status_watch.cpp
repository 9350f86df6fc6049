/*
 * Turns the socket manager's state changes into session-lost calls. One signal connection is made
 * per watched server, each with its own was-connected flag, and the connections are wrapped as
 * handles that undo them. The hook puts this off until it is called and finds a live, registered
 * manager.
 */
#include "app/connections/server_status_watch.h"

#include "app/connections/socket_connection_manager.h"

#include <memory>

namespace app::connections {

QMetaObject::Connection watchServerDrop(SocketManagerBase& manager, ServerKind server,
                                        const QString& label, QObject* context,
                                        SessionLostCallback lost) {
    // The flag lives on the heap because the lambda is not mutable and must still write to it.
    // Reading the state now makes a link that is already up count, so its first drop is reported.
    auto wasConnected = std::make_shared<bool>(manager.stateOf(server) == SocketState::Connected);
    const QString message = label + QStringLiteral(" connection lost — please login again");
    return QObject::connect(&manager, &SocketManagerBase::serverStateChanged, context,
                            [server, wasConnected, message,
                             lost = std::move(lost)](ServerKind changed, SocketState state) {
                                if (changed != server)
                                    return;
                                // Connecting or Retrying before the first connection is ignored.
                                // Afterwards the run Connected, Disconnected, Retrying calls
                                // `lost` twice.
                                if (state == SocketState::Connected)
                                    *wasConnected = true;
                                else if (*wasConnected && lost)
                                    lost(message);
                            });
}

QList<ServerWatcherHandle> watchFeedAndTradingServers(SocketManagerBase& manager, QObject* context,
                                                      SessionLostCallback lost) {
    QList<ServerWatcherHandle> handles;
    const std::pair<ServerKind, QString> watched[] = {
        {ServerKind::Feed, QStringLiteral("Feed server")},
        {ServerKind::Message, QStringLiteral("Trading server")}};
    for (const auto& [server, label] : watched) {
        const QMetaObject::Connection c = watchServerDrop(manager, server, label, context, lost);
        handles.append([c] { QObject::disconnect(c); });
    }
    return handles;
}

std::function<QList<ServerWatcherHandle>()> serverStatusHook(QPointer<SocketManagerBase> manager,
                                                             std::function<bool()> registered,
                                                             SessionLostCallback lost) {
    return [manager, registered = std::move(registered),
            lost = std::move(lost)]() -> QList<ServerWatcherHandle> {
        // An empty `registered` counts as registered; only one that answers false holds the
        // watchers back.
        if (!manager || (registered && !registered()))
            return {};
        return watchFeedAndTradingServers(*manager, manager, lost);
    };
}

} // namespace app::connections
