/*
 * Builds the signed-in terminal page and what it depends on. Registration stores the workspace
 * services and a builder for "/DBase"; the page itself is made when that builder runs. The builder
 * takes the workspace controller from the registry, gathers panel bodies by panel id, starts the
 * live connections from the stored user and hands the page one bundle. Shared pointers in that
 * bundle back the raw pointers it also carries.
 */
#include "app/terminal/ui/workspace_pages.h"

#include "app/connections/live_connections.h"
#include "app/core/app_instance.h"
#include "app/core/registry/service_registry.h"
#include "app/core/root/ui/page_factories.h"
#include "app/session/live_socket_control.h"
#include "app/session/user_entity.h"
#include "app/terminal/ui/account_panels.h"
#include "app/terminal/ui/index_chart_panel_body.h"
#include "app/terminal/ui/market_watch_panel_body.h"
#include "app/terminal/ui/order_follow_up_bodies.h"
#include "app/terminal/ui/order_panel_bodies.h"
#include "app/terminal/ui/secondary_window_page.h"
#include "app/workspace/desktop_workspace_controller.h"
#include "app/workspace/order_opening.h"
#include "app/workspace/ui/depth_search_keys.h"
#include "app/workspace/ui/desktop_terminal_page.h"
#include "app/workspace/ui/shortcut_keys_page.h"
#include "app/workspace/ui/terminal_frame_bars.h"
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
    // The user is taken by value because the coroutine can suspend after the caller's object is
    // gone; the copy lives in the coroutine's own frame.
    co_await live.connectAfterSignIn(app::connections::socketSessionInfoFrom(user), user.username);
}
} // namespace

PanelBodyFactories workspacePanelBodies(const DesktopWorkspaceController& workspace) {
    PanelBodyFactories bodies;
    // The factory keeps only this raw pointer, so the controller must outlive the bodies; the page
    // builder passes the owning pointer along in keepAlive.
    const DesktopWorkspaceController* ws = &workspace;
    bodies.add(QStringLiteral("28"),
               [ws](QWidget* parent) { return new ShortcutKeysPage(ws, parent); });
    return bodies;
}

void registerWorkspacePages(app::core::ui::PageFactories& pages, app::core::AppInstance& instance) {
    app::core::ServiceRegistry& registry = instance.registry();
    // Registering the pages again keeps the services already there. Their environment holds plain
    // pointers to the instance's preferences and clock, so it must not be used after the instance
    // ends.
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
        // The controller is made on first use and found again by a later build of the page, as
        // long as it stays registered.
        if (!reg.isRegistered<DesktopWorkspaceController>())
            reg.lazyPut<DesktopWorkspaceController>(
                [&reg] { return makeDesktopWorkspaceController(reg); });
        auto ws = reg.find<DesktopWorkspaceController>();
        // A size already set is kept; without a primary screen the workspace assumes 1920 x 1080.
        if (ws->screenSize().isEmpty()) {
            const QScreen* screen = QGuiApplication::primaryScreen();
            ws->setScreenSize(screen ? QSizeF(screen->size()) : QSizeF(1920, 1080));
        }
        TerminalPageDeps deps;
        deps.workspace = ws.get();
        deps.keepAlive = ws;
        deps.clock = &instance.clock();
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
                // The handle exists only after connect returns, yet the lambda needs it to
                // disconnect itself, so both share this slot. With the body as context, the
                // connection also ends when the body is destroyed.
                auto once = std::make_shared<QMetaObject::Connection>();
                *once = QObject::connect(&links, &app::connections::ServerLinks::changed, body,
                                         [body, &links, once] {
                                             // The signal may come while the feed link is still
                                             // missing, so the handler stays connected until it is
                                             // there.
                                             if (!links.feedLink())
                                                 return;
                                             // Disconnected before the start, so that a later
                                             // change of the links does not start the body again.
                                             QObject::disconnect(*once);
                                             body->start();
                                         });
            }
            return body;
        });
        app::orders::ui::addOrderPanelBodies(deps.bodies, instance, live);
        app::order_status::ui::addOrderFollowUpPanelBodies(deps.bodies, instance, live);
        addDepthSearchKeys(deps.bodies);
        // Building the page again while signed in leaves the connections alone. With no stored
        // user, or with text that cannot be parsed, the page still opens.
        if (!live.isSignedIn()) {
            const auto stored = instance.preferences().getString(QStringLiteral("user_entity"));
            if (stored) {
                try {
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
        // Looked up after the registrations above; a lookup may still give null. The bundle holds
        // the shared pointers, and its orders part gets raw copies that depend on them.
        deps.tickets = reg.tryFind<OrderTickets>();
        deps.watch = reg.tryFind<MarketWatchSelection>();
        deps.orders.tickets = deps.tickets.get();
        deps.orders.watch = deps.watch.get();
        if (auto hooks = reg.tryFind<PanelFeedHooks>()) {
            deps.feedHooks = hooks;
            ws->setPanelFeedHooks(hooks.get());
        }
        auto* page = new DesktopTerminalPage(std::move(deps));
        installTerminalFrameBars(*page, instance, live);
        return page;
    });
}

} // namespace app::workspace::ui
