// Numbers from a reply that no integer can hold (found by the fuzz targets): converting them is
// undefined behaviour, so the readers read them as absent or refuse them.
#include "app/core/json/json_number.h"
#include "app/order_status/activity_store.h"
#include "app/order_status/outstanding_store.h"
#include "app/orders/buying_power.h"
#include "app/session/reply_fields.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QtTest>
#include <limits>

// Feeds doubles outside the qint64 range to the conversion helper directly, row by row, and then
// through the reply readers built for whole replies. The first test fixes the exact edges of the
// range; the second checks what callers get: a zero error code, a zero quantity or an exception.
class TestReplyNumbers : public QObject {
    Q_OBJECT
private slots:
    void truncation_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<qint64>("expected");
        const double inf = std::numeric_limits<double>::infinity();
        QTest::newRow("fraction") << 12.9 << qint64(12);
        // Truncation goes toward zero, so -3.5 gives -3, where rounding down would give -4.
        QTest::newRow("negative fraction") << -3.5 << qint64(-3);
        QTest::newRow("lowest") << -9223372036854775808.0 << std::numeric_limits<qint64>::min();
        // The qint64 maximum is 2^63 - 1, so this double is the first one too large, while -2^63
        // in the row above still fits exactly.
        QTest::newRow("two to the 63") << 9223372036854775808.0 << qint64(-1);
        QTest::newRow("huge") << 1.1e83 << qint64(-1);
        QTest::newRow("huge negative") << -1.1e83 << qint64(-1);
        QTest::newRow("infinite") << inf << qint64(-1);
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << qint64(-1);
    }
    void truncation() {
        QFETCH(double, value);
        QFETCH(qint64, expected);
        QCOMPARE(app::core::truncatedOr(value, -1), expected);
    }

    // The error code of a log reply, the buying power's quantities and a whole-number member.
    void readersOfOutOfRangeNumbers() {
        const QJsonObject huge{{"success", true},      {"errCode", 1.1e83},
                               {"execTime", 0.2},      {"header", QJsonArray{"x"}},
                               {"data", QJsonArray{}}, {"buyAmt", "1e300"},
                               {"lBuyAmt", "1e300"}};
        QCOMPARE(app::order_status::parseActivityPage(huge).errCode, 0);
        QCOMPARE(app::order_status::parseOutstandingOrdersResponse(huge).errCode, 0);
        const auto power = app::orders::parseBuyingPower(huge);
        QVERIFY(power);
        QCOMPARE(power->errCode, 0);
        // Dividing 1e300 by a price of 1e-300 would give 1e600, beyond even a double's range; the
        // expected quantity is 0.
        const auto most = app::orders::computeMaxOrderQuantity(*power, 1e-300);
        QCOMPARE(most.maxQty, 0);
        QCOMPARE(most.maxLeverageQty, 0);
        // A required member has no fallback value, so 1e300 must raise the format error.
        QVERIFY_THROWS_EXCEPTION(
            app::session::ReplyFormatError,
            app::session::reply::requiredInteger(QJsonObject{{"n", 1e300}}, QStringLiteral("n")));
    }
};

QTEST_GUILESS_MAIN(TestReplyNumbers)
#include "test_reply_numbers.moc"
