/*
 * Checks the geometry and opacity functions behind the painters with plain numbers, so nothing is
 * painted and no window is needed. Each layout function takes values and a box size and returns
 * shapes, which are compared with results worked out by hand. The needsRepaint functions take the
 * old and the new inputs and say whether a painter has to draw again. Empty, zero, negative and
 * too large inputs are checked next to the ordinary ones.
 */
#include "app/ui_kit/paint_math/animation_math.h"
#include "app/ui_kit/paint_math/painter_geometry.h"
#include "app/ui_kit/paint_math/panel_preview.h"

#include <QTest>
#include <cmath>

using namespace app::ui_kit::paint_math;

class TestPaintMath : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void donutHalves() {
        const std::vector<double> v{0.5, 0.5};
        const DonutLayout d = donutLayout(v, 1, 100, 100);
        QCOMPARE(d.strokeWidth, 15.0);
        QCOMPARE(d.ellipse.left, 8.5);
        QCOMPARE(int(d.arcs.size()), 2);
        // Arcs start at the top, -pi/2, and each gives up 0.02 of its sweep as a gap. The next
        // start ignores the gap: -pi/2 plus half a turn is pi/2.
        QCOMPARE(d.arcs[0].start, -M_PI / 2);
        QCOMPARE(d.arcs[0].sweep, M_PI - 0.02);
        QCOMPARE(d.arcs[0].colourIndex, 0);
        QCOMPARE(d.arcs[0].width, 15.0);
        QCOMPARE(d.arcs[1].start, M_PI / 2);
        QCOMPARE(d.arcs[1].colourIndex, 1);
        // Index 1 was passed as the selected arc, so it is drawn 18 % thicker: 15 * 1.18 = 17.7.
        QCOMPARE(d.arcs[1].width, 15.0 * 1.18);
        QCOMPARE(donutPalette()[0], 0xFF4E8DF5u);
        QCOMPARE(donutPalette()[1], 0xFF34C38Fu);
    }
    void donutSlivers() {
        std::vector<double> v{0.0, 0.001};
        for (int i = 0; i < 11; ++i) {
            v.push_back(0.01);
        }
        const DonutLayout d = donutLayout(v, -1, 60, 40);
        QCOMPARE(int(d.arcs.size()), 12);       // the zero value draws nothing
        // Values are fractions of a full turn and are not scaled to their sum: 0.001 * 2 pi is
        // 0.0063, less than the 0.02 gap, so a fixed minimum is used instead of a negative sweep.
        QCOMPARE(d.arcs[0].sweep, 0.005);       // below the gap: a sliver
        // The skipped zero still takes up its index, so a value keeps its colour whether or not
        // those before it are drawn.
        QCOMPARE(d.arcs.back().colourIndex, 0); // the thirteenth value wraps to colour 0
    }
    void ring_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("sweep");
        // Values outside 0 to 1 are clamped, so 1.4 is one full turn and -1 is none.
        QTest::newRow("over") << 1.4 << 2 * M_PI;
        QTest::newRow("zero") << 0.0 << 0.0;
        QTest::newRow("quarter") << 0.25 << M_PI / 2;
        QTest::newRow("negative") << -1.0 << 0.0;
    }
    void ring() {
        QFETCH(double, value);
        QFETCH(double, sweep);
        const RingLayout r = progressRingLayout(value, 40, 30);
        QCOMPARE(r.sweep, sweep);
        QCOMPARE(r.circle.width, 27.0);
        // The circle is centred in the wider side of the 40 by 30 box: (40 - 27) / 2 = 6.5.
        QCOMPARE(r.circle.left, 6.5);
        // A screen's own stroke: the circle sits inside the box by it.
        const RingLayout thick = progressRingLayout(value, 140, 140, 10);
        QCOMPARE(thick.strokeWidth, 10.0);
        QCOMPARE(thick.circle.width, 130.0);
        QCOMPARE(thick.circle.left, 5.0);
    }
    void sparkline() {
        // Equal values have a range of 0, which cannot be divided by; the line lies on the bottom
        // edge instead.
        const auto flat = sparklinePoints({3, 3, 3}, 100, 20);
        for (const P& p : flat) {
            QCOMPARE(p.y, 20.0);
        }
        const auto pts = sparklinePoints({1, 3, 2}, 100, 20);
        QCOMPARE(pts[0], (P{0, 20}));
        QCOMPARE(pts[1], (P{50, 0}));
        // With a minimum of 1 and a maximum of 3, the value 2 is half-way up: 20 - 0.5 * 20 = 10.
        QCOMPARE(pts[2], (P{100, 10}));
        QVERIFY(sparklinePoints({1}, 10, 10).empty());
        QVERIFY(sparklineNeedsRepaint({1, 2}, 1, {1, 3}, 1));
        // A changed first value alone asks for no repaint; a changed last value, length or second
        // argument does.
        QVERIFY(!sparklineNeedsRepaint({1, 2}, 1, {0, 2}, 1));
        QVERIFY(sparklineNeedsRepaint({1, 2}, 1, {1, 2, 2}, 1));
        QVERIFY(sparklineNeedsRepaint({1, 2}, 1, {1, 2}, 2));
    }
    void splitBar() {
        QVERIFY(splitBarLayout(0, 100, 4, 4, 4).share.empty());
        QVERIFY(!splitBarLayout(0, 100, 4, 4, 4).fullShare);
        QVERIFY(splitBarLayout(1, 100, 4, 4, 4).fullShare);
        const auto s = splitBarLayout(0.25, 100, 4, 4, 2);
        QCOMPARE(s.share[1], (P{25, 0}));
        // The end of the share is slanted: it falls from x = 25 at the top to 21 at the bottom, 4
        // px back over a height of 4. The divider then adds its own 2 px, from 25 to 27.
        QCOMPARE(s.share[2], (P{21, 4}));
        QCOMPARE(s.divider[1], (P{27, 0}));
    }
    void dashes() {
        const auto d = dashSegments(10);
        QCOMPARE(int(d.size()), 2);
        QCOMPARE(d[0], std::make_pair(0.0, 4.0));
        // Dashes of 4 with gaps of 3: the second would run from 7 to 11 and is cut at the length
        // of 10.
        QCOMPARE(d[1], std::make_pair(7.0, 10.0));
        QVERIFY(dashSegments(0).empty());
    }
    void perspective() {
        const PerspectiveGrid g = perspectiveGrid(200, 100, 9, 4);
        QCOMPARE(g.vanishingPoint, (P{100, -240}));
        QCOMPARE(int(g.verticals.size()), 9);
        // Four rows need five lines, as both the top and the bottom edge are drawn.
        QCOMPARE(int(g.horizontals.size()), 5);
        QCOMPARE(g.verticals[0].a, (P{-50, 100}));
        QCOMPARE(g.verticals[8].a, (P{250, 100}));
        // Lines stop at the top edge, on their way to the vanishing point.
        QCOMPARE(g.verticals[0].b.y, 0.0);
        // The middle line starts right below the vanishing point at x = 100, so it runs straight
        // up.
        QCOMPARE(g.verticals[4].b.x, 100.0);
        QCOMPARE(g.horizontals[0].a.y, 0.0);
        QCOMPARE(g.horizontals[4].a.y, 100.0);
        QCOMPARE(g.horizontals[4].opacity, 0.27);
        QVERIFY(perspectiveGrid(0, 10, 9, 4).verticals.empty());
    }
    void hashIsStable() {
        const double a = previewHash(3, 7);
        QCOMPARE(previewHash(3, 7), a);
        QVERIFY(a >= 0 && a < 1);
        // Neighbouring inputs must give different values, or the previews would repeat one
        // pattern.
        QVERIFY(previewHash(4, 7) != a);
    }
    void panelPreviews() {
        QVERIFY(panelPreviewShapes("1", false, 5, 40).empty());
        QVERIFY(panelPreviewShapes("1", false, 40, 5.9).empty());
        // Header under 5 high: no title placeholder (header + top line only before the body).
        const auto small = panelPreviewShapes("8", false, 60, 20);
        QVERIFY(small.size() >= 2);
        QCOMPARE(small[2].role, InkRole::ink);
        QCOMPARE(small[2].opacity, 0.5); // first row label, not a title
        const auto big = panelPreviewShapes("8", true, 120, 80);
        QCOMPARE(big[0].opacity, 0.28);
        QCOMPARE(big[2].opacity, 0.45); // the title placeholder
        // These two ids share one drawing, while "2" and "8" below must differ.
        QCOMPARE(panelPreviewShapes("3", false, 120, 80), panelPreviewShapes("4", false, 120, 80));
        // Drawing twice gives identical shapes, so a repaint does not make the preview flicker.
        QCOMPARE(panelPreviewShapes("19", false, 120, 80),
                 panelPreviewShapes("19", false, 120, 80));
        QVERIFY(panelPreviewShapes("2", false, 120, 80) != panelPreviewShapes("8", false, 120, 80));
        bool coloured = false;
        for (const auto& s : panelPreviewShapes("2", false, 120, 80)) {
            coloured |= s.role == InkRole::gain || s.role == InkRole::loss;
        }
        QVERIFY(coloured);
        for (const auto& s : panelPreviewShapes("8", false, 120, 80)) {
            QVERIFY(s.role != InkRole::gain && s.role != InkRole::loss);
        }
        QVERIFY(panelPreviewNeedsRepaint({"1", 1, 2, false}, {"1", 1, 2, true}));
        QVERIFY(!panelPreviewNeedsRepaint({"1", 1, 2, false}, {"1", 1, 2, false}));
    }
    void donutRepaint() {
        const std::vector<double> a{0.5}, b{0.5};
        // The lists are compared by address and not by content: both hold 0.5, yet a different
        // object asks for a repaint.
        QVERIFY(donutNeedsRepaint({&a, 1, 0}, {&b, 1, 0})); // another list object
        QVERIFY(!donutNeedsRepaint({&a, 1, 0}, {&a, 1, 0}));
        QVERIFY(donutNeedsRepaint({&a, 1, 0}, {&a, 1, 1}));
    }
    void skeletonAndDot() {
        for (int row : {0, 3, 6}) {
            QCOMPARE(skeletonPattern(row), (std::vector<int>{2, 3, 2, 4, 2}));
        }
        for (int row : {1, 4, 7}) {
            QCOMPARE(skeletonPattern(row), (std::vector<int>{3, 2, 4, 2, 3}));
        }
        // The pattern repeats every three rows, so row 8 has the pattern of row 2.
        QCOMPARE(skeletonPattern(8), (std::vector<int>{2, 4, 2, 3, 2}));
        QCOMPARE(skeletonOpacity(0), 0.45);
        // Progress below 0 is clamped, so the opacity never drops under 0.45.
        QCOMPARE(skeletonOpacity(-3), 0.45);
        QCOMPARE(skeletonOpacity(1), 1.0);
        QCOMPARE(haloDiameter(0, false), 7.0);
        QCOMPARE(haloDiameter(1, false), 18.0); // as large as the outer box at the end
        QCOMPARE(haloDiameter(1, true), 22.0);
        QCOMPARE(haloOpacity(1), 0.0);
        QCOMPARE(haloOpacity(0), 0.35);
    }
};

// These are plain functions, so the tests run without an application object.
QTEST_APPLESS_MAIN(TestPaintMath)
#include "test_paint_math.moc"
