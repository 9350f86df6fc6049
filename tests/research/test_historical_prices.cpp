// The yearly price ranges: the request of a symbol or a market key, the tabular reply read into
// rows with its defaults, and every malformed member refused by name.
#include "app/portfolio/reply_fields.h"
#include "app/research/historical_prices.h"

#include <QJsonArray>
#include <QtTest>

using namespace app::research;
using app::portfolio::ReplyFormatError;

class TestHistoricalPrices : public QObject {
    Q_OBJECT
private slots:
    // The symbol is what follows the last underscore: "REG_OGDC" gives "OGDC" and "FUT_OGDC_JAN"
    // gives "JAN". A text without an underscore is used whole.
    void request_data() {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("symbol");
        QTest::newRow("bare") << "OGDC"
                              << "OGDC";
        QTest::newRow("market key") << "REG_OGDC"
                                    << "OGDC";
        QTest::newRow("last underscore") << "FUT_OGDC_JAN"
                                         << "JAN";
    }
    void request() {
        QFETCH(QString, given);
        QFETCH(QString, symbol);
        const auto r =
            historicalPricesRequestFor("/api/v1/private/reports/client-price-list", given);
        QCOMPARE(r.path, QString("/api/v1/private/reports/client-price-list"));
        QCOMPARE(r.symbol, symbol);
        // The whole object is compared, so a further member in the query, such as the path, would
        // fail here.
        QCOMPARE(historicalPricesQuery(r), (QJsonObject{{"symbol", symbol}}));
    }

    void rows() {
        const QJsonObject reply{
            {"success", true},
            {"msg", "ok"},
            {"execTime", 0.2},
            {"errCode", 0},
            {"header", QJsonArray{"Year", "Low", "High", "Avg_volume", "Closing"}},
            {"data", QJsonArray{QJsonArray{"2026", 80.5, "1234.5", 1500000.7, QJsonValue()},
                                QJsonArray{2025, "70", "90", "", "85.10"}}}};
        const HistoricalPricesResponse r = parseHistoricalPricesResponse(reply);
        QVERIFY(r.success);
        QCOMPARE(r.msg, QString("ok"));
        QCOMPARE(r.rows.size(), 2);
        // Reply order; columns by name, whatever their position; numbers as their text.
        YearlyPriceRange first;
        // The expected row is compared as a whole, so an error in one member cannot hide behind
        // the others.
        first.year = "2026";
        first.low = "80.5";
        first.high = "1234.5";
        first.averageVolume = "1500000.7";
        first.closing = "0"; // null
        QCOMPARE(r.rows.at(0), first);
        QCOMPARE(r.rows.at(1).year, QString("2025"));
        // A text cell is passed on untouched, trailing zero included; separators and decimals are
        // added later, when the cells are formatted for display.
        QCOMPARE(r.rows.at(1).closing, QString("85.10"));
        QCOMPARE(r.rows.at(1).averageVolume, QString(""));
    }

    // A table needs both its header and its data. With either one absent the reply is still
    // accepted, but it yields no rows: in the first case the cell "2026" is dropped, because no
    // column name says what it is.
    void missingColumnsAndTables_data() {
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<bool>("success");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("closing");
        QTest::newRow("no header")
            << QJsonObject{{"success", true}, {"data", QJsonArray{QJsonArray{"2026"}}}} << true << 0
            << "";
        QTest::newRow("no data") << QJsonObject{{"success", false},
                                                {"msg", "No rows"},
                                                {"header", QJsonArray{"Year"}}}
                                 << false << 0 << "";
        // A column the header does not name leaves its member at the default "0", the same text a
        // null cell gives.
        QTest::newRow("no closing column")
            << QJsonObject{{"success", true},
                           {"header", QJsonArray{"Year", "High"}},
                           {"data", QJsonArray{QJsonArray{"2026", "10"}}}}
            << true << 1 << "0";
    }
    void missingColumnsAndTables() {
        QFETCH(QJsonObject, reply);
        QFETCH(bool, success);
        QFETCH(int, rows);
        QFETCH(QString, closing);
        const HistoricalPricesResponse r = parseHistoricalPricesResponse(reply);
        QCOMPARE(r.success, success);
        // Reading "msg" from a reply that has none gives an empty text, so this line also covers
        // replies without a message.
        QCOMPARE(r.msg, reply.value("msg").toString());
        QCOMPARE(r.rows.size(), rows);
        // first() must not be called on an empty list, so the closing is compared only where a row
        // is expected.
        if (rows)
            QCOMPARE(r.rows.first().closing, closing);
    }

    // Each reply breaks one rule. The success flag is required and must be a real truth value. The
    // members msg, execTime and errCode may be left out, but are refused when present with the
    // wrong type.
    void malformedRepliesNameTheMember_data() {
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<QString>("named");
        const QJsonArray header{"Year", "High"};
        QTest::newRow("no success") << QJsonObject{{"msg", "x"}} << "success";
        QTest::newRow("success a text") << QJsonObject{{"success", "true"}} << "success";
        QTest::newRow("msg a number") << QJsonObject{{"success", true}, {"msg", 5}} << "msg";
        QTest::newRow("execTime a text")
            << QJsonObject{{"success", true}, {"execTime", "fast"}} << "execTime";
        // The error code has to be a whole number, while execTime may be a fraction, as the 0.2 in
        // rows() shows.
        QTest::newRow("errCode a fraction")
            << QJsonObject{{"success", true}, {"errCode", 1.5}} << "errCode";
        QTest::newRow("header not a list")
            << QJsonObject{{"success", true}, {"header", "Year"}, {"data", QJsonArray{}}}
            << "header";
        // Two columns are named but the row has one cell. Such a row is refused and not filled up
        // with defaults, unlike a column missing from the header itself.
        QTest::newRow("row shorter than header")
            << QJsonObject{{"success", true},
                           {"header", header},
                           {"data", QJsonArray{QJsonArray{"2026"}}}}
            << "";
    }
    void malformedRepliesNameTheMember() {
        QFETCH(QJsonObject, reply);
        QFETCH(QString, named);
        // The exception is caught by hand because its text has to be read;
        // QVERIFY_THROWS_EXCEPTION would check the type alone. An exception of another type is not
        // caught here.
        try {
            parseHistoricalPricesResponse(reply);
            QFAIL("accepted");
        } catch (const ReplyFormatError& e) {
            QVERIFY2(e.text().contains(named), qPrintable(e.text()));
        }
    }
};

QTEST_GUILESS_MAIN(TestHistoricalPrices)
#include "test_historical_prices.moc"
