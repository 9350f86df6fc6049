// The page-set home start and the life-cycle listeners of both screen sets.
#include "app/connections/page_resubscription.h"
#include "app/core/root/mobile_home.h"
#include "engine/api/preference_store.h"

#include <QTest>

using namespace app::core;
using app::connections::OpenPage;
using app::connections::PageResubscription;
using app::connections::resubscriptionFor;

// QTest keeps table cells as QVariant, so the list type must be known to the meta-type system
// before stateChangesToEvents_data uses it as a column. The macro has to stand outside any
// namespace.
Q_DECLARE_METATYPE(QList<app::core::AppLifecycleEvent>)

namespace {
// Holds a MobileHomeController together with what its steps write to and read from. The steps
// capture this, so a harness must stay where it was constructed. home is declared last and is
// therefore destroyed first, while the lifecycle events and the log it uses still exist.
struct Harness {
    QStringList log;
    // Read afresh on each call of the network step, so a test can change the connection between
    // two calls.
    bool network = true;
    AppLifecycleEvents lifecycle;
    std::unique_ptr<MobileHomeController> home;

    Harness() {
        MobileHomeController::Steps s;
        s.packageVersion = [this]() -> QCoro::Task<QString> {
            log << "package";
            co_return QStringLiteral("3.2.1");
        };
        s.isNetworkAvailable = [this] {
            log << "network?";
            return network;
        };
        s.startInternetProbe = [this] { log << "probe start"; };
        s.stopInternetProbe = [this] { log << "probe stop"; };
        s.closeAllSockets = [this] { log << "close all"; };
        // Logs the number of the enumerator, hence the "connect 0" to "connect 2" lines in the
        // resume test.
        s.connect = [this](SocketServer server) -> QCoro::Task<> {
            log << QStringLiteral("connect %1").arg(int(server));
            co_return;
        };
        s.resubscribeOpenPage = [this] { log << "resubscribe"; };
        s.acceptSession = [this](const QJsonObject& o) {
            log << "session " + o.value("username").toString();
            // The ports are fixed, whatever the record says. The third name matches no known
            // server and comes after "br-srv", so it shows both the fallback to the feed and the
            // override by a later entry.
            return QList<ListenerPortEntry>{{7001, "pm-srv"}, {7002, "br-srv"}, {7003, "xyz"}};
        };
        s.removeModulesDisabledForUserType = [this] { log << "modules"; };
        s.loadStartUpData = [this]() -> QCoro::Task<> {
            log << "start-up data";
            co_return;
        };
        s.developerLog = [this](const QString& line) { log << "log: " + line; };
        home = std::make_unique<MobileHomeController>(std::move(s), lifecycle);
    }
};
} // namespace

class TestMobileHome : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Covers a complete start with network and a stored session. None of the steps suspends, so
    // startMobileHome has finished when it returns and the log can be compared directly.
    void startOrder() {
        Harness h;
        engine::PreferenceStore prefs;
        prefs.setString("user_entity", R"({"username":"cust01"})");
        h.home->startMobileHome(prefs);
        QCOMPARE(h.log, (QStringList{"package", "network?", "probe start", "session cust01",
                                     "modules", "start-up data"}));
        QCOMPARE(h.home->installedVersion(), QStringLiteral("3.2.1"));
        QVERIFY(h.home->hasSession());
        QCOMPARE(h.home->ports().messageServer, std::optional<int>(7001));
        // 7002 was taken from "br-srv" first; 7003 then replaced it.
        QCOMPARE(h.home->ports().feedServer, std::optional<int>(7003)); // "xyz" is the feed
        QVERIFY(h.home->isListening());
    }

    // Without a record and with an unusable one the start goes on without a session and skips the
    // start-up data; the two cases differ only in whether an error is logged.
    void startWithoutOrWithBrokenSession() {
        for (const bool broken : {false, true}) {
            Harness h;
            engine::PreferenceStore prefs;
            // "[1,2]" is valid JSON but a list, so it is refused as a session record and not as
            // unparsable text.
            if (broken)
                prefs.setString("user_entity", "[1,2]");
            h.home->startMobileHome(prefs);
            QVERIFY(!h.home->hasSession());
            QVERIFY(!h.log.contains("start-up data"));
            QVERIFY(h.log.contains("probe start")); // the probe runs either way
            // Compares two booleans: the error line must be last when the record is broken and
            // must not be last when it is absent. last() needs a non-empty log, which the check
            // above has already made sure of.
            QCOMPARE(h.log.last().startsWith("log: Error loading user session: "), broken);
        }
    }

    // Pause and resume follow the flag taken when the listener was installed, not the
    // connection of the moment.
    void pauseAndResume_data() {
        QTest::addColumn<bool>("liveAtStart");
        QTest::addColumn<QStringList>("onPause");
        QTest::addColumn<QStringList>("onResume");
        // On pause the probe stops before the sockets are closed. On resume the order is reversed
        // in effect: the three servers connect, the open page subscribes again, and the probe
        // starts last.
        QTest::newRow("live at start")
            << true
            << QStringList{"log: 🧹 App Pause → stopping connections...", "probe stop",
                           "close all"}
            << QStringList{"log: 🧹 App Resume → restarting up listener...",
                           "connect 0",
                           "connect 1",
                           "connect 2",
                           "resubscribe",
                           "probe start"};
        // A listener installed while offline still logs both changes but neither closes nor
        // connects anything.
        QTest::newRow("offline at start")
            << false << QStringList{"log: 🧹 App Pause → stopping connections..."}
            << QStringList{"log: 🧹 App Resume → restarting up listener..."};
    }
    void pauseAndResume() {
        QFETCH(bool, liveAtStart);
        QFETCH(QStringList, onPause);
        QFETCH(QStringList, onResume);
        Harness h;
        h.network = liveAtStart;
        h.home->installMobileLifecycleListener();
        // Turned to the opposite value on purpose: a listener that asked for the network again
        // would then give the other row's result.
        h.network = !liveAtStart; // what the connection does later does not count
        // Drops the lines written while installing, so that only the reaction to the state change
        // is compared.
        h.log.clear();
        h.lifecycle.applyState(Qt::ApplicationSuspended);
        QCOMPARE(h.log, onPause);
        h.log.clear();
        h.lifecycle.applyState(Qt::ApplicationActive);
        QCOMPARE(h.log, onResume);
        h.log.clear();
        h.lifecycle.detach();
        QCOMPARE(h.log, QStringList{"log: 🧹 App detached → cleaning up listener..."});
        // A second install does not listen twice.
        h.home->installMobileLifecycleListener();
        h.log.clear();
        h.lifecycle.detach();
        // A single line for a single detach; a listener registered twice would have written two.
        QCOMPARE(h.log.size(), 1);
    }

    void stateChangesToEvents_data() {
        using E = AppLifecycleEvent;
        // Application states travel through the table as int and are cast back in the test, which
        // saves registering another type.
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QList<E>>("events");
        QTest::newRow("same") << int(Qt::ApplicationActive) << int(Qt::ApplicationActive)
                              << QList<E>{};
        QTest::newRow("hide") << int(Qt::ApplicationActive) << int(Qt::ApplicationHidden)
                              << QList<E>{E::Hide};
        // One state change can give two events, and their order counts: Show comes before Resume.
        QTest::newRow("show and resume") << int(Qt::ApplicationHidden) << int(Qt::ApplicationActive)
                                         << QList<E>{E::Show, E::Resume};
        QTest::newRow("pause") << int(Qt::ApplicationInactive) << int(Qt::ApplicationSuspended)
                               << QList<E>{E::Pause};
        QTest::newRow("resume") << int(Qt::ApplicationSuspended) << int(Qt::ApplicationActive)
                                << QList<E>{E::Resume};
        // Becoming active counts as a resume only after being hidden or suspended; from inactive
        // it gives no event, so a mere change of focus does not reconnect anything.
        QTest::newRow("focus only")
            << int(Qt::ApplicationInactive) << int(Qt::ApplicationActive) << QList<E>{};
    }
    void stateChangesToEvents() {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QList<AppLifecycleEvent>, events);
        QCOMPARE(lifecycleEventsFor(Qt::ApplicationState(from), Qt::ApplicationState(to)), events);
    }

    // The desktop listener only logs; the sockets are not touched.
    void desktopListenerLogs() {
        // The starting state is passed in because events come from the difference between old and
        // new state: from active, the first change below is a Hide.
        AppLifecycleEvents events(Qt::ApplicationActive);
        QStringList log;
        DesktopLifecycleListener listener(events, [&](const QString& l) { log << l; });
        events.applyState(Qt::ApplicationHidden);
        events.applyState(Qt::ApplicationActive);
        events.applyState(Qt::ApplicationSuspended);
        // The desktop listener writes nothing for this, so the expected list ends with the pause
        // line.
        events.detach();
        QCOMPARE(log, (QStringList{"🧹 App Hide → Closing streaming node links...",
                                   "🧹 App Show → Restoring live tick channels...",
                                   "🧹 App Resume → Restoring live tick channels...",
                                   "🧹 App Pause → Closing streaming node links..."}));
    }

    // The desktop home start's listener writes exactly one line for a resume, also after a
    // second sign-in installed it again; before it is installed nothing is written.
    void desktopResumeWritesOneLine() {
        AppLifecycleEvents events(Qt::ApplicationActive);
        QStringList log;
        auto write = [&](const QString& l) { log << l; };
        // A pause and a resume before any install; the empty log shows that nothing listens yet.
        events.applyState(Qt::ApplicationSuspended);
        events.applyState(Qt::ApplicationActive);
        QVERIFY(log.isEmpty());
        installAppLifecycleListener(events, write);
        installAppLifecycleListener(events, write);
        events.applyState(Qt::ApplicationSuspended);
        // Removes the pause line, leaving the resume as the only thing counted. Two live listeners
        // would give the line twice.
        log.clear();
        events.applyState(Qt::ApplicationActive);
        QCOMPARE(log, QStringList{"🧹 App Resume → Restoring live tick channels..."});
    }

    void resubscriptionByRoute_data() {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("homeRegistered");
        QTest::addColumn<int>("tab");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<bool>("topMovers");
        QTest::addColumn<bool>("watchView");
        // Three subscriptions for one symbol, in the order they are expected; both single-symbol
        // pages below share them.
        const QStringList ogdc{R"({"a":"subMf","m":"c", "d":["REG_OGDC"]})",
                               R"({"a":"subMo","m":"c", "d":["REG_OGDC"]})",
                               R"({"a":"subMp","m":"c", "d":["REG_OGDC"]})"};
        QTest::newRow("buy sell") << "/BuySell" << QStringList{"REG_OGDC"} << true << 0 << ogdc
                                  << false << false;
        // The first argument is a different symbol, so taking the wrong one would give "REG_LUCK"
        // in the texts.
        QTest::newRow("order details: second argument")
            << "/OrderDetails" << QStringList{"REG_LUCK", "REG_OGDC"} << true << 0 << ogdc << false
            << false;
        // This page has no arguments; its keys come from the symbol list of the OpenPage, "HBL"
        // and "UBL", each with "REG_" put in front and joined into one request.
        QTest::newRow("portfolio")
            << "/Portfolio" << QStringList{} << true << 1
            << QStringList{R"({"a":"subMf2","m":"c", "d":["REG_HBL", "REG_UBL"]})"} << false
            << false;
        // For the home page the tab decides: 0 asks for the top movers, 1 for the watch view, and
        // 3 for neither. No feed texts are returned in these rows.
        QTest::newRow("home tab 0")
            << "/Base" << QStringList{} << true << 0 << QStringList{} << true << false;
        QTest::newRow("home tab 1")
            << "/Base" << QStringList{} << true << 1 << QStringList{} << false << true;
        QTest::newRow("home tab 3")
            << "/Base" << QStringList{} << true << 3 << QStringList{} << false << false;
        // Same route and tab as the first home row, but with no home registered even the top
        // movers are not requested.
        QTest::newRow("no home") << "/Base" << QStringList{} << false << 0 << QStringList{} << false
                                 << false;
        // A double quote in the key would end the string early inside the JSON text, so the key
        // yields no texts at all.
        QTest::newRow("refused key")
            << "/BuySell" << QStringList{"REG_\"X"} << true << 0 << QStringList{} << false << false;
    }
    void resubscriptionByRoute() {
        QFETCH(QString, route);
        QFETCH(QStringList, arguments);
        QFETCH(bool, homeRegistered);
        QFETCH(int, tab);
        QFETCH(QStringList, texts);
        QFETCH(bool, topMovers);
        QFETCH(bool, watchView);
        // The symbols are the same for every row, so rows with other routes also show that the
        // list is not used there.
        OpenPage page{route, arguments, {"HBL", "UBL"}, homeRegistered, tab};
        const PageResubscription r = resubscriptionFor(page);
        QCOMPARE(r.feedTexts, texts);
        QCOMPARE(r.requestHomeTopMovers, topMovers);
        QCOMPARE(r.resubscribeWatchView, watchView);
    }
};

QTEST_GUILESS_MAIN(TestMobileHome)
#include "test_mobile_home.moc"
