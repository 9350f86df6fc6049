// The order follow-up panels as the terminal page plugs them, against WebSocket servers in the
// test: the depth subscription follows panel "3", an order-status text of the message socket
// reaches the Message Window body and the outstanding store, and opening panel "16" offers that
// order, whose cancel goes out on the message socket and hides the panel.
#include "app/connections/live_connections.h"
#include "app/core/app_instance.h"
#include "app/core/registry/service_registry.h"
#include "app/desktop/ui/order_follow_up_bodies.h"
#include "app/order_status/order_follow_up.h"
#include "app/order_status/ui/message_window_body.h"
#include "app/orders/d_cancel_order_controller.h"
#include "app/orders/depth_panel_feed.h"
#include "app/workspace/desktop_workspace_controller.h"
#include "app/workspace/ui/panel_bodies.h"
#include "app/workspace/ui/terminal_ui.h"
#include "app/workspace/workspace_commands.h"
#include "app/workspace/workspace_services.h"
#include "connections/ws_test_server.h"
#include "engine/api/clock.h"
#include "live_window.h"

#include <QSignalSpy>
#include <QtTest>

using namespace app::connections;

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

QStringList framesWith(const WsTestServer& server, const QString& part) {
    QStringList out;
    for (const QString& f : server.allFrames())
        if (f.contains(part))
            out << f;
    return out;
}

} // namespace

class TestOrderFollowUpPanels : public QObject {
    Q_OBJECT
private slots:
    void panelsFollowTheWorkspaceAndTheMessageSocket();
};

void TestOrderFollowUpPanels::panelsFollowTheWorkspaceAndTheMessageSocket() {
    QTemporaryDir dir;
    engine::FakeClock clock;
    app::core::AppInstance app{nullptr, clock};
    app.setFlavor(app::core::FlavorTypes::orvex);
    app.openPreferenceStore(dir.filePath("prefs.json"));
    // No back office behind the REST side: both snapshots fail and live events still flow.
    app.loadConfig(livetest::writeConfig(dir.path(), 1));
    app.preferences().setString("user_id", "CUST01");
    LiveConnections live(app);
    Servers servers;
    QVERIFY(servers.listen());

    app::core::ServiceRegistry& reg = app.registry();
    auto ws = livetest::terminalWorkspace(app, clock);
    ws->setPanels({{"3", 0, 0, 400, 300, 0xFF000000, "Market Depth By Order", false},
                   {"5", 0, 300, 400, 300, 0xFF000000, "Message Window", true},
                   {"16", 400, 0, 800, 200, 0xFF000000, "Cancel Order", false}});

    app::workspace::ui::PanelBodyFactories bodies;
    app::desktop::ui::addOrderFollowUpPanelBodies(bodies, app, live);
    for (const char* id : {"3", "4", "5", "16"})
        QVERIFY2(bodies.has(id), id);
    // Plugging twice (the page built again) keeps one set.
    auto followUp = reg.find<app::order_status::OrderFollowUp>();
    app::workspace::ui::PanelBodyFactories again;
    app::desktop::ui::addOrderFollowUpPanelBodies(again, app, live);
    QCOMPARE(reg.find<app::order_status::OrderFollowUp>().get(), followUp.get());
    QTRY_VERIFY_WITH_TIMEOUT(followUp->outstanding().ready(), livetest::kWaitMs);

    live.manager().setSession(servers.session());
    live.manager().setToken("tok");
    live.manager().connectAll();
    QVERIFY(servers.feed.waitForPeers(1) && servers.message.waitForPeers(1));
    QTRY_VERIFY(live.manager().stateOf(ServerKind::Message) == SocketState::Connected);

    // Depth: nothing is asked for while panel "3" is hidden; showing it subscribes its symbol.
    auto depth = reg.find<app::orders::DepthPanelFeed>();
    depth->setKey(app::orders::DepthPanelFeed::ByOrder, "OGDC");
    ws->togglePanel("3");
    QTRY_COMPARE(framesWith(servers.feed, "\"subMo\"").size(), 1);
    QVERIFY(framesWith(servers.feed, "\"subMo\"").first().contains("REG_OGDC"));

    // An order of this user on the message socket.
    std::unique_ptr<QWidget> messages(bodies.build("5", nullptr));
    auto* window = qobject_cast<app::order_status::ui::MessageWindowBody*>(messages.get());
    QVERIFY(window);
    window->show();
    servers.message.sendToAll(
        R"({"t":"pm","d":"11=H7|37=E7|38=100|39=0|40=2|44=24.85|54=1|55=OGDC|150=0|151=100|)"
        R"(1180=REG|9010=CUST01|448=C10001|452=5"})");
    QTRY_VERIFY([&] {
        clock.advance(150);
        return !followUp->outstanding().rows().isEmpty();
    }());
    QTRY_VERIFY([&] {
        clock.advance(150);
        return !window->shownTexts().isEmpty() &&
               window->shownTexts().first().startsWith("Buy Order E7 100 OGDC at 24.85 Queued");
    }());

    // Opening the Cancel Order panel offers the order; its cancel goes out and hides the panel.
    std::unique_ptr<QWidget> cancelBody(bodies.build("16", nullptr));
    QVERIFY(cancelBody);
    ws->togglePanel("16");
    auto cancel = reg.find<app::orders::DCancelOrderController>();
    QCOMPARE(cancel->order().exchangeOrderId, QStringLiteral("E7"));

    // The Cancel Order command fills the window once whether it opens the panel or finds it open.
    QWidget screen;
    app::workspace::ui::TerminalWorkspaceUi ui(&screen, clock);
    app::desktop::ui::plugCancelOrderPrefill(ui, reg);
    const app::workspace::WorkspaceCommands commands(*ws, {}, ui);
    QSignalSpy pinFocus(cancel.get(), &app::orders::DCancelOrderController::focusPinRequested);
    QCoreApplication::processEvents();
    cancel->setOrderNumber("E99");
    commands.cancelOrder()(); // already open
    QCOMPARE(cancel->orderNumber(), QStringLiteral("E7"));
    QCOMPARE(pinFocus.count(), 1);
    ws->togglePanel("16");
    commands.cancelOrder()(); // opens it
    QVERIFY(ws->isPanelVisible("16"));
    QCOMPARE(pinFocus.count(), 2);
    QCoreApplication::processEvents();
    commands.cancelOrder()(); // open again, on a later turn
    QCOMPARE(pinFocus.count(), 3);
    cancel->setPinText("1234");
    const int before = int(servers.message.allFrames().size());
    cancel->sendDCancelOrder();
    QCOMPARE(cancel->error(), QString());
    QVERIFY(!ws->isPanelVisible("16"));
    QVERIFY(servers.message.waitForFrames(before + 1));
    const QString sent = servers.message.allFrames().last();
    QVERIFY2(sent.startsWith(R"({"a":"order", "m":"d", "d":{"448": "C10001", "37": "E7", )"),
             qPrintable(sent));

    // Hiding the depth panel releases its symbol.
    ws->togglePanel("3");
    QTRY_COMPARE(framesWith(servers.feed, "\"unSubMo\"").size(), 1);
}

QTEST_MAIN(TestOrderFollowUpPanels)
#include "test_order_follow_up_panels.moc"
