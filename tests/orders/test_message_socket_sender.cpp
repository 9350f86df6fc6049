// The order sender over the message socket of a desktop manager, against a WebSocket server on
// 127.0.0.1: a text goes out only on the open message socket, nothing is queued behind a missing
// or running link, and under an https API origin a plain ws link is never used.
#include "app/connections/socket_connection_manager.h"
#include "app/orders/message_socket_order_sender.h"
#include "connections/ws_test_server.h"
#include "engine/api/clock.h"

#include <QtTest>
#include <memory>

using namespace app::connections;
using app::orders::MessageSocketOrderSender;

namespace {
const QString kOrder = QStringLiteral(R"({"a":"order", "m":"c", "d":{"448": "C1"}})");

std::unique_ptr<DesktopSocketConnectionManager>
makeManager(WsTestServer& message, engine::Clock& clock, const QString& origin) {
    auto m =
        std::make_unique<DesktopSocketConnectionManager>(SocketManagerSettings{origin, {}}, clock);
    SocketSessionInfo s;
    s.listenerPorts = {{message.port(), "pm"}};
    m->setSession(s);
    m->setToken(QStringLiteral("sock-token-1"));
    return m;
}
} // namespace

class TestMessageSocketSender : public QObject {
    Q_OBJECT
private slots:
    void sendsOnlyOnTheOpenMessageSocket() {
        engine::SystemClock clock;
        WsTestServer message("ms");
        QVERIFY(message.listen());
        auto m = makeManager(message, clock, QStringLiteral("http://127.0.0.1"));
        MessageSocketOrderSender sender(*m, QStringLiteral("http://127.0.0.1"));
        QVERIFY(!sender.requiresSecureLink());
        // No link yet: refused, and nothing waits to go out later.
        QVERIFY(!sender.isConnected());
        QVERIFY(!sender.sendOrderText(kOrder));
        QVERIFY(m->connectServer(ServerKind::Message));
        QVERIFY(!sender.sendOrderText(kOrder)); // handshake running: not handed over
        QTRY_VERIFY(m->stateOf(ServerKind::Message) == SocketState::Connected);
        QVERIFY(sender.isConnected());
        QVERIFY(sender.sendOrderText(kOrder));
        QTRY_VERIFY(message.allFrames().contains(kOrder));
        QCOMPARE(message.allFrames().count(kOrder), 1);
        // The manager gone (the window closing): refused, no crash.
        m.reset();
        QVERIFY(!sender.isConnected());
        QVERIFY(!sender.sendOrderText(kOrder));
    }

    void httpsOriginNeverUsesPlainWs() {
        engine::SystemClock clock;
        WsTestServer message("ms");
        QVERIFY(message.listen());
        auto m = makeManager(message, clock, QStringLiteral("https://127.0.0.1"));
        MessageSocketOrderSender sender(*m, QStringLiteral("https://127.0.0.1"));
        QVERIFY(sender.requiresSecureLink());
        m->connectServer(ServerKind::Message);
        QVERIFY(!sender.isConnected());
        QVERIFY(!sender.sendOrderText(kOrder));
        QVERIFY(message.allFrames().isEmpty());
    }
};

QTEST_MAIN(TestMessageSocketSender)
#include "test_message_socket_sender.moc"
