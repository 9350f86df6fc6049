#pragma once

#include "app/connections/server_kind.h"

#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QString>
#include <functional>

namespace app::connections {

class SocketManagerBase;

// Disposes one server watcher.
using ServerWatcherHandle = std::function<void()>;
using SessionLostCallback = std::function<void(const QString& message)>;

// Watches one server of `manager`: once it has been connected (at installation or later), any
// later state other than connected calls `lost` with `label` followed by " connection lost —
// please login again". The flag is not cleared after a loss; whoever receives it acts once. The
// watch lasts until the returned connection is disconnected or `context` goes.
QMetaObject::Connection watchServerDrop(SocketManagerBase& manager, ServerKind server,
                                        const QString& label, QObject* context,
                                        SessionLostCallback lost);

// The feed ("Feed server") and message ("Trading server") watchers, one handle each.
QList<ServerWatcherHandle> watchFeedAndTradingServers(SocketManagerBase& manager, QObject* context,
                                                      SessionLostCallback lost);

// The desktop session's server-status hook: gives no handles while the manager is gone or
// `registered` says it was removed (the session watch asks again on its next tick), else the
// two watchers reporting to `lost`.
std::function<QList<ServerWatcherHandle>()> serverStatusHook(QPointer<SocketManagerBase> manager,
                                                             std::function<bool()> registered,
                                                             SessionLostCallback lost);

} // namespace app::connections
