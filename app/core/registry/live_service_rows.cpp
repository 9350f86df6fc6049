#include "app/core/registry/live_service_rows.h"

#include "app/connections/live_connections.h"
#include "app/core/theme/theme_controller.h"
#include "app/order_status/activity_store.h"
#include "app/order_status/log_snapshot_source.h"
#include "app/order_status/message_window.h"
#include "app/order_status/outstanding_store.h"
#include "engine/api/clock.h"

namespace app::core {

namespace {

// The light-theme question of the stores' message colours, asked at each message.
std::function<bool()> lightThemeOf(ServiceRegistry& registry) {
    std::weak_ptr<ThemeController> theme = registry.tryFind<ThemeController>();
    return [theme] {
        const auto t = theme.lock();
        return t && t->isLightTheme();
    };
}

// A store over the registry's clock, snapshot source and message queue. The store keeps plain
// pointers: the source and queue are registered for the life of the instance by their owners.
template <class Store> std::shared_ptr<Store> makeStore(ServiceRegistry& registry) {
    auto clock = registry.find<engine::Clock>();
    auto source = registry.tryFind<order_status::LogSnapshotSource>();
    auto messages = registry.tryFind<order_status::MessageWindowQueue>();
    auto* store = new Store(*clock, source.get(), messages.get(), lightThemeOf(registry));
    // What the store points at stays alive as long as the store does.
    return std::shared_ptr<Store>(store, [source, messages](Store* s) { delete s; });
}

ServiceRow socketManagerRow(int row) {
    ServiceRow r{
        row,       ServiceKind::SocketManager,  QStringLiteral("DesktopSocketConnectionManager"),
        QString(), RegistrationMode::Permanent, {}};
    r.registrar = [](ServiceRegistry& registry) {
        using connections::DesktopSocketConnectionManager;
        if (registry.isRegistered<DesktopSocketConnectionManager>())
            return; // the first registration stands: one manager per window
        auto live = registry.tryFind<connections::LiveConnections>();
        if (!live)
            return;
        // Shares the live connections' ownership: the manager lives as long as they do.
        std::shared_ptr<DesktopSocketConnectionManager> manager(live, &live->manager());
        registry.put<DesktopSocketConnectionManager>(std::move(manager), {}, true);
    };
    return r;
}

} // namespace

std::optional<ServiceRow> liveServiceRow(int row) {
    switch (row) {
    case 7:
        return wiredRow<order_status::DActivityLogsStore>(
            row, ServiceKind::Controller, QStringLiteral("DActivityLogsStore"), {},
            RegistrationMode::Recreate,
            [](ServiceRegistry& r) { return makeStore<order_status::DActivityLogsStore>(r); });
    case 9:
        return wiredRow<order_status::DOutstandingLogsStore>(
            row, ServiceKind::Controller, QStringLiteral("DOutstandingLogsStore"), {},
            RegistrationMode::Recreate,
            [](ServiceRegistry& r) { return makeStore<order_status::DOutstandingLogsStore>(r); });
    case 36:
        return socketManagerRow(row);
    default:
        return std::nullopt;
    }
}

} // namespace app::core
