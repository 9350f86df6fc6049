#include "app/terminal/live_service_rows.h"

#include "app/connections/live_connections.h"
#include "app/order_status/order_follow_up.h"

namespace app::terminal {

using namespace app::core;

namespace {

// The window's stores are the ones its order follow-up feeds from the message socket: a second,
// unfed pair would show a frozen order list. Without a follow-up (no terminal open) the lookup
// fails instead of building one.
template <class Store>
std::shared_ptr<Store> followUpStore(ServiceRegistry& registry,
                                     Store& (order_status::OrderFollowUp::*part)()) {
    auto followUp = registry.tryFind<order_status::OrderFollowUp>();
    if (!followUp)
        return nullptr;
    return std::shared_ptr<Store>(followUp, &((*followUp).*part)());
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
            RegistrationMode::Recreate, [](ServiceRegistry& r) {
                return followUpStore(r, &order_status::OrderFollowUp::activity);
            });
    case 9:
        return wiredRow<order_status::DOutstandingLogsStore>(
            row, ServiceKind::Controller, QStringLiteral("DOutstandingLogsStore"), {},
            RegistrationMode::Recreate, [](ServiceRegistry& r) {
                return followUpStore(r, &order_status::OrderFollowUp::outstanding);
            });
    case 36:
        return socketManagerRow(row);
    default:
        return std::nullopt;
    }
}

} // namespace app::terminal
