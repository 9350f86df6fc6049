#pragma once

#include "app/core/app_instance.h"
#include "app/core/net/shared_http_client.h"
#include "app/core/registry/service_registry.h"

#include <memory>
#include <type_traits>

namespace app::terminal {

// The use case U of the window: the registered one (over the registered repository, reused by
// every use case of it), or in a window without the desktop table one of its own over a
// repository of its own on the window's shared HTTP client.
template <class U> std::shared_ptr<U> windowUseCase(core::AppInstance& app) {
    core::ServiceRegistry& reg = app.registry();
    if (reg.isRegistered<U>())
        return reg.find<U>();
    using Repository = typename U::Repository;
    const core::SharedHttpClientHolder holder{&app.http()};
    if constexpr (std::is_constructible_v<Repository, core::SharedHttpClientHolder, core::DevLog>)
        return std::make_shared<U>(std::make_shared<Repository>(holder, app.log()));
    else
        return std::make_shared<U>(std::make_shared<Repository>(holder));
}

} // namespace app::terminal
