// The order logs against a sandbox: the day's log replies and the notifications read through the
// window's REST client, and "Cancel All" from the outstanding log on the window's own bulk-cancel
// port: the sandbox cancels the working orders and refuses the one that has already filled, each
// order named in one bulk message and answered once; a dealer's regular and stop-limit orders go
// in their two messages and all end cancelled.
#include "app/desktop/bulk_cancel_port.h"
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

struct Ticket {
    QString account = QString::fromLatin1(kAccount);
    QString pin = QStringLiteral("1234");
    QString stopLimitPrice; // a stop-limit order when set (the price is its trigger)
};

bool sendOrder(livetest::LiveWindow& w, const QString& symbol, const QString& type,
               const QString& price, const QString& qty, const Ticket& t = {}) {
    const bool stopLimit = !t.stopLimitPrice.isEmpty();
    const app::orders::SendOrderEntity order{t.account,
                                             qty,
                                             type,
                                             price,
                                             "1",
                                             symbol,
                                             "0",
                                             stopLimit ? t.stopLimitPrice : QStringLiteral("0"),
                                             "0",
                                             "REG",
                                             t.pin,
                                             "BUY",
                                             app::orders::utcEpochSecondsNow(w.clock),
                                             app::orders::orderHashNow(w.clock)};
    const auto built = stopLimit ? app::orders::OrderMessageBuilder::stopLimitOrder(order)
                                 : app::orders::OrderMessageBuilder::newOrder(order);
    app::orders::OrderSender* sender = windowOrderSender(w.app, *w.connections);
    return built.ok() && sender && sender->sendOrderText(built.text);
}

// The bulk-cancel frames the sandbox received, in the order it received them.
QList<QJsonObject> bulkFrames(const QString& logFile) {
    QList<QJsonObject> out;
    QFile f(logFile);
    if (!f.open(QIODevice::ReadOnly))
        return out;
    for (const QByteArray& line : f.readAll().split('\n')) {
        const QString frame = QJsonDocument::fromJson(line).object().value("frame").toString();
        const QJsonObject o = QJsonDocument::fromJson(frame.toUtf8()).object();
        if (o.value("a").toString().startsWith("bulk"))
            out << o;
    }
    return out;
}

// How many bulk frames name the order with this exchange id.
int bulkFramesNaming(const QString& logFile, const QString& exchangeId) {
    int n = 0;
    for (const QJsonObject& o : bulkFrames(logFile))
        n += o.value("d").toObject().value("hOrderIds").toString().split(',').count(exchangeId);
    return n;
}

// Counts, per exchange id, the handler's order events that answer a cancel (cancelled or refused).
struct AnswerCount : QObject {
    QHash<QString, int> byId;
    explicit AnswerCount(DesktopOrderStatusHandler& handler) {
        connect(&handler, &DesktopOrderStatusHandler::orderEventReceived, this,
                [this](const OrderStatusFields& e) {
                    const QString exec = e.value(OrderField::ExecType);
                    if (exec == u"4" || exec == fields::kCancelRefused)
                        ++byId[e.value(OrderField::ExchOrderId)];
                });
    }
};

OutstandingLogController::CancelPorts windowCancelPorts(livetest::LiveWindow& w) {
    OutstandingLogController::CancelPorts ports;
    ports.connected = [&w] {
        app::orders::OrderSender* s = windowOrderSender(w.app, *w.connections);
        return s && s->isConnected();
    };
    ports.sendBulk = app::desktop::bulkCancelSender(w.app, *w.connections);
    return ports;
}
} // namespace

class TestOrderLogsLive : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void logsNotificationsAndBulkCancel();
    void dealerCancelAllOfRegularAndStopLimitOrders();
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

    OutstandingLogController controller(shown, {}, windowCancelPorts(w));
    controller.followOrderAnswers(followUp->handler());
    AnswerCount answers(followUp->handler());
    controller.toggleSelectAll();
    QCOMPARE(controller.selectedOrderKeys().size(), 3);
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
    // One regular message named every order, the refused one too, and each got one answer.
    QCOMPARE(bulkFrames(m_sandbox->logFile()).size(), 1);
    for (const QStringList& r : rows) {
        QCOMPARE(bulkFramesNaming(m_sandbox->logFile(), r[1]), 1);
        QCOMPARE(answers.byId.value(r[1]), 1);
    }
}

void TestOrderLogsLive::dealerCancelAllOfRegularAndStopLimitOrders() {
    const int framesBefore = int(bulkFrames(m_sandbox->logFile()).size());
    livetest::LiveWindow w(m_config, m_dir.filePath("dealer-prefs.json"));
    w.app.preferences().setString(QStringLiteral("user_id"), QStringLiteral("DEALER01"));
    QVERIFY(w.signInAndConnect(QStringLiteral("DEALER01"), QString::fromLatin1(kPassword)));
    std::shared_ptr<OrderFollowUp> followUp = orderFollowUpOf(w.app, *w.connections);
    QTRY_VERIFY_WITH_TIMEOUT(followUp->outstanding().ready(), livetest::kWaitMs);
    QCOMPARE(followUp->outstanding().rows().size(), 0);
    const livetest::CheapSymbol book = livetest::cheapestRegularSymbol(*m_sandbox);
    Ticket dealer;
    dealer.account = QStringLiteral("D20001");
    dealer.pin = QStringLiteral("4321");
    // Two regular buys resting at the lower lock, and a stop-limit buy whose trigger at the
    // upper lock is not reached during the test; each waits for the one before (the hash).
    QVERIFY(sendOrder(w, book.symbol, "2", book.lower, "10", dealer));
    QTRY_COMPARE_WITH_TIMEOUT(followUp->outstanding().rows().size(), 1, livetest::kWaitMs);
    QVERIFY(sendOrder(w, book.symbol, "2", book.lower, "20", dealer));
    QTRY_COMPARE_WITH_TIMEOUT(followUp->outstanding().rows().size(), 2, livetest::kWaitMs);
    Ticket stop = dealer;
    stop.stopLimitPrice = book.upper;
    QVERIFY(sendOrder(w, book.symbol, "2", book.upper, "5", stop));
    QTRY_COMPARE_WITH_TIMEOUT(followUp->outstanding().rows().size(), 3, livetest::kWaitMs);
    QStringList regular, stopLimit;
    for (const OutstandingOrderRow& r : followUp->outstanding().rows())
        (r.exchangeOrderId.endsWith("SLO") && r.houseOrderId.endsWith("SL") ? stopLimit : regular)
            << r.exchangeOrderId;
    QCOMPARE(regular.size(), 2);
    QCOMPARE(stopLimit.size(), 1);

    // The Cancel All of the outstanding log over the window's own store and socket.
    OutstandingLogController controller(followUp->outstanding(), {}, windowCancelPorts(w));
    controller.followOrderAnswers(followUp->handler());
    AnswerCount answers(followUp->handler());
    QStringList shownOrder;
    for (const OutstandingOrderRow& r : controller.filterOutstandingRows())
        if (!r.exchangeOrderId.endsWith("SLO"))
            shownOrder << r.exchangeOrderId;
    controller.toggleSelectAll();
    QCOMPARE(controller.selectedOrderKeys().size(), 3);
    controller.cancelSelectedOrders(dealer.pin);
    for (const QString& id : regular + stopLimit)
        QTRY_COMPARE_WITH_TIMEOUT(controller.cancelOutcomes().value(id).state,
                                  CancelOutcome::Cancelled, livetest::kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(followUp->outstanding().rows().isEmpty(), livetest::kWaitMs);
    QTest::qWait(300); // room for a second answer, which must not come
    for (const QString& id : regular + stopLimit)
        QCOMPARE(answers.byId.value(id), 1);

    // On the wire: the regular message first, in the shown order, then the stop-limit one, with
    // one time stamp (the sandbox's log masks the hashes; their texts are checked without it).
    const QList<QJsonObject> frames = bulkFrames(m_sandbox->logFile()).mid(framesBefore);
    QCOMPARE(frames.size(), 2);
    const QJsonObject first = frames[0].value("d").toObject();
    const QJsonObject second = frames[1].value("d").toObject();
    QCOMPARE(frames[0].value("a").toString(), QStringLiteral("bulkOrder"));
    QCOMPARE(first.value("hOrderIds").toString(), shownOrder.join(','));
    QCOMPARE(frames[1].value("a").toString(), QStringLiteral("bulkSlo"));
    QCOMPARE(second.value("hOrderIds").toString(), stopLimit.first());
    QCOMPARE(first.value("utc").toString(), second.value("utc").toString());
    QVERIFY(first.contains("orderHash") && second.contains("orderHash"));
}

QTEST_MAIN(TestOrderLogsLive)
#include "test_order_logs_live.moc"
