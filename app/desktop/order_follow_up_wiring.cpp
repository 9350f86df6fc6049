#include "app/desktop/order_follow_up_wiring.h"

#include "app/connections/live_connections.h"
#include "app/connections/socket_connection.h"
#include "app/connections/socket_connection_manager.h"
#include "app/core/app_instance.h"
#include "app/core/registry/service_registry.h"
#include "app/core/theme/theme_controller.h"
#include "app/order_status/order_follow_up.h"
#include "app/order_status/rest_log_snapshot_source.h"
#include "app/orders/message_socket_order_sender.h"
#include "engine/api/preference_store.h"

namespace app::desktop {

using namespace app::order_status;

std::shared_ptr<OrderFollowUp> orderFollowUpOf(core::AppInstance& app,
                                               connections::LiveConnections& live) {
    core::ServiceRegistry& reg = app.registry();
    if (auto existing = reg.tryFind<OrderFollowUp>())
        return existing;
    auto source = std::make_unique<RestLogSnapshotSource>(app);
    OrderFollowUp::Ports ports;
    ports.clock = &app.clock();
    ports.source = source.get();
    core::AppInstance* a = &app;
    ports.currentUserId = [a] {
        return a->preferences().getString(QStringLiteral("user_id")).value_or(QString());
    };
    ports.lightTheme = [a] { return a->themeController().isLightTheme(); };
    auto followUp = std::make_shared<OrderFollowUp>(std::move(ports));
    followUp->adoptSource(std::move(source));
    followUp->attachRouter(live.router());
    // Answers sent while the message link was down never arrive: once it is back, the working
    // orders and the day's events (the activity and trade logs) are read again.
    QObject::connect(&live.manager().connection(connections::ServerKind::Message),
                     &connections::SocketConnection::opened, followUp.get(),
                     [f = followUp.get()](bool afterRetry) {
                         if (afterRetry) {
                             f->outstanding().resynchronise();
                             f->activity().resynchronise();
                         }
                     });
    // One set per signed-in session: it ends with the terminal page, so that the next sign-in
    // starts from a fresh snapshot.
    reg.put<OrderFollowUp>(followUp);
    // The parts under their own types, kept alive by the follow-up.
    reg.put<DOutstandingLogsStore>(
        std::shared_ptr<DOutstandingLogsStore>(followUp, &followUp->outstanding()));
    reg.put<DActivityLogsStore>(
        std::shared_ptr<DActivityLogsStore>(followUp, &followUp->activity()));
    reg.put<MessageWindowQueue>(std::shared_ptr<MessageWindowQueue>(followUp, &followUp->queue()));
    reg.put<MessageWindowList>(
        std::shared_ptr<MessageWindowList>(followUp, &followUp->messageList()));
    reg.put<DesktopOrderStatusHandler>(
        std::shared_ptr<DesktopOrderStatusHandler>(followUp, &followUp->handler()));
    followUp->startSnapshots();
    return followUp;
}

orders::OrderSender* windowOrderSender(core::AppInstance& app, connections::LiveConnections& live) {
    core::ServiceRegistry& reg = app.registry();
    if (auto registered = reg.tryFind<orders::OrderSender>())
        return registered.get();
    reg.put<orders::OrderSender>(
        std::make_shared<orders::MessageSocketOrderSender>(live.manager(), app.config().apiOrigin),
        {}, true);
    return reg.find<orders::OrderSender>().get();
}

} // namespace app::desktop
