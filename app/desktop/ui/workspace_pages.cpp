/*
 * Builds the terminal page and ties its panels, order commands, feeds and start sequence to one
 * window instance. Registration only stores builders; opening "/DBase" finds or makes the
 * workspace controller, starts the terminal controller, collects the panel bodies and order
 * lookups, creates the page and then attaches the parts that need a finished page. The two start
 * sequences meet in a shared weak holder: the first-frame step reads it, and the builder fills it
 * at its very end. Services that may end before the page are reached by weak references or by
 * fresh registry lookups.
 */
#include "app/desktop/ui/workspace_pages.h"

#include "app/connections/live_connections.h"
#include "app/core/app_instance.h"
#include "app/core/registry/service_registry.h"
#include "app/core/registry/service_source.h"
#include "app/core/root/home_start.h"
#include "app/core/root/ui/page_factories.h"
#include "app/desktop/desktop_feed_hooks.h"
#include "app/desktop/desktop_home_start.h"
#include "app/desktop/order_panel_sides.h"
#include "app/desktop/ui/account_panels.h"
#include "app/desktop/ui/cash_panel_bodies.h"
#include "app/desktop/ui/detailed_panel_bodies.h"
#include "app/desktop/ui/index_chart_panel_body.h"
#include "app/desktop/ui/log_panel_bodies.h"
#include "app/desktop/ui/logs_tab_focus.h"
#include "app/desktop/ui/market_panel_bodies.h"
#include "app/desktop/ui/market_watch_panel_body.h"
#include "app/desktop/ui/order_follow_up_bodies.h"
#include "app/desktop/ui/order_panel_bodies.h"
#include "app/desktop/ui/risk_panel_bodies.h"
#include "app/desktop/ui/secondary_window_page.h"
#include "app/desktop/ui/settings_panel_bodies.h"
#include "app/desktop/ui/toolbar_symbol_search.h"
#include "app/market/top_movers_columns.h"
#include "app/orders/d_cancel_order_controller.h"
#include "app/orders/depth_panel_feed.h"
#include "app/orders/desktop_order_entry.h"
#include "app/orders/order_ticket_set.h"
#include "app/services/session_use_cases.h"
#include "app/session/desktop_home_start.h"
#include "app/session/live_socket_control.h"
#include "app/session/package_info.h"
#include "app/session/session_context.h"
#include "app/session/user_entity.h"
#include "app/ui_kit/columns/column_prefs.h"
#include "app/ui_kit/ui/common/theme_colors.h"
#include "app/watch/watch_selection.h"
#include "app/workspace/desktop_workspace_controller.h"
#include "app/workspace/order_opening.h"
#include "app/workspace/ui/depth_search_keys.h"
#include "app/workspace/ui/desktop_terminal_page.h"
#include "app/workspace/ui/main_window_toolbar.h"
#include "app/workspace/ui/panel_colours.h"
#include "app/workspace/ui/shortcut_keys_page.h"
#include "app/workspace/ui/terminal_frame_bars.h"
#include "app/workspace/ui/terminal_ui.h"
#include "app/workspace/ui/workspace_canvas.h"
#include "app/workspace/workspace_services.h"
#include "engine/api/app_host.h"
#include "engine/api/plugin_registrar.h"
#include "engine/api/plugins/plugin_names.h"
#include "engine/api/plugins/screen_retriever.h"
#include "engine/api/plugins/window_manager.h"

#include <QDebug>
#include <QDir>
#include <QTimer>

namespace app::desktop::ui {

using namespace app::workspace::ui;
using namespace app::workspace;

namespace {

// The weak reference is taken by value, so it lives in the coroutine's frame. Once locked, the
// strong one holds the home start through the await; if the route has already ended, nothing is
// loaded.
QCoro::Task<> runSessionLoad(std::weak_ptr<app::core::DesktopHomeStart> weak,
                             const engine::PreferenceStore* prefs) {
    if (auto start = weak.lock())
        co_await start->loadUserSession(*prefs);
}

// The controller start of "/DBase": the display size, the package information, then, after the
// first frame, the session's home start. It ends with the route, so a second sign-in of the
// window starts afresh; the package information is the instance's and is read once.
std::shared_ptr<app::session::DesktopHomeStart>
startTerminalController(app::core::AppInstance& instance,
                        std::shared_ptr<std::weak_ptr<app::core::DesktopHomeStart>> home) {
    app::core::ServiceRegistry& reg = instance.registry();
    if (!reg.isRegistered<app::session::InstancePackageInfo>())
        reg.put<app::session::InstancePackageInfo>(
            std::make_shared<app::session::InstancePackageInfo>(), {}, true);
    auto package = reg.find<app::session::InstancePackageInfo>();
    engine::AppHost* host = instance.host();
    // Without a host there is no screen plugin, and the start is given a null pointer for it.
    engine::ScreenRetrieverPlugin* screens =
        host ? host->registrar().get<engine::ScreenRetrieverPlugin>(
                   QString(engine::plugins::kScreenRetriever))
             : nullptr;
    app::session::DesktopHomeStartHooks hooks;
    // Without a host to announce frames, a zero timer stands in: the step then runs on a later
    // turn of the event loop, never inside this call.
    hooks.afterNextFrame = [host](std::function<void()> step) {
        if (host)
            host->addNextFrameCallback(std::move(step));
        else
            QTimer::singleShot(0, std::move(step));
    };
    // Makes the column set on first use, then applies the saved layout to it.
    hooks.buildTopMoversColumns = [&instance] {
        app::core::ServiceRegistry& r = instance.registry();
        if (!r.isRegistered<app::market::TopMoversColumns>())
            r.put<app::market::TopMoversColumns>(std::make_shared<app::market::TopMoversColumns>());
        app::ui_kit::columns::ColumnPrefs& saved = app::ui_kit::columns::columnPrefsOf(instance);
        const QString table = QLatin1String(app::market::TopMoversColumns::kTable);
        QHash<QString, int> widths;
        const QHash<QString, double> stored = saved.readTableColumnWidths(table);
        // Widths are stored as fractions but used as whole pixels, so each is rounded to the
        // nearest one: 119.6 becomes 120 and 80.4 becomes 80.
        for (auto it = stored.cbegin(); it != stored.cend(); ++it)
            widths.insert(it.key(), qRound(it.value()));
        app::market::buildTopMoversColumns(*r.find<app::market::TopMoversColumns>(), widths,
                                           saved.readTableColumnOrder(table));
    };
    const engine::PreferenceStore* prefs = &instance.preferences();
    // The holder is captured, not its present content, which is still empty at this point. The
    // step reads it when it runs, after the page builder has filled it. The returned task is
    // dropped and the load carries on by itself.
    hooks.firstFrameStep = [home, prefs] { runSessionLoad(*home, prefs); };
    // The secondary windows are wired by their host on the terminal page.
    auto start = std::make_shared<app::session::DesktopHomeStart>(screens, package->cache(),
                                                                  nullptr, nullptr, hooks);
    // The closing callback can use a plain pointer, because the registry entry that keeps the
    // callback also keeps the object.
    app::session::DesktopHomeStart* raw = start.get();
    // Registered before it runs, so the entry and its closing step already exist when the start
    // begins its work.
    reg.put<app::session::DesktopHomeStart>(start, {}, false, [raw] { raw->close(); });
    start->run();
    return start;
}

// The order tickets and the cancel window colour their frames by the side they show.
void installOrderPanelAccents(WorkspaceCanvas& canvas, app::core::ServiceRegistry& reg) {
    using app::orders::DesktopOrderEntry;
    app::core::ServiceRegistry* r = &reg;
    // Each getter looks again at every call and answers null while there is no order entry, ticket
    // or cancel window. A ticket opened later is therefore found without wiring it again.
    desktop::OrderPanelSides::Getters get;
    get.ticket = [r]() -> app::orders::DOrderController* {
        auto entry = r->tryFind<DesktopOrderEntry>();
        return entry ? entry->tickets().existingDefault() : nullptr;
    };
    get.shortSellTicket = [r]() -> app::orders::DOrderController* {
        auto entry = r->tryFind<DesktopOrderEntry>();
        return entry ? entry->tickets().existingShortSell() : nullptr;
    };
    get.cancelOrder = [r] {
        return app::core::findOrNone<app::orders::DCancelOrderController>(*r).get();
    };
    WorkspaceCanvas* c = &canvas;
    // A change of side only asks the canvas for a sync; the colour itself is worked out when the
    // canvas calls the provider below.
    auto* sides = new desktop::OrderPanelSides(
        std::move(get), [c] { c->scheduleSync(); }, &canvas);
    canvas.setAccentProvider([sides, c](const QString& id) {
        return panelAccentColour(id, sides->sources(), app::ui_kit::ui::ThemeColors::of(c));
    });
}
// The workspace's watch and depth feed steps, registered once per page life. They reach the
// market watch through the window's selection hub, so a page built again finds the watch of its
// own panel.
std::shared_ptr<PanelFeedHooks> terminalFeedHooksOf(app::core::ServiceRegistry& reg,
                                                    const DesktopWorkspaceController& ws) {
    if (auto existing = reg.tryFind<PanelFeedHooks>())
        return existing;
    // The two lookups below run at each call and may answer null, so the hooks can be made before
    // the market watch or depth panel has been opened.
    app::core::ServiceRegistry* r = &reg;
    return reg.put<PanelFeedHooks>(std::make_shared<desktop::TerminalFeedHooks>(
        ws,
        [r]() -> app::watch::WatchController* {
            auto hub = app::watch::findWatchSelectionHub(*r);
            return hub ? hub->controller() : nullptr;
        },
        [r] { return r->tryFind<app::orders::DepthPanelFeed>().get(); }));
}
} // namespace

// The page keeps a plain pointer to the workspace, so the workspace must outlive these bodies; the
// terminal page's keep-alive reference sees to that.
PanelBodyFactories workspacePanelBodies(const DesktopWorkspaceController& workspace) {
    PanelBodyFactories bodies;
    const DesktopWorkspaceController* ws = &workspace;
    bodies.add(QStringLiteral("28"),
               [ws](QWidget* parent) { return new ShortcutKeysPage(ws, parent); });
    return bodies;
}

void registerWorkspacePages(app::core::ui::PageFactories& pages, app::core::AppInstance& instance) {
    app::core::ServiceRegistry& registry = instance.registry();
    // Set up once per instance; a repeated call leaves the registered services alone. The
    // environment borrows the preferences, clock and column settings by pointer, so they must last
    // as long as the services.
    if (!registry.isRegistered<WorkspaceServices>()) {
        auto services = std::make_shared<WorkspaceServices>();
        services->env.prefs = &instance.preferences();
        services->env.clock = &instance.clock();
        services->env.log = [](const QString& line) { qDebug().noquote() << line; };
        services->env.columns = &app::ui_kit::columns::columnPrefsOf(instance);
        registry.put<WorkspaceServices>(services, {}, true);
    }
    registerSecondaryWindowPage(pages, instance);
    addSettingsPages(pages, instance);
    pages.add(QStringLiteral("/DBase"), [&instance]() -> QWidget* {
        app::core::ServiceRegistry& reg = instance.registry();
        // Only the recipe is stored here; the find below makes the controller. A page built again
        // while the entry exists gets the same workspace back.
        if (!reg.isRegistered<DesktopWorkspaceController>())
            reg.lazyPut<DesktopWorkspaceController>(
                [&reg] { return makeDesktopWorkspaceController(reg); });
        auto ws = reg.find<DesktopWorkspaceController>();
        // Starts out empty and is shared with the first-frame step. It is assigned as the last act
        // of this builder, when the page and its ports exist; a step that ran earlier would find
        // nothing and load no session.
        auto home = std::make_shared<std::weak_ptr<app::core::DesktopHomeStart>>();
        // The display is read before the first await of the start, so its size is known here.
        auto controllerStart = startTerminalController(instance, home);
        // Only an empty size is replaced, so a workspace that already knows its screen keeps that
        // value.
        if (ws->screenSize().isEmpty())
            ws->setScreenSize(controllerStart->displaySize());
        TerminalPageDeps deps;
        deps.workspace = ws.get();
        // The page works through the plain pointer above, and this shared reference keeps the
        // workspace alive for as long as the page's dependencies exist.
        deps.keepAlive = ws;
        deps.clock = &instance.clock();
        // Without a host the window manager and the logo path keep their default values, and the
        // page is built all the same.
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
            auto* body = createMarketWatchPanelBody(instance, live, parent);
            // Loads the master list, price bands and watch lists, then follows the feed. A new
            // user's list is seeded from the top movers, which need the feed link: start once it
            // is up.
            auto& links = live.manager().links();
            // When the feed link is already up, no change signal need follow, so waiting for one
            // could leave the panel unstarted.
            if (links.feedLink()) {
                body->start();
            } else {
                // The handler needs its own connection in order to end it, but that exists only
                // after connect returns; the shared holder bridges the two. The body is the
                // context object, so closing the panel first drops the wait.
                auto once = std::make_shared<QMetaObject::Connection>();
                *once = QObject::connect(&links, &app::connections::ServerLinks::changed, body,
                                         [body, &links, once] {
                                             // The signal also reports changes that leave the feed
                                             // link down. If a first change brings no link and a
                                             // second does, the first is ignored and the second
                                             // starts the panel.
                                             if (!links.feedLink())
                                                 return;
                                             // Disconnected before the start, so that a further
                                             // change raised while starting cannot start the panel
                                             // twice.
                                             QObject::disconnect(*once);
                                             body->start();
                                         });
            }
            return body;
        });
        addOrderPanelBodies(deps.bodies, instance, live);
        addDetailedPanelBodies(deps.bodies, instance, live);
        addOrderFollowUpPanelBodies(deps.bodies, instance, live);
        addDepthSearchKeys(deps.bodies, depthPanelSearchHooks);
        addAccountPanelBodies(deps.bodies, instance, live);
        addRiskPanelBodies(deps.bodies, instance, live);
        addIndexChartPanelBodies(deps.bodies, instance, live);
        addLogPanelBodies(deps.bodies, instance, live);
        addCashPanelBodies(deps.bodies, instance, live);
        addMarketPanelBodies(deps.bodies, instance, live);
        // The order commands fill the ticket from the market watch's selected row.
        registerMarketWatchSelection(instance);
        deps.tickets = reg.tryFind<OrderTickets>();
        deps.watch = reg.tryFind<MarketWatchSelection>();
        // The order commands hold plain pointers; the shared ones beside them in the same
        // dependencies own the objects. Either may be null when its service is not registered.
        deps.orders.tickets = deps.tickets.get();
        deps.orders.watch = deps.watch.get();
        // Short Sell takes a future from the market watch: the check reads the order entry's
        // symbol master list.
        if (auto entry = reg.tryFind<app::orders::DesktopOrderEntry>()) {
            // The check must not keep the order entry alive. Once the entry has ended, the answer
            // is false for any symbol.
            std::weak_ptr<app::orders::DesktopOrderEntry> weakEntry = entry;
            deps.orders.isFutureSymbol = [weakEntry](const QString& symbol) {
                auto e = weakEntry.lock();
                return e && e->symbols().isFutureSymbol(symbol);
            };
        }
        // The workspace takes only a plain pointer to the hooks, while the page's dependencies
        // share ownership of them.
        std::shared_ptr<PanelFeedHooks> feedHooks = terminalFeedHooksOf(reg, *ws);
        deps.feedHooks = feedHooks;
        ws->setPanelFeedHooks(feedHooks.get());
        // The dependencies are moved away here, so nothing below may read them; the remaining
        // steps go through the page, the registry or the instance.
        auto* page = new DesktopTerminalPage(std::move(deps));
        installOrderPanelAccents(*page->canvas(), reg);
        plugCancelOrderPrefill(page->workspaceUi(), reg);
        plugLogsTabFocus(page->workspaceUi(), *page->canvas(), &reg);
        app::services::registerDesktopSignOut(reg);
        installTerminalFrameBars(*page, instance, live);
        page->mainToolbar()->setSymbolSearch(marketWatchSymbolSearch(reg));
        addSettingsPanelBodies(*page, instance);
        TerminalHomeStartPorts ports;
        // Without a session the two overlay ports stay unset. With one they hold it weakly, so a
        // start still running after sign-out neither prolongs the session nor touches an ended
        // one.
        if (auto session = reg.tryFind<app::session::SessionContext>()) {
            std::weak_ptr<app::session::SessionContext> weak = session;
            ports.showOverlay = [weak] {
                if (auto s = weak.lock())
                    s->notifier().showLoadingOverlay();
            };
            ports.hideOverlay = [weak] {
                if (auto s = weak.lock())
                    s->notifier().hideLoadingOverlay();
            };
        }
        // The start sequence can outlast the page, so the toast port goes through a guarded
        // pointer and a late message is simply dropped.
        QPointer<TerminalWorkspaceUi> ui = &page->workspaceUi();
        ports.statusToast = [ui](const QString& text) {
            if (ui)
                ui->showStatusToast(text);
        };
        *home = makeTerminalHomeStart(instance, live, std::move(ports));
        return page;
    });
}

} // namespace app::desktop::ui
