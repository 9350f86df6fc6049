#include "app/ui_kit/ui/charts/candle_chart_control.h"
#include "app/ui_kit/ui/charts/price_chart.h"
#include "app/ui_kit/ui/charts/series_column_chart.h"
#include "app/ui_kit/ui/paint/animated_marks.h"
#include "engine/api/clock.h"
#include "palette_fixture.h"

#include "app/ui_kit/ui/common/theme_colors.h"

#include <QTest>
#include <QWheelEvent>
#include <set>

using namespace app::ui_kit;
using namespace app::ui_kit::ui;
namespace cm = app::ui_kit::chart_math;

namespace {
std::vector<cm::Candle> series(int n, double lastOpen, double lastClose) {
    std::vector<cm::Candle> out;
    for (int i = 0; i < n; ++i) {
        const double base = 1000 + 10 * std::sin(i / 5.0);
        out.push_back({QStringLiteral("%1:00").arg(i), base, base + 4, base - 4, base + 1});
    }
    out.back().open = lastOpen;
    out.back().close = lastClose;
    out.back().high = std::max(lastOpen, lastClose) + 1;
    out.back().low = std::min(lastOpen, lastClose) - 1;
    return out;
}

PriceChart::Look flatLook(double underlay = 0) {
    PriceChart::Look look;
    look.timeGrid = false;
    look.dashedPriceGrid = false;
    look.closeUnderlay = underlay;
    look.glowLine = false;
    look.spinnerDiameter = 44;
    look.spinnerStroke = 2;
    return look;
}

// `top` at `alpha` over `under`, as the raster engine blends it (to within rounding).
QColor over(const QColor& under, const QColor& top, double alpha) {
    const auto ch = [&](int u, int t) { return int(std::lround(u + (t - u) * alpha)); };
    return QColor(ch(under.red(), top.red()), ch(under.green(), top.green()),
                  ch(under.blue(), top.blue()));
}

bool near(const QColor& a, const QColor& b, int tolerance = 3) {
    return std::abs(a.red() - b.red()) <= tolerance &&
           std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

QImage render(PriceChart& chart) {
    chart.resize(400, 240);
    chart.show();
    QCoreApplication::processEvents();
    return chart.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

void wheel(QWidget* w, QPointF at, int delta) {
    QWheelEvent e(at, w->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(w, &e);
}
} // namespace

class TestCharts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void emptyChartShowsOnlyTheSpinner() {
        engine::FakeClock clock;
        CandlePriceChart chart(clock);
        chart.resize(400, 200);
        chart.show();
        QVERIFY(chart.showsSpinner());
        chart.repaint();
        QCoreApplication::processEvents();
        QVERIFY(!chart.tagPosition());
    }

    // Candle mode, two bars: the middle of the plot, between the two candles, is where a time
    // line would stand; the price lines cross the same gap.
    void candleGridAndUnderlay_data() {
        QTest::addColumn<bool>("flat");
        QTest::addColumn<double>("underlay");
        QTest::newRow("kit look: dashed lines both ways") << false << 0.0;
        QTest::newRow("flat: solid price lines, no time lines") << true << 0.0;
        QTest::newRow("flat with the closes under the candles") << true << 0.10;
    }
    void candleGridAndUnderlay() {
        QFETCH(bool, flat);
        QFETCH(double, underlay);
        engine::FakeClock clock;
        CandlePriceChart chart(clock);
        ui_kit_test::applyTheme(&chart, ui_kit_test::Theme::light);
        const QColor line(0xFFBE2233);
        chart.setLineColours(line, line);
        if (flat)
            chart.setLook(flatLook(underlay));
        chart.setRows({{"10:00", 1000, 1004, 996, 1001}, {"10:01", 1001, 1025, 999, 1020}});
        const QImage img = render(chart);
        const QColor bg = chart.palette().color(chart.backgroundRole());
        const QColor grid = over(bg, ThemeColors::of(&chart).muted, 0.12);
        const QRectF plot = chart.plotRect();
        const int midX =
            int(std::round(cm::valueToPixel(1, chart.viewport().x, plot.left(), plot.right())));

        // The price lines: whole in the flat look, every other 4 in the kit's.
        const std::vector<double> ticks =
            cm::niceTicks(chart.viewport().y, std::max(2, int(plot.height() / 40)));
        QVERIFY(ticks.size() >= 2);
        std::set<int> gridRows;
        int checkedRows = 0;
        for (double v : ticks) {
            const int y =
                int(std::round(cm::valueToPixel(v, chart.viewport().y, plot.bottom(), plot.top())));
            if (y <= plot.top() + 1 || y >= plot.bottom() - 1)
                continue;
            gridRows.insert(y);
            int onGrid = 0;
            for (int x = midX + 2; x < midX + 10; ++x)
                onGrid += near(img.pixelColor(x, y), grid) ? 1 : 0;
            QCOMPARE(onGrid, flat ? 8 : 4);
            ++checkedRows;
        }
        QVERIFY(checkedRows >= 1);

        // The middle column away from the price lines: the kit's dashed time line, nothing in
        // the flat look, or the faint closes crossing it.
        int timeLine = 0, underlaid = 0, other = 0;
        for (int y = int(plot.top()) + 2; y < int(plot.bottom()) - 2; ++y) {
            if (gridRows.count(y) || gridRows.count(y - 1) || gridRows.count(y + 1))
                continue;
            const QColor px = img.pixelColor(midX, y);
            if (near(px, bg, 1))
                continue;
            if (near(px, grid))
                ++timeLine;
            else if (px.red() > px.green() + 2)
                ++underlaid; // the loss red at a tenth over the light background
            else
                ++other;
        }
        QCOMPARE(timeLine > 20, !flat);
        QCOMPARE(underlaid > 0, underlay > 0);
        QVERIFY2(underlaid <= 4, qPrintable(QString::number(underlaid))); // a line, not a fill
        QCOMPARE(other, 0);
    }

    // Line mode, flat look: the area fades linearly from 30 % under the line to nothing at the
    // bottom, outlined along its top only; no grid.
    void flatAreaFadesAndIsOutlinedOnTop() {
        engine::FakeClock clock;
        const QColor trend(0xFF067A52);
        LineAreaPriceChart chart(clock, trend, trend);
        ui_kit_test::applyTheme(&chart, ui_kit_test::Theme::light);
        chart.setBuiltInMarks(false);
        chart.setLook(flatLook());
        std::vector<cm::Candle> rows;
        for (int i = 0; i < 8; ++i)
            rows.push_back({QStringLiteral("10:0%1").arg(i), 1000, 1000, 1000,
                            i == 2   ? 1010.0
                            : i == 4 ? 990.0
                                     : 1000.0});
        chart.setRows(rows);
        const QImage img = render(chart);
        const QColor bg = chart.palette().color(chart.backgroundRole());
        const QRectF plot = chart.plotRect();
        const cm::ChartViewport& v = chart.viewport();
        const double lineY = cm::valueToPixel(1000, v.y, plot.bottom(), plot.top());
        QVERIFY(lineY > plot.top() + 10 && lineY < plot.bottom() - 40);
        const int x = int(std::round(cm::categoryCentre(6, v.x, plot.left(), plot.width())));
        // The outline in the trend colour on the line (1.5 wide: two rows share it).
        const int ly = int(std::round(lineY));
        QVERIFY(near(img.pixelColor(x, ly), trend, 50) ||
                near(img.pixelColor(x, ly - 1), trend, 50));
        // Below it, the fill at the gradient's value for that height.
        for (int y = int(lineY) + 6; y < int(plot.bottom()) - 2; y += 9) {
            const double alpha = 0.30 * (plot.bottom() - (y + 0.5)) / plot.height();
            QVERIFY2(
                near(img.pixelColor(x, y), over(bg, trend, alpha)),
                qPrintable(QStringLiteral("y %1: %2 vs %3")
                               .arg(y)
                               .arg(img.pixelColor(x, y).name(), over(bg, trend, alpha).name())));
        }
        // Above the line: background only (no grid lines in line mode).
        for (int y = int(plot.top()) + 1; y < int(lineY) - 14; ++y)
            QVERIFY2(near(img.pixelColor(x, y), bg, 1), qPrintable(QString::number(y)));
        // The area's left side, down the first point, is not outlined.
        const int x0 = int(std::round(cm::categoryCentre(0, v.x, plot.left(), plot.width())));
        const int low = int((lineY + plot.bottom()) / 2);
        QVERIFY(!near(img.pixelColor(x0, low), trend, 60));
        QVERIFY(!near(img.pixelColor(x0 + 1, low), trend, 60));
    }

    void flatSpinnerIsLargerAndCentred() {
        engine::FakeClock clock;
        CandlePriceChart chart(clock);
        ui_kit_test::applyTheme(&chart, ui_kit_test::Theme::light);
        chart.resize(400, 240);
        QCOMPARE(chart.spinner()->size(), QSize(28, 28));
        chart.setLook(flatLook());
        chart.show();
        QCoreApplication::processEvents();
        Spinner* spinner = chart.spinner();
        QCOMPARE(spinner->size(), QSize(44, 44));
        QVERIFY(spinner->isVisible());
        QCOMPARE(spinner->geometry().center(), chart.rect().center());
        const QImage img = spinner->grab().toImage();
        const QColor accent = ThemeColors::of(&chart).accent;
        int accentPixels = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                accentPixels += near(img.pixelColor(x, y), accent, 30) ? 1 : 0;
        QVERIFY2(accentPixels > 20, qPrintable(QString::number(accentPixels)));
        chart.resize(500, 300);
        QCoreApplication::processEvents();
        QCOMPARE(spinner->geometry().center(), chart.rect().center());
        chart.setRows({{"10:00", 1000, 1004, 996, 1001}});
        QVERIFY(!spinner->isVisible());
    }

    void tagFollowsNewestPoint_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<double>("open");
        QTest::addColumn<double>("close");
        QTest::addColumn<int>("theme");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<QString>("text");
        const int candle = int(PriceChart::Kind::candle);
        const int light = int(ui_kit_test::Theme::light);
        const int dark = int(ui_kit_test::Theme::fullDark);
        QTest::newRow("rising dark")
            << candle << 1200.0 << 1234.5 << dark << QColor(0xFF26A474) << "1,234.50";
        QTest::newRow("equal counts rising, light")
            << candle << 1234.5 << 1234.5 << light << QColor(0xFF067A52) << "1,234.50";
        QTest::newRow("falling dark")
            << candle << 1300.0 << 1234.5 << dark << QColor(0xFFDD5F60) << "1,234.50";
        QTest::newRow("falling light")
            << candle << 1300.0 << 999.0 << light << QColor(0xFFBE2233) << "999.00";
        QTest::newRow("line uses its colour") << int(PriceChart::Kind::lineArea) << 1300.0 << 1234.5
                                              << dark << QColor(Qt::cyan) << "1,234.50";
    }
    void tagFollowsNewestPoint() {
        QFETCH(int, kind);
        QFETCH(double, open);
        QFETCH(double, close);
        QFETCH(int, theme);
        QFETCH(QColor, colour);
        QFETCH(QString, text);
        engine::FakeClock clock;
        PriceChart chart(PriceChart::Kind(kind), clock);
        chart.setLineColours(Qt::cyan, Qt::cyan);
        ui_kit_test::applyTheme(&chart, ui_kit_test::Theme(theme));
        chart.resize(500, 220);
        chart.show();
        chart.setRows(series(40, open, close));
        chart.repaint();
        QTRY_VERIFY(chart.tagPosition().has_value());
        QCOMPARE(chart.priceTagText(), text);
        QCOMPARE(chart.priceTagColour(), colour);
        const QRectF plot = chart.plotRect();
        const QPointF tag = *chart.tagPosition();
        QVERIFY(tag.x() > plot.right() - plot.width() / 40 - 1 && tag.x() <= plot.right());
        QVERIFY(tag.y() >= plot.top() && tag.y() <= plot.bottom());
    }

    void steadyChartDoesNotRedrawTheTag() {
        engine::FakeClock clock;
        CandlePriceChart chart(clock);
        chart.resize(500, 220);
        chart.show();
        chart.setRows(series(40, 1000, 1010));
        chart.repaint();
        QTRY_VERIFY(chart.tagPosition().has_value());
        const int redraws = chart.tagRedraws();
        for (int i = 0; i < 3; ++i) {
            chart.repaint();
            QCoreApplication::processEvents();
            chart.repositionChartMarker();
        }
        QCOMPARE(chart.tagRedraws(), redraws);
        // A zoom moves the newest point: one more redraw.
        wheel(&chart, chart.plotRect().center(), 120);
        QCoreApplication::processEvents();
        QCOMPARE(chart.tagRedraws(), redraws + 1);
    }

    void themeSwitchChangesTheShade() {
        engine::FakeClock clock;
        CandlePriceChart chart(clock);
        ui_kit_test::applyTheme(&chart, ui_kit_test::Theme::halfDark);
        chart.setRows(series(10, 1000, 1010));
        QCOMPARE(chart.priceTagColour(), QColor(0xFF26A474));
        ui_kit_test::applyTheme(&chart, ui_kit_test::Theme::light);
        QCOMPARE(chart.priceTagColour(), QColor(0xFF067A52));
    }

    // A tick that moves only the newest close draws the series again over its last stretch
    // alone, and the picture is the one a whole new drawing gives.
    void newestCloseRedrawsOnlyItsStretch() {
        engine::FakeClock clock;
        const QColor trend(0xFF067A52);
        LineAreaPriceChart live(clock, trend, trend), whole(clock, trend, trend);
        // Without the pulsing dot and the price tag, which move on their own timers.
        live.setBuiltInMarks(false);
        whole.setBuiltInMarks(false);
        std::vector<cm::Candle> rows = series(120, 1000, 1001);
        live.setRows(rows);
        clock.advance(5000); // past the drawing-in
        render(live);
        const int builds = live.layerBuilds();
        const cm::ChartViewport view = live.viewport();
        cm::Candle newest = rows.back();
        newest.close = 1003;
        live.setNewestRow(newest, false);
        QCOMPARE(live.viewport().y, view.y); // the scale held
        const QImage fast = render(live);
        QCOMPARE(live.layerBuilds(), builds);
        QCOMPARE(live.newestRedraws(), 1);
        rows.back() = newest;
        whole.setRows(rows);
        clock.advance(5000);
        const QImage full = render(whole);
        QCOMPARE(fast, full);
        // A close past the scale draws the whole layer again.
        newest.close = 1100;
        live.setNewestRow(newest, false);
        render(live);
        QCOMPARE(live.layerBuilds(), builds + 1);
    }

    void longPressShowsCrosshairAndTracker() {
        engine::FakeClock clock;
        CandlePriceChart chart(clock);
        chart.resize(600, 300);
        chart.show();
        chart.setRows(series(60, 1000, 1010));
        const QRectF plot = chart.plotRect();
        const QPoint at = plot.center().toPoint();
        QTest::mousePress(&chart, Qt::LeftButton, {}, at);
        clock.advance(PriceChart::kLongPressMs - 1);
        QVERIFY(!chart.crosshairVisible());
        clock.advance(1);
        QVERIFY(chart.crosshairVisible());
        // Moving the crosshair reuses the cached series picture.
        chart.repaint();
        const int builds = chart.layerBuilds();
        QTest::mouseMove(&chart, at + QPoint(30, 10));
        chart.repaint();
        QCOMPARE(chart.layerBuilds(), builds);
        QTest::mouseMove(&chart, at);
        const int expected =
            cm::categoryAt(at.x(), chart.viewport().x, plot.left(), plot.width(), 60);
        QCOMPARE(chart.trackedIndex(), expected);
        QTest::mouseRelease(&chart, Qt::LeftButton, {}, at);
        QVERIFY(!chart.crosshairVisible());
    }

    void dragPansWheelZoomsEachAxis() {
        engine::FakeClock clock;
        CandlePriceChart chart(clock);
        chart.resize(600, 300);
        chart.show();
        chart.setRows(series(100, 1000, 1010));
        const QRectF plot = chart.plotRect();
        // Wheel in the plot zooms time only.
        const cm::Range y0 = chart.viewport().y;
        wheel(&chart, QPointF(plot.right(), plot.center().y()), 240);
        QVERIFY(chart.viewport().x.span() < 100);
        QCOMPARE(chart.viewport().x.max, 100.0); // anchored at the right edge
        QVERIFY(chart.viewport().autoY);
        // Drag to the right shows older bars, without a crosshair.
        const cm::Range x1 = chart.viewport().x;
        QTest::mousePress(&chart, Qt::LeftButton, {}, plot.center().toPoint());
        QTest::mouseMove(&chart, plot.center().toPoint() + QPoint(60, 0));
        QTest::mouseRelease(&chart, Qt::LeftButton, {}, plot.center().toPoint() + QPoint(60, 0));
        clock.advance(1000);
        QVERIFY(!chart.crosshairVisible());
        QVERIFY(chart.viewport().x.min < x1.min);
        // Wheel over the price axis zooms prices only.
        const cm::Range x2 = chart.viewport().x;
        wheel(&chart, QPointF(plot.right() + 20, plot.center().y()), 120);
        QCOMPARE(chart.viewport().x, x2);
        QVERIFY(!chart.viewport().autoY);
        QVERIFY(chart.viewport().y.span() < y0.span());
        // Double click restores the full view.
        QTest::mouseDClick(&chart, Qt::LeftButton, {}, plot.center().toPoint());
        QCOMPARE(chart.viewport().x, (cm::Range{0, 100}));
    }

    // The newest row given alone leaves the chart as the whole series would: rows, labels'
    // room, the followed end and the price range, whether it replaces the last row or adds one.
    void newestRowStepsAsTheWholeSeries_data() {
        QTest::addColumn<bool>("grows");
        QTest::newRow("replaces the newest") << false;
        QTest::newRow("adds one") << true;
    }
    void newestRowStepsAsTheWholeSeries() {
        QFETCH(bool, grows);
        engine::FakeClock clock;
        CandlePriceChart whole(clock), step(clock);
        for (CandlePriceChart* c : {&whole, &step}) {
            c->resize(600, 300);
            c->setRows(series(100, 1000, 1010));
            cm::ChartViewport v = c->viewport();
            v.x = {80, 100};
            c->setViewport(v);
        }
        std::vector<cm::Candle> rows = series(grows ? 101 : 100, 1000, 1090);
        rows.back().time = QStringLiteral("a much longer label");
        step.setNewestRow(rows.back(), grows);
        whole.setRows(rows);
        QCOMPARE(step.rows().size(), rows.size());
        QCOMPARE(step.rows().back().close, 1090.0);
        QCOMPARE(step.rows().front().close, rows.front().close);
        QCOMPARE(step.viewport().x, whole.viewport().x);
        QCOMPARE(step.viewport().y, whole.viewport().y);
        QCOMPARE(step.viewport().xBounds, whole.viewport().xBounds);
        QCOMPARE(step.plotRect(), whole.plotRect());
    }

    void liveRowKeepsZoomAndFollowsTheEnd() {
        engine::FakeClock clock;
        CandlePriceChart chart(clock);
        chart.resize(600, 300);
        chart.setRows(series(100, 1000, 1010));
        cm::ChartViewport v = chart.viewport();
        v.x = {80, 100};
        chart.setViewport(v);
        chart.setRows(series(101, 1000, 1010));
        QCOMPARE(chart.viewport().x, (cm::Range{81, 101}));
    }

    // A chart with an intro draws a new series in from the left: the part not reached yet is
    // bare and the tag waits; at the end the series stands whole with its tag. A live step
    // (one more row) does not start it again; a new series does.
    void introDrawsInThenShowsTheTag() {
        engine::FakeClock clock;
        CandlePriceChart chart(clock);
        chart.setIntroMs(1500);
        chart.resize(500, 220);
        chart.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chart));
        chart.setRows(series(40, 1000, 1100));
        QCOMPARE(chart.introProgress(), 0.0);
        clock.advance(750);
        QVERIFY(chart.introProgress() > 0 && chart.introProgress() < 1);
        const QRectF plot = chart.plotRect();
        const QColor ground = chart.palette().color(chart.backgroundRole());
        // The tag's box beside the price axis, in the newest candle's colour.
        const auto tagPixels = [&](const QImage& img) {
            int n = 0;
            for (int y = 0; y < img.height(); ++y)
                for (int x = int(plot.right()) + 2; x < img.width(); ++x)
                    n += img.pixelColor(x, y).rgb() == chart.priceTagColour().rgb();
            return n;
        };
        // The newest candle, at the right edge, is not drawn yet; neither is its tag.
        chart.repaint();
        QCoreApplication::processEvents();
        chart.repositionChartMarker();
        const QImage half = chart.grab().toImage();
        const QPoint newest(int(plot.right() - plot.width() / 80), int(plot.center().y()));
        QCOMPARE(half.pixelColor(newest).rgb(), ground.rgb());
        QCOMPARE(tagPixels(half), 0);
        clock.advance(750);
        QCOMPARE(chart.introProgress(), 1.0);
        chart.repaint();
        QTRY_VERIFY(chart.tagPosition().has_value());
        QVERIFY(tagPixels(chart.grab().toImage()) > 20);
        chart.setRows(series(41, 1000, 1090));
        QCOMPARE(chart.introProgress(), 1.0);
        chart.setRows(series(10, 1000, 1090));
        QCOMPARE(chart.introProgress(), 0.0);
        clock.advance(1500);
        QCOMPARE(chart.introProgress(), 1.0);
        // Without an intro (the default) a series stands at once.
        CandlePriceChart plain(clock);
        plain.show();
        plain.setRows(series(10, 1000, 1090));
        QCOMPARE(plain.introProgress(), 1.0);
    }

    // A given marker replaces the newest close in the tag: its price, its colour, at the newest
    // bar; none draws no tag at all.
    void givenMarkerShowsTheCallersPrice() {
        engine::FakeClock clock;
        CandlePriceChart chart(clock);
        chart.resize(500, 220);
        chart.show();
        chart.setRows(series(40, 1000, 1010));
        chart.repaint();
        QTRY_VERIFY(chart.tagPosition().has_value());
        const double closeY = chart.tagPosition()->y();
        const QColor red(0xFF7A1FA2); // no candle is drawn in it
        chart.setGivenMarker(996.5, red);
        chart.repaint();
        QTRY_VERIFY(chart.tagPosition()->y() > closeY + 10); // a lower price, lower down
        QCOMPARE(chart.priceTagText(), QString("996.50"));
        QCOMPARE(chart.priceTagColour(), red);
        const QRectF plot = chart.plotRect();
        auto tagPixels = [&](const QImage& img) {
            int n = 0;
            for (int y = 0; y < img.height(); ++y)
                for (int x = int(plot.right()) - 60; x < img.width(); ++x)
                    n += img.pixelColor(x, y).rgb() == red.rgb();
            return n;
        };
        QVERIFY(tagPixels(chart.grab().toImage()) > 20);
        chart.setGivenMarker(std::nullopt, red);
        chart.repaint();
        QCOMPARE(tagPixels(chart.grab().toImage()), 0);
    }

    void seriesColumns_data() {
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QList<double>>("heights");
        QTest::newRow("plain") << QStringList{"1", "2", "4"} << QList<double>{1, 2, 4};
        QTest::newRow("text reads 0") << QStringList{"abc", "2"} << QList<double>{0, 2};
        QTest::newRow("grouped") << QStringList{"1,200.5", "-300"} << QList<double>{1200.5, -300};
    }
    // Columns stand on the zero line (a loss hangs under it), their heights in proportion to
    // their values, and grow in over 1500 ms: nothing at the start, whole at the end.
    void seriesColumns() {
        QFETCH(QStringList, values);
        QFETCH(QList<double>, heights);
        engine::FakeClock clock;
        SeriesColumnChart chart;
        chart.setClock(clock);
        ui_kit_test::applyTheme(&chart, ui_kit_test::Theme::light);
        chart.resize(400, 300);
        chart.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chart));
        QList<SeriesColumnChart::Column> columns;
        for (int i = 0; i < values.size(); ++i)
            columns.append({QString::number(2020 + i), values[i], values[i].contains('-')});
        chart.setColumns(columns);
        QCOMPARE(chart.columnCount(), int(values.size()));
        QCOMPARE(chart.growth(), 0.0);
        for (int i = 0; i < values.size(); ++i)
            QCOMPARE(chart.columnRect(i).height(), 0.0);
        clock.advance(SeriesColumnChart::kGrowMs);
        QCOMPARE(chart.growth(), 1.0);
        double tallest = 0;
        int tallestAt = 0;
        for (int i = 0; i < heights.size(); ++i)
            if (std::abs(heights[i]) > tallest) {
                tallest = std::abs(heights[i]);
                tallestAt = i;
            }
        const double unit = chart.columnRect(tallestAt).height() / tallest;
        const double slot = 400.0 / values.size();
        for (int i = 0; i < heights.size(); ++i) {
            QCOMPARE(chart.columnValue(i), heights[i]);
            const QRectF r = chart.columnRect(i);
            QVERIFY(std::abs(r.height() - std::abs(heights[i]) * unit) < 0.01);
            QVERIFY(std::abs(r.width() - slot * SeriesColumnChart::kSlotShare) < 0.01);
            QCOMPARE(chart.columnColour(i),
                     heights[i] < 0 ? QColor(0xFFBE2233) : QColor(0xFF067A52));
            if (i > 0 && heights[i] * heights[0] > 0) // same side: the same base line
                QCOMPARE(heights[i] > 0 ? r.bottom() : r.top(),
                         heights[0] > 0 ? chart.columnRect(0).bottom() : chart.columnRect(0).top());
        }
        if (heights.contains(-300.0))
            QCOMPARE(chart.columnRect(1).top(), chart.columnRect(0).bottom());
        // The value texts and the years are drawn: the chart is not blank.
        const QImage img = chart.grab().toImage();
        QCOMPARE(img.pixelColor(chart.columnRect(tallestAt).center().toPoint()),
                 chart.columnColour(tallestAt));
    }

    void liveDotPulsesOnNewKeyOnly() {
        LivePointDot dot(false, Qt::green);
        dot.setPointKey("10:00|5");
        dot.setHaloValue(0.6);
        dot.setPointKey("10:00|5");
        QCOMPARE(dot.haloValue(), 0.6); // unchanged key: no new pulse
        dot.setPointKey("10:01|6");
        QCOMPARE(dot.haloValue(), 0.0); // restarts from the smallest halo
        QVERIFY(dot.isPulsing());
        QCOMPARE(dot.size(), QSize(18, 18));
    }

    // The candle box: 170 units scaled by the height factor unless the caller gives its
    // height; the centred progress ring at full height until the first bar, then the candles.
    void candleBoxHeightAndRing_data() {
        QTest::addColumn<double>("given"); // < 0: none given
        QTest::addColumn<double>("heightFactor");
        QTest::addColumn<int>("height");
        QTest::newRow("home page") << -1.0 << 1.0 << 170;
        QTest::newRow("home page, taller screen") << -1.0 << 1.5 << 255;
        QTest::newRow("buy/sell page") << 240.0 << 1.5 << 240;
    }
    void candleBoxHeightAndRing() {
        QFETCH(double, given);
        QFETCH(double, heightFactor);
        QFETCH(int, height);
        engine::FakeClock clock;
        app::ui_kit::ScreenScale scale;
        scale.height = heightFactor;
        app::ui_kit::ui::CandleChartControl box(
            clock, given < 0 ? std::nullopt : std::optional<double>(given), scale);
        box.resize(400, box.height());
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QCOMPARE(box.height(), height);
        QCOMPARE(box.chart()->height(), height);
        QVERIFY(box.showsProgressRing());
        QVERIFY(box.chart()->spinner()->isVisible());
        QVERIFY(qAbs(QRectF(box.chart()->spinner()->geometry()).center().y() - height / 2.0) <= 1);
        box.setBars({{"10:00AM", 10, 12, 9, 11}});
        QVERIFY(!box.showsProgressRing());
        QVERIFY(!box.chart()->spinner()->isVisible());
        QCOMPARE(box.height(), height);
    }
};

QTEST_MAIN(TestCharts)
#include "test_charts.moc"
