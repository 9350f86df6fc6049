// Panel "19" as the terminal page plugs it, against WebSocket servers in the test: its chart asks
// the window's chart server and draws the answer, its by-order depth marks the user's working order
// from the window's outstanding store (also when the order arrives after the book) and its pressure
// bar follows the regular market's phase.
#include "app/connections/live_connections.h"
#include "app/core/app_instance.h"
#include "app/core/registry/service_registry.h"
#include "app/desktop/ui/order_follow_up_bodies.h"
#include "app/desktop/ui/order_panel_bodies.h"
#include "app/order_status/order_follow_up.h"
#include "app/orders/d_order_controller.h"
#include "app/orders/depth_panel_feed.h"
#include "app/orders/desktop_order_entry.h"
#include "app/orders/order_ticket_set.h"
#include "app/orders/ui/d_order_form.h"
#include "app/orders/ui/depth_book_view.h"
#include "app/orders/ui/detailed_buy_sell_panel.h"
#include "app/orders/ui/detailed_chart_view.h"
#include "app/research/index_chart_feed.h"
#include "app/workspace/desktop_workspace_controller.h"
#include "app/workspace/ui/panel_bodies.h"
#include "app/workspace/ui/panel_frame.h"
#include "app/workspace/ui/workspace_canvas.h"
#include "app/workspace/workspace_services.h"
#include "connections/ws_test_server.h"
#include "engine/api/clock.h"
#include "fake_credential_store.h"
#include "integration_live/live_window.h"

#include <QLineEdit>
#include <QtTest>

using namespace app::connections;
using app::orders::DepthPanelFeed;

namespace {

// One signed-in window without a back office behind REST: its registry holds the workspace
// controller that the order panels are titled and drawn by.
struct Window {
    QTemporaryDir dir;
    engine::FakeClock clock;
    app::core::AppInstance app{nullptr, clock};
    std::unique_ptr<LiveConnections> live;
    std::shared_ptr<app::workspace::DesktopWorkspaceController> workspace;

    Window() {
        app.setFlavor(app::core::FlavorTypes::orvex);
        app.openPreferenceStore(dir.filePath("prefs.json"));
        app.loadConfig(livetest::writeConfig(dir.path(), 1));
        app.preferences().setString("user_id", "CUST01");
        live = std::make_unique<LiveConnections>(app);
        workspace = livetest::terminalWorkspace(app, clock);
        workspace->setScreenSize(QSizeF(1600, 900));
        workspace->initialiseWorkspace();
    }
    QString titleOf(const QString& id) const {
        for (const auto& p : workspace->panels())
            if (p.id == id)
                return p.title;
        return QString();
    }
};

// The window's sockets to the three servers of the test.
void connectToServers(LiveConnections& live, const WsTestServer& feed, const WsTestServer& message,
                      const WsTestServer& chart) {
    SocketSessionInfo s;
    s.listenerPorts = {{message.port(), "pm"}, {feed.port(), "br"}, {chart.port(), "ch"}};
    s.chartsSocketServerAddr = "ws://127.0.0.1";
    live.manager().setSession(s);
    live.manager().setToken("tok");
    live.manager().connectAll();
}

} // namespace

class TestDetailedPanelWiring : public QObject {
    Q_OBJECT
private slots:
    void depthMarksAndMarketState();
    void restoredTicketIsBuiltOnceAndLive();
    void sessionEndTakesTheTypedPin();
    void chartAsksAgainAfterReauthentication();
};

void TestDetailedPanelWiring::depthMarksAndMarketState() {
    Window w;
    engine::FakeClock& clock = w.clock;
    app::core::AppInstance& app = w.app;
    LiveConnections& live = *w.live;
    WsTestServer feed{"feed"}, message{"message"}, chart{"chart"};
    QVERIFY(feed.listen() && message.listen() && chart.listen());
    app::core::ServiceRegistry& reg = app.registry();

    app::workspace::ui::PanelBodyFactories bodies;
    app::desktop::ui::addOrderPanelBodies(bodies, app, live);
    app::desktop::ui::addOrderFollowUpPanelBodies(bodies, app, live);
    auto followUp = reg.find<app::order_status::OrderFollowUp>();
    QTRY_VERIFY_WITH_TIMEOUT(followUp->outstanding().ready(), livetest::kWaitMs);

    connectToServers(live, feed, message, chart);
    QVERIFY(feed.waitForPeers(1) && message.waitForPeers(1));
    QTRY_VERIFY(live.manager().stateOf(ServerKind::Feed) == SocketState::Connected);
    QTRY_VERIFY(live.manager().stateOf(ServerKind::Message) == SocketState::Connected);
    QTRY_VERIFY(live.manager().stateOf(ServerKind::Chart) == SocketState::Connected);

    // The Index Chart panel shows KSE100 before the window opens.
    std::shared_ptr<app::research::IndexChartFeed> indexFeed =
        app::research::indexChartFeedOf(app, live);
    indexFeed->chart().selectChartIndex(QStringLiteral("KSE100"), app::market::IndexRowStore());

    std::unique_ptr<QWidget> body(bodies.build("19", nullptr));
    auto* panel = qobject_cast<app::orders::ui::DetailedBuySellPanel*>(body.get());
    QVERIFY(panel);
    QVERIFY(panel->depthView());
    panel->resize(1100, 700);
    panel->show();
    app::orders::DOrderController& ticket =
        reg.find<app::orders::DesktopOrderEntry>()->tickets().defaultController();
    ticket.setScripText("OGDC");
    ticket.onOrderTicketSymbolChanged();
    QCOMPARE(reg.find<DepthPanelFeed>()->key(DepthPanelFeed::Detailed), QStringLiteral("REG_OGDC"));

    // The panels' titles follow the ticket's side, also when it is chosen inside the panel.
    QTRY_COMPARE(w.titleOf("19"), QStringLiteral("Detailed Buy"));
    ticket.applyOrderTicketSide("SELL");
    QTRY_COMPARE(w.titleOf("19"), QStringLiteral("Detailed Sell"));
    QCOMPARE(w.titleOf("13"), QStringLiteral("Sell"));
    ticket.applyOrderTicketSide("BUY");
    QTRY_COMPARE(w.titleOf("19"), QStringLiteral("Detailed Buy"));

    // The chart asks the window's chart server; the answer is drawn in this panel.
    QVERIFY(chart.waitForFrames(1));
    QTRY_VERIFY(!chart.allFrames().filter("\"candles\"").isEmpty());
    QVERIFY(chart.allFrames().filter("\"candles\"").last().contains(R"("symbol":"OGDC")"));
    chart.sendToAll(R"({"t":"cr","d":[{"candle_time":"10:00","open":"24.8","high":"24.9",)"
                    R"("low":"24.7","close":"24.85"}]})");
    QTRY_COMPARE(panel->chartView()->shownBars(), 1);

    // The book first, the order after it: the view rebuilds when the store changes.
    feed.sendToAll(R"({"t":"mo","d":["OGDC","REG",[[["24.85","100","B","0000E7"],)"
                   R"(["24.80","300","B","E9"]],[["24.90","200","S","E8"]]]]})");
    QTRY_COMPARE(panel->depthView()->shown().buy.size(), 2);
    QVERIFY(!panel->depthView()->shown().buy.at(0).own);
    message.sendToAll(
        R"({"t":"pm","d":"11=H7|37=0000E7|38=100|39=0|40=2|44=24.85|54=1|55=OGDC|150=0|151=100|)"
        R"(1180=REG|9010=CUST01|448=C10001|452=5"})");
    QTRY_VERIFY([&] {
        clock.advance(150);
        return panel->depthView()->shown().buy.at(0).own;
    }());
    QVERIFY(!panel->depthView()->shown().buy.at(1).own);

    // The pressure bar stands at the middle once the regular market closes.
    const double open = panel->depthView()->pressureShare();
    QCOMPARE(open, 400.0 / 600.0);
    message.sendToAll(R"({"t":"ht","d":{"m":"REG|E|Market closed|x|y|z","r":false}})");
    QTRY_COMPARE(panel->depthView()->pressureShare(), 0.5);

    // Closing the window while its chart asked last: the index chart asks for its bars again
    // and the next reply is its own.
    const auto kse100 = [&chart] {
        return chart.allFrames().filter(R"("symbol":"KSE100")").size();
    };
    const qsizetype asked = kse100();
    QVERIFY(asked >= 1);
    body.reset();
    QTRY_COMPARE(kse100(), asked + 1);
    const int replies = indexFeed->chartReplies();
    chart.sendToAll(R"({"t":"cr","d":[{"candle_time":"10:00","open":"80000","high":"80100",)"
                    R"("low":"79900","close":"80050"}]})");
    QTRY_COMPARE(indexFeed->chartReplies(), replies + 1);
    QCOMPARE(indexFeed->chart().indexBars().bars.size(), 1);
}

// A Buy ticket in the saved layout is built while the workspace draws its first page, and its
// controller reads the remembered PIN from the keyring, which answers from a nested event loop.
// A workspace change answered in that loop must not build the panel a second time: one frame,
// whose ticket takes a typed symbol, as a ticket opened with F4 does.
void TestDetailedPanelWiring::restoredTicketIsBuiltOnceAndLive() {
    Window w;
    app::core::AppInstance& app = w.app;
    LiveConnections& live = *w.live;
    app::core::ServiceRegistry& reg = app.registry();
    auto workspace = w.workspace;
    workspace->togglePanel("13"); // the saved layout shows the ticket at the start

    auto keyring = std::make_unique<FakeCredentialStore>();
    keyring->duringCall = [&workspace] {
        workspace->setPanelTitle("1", "Index");
        QCoreApplication::processEvents();
    };
    reg.put<app::orders::DesktopOrderEntry>(
        std::make_shared<app::orders::DesktopOrderEntry>(app, live, std::move(keyring)), {}, true);
    app::workspace::ui::PanelBodyFactories bodies;
    app::desktop::ui::addOrderPanelBodies(bodies, app, live);

    app::workspace::ui::WorkspaceCanvas canvas(*workspace, bodies);
    canvas.resize(1600, 900);
    canvas.show();
    QCoreApplication::processEvents();
    QList<app::workspace::ui::PanelFrame*> tickets;
    for (auto* frame : canvas.findChildren<app::workspace::ui::PanelFrame*>())
        if (frame->panelId() == "13")
            tickets << frame;
    QCOMPARE(tickets.size(), 1);
    auto* form = tickets.first()->findChild<app::orders::ui::DOrderForm*>();
    QVERIFY(form);
    form->scripEdit()->setFocus();
    QTest::keyClicks(form->scripEdit(), "ogdc");
    app::orders::DOrderController& ticket =
        reg.find<app::orders::DesktopOrderEntry>()->tickets().defaultController();
    QCOMPARE(ticket.scripText(), QStringLiteral("OGDC"));
    QCOMPARE(&form->controller(), &ticket);
}

// Signing out ends the session's connections; a PIN typed without "Remember" in either ticket
// goes with it, while a remembered one stays the keyring's.
void TestDetailedPanelWiring::sessionEndTakesTheTypedPin() {
    Window w;
    app::core::ServiceRegistry& reg = w.app.registry();
    reg.put<app::orders::DesktopOrderEntry>(
        std::make_shared<app::orders::DesktopOrderEntry>(w.app, *w.live,
                                                         std::make_unique<FakeCredentialStore>()),
        {}, true);
    app::orders::OrderTicketSet& tickets = reg.find<app::orders::DesktopOrderEntry>()->tickets();
    tickets.defaultController().setPinText("4817");
    tickets.shortSellController().setPinText("1357");
    tickets.shortSellController().setRememberPin(true);
    w.live->closeAll();
    QCOMPARE(tickets.defaultController().pinText(), QString());
    QCOMPARE(tickets.shortSellController().pinText(), QStringLiteral("1357"));
}

// The chart server dropped the window's chart socket and accepted it again: the Detailed window's
// chart, the last to ask, asks for its symbol's bars once more and draws the new answer.
void TestDetailedPanelWiring::chartAsksAgainAfterReauthentication() {
    Window w;
    LiveConnections& live = *w.live;
    WsTestServer feed{"feed"}, message{"message"}, chart{"chart"};
    QVERIFY(feed.listen() && message.listen() && chart.listen());
    app::workspace::ui::PanelBodyFactories bodies;
    app::desktop::ui::addOrderPanelBodies(bodies, w.app, live);
    connectToServers(live, feed, message, chart);
    QTRY_VERIFY(live.manager().stateOf(ServerKind::Chart) == SocketState::Connected);
    const QString accepted = R"({"t":"authStatus","d":{"success":true,"msg":"Authenticated"}})";
    chart.sendToAll(accepted);

    std::unique_ptr<QWidget> body(bodies.build("19", nullptr));
    auto* panel = qobject_cast<app::orders::ui::DetailedBuySellPanel*>(body.get());
    QVERIFY(panel);
    panel->show();
    app::orders::DOrderController& ticket =
        w.app.registry().find<app::orders::DesktopOrderEntry>()->tickets().defaultController();
    ticket.setScripText("OGDC");
    ticket.onOrderTicketSymbolChanged();
    const auto asked = [&chart] {
        return chart.allFrames().filter("\"candles\"").filter(R"("symbol":"OGDC")").size();
    };
    QTRY_VERIFY(asked() >= 1);
    const QString bars = R"({"t":"cr","d":[{"candle_time":"10:00","open":"24.8","high":"24.9",)"
                         R"("low":"24.7","close":"24.85"}]})";
    chart.sendToAll(bars);
    QTRY_COMPARE(panel->chartView()->shownBars(), 1);
    const qsizetype before = asked();

    chart.abortAll();
    QTRY_VERIFY([&] {
        w.clock.advance(1000);
        return chart.peerCount() == 2 &&
               !chart.lastPeer().frames.filter("\"authStatus\"").isEmpty();
    }());
    QCOMPARE(asked(), before); // not before the server has accepted the socket
    chart.lastPeer().socket->sendTextMessage(accepted);
    QTRY_COMPARE(asked(), before + 1);
    QVERIFY(chart.lastPeer().frames.last().contains(R"("symbol":"OGDC")"));
    chart.lastPeer().socket->sendTextMessage(bars);
    QTRY_COMPARE(panel->chartView()->shownBars(), 1);
    QCOMPARE(app::research::indexChartFeedOf(w.app, live)->chartReplies(), 0);
}

QTEST_MAIN(TestDetailedPanelWiring)
#include "test_detailed_panel_wiring.moc"
