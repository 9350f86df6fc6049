/*
 * Checks the arithmetic behind a price chart on plain numbers, with no widget drawn: label
 * placement, value and pixel conversion, zooming, panning, ticks, number texts, the price tag and
 * the curve. Table tests take their rows from a function with the same name plus _data, while the
 * others hold their numbers inline. Tests share no state, so they can run alone; only the viewport
 * test is a sequence whose steps build on each other.
 */
#include "app/ui_kit/chart_math/chart_geometry.h"

#include <QTest>
#include <cmath>

using namespace app::ui_kit::chart_math;

// Qt Test pairs a slot with its table by name alone, so rename both together or QFETCH finds no
// data. Each streamed value must have its column's exact type, hence 40.0 and not 40 for a double.
class TestChartMath : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Time labels stay inside the axis and never come closer than the gap, also at the ends
    // where they are pushed inside.
    void axisLabelsNeverOverlap_data() {
        QTest::addColumn<QList<double>>("centres");
        QTest::addColumn<double>("width");
        QTest::addColumn<QList<int>>("drawn");
        QTest::newRow("spread out") << QList<double>{40, 140, 240} << 40.0 << QList<int>{0, 1, 2};
        // The first is pushed right to 0 and the second would then touch it.
        QTest::newRow("first at the edge") << QList<double>{5, 60, 160} << 40.0 << QList<int>{0, 2};
        // The last is pushed left from 300 and would run into the one before.
        QTest::newRow("last at the edge") << QList<double>{200, 295} << 60.0 << QList<int>{0};
        // A label that cannot fit is left out, not squeezed or cut.
        QTest::newRow("wider than the axis") << QList<double>{150} << 400.0 << QList<int>{};
    }
    void axisLabelsNeverOverlap() {
        QFETCH(QList<double>, centres);
        QFETCH(double, width);
        QFETCH(QList<int>, drawn);
        const std::vector<double> c(centres.begin(), centres.end());
        const std::vector<double> w(c.size(), width);
        const auto placed = placeAxisLabels(c, w, 0, 300, 12);
        QList<int> indices;
        for (size_t i = 0; i < placed.size(); ++i) {
            // The index points back into the input centres, which shows which labels were dropped.
            indices << placed[i].index;
            QVERIFY(placed[i].left >= 0 && placed[i].left + width <= 300);
            if (i > 0)
                QVERIFY(placed[i].left >= placed[i - 1].left + width + 12);
        }
        // The loop above passes on an empty result, so this comparison is what catches labels
        // missing or wrongly kept.
        QCOMPARE(indices, drawn);
    }

    void valuePixelRoundTrip_data() {
        QTest::addColumn<double>("v");
        QTest::addColumn<double>("p0");
        QTest::addColumn<double>("p1");
        QTest::addColumn<double>("px");
        // Range 100..200
        QTest::newRow("x min") << 100.0 << 10.0 << 110.0 << 10.0;
        QTest::newRow("x mid") << 150.0 << 10.0 << 110.0 << 60.0;
        // Swapped pixel ends turn the axis over: 175 is three quarters up the range, so 400 + 0.75
        // * (0 - 400) = 100.
        QTest::newRow("y axis upwards") << 175.0 << 400.0 << 0.0 << 100.0;
        // Values outside the range are extrapolated, not clamped; clamping would break the way
        // back from 150 to 250.
        QTest::newRow("outside") << 250.0 << 0.0 << 100.0 << 150.0;
    }
    void valuePixelRoundTrip() {
        QFETCH(double, v);
        QFETCH(double, p0);
        QFETCH(double, p1);
        QFETCH(double, px);
        const Range r{100, 200};
        QCOMPARE(valueToPixel(v, r, p0, p1), px);
        QCOMPARE(pixelToValue(px, r, p0, p1), v);
    }

    void categories() {
        const Range visible{10, 20}; // ten categories on 100 px
        QCOMPARE(categoryCentre(10, visible, 0, 100), 5.0);
        QCOMPARE(categoryCentre(19, visible, 0, 100), 95.0);
        // Each category covers 10 px, so 4.9 still falls in the first one in view, number 10.
        QCOMPARE(categoryAt(4.9, visible, 0, 100, 50), 10);
        QCOMPARE(categoryAt(99.9, visible, 0, 100, 50), 19);
        // Pixel 50 lands on category 15, but with 12 categories the last valid index is 11. The
        // condition is false, so -1 is expected.
        QCOMPARE(categoryAt(50, visible, 0, 100, 12), 10 + 5 < 12 ? 15 : -1);
        QCOMPARE(categoryAt(-200, visible, 0, 100, 50), -1);
        // Both ends of the pair are inclusive, and partly visible categories count: 7.2 still
        // shows a piece of category 7.
        QCOMPARE(visibleCategories({2.5, 7.2}, 100), std::make_pair(2, 7));
        // The last index is held to the count minus one, here 3, even when the view reaches
        // further.
        QCOMPARE(visibleCategories({0, 10}, 4), std::make_pair(0, 3));
        QCOMPARE(categoryWidth({0, 20}, 400), 20.0);
    }

    void zoom_data() {
        QTest::addColumn<double>("min");
        QTest::addColumn<double>("max");
        QTest::addColumn<double>("factor");
        QTest::addColumn<double>("anchor");
        QTest::addColumn<double>("outMin");
        QTest::addColumn<double>("outMax");
        // bounds 0..100, minimum span 5
        QTest::newRow("in about centre") << 0.0 << 100.0 << 0.5 << 50.0 << 25.0 << 75.0;
        // The anchor keeps its relative place: 80 lies 80 % across, the new span is 50, so the
        // minimum is 80 - 0.8 * 50 = 40.
        QTest::newRow("in keeps anchor fraction") << 0.0 << 100.0 << 0.5 << 80.0 << 40.0 << 90.0;
        // The span would grow to 200, more than the bounds hold, so the result is the bounds
        // themselves.
        QTest::newRow("out stops at bounds") << 40.0 << 60.0 << 10.0 << 50.0 << 0.0 << 100.0;
        QTest::newRow("out shifts inside") << 80.0 << 100.0 << 2.0 << 100.0 << 60.0 << 100.0;
        // 20 * 0.01 would leave a span of 0.2; the minimum of 5 is used instead, still centred on
        // 50.
        QTest::newRow("min span") << 40.0 << 60.0 << 0.01 << 50.0 << 47.5 << 52.5;
        // A factor of 0 leaves the range untouched, rather than shrinking it to the minimum span.
        QTest::newRow("bad factor") << 10.0 << 20.0 << 0.0 << 15.0 << 10.0 << 20.0;
    }
    void zoom() {
        QFETCH(double, min);
        QFETCH(double, max);
        QFETCH(double, factor);
        QFETCH(double, anchor);
        QFETCH(double, outMin);
        QFETCH(double, outMax);
        const Range r = zoomRange({min, max}, factor, anchor, {0, 100}, 5);
        QCOMPARE(r.min, outMin);
        QCOMPARE(r.max, outMax);
    }

    void pan() {
        // The parentheses around Range are needed: the preprocessor would split the macro's
        // arguments at the comma inside the braces.
        QCOMPARE(panRange({10, 20}, 5, {0, 100}), (Range{15, 25}));
        // A pan past the bounds stops at the edge and keeps its span of 10, instead of cutting the
        // range short.
        QCOMPARE(panRange({10, 20}, -50, {0, 100}), (Range{0, 10}));
        QCOMPARE(panRange({90, 100}, 5, {0, 100}), (Range{90, 100}));
    }

    void viewportGestures() {
        std::vector<Candle> bars;
        for (int i = 0; i < 100; ++i) {
            bars.push_back({QString::number(i), 100.0 + i, 101.0 + i, 99.0 + i, 100.5 + i});
        }
        ChartViewport v = ChartViewport::fitAll(bars, false);
        QCOMPARE(v.x, (Range{0, 100}));
        QVERIFY(v.y.min < 99 && v.y.max > 200);
        // Zoom the time axis in about its right end: the right edge stays.
        v.zoomX(0.5, 400, 0, 400);
        QCOMPARE(v.x, (Range{50, 100}));
        v.refitY(bars, false);
        // Bars 50 to 99 are in view now, and the lowest low among them is 99 + 50 = 149.
        QVERIFY(v.y.min >= 140 && v.y.min < 149);
        // Panning right by half the plot shows earlier bars.
        v.panBy(200, 0, 400, 300);
        // 200 of 400 px is half the span of 50, so the view moves back by 25.
        QCOMPARE(v.x, (Range{25, 75}));
        QVERIFY(v.autoY);
        // A vertical drag moves prices and stops the automatic fit.
        const Range before = v.y;
        v.panBy(0, 150, 400, 300);
        QVERIFY(!v.autoY);
        // Dragging down by half the height raises the range by half its span.
        QCOMPARE(v.y.min, before.min + before.span() / 2);
        // Price zoom about the plot's top keeps the top value.
        const double top = v.y.max;
        v.zoomY(0.5, 0, 0, 300);
        QCOMPARE(v.y.max, top);
        QCOMPARE(v.y.span(), before.span() / 2);
    }

    void ticksAndPadding() {
        const auto t = niceTicks({0, 100}, 5);
        // The requested count is a target, not a limit: asking for 5 gives 0, 20, 40, 60, 80 and
        // 100.
        QCOMPARE(int(t.size()), 6);
        QCOMPARE(t.front(), 0.0);
        QCOMPARE(t.back(), 100.0);
        const auto u = niceTicks({101.3, 109.9}, 4);
        // Ticks sit on multiples of the step, not on the range's start: 8.6 / 4 = 2.15 fits a step
        // of 2.5, whose first multiple past 101.3 is 102.5.
        QCOMPARE(u.front(), 102.5);
        QVERIFY(niceTicks({5, 5}, 4).empty());
        const Range p = paddedRange(101.3, 109.9);
        QVERIFY(p.min < 101.3 && p.max > 109.9);
        const Range onTick = paddedRange(100, 110);
        // Padding is added even when the ends are already round numbers.
        QVERIFY(onTick.min < 100 && onTick.max > 110);
        const Range flat = paddedRange(50, 50);
        QVERIFY(flat.min < 50 && flat.max > 50);
    }

    void labels_data() {
        QTest::addColumn<double>("v");
        QTest::addColumn<QString>("compact");
        QTest::addColumn<QString>("grouped");
        QTest::newRow("small") << 999.0 << "999.00"
                               << "999.00";
        QTest::newRow("thousand") << 1234.5 << "1.23K"
                                  << "1,234.50";
        QTest::newRow("million") << 4500000.0 << "4.50M"
                                 << "4,500,000.00";
        // The unit is chosen by magnitude, so a loss is shortened like a gain.
        QTest::newRow("negative") << -2500.0 << "-2.50K"
                                  << "-2,500.00";
        QTest::newRow("billion") << 7.25e9 << "7.25B"
                                 << "7,250,000,000.00";
        QTest::newRow("nan") << std::nan("") << "0.00"
                             << "0.00";
    }
    void labels() {
        QFETCH(double, v);
        QFETCH(QString, compact);
        QFETCH(QString, grouped);
        QCOMPARE(compactLabel(v), compact);
        QCOMPARE(groupedDecimal(v), grouped);
    }

    void texts() {
        // The texts come as open, close, high, unlike the braced Candle values below, where the
        // close is last. Unreadable text such as "x" gives 0.
        const Candle c = candleFromTexts("10:00", "1,200.5", "1,234.5", "x", "");
        QCOMPARE(c.open, 1200.5);
        QCOMPARE(c.close, 1234.5);
        QCOMPARE(c.high, 0.0);
        QVERIFY(isRising(c));
        QVERIFY(isRising({"t", 5, 6, 4, 5})); // equal close counts as rising
        QVERIFY(!isRising({"t", 5, 6, 4, 4.99}));
    }

    void tagBand_data() {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<bool>("visible");
        QTest::addColumn<double>("left");
        // box 300 x 170
        QTest::newRow("inside") << 100.0 << 50.0 << true << 100.0;
        // The band keeps at least 56 px up to the right edge: 300 - 56 = 244.
        QTest::newRow("near right edge") << 290.0 << 50.0 << true << 244.0;
        QTest::newRow("left of box") << -10.0 << 50.0 << true << 0.0;
        QTest::newRow("top edge") << 100.0 << 0.0 << true << 100.0;
        QTest::newRow("bottom edge") << 100.0 << 170.0 << true << 100.0;
        QTest::newRow("above") << 100.0 << -0.1 << false << 100.0;
        QTest::newRow("below") << 100.0 << 170.1 << false << 100.0;
    }
    void tagBand() {
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(bool, visible);
        QFETCH(double, left);
        const TagBand b = priceTagBand({x, y}, 300, 170);
        QCOMPARE(b.visible, visible);
        QCOMPARE(b.left, left);
        QCOMPARE(b.width, 300 - left);
        // The top is not clamped to the box: at y = 0 it is -9.
        QCOMPARE(b.top, y - 9);
    }

    void tagMovesOnlyBeyondHalfPixel() {
        QVERIFY(tagPositionChanged(std::nullopt, {0, 0}));
        QVERIFY(!tagPositionChanged(Pt{10, 10}, {10.3, 10.3}));
        // The straight distance counts, not each axis: 0.4 both ways is about 0.57, while 0.3 both
        // ways is about 0.42. Exactly 0.5 is no move.
        QVERIFY(tagPositionChanged(Pt{10, 10}, {10.4, 10.4}));
        QVERIFY(!tagPositionChanged(Pt{10, 10}, {10.5, 10}));
    }

    void splineStaysMonotoneInX() {
        const std::vector<Pt> pts{{0, 0}, {10, 100}, {20, 0}, {30, 50}};
        const auto segs = splineSegments(pts, 0.5);
        QCOMPARE(int(segs.size()), 3);
        double x = 0;
        for (size_t i = 0; i < segs.size(); ++i) {
            // Here x holds the segment's start, which is the previous segment's end, so a control
            // point lying behind it fails.
            QVERIFY(segs[i].c1.x >= x);
            QVERIFY(segs[i].c2.x >= segs[i].c1.x);
            QCOMPARE(segs[i].end.x, pts[i + 1].x);
            x = segs[i].end.x;
        }
        QVERIFY(splineSegments({{1, 1}}, 0.5).empty());
    }
};

// This main creates no application object, so a test added here cannot use widgets.
QTEST_APPLESS_MAIN(TestChartMath)
#include "test_chart_math.moc"
