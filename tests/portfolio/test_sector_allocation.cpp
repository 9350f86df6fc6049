/*
 * Checks the sector allocation view on two levels: plain functions that compute slices, card
 * positions, texts, column layout and bar rectangles, and the widgets that show them. Table-driven
 * tests pin the functions at their limits; the widget tests feed three fixed sectors to the table
 * and the donut and read back texts, geometry and pixels. For the donut the data goes in first,
 * the window is shown, and then synthetic mouse moves select a slice and open a hover card.
 * Leaving the ring hides that card, while new figures remove it.
 */
#include "app/portfolio/allocation_chart.h"
#include "app/portfolio/sector_wise.h"
#include "app/portfolio/ui/blur_backdrop.h"
#include "app/portfolio/ui/sector_wise_section.h"

#include <QMouseEvent>
#include <QtTest>

using namespace app::portfolio;
using app::portfolio::ui::SectorAllocationDonut;
using app::portfolio::ui::SectorTable;
using app::portfolio::ui::SectorWiseSection;

namespace {

// Sums the investment from the symbols, so the two cannot disagree in a test. The loop has to read
// the member, since the parameter has been moved from.
SectorGroup group(const QString& name, double pl, QList<std::pair<QString, double>> symbols) {
    SectorGroup g;
    g.sectorName = name;
    g.totalPL = pl;
    g.symbolInvestments = std::move(symbols);
    for (const auto& s : g.symbolInvestments)
        g.investment += s.second;
    return g;
}

// Investments of 5,000, 3,000 and 2,000 make shares of 0.5, 0.3 and 0.2 of 10,000, and the P/L
// adds up to -300. There is one loss, one gain and one zero, and the largest sector comes first.
QList<SectorGroup> threeSectors() {
    return {group("Cement", -400, {{"LUCK", 3000}, {"DGKC", 2000}}),
            group("Banks", 100, {{"MEBL", 3000}}), group("Power", 0, {{"HUBC", 2000}})};
}

// Delivers the move at once and without touching the real pointer. sendEvent does not take
// ownership, so the event may sit on the stack.
void sendMove(QWidget* w, QPointF local) {
    QMouseEvent e(QEvent::MouseMove, local, w->mapToGlobal(local), Qt::NoButton, Qt::NoButton,
                  Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

// The pixel of the donut at a distance from its centre straight above it.
QColor pixelAbove(SectorAllocationDonut& donut, int distance) {
    // The grabbed image is in device pixels, so on a scaled screen the logical position must be
    // multiplied by the ratio before a pixel is read.
    const QImage img = donut.grab().toImage();
    const double dpr = img.devicePixelRatio();
    const double c = SectorAllocationDonut::kCentre;
    return img.pixelColor(int(c * dpr), int((c - distance) * dpr));
}

} // namespace

class TestSectorAllocation : public QObject {
    Q_OBJECT
private slots:
    void sliceUnderPointer_data() {
        QTest::addColumn<QList<double>>("shares");
        QTest::addColumn<QPointF>("offset");
        QTest::addColumn<int>("slice");
        // Shares run clockwise from the top. The stroke covers 177.5 - 31.5 = 146 to 209, and hits
        // reach 2 further on both sides.
        const QList<double> three{0.25, 0.25, 0.5};
        // Side 420: stroke 63, ring radius 177.5, hits from 144 to 211 from the centre.
        QTest::newRow("centre of the hole") << three << QPointF(0, 0) << -1;
        QTest::newRow("just inside the hole") << three << QPointF(0, -143.9) << -1;
        QTest::newRow("inner edge, top") << three << QPointF(0, -144.5) << 0;
        QTest::newRow("outer edge, top") << three << QPointF(0, -210.9) << 0;
        QTest::newRow("past the outer edge") << three << QPointF(0, -211.5) << -1;
        QTest::newRow("before a quarter turn") << three << QPointF(180, -10) << 0;
        QTest::newRow("after a quarter turn") << three << QPointF(180, 10) << 1;
        // About 214 degrees, or 0.59 of a turn, which lies in the last half. The row after it is
        // at about 0.84, where an angle taken with atan2 from the top would be negative and need a
        // full turn added.
        QTest::newRow("lower left") << three << QPointF(-100, 150) << 2;
        QTest::newRow("upper left, last slice") << three << QPointF(-150, -100) << 2;
        QTest::newRow("a zero share is never hit") << QList<double>{0, 1} << QPointF(0, -180) << 1;
        // The pointer is at 0.5 of a turn, beyond the 0.3 that is covered: shares that do not fill
        // the ring leave a gap without a slice.
        QTest::newRow("past the last share") << QList<double>{0.3} << QPointF(0, 180) << -1;
        QTest::newRow("no slices") << QList<double>{} << QPointF(0, -180) << -1;
    }
    void sliceUnderPointer() {
        QFETCH(QList<double>, shares);
        QFETCH(QPointF, offset);
        QFETCH(int, slice);
        QCOMPARE(donutSliceAt(shares, 420, offset), slice);
    }

    void hoverCardPlacement_data() {
        QTest::addColumn<QPointF>("pointer");
        QTest::addColumn<QSizeF>("card");
        QTest::addColumn<QRectF>("screen");
        QTest::addColumn<QPointF>("origin");
        const QRectF screen(0, 0, 1200, 800);
        const QSizeF card(420, 300);
        QTest::newRow("room right and below")
            << QPointF(100, 100) << card << screen << QPointF(114, 114);
        // With room, the card starts 14 right of and below the pointer. Here 900 + 14 + 420 = 1334
        // passes 1200, so it starts 244 left of the pointer, at 656.
        QTest::newRow("right edge: to the left")
            << QPointF(900, 100) << card << screen << QPointF(656, 114);
        // 600 + 14 + 300 = 914 passes 800, so the card starts 280 above the pointer, at 320. In
        // the tall case the same step gives 150 - 280 = -130, which is raised to 8.
        QTest::newRow("bottom edge: above")
            << QPointF(100, 600) << card << screen << QPointF(114, 320);
        // 766 + 14 + 420 = 1200 and 486 + 14 + 300 = 800: touching the edge still counts as
        // fitting.
        QTest::newRow("exactly fits") << QPointF(766, 486) << card << screen << QPointF(780, 500);
        QTest::newRow("tall card: at least 8 from the top")
            << QPointF(100, 150) << QSizeF(420, 700) << screen << QPointF(114, 8);
        QTest::newRow("narrow window: not past its left")
            << QPointF(200, 100) << card << QRectF(0, 0, 500, 800) << QPointF(0, 114);
    }
    void hoverCardPlacement() {
        QFETCH(QPointF, pointer);
        QFETCH(QSizeF, card);
        QFETCH(QRectF, screen);
        QFETCH(QPointF, origin);
        QCOMPARE(hoverCardOrigin(pointer, card, screen), origin);
    }

    void hoverCardText_data() {
        QTest::addColumn<int>("symbols");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("more");
        QTest::newRow("one") << 1 << 1 << QString();
        QTest::newRow("exactly eight") << 8 << 8 << QString();
        QTest::newRow("nine") << 9 << 8 << QString("+1 more");
        QTest::newRow("twelve") << 12 << 8 << QString("+4 more");
    }
    void hoverCardText() {
        QFETCH(int, symbols);
        QFETCH(int, rows);
        QFETCH(QString, more);
        // Amounts rise with the index, so the input is in the reverse of the expected order. With
        // nine symbols S8 with 9,000 comes first, and the smallest, S0, is the one counted in +1
        // more.
        QList<std::pair<QString, double>> list;
        for (int i = 0; i < symbols; ++i)
            list.append({QString("S%1").arg(i), 1000.0 * (i + 1)});
        const SectorHoverCardContent c = sectorHoverCardContent(group("Textile", 0, list));
        QCOMPARE(c.title, QString("Textile"));
        QCOMPARE(c.rows.size(), rows);
        QCOMPARE(c.more, more);
        // Largest first.
        QCOMPARE(c.rows.first().first, QString("S%1").arg(symbols - 1));
        QCOMPARE(c.rows.first().second, sectorAmountText(1000.0 * symbols));
    }

    void hoverCardAmounts() {
        // The total is summed from the unrounded amounts, 1,469,135.791, and then rounded once.
        // UBL goes before MEBL by just 0.009, although it comes last in the input.
        const SectorHoverCardContent c = sectorHoverCardContent(
            group("Banks", 0, {{"MEBL", 234567.891}, {"HBL", 1000000}, {"UBL", 234567.9}}));
        QCOMPARE(c.investment, QString("Investment 1,469,135.79"));
        QCOMPARE(c.rows.size(), 3);
        QCOMPARE(c.rows[0], std::make_pair(QString("HBL"), QString("1,000,000.00")));
        QCOMPARE(c.rows[1].first, QString("UBL"));
        QCOMPARE(c.rows[2], std::make_pair(QString("MEBL"), QString("234,567.89")));
    }

    void cardLayoutByWidth_data() {
        QTest::addColumn<double>("width");
        QTest::addColumn<bool>("beside");
        QTest::addColumn<double>("tableWidth");
        QTest::addColumn<bool>("wide");
        // Stacked, the table has the width less 28; beside the donut, from 561 on, it has the
        // width less 220. The wide columns need a table of more than 700, so they start at 921 -
        // 220 = 701.
        QTest::newRow("400: donut above") << 400.0 << false << 372.0 << false;
        QTest::newRow("560: still above") << 560.0 << false << 532.0 << false;
        QTest::newRow("561: beside") << 561.0 << true << 341.0 << false;
        QTest::newRow("920: table 700, narrow") << 920.0 << true << 700.0 << false;
        QTest::newRow("921: table 701, wide") << 921.0 << true << 701.0 << true;
    }
    void cardLayoutByWidth() {
        QFETCH(double, width);
        QFETCH(bool, beside);
        QFETCH(double, tableWidth);
        QFETCH(bool, wide);
        const SectorCardLayout l = sectorCardLayout(width);
        QCOMPARE(l.donutBeside, beside);
        QCOMPARE(l.tableWidth, tableWidth);
        QCOMPARE(l.wide, wide);
        const QList<SectorColumn> narrow{SectorColumn::swatch, SectorColumn::sector,
                                         SectorColumn::allocPercent, SectorColumn::pl};
        QCOMPARE(l.columns == narrow, !wide);
        QCOMPARE(l.columns.size(), wide ? 7 : 4);

        // The section switches at the same widths.
        SectorWiseSection section(nullptr);
        section.applyWidth(int(width));
        QCOMPARE(section.isDonutBeside(), beside);
        QCOMPARE(section.table()->isWide(), wide);
    }

    void plBarSides_data() {
        QTest::addColumn<double>("pl");
        QTest::addColumn<double>("scale");
        QTest::addColumn<QRectF>("loss");
        QTest::addColumn<QRectF>("gain");
        // 201 wide: halves of 100 around the centre line at 100.
        QTest::newRow("loss, half the scale")
            << -50.0 << 100.0 << QRectF(50, 0, 50, 20) << QRectF();
        QTest::newRow("gain, a quarter") << 25.0 << 100.0 << QRectF() << QRectF(101, 0, 25, 20);
        QTest::newRow("the largest loss fills its half")
            << -100.0 << 100.0 << QRectF(0, 0, 100, 20) << QRectF();
        QTest::newRow("past the scale is clamped")
            << 300.0 << 100.0 << QRectF() << QRectF(101, 0, 100, 20);
        QTest::newRow("zero: no bar") << 0.0 << 100.0 << QRectF() << QRectF();
        // A scale of 0 cannot be divided by; taken as 1 it gives 0.5 x 100 = 50.
        QTest::newRow("scale 0 counts as 1") << 0.5 << 0.0 << QRectF() << QRectF(101, 0, 50, 20);
    }
    void plBarSides() {
        QFETCH(double, pl);
        QFETCH(double, scale);
        QFETCH(QRectF, loss);
        QFETCH(QRectF, gain);
        const PlBarGeometry g = sectorPlBarGeometry(pl, scale, 201);
        QCOMPARE(g.centreLine, QRectF(100, 0, 1, 20));
        QCOMPARE(g.loss, loss);
        QCOMPARE(g.gain, gain);
    }

    void tableColumnsAndBars() {
        const QList<SectorGroup> groups = threeSectors();
        SectorTable table;
        table.setData(groups, sectorFigures(groups));
        table.resize(1200, table.sizeHint().height());
        table.setWide(true);
        QCOMPARE(table.columns().size(), 7);
        // Five texts for seven columns: the swatch and the bar have none. -8.00% is -400 against
        // the 5,000 invested.
        QCOMPARE(table.rowTexts(0),
                 (QStringList{"Cement", "50.00%", "5,000.00", "-400.00", "-8.00%"}));
        // Loss row: a bar left of the centre only, and its largest |P/L| fills the half.
        const auto spans = table.columnSpans();
        const int barCol = table.columns().indexOf(SectorColumn::plBar);
        const double colLeft = spans[barCol].first, colWidth = spans[barCol].second;
        const PlBarGeometry loss = table.plBar(0);
        QVERIFY(!loss.loss.isEmpty());
        QVERIFY(loss.gain.isEmpty());
        // QRectF::right is x plus width, unlike that of QRect, so bar and line can be compared for
        // touching without an offset of 1.
        QCOMPARE(loss.loss.right(), loss.centreLine.left());
        QVERIFY(loss.loss.left() >= colLeft - 1e-9);
        QVERIFY(loss.centreLine.right() <= colLeft + colWidth + 1e-9);
        // -400 is the largest amount, so this bar is the full half, and the gain of 100 in the
        // next row must be a quarter of it.
        const double half = loss.centreLine.left() - loss.loss.left();
        // At most 500 wide, centred in its column.
        QVERIFY(qAbs((colLeft + colWidth / 2) - loss.centreLine.center().x()) <= 1);
        QVERIFY(2 * half + 1 <= 500 + 1e-9);
        const PlBarGeometry gain = table.plBar(1);
        QVERIFY(gain.loss.isEmpty());
        QCOMPARE(gain.gain.left(), gain.centreLine.right());
        QVERIFY(qAbs(gain.gain.width() - half / 4) < 1e-6); // 100 of 400
        QVERIFY(table.plBar(2).loss.isEmpty() && table.plBar(2).gain.isEmpty());
        // Twelve colours, then again from the first.
        QCOMPARE(table.swatchColour(12), table.swatchColour(0));
        QCOMPARE(table.swatchColour(1), QColor(0x34C38F));

        table.grab().save(QDir::temp().filePath("chart-sector-table-wide.png"));
        table.setWide(false);
        QCOMPARE(table.columns().size(), 4);
        QCOMPARE(table.rowTexts(1), (QStringList{"Banks", "30.00%", "100.00"}));
        // The narrow table has no bar column, so even a loss gets an empty rectangle.
        QVERIFY(table.plBar(0).loss.isEmpty());
        table.resize(500, table.sizeHint().height());
        table.grab().save(QDir::temp().filePath("chart-sector-table-narrow.png"));
    }

    void donutHoverShowsTheSectorCard() {
        QWidget window;
        window.resize(1200, 900);
        auto* donut = new SectorAllocationDonut(&window);
        donut->move(40, 40);
        const QList<SectorGroup> groups = threeSectors();
        donut->setData(groups, sectorFigures(groups));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(donut->investmentText(), QString("10,000.00"));
        QCOMPARE(donut->plText(), QString("P/L -300.00"));

        // Only the hovered slice is drawn thicker: 143 above the centre is inside its wider
        // stroke but in the hole of the ordinary one.
        const QColor first(0x4E8DF5);
        QVERIFY(pixelAbove(*donut, 143) != first);

        // The top of the ring: the first (largest) sector.
        const double c = SectorAllocationDonut::kCentre;
        const QPointF top(c, c - 180);
        sendMove(donut, top);
        QCOMPARE(donut->hoveredIndex(), 0);
        QVERIFY(pixelAbove(*donut, 143) == first);
        QVERIFY(donut->hoverCard() && donut->hoverCard()->isVisible());
        QCOMPARE(donut->hoverCard()->lines(),
                 (QStringList{"Cement", "Investment 5,000.00", "LUCK 3,000.00", "DGKC 2,000.00"}));
        // The card is placed in the window's coordinates, hence the donut's own position is added
        // to the pointer's before the usual 14.
        QCOMPARE(donut->hoverCard()->cardGeometry().topLeft(),
                 (QPointF(40, 40) + top + QPointF(14, 14)).toPoint());
        QVERIFY(donut->hoverCard()->backdrop()->hasBackdrop());
        // The card can lie under the pointer. If it took mouse events, the donut would lose its
        // moves while the card is open.
        QVERIFY(donut->hoverCard()->testAttribute(Qt::WA_TransparentForMouseEvents));
        QImage shot = window.grab().toImage();
        shot.save(QDir::temp().filePath("chart-donut-hover.png"));

        // The second sector's slice runs from half a turn to 0.8; the card follows.
        const double turn = 0.6 * 2 * M_PI;
        sendMove(donut, QPointF(c + 180 * std::sin(turn), c - 180 * std::cos(turn)));
        QCOMPARE(donut->hoveredIndex(), 1);
        QCOMPARE(donut->hoverCard()->lines().first(), QString("Banks"));

        // The hole: no card.
        sendMove(donut, QPointF(c, c));
        QCOMPARE(donut->hoveredIndex(), -1);
        // The card is hidden here, not removed, so hoverCard() still gives an object; after new
        // data it gives null.
        QVERIFY(!donut->hoverCard()->isVisible());

        // Leaving the square drops the card and the index.
        sendMove(donut, top);
        QVERIFY(donut->hoverCard()->isVisible());
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(donut, &leave);
        QCOMPARE(donut->hoveredIndex(), -1);
        QVERIFY(!donut->hoverCard()->isVisible());

        // Near the right edge of the window the card opens to the pointer's left.
        donut->move(700, 40);
        sendMove(donut, top);
        QCOMPARE(donut->hoverCard()->cardGeometry().left(), int(700 + c - 244));
    }

    // New figures remove the card that described the old ones, rather than rewriting it; the
    // same figures again leave it.
    void newDataRemovesTheHoverCard() {
        QWidget window;
        window.resize(900, 900);
        auto* donut = new SectorAllocationDonut(&window);
        QList<SectorGroup> groups = threeSectors();
        donut->setData(groups, sectorFigures(groups));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const double c = SectorAllocationDonut::kCentre;
        sendMove(donut, QPointF(c, c - 180));
        QVERIFY(donut->hoverCard() && donut->hoverCard()->isVisible());
        donut->setData(groups, sectorFigures(groups));
        QVERIFY(donut->hoverCard() && donut->hoverCard()->isVisible());
        // The P/L of one sector is all that changes; investments and slices stay the same, yet the
        // card has to go.
        groups[0].totalPL = 250;
        donut->setData(groups, sectorFigures(groups));
        QVERIFY(!donut->hoverCard());
        // The pointer's next move shows a card for the new figures.
        sendMove(donut, QPointF(c, c - 181));
        QVERIFY(donut->hoverCard() && donut->hoverCard()->isVisible());
    }

    void blurCanBeTurnedOff() {
        auto* view = new QWidget;
        // With the third argument true the view itself comes back unwrapped, so the next call can
        // still wrap it.
        QCOMPARE(app::portfolio::ui::wrapInBlur(view, 40, true), view);
        QWidget* wrapped = app::portfolio::ui::wrapInBlur(view, 40);
        QVERIFY(wrapped != view);
        QCOMPARE(view->parentWidget(), wrapped);
        delete wrapped; // takes the view with it
    }
};

QTEST_MAIN(TestSectorAllocation)
#include "test_sector_allocation.moc"
