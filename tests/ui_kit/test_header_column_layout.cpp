/*
 * Runs keepColumnLayout on a real table header with an in-memory store, once in each direction.
 * One case fills the store first, attaches the header and reads its sections back; the other
 * attaches first, changes the header and reads the store. Widths and order are kept under a table
 * id and keyed by column name.
 */
#include "app/ui_kit/columns/column_layout_store.h"
#include "app/ui_kit/ui/columns/header_column_layout.h"

#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <QtTest>

using app::ui_kit::columns::MemoryColumnLayoutStore;
using app::ui_kit::ui::keepColumnLayout;

namespace {
// A grid of three columns titled A, B and C.
struct Grid {
    // The view holds a plain pointer to the model, so the model is declared first and destroyed
    // last.
    QStandardItemModel model{2, 3};
    QTableView view;
    Grid() {
        model.setHorizontalHeaderLabels({"A", "B", "C"});
        view.setModel(&model);
    }
    QHeaderView& header() { return *view.horizontalHeader(); }
};
} // namespace

class TestHeaderColumnLayout : public QObject {
    Q_OBJECT
private slots:
    void storedLayoutIsAppliedWithinLimits() {
        MemoryColumnLayoutStore store;
        // 10 is raised to the lower limit 60 and 900 cut to the upper limit 400, while 140 passes
        // unchanged.
        store.saveTableColumnWidths("t", {{"A", 10}, {"B", 900}, {"C", 140}});
        store.saveTableColumnOrder("t", {"C", "A"});
        Grid g;
        keepColumnLayout(g.header(), store, "t", {60, 400});
        QCOMPARE(g.header().sectionSize(0), 60);
        QCOMPARE(g.header().sectionSize(1), 400);
        QCOMPARE(g.header().sectionSize(2), 140);
        // C and A as stored, then B, which the stored order lacks.
        QCOMPARE(g.header().logicalIndex(0), 2);
        QCOMPARE(g.header().logicalIndex(1), 0);
        QCOMPARE(g.header().logicalIndex(2), 1);
        QCOMPARE(store.saves, 2); // applying stored nothing back
    }

    void userChangesAreStoredByName() {
        MemoryColumnLayoutStore store;
        Grid g;
        // The names given here become the store's keys in place of the titles A, B and C.
        keepColumnLayout(g.header(), store, "t", {50, 500}, {"first", "second", "third"});
        g.header().resizeSection(1, 222);
        QCOMPARE(store.readTableColumnWidths("t").value("second"), 222.0);
        // These are visual positions: the last column goes to the front.
        g.header().moveSection(2, 0);
        QCOMPARE(store.readTableColumnOrder("t"), (QStringList{"third", "first", "second"}));
        // The user's drags stop at the limits.
        QCOMPARE(g.header().minimumSectionSize(), 50);
        QCOMPARE(g.header().maximumSectionSize(), 500);
    }
};

QTEST_MAIN(TestHeaderColumnLayout)
#include "test_header_column_layout.moc"
