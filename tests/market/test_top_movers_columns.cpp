// The top-30 movers table's columns: the 21 fields with their titles, formats and widths, the
// saved order and widths, built once.
#include "app/market/top_movers_columns.h"

#include <QtTest>

using app::market::TopMoversColumn;
using app::market::TopMoversColumns;

// Lets the struct be a column type in a QTest data table, which holds its values by meta type.
Q_DECLARE_METATYPE(TopMoversColumn)

namespace {
QStringList keysOf(const TopMoversColumns& t) {
    QStringList out;
    for (const TopMoversColumn& c : t.columns)
        out << c.key;
    return out;
}
} // namespace

class TestTopMoversColumns : public QObject {
    Q_OBJECT
private slots:
    void defaultsFollowTheTitleRules_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<TopMoversColumn>("column");
        // The index counts from 0 in the default order, so the last of the 21 columns is 20.
        QTest::newRow("symbol is text") << 0 << TopMoversColumn{"symbolCode", "Symbol", "", 100};
        // The format's three parts serve positive, negative and zero values, so 2 gets a plus sign
        // while 0 stays a bare 0.00.
        QTest::newRow("change is signed")
            << 2 << TopMoversColumn{"netChange", "Change", "+#,##0.00;-#,##0.00;0.00", 110};
        QTest::newRow("percent is signed")
            << 3
            << TopMoversColumn{"netChangePercentage", "Change %", "+#,##0.00;-#,##0.00;0.00", 110};
        QTest::newRow("volume counts") << 4 << TopMoversColumn{"volume", "Volume", "#,###", 115};
        QTest::newRow("trades count")
            << 5 << TopMoversColumn{"totalTrades", "Total Trades", "#,###", 115};
        QTest::newRow("a Vol title counts")
            << 14 << TopMoversColumn{"askVolume", "Ask Vol", "#,###", 115};
        QTest::newRow("prices") << 17
                                << TopMoversColumn{"aggregateBuyPrice", "Agg Buy Price", "#,##0.00",
                                                   115};
        QTest::newRow("last is the average")
            << 20 << TopMoversColumn{"avgPrice", "Average", "#,##0.00", 115};
    }
    void defaultsFollowTheTitleRules() {
        QFETCH(int, index);
        QFETCH(TopMoversColumn, column);
        TopMoversColumns table;
        app::market::buildTopMoversColumns(table, {}, {});
        // A failed QCOMPARE leaves the function, so the lookup by index below runs only on a full
        // table.
        QCOMPARE(table.columns.size(), 21);
        QCOMPARE(table.columns.at(index), column);
    }

    void savedOrderFirstThenDefaultOrderAndBuiltOnce() {
        TopMoversColumns table;
        // By default avgPrice is last and volume is at index 4. Saved keys must come first in
        // their saved order, then the remaining columns in default order.
        app::market::buildTopMoversColumns(table, {{"volume", 200}}, {"avgPrice", "volume"});
        const QStringList keys = keysOf(table);
        QCOMPARE(keys.mid(0, 4),
                 (QStringList{"avgPrice", "volume", "symbolCode", "lastTradePrice"}));
        QCOMPARE(keys.size(), 21);
        // The key is in both the saved order and the defaults, and must not be added twice.
        QCOMPARE(keys.count("volume"), 1);
        // 20 default widths (one of 100, two of 110, the rest 115) and the saved 200.
        QCOMPARE(table.totalWidth(), 100 + 2 * 110 + 17 * 115 + 200);
        // A second build keeps the table as it is.
        app::market::buildTopMoversColumns(table, {}, {"symbolCode"});
        // The second call passes another order and no widths. A rebuild would put symbolCode first
        // and lose the saved 200.
        QCOMPARE(keysOf(table), keys);
        QCOMPARE(table.widths.value("volume"), 200);
    }
};

// No application object is created, because building the columns needs neither an event loop nor a
// GUI.
QTEST_APPLESS_MAIN(TestTopMoversColumns)
#include "test_top_movers_columns.moc"
