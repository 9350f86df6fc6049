// The terminal's home start over a fake REST side: one load of each reference table per sign-in
// with the market watch, the order entry and the account panels made, all reading the same
// tables; the loading overlay over the market types; the loads' failure notices.
#include "app/connections/live_connections.h"
#include "app/core/app_instance.h"
#include "app/core/registry/service_registry.h"
#include "app/core/root/home_start.h"
#include "app/desktop/desktop_home_start.h"
#include "app/desktop/watch_depth_link.h"
#include "app/orders/depth_panel_feed.h"
#include "app/orders/desktop_order_entry.h"
#include "app/orders/order_reference_data.h"
#include "app/orders/order_ticket_set.h"
#include "app/services/account_panels_context.h"
#include "app/session/user_entity.h"
#include "app/watch/live_market_watch.h"
#include "app/watch/reference_data.h"
#include "engine/api/clock.h"
#include "engine/api/preference_store.h"
#include "orders/fake_credential_store.h"
#include "support/reply_gate.h"
#include "support/result_maps.h"
#include "watch/watch_loads_over_api.h"

#include <QCoro/QCoroSignal>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QtTest>

using app::watch::ReferenceData;

namespace {

const QString kTypes = QStringLiteral("/pub/exchange/market-types");
const QString kItems = QStringLiteral("/pub/exchange/item-list");
const QString kCapLock = QStringLiteral("/pub/exchange/cap-lock-rs");

using result_maps::ok;
using result_maps::table;

QJsonObject refused(const QString& msg) {
    return {{"success", false}, {"msg", msg}, {"execTime", 0.0}, {"errCode", 1}};
}

// Counts every GET by path; while the gate is closed, answers wait for it.
class GatedWatchApi : public app::watch::WatchApi {
public:
    QHash<QString, QJsonObject> replies;
    QHash<QString, int>* counts = nullptr;
    ReplyGate* gate = nullptr;
    QCoro::Task<QJsonObject> get(QString path) override {
        ++(*counts)[path];
        if (gate && gate->closed)
            co_await qCoro(gate, &ReplyGate::opened);
        co_return replies.value(path, refused(QStringLiteral("not found")));
    }
    QCoro::Task<QJsonObject> put(QString, QJsonObject) override { co_return refused("no"); }
};

// One window with a signed-in session record and the terminal's route on top.
struct Terminal {
    QTemporaryDir dir;
    engine::FakeClock clock;
    app::core::AppInstance app{nullptr, clock};
    std::unique_ptr<app::connections::LiveConnections> live;
    QHash<QString, int> counts;
    ReplyGate gate;
    GatedWatchApi gatedApi;
    GatedWatchApi* api = &gatedApi;
    std::shared_ptr<ReferenceData> reference;
    // What the start showed, in order ("show", "hide", "toast:<text>", "sockets:<user>").
    QStringList events;
    // The overlay's state when the market types were asked for.
    bool overlayAtMarketTypes = false;

    explicit Terminal(std::uint64_t route = 7) {
        app.openPreferenceStore(dir.filePath("prefs.json"));
        app::session::UserEntity user;
        user.success = true;
        user.username = QStringLiteral("CUST01");
        user.listenerPorts = {{4001, "pm"}, {4002, "br"}, {4003, "ch"}};
        app.preferences().setString(QStringLiteral("user_entity"),
                                    QString::fromUtf8(app::session::userEntityToJsonText(user)));
        live = std::make_unique<app::connections::LiveConnections>(app);
        app.registry().setCurrentOwner({route, "/DBase"});
        api->counts = &counts;
        api->gate = &gate;
        api->replies[kTypes] = ok(table({"market_type", "market_code"}, {"01", "REG"}));
        QJsonObject items = ok({});
        items.insert("symbolInfo", table({"market_code", "symbol_code", "sector_code", "cot_status",
                                          "security_status", "sharia_comp_status"},
                                         {"01", "OGDC", "1", "NO", "", "Y"}));
        api->replies[kItems] = items;
        api->replies[kCapLock] =
            ok(table({"market_code", "symbol_code", "uval", "lval"}, {"01", "OGDC", "9", "1"}));
        reference = app.registry().put<ReferenceData>(std::make_shared<ReferenceData>(
            watch_test::referenceLoadsOver(gatedApi),
            app::watch::WatchEndpoints{"/pub", "/priv", "https://api.test"}));
    }

    std::shared_ptr<app::core::DesktopHomeStart> homeStart() {
        app::desktop::TerminalHomeStartPorts ports;
        ports.showOverlay = [this] { events << "show"; };
        ports.hideOverlay = [this] { events << "hide"; };
        ports.statusToast = [this](const QString& t) { events << "toast:" + t; };
        ports.connectSockets = [this](const app::session::UserEntity& u) {
            events << "sockets:" + u.username;
        };
        return app::desktop::makeTerminalHomeStart(app, *live, std::move(ports));
    }

    void run() {
        auto start = homeStart();
        QCoro::waitFor(start->loadUserSession(app.preferences()));
        QTRY_VERIFY(counts.value(kCapLock) > 0 || events.join(' ').contains("toast:"));
        QCoreApplication::processEvents();
    }
};

} // namespace

class TestTerminalHomeStart : public QObject {
    Q_OBJECT
private slots:
    void oneLoadOfEachTableWithEveryPanelReadingIt();
    void overlayCoversTheMarketTypesOnly();
    void failuresShowTheirNotice_data();
    void failuresShowTheirNotice();
    void tablesEndWithTheSignedInRoute();
    void emptyDepthSlotsTakeTheFirstKeysSymbol_data();
    void emptyDepthSlotsTakeTheFirstKeysSymbol();
};

// The market watch, the order entry and the account panels are made before the start runs (as
// the terminal page makes them); none loads a table of its own, and all see the one list.
void TestTerminalHomeStart::oneLoadOfEachTableWithEveryPanelReadingIt() {
    Terminal t;
    app::watch::LiveMarketWatch watch(t.app, *t.live);
    app::orders::DesktopOrderEntry entry(t.app, *t.live, std::make_unique<FakeCredentialStore>());
    auto accounts = app::services::accountPanelsContextOf(t.app, *t.live);
    entry.tickets().defaultController(); // a ticket is open
    t.run();
    QCOMPARE(t.counts.value(kTypes), 1);
    QCOMPARE(t.counts.value(kItems), 1);
    QCOMPARE(t.counts.value(kCapLock), 1);
    QVERIFY(t.reference->master().isLoaded());
    QCOMPARE(&watch.master(), &t.reference->master());
    QCOMPARE(&accounts->master(), &t.reference->master());
    QVERIFY(entry.symbols().isListedSymbol("ogdc"));
    QCOMPARE(entry.symbols().priceBand("REG", "OGDC").upper, QString("9"));
    // The session record's user gets the sockets, once.
    QCOMPARE(t.events.filter("sockets:"), QStringList{"sockets:CUST01"});
    // A start looked up again is the same one: nothing is loaded twice.
    QCOMPARE(t.homeStart().get(), t.app.registry().find<app::core::DesktopHomeStart>().get());
    QCOMPARE(t.counts.value(kTypes), 1);
}

void TestTerminalHomeStart::overlayCoversTheMarketTypesOnly() {
    Terminal t;
    t.gate.closed = true;
    auto start = t.homeStart();
    auto task = start->loadUserSession(t.app.preferences());
    QTRY_COMPARE(t.counts.value(kTypes), 1);
    // Shown while the market types are awaited; nothing else asked yet.
    QCOMPARE(t.events, QStringList{"show"});
    QCOMPARE(t.counts.value(kItems), 0);
    t.gate.open();
    QCoro::waitFor(std::move(task));
    QCOMPARE(t.events.first(), QString("show"));
    QVERIFY(t.events.contains("hide"));
    QCOMPARE(t.events.count("show"), 1);
    // The symbol list then the cap and lock prices, in their own time after the overlay.
    QTRY_COMPARE(t.counts.value(kCapLock), 1);
    QCOMPARE(t.counts.value(kItems), 1);
    QVERIFY(t.reference->capLock().findSymbolInfoByMarket("REG", "OGDC").uval == "9");
}

void TestTerminalHomeStart::failuresShowTheirNotice_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("notice");
    QTest::newRow("market types refused") << kTypes << "MarketType closed";
    QTest::newRow("symbol list refused") << kItems << "SymbolList 48 closed";
    QTest::newRow("cap and lock refused") << kCapLock << "CapLockRS closed";
}

void TestTerminalHomeStart::failuresShowTheirNotice() {
    QFETCH(QString, path);
    QFETCH(QString, notice);
    Terminal t;
    t.api->replies[path] = refused("closed");
    t.run();
    QTRY_VERIFY(t.events.contains("toast:" + notice));
    QCOMPARE(t.events.filter("toast:").size(), 1);
    // The overlay goes whatever failed, and one failure stops no other load.
    QCOMPARE(t.events.count("hide"), 1);
    QCOMPARE(t.counts.value(kCapLock), 1);
    QCOMPARE(t.events.filter("sockets:").size(), 1);
}

// Sign-out closes the terminal's route: the tables and the start go with it, and a reader that
// outlives the session (the order entry) reads nothing until the next user's tables exist.
void TestTerminalHomeStart::tablesEndWithTheSignedInRoute() {
    Terminal t;
    app::orders::DesktopOrderEntry entry(t.app, *t.live, std::make_unique<FakeCredentialStore>());
    t.run();
    QVERIFY(entry.symbols().isListedSymbol("OGDC"));
    std::weak_ptr<ReferenceData> weak = t.reference;
    t.reference.reset();
    t.app.registry().closeRoute(7);
    QVERIFY(!t.app.registry().isRegistered<ReferenceData>());
    QVERIFY(!t.app.registry().isRegistered<app::core::DesktopHomeStart>());
    QVERIFY(!entry.symbols().isListedSymbol("OGDC"));
    QTRY_VERIFY(weak.expired());
    // The next user's start makes fresh tables under the new route.
    t.app.registry().setCurrentOwner({8, "/DBase"});
    auto next = app::watch::sessionReferenceData(t.app);
    QVERIFY(!next->master().isLoaded());
    QCOMPARE(t.app.registry().ownerOf<ReferenceData>()->entryId, std::uint64_t(8));
}

void TestTerminalHomeStart::emptyDepthSlotsTakeTheFirstKeysSymbol_data() {
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("byOrderBefore");
    QTest::addColumn<QString>("byOrder");
    QTest::addColumn<QString>("byPrice");
    QTest::newRow("both empty") << QStringList{"REG_OGDC", "REG_LUCK"} << ""
                                << "REG_OGDC"
                                << "REG_OGDC";
    QTest::newRow("shown slot keeps its symbol") << QStringList{"REG_OGDC"} << "REG_HUBC"
                                                 << "REG_HUBC"
                                                 << "REG_OGDC";
    QTest::newRow("code with underscores gives the last part") << QStringList{"FUT_PPL_JAN"} << ""
                                                               << "REG_JAN"
                                                               << "REG_JAN";
    QTest::newRow("futures symbol keeps its market") << QStringList{"FUT_PPLJA"} << ""
                                                     << "FUT_PPLJA"
                                                     << "FUT_PPLJA";
    QTest::newRow("key kept as JSON text") << QStringList{"\"REG_PSO\""} << ""
                                           << "REG_PSO"
                                           << "REG_PSO";
    QTest::newRow("no keys: nothing") << QStringList{} << ""
                                      << ""
                                      << "";
}

void TestTerminalHomeStart::emptyDepthSlotsTakeTheFirstKeysSymbol() {
    QFETCH(QStringList, keys);
    QFETCH(QString, byOrderBefore);
    QFETCH(QString, byOrder);
    QFETCH(QString, byPrice);
    app::core::ServiceRegistry registry;
    QStringList sent;
    auto depth = registry.put<app::orders::DepthPanelFeed>(
        std::make_shared<app::orders::DepthPanelFeed>([&sent](const QString& text) {
            sent << text;
            return true;
        }));
    depth->setFutureCheck([](const QString& code) { return code == "PPLJA"; });
    if (!byOrderBefore.isEmpty())
        depth->setKey(app::orders::DepthPanelFeed::ByOrder, byOrderBefore);
    app::desktop::seedEmptyDepthSlots(registry, keys);
    QCOMPARE(depth->key(app::orders::DepthPanelFeed::ByOrder), byOrder);
    QCOMPARE(depth->key(app::orders::DepthPanelFeed::ByPrice), byPrice);
}

QTEST_MAIN(TestTerminalHomeStart)
#include "test_terminal_home_start.moc"
