#pragma once

#include <QtGlobal>

namespace app::session {

// What sign-in and sign-out need of the socket managers.
class SocketManagerControl {
public:
    virtual ~SocketManagerControl();
    // Empties the cached socket token, so that the next connect fetches a fresh one. The token is
    // kept in memory only.
    virtual void resetSocketTokenCache() = 0;

    // Desktop manager: an id of the registered instance, 0 when none is registered.
    virtual quint64 desktopManagerId() const = 0;
    virtual void closeAllSockets() = 0;
    // Removes the desktop manager from the registry only when `id` is still the registered one.
    virtual void removeDesktopManager(quint64 id) = 0;

    // Page-set manager.
    virtual bool hasMobileManager() const = 0;
    virtual void closeAllSocketsMobile() = 0;
    virtual void removeMobileManager() = 0;
};

} // namespace app::session
