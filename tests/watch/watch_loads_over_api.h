#pragma once

#include "app/watch/watch_api.h"
#include "app/watch/watch_list_store.h"
#include "app/watch/watch_loads.h"

// The market watch's use-case loads answered by a test's WatchApi: a GET or PUT of the
// parameters' path, so the fakes that count and answer by path serve every load.
namespace watch_test {

inline app::watch::WatchLoad getOver(app::watch::WatchApi& api) {
    return [&api](app::core::ApiRequestParams p) { return api.get(p.path); };
}

inline app::watch::ReferenceLoads referenceLoadsOver(app::watch::WatchApi& api) {
    app::watch::ReferenceLoads loads;
    loads.marketTypes = getOver(api);
    loads.symbolList = getOver(api);
    loads.capLockRates = getOver(api);
    loads.capWatch = getOver(api);
    loads.isNetworkAvailable = [&api] { return api.isNetworkAvailable(); };
    return loads;
}

inline app::watch::FavouriteLoads favouriteLoadsOver(app::watch::WatchApi& api) {
    app::watch::FavouriteLoads loads;
    loads.load = getOver(api);
    loads.save = [&api](app::core::ApiRequestParams p) {
        return api.put(p.path, p.body.value_or(QJsonObject()));
    };
    loads.isNetworkAvailable = [&api] { return api.isNetworkAvailable(); };
    return loads;
}

// The lists' store of a test over its API, on the endpoints the fakes answer ("/pub", "/priv").
struct StoreOverApi : app::watch::WatchListStore {
    StoreOverApi(app::watch::WatchApi& api, app::watch::WatchNotifier& notifier,
                 engine::Clock& clock)
        : WatchListStore(favouriteLoadsOver(api), notifier, clock, {"/pub", "/priv", ""}, nullptr,
                         [](const QString&) {}) {}
};

} // namespace watch_test
