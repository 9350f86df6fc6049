// The "Key Statistics" table: its column order, the formatting of each cell and which cells
// read as up or down.
#include "app/research/key_statistics.h"

#include <QtTest>

using namespace app::research;
// Makes CellTone known to Qt's meta-type system, through which addColumn and QFETCH carry the tone
// in the data table.
Q_DECLARE_METATYPE(app::research::CellTone)

class TestKeyStatistics : public QObject {
    Q_OBJECT
private slots:
    void columnsAndCells() {
        QCOMPARE(keyStatisticsHeaders(),
                 (QStringList{"Year", "High", "Low", "Closing", "Avg-Vol"}));
        YearlyPriceRange row;
        row.year = "2026";
        row.high = "1234.5";
        row.low = "80";
        // The fraction of a volume is cut off, not rounded: 1500000.7 is shown as 1,500,000.
        row.averageVolume = "1500000.7";
        // Closing left at its default: the column was absent.
        QCOMPARE(keyStatisticsCells(row),
                 (QStringList{"2026", "1,234.50", "80.00", "0.00", "1,500,000"}));
        // The heading counts as one more row of 45: no rows give 45, three rows give (3 + 1) * 45
        // = 180.
        QCOMPARE(keyStatisticsHeight(0), 45);
        QCOMPARE(keyStatisticsHeight(3), 180);
    }

    // The tone is worked out from the displayed text, so "1,234.50" has to be read with its comma.
    // High is up above 0 and down otherwise, which includes unreadable text; Low is the reverse.
    void tones_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("text");
        QTest::addColumn<CellTone>("tone");
        QTest::newRow("high above 0") << 1 << "1,234.50" << CellTone::up;
        QTest::newRow("high of 0") << 1 << "0.00" << CellTone::down;
        QTest::newRow("high unreadable") << 1 << "n/a" << CellTone::down;
        QTest::newRow("low above 0") << 2 << "80.00" << CellTone::down;
        QTest::newRow("low of 0") << 2 << "0.00" << CellTone::up;
        QTest::newRow("year") << 0 << "2026" << CellTone::plain;
        QTest::newRow("closing") << 3 << "12.00" << CellTone::plain;
        QTest::newRow("volume") << 4 << "1,500" << CellTone::plain;
    }
    void tones() {
        QFETCH(int, column);
        QFETCH(QString, text);
        QFETCH(CellTone, tone);
        QCOMPARE(keyStatisticsTone(column, text), tone);
    }
};

QTEST_GUILESS_MAIN(TestKeyStatistics)
#include "test_key_statistics.moc"
