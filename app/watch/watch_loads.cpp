/*
 * Binds the market watch's REST loads to one window. loadThrough() looks up a use case once and
 * returns a function that copies the session cookies for the path and then makes the call; the
 * functions below it group such loads with a test for being online.
 */
#include "app/watch/watch_loads.h"

#include "app/core/app_instance.h"
#include "app/core/connectivity/connectivity_service.h"
#include "app/core/registry/registered_use_case.h"
#include "app/watch/watch_use_cases.h"

namespace app::watch {

namespace {

template <class U> WatchLoad loadThrough(core::AppInstance& app) {
    // The returned function keeps this plain pointer, so the window must outlive it.
    core::AppInstance* window = &app;
    return [window, useCase = core::registeredUseCase<U>(app)](core::ApiRequestParams p) {
        // Comes before the call, which needs the cookies, and before p is moved from.
        copySessionCookiesTo(*window, p.path);
        return core::callUseCase(useCase, std::move(p));
    };
}

} // namespace

void copySessionCookiesTo(core::AppInstance& app, const QString& path) {
    if (path.startsWith(app.config().apiPrivatePrefix))
        app.copySignInCookiesTo(path);
}

bool isWindowOnline(core::AppInstance& app) {
    core::ConnectivityService* c = app.connectivity();
    // A window without a connectivity service counts as online, so its loads are tried, not
    // skipped.
    return !c || c->networkAvailableNow();
}

ReferenceLoads referenceLoadsOf(core::AppInstance& app) {
    ReferenceLoads loads;
    loads.marketTypes = loadThrough<MarketTypeUseCase>(app);
    loads.symbolList = loadThrough<SymbolListUseCase>(app);
    loads.capLockRates = loadThrough<CapLockRSUseCase>(app);
    loads.capWatch = capWatchLoadOf(app);
    loads.isNetworkAvailable = [window = &app] { return isWindowOnline(*window); };
    return loads;
}

WatchLoad capWatchLoadOf(core::AppInstance& app) {
    return loadThrough<CapWatchUseCase>(app);
}

FavouriteLoads favouriteLoadsOf(core::AppInstance& app) {
    FavouriteLoads loads;
    loads.load = loadThrough<LoadFavouritePreferUseCase>(app);
    loads.save = loadThrough<SaveFavouritePreferUseCase>(app);
    loads.isNetworkAvailable = [window = &app] { return isWindowOnline(*window); };
    return loads;
}

} // namespace app::watch
