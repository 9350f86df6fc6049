/*
 * Checks the base page's tab switching, side menu, watch feed requests and holdings bar by
 * comparing exact results. BaseFixture wires a controller to ports that write into one shared log,
 * so a test calls the controller and then reads which sends, loads, routes and logout prompts came
 * out, and in what order. The menu level, watch request and bar fill checks call free functions
 * and need no fixture. Functions ending in _data supply named rows, which Qt Test feeds one at a
 * time to the slot of the same name. A fixture is built anew for each row, so no state carries
 * over.
 */
#include "app/page_set/account_page_controller.h"
#include "app/page_set/base_page_controller.h"
#include "app/page_set/page_set_home.h"

#include <QtTest>

using namespace app::page_set;

namespace {

// The controller over recording ports.
struct BaseFixture {
    QStringList log; // sent texts, "load N", "reset", "open route args", "logout"
    bool dark = false;
    // Must stay below log and dark: members are built in declaration order, and the ports handed
    // over here capture this and use both.
    BasePageController controller;

    BaseFixture()
        : controller(ports(), sideMenuForLevel(QStringLiteral("L3"))) {}

    BasePageController::Ports ports() {
        BasePageController::Ports p;
        p.sendOnFeedServer = [this](const QString& t) {
            log << t;
            return true;
        };
        p.startTabLoads = [this](int tab) { log << QStringLiteral("load %1").arg(tab); };
        p.resetLogLists = [this] { log << QStringLiteral("reset"); };
        // Both conversions are written so that one format fits the arguments used here. A number
        // gives an empty list plus its text, as in "/Portfolio 0"; a list of three strings gives
        // the joined part plus an empty text. A plain string would show up twice.
        p.openRoute = [this](const QString& route, const QVariant& args) {
            log << QStringLiteral("open %1 %2")
                       .arg(route, args.toStringList().join(u',') + args.toString());
        };
        p.confirmLogout = [this] { log << QStringLiteral("logout"); };
        p.isDarkTheme = [this] { return dark; };
        return p;
    }
    // Gives the position in the controller's own menu, which is the number runSideMenuEntry takes,
    // or -1 when no entry has the title.
    int indexOf(const QString& title) const {
        const auto& menu = controller.sideMenu();
        for (int i = 0; i < menu.size(); ++i)
            if (menu.at(i).title == title)
                return i;
        return -1;
    }
};

} // namespace

class TestBasePageController : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A new tab stops both feeds, exactly as the server expects the texts, before its loads.
    void tabChangeUnsubscribesFirst() {
        BaseFixture f;
        QStringList updates;
        connect(&f.controller, &BasePageController::updated, this,
                [&](const QStringList& ids) { updates << ids; });
        f.controller.switchBaseTab(BasePageController::Watchlist);
        QCOMPARE(f.controller.selectedTab(), 1);
        // One list holds the calls of all ports, so this pins the order across them: reset, both
        // unsubscribe texts, then the load. The texts are compared to the last space.
        QCOMPARE(f.log, (QStringList{"reset", R"({"a":"unSubMf2","m":"d", "d":[]})",
                                     R"({"a":"unSubMf","m":"d", "d":[]})", "load 1"}));
        // Appending flattens the id lists, so this pins the ids and their order but not whether
        // they came in one signal or two.
        QCOMPARE(updates, (QStringList{"basePageBody", "HomePageSliderExChange"}));
    }

    void selectedOrInvalidTabDoesNothing_data() {
        QTest::addColumn<int>("tab");
        QTest::newRow("the selected tab") << 0;
        QTest::newRow("below the tabs") << -1;
        // Tabs run from 0 to 3, so 4 is the first number past the end.
        QTest::newRow("beyond the tabs") << 4;
    }
    void selectedOrInvalidTabDoesNothing() {
        QFETCH(int, tab);
        BaseFixture f;
        f.controller.switchBaseTab(tab);
        QVERIFY(f.log.isEmpty());
        QCOMPARE(f.controller.selectedTab(), 0);
    }

    // The side menu keeps the entries of the modules the level opens.
    void menuByLevel_data() {
        QTest::addColumn<QString>("level");
        QTest::addColumn<QStringList>("missing");
        QTest::newRow("L3 opens all") << "L3" << QStringList{};
        QTest::newRow("LA opens analytics only")
            << "LA" << QStringList{"Screener", "Research Portal"};
        QTest::newRow("L1 opens none")
            << "L1" << QStringList{"Analytics", "Screener", "Research Portal"};
        QTest::newRow("unknown level is the most restricted")
            << "Z9" << QStringList{"Analytics", "Screener", "Research Portal"};
    }
    void menuByLevel() {
        QFETCH(QString, level);
        QFETCH(QStringList, missing);
        const QList<SideMenuEntry> menu = sideMenuForLevel(level);
        QStringList titles;
        for (const SideMenuEntry& e : menu)
            titles << e.title;
        // The full menu has 19 entries: LA loses two and leaves 17, L1 and an unknown level lose
        // three and leave 16. A new menu entry means raising the 19 here.
        QCOMPARE(titles.size(), 19 - missing.size());
        QCOMPARE(titles.first(), QStringLiteral("Indices Summary"));
        QCOMPARE(titles.last(), QStringLiteral("Logout"));
        for (const QString& m : missing)
            QVERIFY2(!titles.contains(m), qPrintable(m));
        // Pictures stay with their entries after the removal.
        QCOMPARE(menu.last().image, QStringLiteral("assets/images/menu_logout_img.png"));
    }

    void menuEntries_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("action");
        QTest::newRow("a page") << "Ledger" << false << "open /CashDetails ";
        QTest::newRow("portfolio on its first view") << "Portfolio" << false << "open /Portfolio 0";
        // The argument list starts with an empty string, which is why the joined text begins with
        // a comma.
        QTest::newRow("screener, dark")
            << "Screener" << true << "open /Analytics ,?page=screener&theme=dark,Screener";
        QTest::newRow("research portal, light")
            << "Research Portal" << false
            << "open /Analytics ,?page=client-research&theme=light,Research Portal";
        QTest::newRow("logout asks first") << "Logout" << false << "logout";
    }
    void menuEntries() {
        QFETCH(QString, title);
        QFETCH(bool, dark);
        QFETCH(QString, action);
        BaseFixture f;
        // Setting the flag after the controller is built still works, because the port reads it at
        // the time of the call.
        f.dark = dark;
        QSignalSpy closes(&f.controller, &BasePageController::sideMenuCloseRequested);
        f.controller.runSideMenuEntry(f.indexOf(title));
        QCOMPARE(closes.count(), 1);
        // Comparing the whole log also shows that the entry caused no second action.
        QCOMPARE(f.log, QStringList{action});
    }

    // "Account" and "Logs" switch the home's own tabs.
    void menuSwitchesTabs() {
        BaseFixture f;
        f.controller.runSideMenuEntry(f.indexOf("Logs"));
        QCOMPARE(f.controller.selectedTab(), int(BasePageController::Logs));
        // The load is the last entry because a tab change logs the reset and the unsubscribe texts
        // before it.
        QCOMPARE(f.log.last(), QStringLiteral("load 3"));
    }

    // What each watch tab asks the feed for.
    void watchTabRequests_data() {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("text");
        QTest::newRow("favourites wait for their groups") << 0 << "";
        QTest::newRow("shariah")
            << 1
            << R"({"a":"feedByType","m":"g","d":{"type":"index","feed":"mf2","val":"KMIALLSHR","id":"customId"}})";
        QTest::newRow("index")
            << 2
            << R"({"a":"feedByType","m":"g","d":{"type":"index","feed":"mf2","val":"KSE100","id":"customId"}})";
        QTest::newRow("futures") << 4
                                 << R"({"a":"feedByMkt","m":"g","d":{"mkt":"FUT","feed":"mf2"}})";
        QTest::newRow("etf")
            << 5
            << R"({"a":"feedByType","m":"g","d":{"type":"sector","feed":"mf2","val":"837","id":"customId"}})";
        QTest::newRow("bonds") << 6
                               << R"({"a":"feedByMkt","m":"g","d":{"mkt":"BNB","feed":"mf2"}})";
    }
    void watchTabRequests() {
        QFETCH(int, tab);
        QFETCH(QString, text);
        // The same index code goes in for each row, but it shows up only in the text of tab 2; the
        // shariah and etf tabs carry fixed values.
        QCOMPARE(watchViewRequest(tab, QStringLiteral("KSE100")), text);
    }

    // How far a holdings bar fills with its share of Net Worth: a Net Worth of 0 fills it, one
    // below 0 or one that is no number leaves it empty.
    void holdingsBarFill_data() {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("total");
        QTest::addColumn<double>("fill");
        QTest::newRow("a quarter") << "250"
                                   << "1000" << 0.25;
        QTest::newRow("nothing worth") << "250"
                                       << "0" << 1.0;
        QTest::newRow("a negative net worth") << "250"
                                              << "-1000" << 0.0;
        QTest::newRow("an unreadable net worth") << "250"
                                                 << "n/a" << 0.0;
        QTest::newRow("an empty net worth") << "250"
                                            << "" << 0.0;
        QTest::newRow("a loss leaves it empty") << "-250"
                                                << "1000" << 0.0;
        // The comma makes the amount unreadable as a number, so the bar stays empty; read as 1250
        // it would have been full.
        QTest::newRow("not a number") << "1,250"
                                      << "1000" << 0.0;
        // 2000 / 1000 gives 2, which is cut to 1.
        QTest::newRow("never beyond full") << "2000"
                                           << "1000" << 1.0;
    }
    void holdingsBarFill() {
        QFETCH(QString, amount);
        QFETCH(QString, total);
        QFETCH(double, fill);
        // The qualified name is needed because the bare one would find this test method. QCOMPARE
        // allows doubles a relative tolerance, which shrinks to nothing at 0, so the empty rows
        // must yield exactly 0.0.
        QCOMPARE(app::page_set::holdingsBarFill(amount, total), fill);
    }
};

// The class with Q_OBJECT lives in this source file, so its moc output has to be included below it
// or the slots would not link.
QTEST_MAIN(TestBasePageController)
#include "test_base_page_controller.moc"
