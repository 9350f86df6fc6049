#pragma once

#include "app/session/session_repositories.h"

#include <QList>
#include <functional>

namespace app::session {

// Disposes one server-status watcher (cancels its subscription).
using WatcherHandle = std::function<void()>;

// What the end of a session does in other subsystems. Each hook may be empty.
struct SignOutHooks {
    // Empties the file cache of downloaded images, then the in-memory image cache.
    std::function<void()> clearImageCaches;
    // Releases the heat-map page's kept-alive web view; may throw.
    std::function<void()> releaseHeatMapKeepAlive;
    // Desktop home start: the lifecycle listener and the session load (record, ports, first calls).
    std::function<void()> installAppLifecycleListener;
    std::function<void()> loadUserSession;
    // Installs the feed and trading server watchers; gives no handles while the desktop socket
    // manager is not registered.
    std::function<QList<WatcherHandle>()> watchServerStatus;
    // Page set: whether the page-set home controller is registered.
    std::function<bool()> mobileHomeRegistered;
    // The sign-out request (path, device id) through the window's use case; none sends it over
    // a repository of the session's own.
    std::function<QCoro::Task<ServerReply>(QString path, QString deviceId)> logout;
};

// The sign-out request: through `hooks.logout` when given, else over a repository on `api`.
QCoro::Task<ServerReply> sendSignOut(SessionApi* api, SignOutHooks hooks, QString path,
                                     QString deviceId);

} // namespace app::session
