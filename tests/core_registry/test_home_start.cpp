/*
 * Checks the start-up sequences by replacing the outside calls with lambdas that append a line to
 * one shared string list, then comparing that list with the expected order. Gate holds a coroutine
 * step open, so a test can look at the log while a load is pending and then let it run on from the
 * same thread. Expected values are literal, so a step that is added, dropped or moved shows up as
 * a list mismatch. The table-driven tests build fresh objects per row, and the gates and logs are
 * declared before the object under test because the lambdas refer to them.
 */
#include "app/core/root/home_start.h"

#include "engine/api/clock.h"
#include "engine/api/preference_store.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

#include <coroutine>
#include <stdexcept>
#include <utility>

using namespace app::core;

namespace {

// A step that stays pending until the test opens it.
class Gate {
public:
    // Returns an awaiter that points back to this gate. On a closed gate the coroutine suspends
    // and control returns to its caller; on an open one await_ready gives true and the coroutine
    // runs straight on, which is what the second start in desktopStartOrder relies on.
    auto wait() {
        struct Awaiter {
            // A plain pointer, so the gate has to outlive the coroutine that waits on it.
            Gate* gate;
            bool await_ready() const noexcept { return gate->m_open; }
            // There is one slot for a handle, so a gate serves one waiting coroutine at a time; a
            // second waiter would replace the first handle.
            void await_suspend(std::coroutine_handle<> h) { gate->m_waiting = h; }
            void await_resume() const noexcept {}
        };
        return Awaiter{this};
    }
    // Resumes the waiter inside this call, so by the time open() returns the coroutine has run to
    // its next suspension or its end, and the test can compare the log at once without an event
    // loop.
    void open() {
        m_open = true;
        // The flag is already set and the slot is emptied before the resume, so code run by the
        // resumed coroutine may wait on this gate again, and a second open() does not resume the
        // same handle twice.
        if (m_waiting)
            std::exchange(m_waiting, {}).resume();
    }

private:
    // Nothing sets this back to false: once opened, a gate lets later waits pass.
    bool m_open = false;
    std::coroutine_handle<> m_waiting;
};

// Builds the full set of desktop steps, with two loads that a test can hold open. The closures
// keep references to the caller's log and gates, not copies, so those must outlive the returned
// steps.
DesktopHomeStart::Steps desktopSteps(QStringList& log, Gate& marketTypes, Gate& symbols) {
    DesktopHomeStart::Steps s;
    s.showOverlay = [&] { log << "show overlay"; };
    s.hideOverlay = [&] { log << "hide overlay"; };
    // A lambda coroutine reaches its captures through the closure object, not through its own
    // frame. The closure therefore has to stay alive while the coroutine is suspended at the gate.
    s.loadMarketTypes = [&]() -> QCoro::Task<> {
        log << "market types";
        co_await marketTypes.wait();
        log << "market types done";
    };
    s.loadSymbolList = [&]() -> QCoro::Task<> {
        log << "symbol list";
        co_await symbols.wait();
        log << "symbol list done";
    };
    s.loadCapLockRates = [&]() -> QCoro::Task<> {
        // Has no wait, so it finishes within the call; the co_return is what makes the lambda a
        // coroutine.
        log << "cap lock";
        co_return;
    };
    s.activityLogsInitialLoad = [&] { log << "activity logs"; };
    s.outstandingInitialLoad = [&] { log << "outstanding"; };
    s.loadAccountDirectory = [&] { log << "accounts"; };
    s.startSocketManager = [&] { log << "sockets"; };
    // Stands in for taking over the stored session: it logs the user name and turns the pairs in
    // "ports" into entries. For [[4101,"pm"],[4102,"br"]] it returns two entries, 4101 with "pm"
    // and 4102 with "br".
    s.acceptSession = [&](const QJsonObject& o) {
        log << "session " + o.value("username").toString();
        QList<ListenerPortEntry> ports;
        for (const QJsonValue& v : o.value("ports").toArray())
            ports.append(
                ListenerPortEntry{v.toArray().at(0).toInt(), v.toArray().at(1).toString()});
        return ports;
    };
    s.log = [&](const QString& line) { log << "log: " + line; };
    return s;
}

} // namespace

class TestHomeStart : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The first two columns are parallel lists: ports[i] belongs to names[i], so a row needs as
    // many names as ports.
    void serverPorts_data() {
        QTest::addColumn<QList<int>>("ports");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QList<int>>("expected"); // message, feed, chart; -1 when unset
        QTest::newRow("one of each")
            << QList<int>{1, 2, 3} << QStringList{"pm", "br", "ch"} << QList<int>{1, 2, 3};
        QTest::newRow("an unknown name is the feed server")
            << QList<int>{7} << QStringList{"xyz"} << QList<int>{-1, 7, -1};
        // The order of the checks decides, not the position in the name. "chbr" holds both "ch"
        // and "br" and counts as the feed, so 5 lands there; "brpm" holds "br" and "pm" and counts
        // as the message server, so 6 lands there. The chart port stays unset.
        QTest::newRow("first match wins inside a name")
            << QList<int>{5, 6} << QStringList{"chbr", "brpm"} << QList<int>{6, 5, -1};
        // Both entries name the message server, so 9 replaces 1; entries are taken in list order.
        QTest::newRow("a later entry overrides")
            << QList<int>{1, 9} << QStringList{"pm", "pm"} << QList<int>{9, -1, -1};
        QTest::newRow("none") << QList<int>{} << QStringList{} << QList<int>{-1, -1, -1};
    }
    void serverPorts() {
        QFETCH(QList<int>, ports);
        QFETCH(QStringList, names);
        QFETCH(QList<int>, expected);
        QList<ListenerPortEntry> entries;
        for (int i = 0; i < ports.size(); ++i)
            entries.append({ports[i], names[i]});
        const ServerPorts p = serverPortsFrom(entries);
        // An unset port reads as -1, which no row uses as a real port, so "unset" and "set to a
        // wrong number" cannot be confused.
        QCOMPARE(p.messageServer.value_or(-1), expected[0]);
        QCOMPARE(p.feedServer.value_or(-1), expected[1]);
        QCOMPARE(p.chartServer.value_or(-1), expected[2]);
    }

    // Only the market types are awaited under the overlay; the symbol list runs on and is
    // followed by the cap and lock load; the log stores load on the first call only.
    void desktopStartOrder() {
        QStringList log;
        Gate marketTypes, symbols;
        DesktopHomeStart start(desktopSteps(log, marketTypes, symbols));
        // Returns as soon as the first load suspends at its gate, which is why the log holds just
        // two lines here.
        start.startUpApiCalls();
        QCOMPARE(log, (QStringList{"show overlay", "market types"}));
        marketTypes.open();
        // Opening the gate carries the start to its end in one go. "symbol list" is logged but not
        // "symbol list done", since that gate is still shut while the overlay is already hidden.
        QCOMPARE(log, (QStringList{"show overlay", "market types", "market types done",
                                   "symbol list", "activity logs", "outstanding", "accounts",
                                   "sockets", "hide overlay"}));
        log.clear();
        // The symbol load was left pending after the start had finished; its completion alone
        // brings on "cap lock".
        symbols.open();
        QCOMPARE(log, (QStringList{"symbol list done", "cap lock"}));

        log.clear();
        // Both gates are open by now, so nothing suspends and the cap and lock load comes before
        // "accounts". "activity logs" and "outstanding" are missing because they belong to the
        // first call.
        start.startUpApiCalls();
        QCOMPARE(log, (QStringList{"show overlay", "market types", "market types done",
                                   "symbol list", "symbol list done", "cap lock", "accounts",
                                   "sockets", "hide overlay"}));
    }

    void desktopStartFailureHidesTheOverlay() {
        QStringList log;
        Gate marketTypes, symbols;
        auto steps = desktopSteps(log, marketTypes, symbols);
        // The co_return after the throw is never reached, but it makes this a coroutine: the
        // exception is then kept in the task and rises where the task is awaited, not from the
        // plain call.
        steps.loadMarketTypes = []() -> QCoro::Task<> {
            throw std::runtime_error("no route to host");
            co_return;
        };
        DesktopHomeStart start(std::move(steps));
        start.startUpApiCalls();
        // The failure is logged with its text and ends the sequence: no symbol list, accounts or
        // sockets follow, yet the overlay is still hidden as the last step.
        QCOMPARE(log, (QStringList{"show overlay", "log: _basicCallingApis: no route to host",
                                   "hide overlay"}));
    }

    // The version column is the expected sessionVersion(): 0 while no session was accepted, 1
    // after one was.
    void loadUserSession_data() {
        QTest::addColumn<QString>("stored"); // "" = absent
        QTest::addColumn<int>("version");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("absent: nothing") << "" << 0 << QStringList{};
        QTest::newRow("not JSON: logged")
            << "{oops" << 0 << QStringList{"log: Error loading user session: unterminated object"};
        // "[1]" parses as JSON, so it gets past the parser and is turned down for its shape, with
        // a different message from the unparsable text above.
        QTest::newRow("a list: logged")
            << "[1]" << 0
            << QStringList{"log: Error loading user session: the session record is not an object"};
        // The log ends at "market types" because this test never opens the gate; it shows only
        // that the loads were started after the session was accepted.
        QTest::newRow("a record: held, ports taken, loads started")
            << R"({"username":"ali","ports":[[4101,"pm"],[4102,"br"]]})" << 1
            << QStringList{"session ali", "show overlay", "market types"};
    }
    void loadUserSession() {
        QFETCH(QString, stored);
        QFETCH(int, version);
        QFETCH(QStringList, expected);
        QStringList log;
        Gate marketTypes, symbols;
        DesktopHomeStart start(desktopSteps(log, marketTypes, symbols));
        engine::PreferenceStore prefs;
        // The key is written only for a non-empty text, so the "absent" row really runs against a
        // store without it.
        if (!stored.isEmpty())
            prefs.setString("user_entity", stored);
        start.loadUserSession(prefs);
        QCOMPARE(log, expected);
        QCOMPARE(start.sessionVersion(), version);
        // Ports are compared only where a session was accepted; the other rows supply none.
        if (version == 1) {
            QCOMPARE(start.ports().messageServer.value_or(0), 4101);
            QCOMPARE(start.ports().feedServer.value_or(0), 4102);
        }
    }

    void checkAppVersion_data() {
        QTest::addColumn<bool>("online");
        QTest::addColumn<QString>("cachedDate");
        QTest::addColumn<QString>("reply"); // "" = the request fails
        QTest::addColumn<QStringList>("expected");
        const QString ok = R"({"success":true,"version":"2.1.0"})";
        // The cached date equals the day of the fake clock, so the cached version is offered and
        // the reply in this row is never asked for.
        QTest::newRow("cached today: no request")
            << true << "2026-01-05" << ok << QStringList{"offer 1.0.0 over 1.0.0"};
        QTest::newRow("offline: the cached version")
            << false << "2026-01-04" << ok << QStringList{"offer 1.0.0 over 1.0.0"};
        QTest::newRow("cached yesterday: asked and stored")
            << true << "2026-01-04" << ok
            << QStringList{"GET /common/app-version", "store 2.1.0 2026-01-05 10:00:00",
                           "offer 2.1.0 over 1.0.0"};
        // The text is not in the year-month-day form of the other rows, so it does not match today
        // and leads to a request, just like an older date.
        QTest::newRow("unreadable date counts as not today")
            << true << "05/01/2026" << ok
            << QStringList{"GET /common/app-version", "store 2.1.0 2026-01-05 10:00:00",
                           "offer 2.1.0 over 1.0.0"};
        // A reply that arrives but reports no success ends the check quietly: nothing is stored,
        // offered or logged as an error, and the overlay is not touched.
        QTest::newRow("success false: nothing more")
            << true << ""
            << R"({"success":false})" << QStringList{"GET /common/app-version"};
        QTest::newRow("failure: overlay hidden and logged")
            << true << ""
            << ""
            << QStringList{"GET /common/app-version", "hide overlay", "log: AppVersion timeout"};
    }
    void checkAppVersion() {
        QFETCH(bool, online);
        QFETCH(QString, cachedDate);
        QFETCH(QString, reply);
        QFETCH(QStringList, expected);
        QStringList log;
        engine::FakeClock clock; // 2026-01-05 10:00
        MobileHomeStart::Steps s;
        s.isNetworkAvailable = [&] { return online; };
        s.readCachedAppVersion = [&] { return AppVersionRecord{"1.0.0", cachedDate, "09:00:00"}; };
        // The reply column drives three outcomes: an empty text throws inside the coroutine, so
        // the caller meets it on awaiting; other texts are parsed and returned as an object, with
        // success true or false.
        s.getAppVersion = [&]() -> QCoro::Task<QJsonObject> {
            log << "GET /common/app-version";
            if (reply.isEmpty())
                throw std::runtime_error("timeout");
            co_return QJsonDocument::fromJson(reply.toUtf8()).object();
        };
        s.storeAppVersionRecord = [&](const AppVersionRecord& r) {
            log << QStringList{"store", r.version, r.date, r.time}.join(' ');
        };
        // Logs both versions in argument order, so swapping server and installed version would
        // show: "offer 2.1.0 over 1.0.0".
        s.offerAppUpdate = [&](const QString& server, const QString& installed) {
            log << "offer " + server + " over " + installed;
        };
        s.hideOverlay = [&] { log << "hide overlay"; };
        s.log = [&](const QString& line) { log << "log: " + line; };
        MobileHomeStart start(std::move(s), clock, "1.0.0");
        start.checkAppVersion();
        QCOMPARE(log, expected);
    }

    void mobileStartUpOrder_data() {
        QTest::addColumn<bool>("marketTypesFail");
        QTest::newRow("all loads") << false;
        QTest::newRow("a failing load") << true;
    }
    void mobileStartUpOrder() {
        QFETCH(bool, marketTypesFail);
        QStringList log;
        engine::FakeClock clock;
        Gate symbols;
        MobileHomeStart::Steps s;
        // Offline keeps the version check off the request path, so no getAppVersion step is set
        // here; the offer step below merely marks in the log when the check took place.
        s.isNetworkAvailable = [] { return false; };
        s.offerAppUpdate = [&](const QString&, const QString&) { log << "version checked"; };
        s.startSockets = [&] { log << "sockets"; };
        s.loadMarketTypes = [&]() -> QCoro::Task<> {
            log << "market types";
            if (marketTypesFail)
                throw std::runtime_error("MarketType down");
            co_return;
        };
        // The one load held at a gate. Unlike on the desktop, the mobile start waits for it, so
        // what comes after it must not appear until the gate opens.
        s.loadSymbolList = [&]() -> QCoro::Task<> {
            log << "symbol list";
            co_await symbols.wait();
        };
        s.loadCapLockRates = [&]() -> QCoro::Task<> {
            log << "cap lock";
            co_return;
        };
        s.loadClientListAndDefaultAccount = [&]() -> QCoro::Task<> {
            log << "client list";
            co_return;
        };
        s.sendOnFeedServer = [&](const QString& text) { log << "feed " + text; };
        s.hideOverlay = [&] { log << "hide overlay"; };
        s.log = [&](const QString& line) { log << "log: " + line; };
        MobileHomeStart start(std::move(s), clock, "1.0.0");
        start.loadStartUpData();
        // A failing first load skips the remaining ones and the feed request, writes two log
        // lines, and still hides the overlay. The return is needed because the checks below expect
        // the symbol list to have started.
        if (marketTypesFail) {
            QCOMPARE(log, (QStringList{"version checked", "sockets", "market types",
                                       "log: ERROR: MarketType down",
                                       "log: ERROR StackTrace: loadStartUpData", "hide overlay"}));
            return;
        }
        QCOMPARE(log, (QStringList{"version checked", "sockets", "market types", "symbol list"}));
        symbols.open();
        // mid(4) leaves out the four lines compared just above, so only what the opened gate
        // released is checked: the last two loads in order, then the feed request, then hiding the
        // overlay.
        QCOMPARE(log.mid(4), (QStringList{"cap lock", "client list",
                                          R"(feed {"a":"topMovers","m":"g", "d":{"type": "byVol", )"
                                          R"("limit": 10, "feed": "mf2"}})",
                                          "hide overlay"}));
    }

    void probeReaction_data() {
        QTest::addColumn<bool>("online");
        QTest::addColumn<bool>("signInRoute");
        QTest::addColumn<bool>("registered");
        QTest::addColumn<QString>("links"); // feed, message, chart: d(isconnected) c(onnected)
        QTest::addColumn<QStringList>("expected");
        // The order matters: the open page subscribes again once the feed is connected, and the
        // market status request and header follow the message server, before the chart is
        // connected.
        QTest::newRow("online, all down: reconnect in order")
            << true << false << true << "ddd"
            << QStringList{"connect feed",    "resubscribe",
                           "connect message", "message {\"a\":\"mktStatus\",\"m\":\"g\"}",
                           "header",          "connect chart"};
        QTest::newRow("online, only the chart down")
            << true << false << true << "ccd" << QStringList{"connect chart"};
        QTest::newRow("online on a sign-in route: nothing")
            << true << true << true << "ddd" << QStringList{};
        QTest::newRow("manager not registered: nothing")
            << true << false << false << "ddd" << QStringList{};
        // A single live link is enough to close everything; with "ddd" in the next row there is
        // nothing to close and no call is made.
        QTest::newRow("offline, one connected: close all")
            << false << false << true << "dcd" << QStringList{"close all"};
        QTest::newRow("offline, none connected: nothing")
            << false << false << true << "ddd" << QStringList{};
        // The sign-in route wins over the connection state: even three live links are left alone.
        QTest::newRow("offline on a sign-in route closes nothing")
            << false << true << true << "ccc" << QStringList{};
    }
    void probeReaction() {
        QFETCH(bool, online);
        QFETCH(bool, signInRoute);
        QFETCH(bool, registered);
        QFETCH(QString, links);
        QFETCH(QStringList, expected);
        QStringList log;
        // Maps a server to its letter in links, so it has to keep the feed, message, chart order
        // that the rows are written in.
        auto index = [](SocketServer s) {
            return s == SocketServer::Feed ? 0 : s == SocketServer::Message ? 1 : 2;
        };
        auto name = [](SocketServer s) {
            return s == SocketServer::Feed      ? "feed"
                   : s == SocketServer::Message ? "message"
                                                : "chart";
        };
        ProbeReactionSteps steps;
        steps.linkState = [&](SocketServer s) {
            return links[index(s)] == 'c' ? ServerLink::Connected : ServerLink::Disconnected;
        };
        // Flips the letter to 'c', so a later linkState call sees the server as connected. links
        // is this test's own fetched copy, so the row itself does not change.
        steps.connect = [&](SocketServer s) -> QCoro::Task<> {
            log << QStringLiteral("connect %1").arg(QLatin1String(name(s)));
            links[index(s)] = 'c';
            co_return;
        };
        steps.resubscribeOpenPage = [&] { log << "resubscribe"; };
        steps.sendOnMessageServer = [&](const QString& t) { log << "message " + t; };
        steps.refreshBasePageHeader = [&] { log << "header"; };
        steps.closeAllSockets = [&] { log << "close all"; };
        // The second and third arguments get the same value, so these rows cover only both true or
        // both false, never a mix.
        reactToInternetProbe(online, registered, registered, signInRoute, steps);
        QCOMPARE(log, expected);
    }
};

// Starts the tests with a core application and no GUI, which is enough as no widget is created
// here.
QTEST_GUILESS_MAIN(TestHomeStart)
#include "test_home_start.moc"
