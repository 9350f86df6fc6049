// The window context of the account panels: which symbols another list still shows when the
// position panel lets its own go, and that everything of the user ends with the signed-in route.
#include "app/connections/live_connections.h"
#include "app/core/app_instance.h"
#include "app/core/registry/service_registry.h"
#include "app/services/account_panels_context.h"
#include "app/ui_kit/columns/column_prefs.h"
#include "engine/api/clock.h"

#include <QtTest>

using namespace app::accounts;
using app::services::AccountPanelsContext;
using app::services::accountPanelsContextOf;
using app::services::LiveFeedSender;

class TestAccountPanelsContext : public QObject {
    Q_OBJECT
private slots:
    void otherListsKeepTheirSymbols() {
        engine::FakeClock clock;
        app::core::AppInstance app{nullptr, clock};
        app::connections::LiveConnections live(app);
        live.subscriptions().subscribe("wl", {"REG_OGDC", "FUT_PPL-JAN"});
        live.subscriptions().subscribe("buy", {"REG_HBL"});
        live.subscriptions().subscribe("portfolio", {"REG_LUCK"});
        LiveFeedSender feed(live, [] { return QSet<QString>{"ENGRO"}; });
        QCOMPARE(feed.symbolsUsedByOtherLists("portfolio"),
                 (QSet<QString>{"OGDC", "PPL-JAN", "HBL", "ENGRO"}));
        // A list never keeps its own symbols.
        QVERIFY(!feed.symbolsUsedByOtherLists("wl").contains("OGDC"));
        QVERIFY(feed.symbolsUsedByOtherLists("wl").contains("HBL"));
        // No socket is up: nothing is sent, and the sender says so.
        QVERIFY(!feed.sendFeed("{\"a\":\"subMf\"}"));
    }

    void portfolioReleasesOnlyUnsharedSymbols_data() {
        QTest::addColumn<QStringList>("watchKeys"); // the market watch's registered keys
        QTest::addColumn<QStringList>("watchRows"); // symbols on screens outside the registry
        QTest::addColumn<QStringList>("released");
        const QStringList none;
        QTest::newRow("nothing shared") << none << none << QStringList{"REG_LUCK", "FUT_PPL-JAN"};
        QTest::newRow("another list holds the key")
            << QStringList{"REG_LUCK"} << none << QStringList{"FUT_PPL-JAN"};
        QTest::newRow("a watch row shows the symbol")
            << none << QStringList{"PPL-JAN"} << QStringList{"REG_LUCK"};
        QTest::newRow("everything still shown")
            << QStringList{"REG_LUCK"} << QStringList{"PPL-JAN"} << none;
    }
    void portfolioReleasesOnlyUnsharedSymbols() {
        QFETCH(QStringList, watchKeys);
        QFETCH(QStringList, watchRows);
        QFETCH(QStringList, released);
        engine::FakeClock clock;
        app::core::AppInstance app{nullptr, clock};
        app::connections::LiveConnections live(app);
        app::connections::SubscriptionRegistry& subs = live.subscriptions();
        subs.subscribe("wl", watchKeys);
        const QSet<QString> rows(watchRows.begin(), watchRows.end());
        LiveFeedSender feed(live, [rows] { return rows; });
        // The position list's keys live in the registry, quoted or not.
        feed.subscribeList("portfolio", {"\"REG_LUCK\"", "FUT_PPL-JAN"});
        QCOMPARE(subs.keysOf("portfolio"), (QStringList{"REG_LUCK", "FUT_PPL-JAN"}));
        // Another list's release leaves the position list's keys alone.
        QVERIFY(!subs.release("wl").contains("REG_LUCK"));
        subs.subscribe("wl", watchKeys);
        QCOMPARE(subs.release("portfolio", rows), released);
        QVERIFY(subs.keysOf("portfolio").isEmpty());
        // Through the sender: the same rule, and the list is gone afterwards.
        feed.subscribeList("portfolio", {"REG_LUCK", "FUT_PPL-JAN"});
        feed.releaseList("portfolio", {});
        QVERIFY(subs.keysOf("portfolio").isEmpty());
        QCOMPARE(subs.keysOf("wl"), watchKeys);
    }

    void everythingOfTheUserEndsWithTheRoute() {
        engine::FakeClock clock;
        app::core::AppInstance app{nullptr, clock};
        app::connections::LiveConnections live(app);
        QTemporaryDir dir;
        app.openPreferenceStore(dir.filePath("prefs.json"));
        app::core::ServiceRegistry& registry = app.registry();
        registry.setCurrentOwner({7, "/DBase"});
        auto context = accountPanelsContextOf(app, live);
        QVERIFY(context);
        // Without a session there is no account list yet: the account is not called invalid,
        // the fetch goes to the server, which decides.
        QVERIFY(!context->accountCodes().accountCodes().loaded);
        QCOMPARE(registry.find<app::portfolio::DAccountPosition>().get(), &context->positions());
        QCOMPARE(registry.find<AccountDirectoryController>().get(), &context->directory());
        // A second call hands out the same objects.
        QCOMPARE(accountPanelsContextOf(app, live).get(), context.get());
        // The grids keep their columns in the window's one store, which outlives the user.
        app::ui_kit::columns::ColumnLayoutStore* windowColumns =
            &app::ui_kit::columns::columnPrefsOf(app);
        QCOMPARE(&context->layouts(), windowColumns);
        context->positions().setAccountText("C100");
        QCoro::waitFor(context->positions().fetchAccountPosition());
        QVERIFY(context->positions().errorText() != app::portfolio::DAccountPosition::kNotValid);

        std::weak_ptr<AccountPanelsContext> weak = context;
        context.reset();
        registry.closeRoute(7);
        QVERIFY(!registry.isRegistered<AccountPanelsContext>());
        QVERIFY(!registry.isRegistered<app::portfolio::DAccountPosition>());
        QVERIFY(!registry.isRegistered<AccountDirectoryController>());
        QCOMPARE(static_cast<app::ui_kit::columns::ColumnLayoutStore*>(
                     &app::ui_kit::columns::columnPrefsOf(app)),
                 windowColumns);
        QTRY_VERIFY(weak.expired()); // released on the next turn of the loop
    }
};

QTEST_MAIN(TestAccountPanelsContext)
#include "test_account_panels_context.moc"
