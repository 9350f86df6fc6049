#include "app/ui_kit/ui/charts/price_chart.h"
#include "app/ui_kit/ui/paint/animated_marks.h"
#include "engine/api/clock.h"
#include "palette_fixture.h"

#include <QTest>
#include <QWheelEvent>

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
};

QTEST_MAIN(TestCharts)
#include "test_charts.moc"
