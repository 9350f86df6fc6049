// The order follow-up of one window against a sandbox: an order text from the order builder goes
// out on the window's message socket, its "pm" answer becomes a message-window notice and an
// outstanding row, the Cancel Order controller cancels it, and the cancel's answer reaches the
// message window and empties the store.
#include "app/desktop/order_follow_up_wiring.h"
#include "app/order_status/order_follow_up.h"
#include "app/orders/d_cancel_order_controller.h"
#include "app/orders/order_message_builder.h"
#include "app/orders/order_stamp.h"
#include "live_window.h"

#include <QtTest>
#include <algorithm>

using namespace app::order_status;
using app::desktop::orderFollowUpOf;
using app::desktop::windowOrderSender;

namespace {
constexpr auto kUser = "CUST01";
constexpr auto kPassword = "Velmora#2026";

bool messageWindowHas(OrderFollowUp& f, const QString& part) {
    const auto& entries = f.messageList().entries();
    return std::any_of(entries.begin(), entries.end(),
                       [&](const MessageWindowEntry& e) { return e.text.contains(part); });
}

const OutstandingOrderRow* rowOfSymbol(OrderFollowUp& f, const QString& symbol) {
    for (const auto& r : f.outstanding().rows())
        if (r.symbol == symbol && !r.exchangeOrderId.isEmpty())
            return &r;
    return nullptr;
}
} // namespace

class TestOrderFollowUpLive : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void orderNoticeStoreAndCancel();
    void cleanupTestCase() { m_sandbox.reset(); }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<sandboxtest::SandboxProcess> m_sandbox;
    QString m_config;
};

void TestOrderFollowUpLive::initTestCase() {
    QVERIFY(m_dir.isValid());
    // A still book: a buy at the day's lower lock rests until it is cancelled.
    QString error;
    m_config =
        livetest::startSandbox(m_dir, m_sandbox,
                               QStringList{QStringLiteral("--market-open"),
                                           QStringLiteral("--speed"), QStringLiteral("0.001")},
                               &error);
    QVERIFY2(!m_config.isEmpty(), qPrintable(error));
}

void TestOrderFollowUpLive::orderNoticeStoreAndCancel() {
    livetest::LiveWindow w(m_config, m_dir.filePath("prefs.json"));
    w.app.preferences().setString(QStringLiteral("user_id"), QString::fromLatin1(kUser));
    QVERIFY(w.signInAndConnect(kUser, kPassword));
    std::shared_ptr<OrderFollowUp> followUp = orderFollowUpOf(w.app, *w.connections);
    // One set per window: a second call gives the same objects.
    QCOMPARE(orderFollowUpOf(w.app, *w.connections).get(), followUp.get());
    QTRY_VERIFY_WITH_TIMEOUT(followUp->outstanding().ready() && followUp->activity().ready(),
                             livetest::kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(messageWindowHas(*followUp, "Outstanding Logs Uploaded"),
                             livetest::kWaitMs);
    QVERIFY(messageWindowHas(*followUp, "Activity Logs Uploaded"));

    // The cheapest regular symbol, bought at its lower lock.
    const livetest::CheapSymbol cheap = livetest::cheapestRegularSymbol(*m_sandbox);
    const QString symbol = cheap.symbol, lower = cheap.lower;
    QVERIFY(!symbol.isEmpty());

    app::orders::SendOrderEntity order{"C10001",
                                       "10",
                                       "2",
                                       lower,
                                       "1",
                                       symbol,
                                       "0",
                                       "0",
                                       "0",
                                       "REG",
                                       "1234",
                                       "BUY",
                                       app::orders::utcEpochSecondsNow(w.clock),
                                       app::orders::orderHashNow(w.clock)};
    const auto built = app::orders::OrderMessageBuilder::newOrder(order);
    QVERIFY2(built.ok(), qPrintable(built.error));
    app::orders::OrderSender* sender = windowOrderSender(w.app, *w.connections);
    QVERIFY(sender && sender->isConnected());
    QVERIFY(sender->sendOrderText(built.text));

    QTRY_VERIFY_WITH_TIMEOUT(rowOfSymbol(*followUp, symbol), livetest::kWaitMs);
    const OutstandingOrderRow placed = *rowOfSymbol(*followUp, symbol);
    QCOMPARE(placed.terminalNo, QString::fromLatin1(kUser));
    QCOMPARE(placed.clientCode, QStringLiteral("C10001"));
    QTRY_VERIFY_WITH_TIMEOUT(messageWindowHas(*followUp, "Buy Order " + placed.exchangeOrderId +
                                                             " 10 " + symbol + " at "),
                             livetest::kWaitMs);
    QVERIFY(messageWindowHas(*followUp, "Queued in the Regular Book Regular Market for Account "
                                        "# C10001"));

    // The Cancel Order window's controller picks the order and cancels it.
    app::orders::DCancelOrderController::Ports ports;
    ports.clock = &w.clock;
    ports.store = &followUp->outstanding();
    ports.source = followUp->source();
    ports.orderEvents = &followUp->handler();
    ports.sender = [&w]() -> app::orders::OrderSender* {
        return windowOrderSender(w.app, *w.connections);
    };
    ports.currentUserId = [f = followUp.get()] { return f->currentUserId(); };
    int hidden = 0;
    ports.hidePanel = [&hidden] { ++hidden; };
    app::orders::DCancelOrderController cancel(ports);
    QTRY_COMPARE_WITH_TIMEOUT(cancel.accountCodes(), (QStringList{"C10001", "C10002"}),
                              livetest::kWaitMs);
    cancel.prefillCancelOrderFromOutstanding();
    QCOMPARE(cancel.order().exchangeOrderId, placed.exchangeOrderId);
    cancel.setPinText(QStringLiteral("1234"));
    cancel.sendDCancelOrder();
    QCOMPARE(cancel.error(), QString());
    QCOMPARE(hidden, 1);

    QTRY_VERIFY_WITH_TIMEOUT(!rowOfSymbol(*followUp, symbol), livetest::kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(messageWindowHas(*followUp, "Cancelled from the Regular Book"),
                             livetest::kWaitMs);
    QCOMPARE(cancel.resultText(), "Order #" + placed.exchangeOrderId + " cancelled");

    // A cancel of an order that is gone is refused, and the refusal reaches the window too.
    cancel.fillCancelOrderFromRow(placed);
    cancel.setPinText(QStringLiteral("1234"));
    cancel.sendDCancelOrder();
    QTRY_VERIFY_WITH_TIMEOUT(messageWindowHas(*followUp, "Cancel Order Rejected in Regular Market"),
                             livetest::kWaitMs);
    QVERIFY(cancel.resultText().startsWith("Cancel refused for order #" + placed.exchangeOrderId));
    // The PIN went out masked in the sandbox's own log.
    QFile log(m_sandbox->logFile());
    QVERIFY(log.open(QIODevice::ReadOnly));
    QVERIFY(!log.readAll().contains("\"pin\": \"1234\""));
}

QTEST_MAIN(TestOrderFollowUpLive)
#include "test_order_follow_up_live.moc"
