/*
 * Builds the "/DBase" terminal page from services held in the instance's registry. Registration
 * fills in WorkspaceServices and adds the page factories; the workspace controller, panel bodies
 * and live connections come into play when the page factory runs. That factory gathers what the
 * page needs in one TerminalPageDeps, moves it into the page, then attaches frame accents and
 * frame bars, which need the finished page. Lambdas kept past the call hold the instance, the
 * registry and the live connections by reference or bare pointer, so those must outlive the page.
 */
#include "app/workspace/ui/workspace_pages.h"

#include "app/accounts/ui/account_panels.h"
#include "app/connections/live_connections.h"
#include "app/core/app_instance.h"
#include "app/core/registry/service_registry.h"
#include "app/core/root/ui/page_factories.h"
#include "app/order_status/ui/order_follow_up_bodies.h"
#include "app/orders/d_cancel_order_controller.h"
#include "app/orders/desktop_order_entry.h"
#include "app/orders/order_panel_sides.h"
#include "app/orders/order_ticket_set.h"
#include "app/orders/ui/order_panel_bodies.h"
#include "app/research/ui/index_chart_panel.h"
#include "app/session/user_entity.h"
#include "app/ui_kit/ui/common/theme_colors.h"
#include "app/watch/ui/market_watch_panel_body.h"
#include "app/workspace/desktop_workspace_controller.h"
#include "app/workspace/order_opening.h"
#include "app/workspace/ui/depth_search_keys.h"
#include "app/workspace/ui/desktop_terminal_page.h"
#include "app/workspace/ui/panel_colours.h"
#include "app/workspace/ui/secondary_window_page.h"
#include "app/workspace/ui/shortcut_keys_page.h"
#include "app/workspace/ui/terminal_frame_bars.h"
#include "app/workspace/ui/workspace_canvas.h"
#include "app/workspace/workspace_services.h"
#include "engine/api/app_host.h"
#include "engine/api/plugin_registrar.h"
#include "engine/api/plugins/plugin_names.h"
#include "engine/api/plugins/window_manager.h"

#include <QDebug>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>

namespace app::workspace::ui {

namespace {
// Fire and forget: the connections object outlives the call (it lives in the registry), and the
// task guards itself against its end.
QCoro::Task<> connectLive(app::connections::LiveConnections& live, app::session::UserEntity user) {
    co_await live.connectAfterSignIn(std::move(user));
}

// The order tickets and the cancel window colour their frames by the side they show.
void installOrderPanelAccents(WorkspaceCanvas& canvas, app::core::ServiceRegistry& reg) {
    using app::orders::DesktopOrderEntry;
    app::core::ServiceRegistry* r = &reg;
    app::orders::OrderPanelSides::Getters get;
    // Looks the entry up on every call instead of keeping the result, so order entry registered
    // after the page was built is still found. Null means there is no ticket to take a side from.
    get.ticket = [r]() -> app::orders::DOrderController* {
        auto entry = r->tryFind<DesktopOrderEntry>();
        return entry ? entry->tickets().existingDefault() : nullptr;
    };
    get.shortSellTicket = [r]() -> app::orders::DOrderController* {
        auto entry = r->tryFind<DesktopOrderEntry>();
        return entry ? entry->tickets().existingShortSell() : nullptr;
    };
    get.cancelOrder = [r] { return r->tryFind<app::orders::DCancelOrderController>().get(); };
    WorkspaceCanvas* c = &canvas;
    // A change of side asks for a scheduled sync, not a direct one, so several changes in one turn
    // of the event loop cost one pass over the frames.
    auto* sides = new app::orders::OrderPanelSides(
        std::move(get), [c] { c->scheduleSync(); }, &canvas);
    // Sides and theme colours are read when the canvas asks, not captured here, so a later change
    // of either shows at the next call.
    canvas.setAccentProvider([sides, c](const QString& id) {
        return panelAccentColour(id, sides->sources(), app::ui_kit::ui::ThemeColors::of(c));
    });
}
} // namespace

// The factory for "28" keeps a bare pointer to the workspace, and a body may be built long after
// this returns. The caller must therefore keep the controller alive as long as the factories; the
// terminal page does so through deps.keepAlive.
PanelBodyFactories workspacePanelBodies(const DesktopWorkspaceController& workspace) {
    PanelBodyFactories bodies;
    const DesktopWorkspaceController* ws = &workspace;
    bodies.add(QStringLiteral("28"),
               [ws](QWidget* parent) { return new ShortcutKeysPage(ws, parent); });
    return bodies;
}

void registerWorkspacePages(app::core::ui::PageFactories& pages, app::core::AppInstance& instance) {
    app::core::ServiceRegistry& registry = instance.registry();
    // Services already in the registry are left as they are, so a second registration does not
    // replace an object others may hold.
    if (!registry.isRegistered<WorkspaceServices>()) {
        auto services = std::make_shared<WorkspaceServices>();
        services->env.prefs = &instance.preferences();
        services->env.clock = &instance.clock();
        services->env.log = [](const QString& line) { qDebug().noquote() << line; };
        registry.put<WorkspaceServices>(services, {}, true);
    }
    registerSecondaryWindowPage(pages, instance);
    pages.add(QStringLiteral("/DBase"), [&instance]() -> QWidget* {
        app::core::ServiceRegistry& reg = instance.registry();
        if (!reg.isRegistered<DesktopWorkspaceController>())
            reg.lazyPut<DesktopWorkspaceController>(
                [&reg] { return makeDesktopWorkspaceController(reg); });
        auto ws = reg.find<DesktopWorkspaceController>();
        // A size set earlier wins. Without a primary screen the controller gets 1920 x 1080, so
        // its geometry never starts from an empty area.
        if (ws->screenSize().isEmpty()) {
            const QScreen* screen = QGuiApplication::primaryScreen();
            ws->setScreenSize(screen ? QSizeF(screen->size()) : QSizeF(1920, 1080));
        }
        TerminalPageDeps deps;
        deps.workspace = ws.get();
        // Shares ownership of the controller whose bare pointer is in deps.workspace and in the
        // "28" factory.
        deps.keepAlive = ws;
        deps.clock = &instance.clock();
        // Without a host the window manager and logo path keep their defaults, and the page is
        // still built.
        if (engine::AppHost* host = instance.host()) {
            deps.windowManager = host->registrar().get<engine::WindowManagerPlugin>(
                QString(engine::plugins::kWindowManager));
            deps.logoPath =
                QDir(host->assetFolder()).filePath(QStringLiteral("assets/images/orvex_logo.png"));
        }
        deps.bodies = workspacePanelBodies(*ws);
        // The live side: the market watch over the window's connections, and the three sockets
        // connected for the signed-in user as the terminal opens.
        app::connections::LiveConnections& live = app::connections::liveConnectionsOf(instance);
        deps.bodies.add(QStringLiteral("2"), [&instance, &live](QWidget* parent) -> QWidget* {
            auto* body = app::watch::createMarketWatchPanelBody(instance, live, parent);
            // Loads the master list, price bands and watch lists, then follows the feed. A new
            // user's list is seeded from the top movers, which need the feed link: start once it
            // is up.
            auto& links = live.manager().links();
            if (links.feedLink()) {
                body->start();
            } else {
                // The slot must disconnect itself, but its connection is known only after connect
                // returns, hence the shared holder filled in afterwards. With body as context, the
                // wait ends if the panel is destroyed first.
                auto once = std::make_shared<QMetaObject::Connection>();
                *once = QObject::connect(&links, &app::connections::ServerLinks::changed, body,
                                         [body, &links, once] {
                                             // For example, a change that arrives while the feed
                                             // link is still down returns here and keeps waiting;
                                             // the next one with the link up disconnects and
                                             // starts the body.
                                             if (!links.feedLink())
                                                 return;
                                             // Disconnecting comes before start, so a change
                                             // signalled while the body starts cannot start it a
                                             // second time.
                                             QObject::disconnect(*once);
                                             body->start();
                                         });
            }
            return body;
        });
        app::orders::ui::addOrderPanelBodies(deps.bodies, instance, live);
        app::order_status::ui::addOrderFollowUpPanelBodies(deps.bodies, instance, live);
        addDepthSearchKeys(deps.bodies);
        // Skipped when a user is already signed in, so building the page again then does not
        // connect twice. With no stored user the page opens without starting connections.
        if (!live.isSignedIn()) {
            const auto stored = instance.preferences().getString(QStringLiteral("user_entity"));
            if (stored) {
                try {
                    // The text is parsed before the coroutine is entered, so a malformed stored
                    // user throws into the catch below: a warning is logged and the page is still
                    // built.
                    connectLive(live, app::session::parseUserEntityText(*stored));
                } catch (const std::exception& e) {
                    qWarning().noquote() << "live connections not started: " << e.what();
                }
            }
        }
        app::accounts::ui::addAccountPanelBodies(deps.bodies, instance, live);
        app::research::ui::addIndexChartPanelBodies(deps.bodies, instance, live);
        // The order commands fill the ticket from the market watch's selected row.
        app::watch::registerMarketWatchSelection(instance);
        deps.tickets = reg.tryFind<OrderTickets>();
        deps.watch = reg.tryFind<MarketWatchSelection>();
        // Bare views of the two shared pointers above, which travel in the same deps and keep
        // their targets alive. Either is null when nothing is registered.
        deps.orders.tickets = deps.tickets.get();
        deps.orders.watch = deps.watch.get();
        if (auto hooks = reg.tryFind<PanelFeedHooks>()) {
            deps.feedHooks = hooks;
            ws->setPanelFeedHooks(hooks.get());
        }
        auto* page = new DesktopTerminalPage(std::move(deps));
        // Must follow the page's construction, since the canvas belongs to it; deps has been moved
        // from by now and must not be read again.
        installOrderPanelAccents(*page->canvas(), reg);
        installTerminalFrameBars(*page, instance, live);
        return page;
    });
}

} // namespace app::workspace::ui
