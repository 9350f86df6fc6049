// The default symbol of a new ticket: the first usable key of the first watch list only, and
// none at all rather than a symbol the user never chose.
#include "app/orders/order_reference_data.h"

#include <QtTest>

using app::orders::OrderReferenceData;
using Pick = std::optional<std::pair<QString, QString>>;

class TestOrderReferenceData : public QObject {
    Q_OBJECT
private slots:
    void firstListOnly_data() {
        QTest::addColumn<QList<QStringList>>("lists");
        QTest::addColumn<QString>("market");
        QTest::addColumn<QString>("symbol");
        QTest::newRow("json key") << QList<QStringList>{{"\"REG_OGDC\"", "REG_PPL"}} << "REG"
                                  << "OGDC";
        QTest::newRow("bare key after an unusable one")
            << QList<QStringList>{{"_X", "FUT_", "FUT_KEL"}} << "FUT"
            << "KEL";
        QTest::newRow("later lists are not read")
            << QList<QStringList>{{"NOUNDERSCORE"}, {"REG_OGDC"}} << ""
            << "";
        QTest::newRow("no lists") << QList<QStringList>{} << ""
                                  << "";
    }
    void firstListOnly() {
        QFETCH(QList<QStringList>, lists);
        QFETCH(QString, market);
        QFETCH(QString, symbol);
        const Pick got = OrderReferenceData::firstSymbolOfFirstList(lists);
        QCOMPARE(got.has_value(), !market.isEmpty());
        if (got) {
            QCOMPARE(got->first, market);
            QCOMPARE(got->second, symbol);
        }
    }

    // Without a watch-list reader the ticket gets nothing, whatever the master list holds.
    void noWatchListNoSymbol() {
        OrderReferenceData data({});
        QVERIFY(!data.firstWatchlistSymbol());
        data.setFirstWatchSymbol(
            []() -> Pick { return std::make_pair(QString("REG"), QString("PPL")); });
        QCOMPARE(data.firstWatchlistSymbol()->second, QStringLiteral("PPL"));
    }
};

QTEST_GUILESS_MAIN(TestOrderReferenceData)
#include "test_order_reference_data.moc"
