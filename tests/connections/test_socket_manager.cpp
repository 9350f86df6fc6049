// The socket managers against three WebSocket servers on 127.0.0.1.
#include "app/connections/connectivity_retry_gate.h"
#include "app/connections/session_watch.h"
#include "app/connections/socket_connection_manager.h"
#include "app/connections/socket_messages.h"
#include "app/core/connectivity/connectivity_service.h"
#include "core_net/fake_connectivity_plugin.h"
#include "engine/api/clock.h"
#include "ws_test_server.h"

#include <QtTest>
#include <memory>

using namespace app::connections;
namespace sm = app::connections::socket_messages;

namespace {
struct Servers {
    WsTestServer feed{"fs"};
    WsTestServer message{"ms"};
    WsTestServer chart{"cs"};
    QStringList acceptOrder;

    bool listen() {
        if (!feed.listen() || !message.listen() || !chart.listen())
            return false;
        QObject::connect(&feed, &WsTestServer::accepted, [this] { acceptOrder << "feed"; });
        QObject::connect(&message, &WsTestServer::accepted, [this] { acceptOrder << "message"; });
        QObject::connect(&chart, &WsTestServer::accepted, [this] { acceptOrder << "chart"; });
        return true;
    }
    SocketSessionInfo session(const QString& chartAddr = QStringLiteral("127.0.0.1")) const {
        SocketSessionInfo s;
        s.listenerPorts = {{message.port(), "pm"}, {feed.port(), "br"}, {chart.port(), "ch"}};
        s.chartsSocketServerAddr = chartAddr;
        return s;
    }
};

template <typename Manager>
std::unique_ptr<Manager> makeManager(Servers& servers, engine::Clock& clock,
                                     const QString& origin = QStringLiteral("http://127.0.0.1"),
                                     const QString& chartAddr = QStringLiteral("127.0.0.1")) {
    auto m = std::make_unique<Manager>(SocketManagerSettings{origin, {}}, clock);
    m->setSession(servers.session(chartAddr));
    m->setToken(QStringLiteral("sock-token-1"));
    m->setCookieProvider([] { return QStringLiteral("JSESSIONID=abc123; lb=node7"); });
    return m;
}

// A reachability check that answers at once with what the test set.
class SetProbe final : public app::core::InternetProbe {
public:
    bool reachable = true;
    QCoro::Task<app::core::ProbeResult> check() override { co_return {reachable, {}}; }
};

// Processes events until the condition holds (network events, not clock time).
bool waitFor(const std::function<bool()>& condition) {
    for (int i = 0; i < 500 && !condition(); ++i)
        QTest::qWait(10);
    return condition();
}
} // namespace

class TestSocketManager : public QObject {
    Q_OBJECT
private slots:
    void connectsInOrderAuthenticatesThenMarketStatus_data();
    void connectsInOrderAuthenticatesThenMarketStatus();
    void chartCookiesOnlyForTheApiHost();
    void feedLinkFollowsHf();
    void heartbeatsAnsweredOnPageSetOnly();
    void kindsAcceptedOnlyFromTheirServer();
    void abortRetriesWithDelaysAndResubscribesOnceOpen();
    void closeAllSuppressesRetries();
    void noRetryWhileOfflineThenRetriedWhenBack();
    void sessionWatchSignsOutOnceWhenAServerIsLost();
    void connectAndWaitEndsWithTheAttempt();
    void refusedServerEndsTheSequenceOnce();
    void sendWithoutAChannel_data();
    void sendWithoutAChannel();
};

void TestSocketManager::refusedServerEndsTheSequenceOnce() {
    // Plain ws for the chart while the API is https: the chart link is refused at once. The
    // sequence must end once, not restart itself from inside its own open call.
    Servers servers;
    QVERIFY(servers.listen());
    engine::FakeClock clock;
    auto m = makeManager<DesktopSocketConnectionManager>(
        servers, clock, QStringLiteral("https://127.0.0.1"), QStringLiteral("ws://127.0.0.1"));
    QSignalSpy finished(m.get(), &SocketManagerBase::connectSequenceFinished);
    m->connectAll();
    // wss to these plain servers never completes: the handshake time-outs end those attempts.
    for (int i = 0; i < 3 && finished.count() == 0; ++i) {
        QTest::qWait(100);
        clock.advance(SocketConnection::kDefaultHandshakeTimeoutMs);
    }
    QVERIFY(waitFor([&] { return finished.count() >= 1; }));
    QTest::qWait(100);
    QCOMPARE(finished.count(), 1);
    QVERIFY(m->stateOf(ServerKind::Chart) != SocketState::Connecting);
}

void TestSocketManager::sendWithoutAChannel_data() {
    QTest::addColumn<bool>("desktop");
    QTest::addColumn<int>("server");
    for (const auto& [name, server] :
         {std::pair{"feed", ServerKind::Feed}, std::pair{"message", ServerKind::Message},
          std::pair{"chart", ServerKind::Chart}}) {
        QTest::addRow("desktop, %s", name) << true << int(server);
        QTest::addRow("page set, %s", name) << false << int(server);
    }
}

// Nothing goes out without a channel; the page set still writes the "Send" entry of the text,
// the desktop does not.
void TestSocketManager::sendWithoutAChannel() {
    QFETCH(bool, desktop);
    QFETCH(int, server);
    Servers servers;
    QVERIFY(servers.listen());
    engine::FakeClock clock;
    std::unique_ptr<SocketManagerBase> m;
    if (desktop)
        m = makeManager<DesktopSocketConnectionManager>(servers, clock);
    else
        m = makeManager<SocketConnectionManager>(servers, clock);
    const QString text = QStringLiteral(R"({"a":"subMf","d":["REG_OGDC"]})");
    QVERIFY(!m->send(ServerKind(server), text));
    QStringList sent;
    for (const SocketLogEntry& e : m->log().entries())
        if (e.direction == u"Send")
            sent << e.text;
    QCOMPARE(sent, desktop ? QStringList() : QStringList{text});
    QTest::qWait(50);
    QCOMPARE(servers.acceptOrder, QStringList());
}

void TestSocketManager::connectsInOrderAuthenticatesThenMarketStatus_data() {
    QTest::addColumn<bool>("desktop");
    QTest::newRow("desktop") << true;
    QTest::newRow("page set") << false;
}

void TestSocketManager::connectsInOrderAuthenticatesThenMarketStatus() {
    QFETCH(bool, desktop);
    Servers servers;
    QVERIFY(servers.listen());
    engine::FakeClock clock;
    std::unique_ptr<SocketManagerBase> m;
    if (desktop)
        m = makeManager<DesktopSocketConnectionManager>(servers, clock);
    else
        m = makeManager<SocketConnectionManager>(servers, clock);
    QSignalSpy done(m.get(), &SocketManagerBase::connectSequenceFinished);
    m->connectAll();
    QVERIFY(done.wait());
    QVERIFY(servers.message.waitForFrames(2));
    QVERIFY(servers.chart.waitForFrames(1));

    const QString auth =
        QStringLiteral(R"({"a":"authStatus","m":"u","d":{"token": "sock-token-1"}})");
    QCOMPARE(servers.acceptOrder, (QStringList{"feed", "message", "chart"}));
    QCOMPARE(servers.feed.peer(0).frames, QStringList{auth});
    QCOMPARE(servers.message.peer(0).frames, (QStringList{auth, sm::marketStatus()}));
    QCOMPARE(servers.chart.peer(0).frames, QStringList{auth});
    for (WsTestServer* s : {&servers.feed, &servers.message, &servers.chart})
        QCOMPARE(s->peer(0).cookie, QByteArray("JSESSIONID=abc123; lb=node7"));

    // The sends, in the order they went out: three authentications, then the market status; the
    // token and cookie values never show in the log.
    QStringList sent;
    for (const SocketLogEntry& e : m->log().entries()) {
        if (e.direction == u"Send")
            sent << e.label.section(u' ', 0, 0) + u' ' + e.text;
    }
    const QString masked = QStringLiteral(R"({"a":"authStatus","m":"u","d":{"token": "****"}})");
    QCOMPARE(sent, (QStringList{"FS " + masked, "MS " + masked, "CS " + masked,
                                "MS " + sm::marketStatus()}));
    QCOMPARE(m->stateOf(ServerKind::Chart), SocketState::Connected);
    QCOMPARE(m->links().messageLink(), true);
    // Both chart flags come up with the socket; the page set's tells its symbol page.
    QCOMPARE(m->links().chartLink(), true);
    // The desktop feed link waits for the server's "hf"; the page set's follows the socket.
    QCOMPARE(m->links().feedLink(), !desktop);
}

void TestSocketManager::chartCookiesOnlyForTheApiHost() {
    Servers servers;
    QVERIFY(servers.listen());
    engine::FakeClock clock;
    // The API host is "localhost"; the chart server is addressed as 127.0.0.1, another host name.
    auto m = makeManager<DesktopSocketConnectionManager>(servers, clock, "http://localhost",
                                                         "127.0.0.1");
    QCOMPARE(m->urlOf(ServerKind::Chart).host(), QStringLiteral("127.0.0.1"));
    QVERIFY(m->connectServer(ServerKind::Chart));
    QVERIFY(servers.chart.waitForFrames(1));
    QVERIFY(servers.chart.peer(0).cookie.isEmpty());
}

void TestSocketManager::feedLinkFollowsHf() {
    Servers servers;
    QVERIFY(servers.listen());
    engine::FakeClock clock;
    auto m = makeManager<DesktopSocketConnectionManager>(servers, clock);
    QVERIFY(m->connectServer(ServerKind::Feed));
    QVERIFY(servers.feed.waitForFrames(1));
    QVERIFY(!m->links().feedLink());
    QSignalSpy changed(&m->links(), &ServerLinks::changed);
    servers.feed.sendToAll(R"({"t":"hf","d":"1"})");
    QVERIFY(changed.wait());
    QVERIFY(m->links().feedLink());
    servers.feed.sendToAll(R"({"t":"hf","d":"0"})");
    QVERIFY(changed.wait());
    QVERIFY(!m->links().feedLink());
    servers.feed.sendToAll(R"({"t":"hf","d":"1"})");
    QVERIFY(changed.wait());
    // A lost feed socket drops the link whatever "hf" said last.
    servers.feed.abortAll();
    QVERIFY(changed.wait());
    QVERIFY(!m->links().feedLink());
}

void TestSocketManager::heartbeatsAnsweredOnPageSetOnly() {
    Servers servers;
    QVERIFY(servers.listen());
    engine::FakeClock clock;
    auto page = makeManager<SocketConnectionManager>(servers, clock);
    QSignalSpy done(page.get(), &SocketManagerBase::connectSequenceFinished);
    page->connectAll();
    QVERIFY(done.wait());
    QVERIFY(servers.chart.waitForFrames(1));
    servers.chart.sendToAll(R"({"t":"hb","d":"ping"})");
    QVERIFY(servers.chart.waitForFrames(2));
    QCOMPARE(servers.chart.peer(0).frames.last(), QStringLiteral(R"({"a":"hb", "m":"c"})"));
    // Received frames are in the page set's socket log.
    bool logged = false;
    for (const SocketLogEntry& e : page->log().entries())
        logged |= e.direction == u"Received" && e.text.contains(u"\"hb\"");
    QVERIFY(logged);
    // After sign-out, frames that still arrive are ignored: the heartbeat before the server's
    // close (which reaches the client after it, on the same stream) gets no answer.
    auto answers = [&] {
        int n = 0;
        for (const SocketLogEntry& e : page->log().entries())
            n += e.direction == u"Send" && e.text.contains(u"\"hb\"");
        return n;
    };
    QCOMPARE(answers(), 1);
    QCOMPARE(page->stateOfServer("Message Server"), SocketState::Connected);
    QCOMPARE(page->stateOfServer("Quote Server"), SocketState::Disconnected);
    page->setSignedOut(true);
    QSignalSpy lost(&page->connection(ServerKind::Chart), &SocketConnection::lost);
    servers.chart.sendToAll(R"({"t":"hb","d":"ping"})");
    servers.chart.peer(0).socket->close();
    QVERIFY(lost.wait());
    QCOMPARE(answers(), 1);
    page->closeAll();

    // The desktop does not answer heartbeats.
    Servers other;
    QVERIFY(other.listen());
    auto desk = makeManager<DesktopSocketConnectionManager>(other, clock);
    QVERIFY(desk->connectServer(ServerKind::Chart));
    QVERIFY(other.chart.waitForFrames(1));
    int seen = 0;
    desk->dispatcher().on("hb", [&](const FeedMessage&) { ++seen; });
    other.chart.sendToAll(R"({"t":"hb","d":"ping"})");
    QVERIFY(waitFor([&] { return seen == 1; }));
    QCOMPARE(other.chart.peer(0).frames.size(), 1);
}

void TestSocketManager::kindsAcceptedOnlyFromTheirServer() {
    Servers servers;
    QVERIFY(servers.listen());
    engine::FakeClock clock;
    auto m = makeManager<DesktopSocketConnectionManager>(servers, clock);
    QSignalSpy done(m.get(), &SocketManagerBase::connectSequenceFinished);
    m->connectAll();
    QVERIFY(done.wait());
    QVERIFY(servers.chart.waitForFrames(1));
    QStringList got;
    for (const char* kind : {"pm", "mf", "cr"})
        m->dispatcher().on(kind, [&got, kind](const FeedMessage& f) {
            got << QString::fromLatin1(kind) + u'@' + serverName(f.server);
        });
    QSignalSpy rejected(&m->dispatcher(), &FeedDispatcher::rejected);
    // An order status from the feed server and a tick from the chart server are refused.
    servers.feed.sendToAll(R"({"t":"pm","d":"ORDER_STATUS=FILLED|"})");
    servers.chart.sendToAll(R"({"t":"mf","d":["ABC","REG"]})");
    servers.message.sendToAll(R"({"t":"pm","d":"ORDER_STATUS=FILLED|"})");
    servers.feed.sendToAll(R"({"t":"mf","d":["ABC","REG"]})");
    servers.chart.sendToAll(R"({"t":"cr","d":[]})");
    QVERIFY(waitFor([&] { return got.size() == 3 && rejected.count() == 2; }));
    got.sort();
    QCOMPARE(got, (QStringList{"cr@Chart Server", "mf@Feed Server", "pm@Message Server"}));
}

void TestSocketManager::abortRetriesWithDelaysAndResubscribesOnceOpen() {
    Servers servers;
    QVERIFY(servers.listen());
    engine::FakeClock clock;
    auto m = makeManager<DesktopSocketConnectionManager>(servers, clock);
    const QString watch = sm::subscribeMarketFeed({"REG_OGDC"});
    const QString movers = sm::topMovers("byVol");
    QList<SocketState> stateWhenResubscribing;
    // Both the top movers and the market watch re-subscribe after a feed reconnect.
    m->addResubscriber(ServerKind::Feed, [&] {
        stateWhenResubscribing << m->stateOf(ServerKind::Feed);
        m->sendOnFeedServer(movers);
    });
    m->addResubscriber(ServerKind::Feed, [&] { m->sendOnFeedServer(watch); });
    QSignalSpy done(m.get(), &SocketManagerBase::connectSequenceFinished);
    m->connectAll();
    QVERIFY(done.wait());
    m->sendOnFeedServer(watch);
    QVERIFY(servers.feed.waitForFrames(2));

    // Feed lost: retried after 10 s, then (lost again before open) after 20 s.
    servers.feed.stopListening();
    servers.feed.abortAll();
    QVERIFY(waitFor([&] { return m->stateOf(ServerKind::Feed) == SocketState::Retrying; }));
    QCOMPARE(m->connection(ServerKind::Feed).retryCount(), 1);
    clock.advance(9999);
    QCOMPARE(m->stateOf(ServerKind::Feed), SocketState::Retrying);
    clock.advance(1);
    QCOMPARE(m->stateOf(ServerKind::Feed), SocketState::Connecting);
    QVERIFY(waitFor([&] { return m->stateOf(ServerKind::Feed) == SocketState::Retrying; }));
    QCOMPARE(m->connection(ServerKind::Feed).retryCount(), 2);
    QVERIFY(servers.feed.listen());
    clock.advance(19999);
    QCOMPARE(servers.feed.peerCount(), 1);
    clock.advance(1);
    QVERIFY(servers.feed.waitForPeers(2));
    QVERIFY(servers.feed.waitForFrames(5));
    QCOMPARE(servers.feed.lastPeer().frames,
             (QStringList{sm::authStatus("sock-token-1"), movers, watch}));
    QCOMPARE(stateWhenResubscribing, QList<SocketState>{SocketState::Connected});
    QCOMPARE(m->connection(ServerKind::Feed).retryCount(), 0);

    // The message server re-sends the market status after its own reconnect.
    servers.message.abortAll();
    QVERIFY(waitFor([&] { return m->stateOf(ServerKind::Message) == SocketState::Retrying; }));
    clock.advance(10000);
    QVERIFY(servers.message.waitForPeers(2));
    QVERIFY(waitFor([&] { return servers.message.lastPeer().frames.size() == 2; }));
    QCOMPARE(servers.message.lastPeer().frames.last(), sm::marketStatus());
}

void TestSocketManager::closeAllSuppressesRetries() {
    Servers servers;
    QVERIFY(servers.listen());
    engine::FakeClock clock;
    auto m = makeManager<SocketConnectionManager>(servers, clock);
    QSignalSpy done(m.get(), &SocketManagerBase::connectSequenceFinished);
    m->connectAll();
    QVERIFY(done.wait());
    m->closeAll();
    for (int i = 0; i < kServerCount; ++i)
        QCOMPARE(m->stateOf(ServerKind(i)), SocketState::Disconnected);
    QCOMPARE(clock.pendingCount(), 0);
    // The servers see the sockets go; nothing comes back, even after the longest delay.
    QVERIFY(waitFor([&] {
        return !servers.feed.peer(0).socket ||
               servers.feed.peer(0).socket->state() == QAbstractSocket::UnconnectedState;
    }));
    clock.advance(120000);
    QCOMPARE(servers.feed.peerCount() + servers.message.peerCount() + servers.chart.peerCount(), 3);
    QVERIFY(!m->links().feedLink());
    QVERIFY(!m->links().messageLink());
    QVERIFY(!m->links().chartLink());
}

void TestSocketManager::sessionWatchSignsOutOnceWhenAServerIsLost() {
    Servers servers;
    QVERIFY(servers.listen());
    engine::FakeClock clock;
    auto m = makeManager<DesktopSocketConnectionManager>(servers, clock);
    // A chart server drop alone is no reason to sign out.
    SessionWatch watch(clock, nullptr);
    watch.setManager(m.get());
    QSignalSpy lost(&watch, &SessionWatch::sessionLost);
    // Installed before the feed ever connected: it must not fire for a feed that was never up.
    watch.start();
    clock.advance(SessionWatch::kIntervalMs);
    QVERIFY(watch.watchersInstalled());
    m->connectServer(ServerKind::Chart);
    QVERIFY(servers.chart.waitForFrames(1));
    servers.chart.abortAll();
    QVERIFY(waitFor([&] { return m->stateOf(ServerKind::Chart) == SocketState::Retrying; }));
    QCOMPARE(lost.count(), 0);

    QSignalSpy done(m.get(), &SocketManagerBase::connectSequenceFinished);
    m->connectAll();
    QVERIFY(done.wait());
    QCOMPARE(lost.count(), 0);
    servers.feed.abortAll();
    QVERIFY(lost.wait());
    QCOMPARE(lost.at(0).at(0).toString(),
             QStringLiteral("Feed server connection lost — please login again"));
    servers.message.abortAll();
    QVERIFY(waitFor([&] { return m->stateOf(ServerKind::Message) != SocketState::Connected; }));
    QCOMPARE(lost.count(), 1);

    // A fresh watch names the trading server when the message server goes.
    SessionWatch second(clock, nullptr);
    second.setManager(m.get());
    QSignalSpy lost2(&second, &SessionWatch::sessionLost);
    clock.advance(10000); // message reconnects
    QVERIFY(waitFor([&] { return m->stateOf(ServerKind::Message) == SocketState::Connected; }));
    second.start();
    clock.advance(SessionWatch::kIntervalMs);
    servers.message.abortAll();
    QVERIFY(lost2.wait());
    QCOMPARE(lost2.at(0).at(0).toString(),
             QStringLiteral("Trading server connection lost — please login again"));
}

void TestSocketManager::connectAndWaitEndsWithTheAttempt() {
    Servers servers;
    QVERIFY(servers.listen());
    engine::FakeClock clock;
    auto m = makeManager<SocketConnectionManager>(servers, clock);
    QList<SocketState> ended;
    auto record = [&](SocketState s) { ended << s; };
    m->connectServerThen(ServerKind::Message, record);
    QVERIFY(ended.isEmpty()); // the handshake is still running
    QVERIFY(waitFor([&] { return ended.size() == 1; }));
    QCOMPARE(ended.last(), SocketState::Connected);
    m->connectServerThen(ServerKind::Message, record); // already connected: at once
    QCOMPARE(ended.size(), 2);
    QCOMPARE(ended.last(), SocketState::Connected);
    servers.feed.stopListening();
    m->connectServerThen(ServerKind::Feed, record);
    QVERIFY(waitFor([&] { return ended.size() == 3; }));
    QCOMPARE(ended.last(), SocketState::Disconnected); // refused, then a retry is armed
    QCOMPARE(m->stateOf(ServerKind::Feed), SocketState::Retrying);
}

void TestSocketManager::noRetryWhileOfflineThenRetriedWhenBack() {
    Servers servers;
    QVERIFY(servers.listen());
    engine::FakeClock clock;
    auto m = makeManager<DesktopSocketConnectionManager>(servers, clock);
    FakeConnectivityPlugin plugin;
    SetProbe probe;
    app::core::ConnectivityService connectivity(plugin, probe, app::core::DevLog());
    auto* gate = new ConnectivityRetryGate(*m, connectivity);
    QSignalSpy done(m.get(), &SocketManagerBase::connectSequenceFinished);
    m->connectAll();
    QVERIFY(done.wait());
    QVERIFY(servers.feed.waitForPeers(1));

    // Nothing said yet: a lost link is retried as always.
    servers.feed.abortAll();
    QVERIFY(waitFor([&] { return m->stateOf(ServerKind::Feed) == SocketState::Retrying; }));

    // Offline: the due retry does not dial, and a newly lost link arms nothing.
    QCoro::waitFor(connectivity.applyInternetState(true));
    probe.reachable = false;
    QVERIFY(!QCoro::waitFor(connectivity.probeInternet()));
    QCoro::waitFor(connectivity.applyInternetState(false));
    QVERIFY(gate->isOffline());
    clock.advance(60000);
    QCOMPARE(m->stateOf(ServerKind::Feed), SocketState::Disconnected);
    servers.message.abortAll();
    QVERIFY(waitFor([&] { return m->stateOf(ServerKind::Message) == SocketState::Disconnected; }));
    QCOMPARE(clock.pendingCount(), 0);
    QCOMPARE(servers.feed.peerCount(), 1);
    QCOMPARE(servers.message.peerCount(), 1);

    // Back online: both are dialled at once, without waiting out a back-off.
    QCoro::waitFor(connectivity.applyInternetState(true));
    QVERIFY(!gate->isOffline());
    QVERIFY(servers.feed.waitForPeers(2));
    QVERIFY(servers.message.waitForPeers(2));
    QVERIFY(waitFor([&] { return m->stateOf(ServerKind::Feed) == SocketState::Connected; }));
    QCOMPARE(servers.feed.lastPeer().frames.value(0), sm::authStatus("sock-token-1"));
}

QTEST_GUILESS_MAIN(TestSocketManager)
#include "test_socket_manager.moc"
