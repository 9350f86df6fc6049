/*
 * Turns service kinds into lower-case labels and runs a wiring table's registrars in row order.
 */
#include "app/core/registry/service_rows.h"

namespace app::core {

QString serviceKindName(ServiceKind kind) {
    switch (kind) {
    case ServiceKind::Controller:
        return QStringLiteral("controller");
    case ServiceKind::Repository:
        return QStringLiteral("repository");
    case ServiceKind::UseCase:
        return QStringLiteral("use case");
    case ServiceKind::SocketManager:
        return QStringLiteral("socket manager");
    case ServiceKind::Service:
        return QStringLiteral("service");
    }
    // Reached only for a value outside the enumerators, which yields a null string.
    return {};
}

int runServiceRows(ServiceRegistry& registry, const std::vector<ServiceRow>& rows) {
    int wired = 0;
    for (const ServiceRow& row : rows) {
        // Skipped rows are not counted, so the result can be less than rows.size().
        if (!row.registrar)
            continue;
        row.registrar(registry);
        ++wired;
    }
    return wired;
}

} // namespace app::core
