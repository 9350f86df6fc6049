/*
 * Builds the market panels: symbol browsing, top movers, indices, gainers and losers, fund values,
 * heat map and sector analytics. Each builder gets its longer-lived objects through the service
 * registry, sets a widget over them and passes it to followPanel, which turns workspace visibility
 * into open and close calls. The panels that load over HTTP take path, fetch, cookies and
 * connectivity check from listDeps. The open and close callbacks hold their widget by QPointer,
 * since a plain pointer would not show that it had been deleted.
 */
#include "app/desktop/ui/market_panel_bodies.h"

#include "app/connections/live_connections.h"
#include "app/core/app_instance.h"
#include "app/core/connectivity/connectivity_service.h"
#include "app/core/registry/service_registry.h"
#include "app/core/registry/service_source.h"
#include "app/desktop/top_movers_hookup.h"
#include "app/market/heat_map.h"
#include "app/market/market_feed_state.h"
#include "app/market/market_lists.h"
#include "app/market/market_overview_rows.h"
#include "app/market/top_movers.h"
#include "app/market/top_movers_columns.h"
#include "app/market/top_movers_live.h"
#include "app/market/ui/etf_nav_window.h"
#include "app/market/ui/gainers_losers_window.h"
#include "app/market/ui/heat_map_panel.h"
#include "app/market/ui/indices_summary_window.h"
#include "app/market/ui/sector_analytics_window.h"
#include "app/market/ui/top_movers_panel.h"
#include "app/research/index_chart_feed.h"
#include "app/services/use_cases.h"
#include "app/services/window_use_case.h"
#include "app/ui_kit/columns/column_prefs.h"
#include "app/watch/reference_data.h"
#include "app/watch/symbol_browse.h"
#include "app/watch/ui/symbol_browse_panel.h"
#include "app/watch/watch_controller.h"
#include "app/watch/watch_selection.h"
#include "app/workspace/desktop_workspace_controller.h"
#include "app/workspace/order_opening.h"
#include "app/workspace/ui/panel_bodies.h"

#include <QPointer>
#include <QTimer>

namespace app::desktop::ui {

using namespace app::market;

namespace {

using workspace::DesktopWorkspaceController;

// Bodies stay built while their panel is closed: they follow the workspace to know when their
// panel opens (after the frame that shows it) and closes.
void followPanel(QWidget* body, const QString& id, core::ServiceRegistry& reg,
                 std::function<void()> opened, std::function<void()> closed = {}) {
    // The first open comes from the zero timer, later ones from the workspace's signal. Since
    // shown starts true, a signal that finds the new panel visible does not open it twice: build
    // runs opened, hiding gives closed, showing again gives opened. Changes to other panels leave
    // the flag equal and are ignored.
    auto ws = reg.tryFind<DesktopWorkspaceController>();
    auto shown = std::make_shared<bool>(true);
    QTimer::singleShot(0, body, opened);
    // Without a workspace the body is opened once and never told of a close.
    if (!ws)
        return;
    QObject::connect(
        ws.get(), &DesktopWorkspaceController::panelsChanged, body,
        [wsw = std::weak_ptr<DesktopWorkspaceController>(ws), id, shown, opened, closed] {
            // The workspace is held weakly, as a shared pointer stored in its own connection would
            // keep it alive. The body is the context, so both timer and connection end with it.
            auto w = wsw.lock();
            const bool now = w && w->isPanelVisible(id);
            if (now == *shown)
                return;
            *shown = now;
            if (now && opened)
                opened();
            else if (!now && closed)
                closed();
        });
}

// The per-user objects of these panels: made on first use, owned by the signed-in route. The
// controllers among them are rows of the wiring table, which builds them through this source.
template <class T, class Make>
std::shared_ptr<T> routeOwned(core::ServiceRegistry& reg, Make make) {
    return core::findThroughSource<T>(reg, std::move(make));
}

// The list's load goes through its use case U, looked up when the controller is made.
template <class U>
MarketListDeps<typename U::Result> listDeps(core::AppInstance& app, const char* path, bool signedIn,
                                            const QString& title, const QString& logName) {
    // app and its HTTP client are captured by reference in the functions below, so the application
    // must outlive every controller made from these ports.
    const core::AppConfig& config = app.config();
    core::SharedHttpClient& http = app.http();
    MarketListDeps<typename U::Result> d;
    // signedIn picks between the private and the public form of the same path.
    d.path =
        signedIn ? config.privatePath(QLatin1String(path)) : config.publicPath(QLatin1String(path));
    d.title = title;
    d.logName = logName;
    d.log = app.log();
    d.fetch = core::callOf(services::windowUseCase<U>(app));
    const QString authPath = config.publicPath(QStringLiteral("/auth"));
    // Copies the cookies held for the public "/auth" path to the path the caller names, so that a
    // request there carries them as well.
    d.copyCookiesTo = [&http, authPath](const QString& to) {
        http.copyCookiesToPath(authPath, to);
    };
    d.online = [&app] {
        core::ConnectivityService* c = app.connectivity();
        // A missing connectivity service counts as online, so the load is attempted.
        return !c || c->networkAvailableNow();
    };
    return d;
}

// A window over one list controller that loads each time its panel opens.
template <class Window, class Controller>
QWidget* listWindow(core::ServiceRegistry& reg, const QString& id, Controller& controller,
                    QWidget* parent) {
    // The window keeps a plain reference to the controller, which must therefore be held
    // elsewhere; the callers take it from the registry.
    auto* window = new Window(controller, parent);
    QPointer<Window> w(window);
    followPanel(window, id, reg, [w] {
        if (w)
            w->opened();
    });
    return window;
}

// The symbols the market watch shows; the movers keep those subscribed when they let go.
QSet<QString> watchSymbols(core::ServiceRegistry& reg) {
    // Codes are trimmed and upper-cased, so "abc " and "ABC" become one entry "ABC". Without a
    // selection hub the set is empty and no symbol is kept on the watch's account.
    QSet<QString> out;
    if (auto hub = watch::findWatchSelectionHub(reg))
        for (const auto& row : hub->quoteRows())
            out.insert(row.symbolCode.trimmed().toUpper());
    return out;
}

QWidget* buildSymbolBrowse(core::AppInstance& app, QWidget* parent) {
    core::ServiceRegistry& reg = app.registry();
    auto reference = watch::sessionReferenceData(app);
    auto flag = routeOwned<watch::WatchRowFilterFlag>(
        reg, [] { return std::make_shared<watch::WatchRowFilterFlag>(); });
    // The panel's symbol callback holds the reference data weakly, so an open panel does not
    // prolong the session's data; once that is gone the list is empty.
    std::weak_ptr<watch::ReferenceData> weak = reference;
    auto* panel = new watch::SymbolBrowsePanel(
        [weak] {
            auto r = weak.lock();
            // Before the master list has loaded the panel gets an empty list; the connection below
            // rebuilds it when the symbols arrive.
            return r && r->master().isLoaded() ? r->master().symbolList().symbols
                                               : QList<watch::SymbolEntity>();
        },
        flag.get(), parent);
    QObject::connect(reference.get(), &watch::ReferenceData::symbolListLoaded, panel,
                     [panel] { panel->rebuild(); });
    QPointer<watch::SymbolBrowsePanel> p(panel);
    followPanel(
        panel, QStringLiteral("8"), reg,
        [p] {
            if (p)
                p->open();
        },
        [p] {
            if (p)
                p->close();
        });
    return panel;
}

QWidget* buildTopMovers(core::AppInstance& app, connections::LiveConnections& live,
                        QWidget* parent) {
    core::ServiceRegistry& reg = app.registry();
    auto rows = routeOwned<TopMoversLiveRows>(
        reg, [&app] { return std::make_shared<TopMoversLiveRows>(app.clock()); });
    // The column set is kept in the registry, not in the panel, so a panel built again starts from
    // the same columns.
    if (!reg.isRegistered<TopMoversColumns>())
        reg.put<TopMoversColumns>(std::make_shared<TopMoversColumns>());
    auto columns = reg.find<TopMoversColumns>();
    ui_kit::columns::ColumnPrefs* prefs = &ui_kit::columns::columnPrefsOf(app);
    const QString table = QLatin1String(TopMoversColumns::kTable);
    // The saved layout is read only while the set is empty. On a later build the columns already
    // there win over the stored preferences.
    if (columns->columns.isEmpty()) {
        QHash<QString, int> widths;
        const QHash<QString, double> stored = prefs->readTableColumnWidths(table);
        // Preferences keep widths as doubles and the columns as whole pixels, so a stored 119.6
        // becomes 120.
        for (auto it = stored.cbegin(); it != stored.cend(); ++it)
            widths.insert(it.key(), qRound(it.value()));
        buildTopMoversColumns(*columns, widths, prefs->readTableColumnOrder(table));
    }

    TopMoversPanelPorts ports;
    ports.saveOrder = [prefs, table](const QStringList& order) {
        prefs->saveTableColumnOrder(table, order);
    };
    // Each width goes to the preferences and to the shared column set. Because saved widths are
    // not read again once the columns exist, skipping the second step would give a rebuilt panel
    // its old widths.
    ports.saveWidths = [prefs, table, columns](const QHash<QString, int>& widths) {
        QHash<QString, double> out;
        for (auto it = widths.cbegin(); it != widths.cend(); ++it) {
            out.insert(it.key(), it.value());
            columns->widths.insert(it.key(), it.value());
        }
        prefs->saveTableColumnWidths(table, out);
    };
    // Captured by value in the ports, which outlast this function. The ports look up hub,
    // workspace and tickets at each call, so they follow objects that appear or go after the panel
    // was built.
    core::ServiceRegistry* r = &reg;
    ports.watchListNames = [r] {
        QStringList names;
        if (auto hub = watch::findWatchSelectionHub(*r))
            if (watch::WatchController* c = hub->controller())
                for (const auto& g : c->store().groups())
                    names << g.name;
        return names;
    };
    ports.addToWatchList = [r](const QString& value, const QList<watch::WatchPair>& pairs) {
        if (auto hub = watch::findWatchSelectionHub(*r))
            if (watch::WatchController* c = hub->controller())
                c->addSymbolsToWatchListFromMenu(value, pairs);
    };
    ports.openBuy = [r](const QString& market, const QString& symbol) {
        auto ws = r->tryFind<DesktopWorkspaceController>();
        auto tickets = r->tryFind<workspace::OrderTickets>();
        // Tested before anything opens: the order panel is not shown unless there is also a ticket
        // to put the instrument in.
        if (!ws || !tickets)
            return;
        workspace::OrderContext context;
        context.tickets = tickets.get();
        workspace::openOrderEntryPanel(*ws, context, QStringLiteral("BUY"), QStringLiteral("Buy"));
        workspace::setOrderEntryInstrument(tickets->defaultTicket(), market, symbol);
    };
    auto reference = watch::sessionReferenceData(app);
    std::weak_ptr<watch::ReferenceData> weakRef = reference;
    // The lookup answers with an entry, not a yes or no, so its code is compared with the one
    // asked for. For "ABC", an entry with any other code means it is not a future; so does
    // reference data that has gone.
    ports.isFuture = [weakRef](const QString& symbol) {
        auto ref = weakRef.lock();
        return ref &&
               ref->master().findSymbolByMarket(QStringLiteral("FUT"), symbol).symbolCode == symbol;
    };
    // Made before the panel because the category port needs it, and so without a parent at first.
    // The watched symbols are passed as a function, so they are read when needed and not as they
    // were at build time.
    auto* hookup = new desktop::TopMoversHookup(live, rows, [r] { return watchSymbols(*r); });
    QPointer<desktop::TopMoversHookup> h(hookup);
    ports.selectCategory = [h](const QString& category) {
        if (h)
            h->selectCategory(category);
    };
    auto* panel = new TopMoversPanel(*rows, *columns, std::move(ports), parent);
    // From here on the panel owns the hookup and deletes it with itself.
    hookup->setParent(panel);
    QPointer<TopMoversPanel> p(panel);
    followPanel(
        panel, QStringLiteral("6"), reg,
        [h, p, rows] {
            // The live side opens first, and the panel then takes its category from the rows, so
            // its heading matches the data it shows.
            if (h)
                h->open();
            if (p)
                p->setCategory(rows->category());
        },
        [h, p] {
            // On closing, the live side lets go first and the panel returns to "Leaders". The next
            // opening replaces that with the category held by the rows.
            if (h)
                h->close();
            if (p)
                p->setCategory(QStringLiteral("Leaders"));
        });
    return panel;
}

QWidget* buildHeatMap(core::AppInstance& app, QWidget* parent) {
    core::ServiceRegistry& reg = app.registry();
    // The window's flags outlast sign-outs: a later web view of this window skips the trim.
    if (!reg.isRegistered<HeatMapInstanceFlags>())
        reg.put<HeatMapInstanceFlags>(std::make_shared<HeatMapInstanceFlags>(), {}, true);
    auto flags = reg.find<HeatMapInstanceFlags>();
    auto notices = std::make_shared<std::function<void(const QString&)>>();
    auto controller = routeOwned<HeatMapController>(reg, [&app, flags, notices] {
        // Borrows the ports of the list panels but copies only five of them, which is why title
        // and log name are left empty. This is the one listDeps call here with signedIn true, so
        // the heat map uses the private path.
        const MarketListDeps<AnalyticsInfo> list =
            listDeps<services::AnalyticsUseCase>(app, kAnalyticsInfoPath, true, {}, {});
        HeatMapDeps d;
        d.fetch = list.fetch;
        d.path = list.path;
        d.log = list.log;
        d.online = list.online;
        d.copyCookiesTo = list.copyCookiesTo;
        d.toast = [notices](const QString& text) {
            if (*notices)
                (*notices)(text);
        };
        return std::make_shared<HeatMapController>(d, *flags, app.clock());
    });
    // The policy is built from a single origin, that of the configured API.
    auto* panel = new HeatMapPanel(
        *controller, ui_kit::WebOriginPolicy(QStringList{app.config().apiOrigin}), parent);
    QPointer<HeatMapPanel> p(panel);
    *notices = [p](const QString& text) {
        if (p)
            p->showNotice(text);
    };
    // Unlike the plain list windows, this panel is also told when it closes.
    followPanel(
        panel, QStringLiteral("15"), reg,
        [p] {
            if (p)
                p->opened();
        },
        [p] {
            if (p)
                p->closed();
        });
    return panel;
}

} // namespace

// The builders keep app and live by reference and run whenever a panel is first shown, so both
// must outlive the factories.
void addMarketPanelBodies(workspace::ui::PanelBodyFactories& bodies, core::AppInstance& app,
                          connections::LiveConnections& live) {
    bodies.add(QStringLiteral("8"),
               [&app](QWidget* parent) -> QWidget* { return buildSymbolBrowse(app, parent); });
    bodies.add(QStringLiteral("6"), [&app, &live](QWidget* parent) -> QWidget* {
        return buildTopMovers(app, live, parent);
    });
    bodies.add(QStringLiteral("7"), [&app, &live](QWidget* parent) -> QWidget* {
        core::ServiceRegistry& reg = app.registry();
        // Made here when a restored page builds this panel before the terminal's strip exists.
        std::shared_ptr<MarketFeedState> feed = research::marketFeedStateOf(app, live);
        auto previous = routeOwned<PreviousIndicesController>(reg, [&app] {
            return std::make_shared<PreviousIndicesController>(
                listDeps<services::PreviousIndicesUseCase>(app, kPreviousIndicesPath, false,
                                                           QStringLiteral("Previous Indices "),
                                                           QStringLiteral("PreviousIndices ")));
        });
        // Written out by hand because listWindow passes a single controller, while this window
        // needs the live feed beside the previous indices. The local shares end with this call, so
        // feed and controller must be held elsewhere.
        auto* window = new IndicesSummaryWindow(*feed, *previous, parent);
        QPointer<IndicesSummaryWindow> w(window);
        followPanel(window, QStringLiteral("7"), reg, [w] {
            if (w)
                w->opened();
        });
        return window;
    });
    bodies.add(QStringLiteral("27"), [&app](QWidget* parent) -> QWidget* {
        // The lambda runs only if the controller does not exist yet. A window built later gets the
        // one from the first build, with whatever it has loaded.
        auto controller = routeOwned<GainerLooserController>(app.registry(), [&app] {
            return std::make_shared<GainerLooserController>(listDeps<services::GainerLooserUseCase>(
                app, kGainersLosersPath, false, QStringLiteral("Gainer/Looser "),
                QStringLiteral("GainerLooser ")));
        });
        return listWindow<GainersLosersWindow>(app.registry(), QStringLiteral("27"), *controller,
                                               parent);
    });
    bodies.add(QStringLiteral("25"), [&app](QWidget* parent) -> QWidget* {
        auto controller = routeOwned<NetAssetValueController>(app.registry(), [&app] {
            return std::make_shared<NetAssetValueController>(
                listDeps<services::NetAssetValueUseCase>(app, kNetAssetValuesPath, false,
                                                         QStringLiteral("Net Assets Value "),
                                                         QStringLiteral("NetAssetValue ")));
        });
        return listWindow<EtfNavWindow>(app.registry(), QStringLiteral("25"), *controller, parent);
    });
    bodies.add(QStringLiteral("15"),
               [&app](QWidget* parent) -> QWidget* { return buildHeatMap(app, parent); });
    bodies.add(QStringLiteral("26"), [&app](QWidget* parent) -> QWidget* {
        // The use case named here fixes the result type of the ports, so it has to match what the
        // controller expects; a wrong pairing does not compile.
        auto controller = routeOwned<SectorPerformanceController>(app.registry(), [&app] {
            return std::make_shared<SectorPerformanceController>(
                listDeps<services::SectorPerformanceUseCase>(app, kSectorPerformancePath, false,
                                                             QStringLiteral("Sector Performance "),
                                                             QStringLiteral("SectorPerformance ")));
        });
        return listWindow<SectorVolumeAnalyticsWindow>(app.registry(), QStringLiteral("26"),
                                                       *controller, parent);
    });
}

} // namespace app::desktop::ui
