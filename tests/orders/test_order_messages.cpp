/*
 * Checks how order and cancel records become wire text, what their log copies show, and how
 * dispatch reports success or failure. Most tests start from a limit buy or a cancel stamped by a
 * fake clock, change a few fields, and pass the record to the builder, to the log formatter, or
 * through dispatch to a fake sender that keeps the texts it accepted. The expected hash depends on
 * local time of day, so the process time zone is set to UTC before any test runs and must be put
 * back by a test that changes it.
 */
#include "app/orders/order_dispatch.h"
#include "app/orders/order_entities.h"
#include "app/orders/order_message_builder.h"
#include "app/orders/order_stamp.h"
#include "engine/api/clock.h"
#include "fake_order_sender.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>
#include <ctime>

using namespace app::orders;

namespace {
// 2026-01-05 14:03:27.518 in the test's time zone (UTC, set in initTestCase).
QDateTime fixedMoment() {
    // With no zone given, Qt reads this as local time. Under UTC it is epoch second 1767621807; in
    // another zone the same clock reading would be a different instant and the stamp would change.
    return QDateTime(QDate(2026, 1, 5), QTime(14, 3, 27, 518));
}
// The order hash expected for 14:03:27.518, the time of day in fixedMoment(). The "afternoon" row
// ties it to its input text, and the message and log tests then reuse it.
const QString kHash = QStringLiteral("028201A9070CC2770F1ECF49302D51A7");

// The baseline order: all 14 fields that the message carries are filled, so a test can change one
// and know the rest. Side "1" goes with "BUY" and type "2" with a limit price in priceCode;
// limitPriceCode "0" is what a plain order carries.
SendOrderEntity limitBuy(const engine::Clock& clock) {
    SendOrderEntity o;
    o.clientCode = "C1";
    o.orderQtyCode = "100";
    o.orderTypeCode = "2";
    o.priceCode = "10.50";
    o.orderSideCode = "1";
    o.scripCode = "ABC";
    o.timeInForceCode = "0";
    o.limitPriceCode = "0";
    o.diskVolumeCode = "0";
    o.marketCode = "REG";
    o.pinCode = "4817";
    o.houseOrderSide = "BUY";
    // Stamp and hash are read from the same clock as the caller's, so a test can work out both
    // expected values for itself.
    o.utcTime = utcEpochSecondsNow(clock);
    o.msd5HasKey = orderHashNow(clock);
    return o;
}

// The baseline cancel, with both the exchange's id and the house id. Its side codes, "G" and
// "LBUY", differ from those of limitBuy(), so a builder that mixed up the two vocabularies would
// show in the exact text.
CancelOrderEntity cancelOf(const engine::Clock& clock) {
    CancelOrderEntity c;
    c.clientCode = "C1";
    c.exchOrderId = "EX77";
    c.houseOrderId = "H12";
    c.orderSide = "G";
    c.scripCode = "ABC";
    c.marketCode = "REG";
    c.pinCode = "4817";
    c.houseOrderSide = "LBUY";
    c.utcTime = utcEpochSecondsNow(clock);
    c.msd5HasKey = orderHashNow(clock);
    return c;
}
} // namespace

// Qt Test runs the slots in the order declared here and calls a _data slot to supply the rows of
// the test that shares its name.
class TestOrderMessages : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void hashAndStamp_data();
    void hashAndStamp();
    void stampIgnoresTimeZoneHashDoesNot();
    void exactTexts_data();
    void exactTexts();
    void valuesAreEscapedNeverSpliced();
    void fieldsGoOutAsGiven_data();
    void fieldsGoOutAsGiven();
    void logCopyMasksSecretsAndLeavesTheWireText();
    void dispatchOutcomes();
    void dispatchLogsNoOrder_data();
    void dispatchLogsNoOrder();
};

void TestOrderMessages::initTestCase() {
    qputenv("TZ", "UTC");
    // Changing the variable alone may leave the C library on the zone it has already read; tzset()
    // makes it read TZ again.
    tzset();
}

void TestOrderMessages::hashAndStamp_data() {
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("hash");
    QTest::newRow("afternoon") << QTime(14, 3, 27, 518) << "14:03:27.518000" << kHash;
    QTest::newRow("midnight") << QTime(0, 0) << "00:00:00.000000"
                              << "37F573C6F3AE5E3F246AD92BC6C1A47A";
    // Single digits need leading zeros and the milliseconds fill six decimals: 9:5:7 and 42 ms
    // gives 09:05:07.042000. Without the padding the hash would be taken over a different text.
    QTest::newRow("padded") << QTime(9, 5, 7, 42) << "09:05:07.042000"
                            << "6CCB8863AF4F9C8750424EA907714E4E";
}

void TestOrderMessages::hashAndStamp() {
    QFETCH(QTime, time);
    QFETCH(QString, input);
    QFETCH(QString, hash);
    QCOMPARE(orderHashInput(time), input);
    QCOMPARE(orderHashFor(time), hash);
    // Milliseconds are cut off, not rounded: 1767621807518 gives 1767621807 where rounding would
    // give ...808, and 999 gives 0, not 1.
    QCOMPARE(utcEpochSecondsFor(1767621807518), QStringLiteral("1767621807"));
    QCOMPARE(utcEpochSecondsFor(999), QStringLiteral("0"));
}

// One instant is read under two zones. The epoch stamp must not move, while the hash follows the
// wall clock: 14:03:27.518 in UTC is 19:03:27.518 in Karachi, five hours ahead.
void TestOrderMessages::stampIgnoresTimeZoneHashDoesNot() {
    const QDateTime instant = QDateTime::fromMSecsSinceEpoch(1767621807518, QTimeZone::utc());
    engine::FakeClock clock(instant);
    const QString utcHere = utcEpochSecondsNow(clock);
    const QString hashHere = orderHashNow(clock);
    qputenv("TZ", "Asia/Karachi");
    tzset();
    const QString utcThere = utcEpochSecondsNow(clock);
    const QString hashThere = orderHashNow(clock);
    // UTC comes back before the comparisons because a failed QCOMPARE returns at once, which would
    // leave the later tests running in the Karachi zone.
    qputenv("TZ", "UTC");
    tzset();
    QCOMPARE(utcThere, utcHere);
    QVERIFY(hashThere != hashHere);
    QCOMPARE(hashHere, orderHashFor(QTime(14, 3, 27, 518)));
    QCOMPARE(hashThere, orderHashFor(QTime(19, 3, 27, 518)));
}

// The rows compare raw text and not parsed JSON, so member order and spacing count too. For
// example, the cancel has no space between "LBUY" and "utc", while the new order has one after its
// side.
void TestOrderMessages::exactTexts_data() {
    QTest::addColumn<QString>("built");
    QTest::addColumn<QString>("expected");
    engine::FakeClock clock(fixedMoment());
    const QString utc = utcEpochSecondsNow(clock);
    // Stops before any row is added if the clock and zone do not give the expected hash; otherwise
    // each row would fail with a long text difference that hides the cause.
    QCOMPARE(orderHashNow(clock), kHash);

    const SendOrderEntity buy = limitBuy(clock);
    QTest::newRow("limit buy")
        << OrderMessageBuilder::newOrder(buy).text
        << QString(
               R"({"a":"order", "m":"c", "d":{"448": "C1", "38": "100", "40": "2", "44": "10.50", )"
               R"("54": "1", "55": "ABC", "59": "0", "99": "0", "1138": "0", "1180": "REG", )"
               R"("pin": "4817", "hOrderSide": "BUY", "utc": ")" +
               utc + R"(", "orderHash": ")" + kHash + R"(" } })");

    // The limit price 10.40 goes out under "99" beside the price 10.50 under "44", and the action
    // becomes "slo".
    SendOrderEntity slo = buy;
    slo.limitPriceCode = "10.40";
    QTest::newRow("stop-limit")
        << OrderMessageBuilder::stopLimitOrder(slo).text
        << QString(
               R"({"a":"slo", "m":"c", "d":{"448": "C1", "38": "100", "40": "2", "44": "10.50", )"
               R"("54": "1", "55": "ABC", "59": "0", "99": "10.40", "1138": "0", "1180": "REG", )"
               R"("pin": "4817", "hOrderSide": "BUY", "utc": ")" +
               utc + R"(", "orderHash": ")" + kHash + R"(" } })");

    // A market order still carries its price: type "1" does not make the builder drop or blank
    // "44", which goes out as 9.45.
    SendOrderEntity mkt = buy;
    mkt.orderTypeCode = "1";
    mkt.orderSideCode = "2";
    mkt.houseOrderSide = "SELL";
    mkt.priceCode = "9.45";
    mkt.marketCode = "FUT";
    mkt.scripCode = "XYZ-JAN";
    QTest::newRow("market sell")
        << OrderMessageBuilder::newOrder(mkt).text
        << QString(
               R"({"a":"order", "m":"c", "d":{"448": "C1", "38": "100", "40": "1", "44": "9.45", )"
               R"("54": "2", "55": "XYZ-JAN", "59": "0", "99": "0", "1138": "0", "1180": "FUT", )"
               R"("pin": "4817", "hOrderSide": "SELL", "utc": ")" +
               utc + R"(", "orderHash": ")" + kHash + R"(" } })");

    // The side code is "Y" here and not the "2" of an ordinary sell, and the time in force "3"
    // replaces "0" under "59".
    SendOrderEntity shortSell = buy;
    shortSell.orderSideCode = "Y";
    shortSell.houseOrderSide = "SHORT SELL";
    shortSell.timeInForceCode = "3";
    QTest::newRow("short sell IOC")
        << OrderMessageBuilder::newOrder(shortSell).text
        << QString(
               R"({"a":"order", "m":"c", "d":{"448": "C1", "38": "100", "40": "2", "44": "10.50", )"
               R"("54": "Y", "55": "ABC", "59": "3", "99": "0", "1138": "0", "1180": "REG", )"
               R"("pin": "4817", "hOrderSide": "SHORT SELL", "utc": ")" +
               utc + R"(", "orderHash": ")" + kHash + R"(" } })");

    QTest::newRow("cancel")
        << OrderMessageBuilder::cancelOrder(cancelOf(clock)).text
        << QString(
               R"({"a":"order", "m":"d", "d":{"448": "C1", "37": "EX77", "41": "H12", "54": "G", )"
               R"("55": "ABC", "1180": "REG", "pin": "4817", "hOrderSide": "LBUY","utc": ")" +
               utc + R"(", "orderHash": ")" + kHash + R"(" } })");

    // An empty exchange id keeps its member as "37": "" and is not left out; the house id under
    // "41" still names the order. The market is copied as given, here "13".
    CancelOrderEntity unacked = cancelOf(clock);
    unacked.exchOrderId.clear();
    unacked.marketCode = "13";
    QTest::newRow("cancel without exchange id")
        << OrderMessageBuilder::cancelOrder(unacked).text
        << QString(R"({"a":"order", "m":"d", "d":{"448": "C1", "37": "", "41": "H12", "54": "G", )"
                   R"("55": "ABC", "1180": "13", "pin": "4817", "hOrderSide": "LBUY","utc": ")" +
                   utc + R"(", "orderHash": ")" + kHash + R"(" } })");

    // The ids are joined by a comma into one string, not sent as a JSON array, so E1 and E2 become
    // "E1,E2". The kind changes only the action, "bulkOrder" or "bulkSlo".
    QTest::newRow("bulk regular")
        << OrderMessageBuilder::bulkCancel(BulkCancelKind::Regular, {"E1", "E2"}, "4817", utc,
                                           kHash)
               .text
        << QString(
               R"({"a":"bulkOrder", "m":"d", "d":{"hOrderIds": "E1,E2", "pin": "4817", "utc": ")" +
               utc + R"(", "orderHash": ")" + kHash + R"(" } })");
    QTest::newRow("bulk stop-limit")
        << OrderMessageBuilder::bulkCancel(BulkCancelKind::StopLimit, {"E9SLO"}, "4817", utc, kHash)
               .text
        << QString(
               R"({"a":"bulkSlo", "m":"d", "d":{"hOrderIds": "E9SLO", "pin": "4817", "utc": ")" +
               utc + R"(", "orderHash": ")" + kHash + R"(" } })");
}

void TestOrderMessages::exactTexts() {
    QFETCH(QString, built);
    QFETCH(QString, expected);
    QCOMPARE(built, expected);
}

void TestOrderMessages::valuesAreEscapedNeverSpliced() {
    // A value that holds quotes is written escaped: it stays the value of its own member and
    // adds none (the PIN is still the typed one).
    engine::FakeClock clock(fixedMoment());
    SendOrderEntity o = limitBuy(clock);
    // Pasted in raw, this value would close the symbol's string after ABC and start a second "pin"
    // member holding 0000.
    o.scripCode = QStringLiteral("ABC\", \"pin\": \"0000");
    const BuiltMessage m = OrderMessageBuilder::newOrder(o);
    QVERIFY(m.ok());
    QVERIFY(m.text.contains(QStringLiteral(R"("55": "ABC\", \"pin\": \"0000")")));
    const QJsonObject d = QJsonDocument::fromJson(m.text.toUtf8()).object().value("d").toObject();
    // The count alone would not reveal a second "pin", since a QJsonObject holds a key once. The
    // comparison of "55" with the full value does.
    QCOMPARE(d.size(), 14);
    QCOMPARE(d.value("55").toString(), o.scripCode);
    QCOMPARE(d.value("pin").toString(), QStringLiteral("4817"));
}

// The number picks the field by its position in the two arrays of fieldsGoOutAsGiven(): 0 PIN, 1
// account, 2 symbol, 3 market, 4 volume, 5 price.
void TestOrderMessages::fieldsGoOutAsGiven_data() {
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("value");
    QTest::newRow("pin short") << 0 << "481";
    QTest::newRow("pin letters") << 0 << "48a7";
    QTest::newRow("pin arabic digits") << 0 << QString::fromUtf8("٤٨١٧");
    QTest::newRow("pin five") << 0 << "48170";
    QTest::newRow("pin empty") << 0 << "";
    QTest::newRow("account empty") << 1 << "";
    QTest::newRow("account blank") << 1 << "C 1";
    QTest::newRow("symbol newline") << 2 << "AB\nC";
    QTest::newRow("market lower") << 3 << "reg";
    QTest::newRow("volume zero") << 4 << "0";
    QTest::newRow("volume fraction") << 4 << "2.5";
    QTest::newRow("price empty (no band)") << 5 << "";
    QTest::newRow("price comma") << 5 << "1,000.00";
    QTest::newRow("price zero") << 5 << "0.00";
}

// The builders refuse nothing: each field is sent as the form gave it, in its own member, and
// the exchange's answer tells what it refuses.
void TestOrderMessages::fieldsGoOutAsGiven() {
    QFETCH(int, field);
    QFETCH(QString, value);
    engine::FakeClock clock(fixedMoment());
    SendOrderEntity o = limitBuy(clock);
    // These pointers lead into the order itself, so one write through the index changes the record
    // that is built. This array and the keys below must stay in the same order, or the value is
    // looked for under the wrong member.
    QString* fields[] = {&o.pinCode,    &o.clientCode,   &o.scripCode,
                         &o.marketCode, &o.orderQtyCode, &o.priceCode};
    const char* keys[] = {"pin", "448", "55", "1180", "38", "44"};
    *fields[field] = value;
    for (const BuiltMessage& m :
         {OrderMessageBuilder::newOrder(o), OrderMessageBuilder::stopLimitOrder(o)}) {
        QVERIFY2(m.ok(), qPrintable(m.error));
        const QJsonObject d =
            QJsonDocument::fromJson(m.text.toUtf8()).object().value("d").toObject();
        // An empty value still takes its place as a member, so the count stays at 14 in the rows
        // with "" as well.
        QCOMPARE(d.size(), 14);
        QCOMPARE(d.value(QLatin1String(keys[field])).toString(), value);
    }

    // A cancel carries its PIN as typed too; a bulk cancel still takes only a 4-digit one.
    if (field == 0) {
        CancelOrderEntity c = cancelOf(clock);
        c.pinCode = value;
        const BuiltMessage m = OrderMessageBuilder::cancelOrder(c);
        QVERIFY2(m.ok(), qPrintable(m.error));
        QCOMPARE(QJsonDocument::fromJson(m.text.toUtf8())
                     .object()
                     .value("d")
                     .toObject()
                     .value("pin")
                     .toString(),
                 value);
        // Each PIN row breaks the bulk rule in its own way: length, a letter, no text, or four
        // digits that are not 0 to 9.
        QVERIFY(!OrderMessageBuilder::bulkCancel(BulkCancelKind::Regular, {"E1"}, value, o.utcTime,
                                                 o.msd5HasKey)
                     .ok());
    }
}

void TestOrderMessages::logCopyMasksSecretsAndLeavesTheWireText() {
    engine::FakeClock clock(fixedMoment());
    const SendOrderEntity o = limitBuy(clock);
    const QString log = logTextOf(o);
    QVERIFY(log.startsWith(QStringLiteral("    SendOrderEntity {\n    clientCode: C1,\n")));
    // No PIN line at all: the 13 other fields between the braces, the hash masked.
    QVERIFY(!log.contains(QStringLiteral("pinCode")));
    // An opening line, 13 field lines and a closing line make 15 lines, hence 14 line breaks. A
    // field added to the log copy changes this number.
    QCOMPARE(log.count(u'\n'), 14);
    // houseOrderSide follows marketCode directly, so nothing marks the place where the PIN was
    // left out.
    QVERIFY(log.contains(QStringLiteral("\n    marketCode: ") + o.marketCode +
                         QStringLiteral(",\n    houseOrderSide: ")));
    QVERIFY(log.endsWith(QStringLiteral("msd5HasKey: ****\n    }")));
    QVERIFY(!log.contains(QStringLiteral("4817")));
    QVERIFY(!log.contains(kHash));
    QCOMPARE(o.pinCode, QStringLiteral("4817")); // the record itself is untouched
    QVERIFY(OrderMessageBuilder::newOrder(o).text.contains(QStringLiteral("\"pin\": \"4817\"")));

    // The cancel's log copy has another layout, with its fields in parentheses after the name, but
    // it must hide the same two values.
    const QString cancelLog = logTextOf(cancelOf(clock));
    QVERIFY(cancelLog.startsWith(QStringLiteral("CancelOrderEntity(clientCode: C1")));
    QVERIFY(!cancelLog.contains(QStringLiteral("4817")));
    QVERIFY(!cancelLog.contains(kHash));
}

void TestOrderMessages::dispatchOutcomes() {
    engine::FakeClock clock(fixedMoment());
    FakeOrderSender sender;
    SendOrderEntity o = limitBuy(clock);

    DispatchResult r = dispatchOrder(&sender, o, false);
    QVERIFY(r.sent());
    QCOMPARE(sender.texts.size(), 1);
    QVERIFY(sender.texts.first().startsWith(QStringLiteral("{\"a\":\"order\"")));

    // The sender is connected but declines the text. That is reported as NotSent with a reason,
    // and the fake does not record the text, so the count below stays at 1.
    sender.accept = false;
    r = dispatchOrder(&sender, o, false);
    QCOMPARE(r.outcome, DispatchResult::NotSent);
    QCOMPARE(r.error, QStringLiteral("not sent"));

    sender.accept = true;
    sender.connected = false;
    QCOMPARE(dispatchOrder(&sender, o, false).outcome, DispatchResult::NotSent);
    QCOMPARE(dispatchOrder(&sender, o, true).outcome, DispatchResult::NotSent); // limit price "0"
    // A missing sender is an ordinary failure result, not a crash.
    QCOMPARE(dispatchOrder(nullptr, o, false).outcome, DispatchResult::NotSent);
    QCOMPARE(sender.texts.size(), 1); // nothing reached a closed socket

    // A PIN of another length is the exchange's to refuse: the order goes out with it.
    sender.connected = true;
    o.pinCode = "12";
    r = dispatchOrder(&sender, o, false);
    QVERIFY(r.sent());
    QCOMPARE(sender.texts.size(), 2);
    QVERIFY(sender.texts.last().contains(QStringLiteral("\"pin\": \"12\"")));
}

namespace {
// A Qt message handler is a plain function and cannot capture a local list, so the running test
// lends its list through this pointer. While it is null, messages are dropped.
QStringList* g_lines = nullptr;
void captureAll(QtMsgType, const QMessageLogContext&, const QString& msg) {
    if (g_lines)
        *g_lines << msg;
}
} // namespace

void TestOrderMessages::dispatchLogsNoOrder_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("order sent") << "order" << true;
    QTest::newRow("order not taken") << "order" << false;
    QTest::newRow("stop limit sent") << "slo" << true;
    QTest::newRow("cancel sent") << "cancel" << true;
    QTest::newRow("cancel not taken") << "cancel" << false;
}

// Liquidations, Take Up, the cancel windows and Cancel All all send through these two: none of
// them may write the account, symbol, quantity or ids of the order to the log.
void TestOrderMessages::dispatchLogsNoOrder() {
    QFETCH(QString, kind);
    QFETCH(bool, accepted);
    engine::FakeClock clock(fixedMoment());
    FakeOrderSender sender;
    sender.accept = accepted;
    QStringList lines;
    g_lines = &lines;
    // Debug and info lines are switched on for the logging categories, so a leak at a level that
    // is normally silent is caught too.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=true\n*.info=true"));
    const QtMessageHandler previous = qInstallMessageHandler(captureAll);
    // A failed check returns early, so the cleanup sits in a guard. It is declared after the list
    // and therefore runs before the list is destroyed, leaving neither the handler nor the pointer
    // aimed at a dead object.
    const auto restore = qScopeGuard([previous] {
        qInstallMessageHandler(previous);
        QLoggingCategory::setFilterRules(QString());
        g_lines = nullptr;
    });
    SendOrderEntity o = limitBuy(clock);
    // Distinctive values, unlike the short "C1" or "ABC" of the baseline, so that a match in a log
    // line can only come from this order.
    o.clientCode = "C90417";
    o.scripCode = "QZXW";
    o.orderQtyCode = "7531";
    if (kind == "slo")
        o.limitPriceCode = "10.40";
    CancelOrderEntity c = cancelOf(clock);
    c.clientCode = "C90417";
    c.scripCode = "QZXW";
    c.exchOrderId = "EX86420";
    c.houseOrderId = "H97531";
    const DispatchResult r =
        kind == "cancel" ? dispatchCancel(&sender, c) : dispatchOrder(&sender, o, kind == "slo");
    // The outcome is checked first, so that a log without order details cannot pass merely because
    // dispatch took another path than the row asks for.
    QCOMPARE(r.sent(), accepted);
    QCOMPARE(sender.texts.size(), accepted ? 1 : 0);
    // Besides the values, the search covers the record names that open the log copies, so printing
    // a whole record is caught even if its values were masked.
    for (const QString& line : std::as_const(lines))
        for (const char* part :
             {"C90417", "QZXW", "7531", "EX86420", "H97531", "SendOrder", "CancelOrder", "Entity"})
            QVERIFY2(!line.contains(QLatin1String(part)), qPrintable(line));
}

// The guiless main starts a QCoreApplication, so these tests need no display.
QTEST_GUILESS_MAIN(TestOrderMessages)
#include "test_order_messages.moc"
