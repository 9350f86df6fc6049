#pragma once

#include "app/core/app_instance.h"
#include "app/core/net/shared_http_client.h"
#include "app/core/registry/service_registry.h"

#include <memory>
#include <qcoro/qcorotask.h>
#include <type_traits>
#include <utility>

namespace app::core {

// A repository of the window's own on its shared HTTP client.
template <class Repository> std::shared_ptr<Repository> ownRepository(AppInstance& app) {
    const SharedHttpClientHolder holder{&app.http()};
    if constexpr (std::is_constructible_v<Repository, SharedHttpClientHolder, DevLog>)
        return std::make_shared<Repository>(holder, app.log());
    else
        return std::make_shared<Repository>(holder);
}

// The registered U, or U over `own()` kept in the registry for the current route, its
// repository too (a repository registered before it is taken as it is).
template <class U, class Own>
std::shared_ptr<U> routeUseCaseOver(ServiceRegistry& registry, Own own) {
    if (registry.isRegistered<U>())
        return registry.find<U>();
    using Repository = typename U::Repository;
    std::shared_ptr<Repository> repository = registry.tryFind<Repository>();
    if (!repository)
        repository = registry.put<Repository>(own());
    return registry.put<U>(std::make_shared<U>(std::move(repository)));
}

// The use case U that the window's registry holds, built over the repository registered for it.
// A screen set whose bindings register no row for U (the page set) gets the same use case over
// the same repository on the window's shared HTTP client, put into the registry now: both belong
// to the current route and end with it, so the next sign-in builds its own.
template <class U> std::shared_ptr<U> registeredUseCase(AppInstance& app) {
    return routeUseCaseOver<U>(app.registry(),
                               [&app] { return ownRepository<typename U::Repository>(app); });
}

// One call of a use case that keeps it (and so its repository) alive until the reply is read,
// whoever let go of it meanwhile.
template <class U, class Params>
QCoro::Task<typename U::Result> callUseCase(std::shared_ptr<U> useCase, Params params) {
    co_return co_await (*useCase)(std::move(params));
}

} // namespace app::core
