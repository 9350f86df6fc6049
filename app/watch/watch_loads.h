#pragma once

#include "app/core/net/api_request.h"

#include <QJsonObject>
#include <QString>
#include <functional>
#include <qcoro/qcorotask.h>

namespace app::core {
class AppInstance;
}

namespace app::watch {

// One REST load of the market watch: the request's parameters go to its use case, and the reply
// comes back as the wrapper's result map (which never throws).
using WatchLoad = std::function<QCoro::Task<QJsonObject>(core::ApiRequestParams)>;

// The reference tables and the Capwatch list, each through its use case.
struct ReferenceLoads {
    WatchLoad marketTypes;  // MarketTypeUseCase
    WatchLoad symbolList;   // SymbolListUseCase
    WatchLoad capLockRates; // CapLockRSUseCase
    WatchLoad capWatch;     // CapWatchUseCase
    // Empty: always online. Offline, the loads are skipped silently.
    std::function<bool()> isNetworkAvailable;
    bool online() const { return !isNetworkAvailable || isNetworkAvailable(); }
};

// The stored watch lists, read and written through their two use cases.
struct FavouriteLoads {
    WatchLoad load; // LoadFavouritePreferUseCase
    WatchLoad save; // SaveFavouritePreferUseCase
    std::function<bool()> isNetworkAvailable;
    bool online() const { return !isNetworkAvailable || isNetworkAvailable(); }
};

// The window's use cases as the registry holds them, looked up now; where no row registers
// them (the page set), ones of the current route's own over the same repositories.
ReferenceLoads referenceLoadsOf(core::AppInstance& app);
FavouriteLoads favouriteLoadsOf(core::AppInstance& app);
// The Capwatch list alone (the page set's "/CapWatch").
WatchLoad capWatchLoadOf(core::AppInstance& app);

// The session cookie is kept for the sign-in path: a call to a path behind the private prefix
// gets a copy first.
void copySessionCookiesTo(core::AppInstance& app, const QString& path);
// False when the window knows of no network connection.
bool isWindowOnline(core::AppInstance& app);

} // namespace app::watch
