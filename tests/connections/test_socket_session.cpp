// Pure parts of the live connections: token freshness and cache, listener ports, socket URLs,
// the bootstrap's choices and the session watch's probe rules.
#include "app/connections/internet_probe.h"
#include "app/connections/session_watch.h"
#include "app/connections/socket_bootstrap.h"
#include "app/connections/socket_connection_manager.h"
#include "app/connections/socket_session_info.h"
#include "app/connections/socket_token.h"
#include "app/connections/socket_url.h"
#include "engine/api/clock.h"
#include "engine/api/preference_store.h"

#include <QCoroTask>
#include <QJsonDocument>
#include <QTcpServer>
#include <QtTest>

#include <stdexcept>

using namespace app::connections;

namespace {
// Stands in for the token service: a test sets what it answers, or makes it fail, and reads
// afterwards how often it was asked.
class FakeTokenSource : public SocketTokenSource {
public:
    SocketTokenResponse reply;
    int calls = 0;
    bool throws = false;
    // The body holds a co_return, so it is a coroutine: the exception is stored in the task and
    // reaches the caller when it awaits the result. The call is counted before the throw, so
    // failed fetches count too.
    QCoro::Task<SocketTokenResponse> fetchSocketToken() override {
        ++calls;
        if (throws)
            throw std::runtime_error("reply unreadable");
        co_return reply;
    }
};

// Answers nothing by itself. Each probe's callback is queued, and the test decides when, in what
// order and with what result it is called.
class ManualProbe : public InternetProbe {
public:
    QList<std::function<void(bool)>> pending;
    void probe(std::function<void(bool)> done) override { pending.append(std::move(done)); }
};
} // namespace

// Qt Test runs the private slots one by one. A slot whose name ends in _data fills the table for
// the slot of the same name without that ending, which then runs once per row.
class TestSocketSession : public QObject {
    Q_OBJECT
private slots:
    void freshness_data();
    void freshness();
    void cacheRoundTrip();
    void listenerPorts();
    void listenerPortTypesAreChecked_data();
    void listenerPortTypesAreChecked();
    void socketOrigin_data();
    void socketOrigin();
    void chartUrlAndCookieHost();
    void bootstrap_data();
    void bootstrap();
    void bootstrapFailureIsShown();
    void probeNeedsTwoConsecutiveFailures();
    void lateProbeResultsAreDropped();
    void tcpProbeAgainstLoopback();
};

// A token counts as fresh when its date is today's and it is less than six hours old. The rows sit
// on both sides of each limit.
void TestSocketSession::freshness_data() {
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<bool>("fresh");
    const QDate today(2026, 3, 4);
    // 08:00 to 13:59 is 5 h 59 min, the last whole minute that is still fresh. The next row is
    // exactly six hours, which is already stale, so the limit itself is excluded.
    QTest::newRow("5h59") << "2026-03-04"
                          << "08:00:00" << QDateTime(today, QTime(13, 59)) << true;
    QTest::newRow("6h00") << "2026-03-04"
                          << "08:00:00" << QDateTime(today, QTime(14, 0)) << false;
    // Only 40 minutes old, but taken before midnight: the change of date alone makes it stale.
    QTest::newRow("yesterday") << "2026-03-03"
                               << "23:30:00" << QDateTime(today, QTime(0, 10)) << false;
    // A time still ahead of the clock, here by six hours, gives a negative age, and that counts as
    // fresh as long as the date matches.
    QTest::newRow("later today") << "2026-03-04"
                                 << "15:00:00" << QDateTime(today, QTime(9, 0)) << true;
    QTest::newRow("empty record") << ""
                                  << "" << QDateTime(today, QTime(9, 0)) << false;
    // Month 13 does not exist, so the date cannot be parsed. That must read as stale even though
    // the time part is valid.
    QTest::newRow("garbage") << "2026-13-04"
                             << "08:00:00" << QDateTime(today, QTime(9, 0)) << false;
}

void TestSocketSession::freshness() {
    QFETCH(QString, date);
    QFETCH(QString, time);
    QFETCH(QDateTime, now);
    QFETCH(bool, fresh);
    QCOMPARE(isSocketTokenFresh(date, time, now), fresh);
}

void TestSocketSession::cacheRoundTrip() {
    engine::PreferenceStore prefs;
    // A store with nothing saved loads as an unsuccessful record, so callers can test success
    // instead of needing a separate check for a missing entry.
    QCOMPARE(SocketTokenCache::load(prefs).success, false);
    // The quote inside the token makes the next check cover escaping as well as the plain fields.
    SocketTokenCache c{true, "t\"k", "2026-03-04", "09:15:00"};
    // The text is compared whole, so the key order success, token, date, time is part of the
    // format. QJsonObject would sort the keys by name, with date first.
    QCOMPARE(c.toJsonText(), QStringLiteral("{\"success\":true,\"token\":\"t\\\"k\",\"date\":"
                                            "\"2026-03-04\",\"time\":\"09:15:00\"}"));
    c.save(prefs);
    const SocketTokenCache back = SocketTokenCache::load(prefs);
    QCOMPARE(back.token, c.token);
    QCOMPARE(back.success, true);
    QCOMPARE(back.time, c.time);
}

void TestSocketSession::listenerPorts() {
    // Each entry pairs a port with a short code. Here 7002 under "br" is a feed port as well, and
    // the entry for 7009 replaces it because it comes later.
    const auto info = SocketSessionInfo::fromSessionRecord(QJsonDocument::fromJson(R"({
        "listenerPorts": [
            {"listenerPortsKey": 7001, "listenerPortsValue": "pm"},
            {"listenerPortsKey": 7002, "listenerPortsValue": "br"},
            {"listenerPortsKey": 7003, "listenerPortsValue": "ch"},
            {"listenerPortsKey": 7009, "listenerPortsValue": "zz"}],
        "chartsSocketServerAddr": "charts.example.test"})")
                                                               .object());
    QVERIFY(info);
    const ServerPorts p = info->ports();
    QCOMPARE(p.message, 7001);
    QCOMPARE(p.chart, 7003);
    QCOMPARE(p.feed, 7009); // the unknown code, later in the list, wins the feed port
    QCOMPARE(info->chartsSocketServerAddr, QStringLiteral("charts.example.test"));
}

// Each row is well-formed JSON with one thing wrong in the list. One bad entry makes the whole
// record unusable; it is not skipped or replaced by a default.
void TestSocketSession::listenerPortTypesAreChecked_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::newRow("port as text") << QByteArray(
        R"({"listenerPorts":[{"listenerPortsKey":"7001","listenerPortsValue":"pm"}]})");
    QTest::newRow("code as number")
        << QByteArray(R"({"listenerPorts":[{"listenerPortsKey":7001,"listenerPortsValue":1}]})");
    // JSON has a single number type, so 7001.5 passes a plain "is it a number" test. It has to be
    // refused for not being whole.
    QTest::newRow("fractional port") << QByteArray(
        R"({"listenerPorts":[{"listenerPortsKey":7001.5,"listenerPortsValue":"pm"}]})");
    // Ports end at 65535. Cut down to 16 bits, 70000 would turn into 4464 and look like a usable
    // port.
    QTest::newRow("port out of range") << QByteArray(
        R"({"listenerPorts":[{"listenerPortsKey":70000,"listenerPortsValue":"pm"}]})");
    QTest::newRow("list not a list") << QByteArray(R"({"listenerPorts":{}})");
}

void TestSocketSession::listenerPortTypesAreChecked() {
    QFETCH(QByteArray, json);
    QVERIFY(!SocketSessionInfo::fromSessionRecord(QJsonDocument::fromJson(json).object()));
}

void TestSocketSession::socketOrigin_data() {
    QTest::addColumn<QString>("origin");
    QTest::addColumn<QString>("socket");
    QTest::newRow("https") << "https://api.example.test:8443/v1?x=1"
                           << "wss://api.example.test";
    QTest::newRow("http") << "http://127.0.0.1:8080"
                          << "ws://127.0.0.1";
    QTest::newRow("HTTPS upper") << "HTTPS://api.example.test"
                                 << "wss://api.example.test";
    // Not a usable URL, and still converted piece by piece: "https", "api" and "443//" become
    // "wss:api". A conversion through QUrl would not be bound to give this text.
    QTest::newRow("text form") << "https:api:443//"
                               << "wss:api";
}

void TestSocketSession::socketOrigin() {
    QFETCH(QString, origin);
    QFETCH(QString, socket);
    QCOMPARE(httpToSocketUrl(origin), socket);
}

void TestSocketSession::chartUrlAndCookieHost() {
    // A bare host has no scheme of its own, so it takes the one of the socket origin in the second
    // argument. The trailing slash is dropped, since a port is appended later.
    QCOMPARE(chartHostPart("charts.example.test/", "wss://api.example.test"),
             QStringLiteral("wss://charts.example.test"));
    // An address with an http scheme maps to its own socket scheme, ws, even beside a wss origin,
    // and loses its port: the chart port comes from the listener list.
    QCOMPARE(chartHostPart("http://charts.example.test:99", "wss://api.example.test"),
             QStringLiteral("ws://charts.example.test"));
    // A socket address keeps its own scheme.
    QCOMPARE(chartHostPart("wss://127.0.0.1", "wss://127.0.0.1"),
             QStringLiteral("wss://127.0.0.1"));
    QCOMPARE(chartHostPart("ws://127.0.0.1", "ws://127.0.0.1"), QStringLiteral("ws://127.0.0.1"));
    QCOMPARE(serverUrl("wss://api.example.test", 7003), QUrl("wss://api.example.test:7003"));
    // Port 0 means that no port is known. The empty URL tells the caller there is nothing to
    // connect to.
    QVERIFY(serverUrl("wss://api.example.test", 0).isEmpty());
    const QString api = QStringLiteral("https://api.example.test");
    // The host alone decides: letter case and port play no part. Hosts other than the API's pass
    // only when they are named in the third argument.
    QVERIFY(isTrustedCookieHost(QUrl("wss://API.example.test:1"), api, {}));
    QVERIFY(!isTrustedCookieHost(QUrl("wss://charts.other.test:1"), api, {}));
    QVERIFY(isTrustedCookieHost(QUrl("wss://charts.example.test:1"), api, {"charts.example.test"}));
    // The host begins with the API host's full name but goes on after it, so comparing beginnings
    // would wrongly accept it. The whole name must match.
    QVERIFY(!isTrustedCookieHost(QUrl("wss://api.example.test.evil:1"), api, {}));

    // Secure origin: every URL is wss, and a plain chart address is refused at connect.
    engine::FakeClock clock;
    DesktopSocketConnectionManager m({api, {}}, clock);
    SocketSessionInfo s;
    s.listenerPorts = {{7001, "pm"}, {7002, "br"}, {7003, "ch"}};
    s.chartsSocketServerAddr = "ws://charts.example.test";
    // The manager builds its URLs from the session's ports and chart address, so the session has
    // to be set before the checks below.
    m.setSession(s);
    QCOMPARE(m.urlOf(ServerKind::Feed), QUrl("wss://api.example.test:7002"));
    QCOMPARE(m.urlOf(ServerKind::Chart), QUrl("ws://charts.example.test:7003"));
    // The refusal comes back as false at once, and the state stays Disconnected instead of passing
    // through a connecting state. The URL itself can still be read, as the line above shows.
    QVERIFY(!m.connectServer(ServerKind::Chart));
    QCOMPARE(m.stateOf(ServerKind::Chart), SocketState::Disconnected);
}

// The first three columns and fetchOk set the scene; fetches, started, token and toast are what
// must follow. The clock in the test stands at 10:00 on the cached date, so a token of 09:00 is
// one hour old and fresh, and one of 01:00 is nine hours old and stale.
void TestSocketSession::bootstrap_data() {
    QTest::addColumn<bool>("desktop");
    QTest::addColumn<bool>("online");
    QTest::addColumn<QString>("cachedTime"); // "" = empty cache
    QTest::addColumn<bool>("fetchOk");
    QTest::addColumn<int>("fetches");
    QTest::addColumn<bool>("started");
    QTest::addColumn<QString>("token");
    QTest::addColumn<QString>("toast");
    QTest::newRow("desktop first after sign-in")
        << true << true << "" << true << 1 << true << "fresh-token"
        << "";
    QTest::newRow("desktop fresh cache connects with it")
        << true << true << "09:00:00" << true << 0 << true << "cached"
        << "";
    QTest::newRow("desktop stale cache fetches")
        << true << true << "01:00:00" << true << 1 << true << "fresh-token"
        << "";
    // The fetch would succeed here, so zero fetches shows that the network check comes first.
    // Nothing is shown to the user either.
    QTest::newRow("desktop offline opens nothing")
        << true << false << "" << true << 0 << false << ""
        << "";
    QTest::newRow("desktop refused") << true << true << "" << false << 1 << false << ""
                                     << "Socket Token no token";
    // The same stale 01:00 token that makes the desktop manager fetch is used as it is here:
    // offline, this manager prefers an old token to none.
    QTest::newRow("page set offline uses cache")
        << false << false << "01:00:00" << true << 0 << true << "cached"
        << "";
    QTest::newRow("page set refused") << false << true << "" << false << 1 << false << ""
                                      << "Socket Token no token";
}

void TestSocketSession::bootstrap() {
    QFETCH(bool, desktop);
    QFETCH(bool, online);
    QFETCH(QString, cachedTime);
    QFETCH(bool, fetchOk);
    QFETCH(int, fetches);
    QFETCH(bool, started);
    QFETCH(QString, token);
    QFETCH(QString, toast);

    engine::FakeClock clock(QDateTime(QDate(2026, 3, 4), QTime(10, 0)));
    engine::PreferenceStore prefs;
    // An empty time leaves the store untouched, which is the state after a first sign-in, not a
    // saved record with blank fields.
    if (!cachedTime.isEmpty())
        SocketTokenCache{true, "cached", "2026-03-04", cachedTime}.save(prefs);
    FakeTokenSource tokens;
    tokens.reply = fetchOk ? SocketTokenResponse{true, "fresh-token", {}, 0.1, 0}
                           : SocketTokenResponse{false, {}, "no token", 0.1, 5};
    std::unique_ptr<SocketManagerBase> m;
    const SocketManagerSettings settings{"http://127.0.0.1", {}};
    if (desktop)
        m = std::make_unique<DesktopSocketConnectionManager>(settings, clock);
    else
        m = std::make_unique<SocketConnectionManager>(settings, clock);
    // The spy must exist before run(), because the signal is emitted during it and a later spy
    // would miss it.
    QSignalSpy sequence(m.get(), &SocketManagerBase::connectSequenceFinished);
    SocketBootstrap b(*m, prefs, tokens, clock);
    // Replaces the real network check, so the result does not depend on the machine running the
    // test.
    b.setNetworkCheck([online] { return online; });
    QString shown;
    b.setToast([&](const QString& t) { shown = t; });

    // Runs an event loop until the coroutine has finished, so everything below sees the final
    // state.
    const bool ran = QCoro::waitFor(b.run());
    QCOMPARE(ran, started);
    QCOMPARE(tokens.calls, fetches);
    QCOMPARE(shown, toast);
    QCOMPARE(sequence.count(), started ? 1 : 0); // no ports set: each connect fails at once
    // Only a successful fetch writes the cache. The saved date and time come from the injected
    // clock, 10:00:00, and are what the next start judges freshness by. Rows served from the cache
    // or stopped offline skip this.
    if (fetchOk && fetches == 1) {
        const SocketTokenCache saved = SocketTokenCache::load(prefs);
        QCOMPARE(saved.token, QStringLiteral("fresh-token"));
        QCOMPARE(saved.date, QStringLiteral("2026-03-04"));
        QCOMPARE(saved.time, QStringLiteral("10:00:00"));
    }
    if (started) {
        // The token in use never shows in the log, whatever it is.
        QCOMPARE(m->log().masker().mask("x " + token), QStringLiteral("x ****"));
    }
}

// A token fetch that fails outright leaves the sockets down and tells the user what went wrong.
void TestSocketSession::bootstrapFailureIsShown() {
    engine::FakeClock clock(QDateTime(QDate(2026, 3, 4), QTime(10, 0)));
    engine::PreferenceStore prefs;
    FakeTokenSource tokens;
    tokens.throws = true;
    DesktopSocketConnectionManager m({"http://127.0.0.1", {}}, clock);
    QSignalSpy sequence(&m, &SocketManagerBase::connectSequenceFinished);
    SocketBootstrap b(m, prefs, tokens, clock);
    // A list, not a single string, so that a second message for the same failure would make the
    // comparison fail.
    QStringList shown;
    b.setToast([&](const QString& t) { shown.append(t); });
    QVERIFY(!QCoro::waitFor(b.run()));
    // The text after the prefix is the exception's own message. A refusal by the server takes
    // another path, with the prefix "Socket Token" and the server's message.
    QCOMPARE(shown, QStringList{QStringLiteral("Socket token reply unreadable")});
    QCOMPARE(sequence.count(), 0);
    // A failed fetch must leave no record behind, or the next start could take it for a usable
    // token.
    QVERIFY(!SocketTokenCache::load(prefs).success);
}

// The answers are failure, success, failure, failure. The running count of failures goes 1, 0, 1,
// 2, and only the 2 reports the session as lost.
void TestSocketSession::probeNeedsTwoConsecutiveFailures() {
    engine::FakeClock clock;
    ManualProbe probe;
    SessionWatch w(clock, &probe);
    QSignalSpy lost(&w, &SessionWatch::sessionLost);
    w.start();
    // A probe falls due every 5000 ms of the fake clock, so each advance of that length adds one
    // callback to the queue.
    clock.advance(5000);
    QCOMPARE(probe.pending.size(), 1);
    probe.pending.takeFirst()(false); // one failure is not enough
    clock.advance(5000);
    probe.pending.takeFirst()(true); // and a success resets the count
    clock.advance(5000);
    probe.pending.takeFirst()(false);
    QCOMPARE(lost.count(), 0);
    clock.advance(5000);
    probe.pending.takeFirst()(false);
    QCOMPARE(lost.count(), 1);
    QCOMPARE(lost.at(0).at(0).toString(),
             QStringLiteral("Internet connection lost — please login again"));
    QVERIFY(!w.isRunning());
    // Four more intervals pass without a probe: reporting the loss also stops the watch, so the
    // user is told once.
    clock.advance(20000);
    QVERIFY(probe.pending.isEmpty());
    QCOMPARE(lost.count(), 1);
}

// Probes can overlap, as a new one starts whether or not the last has answered. Results therefore
// count by the order in which the probes began, not by the order in which they arrive.
void TestSocketSession::lateProbeResultsAreDropped() {
    engine::FakeClock clock;
    ManualProbe probe;
    SessionWatch w(clock, &probe);
    QSignalSpy lost(&w, &SessionWatch::sessionLost);
    w.start();
    clock.advance(5000);
    clock.advance(5000);
    clock.advance(5000);
    QCOMPARE(probe.pending.size(), 3);
    // Called by index and left in the list, so that each index remains the number of its probe.
    probe.pending[0](false);
    probe.pending[2](true);  // the newest answers first: all is well
    probe.pending[1](false); // older than the applied one: dropped, not a second failure
    QCOMPARE(lost.count(), 0);
    clock.advance(5000);
    // If the late answer of probe 1 had been counted after the success, this failure would be the
    // second in a row and would end the session.
    probe.pending[3](false);
    QCOMPARE(lost.count(), 0); // one failure since the last success
}

void TestSocketSession::tcpProbeAgainstLoopback() {
    QTcpServer server;
    // Port 0 lets the system choose a free port, so parallel test runs do not collide.
    QVERIFY(server.listen(QHostAddress::LocalHost, 0));
    engine::FakeClock clock;
    TcpInternetProbe probe(QStringLiteral("127.0.0.1:%1").arg(server.serverPort()), clock);
    QCOMPARE(probe.port(), server.serverPort());
    // Empty means no answer yet, which a plain bool could not tell apart from the answer false.
    std::optional<bool> result;
    probe.probe([&](bool ok) { result = ok; });
    // The socket works in real time while the fake clock stands still, so the probe's time-out
    // cannot fire here, and the answer must come from the socket.
    QTRY_VERIFY(result.has_value());
    QCOMPARE(*result, true);

    server.close(); // refused now
    result.reset();
    probe.probe([&](bool ok) { result = ok; });
    QTRY_VERIFY(result.has_value());
    QCOMPARE(*result, false);

    // The time-out answers false once, before the socket has had any chance to answer, and the
    // socket's own late answer is not passed on a second time.
    int answers = 0;
    result.reset();
    probe.probe([&](bool ok) {
        result = ok;
        ++answers;
    });
    // No event loop runs between the probe and these advances, so the refusal from the closed port
    // cannot get in first. One millisecond short of the limit there must still be no answer.
    clock.advance(TcpInternetProbe::kTimeoutMs - 1);
    QVERIFY(!result.has_value());
    clock.advance(1);
    QVERIFY(result.has_value());
    QCOMPARE(*result, false);
    QCoreApplication::processEvents(); // the socket was dropped: nothing can answer again
    QCOMPARE(answers, 1);
}

// Creates a QCoreApplication without a GUI, which gives the sockets and coroutines their event
// loop on machines with no display.
QTEST_GUILESS_MAIN(TestSocketSession)
#include "test_socket_session.moc"
