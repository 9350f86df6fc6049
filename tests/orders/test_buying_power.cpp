/*
 * Checks the way from the server's buying power reply to the numbers a ticket shows: reading the
 * JSON, working out how many shares an amount buys, estimating what an order costs, and
 * formatting. The entity keeps amounts and rates as text and the cost estimate takes texts too,
 * while the quantity calculation works on doubles. The last test runs the REST source against a
 * canned reply, so no network is needed. Each table row builds its own inputs, and nothing carries
 * over between rows.
 */
#include "app/orders/buying_power.h"
#include "app/orders/number_text.h"
#include "app/orders/rest_buying_power_source.h"

#include <QJsonDocument>
#include <QtTest>

using namespace app::orders;

class TestBuyingPower : public QObject {
    Q_OBJECT
private slots:
    void parse();
    void parseRefusesWhatIsNotAReply_data();
    void parseRefusesWhatIsNotAReply();
    void maxQuantity_data();
    void maxQuantity();
    void costEstimate_data();
    void costEstimate();
    void formats_data();
    void formats();
    void sourceHandsOnTheReplyAsSent_data();
    void sourceHandsOnTheReplyAsSent();
};

namespace {
// One reply for every GET.
class OneReplyApi : public app::watch::WatchApi {
public:
    // Read when get() runs, so a test has to set it before it starts a fetch.
    QJsonObject reply;
    QCoro::Task<QJsonObject> get(QString) override { co_return reply; }
    QCoro::Task<QJsonObject> put(QString, QJsonObject) override { co_return QJsonObject{}; }
};
} // namespace

void TestBuyingPower::parse() {
    // The reply mixes texts and numbers on purpose: CommissionRate is a JSON number and must come
    // out as the text "0.05", just like a rate sent as text. sellQty is not sent at all and takes
    // the default.
    const auto e = parseBuyingPower(
        QJsonDocument::fromJson(R"({"success":true,"buyAmt":"1000","lBuyAmt":"","ExpensePerc":
        "0.001","CommissionRate":0.05,"MinCDCRate":"5","execTime":0.2,"msg":"ok","errCode":7})")
            .object());
    QVERIFY(e.has_value());
    QVERIFY(e->success);
    QCOMPARE(e->buyAmt, QStringLiteral("1000"));
    QCOMPARE(e->lBuyAmt, QStringLiteral("0.00")); // empty counts as absent
    QCOMPARE(e->sellQty, QStringLiteral("0.00"));
    QCOMPARE(e->commissionRate, QStringLiteral("0.05"));
    QCOMPARE(e->errCode, 7);
    // The first 44 characters end inside sellQty's value, which fixes the order of the first two
    // fields without spelling out the rest.
    QCOMPARE(e->toText().left(44), QStringLiteral("BuyingPowerEntity(success: true, sellQty: 0."));
    QVERIFY(e->toText().endsWith(QStringLiteral("msg: \"ok\", errCode: 7)")));

    // An entity that was never filled must not look like a successful reply, and its rates must
    // still read as zero in calculations.
    const BuyingPowerEntity empty;
    QVERIFY(!empty.success);
    QCOMPARE(empty.cdcPerc, QStringLiteral("0.00"));
}

// A reply counts only with both keys in the right JSON type: success as a boolean and execTime as
// a number. The texts "true" and "1" are not converted, and each row breaks just one of the two
// conditions.
void TestBuyingPower::parseRefusesWhatIsNotAReply_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::newRow("no success") << QByteArray(R"({"execTime":1})");
    QTest::newRow("success text") << QByteArray(R"({"success":"true","execTime":1})");
    QTest::newRow("no execTime") << QByteArray(R"({"success":true})");
    QTest::newRow("execTime text") << QByteArray(R"({"success":true,"execTime":"1"})");
}

void TestBuyingPower::parseRefusesWhatIsNotAReply() {
    QFETCH(QByteArray, json);
    QVERIFY(!parseBuyingPower(QJsonDocument::fromJson(json).object()).has_value());
}

// The cost of a share is price x (1 + expense) + commission. The fixed charge comes off buyAmt
// only while that is 125000 or less, and it never comes off lBuyAmt: 1006 / 10.06 gives the full
// 100, where a deduction would leave 99.
void TestBuyingPower::maxQuantity_data() {
    QTest::addColumn<double>("buyAmt");
    QTest::addColumn<double>("lBuyAmt");
    QTest::addColumn<double>("expense");
    QTest::addColumn<double>("commission");
    QTest::addColumn<double>("price");
    QTest::addColumn<qint64>("maxQty");
    QTest::addColumn<qint64>("maxLeverageQty");
    // Minimum charge 5; expense 0.001 and commission 0.05 give 10.06 per share at price 10.
    QTest::newRow("below threshold")
        << 1000.0 << 0.0 << 0.001 << 0.05 << 10.0 << qint64(98) << qint64(0);
    // (125000 - 5) / 10.06 = 12424.95: exactly 125000 still deducts the charge.
    QTest::newRow("at threshold deducts")
        << 125000.0 << 1006.0 << 0.001 << 0.05 << 10.0 << qint64(12424) << qint64(100);
    // One paisa more than the row before and the charge stays in: 125000.01 / 10.06 = 12425.4, so
    // 12425.
    QTest::newRow("above threshold keeps")
        << 125000.01 << 0.0 << 0.001 << 0.05 << 10.0 << qint64(12425) << qint64(0);
    // Price and commission are both 0, so a share costs nothing; the result must be 0 rather than
    // a division by zero.
    QTest::newRow("price 0 no commission")
        << 1000.0 << 1000.0 << 0.001 << 0.0 << 0.0 << qint64(0) << qint64(0);
    // (0 - 5) / 1.25 = -4: an amount below the minimum charge stays negative.
    QTest::newRow("below the charge")
        << 0.0 << 0.0 << 0.25 << 0.0 << 1.0 << qint64(-4) << qint64(0);
}

void TestBuyingPower::maxQuantity() {
    QFETCH(double, buyAmt);
    QFETCH(double, lBuyAmt);
    QFETCH(double, expense);
    QFETCH(double, commission);
    QFETCH(double, price);
    QFETCH(qint64, maxQty);
    QFETCH(qint64, maxLeverageQty);
    // The arguments are plain doubles, so the compiler does not notice two of them swapped. The
    // 5.0 is the minimum charge and stands before the price.
    const MaxOrderQuantity q =
        computeMaxOrderQuantity(buyAmt, lBuyAmt, expense, commission, 5.0, price);
    QCOMPARE(q.maxQty, maxQty);
    QCOMPARE(q.maxLeverageQty, maxLeverageQty);
}

// The estimate is quantity x (price x (1 + expense) + commission) plus one charge. At price 100 a
// share costs 100.15, so ten shares cost 1,001.50 + 5 = 1,006.50.
void TestBuyingPower::costEstimate_data() {
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("estimate");
    // price 100, expense 0.001, commission 0.05, CDC 0.0002, minimum 5.
    QTest::newRow("ten shares") << "100"
                                << "10"
                                << "1,006.50";
    // The limit is compared with quantity x price and not with the cost including charges: 1250 x
    // 100 is exactly 125000 and keeps the 5, although 1250 x 100.15 = 125,187.50 is already above
    // it.
    QTest::newRow("exactly 125000 keeps the minimum") << "100"
                                                      << "1250"
                                                      << "125,192.50";
    // Above the limit the charge is price x CDC rate, without the quantity: 1251 x 100.15 =
    // 125,287.65, plus 100 x 0.0002 = 0.02.
    QTest::newRow("above 125000 takes the rate") << "100"
                                                 << "1251"
                                                 << "125,287.67";
    // An order without a volume is empty: no charge is due on it.
    QTest::newRow("empty quantity is an empty order") << "100"
                                                      << ""
                                                      << "0.00";
    QTest::newRow("zero quantity is an empty order") << "100"
                                                     << "0"
                                                     << "0.00";
    // An unreadable price counts 0: ten shares cost their commission plus the minimum.
    QTest::newRow("unreadable counts 0") << "abc"
                                         << "10"
                                         << "5.50";
    // Commas are accepted in both inputs: 1000 x 1001.05 = 1,001,050.00, plus 1000 x 0.0002 =
    // 0.20.
    QTest::newRow("grouped inputs") << "1,000"
                                    << "1,000"
                                    << "1,001,050.20";
}

void TestBuyingPower::costEstimate() {
    QFETCH(QString, price);
    QFETCH(QString, quantity);
    QFETCH(QString, estimate);
    BuyingPowerEntity p;
    p.expensePerc = "0.001";
    p.commissionRate = "0.05";
    p.cdcPerc = "0.0002";
    p.minCdcRate = "5";
    QCOMPARE(estimateOrderCost(p, price, quantity), estimate);

    // Missing rate keys count as "0.00": the estimate is then quantity x price.
    const BuyingPowerEntity bare;
    // The default entity has a zero minimum charge too, so nothing is added to 10 x 100.
    QCOMPARE(estimateOrderCost(bare, "100", "10"), QStringLiteral("1,000.00"));
}

void TestBuyingPower::formats_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("quantity");
    QTest::newRow("small") << 5.0 << "5.00"
                           << "5";
    QTest::newRow("grouped") << 1234567.891 << "1,234,567.89"
                             << "1,234,567";
    // Amounts keep two decimals, but quantities are rounded down towards minus infinity: -1234.5
    // becomes -1,235, while 1234567.891 above becomes 1,234,567.
    QTest::newRow("negative") << -1234.5 << "-1,234.50"
                              << "-1,235";
    QTest::newRow("zero") << 0.0 << "0.00"
                          << "0";
}

void TestBuyingPower::formats() {
    QFETCH(double, value);
    QFETCH(QString, amount);
    QFETCH(QString, quantity);
    QCOMPARE(formatAmount(value), amount);
    QCOMPARE(formatQuantity(value), quantity);
    // Text that is no number gives no value instead of 0, so a caller can tell the two apart.
    // readNumber takes both surrounding spaces and grouping commas.
    QVERIFY(!formatAmountText("x1").has_value());
    QCOMPARE(readNumber(" 1,250.50 ").value_or(-1), 1250.5);
}

// The source adds no prefix of its own to a refusal: each caller writes its prefix once before
// the server's message ("DOrder buyingPower " on the desktop, the bare message on the page set).
void TestBuyingPower::sourceHandsOnTheReplyAsSent_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("success");
    QTest::addColumn<QString>("msg");
    QTest::newRow("refused") << QByteArray(R"({"success":false,"msg":"Account blocked"})") << false
                             << "Account blocked";
    // Neither refusal carries an execTime, yet both must arrive as an entity with success false. A
    // missing msg becomes an empty text and not an error.
    QTest::newRow("refused, no message") << QByteArray(R"({"success":false})") << false << "";
    QTest::newRow("answered") << QByteArray(
                                     R"({"success":true,"buyAmt":"10","execTime":0,"msg":"ok"})")
                              << true << "ok";
}

void TestBuyingPower::sourceHandsOnTheReplyAsSent() {
    QFETCH(QByteArray, json);
    QFETCH(bool, success);
    QFETCH(QString, msg);
    OneReplyApi api;
    api.reply = QJsonDocument::fromJson(json).object();
    RestBuyingPowerSource source(api, QStringLiteral("/api"));
    int calls = 0;
    std::optional<BuyingPowerEntity> got;
    // Starts with a marker so that the empty text compared at the end can only have come from the
    // callback.
    QString error = QStringLiteral("unset");
    source.fetchBuyingPower({1, "OGDC", "C1"},
                            [&](const BuyingPowerSource::Request&,
                                const std::optional<BuyingPowerEntity>& r, const QString& e) {
                                ++calls;
                                got = r;
                                error = e;
                            });
    // The source answers through a callback that may run after fetchBuyingPower has returned, so
    // this waits with the event loop running. The callback writes to locals of this function,
    // which therefore must not return before it has run.
    QTRY_COMPARE(calls, 1);
    QVERIFY(got.has_value());
    QCOMPARE(got->success, success);
    QCOMPARE(got->msg, msg);
    // The error argument is kept for calls that got no reply; a refusal by the server leaves it
    // empty and travels in msg.
    QCOMPARE(error, QString());
}

QTEST_GUILESS_MAIN(TestBuyingPower)
#include "test_buying_power.moc"
