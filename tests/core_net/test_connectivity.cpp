#include "app/core/connectivity/connectivity_service.h"
#include "engine/api/clock.h"
#include "fake_connectivity_plugin.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <memory>
#include <qcoro/qcorosignal.h>
#include <qcoro/qcorotask.h>
#include <vector>

using namespace app::core;
using K = engine::ConnectivityKind;

namespace {

// A probe whose results the test hands out one by one, in any order.
class ControlledProbe final : public QObject, public InternetProbe {
    Q_OBJECT
public:
    QList<std::optional<ProbeResult>> results;
    int calls = 0;
    QCoro::Task<ProbeResult> check() override {
        const int id = calls++;
        while (results.size() <= id || !results[id])
            co_await qCoro(this, &ControlledProbe::resolved);
        ProbeResult r = *results[id];
        co_return r;
    }
    void resolve(int id, bool reachable) {
        while (results.size() <= id)
            results.append(std::nullopt);
        results[id] = ProbeResult{reachable, reachable ? QString() : QStringLiteral("refused")};
        Q_EMIT resolved();
    }
    // Answers every call at once with the same result.
    void always(bool reachable) {
        for (int i = 0; i < 64; ++i)
            resolve(i, reachable);
    }
Q_SIGNALS:
    void resolved();
};

class FakeEnvironment final : public ConnectivityEnvironment {
public:
    QString route = QStringLiteral("/Base");
    bool authRoute = false;
    bool sockets = true;
    QStringList toasts;
    int closes = 0;
    int connects = 0;
    QString currentRoute() const override { return route; }
    bool isOnAuthRoute() const override { return authRoute; }
    void showToast(const QString& text) override { toasts << text; }
    bool hasPageSetSockets() const override { return sockets; }
    QCoro::Task<> connectPageSetSockets() override {
        ++connects;
        co_return;
    }
    void closeAllPageSetSockets() override { ++closes; }
};

struct Fixture {
    FakeConnectivityPlugin plugin;
    ControlledProbe probe;
    FakeEnvironment env;
    QStringList lines;
    ConnectivityService service{plugin, probe,
                                DevLog([this](const DevLogEntry& e) { lines << e.text; }), &env};
};

} // namespace

class TestConnectivity : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void networkAvailable_data();
    void networkAvailable();
    void tcpProbe();
    void tcpProbeTimesOut();
    void tcpProbeChecksAnswerOnce_data();
    void tcpProbeChecksAnswerOnce();
    void changeEvents_data();
    void changeEvents();
    void repeatedEventDroppedAndSameResultToastsOnce();
    void olderProbeResultIsDropped();
};

void TestConnectivity::networkAvailable_data() {
    QTest::addColumn<QList<K>>("kinds");
    QTest::addColumn<bool>("fail");
    QTest::addColumn<bool>("available");
    QTest::newRow("wifi") << QList<K>{K::wifi} << false << true;
    QTest::newRow("ethernet") << QList<K>{K::ethernet} << false << true;
    QTest::newRow("mobile") << QList<K>{K::mobile} << false << true;
    QTest::newRow("vpn among others") << QList<K>{K::bluetooth, K::vpn} << false << true;
    QTest::newRow("bluetooth only") << QList<K>{K::bluetooth} << false << false;
    QTest::newRow("other") << QList<K>{K::other} << false << false;
    QTest::newRow("none") << QList<K>{K::none} << false << false;
    QTest::newRow("empty") << QList<K>{} << false << false;
    QTest::newRow("query fails") << QList<K>{K::wifi} << true << false;
}

void TestConnectivity::networkAvailable() {
    QFETCH(QList<K>, kinds);
    QFETCH(bool, fail);
    QFETCH(bool, available);
    Fixture f;
    f.plugin.kinds = kinds;
    f.plugin.failQuery = fail;
    QCOMPARE(QCoro::waitFor(f.service.isNetworkAvailable()), available);
    QCOMPARE(f.plugin.queries, 1);
}

void TestConnectivity::tcpProbe() {
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    TcpInternetProbe up(QStringLiteral("127.0.0.1"), server.serverPort());
    QCOMPARE(QCoro::waitFor(up.check()).reachable, true);

    const quint16 closedPort = server.serverPort();
    server.close();
    TcpInternetProbe down(QStringLiteral("127.0.0.1"), closedPort);
    const ProbeResult r = QCoro::waitFor(down.check());
    QVERIFY(!r.reachable);
    QVERIFY(!r.error.isEmpty());

    // Through the service: status and log lines, isOnline untouched.
    FakeConnectivityPlugin plugin;
    QStringList lines;
    ConnectivityService service(plugin, down,
                                DevLog([&](const DevLogEntry& e) { lines << e.text; }));
    QVERIFY(!QCoro::waitFor(service.probeInternet()));
    QCOMPARE(service.internetStatus(), InternetStatus::disconnected);
    QVERIFY(lines.value(0).startsWith("No internet connection detected: "));
    QTcpServer again;
    QVERIFY(again.listen(QHostAddress::LocalHost));
    TcpInternetProbe reachable(QStringLiteral("127.0.0.1"), again.serverPort());
    ConnectivityService ok(plugin, reachable,
                           DevLog([&](const DevLogEntry& e) { lines << e.text; }));
    QVERIFY(QCoro::waitFor(ok.probeInternet()));
    QCOMPARE(ok.internetStatus(), InternetStatus::connected);
    QVERIFY(!ok.isOnline());
    QCOMPARE(lines.last(), QStringLiteral("has active internet: true"));
}

void TestConnectivity::tcpProbeTimesOut() {
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    engine::FakeClock clock;
    TcpInternetProbe probe(QStringLiteral("127.0.0.1"), server.serverPort(), &clock);
    auto task = probe.check();
    // Time runs out before the event loop ever reports the connection.
    clock.advance(TcpInternetProbe::kTimeoutMs);
    const ProbeResult r = QCoro::waitFor(task);
    QVERIFY(!r.reachable);
    QCOMPARE(r.error, QStringLiteral("the connection timed out"));
    QCOMPARE(clock.pendingCount(), 0);
}

void TestConnectivity::tcpProbeChecksAnswerOnce_data() {
    QTest::addColumn<bool>("timeOutOnReport");
    QTest::addColumn<bool>("destroyProbe");
    QTest::newRow("connected") << false << false;
    QTest::newRow("probe destroyed mid-check") << false << true;
    QTest::newRow("time-out as the connection is reported") << true << false;
    QTest::newRow("time-out, probe destroyed") << true << true;
}

// Many checks at once against a loopback listener. With the time-out falling due just as a
// socket's report of its connection is being delivered, the time-out's abort reports a second
// time before the check has gone on; each check still answers exactly once, and a probe
// destroyed mid-check leaves its checks to finish on their own.
void TestConnectivity::tcpProbeChecksAnswerOnce() {
    QFETCH(bool, timeOutOnReport);
    QFETCH(bool, destroyProbe);
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    connect(&server, &QTcpServer::newConnection, &server, [&] {
        while (QTcpSocket* accepted = server.nextPendingConnection())
            accepted->deleteLater();
    });
    engine::FakeClock clock;
    struct TimeOutOnReport final : QObject {
        engine::FakeClock* clock = nullptr;
        bool eventFilter(QObject* target, QEvent* event) override {
            if (event->type() == QEvent::MetaCall && qobject_cast<QTcpSocket*>(target) &&
                target->parent() == nullptr)
                clock->advance(TcpInternetProbe::kTimeoutMs);
            return false;
        }
    } timeOut;
    timeOut.clock = &clock;
    if (timeOutOnReport)
        QCoreApplication::instance()->installEventFilter(&timeOut);
    constexpr int kRounds = 10;
    constexpr int kChecks = 20;
    for (int round = 0; round < kRounds; ++round) {
        auto probe = std::make_unique<TcpInternetProbe>(QStringLiteral("127.0.0.1"),
                                                        server.serverPort(), &clock);
        std::vector<QCoro::Task<ProbeResult>> checks;
        for (int i = 0; i < kChecks; ++i)
            checks.push_back(probe->check());
        if (destroyProbe)
            probe.reset();
        for (auto& check : checks) {
            const ProbeResult r = QCoro::waitFor(check);
            if (timeOutOnReport && !r.reachable)
                QCOMPARE(r.error, QStringLiteral("the connection timed out"));
            else
                QVERIFY2(r.reachable && r.error.isEmpty(), qPrintable(r.error));
        }
        QCOMPARE(clock.pendingCount(), 0);
    }
    // Late reports of the finished checks find nothing to resume.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QCoreApplication::instance()->removeEventFilter(&timeOut);
}

void TestConnectivity::changeEvents_data() {
    QTest::addColumn<bool>("startOnline");
    QTest::addColumn<QList<K>>("kinds");
    QTest::addColumn<bool>("reachable");
    QTest::addColumn<QString>("route");
    QTest::addColumn<bool>("authRoute");
    QTest::addColumn<bool>("endOnline");
    QTest::addColumn<QStringList>("toasts");
    QTest::addColumn<int>("closes");
    QTest::addColumn<int>("connects");

    const QString base = QStringLiteral("/Base");
    const QStringList lost{QStringLiteral("No Internet Connection")};
    QTest::newRow("bluetooth only counts as none")
        << true << QList<K>{K::bluetooth} << true << base << false << true << lost << 1 << 0;
    QTest::newRow("wifi but probe fails")
        << true << QList<K>{K::wifi} << false << base << false << false << lost << 1 << 0;
    QTest::newRow("wifi reachable connects sockets")
        << false << QList<K>{K::wifi} << true << base << false << true
        << QStringList{QStringLiteral("Connected to Internet")} << 0 << 1;
    QTest::newRow("outside /Base no toast")
        << true << QList<K>{K::none} << true << QStringLiteral("/Settings") << false << true
        << QStringList{} << 1 << 0;
    QTest::newRow("auth route keeps sockets")
        << true << QList<K>{K::wifi} << false << QStringLiteral("/Login") << true << false
        << QStringList{} << 0 << 0;
}

void TestConnectivity::changeEvents() {
    QFETCH(bool, startOnline);
    QFETCH(QList<K>, kinds);
    QFETCH(bool, reachable);
    QFETCH(QString, route);
    QFETCH(bool, authRoute);
    QFETCH(bool, endOnline);
    QFETCH(QStringList, toasts);
    QFETCH(int, closes);
    QFETCH(int, connects);
    Fixture f;
    f.env.route = QStringLiteral("/Other");
    if (startOnline)
        QCoro::waitFor(f.service.applyInternetState(true));
    f.env.connects = 0;
    f.env.route = route;
    f.env.authRoute = authRoute;
    f.probe.always(reachable);
    QSignalSpy online(&f.service, &ConnectivityService::isOnlineChanged);
    QCoro::waitFor(f.service.onConnectivityChanged(kinds));
    QCOMPARE(f.service.isOnline(), endOnline);
    QCOMPARE(online.size(), startOnline == endOnline ? 0 : 1);
    QCOMPARE(f.env.toasts, toasts);
    QCOMPARE(f.env.closes, closes);
    QCOMPARE(f.env.connects, connects);
    const bool probed = ConnectivityService::countsAsNetwork(kinds);
    QCOMPARE(f.probe.calls, probed ? 1 : 0);
    if (probed)
        QCOMPARE(f.service.internetStatus(),
                 reachable ? InternetStatus::connected : InternetStatus::disconnected);
}

void TestConnectivity::repeatedEventDroppedAndSameResultToastsOnce() {
    Fixture f;
    f.probe.always(true);
    f.service.start();
    f.plugin.change({K::wifi});
    QTRY_COMPARE(f.env.connects, 1);
    f.plugin.change({K::wifi}); // equal to the one before: dropped
    f.plugin.change({K::wifi, K::vpn});
    QTRY_COMPARE(f.probe.calls, 2);
    QCoreApplication::processEvents();
    QCOMPARE(f.env.toasts, QStringList{QStringLiteral("Connected to Internet")});
    QCOMPARE(f.env.connects, 1);
    QVERIFY(f.service.isOnline());
}

void TestConnectivity::olderProbeResultIsDropped() {
    Fixture f;
    auto first = f.service.onConnectivityChanged({K::wifi});
    auto second = f.service.onConnectivityChanged({K::ethernet});
    QCOMPARE(f.probe.calls, 2);
    f.probe.resolve(1, true);
    QCoro::waitFor(second);
    QVERIFY(f.service.isOnline());
    f.probe.resolve(0, false); // started earlier, answered later: dropped
    QCoro::waitFor(first);
    QVERIFY(f.service.isOnline());
    QCOMPARE(f.service.internetStatus(), InternetStatus::connected);
    QCOMPARE(f.env.toasts, QStringList{QStringLiteral("Connected to Internet")});

    // probeInternet gives the newer result when its own is stale.
    auto older = f.service.probeInternet();
    auto newer = f.service.probeInternet();
    f.probe.resolve(3, true);
    QVERIFY(QCoro::waitFor(newer));
    f.probe.resolve(2, false);
    QVERIFY(QCoro::waitFor(older));
    QCOMPARE(f.service.internetStatus(), InternetStatus::connected);
}

QTEST_GUILESS_MAIN(TestConnectivity)
#include "test_connectivity.moc"
