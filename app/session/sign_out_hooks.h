#pragma once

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
};

} // namespace app::session
