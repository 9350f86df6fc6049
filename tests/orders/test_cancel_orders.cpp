/*
 * Checks cancelling outstanding orders, one from a row's dialog and several at once from a
 * selection, by comparing the exact texts handed to a fake sender. Each test builds rows with one
 * helper, passes in a fake clock and the sender, and then reads both the returned result and what
 * the sender recorded. The clock stands still during a test, so the expected time stamp and hash
 * can be worked out after the call with the same functions the messages use. A further test
 * follows what happens to a remembered PIN once a cancel has been made.
 */
#include "app/orders/cancel_orders.h"
#include "app/orders/order_stamp.h"
#include "app/orders/remembered_pin.h"
#include "engine/api/clock.h"
#include "fake_credential_store.h"
#include "fake_order_sender.h"

#include <QtTest>
#include <ctime>

using namespace app::orders;
using app::order_status::OutstandingOrderRow;

namespace {
// Only the two ids and the side vary between tests. The fixed values turn up in the expected
// texts, "C1" under "448", "ABC" under "55" and "REG" under "1180", so a change here must be made
// there too.
OutstandingOrderRow row(const QString& exch, const QString& house, const QString& side = "G",
                        const QString& sideText = "LBUY") {
    OutstandingOrderRow r;
    r.clientCode = "C1";
    r.exchangeOrderId = exch;
    r.houseOrderId = house;
    r.sideCode = side;
    r.sideText = sideText;
    r.symbol = "ABC";
    r.market = "REG";
    r.remainingQty = "100";
    return r;
}
} // namespace

class TestCancelOrders : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cancelFromARow();
    void dialogSubmit_data();
    void dialogSubmit();
    void rememberAfterCancel();
    void bulkSplitAndTexts();
    void bulkMessagesStandAlone();
    void bulkRefusals();
};

// The fake clocks below get a date and time without a zone, which Qt takes as local time. Fixing
// the zone ties them to one instant on every machine, and tzset() makes the C library read the new
// value.
void TestCancelOrders::initTestCase() {
    qputenv("TZ", "UTC");
    tzset();
}

void TestCancelOrders::cancelFromARow() {
    engine::FakeClock clock(QDateTime(QDate(2026, 1, 5), QTime(14, 3, 27, 518)));
    FakeOrderSender sender;
    // The blanks around the PIN are deliberate: the expected text carries "4817", so the input is
    // trimmed before it is checked and sent.
    const CancelSubmit r = submitCancelOrder(row("E77", "H12"), " 4817 ", &sender, clock);
    QVERIFY(r.error.isEmpty());
    QVERIFY(r.closeDialog);
    // The exchange id travels under "37" and the house id under "41"; swapping the two arguments
    // of row() would show up here. The text is compared whole, so spacing and field order count as
    // well.
    const QString expected =
        QString(R"({"a":"order", "m":"d", "d":{"448": "C1", "37": "E77", "41": "H12", )"
                R"("54": "G", "55": "ABC", "1180": "REG", "pin": "4817", "hOrderSide": "LBUY",)"
                R"("utc": ")") +
        utcEpochSecondsNow(clock) + R"(", "orderHash": ")" + orderHashNow(clock) + R"(" } })";
    QCOMPARE(sender.texts.size(), 1);
    QCOMPARE(sender.texts.first(), expected);
    // A side code without a name travels as the code.
    const CancelOrderEntity c = cancelOrderEntityFromRow(row("E1", "H1", "8", ""), "1111", clock);
    QCOMPARE(c.houseOrderSide, QStringLiteral("8"));
}

// An error and a closing dialog are separate results, hence a column for each. PIN errors leave
// the dialog open for another try, while a missing connection closes it and still reports an
// error.
void TestCancelOrders::dialogSubmit_data() {
    QTest::addColumn<QString>("pin");
    QTest::addColumn<bool>("connected");
    QTest::addColumn<QString>("error");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<int>("sent");
    QTest::newRow("empty") << "" << true << "PIN is required." << false << 0;
    // Four blanks have the right length but are trimmed to nothing, so they get the message for an
    // empty PIN and not the one about four digits.
    QTest::newRow("blanks") << "    " << true << "PIN is required." << false << 0;
    QTest::newRow("three digits") << "481" << true << "PIN must be 4 digits." << false << 0;
    QTest::newRow("not connected")
        << "4817" << false << QString::fromUtf8("Not connected \u2014 cancel not sent") << true
        << 0;
    // Four characters pass the dialog's rule; the builder sends them as typed.
    QTest::newRow("letters go out as typed") << "48a7" << true << "" << true << 1;
    QTest::newRow("sent") << "4817" << true << "" << true << 1;
}

void TestCancelOrders::dialogSubmit() {
    QFETCH(QString, pin);
    QFETCH(bool, connected);
    QFETCH(QString, error);
    QFETCH(bool, closes);
    QFETCH(int, sent);
    engine::FakeClock clock;
    FakeOrderSender sender;
    // A null sender is how the caller says there is no connection. The sender object still exists
    // in that case, so the count of 0 below is checked in every row.
    const CancelSubmit r =
        submitCancelOrder(row("E77", "H12"), pin, connected ? &sender : nullptr, clock);
    QCOMPARE(r.error, error);
    QCOMPARE(r.closeDialog, closes);
    QCOMPARE(sender.texts.size(), sent);
}

// The three calls build on one another: the entry stored by the first must survive the second and
// be gone after the third, so their order matters.
void TestCancelOrders::rememberAfterCancel() {
    FakeCredentialStore store;
    // The user id returned here becomes the end of the entry's name, giving "is_Account_Pin_U1".
    RememberedPin pin(store, [] { return QStringLiteral("U1"); });
    // The store's answer to each call: 1 taken, 0 refused, -1 none yet.
    const auto apply = [&pin](const QString& text, bool remember) {
        // The callback writes to this local by reference and the value is returned straight away,
        // so the test relies on the answer arriving before applyRememberPinAfterCancel() returns.
        // A result of -1 would mean that it had not.
        int heard = -1;
        applyRememberPinAfterCancel(pin, text, remember, nullptr,
                                    [&heard](bool ok) { heard = ok ? 1 : 0; });
        return heard;
    };
    QCOMPARE(apply("4817", true), 1);
    QCOMPARE(store.entries.value("is_Account_Pin_U1"), QStringLiteral("4817"));
    QCOMPARE(apply("12", true), 1); // not 4 characters: unchanged
    QCOMPARE(store.entries.value("is_Account_Pin_U1"), QStringLiteral("4817"));
    QCOMPARE(apply("12", false), 1); // box off: forgotten
    QVERIFY(store.entries.isEmpty());
}

// A row counts as stop-limit when both ids say so: "E2SLO" with "H2SL" does. "E3SLO" with "H3" and
// "SL" with "H4SL" each match on one side alone and stay regular. The selection's order is kept
// within each group.
void TestCancelOrders::bulkSplitAndTexts() {
    engine::FakeClock clock(QDateTime(QDate(2026, 1, 5), QTime(9, 5, 7, 42)));
    const QList<OutstandingOrderRow> rows{row("E1", "H1"), row("E2SLO", "H2SL"), row("E3SLO", "H3"),
                                          row("SL", "H4SL"), row("E5", "H5")};
    const BulkCancelPlan plan = planBulkCancel(rows);
    QCOMPARE(plan.regularIds, (QStringList{"E1", "E3SLO", "SL", "E5"}));
    QCOMPARE(plan.stopLimitIds, QStringList{"E2SLO"});

    FakeOrderSender sender;
    const BulkCancelResult r = cancelSelectedOrders(rows, "4817", &sender, clock);
    QVERIFY(r.error.isEmpty());
    // Byte for byte: the regular message first, then the stop-limit one, one time stamp, and a
    // hash of its own for each although the clock has not moved.
    const QString utc = utcEpochSecondsNow(clock);
    const QString regularHash = orderHashNow(clock);
    // The second message's hash is taken one millisecond later than the first: the clock reads
    // 09:05:07.042, so this one is made for 09:05:07.043. That keeps the two apart within one
    // call.
    const QString stopLimitHash = orderHashFor(clock.now().toLocalTime().time().addMSecs(1));
    QVERIFY(regularHash != stopLimitHash);
    QCOMPARE(sender.texts,
             (QStringList{R"({"a":"bulkOrder", "m":"d", "d":{"hOrderIds": "E1,E3SLO,SL,E5", )"
                          R"("pin": "4817", "utc": ")" +
                              utc + R"(", "orderHash": ")" + regularHash + R"(" } })",
                          R"({"a":"bulkSlo", "m":"d", "d":{"hOrderIds": "E2SLO", )"
                          R"("pin": "4817", "utc": ")" +
                              utc + R"(", "orderHash": ")" + stopLimitHash + R"(" } })"}));
    QCOMPARE(r.sentTexts, sender.texts);
    QCOMPARE(r.messages.size(), 2);
    QCOMPARE(r.messages[0].kind, BulkCancelKind::Regular);
    QCOMPARE(r.messages[0].exchangeOrderIds, plan.regularIds);
    QCOMPARE(r.messages[1].kind, BulkCancelKind::StopLimit);
    QCOMPARE(r.messages[1].exchangeOrderIds, plan.stopLimitIds);
    QVERIFY(r.messages[0].dispatch.sent() && r.messages[1].dispatch.sent());
}

// Each message has its own outcome, while the result's single error text reports the failure. An
// error therefore does not mean that nothing was sent; the outcomes have to be read.
void TestCancelOrders::bulkMessagesStandAlone() {
    // A regular id the builder refuses does not keep the stop-limit message back.
    engine::FakeClock clock;
    FakeOrderSender sender;
    // The comma is what joins ids in "hOrderIds", so "E1,E2" as one id would read as two orders.
    // The refused message still lists the id it was meant to cancel.
    const BulkCancelResult r =
        cancelSelectedOrders({row("E1,E2", "H1"), row("E3SLO", "H3SL")}, "4817", &sender, clock);
    QCOMPARE(r.error, QStringLiteral("Cancel not sent: an order id is not valid"));
    QCOMPARE(r.messages.size(), 2);
    QCOMPARE(r.messages[0].dispatch.outcome, DispatchResult::Refused);
    QCOMPARE(r.messages[0].exchangeOrderIds, QStringList{"E1,E2"});
    QCOMPARE(r.messages[1].dispatch.outcome, DispatchResult::Sent);
    QCOMPARE(sender.texts.size(), 1);
    QVERIFY(sender.texts[0].startsWith(R"({"a":"bulkSlo", "m":"d", "d":{"hOrderIds": "E3SLO", )"));
    // A socket that takes nothing: both tried, neither sent.
    sender.accept = false;
    // The sender is connected but turns the texts down, which gives NotSent, as opposed to Refused
    // for a message that could not be built. Texts that were not taken stay out of sentTexts.
    const BulkCancelResult lost =
        cancelSelectedOrders({row("E1", "H1"), row("E3SLO", "H3SL")}, "4817", &sender, clock);
    QCOMPARE(lost.messages.size(), 2);
    QCOMPARE(lost.messages[0].dispatch.outcome, DispatchResult::NotSent);
    QCOMPARE(lost.messages[1].dispatch.outcome, DispatchResult::NotSent);
    QVERIFY(lost.sentTexts.isEmpty());
}

// All four calls share one sender, so the last check covers them together: an empty selection, no
// connection, a bad id and a short PIN each leave it untouched.
void TestCancelOrders::bulkRefusals() {
    engine::FakeClock clock;
    FakeOrderSender sender;
    QCOMPARE(cancelSelectedOrders({}, "4817", &sender, clock).error,
             QStringLiteral("No orders selected"));
    QCOMPARE(cancelSelectedOrders({row("E1", "H1")}, "4817", nullptr, clock).error,
             QString::fromUtf8("Not connected \u2014 cancel not sent"));
    QCOMPARE(cancelSelectedOrders({row("E1,E2", "H1")}, "4817", &sender, clock).error,
             QStringLiteral("Cancel not sent: an order id is not valid"));
    QCOMPARE(cancelSelectedOrders({row("E1", "H1")}, "481", &sender, clock).error,
             QStringLiteral("Cancel not sent: the PIN must be 4 digits"));
    QVERIFY(sender.texts.isEmpty());
}

QTEST_GUILESS_MAIN(TestCancelOrders)
#include "test_cancel_orders.moc"
