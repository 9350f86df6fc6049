/*
 * Builds the panel bodies for order follow-up and keeps the services behind them in step with
 * which panels are shown. Adding the bodies finds or makes the shared depth feed, hangs a follower
 * object on it and registers one factory per panel id. From then on the workspace's signals drive
 * the follower, which switches the depth slots on and off and fills the cancel window. The cancel
 * controller is made on demand through the registry, by whichever of the follower or the panel
 * factory asks first. The command hook finds the follower again by its object name, so it has an
 * effect once the bodies were added with a workspace registered.
 */
#include "app/desktop/ui/order_follow_up_bodies.h"

#include "app/connections/live_connections.h"
#include "app/connections/symbol_key.h"
#include "app/core/app_instance.h"
#include "app/core/config/app_config.h"
#include "app/core/net/shared_http_client.h"
#include "app/core/registry/service_registry.h"
#include "app/core/registry/service_source.h"
#include "app/desktop/order_follow_up_wiring.h"
#include "app/order_status/order_follow_up.h"
#include "app/order_status/ui/message_window_body.h"
#include "app/orders/d_cancel_order_controller.h"
#include "app/orders/depth_panel_feed.h"
#include "app/orders/remembered_pin.h"
#include "app/orders/ui/d_cancel_order_window.h"
#include "app/orders/ui/depth_book_view.h"
#include "app/orders/ui/depth_symbol_tabs.h"
#include "app/services/session_use_cases.h"
#include "app/watch/reference_data.h"
#include "app/workspace/desktop_workspace_controller.h"
#include "app/workspace/order_opening.h"
#include "app/workspace/ui/panel_bodies.h"
#include "app/workspace/ui/terminal_ui.h"

#include <QPointer>
#include <QTimer>
#include <functional>
#include <utility>

namespace app::desktop::ui {

using namespace app::order_status::ui;
using namespace app::order_status;

namespace {

using app::orders::DCancelOrderController;
using app::orders::DepthPanelFeed;
using app::workspace::DesktopWorkspaceController;

const QString kByOrderPanel = QStringLiteral("3");
const QString kByPricePanel = QStringLiteral("4");
const QString kCancelPanel = QStringLiteral("16");

// Follows the workspace's panel list: the depth slots are live while their panels are shown, and
// the cancel window is prefilled each time its panel opens.
class PanelFollower : public QObject {
public:
    using WatchLookup = std::function<std::shared_ptr<app::workspace::MarketWatchSelection>()>;
    static constexpr auto kName = "orderFollowUpPanelFollower";

    // The depth feed is the QObject parent, so the follower is destroyed with the feed and needs
    // no other owner. The workspace is not owned and may go first.
    PanelFollower(DesktopWorkspaceController& ws, DepthPanelFeed& depth,
                  std::function<DCancelOrderController*()> cancel, WatchLookup watch)
        : QObject(&depth)
        , m_ws(&ws)
        , m_depth(&depth)
        , m_cancel(std::move(cancel))
        , m_watch(std::move(watch)) {
        setObjectName(QLatin1String(kName));
        connect(&ws, &DesktopWorkspaceController::panelsChanged, this, &PanelFollower::follow);
        connect(&ws, &DesktopWorkspaceController::currentPageChanged, this, &PanelFollower::follow);
        // Panels that were already shown before the signals were connected are picked up here. If
        // the cancel panel is among them, this call already asks for its controller.
        follow();
    }

    // The Cancel Order command: the window takes the first cancellable order again, even when
    // the panel was open already; a panel the command has just shown was filled as it opened.
    void prefillForCommand() {
        // Reads and clears the flag in one step. With the panel closed, the command first shows
        // it, follow() prefills and sets the flag, and this call then skips. With the panel
        // already open the flag is false, so the prefill runs here.
        if (!std::exchange(m_prefilledOnShow, false))
            prefill();
    }

private:
    void follow() {
        if (!m_ws || !m_depth)
            return;
        followDepth(DepthPanelFeed::ByOrder, m_ws->isPanelVisible(kByOrderPanel));
        followDepth(DepthPanelFeed::ByPrice, m_ws->isPanelVisible(kByPricePanel));
        const bool cancelShown = m_ws->isPanelVisible(kCancelPanel);
        // Acts on the change from hidden to shown, so other panel changes while the window is open
        // don't overwrite what the user has entered there. If no controller could be had,
        // prefill() returns false, the flag stays unset and the command makes its own attempt.
        if (cancelShown && !m_cancelShown && prefill()) {
            // The Cancel Order command that showed the panel asks next, in this same turn.
            m_prefilledOnShow = true;
            // The flag must not outlive this turn of the event loop. If the panel was opened by
            // other means than the command, a flag left set would make the next command skip its
            // prefill. Passing this as context drops the timer's call if the follower is destroyed
            // first.
            QTimer::singleShot(0, this, [this] { m_prefilledOnShow = false; });
        }
        m_cancelShown = cancelShown;
    }
    // True means that a controller was there to ask, not that an order was found to fill in.
    bool prefill() {
        DCancelOrderController* c = m_cancel ? m_cancel() : nullptr;
        if (c)
            c->prefillCancelOrderFromOutstanding();
        return c;
    }
    // Chooses a starting symbol when needed, then passes the shown state on. The key is set before
    // the slot goes active, so activation already sees it.
    void followDepth(DepthPanelFeed::Slot slot, bool shown) {
        // The market watch is consulted just for a slot that is being shown, was inactive and has
        // no key yet. A panel reopened with a key therefore keeps its symbol.
        const auto watch =
            shown && !m_depth->isActive(slot) && m_depth->key(slot).isEmpty() && m_watch ? m_watch()
                                                                                         : nullptr;
        if (watch) {
            // A panel opened without a symbol shows the market watch's selected one.
            const QString symbol = watch->selectedSymbol().trimmed();
            if (!symbol.isEmpty()) {
                const QString market = watch->selectedMarket().trimmed();
                // Keys have the form market_symbol. Symbol "ABC" with an empty market gives
                // "REG_ABC", and with market "FUT" it gives "FUT_ABC".
                m_depth->setKey(slot, (market.isEmpty() ? QStringLiteral("REG") : market) + u'_' +
                                          symbol);
            }
        }
        m_depth->setActive(slot, shown);
    }

    // Guarded pointer: once the workspace is destroyed this reads as null and follow() returns
    // without touching the slots.
    QPointer<DesktopWorkspaceController> m_ws;
    QPointer<DepthPanelFeed> m_depth;
    std::function<DCancelOrderController*()> m_cancel;
    WatchLookup m_watch;
    // Visibility of the cancel panel as the last follow() saw it, kept to detect the next opening.
    bool m_cancelShown = false;
    bool m_prefilledOnShow = false;
};

// Returns the registry's feed, or makes and wires one. The early return matters: connecting an
// existing feed again would apply each book twice and resend subscriptions twice.
std::shared_ptr<DepthPanelFeed> depthFeedOf(app::core::ServiceRegistry& reg,
                                            app::connections::LiveConnections& live) {
    if (auto existing = reg.tryFind<DepthPanelFeed>())
        return existing;
    auto& manager = live.manager();
    // The feed's send callback may run after the manager is gone. The guarded pointer then makes
    // it report false instead of sending.
    QPointer<app::connections::DesktopSocketConnectionManager> m(&manager);
    auto feed = std::make_shared<DepthPanelFeed>(
        [m](const QString& text) { return m && m->sendOnFeedServer(text); });
    // The slots below capture this plain pointer and name the feed as context, so the connections
    // end with it. Capturing the shared pointer in them would keep the feed alive for as long as
    // the sender exists.
    DepthPanelFeed* f = feed.get();
    // The session's master list is looked up at each check: it loads after the feed is made and
    // a reload replaces it.
    app::core::ServiceRegistry* r = &reg;
    // Answers false while the master list is absent or not loaded, so a code counts as a future
    // only once it is found under the "FUT" market.
    f->setFutureCheck([r](const QString& code) {
        auto reference = app::watch::currentReferenceData(*r);
        return reference && reference->master().isLoaded() &&
               !reference->master().findSymbolByMarket(QStringLiteral("FUT"), code).isEmpty();
    });
    QObject::connect(&live.router(), &app::connections::DesktopFeedRouter::depthBook, f,
                     [f](bool byPrice, bool, const app::connections::MarketDepthBook& book) {
                         f->applyBook(byPrice, book);
                     });
    // Runs at every change of the feed server to Connected, reconnects included. Changes of other
    // servers and other states are ignored.
    QObject::connect(&manager, &app::connections::SocketManagerBase::serverStateChanged, f,
                     [f](app::connections::ServerKind server, app::connections::SocketState s) {
                         if (server == app::connections::ServerKind::Feed &&
                             s == app::connections::SocketState::Connected)
                             f->resendSubscriptions();
                     });
    reg.put<DepthPanelFeed>(feed);
    return feed;
}

// Fills the controller's ports. Several are plain addresses inside the follow-up and the app, so
// both must outlive the controller.
std::shared_ptr<DCancelOrderController>
makeCancelController(app::core::AppInstance& app, app::connections::LiveConnections& live,
                     OrderFollowUp& followUp, std::shared_ptr<DesktopWorkspaceController> ws) {
    app::core::ServiceRegistry& reg = app.registry();
    DCancelOrderController::Ports ports;
    ports.clock = &app.clock();
    ports.store = &followUp.outstanding();
    ports.source = followUp.source();
    ports.orderEvents = &followUp.handler();
    // Without a client list use case this port stays empty.
    if (auto list = app::services::clientListUseCaseOf(app)) {
        const app::core::AppConfig& config = app.config();
        const QString path = config.privatePath(QStringLiteral("/client/list"));
        const QString authPath = config.publicPath(QStringLiteral("/auth"));
        app::core::SharedHttpClient* http = &app.http();
        ports.fetchClientList = [list, path, authPath, http] {
            // Cookies are sent by path, so those set for the sign-in path have to be copied to the
            // list's path before the request. Copying at each fetch picks up the current ones.
            http->copyCookiesToPath(authPath, path);
            return (*list)(path);
        };
    }
    // The order entry side registers the remembered PIN; without it the box stays off.
    if (auto pin = reg.tryFind<app::orders::RememberedPin>())
        ports.rememberedPin = pin.get();
    // The sender is looked up at each use, and one that isn't connected is reported as null, so
    // the controller has a single case to test for.
    ports.sender = [a = &app, l = &live]() -> app::orders::OrderSender* {
        app::orders::OrderSender* s = windowOrderSender(*a, *l);
        return s && s->isConnected() ? s : nullptr;
    };
    OrderFollowUp* fu = &followUp;
    ports.currentUserId = [fu] { return fu->currentUserId(); };
    // A strong pointer in this port would make the controller keep the workspace alive.
    std::weak_ptr<DesktopWorkspaceController> weak = ws;
    ports.hidePanel = [weak] {
        // The visibility check is needed because the call is a toggle: on a panel already hidden
        // it would show it.
        if (auto w = weak.lock(); w && w->isPanelVisible(kCancelPanel))
            w->togglePanel(kCancelPanel);
    };
    return std::make_shared<DCancelOrderController>(std::move(ports));
}

// The follow-up and the workspace belong to the same signed-in route as the source.
std::shared_ptr<DCancelOrderController>
cancelControllerOf(app::core::AppInstance& app, app::connections::LiveConnections& live,
                   OrderFollowUp& followUp, std::shared_ptr<DesktopWorkspaceController> ws) {
    return app::core::findThroughSource<DCancelOrderController>(
        app.registry(),
        [&app, &live, fu = &followUp, ws] { return makeCancelController(app, live, *fu, ws); });
}

} // namespace

void addOrderFollowUpPanelBodies(app::workspace::ui::PanelBodyFactories& bodies,
                                 app::core::AppInstance& app,
                                 app::connections::LiveConnections& live) {
    app::core::ServiceRegistry& reg = app.registry();
    std::shared_ptr<OrderFollowUp> followUp = orderFollowUpOf(app, live);
    std::shared_ptr<DepthPanelFeed> depth = depthFeedOf(reg, live);
    // May be null. The bodies are still added then, but no follower is made, so panel visibility
    // doesn't drive the depth slots or the prefill.
    std::shared_ptr<DesktopWorkspaceController> ws = reg.tryFind<DesktopWorkspaceController>();
    // The cancel controller is made when it is first needed (its panel built or shown), so that
    // the remembered PIN and the order sender that the order entry side registers on this page
    // are found whatever the order in which the page's parts were plugged.
    app::core::AppInstance* a = &app;
    app::connections::LiveConnections* l = &live;
    std::weak_ptr<OrderFollowUp> weakFollowUp = followUp;
    std::weak_ptr<DesktopWorkspaceController> weakWs = ws;
    // Shared by the follower and the cancel panel's factory. It holds weak pointers so that
    // neither extends the life of the follow-up or the workspace, and gives null once the
    // follow-up has gone.
    auto cancel = [a, l, weakFollowUp, weakWs]() -> std::shared_ptr<DCancelOrderController> {
        auto fu = weakFollowUp.lock();
        return fu ? cancelControllerOf(*a, *l, *fu, weakWs.lock()) : nullptr;
    };
    // The name check keeps a second call with the same feed from adding another follower, which
    // would prefill and switch the slots twice.
    if (ws && !depth->findChild<QObject*>(QLatin1String(PanelFollower::kName))) {
        // Lives with the depth feed; the market watch's selection is looked up when needed.
        app::core::ServiceRegistry* r = &reg;
        new PanelFollower(
            *ws, *depth, [cancel] { return cancel().get(); },
            [r] { return r->tryFind<app::workspace::MarketWatchSelection>(); });
    }

    // Holds the follow-up strongly, as the depth factories do, because the body is given the
    // address of its handler.
    bodies.add(QStringLiteral("5"), [followUp](QWidget* parent) -> QWidget* {
        return new MessageWindowBody(followUp->messageList(), &followUp->handler(), parent);
    });
    bodies.add(kCancelPanel, [cancel](QWidget* parent) -> QWidget* {
        auto controller = cancel();
        if (!controller)
            return nullptr;
        // The registry keeps the controller for the page's life; the window follows it by a
        // guarded pointer.
        return new app::orders::ui::DCancelOrderWindow(*controller, parent);
    });
    // Takes a slot and returns the factory for that slot's panel, so both depth panels share one
    // recipe.
    auto makeDepth = [followUp, depth](DepthPanelFeed::Slot slot) {
        return [followUp, depth, slot](QWidget* parent) -> QWidget* {
            app::orders::ui::DepthBookView::Sources sources;
            DOutstandingLogsStore* store = &followUp->outstanding();
            sources.ownIds = [store] { return app::orders::ownOutstandingOrderIds(store); };
            DesktopOrderStatusHandler* handler = &followUp->handler();
            sources.marketState = [handler] { return handler->regularMarketPhase(); };
            auto* body =
                new app::orders::ui::DepthPanelBody(*depth, slot, std::move(sources), parent);
            // Changes in the user's outstanding orders redraw the by-order view alone, while a
            // change of market phase redraws both. The view is the context object, so these
            // connections end when it is destroyed.
            if (slot == DepthPanelFeed::ByOrder)
                QObject::connect(store, &DOutstandingLogsStore::versionChanged, body->view(),
                                 &app::orders::ui::DepthBookView::rebuild);
            QObject::connect(handler, &DesktopOrderStatusHandler::regularMarketPhaseChanged,
                             body->view(), &app::orders::ui::DepthBookView::rebuild);
            return body;
        };
    };
    bodies.add(kByOrderPanel, makeDepth(DepthPanelFeed::ByOrder));
    bodies.add(kByPricePanel, makeDepth(DepthPanelFeed::ByPrice));
}

void plugCancelOrderPrefill(app::workspace::ui::TerminalWorkspaceUi& ui,
                            app::core::ServiceRegistry& registry) {
    app::core::ServiceRegistry* reg = &registry;
    // The feed is looked up at each command, so the hook may be set before the bodies exist and
    // follows a feed that is replaced later.
    ui.setCancelOrderPrefill([reg] {
        auto depth = reg->tryFind<DepthPanelFeed>();
        // PanelFollower has no Q_OBJECT macro, so it can't be found by its own type or cast with
        // qobject_cast. Hence the search by name and the static_cast.
        QObject* follower =
            depth ? depth->findChild<QObject*>(QLatin1String(PanelFollower::kName)) : nullptr;
        // Only a PanelFollower carries that name.
        if (follower)
            static_cast<PanelFollower*>(follower)->prefillForCommand();
    });
}

// A null body, or one that isn't a depth panel, gives empty hooks.
app::workspace::ui::DepthSearchTabKeys::Hooks depthPanelSearchHooks(QWidget* body) {
    auto* depthBody = qobject_cast<app::orders::ui::DepthPanelBody*>(body);
    if (!depthBody)
        return {};
    // The hooks can be called after the panel was closed. The count is then 0 and the focus
    // request does nothing.
    QPointer<app::orders::ui::DepthSymbolTabs> tabs(depthBody->tabs());
    return {[tabs] { return tabs ? tabs->chipCount() : 0; },
            [tabs] {
                if (tabs)
                    tabs->setFocus(Qt::TabFocusReason);
            }};
}

} // namespace app::desktop::ui
