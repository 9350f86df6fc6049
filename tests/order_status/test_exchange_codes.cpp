/*
 * Pins down the lookups that turn exchange codes into words, the test that tells an order message
 * from other payloads, and the check of short dates against a given moment. The functions take
 * their input as arguments and hand back a value, so no fixture is needed. Lookups are called
 * while the table rows are built, and one shared body compares the strings. What a lookup does
 * with a code it doesn't know differs from table to table, and the rows fix that for each.
 */
#include "app/order_status/exchange_codes.h"

#include <QJsonObject>
#include <QtTest>

using namespace app::order_status;

class TestExchangeCodes : public QObject {
    Q_OBJECT
private slots:
    void tables_data();
    void tables();
    void rejectTableIsComplete();
    void tagValueTest();
    void shortDates_data();
    void shortDates();
};

// Codes are matched as given: " 20099" and "t" find nothing because of the blank and the case. An
// unknown code comes back unchanged from the reject, side name, short name and order type lookups,
// as an empty string from the phase lookup, and as an "Invalid" text from the rest.
void TestExchangeCodes::tables_data() {
    QTest::addColumn<QString>("got");
    QTest::addColumn<QString>("expected");
    QTest::newRow("reject known") << exchangeRejectReasonText("20099") << "Duplicated Order.";
    QTest::newRow("reject en dash") << exchangeRejectReasonText("20133")
                                    << QString::fromUtf8("TradeDate must be T or T \u2013 1 day.");
    QTest::newRow("reject unknown") << exchangeRejectReasonText("12345") << "12345";
    QTest::newRow("reject blanks") << exchangeRejectReasonText(" 20099") << " 20099";
    QTest::newRow("reject empty") << exchangeRejectReasonText("") << "";
    // The blank belongs to the code: "B 1" is known, "B1" is not.
    QTest::newRow("phase B 1") << marketPhaseName("B 1") << "OPENING";
    QTest::newRow("phase B 4") << marketPhaseName("B 4") << "SUSPENDED";
    QTest::newRow("phase B1") << marketPhaseName("B1") << "";
    QTest::newRow("phase 999") << marketPhaseName("999") << "OHO";
    QTest::newRow("phase V") << marketPhaseName("V") << "PRE-OPEN";
    QTest::newRow("phase lower") << marketPhaseName("t") << "";
    QTest::newRow("type empty") << marketTypeName("") << "Invalid Market State";
    QTest::newRow("type REG") << marketTypeName("REG") << "Regular";
    // Codes are text, not numbers: "02" is invalid while "020" has a name, so leading zeros must
    // be kept.
    QTest::newRow("type 01") << marketTypeName("01") << "Regular";
    QTest::newRow("type 02") << marketTypeName("02") << "Invalid Market State";
    QTest::newRow("type 020") << marketTypeName("020") << "Bills and Bonds";
    QTest::newRow("type 13") << marketTypeName("13") << "Trade Rectification and Modification";
    // The side tables do not agree on Z: it is invalid here, yet counts as bought in the nature
    // text and as BUY in the side name. Don't merge them. The blanks at the ends of these texts
    // are part of the values.
    QTest::newRow("side Z") << orderSideOrderText("Z") << "Invalid Order Side ";
    QTest::newRow("side G") << orderSideOrderText("G") << "Leverage Buy Order ";
    QTest::newRow("side 8") << orderSideOrderText("8") << "Cross Order ";
    QTest::newRow("nature Z") << orderNatureText("Z") << " Bought Order ";
    QTest::newRow("nature 5") << orderNatureText("5") << " Sold Order ";
    QTest::newRow("nature 8") << orderNatureText("8") << " Invalid Order Nature ";
    QTest::newRow("side name Z") << orderSideName("Z") << "BUY";
    QTest::newRow("side name Y") << orderSideName("Y") << "SHORT SELL";
    QTest::newRow("side name other") << orderSideName("8") << "8";
    QTest::newRow("short 12") << marketTypeShortName("12") << "SQR";
    QTest::newRow("short 020") << marketTypeShortName("020") << "BNB";
    QTest::newRow("short other") << marketTypeShortName("05") << "05";
    QTest::newRow("order type 2") << orderTypeName("2") << "Limit";
    QTest::newRow("order type 1") << orderTypeName("1") << "MKT";
    QTest::newRow("order type other") << orderTypeName("3") << "3";
    QTest::newRow("order type padded") << orderTypeName(" 1") << " 1";
}

void TestExchangeCodes::tables() {
    QFETCH(QString, got);
    QFETCH(QString, expected);
    QCOMPARE(got, expected);
}

// Uses the rule that an unknown code returns itself: a code counts as known when its text differs
// from its number. The comparison adds 0 or 1 per code, so an entry added or dropped between 20000
// and 29999 changes the total, and 48 must change with it.
void TestExchangeCodes::rejectTableIsComplete() {
    int known = 0;
    for (int code = 20000; code <= 29999; ++code)
        known += exchangeRejectReasonText(QString::number(code)) != QString::number(code);
    QCOMPARE(known, 48);
}

// Both | and = are needed, and the value must itself be a string: an object holding "1|=" is
// refused, as are a number and null.
void TestExchangeCodes::tagValueTest() {
    QVERIFY(isTagValueOrderMessage(QJsonValue("37=1|39=0")));
    QVERIFY(!isTagValueOrderMessage(QJsonValue("a|b")));
    QVERIFY(!isTagValueOrderMessage(QJsonValue("a=b")));
    QVERIFY(!isTagValueOrderMessage(QJsonValue(QJsonObject{{"37", "1|="}})));
    QVERIFY(!isTagValueOrderMessage(QJsonValue(20009)));
    QVERIFY(!isTagValueOrderMessage(QJsonValue()));
}

// Columns are the text, whether it is a date, whether that date has passed, and the error.
// Two-digit years fall in this century: with 27 read as 1927, "next year" would have passed. Today
// already counts as passed at noon.
void TestExchangeCodes::shortDates_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<bool>("passed");
    QTest::addColumn<QString>("error");
    // "now" is 2026-03-10 12:00 local time.
    QTest::newRow("long ago") << "01-jan-20" << true << true << "";
    QTest::newRow("next year") << "10-MAR-27" << true << false << "";
    QTest::newRow("today") << "10-MAR-26" << true << true << "";
    QTest::newRow("tomorrow") << "11-Mar-26" << true << false << "";
    QTest::newRow("four-digit year past") << "05-JAN-2024" << true << true << "";
    QTest::newRow("four-digit year ahead") << "05-JAN-2027" << true << false << "";
    // February 2026 has 28 days, so day 40 is 40 - 28 = 12 March, two days after "now" and
    // therefore not passed.
    QTest::newRow("day overflow carries") << "40-FEB-26" << true << false << ""; // 12 March
    QTest::newRow("overflow into the past") << "31-JAN-26" << true << true << "";
    // A text that is no date gives valid false, passed false and a reason. Only blanks count as no
    // date at all; other bad input is quoted in the error.
    QTest::newRow("unknown month") << "05-XYZ-24" << false << false << "Unknown month: XYZ";
    QTest::newRow("two parts") << "1-JAN" << false << false << "Not a date: 1-JAN";
    QTest::newRow("empty") << "" << false << false << "No date";
    QTest::newRow("blanks") << "   " << false << false << "No date";
    QTest::newRow("day not a number") << "xx-JAN-24" << false << false << "Not a date: xx-JAN-24";
    QTest::newRow("three-digit year") << "05-JAN-224" << false << false << "Not a date: 05-JAN-224";
}

void TestExchangeCodes::shortDates() {
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(bool, passed);
    QFETCH(QString, error);
    // The moment is passed in rather than read from the system, so the rows keep their meaning on
    // whatever day the test runs.
    const QDateTime now(QDate(2026, 3, 10), QTime(12, 0));
    const ShortDateCheck r = checkShortDateAgainstNow(text, now);
    QCOMPARE(r.valid, valid);
    QCOMPARE(r.passed, passed);
    QCOMPARE(r.error, error);
}

QTEST_GUILESS_MAIN(TestExchangeCodes)
#include "test_exchange_codes.moc"
