#pragma once

#include "app/core/app_instance.h"
#include "app/core/config/app_config.h"
#include "app/core/net/api_request.h"
#include "app/core/net/shared_http_client.h"
#include "app/core/registry/registered_use_case.h"
#include "app/core/registry/service_registry.h"

#include <memory>
#include <type_traits>

namespace app::services {

// The use case U of the window: the registered one (over the registered repository, reused by
// every use case of it), or in a window without the desktop table one of its own over a
// repository of its own on the window's shared HTTP client.
template <class U> std::shared_ptr<U> windowUseCase(core::AppInstance& app) {
    core::ServiceRegistry& reg = app.registry();
    if (reg.isRegistered<U>())
        return reg.find<U>();
    return std::make_shared<U>(core::ownRepository<typename U::Repository>(app));
}

// As windowUseCase, but in a window without the desktop table (the page set) the use case and
// its repository are registered for the current route, so the screens of one signed-in route
// share them and the next user of the window gets new ones.
template <class U> std::shared_ptr<U> routeUseCase(core::AppInstance& app) {
    return core::registeredUseCase<U>(app);
}

// The use case U of a repository over the session's API (sign-out, client list, password and
// PIN): the registered one, or one registered for the current route over `api`.
template <class U, class Api>
std::shared_ptr<U> sessionUseCase(core::ServiceRegistry& reg, Api& api) {
    return core::routeUseCaseOver<U>(
        reg, [&api] { return std::make_shared<typename U::Repository>(api); });
}

// A use case's operation as a function of its request that first gives the request's path (its
// query left off) the sign-in cookies: the repositories send what they are given and copy none.
template <class U> auto signedInCallOf(core::AppInstance& app, std::shared_ptr<U> useCase) {
    core::AppInstance* a = &app;
    return [a, useCase = std::move(useCase)](core::ApiRequestParams p) {
        a->copySignInCookiesTo(p.path);
        return (*useCase)(std::move(p));
    };
}

} // namespace app::services
