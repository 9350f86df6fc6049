// The order logs against a sandbox: the day's log replies and the notifications read through the
// window's REST client, and a bulk cancel from the outstanding log in which the sandbox cancels
// the working orders and refuses the one that has already filled, each order sent once.
#include "app/desktop/order_follow_up_wiring.h"
#include "app/order_status/logs/order_log_repository.h"
#include "app/order_status/logs/outstanding_log_controller.h"
#include "app/order_status/notifications.h"
#include "app/order_status/order_follow_up.h"
#include "app/orders/cancel_orders.h"
#include "app/orders/order_dispatch.h"
#include "app/orders/order_message_builder.h"
#include "app/orders/order_stamp.h"
#include "live_window.h"
#include "order_status/fake_log_source.h"

#include <QtTest>

using namespace app::order_status;
using app::desktop::orderFollowUpOf;
using app::desktop::windowOrderSender;

namespace {
constexpr auto kUser = "CUST01";
constexpr auto kPassword = "Velmora#2026";
constexpr auto kAccount = "C10001";

bool sendOrder(livetest::LiveWindow& w, const QString& symbol, const QString& type,
               const QString& price, const QString& qty) {
    const app::orders::SendOrderEntity order{kAccount,
                                             qty,
                                             type,
                                             price,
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
    app::orders::OrderSender* sender = windowOrderSender(w.app, *w.connections);
    return built.ok() && sender && sender->sendOrderText(built.text);
}

// Frames the sandbox received that cancel the order with this exchange id.
int cancelFramesFor(const QString& logFile, const QString& exchangeId) {
    QFile f(logFile);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    int n = 0;
    for (const QByteArray& line : f.readAll().split('\n')) {
        const QString frame = QJsonDocument::fromJson(line).object().value("frame").toString();
        const QJsonObject d =
            QJsonDocument::fromJson(frame.toUtf8()).object().value("d").toObject();
        if (d.value("37").toString() == exchangeId && d.contains("41"))
            ++n;
    }
    return n;
}
} // namespace

class TestOrderLogsLive : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void logsNotificationsAndBulkCancel();
    void cleanupTestCase() { m_sandbox.reset(); }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<sandboxtest::SandboxProcess> m_sandbox;
    QString m_config;
};

void TestOrderLogsLive::initTestCase() {
    QVERIFY(m_dir.isValid());
    QString error;
    m_config =
        livetest::startSandbox(m_dir, m_sandbox,
                               QStringList{QStringLiteral("--market-open"),
                                           QStringLiteral("--speed"), QStringLiteral("0.001")},
                               &error);
    QVERIFY2(!m_config.isEmpty(), qPrintable(error));
}

void TestOrderLogsLive::logsNotificationsAndBulkCancel() {
    livetest::LiveWindow w(m_config, m_dir.filePath("prefs.json"));
    w.app.preferences().setString(QStringLiteral("user_id"), QString::fromLatin1(kUser));
    QVERIFY(w.signInAndConnect(kUser, kPassword));
    std::shared_ptr<OrderFollowUp> followUp = orderFollowUpOf(w.app, *w.connections);
    QTRY_VERIFY_WITH_TIMEOUT(followUp->outstanding().ready() && followUp->activity().ready(),
                             livetest::kWaitMs);
    const livetest::CheapSymbol book = livetest::cheapestRegularSymbol(*m_sandbox);
    QVERIFY(!book.symbol.isEmpty());
    // Each order waits for the one before: an order's hash is made from the time of day.
    QVERIFY(sendOrder(w, book.symbol, "2", book.lower, "10"));
    QTRY_COMPARE_WITH_TIMEOUT(followUp->outstanding().rows().size(), 1, livetest::kWaitMs);
    QVERIFY(sendOrder(w, book.symbol, "2", book.lower, "20"));
    QTRY_COMPARE_WITH_TIMEOUT(followUp->outstanding().rows().size(), 2, livetest::kWaitMs);
    QVERIFY(sendOrder(w, book.symbol, "1", book.upper, "5"));
    // The market order's last step: filled in full.
    auto filled = [&]() -> std::optional<ActivityOrderRow> {
        for (const ActivityOrderRow& r : followUp->activity().rows())
            if (r.status == "2" && r.orderedQty == "5")
                return r;
        return std::nullopt;
    };
    QTRY_VERIFY_WITH_TIMEOUT(filled(), livetest::kWaitMs);
    const ActivityOrderRow market = *filled();

    // The day's logs as the REST layer reads them.
    OrderLogsRepositoryImpl logs(w.app);
    const TradeLogsResponse trades =
        QCoro::waitFor(logs.fetchTradeLogs(tradeLogsQuery("ALL", kAccount, "", "")));
    QCOMPARE(trades.error, QString());
    QVERIFY(trades.success);
    QVERIFY(!trades.rows.isEmpty());
    QCOMPARE(trades.rows.first().houseOrderId, market.houseOrderId);
    const OutstandingLogsResponse open =
        QCoro::waitFor(logs.fetchOutstandingLogs(outstandingLogsQuery("ALL", "c10001", "", "")));
    QCOMPARE(open.rows.size(), 2);
    const ActivityLogsResponse steps =
        QCoro::waitFor(logs.fetchActivityLogs(activityLogsQuery("ALL", kAccount, "", "")));
    QVERIFY(steps.rows.size() >= 4); // two queued limits, the market order queued and filled
    const ConsolidatedTradeLogsResponse summary = QCoro::waitFor(
        logs.fetchConsolidatedTradeLogs(consolidatedTradeLogsQuery(kAccount, "", "")));
    QCOMPARE(summary.error, QString());
    QCOMPARE(summary.groups.size(), 1);
    QCOMPARE(summary.groups.first().buyQty, QStringLiteral("5"));
    const TradeLogsResponse refused =
        QCoro::waitFor(logs.fetchTradeLogs(tradeLogsQuery("ALL", "C99999", "", "")));
    QVERIFY(!refused.success);
    QCOMPARE(refused.msg, QStringLiteral("Account Number is Invalid."));

    // Notifications: one trade confirmation per execution of the account; another's is refused.
    NotificationsDataRepositoryImpl notes(w.app);
    const NotificationsResponse mine = QCoro::waitFor(notes.requestNotifications(kAccount));
    QCOMPARE(mine.error, QString());
    QVERIFY(mine.success);
    QVERIFY(!mine.rows.isEmpty());
    QCOMPARE(mine.rows.first().sideWord, QStringLiteral("Bought"));
    QCOMPARE(mine.rows.first().symbolWord, book.symbol);
    QCOMPARE(mine.rows.first().line6Value, market.houseOrderId);
    const NotificationsResponse other = QCoro::waitFor(notes.requestNotifications("C99999"));
    QVERIFY(!other.success);
    QCOMPARE(other.msg, QStringLiteral("Account Number is Invalid."));

    // The outstanding log's rows as an older snapshot had them: the two working orders and the
    // market order that has filled since.
    engine::FakeClock clock;
    FakeLogSource source;
    MessageWindowQueue queue(clock);
    DOutstandingLogsStore shown(clock, &source, &queue);
    shown.outstandingLogsInitialLoad();
    QList<QStringList> rows;
    for (const OutstandingOrderRow& r : followUp->outstanding().rows())
        rows << QStringList{r.houseOrderId, r.exchangeOrderId, r.sideCode, r.sideText,
                            r.clientCode,   r.symbol,          r.market,   r.remainingQty};
    rows << QStringList{market.houseOrderId,
                        market.exchangeOrderId,
                        "1",
                        "BUY",
                        kAccount,
                        market.symbol,
                        "REG",
                        "5"};
    source.outstanding.takeFirst()(
        tableReply(true,
                   {"house_order_id", "exch_order_id", "order_side", "house_order_side",
                    "client_code", "security_symbol", "market_type", "remaining_qty"},
                   rows),
        {});
    QCOMPARE(shown.rows().size(), 3);

    OutstandingLogController::CancelPorts ports;
    ports.connected = [&w] {
        app::orders::OrderSender* s = windowOrderSender(w.app, *w.connections);
        return s && s->isConnected();
    };
    ports.send = [&w](const OutstandingOrderRow& row, const QString& pin) {
        const app::orders::DispatchResult d =
            app::orders::dispatchCancel(windowOrderSender(w.app, *w.connections),
                                        app::orders::cancelOrderEntityFromRow(row, pin, w.clock));
        return CancelOutcome{d.sent() ? CancelOutcome::Sent : CancelOutcome::NotSent, d.error};
    };
    OutstandingLogController controller(shown, {}, ports);
    QObject::connect(&followUp->handler(), &DesktopOrderStatusHandler::orderEventReceived,
                     &controller, &OutstandingLogController::applyOrderEvent);
    controller.toggleSelectAll();
    QCOMPARE(controller.selectedOrderKeys().size(), 3);
    controller.cancelSelectedOrders(QStringLiteral("1234"));
    // A second press before any answer sends nothing again.
    controller.cancelSelectedOrders(QStringLiteral("1234"));
    const auto outcome = [&](const QString& id) {
        return controller.cancelOutcomes().value(id).state;
    };
    for (const QStringList& r : rows) {
        const CancelOutcome::State expected =
            r[1] == market.exchangeOrderId ? CancelOutcome::Refused : CancelOutcome::Cancelled;
        QTRY_COMPARE_WITH_TIMEOUT(outcome(r[1]), expected, livetest::kWaitMs);
    }
    QTRY_VERIFY_WITH_TIMEOUT(followUp->outstanding().rows().isEmpty(), livetest::kWaitMs);
    QVERIFY(controller.cancelOutcomeLines().contains(market.exchangeOrderId + ": refused"));
    // Each order got one cancel of its own, the refused one too.
    for (const QStringList& r : rows)
        QCOMPARE(cancelFramesFor(m_sandbox->logFile(), r[1]), 1);
}

QTEST_MAIN(TestOrderLogsLive)
#include "test_order_logs_live.moc"
