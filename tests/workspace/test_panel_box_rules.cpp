/*
 * Checks the geometry that limits dragging and resizing a workspace panel. Each test gets its
 * rules from PanelBoxRules::forPanel for a panel id and a 1000 x 800 area, passes a start box and
 * a drag distance to moved or resized, and compares the box that comes back. The id decides the
 * size limits, while neighbours are added to the rules afterwards and hold back resizing but not
 * moving.
 */
#include "app/workspace/panel_box_geometry.h"

#include <QTest>

using namespace app::workspace;

namespace {

const QSizeF kArea(1000, 800);

// One letter per dragged edge, in any order, so "rb" is the bottom-right corner; an edge not named
// stays false.
ResizeEdges edgesFrom(const QString& names) {
    ResizeEdges e;
    e.left = names.contains('l');
    e.top = names.contains('t');
    e.right = names.contains('r');
    e.bottom = names.contains('b');
    return e;
}

} // namespace

class TestPanelBoxRules : public QObject {
    Q_OBJECT
private slots:
    void movesStayInsideTheWorkspace_data();
    void movesStayInsideTheWorkspace();
    void resizesKeepLimitsNearTheBounds_data();
    void resizesKeepLimitsNearTheBounds();
    void enlargingStopsAtTheNeighbour();
};

void TestPanelBoxRules::movesStayInsideTheWorkspace_data() {
    QTest::addColumn<QString>("id");
    QTest::addColumn<QPointF>("delta");
    QTest::addColumn<QPointF>("topLeft");
    // A 300 x 200 panel at (100, 100).
    QTest::newRow("up stops at the top") << "9" << QPointF(0, -500) << QPointF(100, 0);
    // 100 - 900 would be -800, so x is held at 0 while y keeps its 100.
    QTest::newRow("left stops at the left edge") << "9" << QPointF(-900, 0) << QPointF(0, 100);
    // The furthest x is 1000 - 300 = 700, which leaves the full width in view.
    QTest::newRow("right keeps the close button in view")
        << "9" << QPointF(5000, 0) << QPointF(700, 100);
    QTest::newRow("down keeps the whole box in view")
        << "9" << QPointF(0, 5000) << QPointF(100, 600);
    QTest::newRow("inside moves freely") << "9" << QPointF(50, 40) << QPointF(150, 140);
}

void TestPanelBoxRules::movesStayInsideTheWorkspace() {
    QFETCH(QString, id);
    QFETCH(QPointF, delta);
    QFETCH(QPointF, topLeft);
    const PanelBoxRules rules = PanelBoxRules::forPanel(id, kArea);
    const QRectF moved = rules.moved(QRectF(100, 100, 300, 200), delta.x(), delta.y());
    QCOMPARE(moved.topLeft(), topLeft);
    // The corner alone would not show a box that was trimmed to fit, so the size must be unchanged
    // too.
    QCOMPARE(moved.size(), QSizeF(300, 200));
}

void TestPanelBoxRules::resizesKeepLimitsNearTheBounds_data() {
    QTest::addColumn<QString>("id");
    QTest::addColumn<QRectF>("start");
    QTest::addColumn<QString>("edges");
    QTest::addColumn<QPointF>("delta");
    QTest::addColumn<QRectF>("expected");
    // Minimum 235 x 152 for a plain panel, 620..625 x 228 for a ticket, at most the workspace.
    QTest::newRow("left edge of a too narrow box at the left bound")
        << "9" << QRectF(0, 100, 50, 300) << "l" << QPointF(-10, 0) << QRectF(0, 100, 235, 300);
    // The box is 40 high, under the minimum of 152. With its bottom kept at 40 the top would have
    // to go to -112, so the top stays at 0 and the box grows downwards.
    QTest::newRow("top edge of a too short box at the top")
        << "9" << QRectF(100, 0, 300, 40) << "t" << QPointF(0, -30) << QRectF(100, 0, 300, 152);
    QTest::newRow("right edge at the right bound")
        << "9" << QRectF(700, 100, 300, 300) << "r" << QPointF(60, 0) << QRectF(700, 100, 300, 300);
    QTest::newRow("bottom-right corner past the workspace")
        << "9" << QRectF(600, 500, 300, 200) << "rb" << QPointF(500, 500)
        << QRectF(600, 500, 400, 300);
    // The right and bottom edges stay at 400, so the left stops at 400 - 235 = 165 and the top at
    // 400 - 152 = 248, short of the 300 and 350 asked for.
    QTest::newRow("shrinking stops at the minimum")
        << "9" << QRectF(100, 100, 300, 300) << "lt" << QPointF(200, 250)
        << QRectF(165, 248, 235, 152);
    // Limits apply even to a drag of zero: a box from -400 to 1200 comes back as 0 to 1000.
    QTest::newRow("a box wider than the workspace comes back into it")
        << "9" << QRectF(-400, 0, 1600, 300) << "r" << QPointF(0, 0) << QRectF(0, 0, 1000, 300);
    // The box starts with its bottom at 928, past the workspace. A ticket's height cannot shrink,
    // so the box moves up to 800 - 228 = 572.
    QTest::newRow("ticket keeps its height at the bottom")
        << "13" << QRectF(300, 700, 620, 228) << "b" << QPointF(0, 90)
        << QRectF(300, 572, 620, 228);
    QTest::newRow("ticket width stays within its five pixels")
        << "13" << QRectF(0, 0, 620, 228) << "r" << QPointF(200, 0) << QRectF(0, 0, 625, 228);
}

void TestPanelBoxRules::resizesKeepLimitsNearTheBounds() {
    QFETCH(QString, id);
    QFETCH(QRectF, start);
    QFETCH(QString, edges);
    QFETCH(QPointF, delta);
    QFETCH(QRectF, expected);
    const PanelBoxRules rules = PanelBoxRules::forPanel(id, kArea);
    const QRectF got = rules.resized(start, edgesFrom(edges), delta.x(), delta.y());
    QCOMPARE(got, expected);
    // QRectF::contains accepts shared edges, so a box flush with the bounds passes.
    QVERIFY(rules.bounds.contains(got));
}

void TestPanelBoxRules::enlargingStopsAtTheNeighbour() {
    PanelBoxRules rules = PanelBoxRules::forPanel("9", kArea);
    const QRectF right(500, 0, 300, 400);     // beside, sharing rows
    const QRectF below(0, 450, 400, 200);     // under, sharing columns
    const QRectF covered(100, 100, 100, 100); // already under the box: no stop
    rules.neighbours = {right, below, covered};
    const QRectF box(0, 0, 400, 300);
    // The right edge asks for 700 and stops at 500, where the neighbour beside it begins.
    QCOMPARE(rules.resized(box, edgesFrom("r"), 300, 0), QRectF(0, 0, 500, 300));
    QCOMPARE(rules.resized(box, edgesFrom("b"), 0, 300), QRectF(0, 0, 400, 450));
    // Each dragged edge meets its own neighbour: the right one stops at 500 and the bottom one at
    // 450.
    QCOMPARE(rules.resized(box, edgesFrom("rb"), 300, 300), QRectF(0, 0, 500, 450));
    // Moving is not blocked: a box can still be laid over another on purpose.
    QCOMPARE(rules.moved(box, 300, 0), QRectF(300, 0, 400, 300));
}

QTEST_GUILESS_MAIN(TestPanelBoxRules)
#include "test_panel_box_rules.moc"
