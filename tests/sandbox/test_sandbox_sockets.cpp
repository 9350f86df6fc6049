// The sandbox's feed, message and chart sockets over real loopback WebSockets: authentication,
// subscriptions and ticks, depth, market status, chart bars and bad frames.
#include "sandbox_harness.h"

#include <QFile>
#include <QTest>

using namespace sandboxtest;

// One sandbox process serves the whole run, and most tests share the session cookie obtained in
// initTestCase, so a test that ends a session must sign in for itself. The tests name a server by
// number, which urlOf turns into an address, and prove who they are by sending a token as the
// first frame.
class TestSandboxSockets : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A crash of the sandbox while serving must fail the run, not only the test that saw it.
    void cleanupTestCase() { QVERIFY(sandbox_.isRunning()); }

    // Qt Test runs this before the other tests and skips them if it fails, so they can rely on a
    // running sandbox and a filled cookie_.
    void initTestCase() {
        QVERIFY2(sandbox_.start(dir_.path()), qPrintable(sandbox_.error()));
        cookie_ = sandbox_.signIn("CUST01", "Velmora#2026");
        QVERIFY(!cookie_.isEmpty());
    }

    // The server column is the number urlOf takes. An empty linkKind means that no link frame is
    // checked after the authentication reply, as for the chart socket.
    void socketAuthentication_data() {
        QTest::addColumn<int>("server");
        QTest::addColumn<QString>("linkKind");
        QTest::newRow("feed") << 0 << "hf";
        QTest::newRow("message") << 1 << "hm";
        QTest::newRow("chart") << 2 << "";
    }
    // The token is fetched with the same cookie that opened the socket. The link frame must carry
    // "1" as text: toString() gives an empty string for a JSON number, so a bare 1 would fail.
    void socketAuthentication() {
        QFETCH(int, server);
        QFETCH(QString, linkKind);
        FrameClient client;
        QVERIFY(client.open(urlOf(server), cookie_));
        client.send(authText(sandbox_.socketToken(cookie_)));
        const QJsonObject auth = client.waitFor("authStatus");
        QCOMPARE(auth.value("d").toObject().value("success").toBool(), true);
        if (!linkKind.isEmpty())
            QCOMPARE(client.waitFor(linkKind).value("d").toString(), QStringLiteral("1"));
    }

    // Each row is a first frame that must cost the client its connection, whether it skips the
    // token, carries a wrong one or is not JSON.
    void socketRefused_data() {
        QTest::addColumn<QString>("firstFrame");
        QTest::newRow("no token, subscribe first")
            << "{\"a\":\"subMf\",\"m\":\"c\", \"d\":[\"REG_OGDC\"]}";
        QTest::newRow("unknown token") << authText("0123456789abcdef");
        QTest::newRow("empty token") << authText("");
        QTest::newRow("not json") << "hello";
    }
    void socketRefused() {
        QFETCH(QString, firstFrame);
        FrameClient client;
        // Opened without a cookie, so nothing but the first frame can identify the client.
        QVERIFY(client.open(urlOf(0)));
        client.send(firstFrame);
        QVERIFY(client.waitForDisconnect());
        // Other frames may arrive before the close; only market data, as "mf" or "mmf", must not.
        for (const QJsonObject& f : client.frames())
            QVERIFY(f.value("t").toString() != "mf" && f.value("t").toString() != "mmf");
    }

    // Checks the order of a subscription: one "mmf" snapshot with a row per symbol, then single
    // "mf" ticks. The same connection is then used for market depth.
    void subscribeGivesMmfThenMf() {
        auto feedOwner = authedFeed();
        FrameClient& feed = *feedOwner;
        feed.send(
            "{\"a\":\"subMf\",\"m\":\"c\", \"d\":[\"REG_OGDC\", \"FUT_OGDC-JAN\"], \"id\":\"wl\"}");
        // Receives the snapshot's position, so the later search for "mf" starts at the frame after
        // it and a tick sent too early would not count.
        int at = 0;
        const QJsonObject snapshot = feed.waitFor("mmf", {}, 0, &at);
        QCOMPARE(snapshot.value("id").toString(), QStringLiteral("wl"));
        const QJsonArray ticks = snapshot.value("d").toArray();
        QCOMPARE(ticks.size(), 2);
        const QJsonArray first = ticks.at(0).toArray();
        // A snapshot row and a single tick have the same 24 fields. The key "REG_OGDC" comes back
        // split, with the symbol at 0 and the market at 1.
        QCOMPARE(first.size(), 24);
        QCOMPARE(first.at(0).toString(), QStringLiteral("OGDC"));
        QCOMPARE(first.at(1).toString(), QStringLiteral("REG"));
        for (const QJsonValue& v : first)
            QVERIFY(v.isString());
        QVERIFY(first.at(8).toString().toDouble() > 0);
        const QJsonObject tick = feed.waitFor("mf", {}, at + 1);
        QVERIFY(!tick.isEmpty());
        // In a tick "d" is the row itself, while in a snapshot it is a list of rows. Either
        // subscribed symbol may tick first.
        const QString sym = tick.value("d").toArray().at(0).toString();
        QVERIFY(sym == "OGDC" || sym == "OGDC-JAN");
        QCOMPARE(tick.value("d").toArray().size(), 24);

        feed.send("{\"a\":\"unSubMf\",\"m\":\"d\", \"d\":[]}");
        feed.send("{\"a\":\"subMp\",\"m\":\"c\", \"d\":[\"REG_HBL\"]}");
        const QJsonObject mmp = feed.waitFor("mmp");
        // "d" is a list of books. Entry 2 of a book holds two sides, each a list of levels, and a
        // level has three values; the last check reads the first level of the first side.
        const QJsonArray book = mmp.value("d").toArray().at(0).toArray();
        QCOMPARE(book.at(0).toString(), QStringLiteral("HBL"));
        QCOMPARE(book.at(2).toArray().size(), 2);
        QCOMPARE(book.at(2).toArray().at(0).toArray().at(0).toArray().size(), 3);
    }

    // The minimum is a lower bound, so adding symbols to the sandbox does not break a row. The
    // sector row asks for the "mf2" feed and must be answered with "mmf2" instead of "mmf".
    void feedLists_data() {
        QTest::addColumn<QString>("request");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("minimum");
        QTest::newRow("shariah index") << "{\"a\":\"feedByType\",\"m\":\"g\",\"d\":{\"type\":"
                                          "\"index\",\"val\":\"KMIALLSHR\"},\"id\":\"wl\"}"
                                       << "mmf" << 30;
        QTest::newRow("futures")
            << "{\"a\":\"feedByMkt\",\"m\":\"g\",\"d\":{\"mkt\":\"FUT\"},\"id\":\"wl\"}"
            << "mmf" << 10;
        QTest::newRow("etf sector short rows")
            << "{\"a\":\"feedByType\",\"m\":\"g\",\"d\":{\"type\":\"sector\",\"feed\":\"mf2\","
               "\"val\":\"837\",\"id\":\"customId\"}}"
            << "mmf2" << 2;
        QTest::newRow("top movers") << "{\"a\":\"topMovers\",\"m\":\"g\", \"d\":{\"type\": "
                                       "\"byVol\", \"limit\": 30},\"id\":\"top30\"}"
                                    << "mmf" << 30;
    }
    // A reply without a list counts as size 0 and fails, because each row's minimum is above zero.
    void feedLists() {
        QFETCH(QString, request);
        QFETCH(QString, kind);
        QFETCH(int, minimum);
        auto feedOwner = authedFeed();
        FrameClient& feed = *feedOwner;
        feed.send(request);
        const QJsonObject reply = feed.waitFor(kind);
        QVERIFY(reply.value("d").toArray().size() >= minimum);
    }

    // These frames are sent after authentication, where a mistake brings an error reply and the
    // connection stays; the same kind of mistake as a first frame closes it, as socketRefused
    // shows.
    void badFramesGetErrors_data() {
        QTest::addColumn<QString>("frame");
        QTest::newRow("not json") << "{\"a\":";
        QTest::newRow("unknown action") << "{\"a\":\"dance\",\"m\":\"c\"}";
        QTest::newRow("subscription not a list")
            << "{\"a\":\"subMf\",\"m\":\"c\", \"d\":\"REG_OGDC\"}";
    }
    void badFramesGetErrors() {
        QFETCH(QString, frame);
        auto feedOwner = authedFeed();
        FrameClient& feed = *feedOwner;
        feed.send(frame);
        QVERIFY(!feed.waitFor("error").value("d").toObject().value("msg").toString().isEmpty());
        // Checked after the error has arrived, so a server that answers and then keeps the socket
        // passes.
        QCOMPARE(feed.socket().state(), QAbstractSocket::ConnectedState);
    }

    void oversizedFrameClosesSocket() {
        auto feedOwner = authedFeed();
        FrameClient& feed = *feedOwner;
        // 100 * 1024 is 102400 one-byte characters. The text is not JSON either, but a short bad
        // frame only gets an error, so here it is the size that must end the connection.
        feed.send(QString(100 * 1024, QLatin1Char('x')));
        QVERIFY(feed.waitForDisconnect());
    }

    void logoutClosesItsSockets() {
        // Uses its own session: logging out the shared cookie_ would take the session away from
        // the tests that run after this one.
        const QByteArray session = sandbox_.signIn("CUST01", "Velmora#2026");
        FrameClient feed;
        QVERIFY(feed.open(urlOf(0), session));
        feed.send(authText(sandbox_.socketToken(session)));
        QVERIFY(feed.waitFor("authStatus").value("d").toObject().value("success").toBool());
        sandbox_.request("POST", "/api/v1/private/auth/logout",
                         "{\"deviceUniqueId\":\"" + deviceIdFor("CUST01").toUtf8() + "\"}",
                         session);
        QVERIFY(feed.waitForDisconnect());
    }

    void marketStatusLine() {
        FrameClient message;
        QVERIFY(message.open(urlOf(1), cookie_));
        message.send(authText(sandbox_.socketToken(cookie_)));
        // Sent without waiting for the authentication reply, so the server has to handle the two
        // frames in the order they came.
        message.send("{\"a\":\"mktStatus\",\"m\":\"g\"}");
        const QJsonObject ht = message.waitFor("ht");
        // The status is one text with parts split by "|", so "REG|T|..." gives "REG" at 0 and "T"
        // at 1.
        const QStringList parts = ht.value("d").toObject().value("m").toString().split('|');
        QVERIFY(parts.size() >= 6);
        QCOMPARE(parts.at(0), QStringLiteral("REG"));
        QCOMPARE(parts.at(1), QStringLiteral("T"));
        // The default of true makes a missing or non-boolean "r" fail the comparison.
        QCOMPARE(ht.value("d").toObject().value("r").toBool(true), false);
    }

    void chartBars() {
        FrameClient chart;
        QVERIFY(chart.open(urlOf(2), cookie_));
        chart.send(authText(sandbox_.socketToken(cookie_)));
        chart.send(
            "{\"a\":\"candles\",\"m\":\"g\", \"d\":{\"symbol\":\"KSE100\",\"interval\":\"15\"}}");
        const QJsonArray bars = chart.waitFor("cr").value("d").toArray();
        QVERIFY(bars.size() >= 10);
        const QJsonObject bar = bars.first().toObject();
        // Passing the key as the message makes a failure name the field that is missing or not
        // text.
        for (const char* key : {"candle_time", "open", "high", "low", "close"})
            QVERIFY2(bar.value(key).isString(), key);
        // Compared as numbers, because as text "900" would rank above "1000".
        QVERIFY(bar.value("high").toString().toDouble() >= bar.value("low").toString().toDouble());
        // Interval "15" gave bars above; "7" must be refused with an error on the same connection.
        chart.send(
            "{\"a\":\"candles\",\"m\":\"g\", \"d\":{\"symbol\":\"KSE100\",\"interval\":\"7\"}}");
        QVERIFY(!chart.waitFor("error").isEmpty());
    }

private:
    // The token goes into the JSON text unescaped, so it must not contain quotes or backslashes.
    static QString authText(const QString& token) {
        return "{\"a\":\"authStatus\",\"m\":\"u\",\"d\":{\"token\": \"" + token + "\"}}";
    }
    // 0 is the feed and 1 the message server; any other number gives the chart server.
    QString urlOf(int server) const {
        const quint16 port = server == 0   ? sandbox_.feedPort()
                             : server == 1 ? sandbox_.messagePort()
                                           : sandbox_.chartPort();
        return QString("ws://127.0.0.1:%1").arg(port);
    }
    // Waits for the authentication reply before handing the client over, so the caller's first
    // frame is sent after it. The caller must keep the pointer for as long as it uses the
    // reference taken from it. QVERIFY cannot be used here, since on failure it returns without a
    // value.
    std::unique_ptr<FrameClient> authedFeed() {
        auto feed = std::make_unique<FrameClient>();
        if (feed->open(urlOf(0), cookie_)) {
            feed->send(authText(sandbox_.socketToken(cookie_)));
            feed->waitFor("authStatus");
        }
        return feed;
    }

    // Declared before sandbox_ because members are destroyed in reverse order: the process object
    // goes first, then the directory it was started with.
    QTemporaryDir dir_;
    SandboxProcess sandbox_{{"--market-open", "--speed", "50"}};
    QByteArray cookie_;
};

QTEST_GUILESS_MAIN(TestSandboxSockets)
#include "test_sandbox_sockets.moc"
