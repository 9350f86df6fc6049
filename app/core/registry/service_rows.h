#pragma once

#include "app/core/registry/service_registry.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace app::core {

// What a registered object is, for the wiring tables.
enum class ServiceKind { Controller, Repository, UseCase, SocketManager, Service };

QString serviceKindName(ServiceKind kind);

// One registration of a wiring table: the type by name, its tag and mode, and the call that
// registers it. A row whose class does not exist yet has no registrar; the subsystem that builds
// the class fills the registrar in at the row's place, so the table keeps its order.
struct ServiceRow {
    using Registrar = std::function<void(ServiceRegistry&)>;

    int row = 0;
    ServiceKind kind = ServiceKind::Controller;
    QString typeName;
    QString tag;
    RegistrationMode mode = RegistrationMode::Lazy;
    Registrar registrar;

    bool isWired() const { return static_cast<bool>(registrar); }
};

// Builds the registrar of a row for type T from a factory `std::shared_ptr<U>(ServiceRegistry&)`
// (U is T or a subclass). Lazy and Recreate rows register the factory; Permanent and Instance
// rows build the object at once and put it.
template <class T, class F>
ServiceRow::Registrar makeRegistrar(RegistrationMode mode, const QString& tag, F factory) {
    return [mode, tag, factory](ServiceRegistry& registry) {
        switch (mode) {
        case RegistrationMode::Lazy:
        case RegistrationMode::Recreate:
            registry.lazyPut<T>(
                [&registry, factory]() -> std::shared_ptr<T> { return factory(registry); }, tag,
                mode == RegistrationMode::Recreate);
            break;
        case RegistrationMode::Permanent:
        case RegistrationMode::Instance:
            // A live entry keeps its first instance; do not build a second object for nothing.
            if (!registry.isRegistered<T>(tag))
                registry.put<T>(std::shared_ptr<T>(factory(registry)), tag,
                                mode == RegistrationMode::Permanent);
            break;
        }
    };
}

// A wired row for type T.
template <class T, class F>
ServiceRow wiredRow(int row, ServiceKind kind, const QString& typeName, const QString& tag,
                    RegistrationMode mode, F factory) {
    return ServiceRow{row, kind, typeName, tag, mode, makeRegistrar<T>(mode, tag, factory)};
}

// Runs the registrar of every wired row in table order; returns how many rows were wired.
int runServiceRows(ServiceRegistry& registry, const std::vector<ServiceRow>& rows);

} // namespace app::core
