// The wiring between the live connections and the market watch, against WebSocket servers in
// the test: the quote conversion, the watch's and the movers panel's feed across a feed loss,
// and the session-side control closing everything for good.
#include "app/connections/live_connections.h"
#include "app/connections/socket_messages.h"
#include "app/core/app_instance.h"
#include "app/desktop/top_movers_hookup.h"
#include "app/market/top_movers.h"
#include "app/market/top_movers_live.h"
#include "app/session/live_socket_control.h"
#include "app/watch/live_watch_adapters.h"
#include "connections/ws_test_server.h"
#include "engine/api/clock.h"
#include "live_window.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

using namespace app::connections;
using app::session::LiveSocketControl;
using app::watch::QuoteField;
using app::watch::SocketFeedSubscriber;

namespace {

struct Servers {
    WsTestServer feed{"feed"};
    WsTestServer message{"message"};
    WsTestServer chart{"chart"};
    bool listen() { return feed.listen() && message.listen() && chart.listen(); }
    SocketSessionInfo session() const {
        SocketSessionInfo s;
        s.listenerPorts = {{message.port(), "pm"}, {feed.port(), "br"}, {chart.port(), "ch"}};
        s.chartsSocketServerAddr = "ws://127.0.0.1";
        return s;
    }
};

// A window's instance on the fake clock; nothing here reaches the REST side.
struct Window {
    QTemporaryDir dir;
    engine::FakeClock clock;
    app::core::AppInstance app{nullptr, clock};
    std::unique_ptr<LiveConnections> connections;

    Window() {
        app.setFlavor(app::core::FlavorTypes::orvex);
        app.openPreferenceStore(dir.filePath("prefs.json"));
        app.loadConfig(livetest::writeConfig(dir.path(), 1));
        connections = std::make_unique<LiveConnections>(app);
    }
    bool connect(Servers& s) {
        connections->manager().setSession(s.session());
        connections->manager().setToken("tok");
        connections->manager().connectAll();
        return s.feed.waitForPeers(1) && s.message.waitForPeers(1) && s.chart.waitForPeers(1) &&
               QTest::qWaitFor([&] {
                   return connections->manager().stateOf(ServerKind::Chart) ==
                          SocketState::Connected;
               });
    }
};

QStringList framesOfAction(const QStringList& frames, const QString& action) {
    QStringList out;
    for (const QString& f : frames)
        if (f.startsWith(QStringLiteral("{\"a\":\"") + action + '"'))
            out.append(f);
    return out;
}

// A top-30 answer of the feed server: one row per symbol of the regular market.
QString topThirtyAnswer(const QStringList& symbols) {
    QJsonArray rows;
    for (const QString& symbol : symbols) {
        QJsonArray a;
        for (int i = 0; i < 24; ++i)
            a.append(QStringLiteral("%1").arg(i));
        a[0] = symbol;
        a[1] = QStringLiteral("REG");
        rows.append(a);
    }
    const QJsonObject m{{"t", "mmf"}, {"d", rows}, {"id", "top30"}};
    return QString::fromUtf8(QJsonDocument(m).toJson(QJsonDocument::Compact));
}

QStringList symbolsOf(const QList<SymbolQuote>& rows) {
    QStringList out;
    for (const SymbolQuote& q : rows)
        out << q.symbolCode;
    out.sort();
    return out;
}

// Cuts the feed socket and lets the desktop's 10 s retry open the next one.
bool cutAndReconnectFeed(Servers& s, engine::FakeClock& clock, LiveConnections& live) {
    const int peers = s.feed.peerCount();
    s.feed.abortAll();
    if (!QTest::qWaitFor(
            [&] { return live.manager().stateOf(ServerKind::Feed) == SocketState::Retrying; }))
        return false;
    clock.advance(10000);
    return s.feed.waitForPeers(peers + 1) && QTest::qWaitFor([&] {
               return live.manager().stateOf(ServerKind::Feed) == SocketState::Connected;
           });
}

} // namespace

class TestLiveWiring : public QObject {
    Q_OBJECT
private slots:
    void quoteFieldsConvertOneToOne();
    void watchSubscriptionsWaitForTheSocketAndFollowReconnects();
    void topMoversRankingAskedAgainAfterFeedReconnect();
    void signOutClosesForGoodAndManagerIdFollowsRemoval();
    void refusedTokensAreDroppedThenTheUserIsTold();
};

// Every field lands in the quote field of the same name: a swapped pair fails here.
void TestLiveWiring::quoteFieldsConvertOneToOne() {
    SymbolQuote q{"marketCode",
                  "symbolCode",
                  "symbolName",
                  "symbolImg",
                  "lastTradePrice",
                  "netChange",
                  "netChangePercentage",
                  "totalTrades",
                  "lastTradeVolume",
                  "lastTradeTime",
                  "volume",
                  "avgPrice",
                  "highPrice",
                  "lowPrice",
                  "upperPrice",
                  "lowerPrice",
                  "bidPrice",
                  "askPrice",
                  "lastDayClosingPrice",
                  "openPrice",
                  "bidVolume",
                  "askVolume",
                  "securityStatus",
                  "isSharia",
                  "aggregateBuyVol",
                  "aggregateBuyPrice",
                  "aggregateSellPrice",
                  "aggregateSellVol"};
    const app::watch::QuoteTick t = app::watch::toQuoteTick(q);
    for (int i = 0; i < app::watch::kQuoteFieldCount; ++i)
        QCOMPARE(t.get(QuoteField(i)), app::watch::quoteFieldName(QuoteField(i)));
    QCOMPARE(t.key(), q.key());
}

void TestLiveWiring::watchSubscriptionsWaitForTheSocketAndFollowReconnects() {
    Servers s;
    QVERIFY(s.listen());
    Window w;
    SocketFeedSubscriber feed(w.connections->manager());
    // Before any socket: nothing is queued or sent, the keys are kept.
    feed.subscribe({"REG_OGDC", "FUT_OGDC-JAN"}, "wl");
    QCOMPARE(feed.keysOf("wl"), QStringList({"REG_OGDC", "FUT_OGDC-JAN"}));
    QVERIFY(w.connect(s));
    QVERIFY(s.feed.waitForFrames(2));
    QCOMPARE(s.feed.peer(0).frames.first(), socket_messages::authStatus("tok"));
    QCOMPARE(framesOfAction(s.feed.peer(0).frames, "subMf"),
             QStringList{socket_messages::subscribeKeysFeed({"REG_OGDC", "FUT_OGDC-JAN"}, "wl")});

    // Changes while open go out at once.
    feed.subscribe({"REG_PPL"}, "wl");
    feed.unsubscribe({"REG_OGDC"});
    QVERIFY(s.feed.waitForFrames(4));
    QCOMPARE(s.feed.peer(0).frames.at(2), socket_messages::subscribeKeysFeed({"REG_PPL"}, "wl"));
    QCOMPARE(s.feed.peer(0).frames.at(3), socket_messages::unsubscribeMarketFeed({"REG_OGDC"}));

    // A feed loss: the desktop retries after 10 s, and the current keys follow the greeting on
    // the new socket (never before it is open).
    s.feed.abortAll();
    QTRY_COMPARE(w.connections->manager().stateOf(ServerKind::Feed), SocketState::Retrying);
    w.clock.advance(10000);
    QVERIFY(s.feed.waitForPeers(2));
    QTRY_VERIFY(s.feed.peer(1).frames.size() >= 2);
    QCOMPARE(s.feed.peer(1).frames.at(0), socket_messages::authStatus("tok"));
    QCOMPARE(framesOfAction(s.feed.peer(1).frames, "subMf"),
             QStringList{socket_messages::subscribeKeysFeed({"FUT_OGDC-JAN", "REG_PPL"}, "wl")});
}

// The open movers panel asks for its ranking (in its category) on the new socket, so symbols that
// entered the top 30 during the cut appear; a closed panel asks for nothing.
void TestLiveWiring::topMoversRankingAskedAgainAfterFeedReconnect() {
    Servers s;
    QVERIFY(s.listen());
    Window w;
    auto rows = std::make_shared<app::market::TopMoversLiveRows>(w.clock);
    app::desktop::TopMoversHookup movers(*w.connections, rows, {});
    QVERIFY(w.connect(s));
    movers.open();
    movers.selectCategory(QStringLiteral("Decliners"));
    const QString decliners =
        app::market::topMoversRequestTop30(app::market::topMoversTypeForCategory("Decliners"));
    QTRY_COMPARE(framesOfAction(s.feed.peer(0).frames, "topMovers").value(1), decliners);
    s.feed.sendToAll(topThirtyAnswer({"OGDC", "HBL"}));
    QTRY_COMPARE(symbolsOf(rows->rows()), (QStringList{"HBL", "OGDC"}));

    QVERIFY(cutAndReconnectFeed(s, w.clock, *w.connections));
    QTRY_COMPARE(framesOfAction(s.feed.peer(1).frames, "topMovers"), QStringList{decliners});
    // The held keys came back before the ranking was asked.
    QCOMPARE(framesOfAction(s.feed.peer(1).frames, "subMf"),
             QStringList{socket_messages::subscribeKeysFeed({"REG_OGDC", "REG_HBL"}, "top30")});
    s.feed.peer(1).socket->sendTextMessage(topThirtyAnswer({"OGDC", "LUCK"}));
    QTRY_COMPARE(symbolsOf(rows->rows()), (QStringList{"LUCK", "OGDC"}));
    QCOMPARE(rows->category(), QString("Decliners"));

    movers.close();
    QVERIFY(cutAndReconnectFeed(s, w.clock, *w.connections));
    // Barrier: a subscription sent after the reconnect arrives after anything the movers sent.
    w.connections->subscriptions().subscribe(QStringLiteral("wl"), {QStringLiteral("REG_PPL")});
    const QString barrier = socket_messages::subscribeKeysFeed({"REG_PPL"}, "wl");
    QTRY_VERIFY(s.feed.peer(2).frames.contains(barrier));
    QVERIFY(framesOfAction(s.feed.peer(2).frames, "topMovers").isEmpty());
}

void TestLiveWiring::signOutClosesForGoodAndManagerIdFollowsRemoval() {
    Servers s;
    QVERIFY(s.listen());
    Window w;
    LiveSocketControl control(*w.connections);
    const quint64 atStart = control.desktopManagerId();
    QVERIFY(atStart != 0);
    // Signed in (the token fetch has no back office here), then the sockets connect: the new
    // session's sockets have a number of their own.
    app::session::UserEntity user;
    user.username = QStringLiteral("CUST01");
    QVERIFY(!QCoro::waitFor(control.connectAfterSignIn(user)));
    QVERIFY(w.connect(s));
    const quint64 id = control.desktopManagerId();
    QVERIFY(id != 0 && id != atStart);
    QVERIFY(!control.hasMobileManager());

    control.closeAllSockets();
    control.removeDesktopManager(atStart); // a late release of an earlier session: stays
    QCOMPARE(control.desktopManagerId(), id);
    control.removeDesktopManager(id + 1); // not ours: stays registered
    QCOMPARE(control.desktopManagerId(), id);
    control.removeDesktopManager(id);
    QCOMPARE(control.desktopManagerId(), quint64(0));
    auto& m = w.connections->manager();
    for (ServerKind k : {ServerKind::Feed, ServerKind::Message, ServerKind::Chart})
        QCOMPARE(m.stateOf(k), SocketState::Disconnected);
    const int framesBefore =
        int(s.feed.allFrames().size() + s.message.allFrames().size() + s.chart.allFrames().size());
    // Long past every retry delay: nobody reconnects, nothing is sent.
    w.clock.advance(120000);
    SocketFeedSubscriber feed(m);
    feed.subscribe({"REG_OGDC"}, "wl");
    QVERIFY(!m.sendOnMessageServer(socket_messages::marketStatus()));
    // Barrier: a fresh socket of the test's own reaches the feed server after anything the
    // window could still have sent.
    QWebSocket probe;
    probe.open(s.feed.url());
    QVERIFY(s.feed.waitForPeers(2));
    QCOMPARE(s.feed.peerCount(), 2);
    QCOMPARE(s.message.peerCount(), 1);
    QCOMPARE(s.chart.peerCount(), 1);
    QCOMPARE(
        int(s.feed.allFrames().size() + s.message.allFrames().size() + s.chart.allFrames().size()),
        framesBefore);
    for (ServerKind k : {ServerKind::Feed, ServerKind::Message, ServerKind::Chart})
        QCOMPARE(m.stateOf(k), SocketState::Disconnected);
}

QTEST_MAIN(TestLiveWiring)
#include "test_live_wiring.moc"

// Each refusal drops the token and asks a new one (here the back office cannot be reached, so
// none comes); refusals in a row beyond the bound stop the sockets and tell the user once.
void TestLiveWiring::refusedTokensAreDroppedThenTheUserIsTold() {
    Servers s;
    QVERIFY(s.listen());
    Window w;
    QStringList toasts;
    QObject::connect(w.connections.get(), &LiveConnections::toast,
                     [&toasts](const QString& t) { toasts.append(t); });
    QVERIFY(!QCoro::waitFor(w.connections->connectAfterSignIn({}, QStringLiteral("CUST01"))));
    QVERIFY(w.connect(s));
    auto& m = w.connections->manager();
    const QString refusal =
        QStringLiteral(R"({"t":"authStatus","d":{"success":false,"msg":"Invalid token"}})");
    const QString notice = QStringLiteral("Socket Token Invalid token");
    for (int i = 0; i < LiveConnections::kMaxTokenRefreshes; ++i) {
        const qsizetype before = toasts.size();
        s.feed.sendToAll(refusal);
        QTRY_VERIFY(m.token().isEmpty());
        // The new token was asked: its failed fetch is the one notice of this round.
        QTRY_COMPARE(toasts.size(), before + 1);
        QVERIFY(!toasts.contains(notice));
        QTest::qWait(10);
        m.setToken(QStringLiteral("tok%1").arg(i)); // as a fetched token would
    }
    s.feed.sendToAll(refusal);
    QTRY_VERIFY(toasts.contains(notice));
    QCOMPARE(toasts.count(notice), 1);
    for (ServerKind k : {ServerKind::Feed, ServerKind::Message, ServerKind::Chart})
        QTRY_COMPARE(m.stateOf(k), SocketState::Disconnected);
}
