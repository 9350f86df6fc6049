#pragma once

#include "app/core/registry/service_rows.h"

#include <functional>
#include <memory>

namespace app::core {

// How a per-user controller of the wiring table is made. The wiring table registers the
// controller's factory when the terminal route opens, but the ports a controller needs (its
// panel's toasts, dialogs and feeds) exist only once the screens that show it are set up. Those
// screens put a source under the controller's tag; the row's factory builds through it. The source
// is route-owned like the controller, so a second sign-in never reaches the first user's ports.
template <class T> struct ServiceSource { std::function<std::shared_ptr<T>()> make; };

namespace detail {
template <class T>
std::shared_ptr<T> makeFromSource(ServiceRegistry& registry, const QString& tag) {
    auto source = registry.tryFind<ServiceSource<T>>(tag);
    return source && source->make ? source->make() : nullptr;
}
} // namespace detail

// A wiring row whose factory builds T through the source put under `tag`. Before a source is
// there, a lookup fails rather than building a controller without its ports.
template <class T>
ServiceRow sourcedRow(int row, const char* typeName, const QString& tag = {},
                      RegistrationMode mode = RegistrationMode::Recreate) {
    return wiredRow<T>(row, ServiceKind::Controller, QLatin1String(typeName), tag, mode,
                       [tag](ServiceRegistry& r) { return detail::makeFromSource<T>(r, tag); });
}

// The screens' side: puts `make` as the source of T under `tag` (the first source of a route
// stands). A window without the wiring table (a test of one panel) gets an entry of the row's
// shape, so the object is made and released the same way.
template <class T, class Make>
void ensureSource(ServiceRegistry& registry, Make make, const QString& tag = {}) {
    if (!registry.isRegistered<ServiceSource<T>>(tag))
        registry.put(std::make_shared<ServiceSource<T>>(
                         ServiceSource<T>{std::function<std::shared_ptr<T>()>(std::move(make))}),
                     tag);
    if (!registry.isRegistered<T>(tag)) {
        ServiceRegistry* r = &registry;
        registry.lazyPut<T>([r, tag] { return detail::makeFromSource<T>(*r, tag); }, tag, true);
    }
}

// ensureSource, then the registry's T. Nothing while T is still being made: a constructor that
// waits in an event loop (the keyring's PIN read) lets the screens ask again meanwhile.
template <class T, class Make>
std::shared_ptr<T> findThroughSource(ServiceRegistry& registry, Make make,
                                     const QString& tag = {}) {
    ensureSource<T>(registry, std::move(make), tag);
    if (registry.isBuilding<T>(tag))
        return nullptr;
    return registry.find<T>(tag);
}

// The registry's T, or nothing while it cannot be made (no entry, or its screens have not put the
// source yet). For code that may run before the panel that owns the object was ever set up.
template <class T>
std::shared_ptr<T> findOrNone(ServiceRegistry& registry, const QString& tag = {}) {
    try {
        return registry.tryFind<T>(tag);
    } catch (const ServiceNotFound&) {
        return nullptr;
    }
}

} // namespace app::core
