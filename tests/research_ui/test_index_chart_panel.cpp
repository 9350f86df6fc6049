#include "app/research/ui/index_chart_panel.h"

#include "engine/api/clock.h"

#include <QJsonArray>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

using namespace app::research;
using namespace app::research::ui;

namespace {

QJsonObject barsReply(int count) {
    QJsonArray bars;
    for (int i = 0; i < count; ++i) {
        const QString p = QString::number(100 + i);
        bars.append(QJsonObject{{"candle_time", QStringLiteral("10:%1").arg(i, 2, 10, QChar('0'))},
                                {"open", p},
                                {"high", QString::number(102 + i)},
                                {"low", QString::number(99 + i)},
                                {"close", QString::number(101 + i)}});
    }
    return QJsonObject{{"t", "cr"}, {"d", bars}};
}

// The window's two states as the feed fills them, and the panel over them.
struct Fixture {
    engine::FakeClock clock{QDateTime(QDate(2026, 1, 5), QTime(10, 30))};
    QStringList sent;
    IndexChartState chart{[this](const QString& t) { sent.append(t); }, &clock};
    app::market::MarketFeedState market;
    IndexChartPanel panel{chart, market, clock};

    Fixture() {
        panel.resize(900, 500);
        panel.show();
    }
    // One "es" update, handled as the feed handles it.
    void tick(const QString& text) {
        const QString code = text.section('|', 0, 0);
        QVERIFY(market.applyFeedMessage(QJsonObject{{"t", "es"}, {"d", text}}));
        chart.followIndexTick(code, market.indexStore());
    }
    app::ui_kit::ui::PriceChart* view() const { return panel.chartArea()->chart(); }
    void wheel(double angleY, QPointF at, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QWheelEvent e(at, view()->mapToGlobal(at), QPoint(), QPoint(0, int(angleY)), Qt::NoButton,
                      mods, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(view(), &e);
    }
};

} // namespace

class TestIndexChartPanel : public QObject {
    Q_OBJECT
private slots:
    void showsBarsOfTheReplyAndFollowsTicks() {
        Fixture f;
        QVERIFY(f.view()->showsSpinner());
        QCOMPARE(f.panel.indexSelector()->text().section(' ', 0, 0), QString("Select"));
        f.tick("KMIALLSHR|50|49|51|48|10|20");
        f.tick("KSE100|110|100|120|90|1500000|2500");
        // The first update picks the default; the strip shows the chosen row.
        QCOMPARE(f.sent.size(), 1);
        QVERIFY(f.panel.indexSelector()->text().startsWith("KMIALLSHR"));
        QCOMPARE(f.panel.indexMenu()->actions().size(), 2);

        // Picking from the menu (the same index again too) empties the chart and asks anew.
        f.panel.indexMenu()->actions().at(1)->trigger();
        QCOMPARE(f.chart.selectedChartIndex(), QString("KSE100"));
        f.panel.indexMenu()->actions().at(1)->trigger();
        QCOMPARE(f.sent.size(), 3);
        QVERIFY(f.sent.last().contains(R"("symbol":"KSE100","interval":"1")"));
        QCOMPARE(f.panel.valueChangeLabel()->text().mid(2), QString("+10.00 (+10.00%)"));
        QCOMPARE(f.panel.statValue("HIGH")->text(), QString("120.00"));
        QCOMPARE(f.panel.statValue("EXCHANGE VOL")->text(), QString("1.5M"));

        QVERIFY(f.chart.takeChartReply(barsReply(20)));
        QCOMPARE(int(f.view()->rows().size()), 20);
        QVERIFY(!f.view()->showsSpinner());
        QCOMPARE(f.view()->rows().back().close, 120.0);
        f.view()->grab(); // the first frame places the marker
        f.view()->repositionChartMarker();
        const auto before = f.view()->tagPosition();
        QVERIFY(before);
        QCOMPARE(f.view()->priceTagText(), QString("120.00"));

        // A tick inside the bar moves the live point: higher close, the tag follows it.
        f.tick("KSE100|125|100|125|90|1500000|2500");
        QCOMPARE(int(f.view()->rows().size()), 20);
        QCOMPARE(f.view()->rows().back().close, 125.0);
        QCOMPARE(f.view()->rows().back().high, 125.0);
        f.view()->repositionChartMarker();
        QCOMPARE(f.view()->priceTagText(), QString("125.00"));
        QVERIFY(f.view()->tagPosition()->y() < before->y());
        // A bar later the tick starts a new bar.
        f.clock.advance(61 * 1000);
        f.tick("KSE100|126|100|126|90|1500000|2500");
        QCOMPARE(int(f.view()->rows().size()), 21);
        // A tick of another index leaves the bars.
        f.tick("KMIALLSHR|55|49|55|48|10|20");
        QCOMPARE(int(f.view()->rows().size()), 21);
    }

    void typeButtonsAndChips() {
        Fixture f;
        f.tick("KSE100|90|100|100|90|1|1"); // a fall: loss colours
        QVERIFY(f.panel.typeButton(0)->isChecked());
        QVERIFY(f.panel.intervalChip(0)->isChecked());
        const int before = f.sent.size();
        f.panel.typeButton(0)->click(); // the current type: nothing
        QCOMPARE(f.sent.size(), before);
        f.panel.typeButton(1)->click();
        QCOMPARE(f.view()->kind(), app::ui_kit::ui::PriceChart::Kind::lineArea);
        QVERIFY(f.sent.last().contains(R"("interval":"1")"));
        for (int i = 0; i < 5; ++i)
            QVERIFY(!f.panel.intervalChip(i)->isChecked());
        f.panel.intervalChip(2)->click(); // "15m" in line mode: back to candles, one request
        QCOMPARE(f.sent.size(), before + 2);
        QVERIFY(f.sent.last().contains(R"("interval":"15")"));
        QCOMPARE(f.view()->kind(), app::ui_kit::ui::PriceChart::Kind::candle);
        QVERIFY(f.panel.intervalChip(2)->isChecked() && f.panel.typeButton(0)->isChecked());
        QVERIFY(f.panel.valueChangeLabel()->text().endsWith("-10.00 (-10.00%)"));
    }

    void wheelZoomAndDragPanStayInLimits() {
        Fixture f;
        f.tick("KSE100|110|100|120|90|1|1");
        QVERIFY(f.chart.takeChartReply(barsReply(100)));
        ZoomableChartArea* area = f.panel.chartArea();
        const double w = f.view()->width();
        // Panning at factor 1 does nothing.
        f.wheel(-120, {w / 2, 50}, Qt::ShiftModifier);
        QCOMPARE(area->horizontal(), AxisZoom{});

        // Zoom in at the left edge: the window's start stays.
        f.wheel(120, {0, 50});
        QVERIFY(qAbs(area->horizontal().factor - 1 / 1.15) < 1e-9);
        QCOMPARE(area->horizontal().position, 0.0);
        QCOMPARE(f.view()->viewport().x.min, 0.0);
        QVERIFY(qAbs(f.view()->viewport().x.max - 100 / 1.15) < 1e-6);
        const double end = area->horizontal().position + area->horizontal().factor;
        for (int i = 0; i < 60; ++i)
            f.wheel(120, {w, 50}); // at the right edge: the end stays
        QCOMPARE(area->horizontal().factor, kMinZoomFactor);
        QVERIFY(qAbs(area->horizontal().position + kMinZoomFactor - end) < 1e-9);
        const AxisZoom atLimit = area->horizontal();
        f.wheel(120, {w / 2, 50}); // a step at the limit changes nothing, not even the position
        QCOMPARE(area->horizontal(), atLimit);

        // A drag to the right shows earlier bars, never beyond the first.
        const QPointF from(w / 2, 100);
        QTest::mousePress(f.view(), Qt::LeftButton, {}, from.toPoint());
        QMouseEvent move(QEvent::MouseMove, from + QPointF(w * 100, 0),
                         f.view()->mapToGlobal(from + QPointF(w * 100, 0)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(f.view(), &move);
        QTest::mouseRelease(f.view(), Qt::LeftButton, {}, (from + QPointF(w * 100, 0)).toPoint());
        QCOMPARE(area->horizontal().position, 0.0);
        QCOMPARE(area->horizontal().factor, kMinZoomFactor); // a drag does not zoom
        QCOMPARE(f.view()->viewport().x.min, 0.0);
        QVERIFY(!f.view()->crosshairVisible());
        f.clock.advance(1000); // the chart's long press was let go by the drag
        QVERIFY(!f.view()->crosshairVisible());

        // Zooming out stops at the whole range; a new chart type starts with new axes.
        for (int i = 0; i < 60; ++i)
            f.wheel(-120, {w / 3, 50});
        QCOMPARE(area->horizontal(), AxisZoom{});
        f.wheel(120, {w / 2, 50});
        f.panel.typeButton(1)->click();
        QCOMPARE(area->horizontal(), AxisZoom{});
    }
};

QTEST_MAIN(TestIndexChartPanel)
#include "test_index_chart_panel.moc"
