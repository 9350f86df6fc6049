/*
 * Builds the body of the Symbol Wise Position panel and the bulk order controller behind it. When
 * the registry needs a controller, `makeSymbolWiseSession` gathers its ports, starts it and
 * returns it in one block with the objects those ports point at. The callbacks for price bands,
 * market phase and sending lock weak pointers on each call and give an empty value when the target
 * has gone. Order entry and the status handler are looked up once, while that block is made, so
 * they have to be registered before the panel is first built.
 */
#include "app/desktop/ui/detailed_panel_bodies.h"

#include "app/connections/live_connections.h"
#include "app/core/app_instance.h"
#include "app/core/registry/service_registry.h"
#include "app/core/registry/service_source.h"
#include "app/order_status/desktop_order_status_handler.h"
#include "app/orders/desktop_order_entry.h"
#include "app/orders/message_socket_order_sender.h"
#include "app/orders/order_log.h"
#include "app/orders/order_reference_data.h"
#include "app/orders/symbol_wise_bulk_order_controller.h"
#include "app/orders/ui/symbol_wise_position_panel.h"
#include "app/services/use_cases.h"
#include "app/services/window_use_case.h"
#include "app/session/session_context.h"
#include "app/session/ui/window_notifier.h"
#include "app/ui_kit/columns/column_prefs.h"
#include "app/ui_kit/feedback/toast_presenter.h"
#include "app/ui_kit/ui/feedback/toast_host.h"
#include "app/watch/live_watch_adapters.h"
#include "app/watch/reference_data.h"
#include "app/workspace/ui/panel_bodies.h"

namespace app::desktop::ui {

using namespace app::orders::ui;
using namespace app::orders;

namespace {

// The window's toasts as the bulk sender sees them; nothing shows once the session is gone.
class SessionToasts final : public ui_kit::ToastPresenter {
public:
    explicit SessionToasts(std::weak_ptr<session::SessionContext> session)
        : m_session(std::move(session)) {}
    void showToast(const ui_kit::ToastRequest& request) override {
        auto s = m_session.lock();
        if (!s)
            return;
        // A toast host gets the request as it is. The plain notifier has no title of its own, so
        // the two texts are joined: title "Sent" and message "3 orders" become "Sent", a line
        // break and "3 orders". An empty title adds no blank line.
        if (auto* window = dynamic_cast<session::ui::WindowNotifier*>(&s->notifier()))
            if (ui_kit::ui::ToastHost* host = window->toastHost()) {
                host->showToast(request);
                return;
            }
        s->notifier().showToast(request.title.isEmpty()
                                    ? request.message
                                    : request.title + QStringLiteral("\n") + request.message,
                                request.durationMs, session::ToastTone::Default);
    }
    // Toasts are not tracked once shown: closing does nothing, and the answer to whether one is
    // showing stays false.
    void closeToast() override {}
    bool isToastShowing() const override { return false; }

private:
    std::weak_ptr<session::SessionContext> m_session;
};

// What the controller holds beside itself for the user's session: its ports' owners.
struct SymbolWiseSession {
    // The order of the members matters. They are destroyed in reverse, so the controller goes
    // before the API and the toasts that its ports point at.
    std::unique_ptr<watch::RestWatchApi> api;
    std::unique_ptr<SessionToasts> toasts;
    std::shared_ptr<SymbolWiseBulkOrderController> controller;
};

std::shared_ptr<SymbolWiseSession> makeSymbolWiseSession(core::AppInstance& app) {
    core::ServiceRegistry& reg = app.registry();
    auto session = std::make_shared<SymbolWiseSession>();
    session->api = std::make_unique<watch::RestWatchApi>(app);
    session->toasts = std::make_unique<SessionToasts>(reg.tryFind<session::SessionContext>());
    SymbolWiseBulkPorts ports;
    ports.api = session->api.get();
    ports.privatePrefix = app.config().apiPrivatePrefix;
    ports.fetchInventory =
        services::signedInCallOf(app, services::windowUseCase<services::SymbolWiseUseCase>(app));
    core::ServiceRegistry* r = &reg;
    // Reference data is looked up at each call, so data that arrives later is picked up; until
    // then the list is empty.
    ports.symbols = [r] {
        auto data = watch::currentReferenceData(*r);
        return data ? data->master().symbolList().symbols : QList<watch::SymbolEntity>();
    };
    // If no order entry is registered at this moment, the pointer stays empty for this
    // controller's whole life: bands come back as two empty strings and the sender as null.
    std::weak_ptr<DesktopOrderEntry> entry = reg.tryFind<DesktopOrderEntry>();
    ports.band = [entry](const QString& market, const QString& symbol) {
        auto e = entry.lock();
        if (!e)
            return std::pair<QString, QString>();
        const SymbolDirectory::PriceBand b = e->reference().priceBand(market, symbol);
        return std::make_pair(b.lower, b.upper);
    };
    std::weak_ptr<order_status::DesktopOrderStatusHandler> handler =
        reg.tryFind<order_status::DesktopOrderStatusHandler>();
    ports.marketPhase = [handler] {
        auto h = handler.lock();
        return h ? h->regularMarketPhase() : QString();
    };
    // Null also while the sender is disconnected. The test runs at each call, so a connection that
    // comes back is seen without building a new controller.
    ports.sender = [entry]() -> OrderSender* {
        auto e = entry.lock();
        return e && e->sender().isConnected() ? &e->sender() : nullptr;
    };
    if (auto e = entry.lock())
        ports.rememberedPin = &e->rememberedPin();
    ports.clock = &app.clock();
    ports.toasts = session->toasts.get();
    ports.columns = &ui_kit::columns::columnPrefsOf(app);
    ports.orderEvents = handler.lock().get();
    ports.log = [](const QString& line) { qCInfo(lcOrders).noquote() << line; };
    session->controller = std::make_shared<SymbolWiseBulkOrderController>(std::move(ports));
    // Started before the registry receives it, so whoever finds the controller there gets one
    // already started.
    session->controller->start();
    return session;
}

// The controller is a row of the wiring table, owned by the signed-in page's route with what
// its ports point at: the next user of the window starts from nothing.
std::shared_ptr<SymbolWiseBulkOrderController> symbolWiseControllerOf(core::AppInstance& app) {
    return core::findThroughSource<SymbolWiseBulkOrderController>(app.registry(), [&app] {
        std::shared_ptr<SymbolWiseSession> session = makeSymbolWiseSession(app);
        // This pointer leads to the controller but shares ownership of the whole session block, so
        // holding it also keeps the API and the toasts alive. Returning `session->controller`
        // itself would let both be destroyed as soon as the local `session` ends.
        return std::shared_ptr<SymbolWiseBulkOrderController>(session, session->controller.get());
    });
}

} // namespace

void addDetailedPanelBodies(workspace::ui::PanelBodyFactories& bodies, core::AppInstance& app,
                            connections::LiveConnections& live) {
    Q_UNUSED(live);
    core::AppInstance* a = &app;
    bodies.add(QStringLiteral("35"), [a](QWidget* parent) -> QWidget* {
        auto controller = symbolWiseControllerOf(*a);
        // The panel takes the controller by reference and the local shared pointer ends with this
        // call, so the panel relies on the registry's route to keep the controller.
        return controller ? new SymbolWisePositionPanel(*controller, parent) : nullptr;
    });
}

} // namespace app::desktop::ui
