/*
 * Exercises SocketConnection against in-process WebSocket servers: queueing before the handshake,
 * the greeting, the cookie header, back-off, closing and refused addresses. Socket events are real
 * and are awaited through signal spies or the server's wait helpers, while delays run on a
 * FakeClock that moves only when a test advances it. A test therefore waits for the loss that arms
 * a retry before it advances the clock. No server, clock or connection is shared between tests.
 */
#include "app/connections/socket_connection.h"
#include "app/connections/socket_log.h"
#include "engine/api/clock.h"
#include "ws_test_server.h"

#include <QTcpServer>
#include <QtTest>

using namespace app::connections;

class TestSocketConnection : public QObject {
    Q_OBJECT
private slots:
    void sendBeforeHandshakeArrivesAfterGreetingInOrder();
    void cookieHeaderFromProvider();
    void abortIsRetriedWithBackOffAndResubscribedOnceOpen();
    void intentionalCloseArmsNoRetry();
    void retryGateStopsRetries();
    void refusesPlainWsWhenSecureRequired();
    void retryDelays_data();
    void retryDelays();
    void handshakeTimeoutCountsAsLoss();
};

void TestSocketConnection::sendBeforeHandshakeArrivesAfterGreetingInOrder() {
    WsTestServer server("fs");
    QVERIFY(server.listen());
    engine::FakeClock clock;
    SocketConnection c("Feed Server", clock);
    c.setGreeting([] { return QStringList{"auth"}; });
    QSignalSpy opened(&c, &SocketConnection::opened);
    QVERIFY(c.open(server.url()));
    QCOMPARE(c.state(), SocketState::Connecting);
    // No events are processed between open and these sends, so the handshake cannot finish and
    // both texts have to queue. The greeting is not part of the queued count.
    QVERIFY(c.send("first"));
    QVERIFY(c.send("second"));
    QCOMPARE(c.queuedCount(), 2);
    QVERIFY(server.waitForFrames(3));
    QCOMPARE(server.allFrames(), (QStringList{"auth", "first", "second"}));
    QCOMPARE(c.state(), SocketState::Connected);
    QCOMPARE(opened.count(), 1);
    // The argument of opened is false for a first connect and true for a reconnect, which is what
    // the re-subscription in the back-off test relies on.
    QCOMPARE(opened.at(0).at(0).toBool(), false);
    QVERIFY(c.send("third"));
    QVERIFY(server.waitForFrames(4));
    QCOMPARE(server.allFrames().last(), QStringLiteral("third"));
    QVERIFY(!c.open(server.url())); // already connected: no second socket
}

void TestSocketConnection::cookieHeaderFromProvider() {
    WsTestServer server("ms");
    QVERIFY(server.listen());
    engine::FakeClock clock;
    SocketConnection c("Message Server", clock);
    c.setCookieProvider([] { return QStringLiteral("  sid=abc; lang=en "); });
    // The greeting only gives the test a frame to wait for. The cookie travels in the upgrade
    // request, so it is known by the time a frame arrives.
    c.setGreeting([] { return QStringList{"x"}; });
    QVERIFY(c.open(server.url()));
    QVERIFY(server.waitForFrames(1));
    // Outer blanks are trimmed and the one between the two cookies stays.
    QCOMPARE(server.peer(0).cookie, QByteArray("sid=abc; lang=en"));

    // A provider whose text would break the header line sends no Cookie at all.
    WsTestServer server2("ms2");
    QVERIFY(server2.listen());
    SocketConnection c2("Message Server", clock);
    c2.setCookieProvider([] { return QStringLiteral("sid=abc\r\nX-Evil: 1"); });
    c2.setGreeting([] { return QStringList{"x"}; });
    QVERIFY(c2.open(server2.url()));
    QVERIFY(server2.waitForFrames(1));
    QVERIFY(server2.peer(0).cookie.isEmpty());
}

void TestSocketConnection::abortIsRetriedWithBackOffAndResubscribedOnceOpen() {
    WsTestServer server("fs");
    QVERIFY(server.listen());
    engine::FakeClock clock;
    SocketConnection c("Feed Server", clock);
    c.setRetryDelay(desktopRetryDelayMs);
    c.setGreeting([] { return QStringList{"auth"}; });
    // The owner re-subscribes on `opened(true)`; it must see an open socket when it does.
    QList<SocketState> stateAtResubscribe;
    connect(&c, &SocketConnection::opened, &c, [&](bool again) {
        if (again) {
            stateAtResubscribe.append(c.state());
            c.send("resubscribe");
        }
    });
    QVERIFY(c.open(server.url()));
    QVERIFY(server.waitForFrames(1));
    c.noteSubscribed({"REG_A"});
    QVERIFY(c.isSubscribed("REG_A"));

    // Four losses in a row: the first of the live link, then three refused reconnects.
    server.stopListening();
    QSignalSpy lost(&c, &SocketConnection::lost);
    // The listener is already stopped, so the existing link drops and the next dials are refused.
    server.abortAll();
    QVERIFY(lost.wait());
    QVERIFY(c.subscribedKeys().isEmpty()); // the next socket starts with nothing subscribed
    QVERIFY(!c.send("while down"));        // not queued: re-subscription covers it
    // Doubling from 10 s gives 10, 20 and 40; the fourth step would be 80 s and is capped at 60.
    const int delays[] = {10000, 20000, 40000, 60000};
    for (int round = 0; round < 4; ++round) {
        QCOMPARE(c.state(), SocketState::Retrying);
        QCOMPARE(c.retryCount(), round + 1);
        // Asking for the link while a retry waits does not cut the back-off short.
        QVERIFY(!c.open(server.url()));
        QCOMPARE(c.state(), SocketState::Retrying);
        // Stopping 1 ms short shows the retry is not early. The last millisecond fires it inside
        // advance, so the state can be checked without waiting.
        clock.advance(delays[round] - 1);
        QCOMPARE(c.state(), SocketState::Retrying);
        // The listener returns before the fourth retry fires, so that dial succeeds and the loop
        // must not wait for another loss.
        if (round == 3)
            QVERIFY(server.listen());
        clock.advance(1);
        QCOMPARE(c.state(), SocketState::Connecting);
        if (round < 3)
            QVERIFY(lost.wait());
    }
    // The count runs across sockets: one greeting on the first, then greeting and re-subscription
    // on the second, 1 + 2 = 3.
    QVERIFY(server.waitForFrames(3));
    QCOMPARE(server.lastPeer().frames, (QStringList{"auth", "resubscribe"}));
    QCOMPARE(stateAtResubscribe, QList<SocketState>{SocketState::Connected});
    // A successful connect resets the count, so the next loss is number 1 again and takes the
    // first delay.
    QCOMPARE(c.retryCount(), 0);

    // After a successful connect the next loss waits 10 s again.
    server.abortAll();
    QVERIFY(lost.wait());
    QCOMPARE(c.retryCount(), 1);
    clock.advance(9999);
    QCOMPARE(c.state(), SocketState::Retrying);
    clock.advance(1);
    QCOMPARE(c.state(), SocketState::Connecting);
}

void TestSocketConnection::intentionalCloseArmsNoRetry() {
    WsTestServer server("fs");
    QVERIFY(server.listen());
    engine::FakeClock clock;
    SocketConnection c("Feed Server", clock);
    c.setGreeting([] { return QStringList{"auth"}; });
    QVERIFY(c.open(server.url()));
    QVERIFY(server.waitForFrames(1));
    // The spy is attached before close, so a loss reported late by the socket's own events would
    // still be counted.
    QSignalSpy lost(&c, &SocketConnection::lost);
    c.close();
    QCOMPARE(c.state(), SocketState::Disconnected);
    QCOMPARE(clock.pendingCount(), 0);
    // Once the server has seen the socket go, the client's own close events have been handled.
    QVERIFY(server.peer(0).socket);
    // The socket may already be gone, in which case disconnected would not fire again and the wait
    // would time out.
    if (server.peer(0).socket->state() != QAbstractSocket::UnconnectedState) {
        QSignalSpy gone(server.peer(0).socket.data(), &QWebSocket::disconnected);
        QVERIFY(gone.wait());
    }
    QCoreApplication::processEvents();
    QCOMPARE(lost.count(), 0);
    QCOMPARE(c.state(), SocketState::Disconnected);
    // Two minutes is twice the 60 s cap of the desktop delays; the peer count staying at 1 shows
    // that nothing dialled again.
    clock.advance(120000);
    QCOMPARE(server.peerCount(), 1);
}

void TestSocketConnection::retryGateStopsRetries() {
    WsTestServer server("fs");
    QVERIFY(server.listen());
    engine::FakeClock clock;
    SocketConnection c("Feed Server", clock);
    c.setGreeting([] { return QStringList{"auth"}; });
    bool allowed = false;
    // With the gate answering false, a loss is still signalled but ends in Disconnected instead of
    // Retrying, with no timer left on the clock.
    c.setRetryGate([&] { return allowed; });
    QVERIFY(c.open(server.url()));
    QVERIFY(server.waitForFrames(1));
    QSignalSpy lost(&c, &SocketConnection::lost);
    server.abortAll();
    QVERIFY(lost.wait());
    QCOMPARE(c.state(), SocketState::Disconnected);
    QCOMPARE(clock.pendingCount(), 0);
}

void TestSocketConnection::refusesPlainWsWhenSecureRequired() {
    engine::FakeClock clock;
    SocketConnection c("Chart Server", clock);
    c.setRequireSecure(true);
    QSignalSpy refused(&c, &SocketConnection::refused);
    QVERIFY(!c.open(QUrl("ws://127.0.0.1:1")));
    // The refusal is signalled before open returns, so no wait is needed.
    QCOMPARE(refused.count(), 1);
    QCOMPARE(c.state(), SocketState::Disconnected);
    QVERIFY(!c.open(QUrl("http://127.0.0.1:1")));
    // A secure scheme is not enough: an address without a host is turned down too.
    QVERIFY(!c.open(QUrl("wss://")));
    QCOMPARE(clock.pendingCount(), 0);
}

void TestSocketConnection::retryDelays_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("desktop");
    QTest::newRow("1") << 1 << 10000;
    QTest::newRow("2") << 2 << 20000;
    QTest::newRow("3") << 3 << 40000;
    QTest::newRow("4") << 4 << 60000;
    // Plain doubling would give 10000 * 2^39 here, far beyond an int, so the cap has to hold for
    // large counts.
    QTest::newRow("40") << 40 << 60000;
    QTest::newRow("0") << 0 << 5000;
}

void TestSocketConnection::retryDelays() {
    QFETCH(int, count);
    QFETCH(int, desktop);
    QCOMPARE(desktopRetryDelayMs(count), desktop);
    // The page set waits a flat 5 s whatever the count.
    QCOMPARE(pageSetRetryDelayMs(count), 5000);
    QCOMPARE(socketStateName(SocketState::Retrying, true),
             QStringLiteral("DSocketConnectionState.retrying"));
    QCOMPARE(socketStateName(SocketState::Connected, false),
             QStringLiteral("SocketConnectionState.connected"));
}

void TestSocketConnection::handshakeTimeoutCountsAsLoss() {
    // A TCP server that accepts but never answers the upgrade.
    QTcpServer silent;
    // Port 0 lets the system pick a free port, which serverPort reports for the address below.
    QVERIFY(silent.listen(QHostAddress::LocalHost, 0));
    engine::FakeClock clock;
    SocketConnection c("Chart Server", clock);
    c.setRetryDelay(pageSetRetryDelayMs);
    c.setHandshakeTimeoutMs(3000);
    QSignalSpy lost(&c, &SocketConnection::lost);
    QVERIFY(c.open(QUrl(QStringLiteral("ws://127.0.0.1:%1").arg(silent.serverPort()))));
    QVERIFY(silent.waitForNewConnection(5000));
    // The time-out fires inside advance, so the loss is counted at once. It arms a retry like any
    // other loss.
    clock.advance(3000);
    QCOMPARE(lost.count(), 1);
    QCOMPARE(c.state(), SocketState::Retrying);
}

QTEST_GUILESS_MAIN(TestSocketConnection)
#include "test_socket_connection.moc"
