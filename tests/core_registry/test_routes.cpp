/*
 * Checks that routes, the services they bind and the pages on the stack stay in step. Several
 * cases give a Navigator a four-route probe table and an empty ServiceRegistry: opening a route
 * runs its binding, a lookup builds a probe owned by the route on top, and leaving that route
 * closes it. Probes and bindings write to one string list, so the order of binding and closing is
 * compared as plain text. Other cases start an AppRoot, which has its own table and navigator, or
 * move time by hand with a fake clock.
 */
#include "app/core/registry/service_registry.h"
#include "app/core/root/app_root.h"
#include "app/core/root/navigator.h"
#include "app/core/root/route_bindings.h"
#include "app/core/root/route_table.h"
#include "app/core/root/splash_controller.h"
#include "app/core/root/stored_locale.h"
#include "app/terminal/route_bindings.h"

#include "engine/api/clock.h"
#include "engine/api/preference_store.h"

#include <QSet>
#include <QSignalSpy>
#include <QTest>

using namespace app::core;

namespace {

// A service a page looks up; counts how often it was closed.
struct RouteProbe {
    // The journal is borrowed, not owned. Tests declare the list before the registry and the
    // navigator, so it is destroyed last and a probe closed during teardown can still write to it.
    explicit RouteProbe(QStringList* log, QString n)
        : journal(log)
        , name(std::move(n)) {}
    // The entry carries the probe's name, so "close login" and "close base" tell which factory
    // made the closed object.
    void onClose() { *journal << QStringLiteral("close ") + name; }
    QStringList* journal;
    QString name;
};
// A separate type gives a separate registry key, so a SharedProbe and a RouteProbe can be
// registered side by side without one hiding the other.
struct SharedProbe : RouteProbe {
    using RouteProbe::RouteProbe;
};

// The expected names in table order. Two tests compare this list as a whole, so a route that is
// added, renamed or moved has to change here too, and an added one also changes the count of 43
// checked below.
const QStringList kRouteNames{"/Splash",           "/Login",           "/Base",
                              "/IndicesSummary",   "/CapWatch",        "/SymbolSearch",
                              "/BuySell",          "/OrderDetails",    "/Settings",
                              "/Appearance",       "/ChangePassword",  "/ChangePin",
                              "/Preferences",      "/DefaultAccount",  "/ContactUs",
                              "/AboutUs",          "/Analytics",       "/CashWithDrawal",
                              "/FundDeposit",      "/ForgetPassword",  "/AccountOpening",
                              "/AppNotification",  "/CashDetails",     "/Filters",
                              "/Reports",          "/Portfolio",       "/PortfolioDetails",
                              "/DeviceBinding",    "/VerifyEmail",     "/VerifiedEmail",
                              "/DeviceConcurrent", "/TopThirtyMovers", "/Profile",
                              "/WebSocketLogs",    "/TradingView",     "/UpdateKYC",
                              "/AccountInsights",  "/DLogin",          "/DDeviceBindingConcurrent",
                              "/DVerifyEmail",     "/DVerified",       "/DBase",
                              "/DSecondary"};

// A small table whose bindings register probes, the way real bindings register controllers.
RouteTable probeTable(QStringList* log) {
    auto entry = [](const char* name, RouteBinding binding) {
        RouteEntry e;
        e.name = QString::fromLatin1(name);
        // Drops the leading slash: "/DLogin" gives the page name "DLoginPage".
        e.pageName = e.name.mid(1) + QStringLiteral("Page");
        e.binding = std::move(binding);
        return e;
    };
    std::vector<RouteEntry> routes;
    // The "bind" entry is written when the binding runs, not when a probe is built. lazyPut only
    // stores the factory, so a route whose probe is never looked up leaves no "close" entry.
    routes.push_back(entry("/DLogin", [log](ServiceRegistry& r) {
        *log << QStringLiteral("bind /DLogin");
        // Captures the list pointer by value, since the factory runs after this function has
        // returned.
        r.lazyPut<RouteProbe>([log] { return std::make_shared<RouteProbe>(log, "login"); });
    }));
    routes.push_back(entry("/DBase", [log](ServiceRegistry& r) {
        *log << QStringLiteral("bind /DBase");
        r.lazyPut<SharedProbe>([log] { return std::make_shared<SharedProbe>(log, "base"); });
    }));
    // Registers the same type as "/DBase": opened over it, it works on the object below.
    routes.push_back(entry("/Filters", [log](ServiceRegistry& r) {
        *log << QStringLiteral("bind /Filters");
        r.lazyPut<SharedProbe>([log] { return std::make_shared<SharedProbe>(log, "filters"); });
    }));
    // An empty binding is allowed: the page opens and registers nothing, which gives tests a page
    // to put on top that owns no objects.
    routes.push_back(entry("/Settings", {}));
    return RouteTable(std::move(routes));
}

} // namespace

// Qt Test runs the private slots in declaration order, and a slot with a matching _data slot runs
// once per row. The class has no fields, so nothing carries over from one case to the next.
class TestRoutes : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void tableHasTheRoutesInOrder() {
        const RouteTable table;
        QStringList names;
        QSet<QString> unique;
        for (const RouteEntry& route : table.routes()) {
            names << route.name;
            unique.insert(route.name);
            QVERIFY2(route.binding, qPrintable(route.name));
            QVERIFY(!route.pageName.isEmpty());
            QCOMPARE(route.transition, route.name == QLatin1String("/ForgetPassword")
                                           ? RouteTransition::SlideHorizontal
                                           : RouteTransition::Default);
        }
        QCOMPARE(table.size(), 43);
        QCOMPARE(names, kRouteNames);
        // Catches a duplicate that sits in both lists: with one name repeated the set would hold
        // 42 names while the table still had 43 entries.
        QCOMPARE(unique.size(), 43);
        QCOMPARE(table.find("/DBase")->pageName, QStringLiteral("DesktopTerminalPage"));
        QCOMPARE(table.find("/Filters")->pageName, QStringLiteral("CashDetailsFilterSheet"));
        QVERIFY(!table.find("/Nowhere"));
        QCOMPARE(QString::fromLatin1(RouteTable::defaultInitialRoute), QStringLiteral("/DLogin"));
    }

    // Every route has its binding, in the route order; "/DBase" carries the desktop wiring.
    void bindingTableFollowsTheRoutes() {
        using app::terminal::appInitialBindingRows;
        using app::terminal::routeBindingTable;
        const std::vector<RouteBindingRows> bindings = routeBindingTable();
        QStringList names;
        for (const RouteBindingRows& b : bindings)
            names << b.route;
        QCOMPARE(names, kRouteNames);

        // The constructor hands the rows of a route to the table entry of that name, where find()
        // shows them as bindingRows.
        const RouteTable table(bindings);
        QCOMPARE(int(table.find("/DBase")->bindingRows.size()), 121);
        const auto& login = table.find("/Login")->bindingRows;
        QCOMPARE(login.front().typeName, QStringLiteral("SignInPageController"));
        QCOMPARE(login.front().mode, RegistrationMode::Recreate);
        // A page-set row registers what it names: none only names a class.
        const QSet<QString> desktopRoutes{"/DLogin",       "/DDeviceBindingConcurrent",
                                          "/DVerifyEmail", "/DVerified",
                                          "/DBase",        "/DSecondary"};
        // Rows of the six desktop routes are not held to this rule and are skipped. On the other
        // routes a row that is not wired fails with its route and type name.
        for (const RouteBindingRows& b : bindings) {
            if (desktopRoutes.contains(b.route))
                continue;
            for (const ServiceRow& row : b.rows)
                QVERIFY2(row.isWired(), qPrintable(b.route + " " + row.typeName));
        }
        QVERIFY(table.find("/Base")->bindingRows.empty());
        for (const ServiceRow& row : table.find("/DSecondary")->bindingRows)
            QCOMPARE(row.mode, RegistrationMode::Recreate);
        QVERIFY(appInitialBindingRows().empty());
    }

    void pushRunsTheBindingAndPopClosesWhatTheRouteOwns() {
        QStringList log;
        const RouteTable table = probeTable(&log);
        ServiceRegistry registry;
        Navigator nav(table, registry);
        // Attached before the first page opens, so the count of 3 below stands for "/DLogin",
        // "/Settings" and "/DBase"; the pop adds nothing.
        QSignalSpy added(&nav, &Navigator::entryAdded);

        QVERIFY(nav.offAllNamed("/DLogin"));
        // Builds the probe while "/DLogin" is on top and so makes that entry its owner. Without
        // this lookup the route would own no object and "close login" would not appear.
        registry.find<RouteProbe>(); // the page's lookup
        QVERIFY(nav.toNamed("/Settings"));
        QCOMPARE(nav.depth(), 2);
        QCOMPARE(nav.currentRouteName(), QStringLiteral("/Settings"));
        // The owner was settled at the first lookup and does not move to the page now on top.
        QCOMPARE(registry.ownerOf<RouteProbe>()->routeName, QStringLiteral("/DLogin"));
        QVERIFY(nav.pop());
        QCOMPARE(log, (QStringList{"bind /DLogin"})); // "/Settings" owned nothing
        QVERIFY(!nav.pop());                          // the last page stays
        QCOMPARE(nav.depth(), 1);

        // Sign-in replaces the stack: what "/DLogin" owned is closed before "/DBase" binds.
        QVERIFY(nav.offAllNamed("/DBase"));
        QCOMPARE(log, (QStringList{"bind /DLogin", "close login", "bind /DBase"}));
        QVERIFY(!registry.isRegistered<RouteProbe>());
        QCOMPARE(nav.depth(), 1);
        QCOMPARE(added.count(), 3);
        QVERIFY(!nav.toNamed("/Nowhere"));
        QCOMPARE(nav.depth(), 1);
    }

    // A page opened over a route that holds the same registration works on that object, and
    // popping it leaves the object to its owner.
    void routeOpenedOverSharesTheLiveObject() {
        QStringList log;
        const RouteTable table = probeTable(&log);
        ServiceRegistry registry;
        Navigator nav(table, registry);
        nav.offAllNamed("/DBase");
        const auto below = registry.find<SharedProbe>();
        nav.toNamed("/Filters");
        QCOMPARE(registry.find<SharedProbe>().get(), below.get());
        // The name proves which factory was used: the "/Filters" binding did run, but its
        // registration was ignored because the entry was live.
        QCOMPARE(registry.find<SharedProbe>()->name, QStringLiteral("base"));
        nav.pop();
        QVERIFY(registry.isBuilt<SharedProbe>());
        nav.offAllNamed("/DLogin");
        // With the new binding as the last entry, "close base", checked next, must have been
        // written before it.
        QCOMPARE(log.last(1), (QStringList{"bind /DLogin"}));
        QVERIFY(log.contains("close base"));
    }

    // The same route opened twice gives two owners: closing the upper one leaves the lower's
    // objects alone.
    void sameRouteTwiceHasSeparateOwners() {
        QStringList log;
        const RouteTable table = probeTable(&log);
        ServiceRegistry registry;
        Navigator nav(table, registry);
        nav.offAllNamed("/DLogin");
        nav.toNamed("/Settings");
        nav.toNamed("/DLogin"); // the binding's registration is ignored: the entry is live
        QVERIFY(nav.stack()[0].id != nav.stack()[2].id);
        // The first lookup happens with the upper "/DLogin" on top, so that entry owns the probe
        // even though the factory came from the lower one's binding. The pop then closes it once
        // and drops the registration.
        registry.find<RouteProbe>();
        nav.pop();
        QCOMPARE(log.count("close login"), 1);
        QVERIFY(!registry.isRegistered<RouteProbe>());
    }

    void navigateToNamedRoute_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("opens");
        QTest::newRow("another route opens and gives its result") << "/Settings" << true;
        QTest::newRow("the current route: nothing") << "/DLogin" << false;
        QTest::newRow("an unknown route: nothing") << "/Nowhere" << false;
    }
    void navigateToNamedRoute() {
        QFETCH(QString, target);
        QFETCH(bool, opens);
        QStringList log;
        const RouteTable table = probeTable(&log);
        ServiceRegistry registry;
        Navigator nav(table, registry);
        nav.offAllNamed("/DLogin");
        // Attached after the first page, so it counts only what navigateToNamedRoute opens.
        QSignalSpy added(&nav, &Navigator::entryAdded);

        // Two layers: the outer optional is filled when the coroutine has finished, the inner one
        // tells whether there was a result. An outer value holding an empty inner one means
        // finished with nothing.
        std::optional<std::optional<QVariant>> outcome;
        auto open = [&]() -> QCoro::Task<> {
            outcome = co_await app::core::navigateToNamedRoute(&nav, target, 5);
        };
        // A QCoro task starts running at the call and returns at its first suspension, so the
        // checks below see the page already open, without an event loop.
        open();
        QCOMPARE(added.count(), opens ? 1 : 0);
        QCOMPARE(nav.depth(), opens ? 2 : 1);
        if (opens) {
            QVERIFY(!outcome.has_value()); // waits for the page to close
            QCOMPARE(nav.currentArguments(), QVariant(5));
            // The value given to pop() becomes the awaited result. The coroutine is resumed within
            // this call, since nothing turns the event loop before the next check.
            nav.pop(QStringLiteral("picked"));
            QVERIFY(outcome.has_value());
            QCOMPARE(outcome->value(), QVariant(QStringLiteral("picked")));
        } else {
            QVERIFY(outcome.has_value());
            QVERIFY(!outcome->has_value());
        }
    }

    void navigateWithoutNavigatorGivesNothing() {
        std::optional<std::optional<QVariant>> outcome;
        auto open = [&]() -> QCoro::Task<> {
            outcome = co_await app::core::navigateToNamedRoute(nullptr, "/Settings");
        };
        // With a null navigator the call finishes without suspending, so the outcome is there as
        // soon as open() returns.
        open();
        QVERIFY(outcome.has_value());
        QVERIFY(!outcome->has_value());
    }

    // A page removed without a result (replaced, or the window closing) releases its waiter.
    void removedRouteReleasesTheWaiter() {
        QStringList log;
        const RouteTable table = probeTable(&log);
        ServiceRegistry registry;
        std::optional<std::optional<QVariant>> outcome;
        {
            Navigator nav(table, registry);
            nav.offAllNamed("/DLogin");
            auto open = [&]() -> QCoro::Task<> {
                outcome = co_await app::core::navigateToNamedRoute(&nav, "/DBase");
            };
            open();
            // Builds the object owned by "/DBase"; a factory that was never used would leave no
            // "close base" to check.
            registry.find<SharedProbe>();
            QVERIFY(!outcome.has_value());
        }
        QVERIFY(outcome.has_value());
        QVERIFY(!outcome->has_value());
        QVERIFY(log.contains("close base"));
    }

    void rootStart_data() {
        QTest::addColumn<QString>("initial");
        QTest::addColumn<bool>("secondary");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<double>("widthFactor"); // of a 960 x 540 layout
        // The main window scales against a 1920 wide design: 960 / 1920 = 0.5.
        QTest::newRow("main window, no route given") << QString() << false << "/DLogin" << 0.5;
        QTest::newRow("secondary window") << "/DSecondary" << true << "/DSecondary" << 1.0;
        QTest::newRow("an unknown route falls back to sign-in")
            << "/Nowhere" << false << "/DLogin" << 0.5;
        // The page set is laid out over its own 480 wide design, which 960 does not scale up.
        QTest::newRow("page set") << "/Login" << false << "/Login" << 1.0;
        // Desktop routes begin with "/D" as well, so the prefix alone cannot decide:
        // "/DeviceBinding" has to use the page-set design and get 1.0, where "/DLogin" gets 0.5.
        QTest::newRow("a page-set route that starts with D")
            << "/DeviceBinding" << false << "/DeviceBinding" << 1.0;
    }
    void rootStart() {
        QFETCH(QString, initial);
        QFETCH(bool, secondary);
        QFETCH(QString, expected);
        QFETCH(double, widthFactor);
        ServiceRegistry registry;
        engine::PreferenceStore prefs;
        AppRoot::Options options;
        // An empty column leaves the option unset, so the root has to choose its default route.
        if (!initial.isEmpty())
            options.initialRoute = initial;
        if (secondary)
            options.windowSize = QSizeF(900, 600);
        AppRoot root(registry, prefs, options);
        QVERIFY(root.navigator().isEmpty());
        root.start();
        root.start(); // once only
        QCOMPARE(root.navigator().depth(), 1);
        QCOMPARE(root.navigator().currentRouteName(), expected);
        QCOMPARE(root.isSecondaryWindow(), secondary);
        // A secondary window ignores the layout size; the main window follows it.
        const ScreenFactors f = root.layout(QSizeF(960, 540));
        QCOMPARE(f.width, widthFactor);
        // A factor of 1.0 has two sources, the page set and a secondary window, and the second
        // term tells them apart. The rows that end on "/DLogin" have 0.5 and expect false.
        QCOMPARE(root.isPageSet(), widthFactor == 1.0 && !secondary);
        QCOMPARE(root.locale().name(), QStringLiteral("en_US"));
    }

    // The root binds with what it is handed: the initial rows once at start, a route's rows each
    // time it is entered. Without a source nothing is bound and the routes still open.
    void rootBindsWithTheRowsItIsGiven() {
        QStringList log;
        // Makes a wired lazy row whose probe carries the given name. The name is kept as a raw
        // pointer, so pass string literals, which live as long as the program.
        auto probeRow = [&log](const char* name) {
            return wiredRow<RouteProbe>(1, ServiceKind::Controller, QString::fromLatin1(name), {},
                                        RegistrationMode::Lazy, [&log, name](ServiceRegistry&) {
                                            return std::make_shared<RouteProbe>(&log, name);
                                        });
        };
        int routeCalls = 0;
        AppRoot::Options options;
        options.bindings.routes = [&] {
            ++routeCalls;
            return std::vector<RouteBindingRows>{{"/Settings", {probeRow("settings")}}};
        };
        options.bindings.initialRows = [&] {
            return std::vector<ServiceRow>{
                wiredRow<SharedProbe>(1, ServiceKind::Service, "SharedProbe", {},
                                      RegistrationMode::Permanent, [&log](ServiceRegistry&) {
                                          return std::make_shared<SharedProbe>(&log, "initial");
                                      })};
        };
        ServiceRegistry registry;
        engine::PreferenceStore prefs;
        AppRoot root(registry, prefs, options);
        QCOMPARE(routeCalls, 1); // the table is built once, with the root
        // The initial rows wait for start(): a permanent row would build its object as soon as it
        // was registered.
        QVERIFY(!registry.isRegistered<SharedProbe>());
        root.start();
        QCOMPARE(registry.find<SharedProbe>()->name, QStringLiteral("initial"));
        QVERIFY(!registry.isRegistered<RouteProbe>());
        QVERIFY(root.navigator().toNamed("/Settings"));
        QCOMPARE(registry.find<RouteProbe>()->name, QStringLiteral("settings"));
        QCOMPARE(int(root.routes().find("/Settings")->bindingRows.size()), 1);
        // Rows were given for "/Settings" alone, yet the table still lists "/DBase", with no rows.
        QVERIFY(root.routes().find("/DBase")->bindingRows.empty());

        ServiceRegistry bare;
        AppRoot unbound(bare, prefs, {});
        unbound.start();
        QCOMPARE(unbound.navigator().currentRouteName(), QStringLiteral("/DLogin"));
        QVERIFY(!bare.isRegistered<SharedProbe>());
    }

    void routeArgumentText_data() {
        QTest::addColumn<QVariant>("arguments");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("refused");
        QTest::newRow("none") << QVariant() << QString() << false;
        QTest::newRow("text") << QVariant(QStringLiteral("https://open.example/form"))
                              << QStringLiteral("https://open.example/form") << false;
        QTest::newRow("empty text") << QVariant(QString("")) << QString() << false;
        QTest::newRow("list") << QVariant(QStringList{"a"}) << QString() << true;
        QTest::newRow("number") << QVariant(7) << QString() << true;
    }
    void routeArgumentText() {
        QFETCH(QVariant, arguments);
        QFETCH(QString, text);
        QFETCH(bool, refused);
        // Returns early because the comparison below would call the function again and throw
        // outside the check.
        if (refused) {
            QVERIFY_THROWS_EXCEPTION(std::invalid_argument, takeRouteArgumentText(arguments));
            return;
        }
        QCOMPARE(takeRouteArgumentText(arguments), text);
    }

    void storedLocale_data() {
        QTest::addColumn<QVariant>("stored");
        QTest::newRow("missing") << QVariant();
        QTest::newRow("en") << QVariant(QStringLiteral("en"));
        QTest::newRow("unsupported value") << QVariant(QStringLiteral("ur"));
    }
    void storedLocale() {
        QFETCH(QVariant, stored);
        engine::PreferenceStore prefs;
        // The "missing" row writes nothing, so the key is absent rather than present with an empty
        // text.
        if (stored.isValid())
            prefs.setString(QStringLiteral("current_local"), stored.toString());
        const QLocale locale = readStoredLocale(prefs);
        QCOMPARE(locale.name(), QStringLiteral("en_US"));
    }

    // The splash page leads to the sign-in page alone one second after its controller starts,
    // whatever was opened over it and even when the controller has gone meanwhile.
    void splashLeavesForLoginAfterOneSecond() {
        std::vector<RouteEntry> routes;
        for (const char* name : {"/Splash", "/Login", "/Settings"}) {
            RouteEntry e;
            e.name = QString::fromLatin1(name);
            e.pageName = e.name.mid(1) + QStringLiteral("Page");
            routes.push_back(e);
        }
        const RouteTable table(std::move(routes));
        ServiceRegistry registry;
        Navigator nav(table, registry);
        engine::FakeClock clock;
        nav.offAllNamed("/Splash");
        {
            // The controller is destroyed before any time passes. The scheduled redirect must
            // therefore rely on the clock and the navigator, which outlive it, and on nothing
            // inside the controller.
            SplashController splash(clock, nav);
            splash.startSplashController();
        }
        nav.toNamed("/Settings");
        // One millisecond short of the deadline the page opened on top is still there; the next
        // millisecond fires the redirect.
        clock.advance(SplashController::kRedirectMs - 1);
        QCOMPARE(nav.currentRouteName(), QStringLiteral("/Settings"));
        clock.advance(1);
        QCOMPARE(nav.currentRouteName(), QStringLiteral("/Login"));
        // The redirect replaces the whole stack, so "/Splash" and "/Settings" are both gone.
        QCOMPARE(nav.depth(), 1);
        QCOMPARE(clock.pendingCount(), 0); // one shot
    }
};

// Runs the tests under a QCoreApplication, without a GUI. The moc file is included after the class
// because Q_OBJECT is used in a source file and not in a header.
QTEST_GUILESS_MAIN(TestRoutes)
#include "test_routes.moc"
