#pragma once

#include "app/core/app_instance.h"
#include "app/core/net/shared_http_client.h"
#include "app/core/registry/service_registry.h"

#include <memory>
#include <qcoro/qcorotask.h>
#include <type_traits>
#include <utility>

namespace app::core {

// The use case U that the window's registry holds, built over the repository registered for it.
// A screen set whose bindings register no row for U (the page set) gets the same use case over
// the same repository on the window's shared HTTP client, put into the registry now: both belong
// to the current route and end with it, so the next sign-in builds its own.
template <class U> std::shared_ptr<U> registeredUseCase(AppInstance& app) {
    ServiceRegistry& registry = app.registry();
    if (!registry.isRegistered<U>()) {
        using Repository = typename U::Repository;
        if (!registry.isRegistered<Repository>()) {
            const SharedHttpClientHolder holder{&app.http()};
            if constexpr (std::is_constructible_v<Repository, SharedHttpClientHolder, DevLog>)
                registry.put<Repository>(std::make_shared<Repository>(holder, app.log()));
            else
                registry.put<Repository>(std::make_shared<Repository>(holder));
        }
        registry.put<U>(std::make_shared<U>(registry.find<Repository>()));
    }
    return registry.find<U>();
}

// One call of a use case that keeps it (and so its repository) alive until the reply is read,
// whoever let go of it meanwhile.
template <class U, class Params>
QCoro::Task<typename U::Result> callUseCase(std::shared_ptr<U> useCase, Params params) {
    co_return co_await (*useCase)(std::move(params));
}

} // namespace app::core
