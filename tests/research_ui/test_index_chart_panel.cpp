#include "app/research/ui/index_chart_panel.h"

#include "app/core/format/number_format.h"
#include "app/research/ui/index_header.h"
#include "app/ui_kit/ui/common/theme_colors.h"
#include "app/ui_kit/ui/paint/animated_marks.h"
#include "engine/api/clock.h"

#include <QJsonArray>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPointingDevice>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>
#include <QWidgetAction>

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
    // The terminal's own font, as its root gives it.
    void useTerminalFont() {
        QFont font(QStringLiteral("Inter"));
        font.setFamilies({QStringLiteral("Inter"), QStringLiteral("Arial")});
        panel.setFont(font);
    }
    void wheel(double angleY, QPointF at, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QWheelEvent e(at, view()->mapToGlobal(at), QPoint(), QPoint(0, int(angleY)), Qt::NoButton,
                      mods, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(view(), &e);
    }
};

// Lays the panel out at a width and names the first header control or text it cuts, or gives
// an empty text.
QString cutHeaderTextAt(Fixture& f, int width, int height = 420) {
    // In a frame as in the terminal: a window of its own would never get narrower than its
    // layout's minimum, and so could never be squeezed.
    if (!f.panel.parentWidget()) {
        auto* host = new QWidget;
        host->resize(1400, 600);
        f.panel.setParent(host);
        QObject::connect(&f.panel, &QObject::destroyed, host, &QObject::deleteLater);
        host->show();
        f.panel.show();
    }
    f.panel.resize(width, height);
    // The header's layouts settle: every pending relayout runs, however busy the machine.
    for (int i = 0; i < 8; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
    }
    const auto whole = [&f](QWidget* w) {
        return w->width() >= w->sizeHint().width() && w->height() >= w->sizeHint().height() &&
               f.panel.rect().contains(QRect(w->mapTo(&f.panel, QPoint()), w->size()));
    };
    const QString at = QStringLiteral(" at %1").arg(width);
    for (QPushButton* b : {f.panel.typeButton(0), f.panel.typeButton(1)})
        if (!b->isVisible() || !whole(b))
            return b->text() + at;
    // The chips keep their size inside their list, which scrolls to the ones it cannot show.
    auto* list = f.panel.findChild<QScrollArea*>("intervalChipList");
    if (!list || !whole(list->viewport()) || list->height() < f.panel.intervalChip(0)->height())
        return QStringLiteral("chip list") + at;
    for (int i = 0; f.panel.intervalChip(i); ++i) {
        QPushButton* chip = f.panel.intervalChip(i);
        if (chip->width() < chip->sizeHint().width() || chip->height() < chip->sizeHint().height())
            return chip->text() + at;
        const QRect inView(chip->mapTo(list->viewport(), QPoint()), chip->size());
        if (!list->viewport()->rect().contains(inView) &&
            list->horizontalScrollBar()->maximum() == 0)
            return chip->text() + QStringLiteral(" out of reach") + at;
    }
    if (!whole(f.panel.findChild<QWidget*>("indexSelector")))
        return QStringLiteral("selector") + at;
    for (const char* stat : {"HIGH", "LOW", "EXCHANGE VOL", "TOTAL VOL"}) {
        QLabel* value = f.panel.statValue(stat);
        if (!value->isVisible())
            continue;
        // The cell's name, over its value, is as whole as the value.
        QLabel* name = value->parentWidget()->findChildren<QLabel*>().value(0);
        if (!name || name == value || name->text() != stat)
            return QStringLiteral("no name for ") + stat;
        if (!whole(value) || !whole(name))
            return stat + at;
    }
    return {};
}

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
        QCOMPARE(f.panel.valueChangeLabel()->text(), QString("+10.00 (+10.00%)"));
        QVERIFY(f.panel.trendArrowUp());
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

    // Ticks come many times a second, also while a menu is open: both menus keep their items and
    // show the new figures in place, and the bars are converted only when they change.
    void ticksRefreshMenusInPlace() {
        Fixture f;
        IndexHeader header(f.chart, f.market);
        f.tick("KSE100|110|100|120|90|1500000|2500");
        f.tick("KMI30|100|100|101|99|1|1");
        QVERIFY(f.chart.takeChartReply(barsReply(20)));
        for (QMenu* menu : {f.panel.indexMenu(), header.menu()}) {
            const QList<QAction*> before = menu->actions();
            QCOMPARE(before.size(), 2);
            const QWidget* item = static_cast<QWidgetAction*>(before[1])->defaultWidget();
            const auto* rows = f.view()->rows().data();
            menu->popup(QPoint(0, 0));
            f.tick("KMI30|105|100|106|99|1|1");
            // Compared as pointers: a rebuilt menu has deleted the old items.
            QVERIFY2(menu->actions() == before, "the menu rebuilt its items");
            auto* shown = qobject_cast<IndexMenuItem*>(
                static_cast<QWidgetAction*>(before[1])->defaultWidget());
            QCOMPARE(shown, item);
            QCOMPARE(shown->valueLabel()->text(), app::core::formatAmountValue(105));
            QCOMPARE(shown->changeLabel()->text(), QString("+5.00%"));
            QVERIFY(menu->isVisible());
            menu->close();
            // Another index's tick leaves the chart's bars as they were.
            QCOMPARE(f.view()->rows().data(), rows);
        }
        // A new index in the list does rebuild the items.
        f.tick("KMIALLSHR|50|49|51|48|10|20");
        QCOMPARE(f.panel.indexMenu()->actions().size(), 3);
    }

    void typeButtonsAndChips() {
        Fixture f;
        f.tick("KSE100|90|100|100|90|1|1"); // a fall: loss colours
        QVERIFY(f.panel.typeButton(0)->isChecked());
        QVERIFY(f.panel.intervalChip(0)->isChecked());
        const int before = f.sent.size();
        f.panel.typeButton(0)->click(); // the current type: nothing
        QCOMPARE(f.sent.size(), before);
        // The panel's look in both modes: solid price lines without time lines, the closes in
        // the trend colour (under the candles too), a plain area, the larger spinner.
        const auto checkLook = [&f] {
            const app::ui_kit::ui::PriceChart::Look& look = f.view()->look();
            QVERIFY(!look.timeGrid && !look.dashedPriceGrid && !look.glowLine);
            QCOMPARE(look.closeUnderlay, 0.10);
            const QRectF plot = f.view()->plotRect();
            QCOMPARE(plot.left(), 10.0);
            QCOMPARE(f.view()->width() - plot.right(),
                     double(app::ui_kit::ui::PriceChart::kPriceAxisWidth));
            QCOMPARE(f.view()->spinner()->size(), QSize(44, 44));
            QCOMPARE(f.view()->lineColour(), app::ui_kit::ui::ThemeColors::of(f.view()).falling());
        };
        checkLook();
        f.panel.typeButton(1)->click();
        QCOMPARE(f.view()->kind(), app::ui_kit::ui::PriceChart::Kind::lineArea);
        checkLook();
        QVERIFY(f.sent.last().contains(R"("interval":"1")"));
        for (int i = 0; i < 5; ++i)
            QVERIFY(!f.panel.intervalChip(i)->isChecked());
        f.panel.intervalChip(2)->click(); // "15m" in line mode: back to candles, one request
        QCOMPARE(f.sent.size(), before + 2);
        QVERIFY(f.sent.last().contains(R"("interval":"15")"));
        QCOMPARE(f.view()->kind(), app::ui_kit::ui::PriceChart::Kind::candle);
        QVERIFY(f.panel.intervalChip(2)->isChecked() && f.panel.typeButton(0)->isChecked());
        QCOMPARE(f.panel.valueChangeLabel()->text(), QString("-10.00 (-10.00%)"));
        QVERIFY(!f.panel.trendArrowUp());
        QVERIFY(!f.panel.trendArrow()->pixmap().isNull());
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

    void pickerFaceAndItems_data() {
        QTest::addColumn<QString>("tick");
        QTest::addColumn<QString>("changeText");
        QTest::addColumn<int>("sign"); // 1 gain, -1 loss, 0 neutral
        QTest::newRow("rise") << "KMI30|105|100|106|99|1|1"
                              << "+5.00%" << 1;
        QTest::newRow("fall") << "KMI30|95|100|101|94|1|1"
                              << "-5.00%" << -1;
        QTest::newRow("unchanged") << "KMI30|100|100|101|99|1|1"
                                   << "+0.00%" << 0;
    }
    void pickerFaceAndItems() {
        QFETCH(QString, tick);
        QFETCH(QString, changeText);
        QFETCH(int, sign);
        Fixture f;
        f.tick("KSE100|110|100|120|90|1|1");
        f.tick(tick);
        auto* face = qobject_cast<IndexSelectorButton*>(f.panel.indexSelector());
        QVERIFY(face);
        QCOMPARE(face->text(), QString("KSE100"));
        QCOMPARE(face->toolTip(), QString("Select index"));
        QCOMPARE(face->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(face->menuOffset(), 80);
        QVERIFY(face->badgeRect().left() > 12 + face->fontMetrics().horizontalAdvance("KSE100"));
        QVERIFY(face->badgeRect().right() < face->sizeHint().width());

        const QList<QAction*> actions = f.panel.indexMenu()->actions();
        QCOMPARE(actions.size(), 2);
        auto item = [&](int i) {
            return qobject_cast<IndexMenuItem*>(
                static_cast<QWidgetAction*>(actions[i])->defaultWidget());
        };
        const app::ui_kit::ui::ThemeColors theme = app::ui_kit::ui::ThemeColors::of(&f.panel);
        QVERIFY(item(0) && item(1));
        QCOMPARE(item(0)->height(), 76);
        QVERIFY(item(0)->isSelected());
        QCOMPARE(item(0)->codeColour(), theme.accent);
        QVERIFY(item(0)->codeLabel()->font().bold());
        QVERIFY(!item(1)->isSelected());
        QVERIFY(!item(1)->codeLabel()->font().bold());
        QCOMPARE(item(1)->codeColour(), theme.text);
        QCOMPARE(item(1)->valueLabel()->text(),
                 app::core::formatAmountValue(tick.section('|', 1, 1).toDouble()));
        QCOMPARE(item(1)->changeLabel()->text(), changeText);
        const QColor expected = sign > 0   ? theme.rising()
                                : sign < 0 ? theme.falling()
                                           : theme.muted;
        QCOMPARE(item(1)->changeColour(), expected);

        // A click on the second row chooses it (after the click is done with the row).
        const int sent = f.sent.size();
        QTest::mouseClick(item(1), Qt::LeftButton);
        QTRY_COMPARE(f.chart.selectedChartIndex(), QString("KMI30"));
        QCOMPARE(f.sent.size(), sent + 1);
    }

    void overlayTrackballTagAndBand() {
        Fixture f;
        f.tick("KSE100|110|100|120|90|1|1");
        QVERIFY(f.chart.takeChartReply(barsReply(20)));
        IndexChartOverlay* overlay = f.panel.chartOverlay();
        QVERIFY(overlay);
        QVERIFY(overlay->testAttribute(Qt::WA_TransparentForMouseEvents));
        const QSize size = f.view()->size();
        QCOMPARE(overlay->size(), size);
        const double bandH = size.height() * 0.26;
        QCOMPARE(overlay->bandRect(),
                 QRectF(5, size.height() - 24 - bandH, size.width() - 61, bandH));

        // The pointer over a bar: the trackball snaps to it and shows its values.
        const QRectF plot = f.view()->plotRect();
        const double barWidth = plot.width() / 20;
        const QPointF overBar(plot.left() + barWidth * 7.3, plot.center().y());
        QMouseEvent hover(QEvent::MouseMove, overBar, f.view()->mapToGlobal(overBar), Qt::NoButton,
                          Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(f.view(), &hover);
        QCOMPARE(overlay->trackedBar(), 7);
        QCOMPARE(overlay->trackballText(),
                 QString("10:07  O 107.00  H 109.00  L 106.00  C 108.00"));
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(f.view(), &leave);
        QCOMPARE(overlay->trackedBar(), -1);

        // A long press no longer opens the chart's own crosshair.
        QTest::mousePress(f.view(), Qt::LeftButton, {}, overBar.toPoint());
        f.clock.advance(1000);
        QVERIFY(!f.view()->crosshairVisible());
        QTest::mouseRelease(f.view(), Qt::LeftButton, {}, overBar.toPoint());

        // The last price: 40 right of the newest bar, coloured by that bar (rising here).
        f.view()->grab();
        f.view()->repositionChartMarker();
        const auto at = f.view()->tagPosition();
        QVERIFY(at);
        const auto tag = overlay->tagRect();
        QVERIFY(tag);
        QCOMPARE(tag->left(), std::min(at->x() + 40, size.width() - tag->width() - 1));
        QCOMPARE(overlay->tagColour(), app::ui_kit::ui::ThemeColors::of(&f.panel).rising());
        QVERIFY(!overlay->showsPointMarker());
        QVERIFY(!overlay->liveDot());
        f.panel.grab().save(QDir::temp().filePath("chart-index-candles.png"));

        // Line mode: the trend colour and the point marker.
        f.panel.typeButton(1)->click();
        QVERIFY(f.chart.takeChartReply(barsReply(20)));
        overlay = f.panel.chartOverlay();
        f.view()->grab();
        f.view()->repositionChartMarker();
        QVERIFY(overlay->showsPointMarker());
        // The newest point carries the kit's large live dot, centred on it.
        f.view()->grab();
        app::ui_kit::ui::LivePointDot* dot = overlay->liveDot();
        QVERIFY(dot && dot->isLarge() && dot->isVisible());
        QCOMPARE(dot->size(), QSize(22, 22));
        const QPointF newest = *f.view()->tagPosition();
        QVERIFY(std::abs(dot->geometry().center().x() - newest.x()) <= 1);
        QVERIFY(std::abs(dot->geometry().center().y() - newest.y()) <= 1);
        QCOMPARE(overlay->tagColour(), overlay->trendColour());
        QCOMPARE(overlay->trendColour(), app::ui_kit::ui::ThemeColors::of(&f.panel).rising());
        QCOMPARE(overlay->trackballText().isEmpty(), true);
        f.panel.grab().save(QDir::temp().filePath("chart-index-line.png"));
    }

    void trackpadPinchZooms() {
        Fixture f;
        f.tick("KSE100|110|100|120|90|1|1");
        QVERIFY(f.chart.takeChartReply(barsReply(100)));
        ZoomableChartArea* area = f.panel.chartArea();
        const QPointF at(0, 10);
        auto gesture = [&](Qt::NativeGestureType type, double value) {
            QNativeGestureEvent e(type, QPointingDevice::primaryPointingDevice(), 2, at,
                                  f.view()->mapTo(f.view()->window(), at),
                                  f.view()->mapToGlobal(at), value, QPointF());
            QCoreApplication::sendEvent(f.view(), &e);
        };
        gesture(Qt::BeginNativeGesture, 0);
        gesture(Qt::ZoomNativeGesture, 0.5); // spreading: scale 1.5
        QVERIFY(qAbs(area->horizontal().factor - 1 / 1.5) < 1e-9);
        QCOMPARE(area->horizontal().position, 0.0); // around the left edge
        gesture(Qt::ZoomNativeGesture, 0.0);        // no change of scale: no zoom
        QVERIFY(qAbs(area->horizontal().factor - 1 / 1.5) < 1e-9);
        gesture(Qt::EndNativeGesture, 0);
        QCOMPARE(area->gestureScale(), 1.0);
        gesture(Qt::BeginNativeGesture, 0);
        gesture(Qt::ZoomNativeGesture, -0.5); // pinching: out again, to the whole range
        QCOMPARE(area->horizontal(), AxisZoom{});
    }

    // At the width of a docked tile the header cuts nothing: every button shows its whole label
    // (the chips move to a row of their own), and a day statistic is shown whole or not at all.
    void narrowPanelCutsNoText_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::newRow("home") << 900 << 420;
        QTest::newRow("home in a 1280 window") << 875 << 420;
        QTest::newRow("analyst tile") << 380 << 420;
        QTest::newRow("analyst tile in a 1280 window") << 390 << 211;
        QTest::newRow("very narrow") << 260 << 420;
    }
    void narrowPanelCutsNoText() {
        QFETCH(int, width);
        QFETCH(int, height);
        Fixture f;
        f.useTerminalFont();
        f.tick("KSE100|111898.9|112000|112000|111879.54|26700000|12300000000");
        QCOMPARE(cutHeaderTextAt(f, width, height), QString());
        if (width >= 900)
            QVERIFY(f.panel.statValue("TOTAL VOL")->isVisible());
        // Short of room the change keeps its percentage rather than being cut.
        const QString change = f.panel.valueChangeLabel()->text();
        QVERIFY2(change == "-101.10 (-0.09%)" || change == "(-0.09%)" || change.isEmpty(),
                 qPrintable(change));
        if (width >= 380)
            QVERIFY(!change.isEmpty());
    }

    // Every width between a tile and a wide panel: the cells shown are never squeezed to make
    // room for one that does not fit.
    void headerFitsEveryWidth() {
        Fixture f;
        f.useTerminalFont();
        f.tick("KSE100|111898.9|112000|112000|111879.54|26700000|12300000000");
        for (int width = 560; width <= 1100; width += 6)
            QCOMPARE(cutHeaderTextAt(f, width), QString());
    }

    void headerCellsAndSelector() {
        engine::FakeClock clock{QDateTime(QDate(2026, 1, 5), QTime(10, 30))};
        QStringList sent;
        IndexChartState chart{[&sent](const QString& t) { sent.append(t); }, &clock};
        app::market::MarketFeedState market;
        IndexHeader header(chart, market);
        QCOMPARE(header.selector()->text(), QString("Index"));
        QCOMPARE(header.selector()->faceStyle(), IndexSelectorButton::Style::header);
        QCOMPARE(header.selector()->menuOffset(), 56);
        QCOMPARE(header.high()->changeText(), QString("0.00 (0.00%)"));
        auto tick = [&](const QString& text) {
            QVERIFY(market.applyFeedMessage(QJsonObject{{"t", "es"}, {"d", text}}));
            chart.followIndexTick(text.section('|', 0, 0), market.indexStore());
        };
        tick("KMI30|100|100|100|100|10|20");
        tick("KSE100|110|100|120|90|1500000|2500");
        QCOMPARE(header.selector()->text(), QString("KMI30")); // the first row, no KSE100 yet
        chart.setSelectedHeaderIndex({});
        tick("KSE100|110|100|120|90|1500000|2500");
        QCOMPARE(header.selector()->text(), QString("KSE100"));
        QCOMPARE(header.changeText(), QString("+10.00 (+10.00%)"));
        QCOMPARE(header.high()->labelText(), QString("HIGH "));
        QCOMPARE(header.high()->valueText(), QString("120.00"));
        QCOMPARE(header.high()->changeText(), QString("+20.00 (+16.67%)"));
        QCOMPARE(header.low()->changeText(), QString("-10.00 (-11.11%)"));
        const app::ui_kit::ui::ThemeColors theme = app::ui_kit::ui::ThemeColors::of(&header);
        QCOMPARE(header.high()->changeColour(), theme.rising());
        QCOMPARE(header.low()->changeColour(), theme.falling());
        QCOMPARE(header.exchangeVolume()->labelText(), QString("EXCHANGE VOL "));
        QCOMPARE(header.exchangeVolume()->valueText(), QString("1.5M"));
        QCOMPARE(header.totalVolume()->valueText(), QString("2.5K"));

        // Choosing in the header's menu changes the header only: no bars are asked for.
        const int before = sent.size();
        const QString chartIndex = chart.selectedChartIndex();
        const QList<QAction*> items = header.menu()->actions();
        QCOMPARE(items.size(), 2);
        auto* first =
            qobject_cast<IndexMenuItem*>(static_cast<QWidgetAction*>(items[0])->defaultWidget());
        QCOMPARE(first->height(), 72);
        QVERIFY(!first->isSelected());
        items[0]->trigger();
        QCOMPARE(chart.selectedHeaderIndex(), QString("KMI30"));
        QCOMPARE(chart.selectedChartIndex(), chartIndex);
        QCOMPARE(sent.size(), before);
        // An unchanged index: no sign, the neutral colour.
        QCOMPARE(header.high()->changeText(), QString("0.00 (0.00%)"));
        QCOMPARE(header.high()->changeColour(), theme.muted);
    }
};

QTEST_MAIN(TestIndexChartPanel)
#include "test_index_chart_panel.moc"
