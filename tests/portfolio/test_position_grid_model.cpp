/*
 * Exercises a table model whose columns can be moved, resized and fitted, and which keeps that
 * layout in a store under a text key. Rows give their texts by column key, and the model derives
 * cells, signs and alignment from them. Layout changes made on one model are read back through the
 * store and a second model with the same key, so the store must outlive both.
 */
#include "app/portfolio/position_grid_model.h"

#include <QAbstractItemModelTester>
#include <QtTest>

using namespace app::portfolio;

namespace {

QList<PositionGridColumn> threeColumns() {
    return {{"Symbol", "symbol", false, false, 96},
            {"LTP", "ltp", true, false, 100},
            {"Total P/L", "totalPL", true, true, 140}};
}

} // namespace

class TestPositionGridModel : public QObject {
    Q_OBJECT
private slots:
    void defaultsAndCells() {
        app::core::MemoryColumnLayoutStore store;
        PositionGridModel m(accountPositionColumns(), "apHoldings", &store);
        // Watches the model for as long as both live and fails the test when a signal or index
        // breaks the rules of Qt item models.
        QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(m.columnCount(), 15);
        QCOMPARE(m.tableColumnWidth(0), 96.0);
        QCOMPARE(m.headerData(11, Qt::Horizontal).toString(), QString("TODAY P/L"));
        m.setRows({PositionRow{{"symbol", "ABC"}, {"todayPL", "-250.00 (3.10%)"}}});
        QCOMPARE(m.data(m.index(0, 1)).toString(), QString("-")); // missing key
        // The sign is read from the amount in front, -250.00, not from the positive percent behind
        // it; the symbol column carries no sign and gives 0.
        QCOMPARE(m.data(m.index(0, 11), PositionGridModel::SignRole).toInt(), -1);
        QCOMPARE(m.data(m.index(0, 0), PositionGridModel::SignRole).toInt(), 0);
        QCOMPARE(m.data(m.index(0, 2), Qt::TextAlignmentRole).toInt() & Qt::AlignRight,
                 int(Qt::AlignRight));
        // A refresh of the same shape changes cells without a reset.
        QSignalSpy reset(&m, &QAbstractItemModel::modelReset);
        QSignalSpy changed(&m, &QAbstractItemModel::dataChanged);
        m.setRows({PositionRow{{"symbol", "ABC"}, {"todayPL", "10.00"}}});
        QCOMPARE(reset.count(), 0);
        QCOMPARE(changed.count(), 1);
    }

    void moveResizeFitAndRestore() {
        app::core::MemoryColumnLayoutStore store;
        {
            PositionGridModel m(threeColumns(), "apHoldings", &store);
            QAbstractItemModelTester tester(&m,
                                            QAbstractItemModelTester::FailureReportingMode::QtTest);
            m.setRows({PositionRow{{"symbol", "A"}, {"ltp", "1,234,567.00"}}});
            // A column lands in front of the one it is dropped on. Taking out column 0 shifts the
            // target from 2 to 1, which is why symbol ends up there.
            m.moveColumn(0, 2); // first dropped on the third: lands second
            QCOMPARE(m.columnKeys(), (QStringList{"ltp", "symbol", "totalPL"}));
            m.moveColumn(2, 0); // third dropped on the first: lands first
            QCOMPARE(m.columnKeys(), (QStringList{"totalPL", "ltp", "symbol"}));
            m.resizeColumn(0, -500);
            QCOMPARE(m.tableColumnWidth(0), 50.0);
            m.resizeColumn(0, 1000);
            QCOMPARE(m.tableColumnWidth(0), 420.0);
            // 12 characters at 10 each: max(120 + 32, title "LTP" 30 + 40) + 4.
            m.autoFitColumn(1, [](const QString& t) { return 10.0 * t.size(); });
            QCOMPARE(m.tableColumnWidth(1), 156.0);
            // The title decides here: Symbol measures 600, plus 40 and 4 makes 644, which is cut
            // to the upper limit of 420.
            m.autoFitColumn(2, [](const QString& t) { return 100.0 * t.size(); });
            QCOMPARE(m.tableColumnWidth(2), 420.0);
        }
        QCOMPARE(store.readTableColumnOrder("apHoldings"),
                 (QStringList{"totalPL", "ltp", "symbol"}));
        PositionGridModel again(threeColumns(), "apHoldings", &store);
        QCOMPARE(again.columnKeys(), (QStringList{"totalPL", "ltp", "symbol"}));
        QCOMPARE(again.tableColumnWidth(0), 420.0);
        QCOMPARE(again.tableColumnWidth(1), 156.0);
    }

    void savedOrderMissingAColumn() {
        app::core::MemoryColumnLayoutStore store;
        // A saved order may lack columns: the saved ones come first and the rest follow in their
        // declared order, so none disappears.
        store.saveTableColumnOrder("k", {"totalPL"});
        PositionGridModel m(threeColumns(), "k", &store);
        QCOMPARE(m.columnKeys(), (QStringList{"totalPL", "symbol", "ltp"}));
    }
};

QTEST_GUILESS_MAIN(TestPositionGridModel)
#include "test_position_grid_model.moc"
