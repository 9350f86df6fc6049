// The terminal's loads reach the back office through the use cases the registry holds: the
// repositories put in the registry here talk to a loopback server over a client of their own,
// so a load that went around its use case (over the window's own client) never arrives there.
#include "app/connections/live_connections.h"
#include "app/core/app_instance.h"
#include "app/core/net/shared_http_client.h"
#include "app/core/registry/registered_use_case.h"
#include "app/core/registry/service_registry.h"
#include "app/core/root/home_start.h"
#include "app/desktop/desktop_home_start.h"
#include "app/services/use_cases.h"
#include "app/session/user_entity.h"
#include "app/terminal/data_service_rows.h"
#include "app/watch/live_market_watch.h"
#include "app/watch/reference_data.h"
#include "app/watch/watch_loads.h"
#include "core_net/scripted_http_server.h"
#include "engine/api/clock.h"
#include "engine/api/preference_store.h"
#include "support/result_maps.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QtTest>

using namespace app;

namespace {

using result_maps::ok;
using result_maps::table;

// The back office of the registered repositories: answers by request target, records
// "METHOD target" of each request in order.
struct RegisteredBackOffice {
    QHash<QByteArray, QJsonObject> replies;
    QStringList requests;
    ScriptedHttpServer server{[this](const RecordedRequest& r) -> std::optional<QByteArray> {
        requests << QString::fromLatin1(r.method + ' ' + r.target);
        const QJsonObject reply = replies.value(
            r.target,
            {{"success", false}, {"msg", "not found"}, {"execTime", 0.0}, {"errCode", 1}});
        return ScriptedHttpServer::response(200, QJsonDocument(reply).toJson());
    }};
    core::SharedHttpClient client{configFor(server.origin()), core::DevLog([](const auto&) {}),
                                  [] { return QString(); }};

    static core::AppConfig configFor(const QString& origin) {
        core::AppConfig c;
        c.apiOrigin = origin;
        c.apiPublicPrefix = QStringLiteral("/elsewhere");
        c.apiPrivatePrefix = QStringLiteral("/elsewhere");
        c.fixedHeaderName = QStringLiteral("x-test-channel");
        return c;
    }
    // The double, in place of the repository the row would build over the window's client.
    template <class Repository> void putRepository(core::ServiceRegistry& registry) {
        registry.put<Repository>(
            std::make_shared<Repository>(core::SharedHttpClientHolder{&client}));
    }
};

// One window signed in on the terminal's route, with the registered use-case rows of the
// loads under test over the back office's repositories.
struct Window {
    QTemporaryDir dir;
    engine::FakeClock clock;
    core::AppInstance app{nullptr, clock};
    std::unique_ptr<connections::LiveConnections> live;
    RegisteredBackOffice office;

    Window() {
        app.openPreferenceStore(dir.filePath("prefs.json"));
        session::UserEntity user;
        user.success = true;
        user.username = QStringLiteral("CUST01");
        app.preferences().setString(QStringLiteral("user_entity"),
                                    QString::fromUtf8(session::userEntityToJsonText(user)));
        live = std::make_unique<connections::LiveConnections>(app);
        app.registry().setCurrentOwner({7, "/DBase"});
    }
    // The rows run after the doubles are put: the repository rows then find their key taken.
    void registerRows(std::initializer_list<int> rows) {
        std::vector<core::ServiceRow> table;
        for (int row : rows)
            table.push_back(*terminal::dataServiceRow(row));
        core::runServiceRows(app.registry(), table);
    }
    QString pub(const char* path) const { return app.config().publicPath(QLatin1String(path)); }
    QString priv(const char* path) const { return app.config().privatePath(QLatin1String(path)); }
};

} // namespace

class TestRegisteredLoads : public QObject {
    Q_OBJECT
private slots:
    void homeStartReadsTheTablesThroughTheirUseCases();
    void marketWatchListsAndCapwatchThroughTheirUseCases();
    void socketTokenThroughItsUseCase();
    void pageSetUseCasesBelongToTheirRoute();
};

void TestRegisteredLoads::homeStartReadsTheTablesThroughTheirUseCases() {
    Window w;
    core::ServiceRegistry& r = w.app.registry();
    w.office.putRepository<watch::MarketTypeImpl>(r);
    w.office.putRepository<watch::SymbolListImpl>(r);
    w.office.putRepository<watch::CapLockRSImpl>(r);
    w.registerRows({38, 39, 40, 78, 79, 80});
    w.office.replies[w.pub("/exchange/market-types").toLatin1()] =
        ok(table({"market_type", "market_code"}, {"01", "REG"}));
    w.office.replies[w.pub("/exchange/item-list").toLatin1()] =
        ok({{"symbolInfo", table({"market_code", "symbol_code", "sector_code", "cot_status",
                                  "security_status", "sharia_comp_status"},
                                 {"01", "OGDC", "1", "NO", "", "Y"})}});
    w.office.replies[w.pub("/exchange/cap-lock-rs").toLatin1()] =
        ok(table({"market_code", "symbol_code", "uval", "lval"}, {"01", "OGDC", "9", "1"}));

    desktop::TerminalHomeStartPorts ports;
    ports.showOverlay = [] {};
    ports.hideOverlay = [] {};
    ports.statusToast = [](const QString&) {};
    ports.connectSockets = [](const session::UserEntity&) {};
    auto start = desktop::makeTerminalHomeStart(w.app, *w.live, std::move(ports));
    QCoro::waitFor(start->loadUserSession(w.app.preferences()));
    QTRY_COMPARE(w.office.requests.size(), 3);
    QCOMPARE(w.office.requests, (QStringList{"GET " + w.pub("/exchange/market-types"),
                                             "GET " + w.pub("/exchange/item-list"),
                                             "GET " + w.pub("/exchange/cap-lock-rs")}));
    // The replies of the registered repositories are the tables every panel reads.
    auto tables = watch::currentReferenceData(r);
    QVERIFY(tables);
    QTRY_COMPARE(tables->capLock().findSymbolInfoByMarket("REG", "OGDC").uval, QString("9"));
    QVERIFY(tables->master().isLoaded());
}

void TestRegisteredLoads::marketWatchListsAndCapwatchThroughTheirUseCases() {
    Window w;
    core::ServiceRegistry& r = w.app.registry();
    w.office.putRepository<watch::FavouritePreferRepository>(r);
    w.office.putRepository<watch::CapWatchRepositoryImpl>(r);
    w.registerRows({3, 4, 43, 82, 83});
    const QString lists = w.priv("/user/preference?propertyName=user_fav_list");
    w.office.replies[lists.toLatin1()] =
        ok({{"data", R"({"favorites":[{"name":"Mine","list":["\"REG_OGDC\""]}]})"}});
    const QString capWatch = w.pub("/exchange/feed-by-watch-type?feedType=C");
    w.office.replies[capWatch.toLatin1()] =
        ok({{"header",
             QJsonArray{"symbol_code", "volume", "price", "total_traded_volme", "feed_type"}},
            {"data", QJsonArray{QJsonArray{"OGDC", "10", "90", "100", "U"}}}});
    w.office.replies[w.priv("/user/preference").toLatin1()] = ok({});

    watch::LiveMarketWatch watch(w.app, *w.live);
    QCoro::waitFor(watch.store().load());
    QCOMPARE(watch.store().selectedKeys(), QStringList{"REG_OGDC"});
    watch.controller().setSelectedTab(watch::WatchController::Capwatch);
    QTRY_COMPARE(w.office.requests.size(), 2);
    QTRY_VERIFY(!watch.isCapWatchLoading());
    // A change is written back through the save use case.
    watch.store().appendList(QStringLiteral("Second"));
    QTRY_COMPARE(w.office.requests.size(), 3);
    QCOMPARE(w.office.requests,
             (QStringList{"GET " + lists, "GET " + capWatch, "PUT " + w.priv("/user/preference")}));
}

void TestRegisteredLoads::socketTokenThroughItsUseCase() {
    Window w;
    w.office.putRepository<connections::SocketTokenRepository>(w.app.registry());
    w.registerRows({37, 77});
    w.office.replies[w.priv("/auth/socket-token").toLatin1()] = ok({{"data", "tok-1"}});
    connections::RestSocketTokenSource tokens(w.app);
    const connections::SocketTokenResponse reply = QCoro::waitFor(tokens.fetchSocketToken());
    QVERIFY(reply.success);
    QCOMPARE(reply.token, QString("tok-1"));
    QCOMPARE(w.office.requests, QStringList{"GET " + w.priv("/auth/socket-token")});
}

// Without rows (the page set), a use case is built over the registered repository and belongs to
// the route that asked: the next sign-in's route gets a new one.
void TestRegisteredLoads::pageSetUseCasesBelongToTheirRoute() {
    Window w;
    core::ServiceRegistry& r = w.app.registry();
    r.setCurrentOwner({9, "/Base"});
    w.office.putRepository<watch::FavouritePreferRepository>(r);
    const QString lists = w.priv("/user/preference?propertyName=user_fav_list");
    w.office.replies[lists.toLatin1()] = ok({{"data", ""}});
    const watch::FavouriteLoads loads = watch::favouriteLoadsOf(w.app);
    QVERIFY(QCoro::waitFor(loads.load({lists, std::nullopt})).value("success").toBool());
    QCOMPARE(w.office.requests, QStringList{"GET " + lists});
    const auto first = r.find<watch::LoadFavouritePreferUseCase>();
    QCOMPARE(r.ownerOf<watch::LoadFavouritePreferUseCase>()->entryId, std::uint64_t(9));
    r.closeRoute(9);
    QVERIFY(!r.isRegistered<watch::LoadFavouritePreferUseCase>());
    QVERIFY(!r.isRegistered<watch::FavouritePreferRepository>());
    r.setCurrentOwner({10, "/Base"});
    auto next = core::registeredUseCase<watch::LoadFavouritePreferUseCase>(w.app);
    QVERIFY(next != first);
    QCOMPARE(r.ownerOf<watch::LoadFavouritePreferUseCase>()->entryId, std::uint64_t(10));
}

QTEST_MAIN(TestRegisteredLoads)
#include "test_registered_loads.moc"
