// The CGT chart under the pointer (a click on a bar shows its value, the trackball follows the
// pointer with the three values of the period), its period labels turned when they collide, and
// the "Year" header of the breakdown grids, which sorts by period.
#include "app/accounts/account_insights.h"
#include "app/accounts/cgt_details.h"
#include "app/accounts/ui/cgt_bar_chart.h"
#include "app/accounts/ui/cgt_section.h"

#include <QHeaderView>
#include <QTableWidget>
#include <QtTest>

using namespace app::accounts;
using app::accounts::ui::CgtBarChart;
using app::accounts::ui::CgtSection;

namespace {

// Three periods: a loss with tax paid, a gain with a refund, and a quiet month.
QList<CgtChartPoint> threePeriods() {
    return {{"Jan-24", 1500.75, 0, 1250.5}, {"Feb-24", -300, 2000, 0}, {"Mar-24", 0, 0, 0}};
}

// A chart on screen at a size, with its points.
struct ChartFixture {
    CgtBarChart chart;
    explicit ChartFixture(QList<CgtChartPoint> points, QSize size = {700, 360}) {
        chart.resize(size);
        chart.setPoints(std::move(points));
        chart.show();
    }
    QPoint centreOf(int point, int series) const {
        return chart.barRect(point, series).center().toPoint();
    }
};

QStringList columnTexts(const QTableWidget* grid, int column) {
    QStringList out;
    for (int r = 0; r < grid->rowCount(); ++r)
        out << grid->item(r, column)->text();
    return out;
}

InsightsReply cgtReply(const QList<QStringList>& monthly, const QList<QStringList>& yearly) {
    InsightsReply r;
    r.success = true;
    const QList<QStringList> keys = insightsTableKeys(InsightsSection::cgt);
    r.tables = {InsightsTable{keys.at(0), monthly}, InsightsTable{keys.at(1), yearly}};
    return r;
}

} // namespace

class TestCgtChart : public QObject {
    Q_OBJECT
private slots:
    void clickOnABarShowsItsValue_data();
    void clickOnABarShowsItsValue();
    void clickBesideTheBarsShowsNoTooltip();
    void trackballFollowsThePointer();
    void labelsTurnWhenTheyCollide_data();
    void labelsTurnWhenTheyCollide();
    void yearHeaderSortsByPeriod();
};

void TestCgtChart::clickOnABarShowsItsValue_data() {
    QTest::addColumn<int>("point");
    QTest::addColumn<int>("series");
    QTest::addColumn<QString>("text");
    QTest::newRow("tax paid") << 0 << 0 << "Jan-24\nTax Paid: 1,500.75";
    QTest::newRow("loss drawn above zero") << 0 << 2 << "Jan-24\nLoss: 1,250.50";
    QTest::newRow("refund below zero") << 1 << 0 << "Feb-24\nTax Paid: -300.00";
    QTest::newRow("profit") << 1 << 1 << "Feb-24\nProfit: 2,000.00";
}

void TestCgtChart::clickOnABarShowsItsValue() {
    QFETCH(int, point);
    QFETCH(int, series);
    QFETCH(QString, text);
    ChartFixture f(threePeriods());
    QVERIFY(QTest::qWaitForWindowExposed(&f.chart));
    const QRectF bar = f.chart.barRect(point, series);
    QVERIFY(bar.height() > 4);
    const QImage before = f.chart.grab().toImage();
    // Press and release: the tip outlasts the release (a tap, not a held button).
    QTest::mouseClick(&f.chart, Qt::LeftButton, {}, f.centreOf(point, series));
    QCOMPARE(f.chart.tooltipText(), text);
    QCOMPARE(f.chart.trackballPoint(), -1); // the tip stands for the period's trackball
    // Drawn on the chart, next to the bar and clear of it.
    const QRectF tip = f.chart.tooltipRect();
    QVERIFY(f.chart.rect().contains(tip.toRect()));
    QVERIFY(!tip.intersects(bar));
    QVERIFY(tip.intersects(bar.adjusted(-8, -8, 8, 8)));
    QVERIFY(f.chart.grab().toImage() != before);
    // The pointer moving over the same bar keeps it; a new report drops it.
    QTest::mouseMove(&f.chart, f.centreOf(point, series) + QPoint(1, 1));
    QCOMPARE(f.chart.tooltipText(), text);
    f.chart.setPoints(threePeriods());
    QCOMPARE(f.chart.tooltipText(), QString());
    QVERIFY(f.chart.tooltipRect().isEmpty());
    QCOMPARE(f.chart.trackballPoint(), -1);
    QCOMPARE(f.chart.grab().toImage(), before);
}

void TestCgtChart::clickBesideTheBarsShowsNoTooltip() {
    ChartFixture f(threePeriods());
    QVERIFY(QTest::qWaitForWindowExposed(&f.chart));
    // Above the Jan-24 bars, inside the period's slot: the trackball, but no bar's tooltip.
    const QRectF tax = f.chart.barRect(0, 0);
    const QPoint above(int(tax.center().x()), int(f.chart.plotRect().top()) + 2);
    QVERIFY(!tax.contains(above));
    QTest::mouseClick(&f.chart, Qt::LeftButton, {}, f.centreOf(1, 1));
    QVERIFY(!f.chart.tooltipText().isEmpty());
    QTest::mouseClick(&f.chart, Qt::LeftButton, {}, above);
    QCOMPARE(f.chart.tooltipText(), QString());
    QCOMPARE(f.chart.trackballPoint(), 0);
    // Another period under the pointer moves the trackball there and drops a tip.
    QTest::mouseClick(&f.chart, Qt::LeftButton, {}, f.centreOf(0, 2));
    QTest::mouseMove(&f.chart, f.centreOf(2, 0));
    QCOMPARE(f.chart.tooltipText(), QString());
    QCOMPARE(f.chart.trackballPoint(), 2);
}

void TestCgtChart::trackballFollowsThePointer() {
    ChartFixture f(threePeriods());
    QVERIFY(QTest::qWaitForWindowExposed(&f.chart));
    const QImage before = f.chart.grab().toImage();
    QCOMPARE(f.chart.trackballPoint(), -1);
    QTest::mouseMove(&f.chart, f.centreOf(1, 1));
    QTRY_COMPARE(f.chart.trackballPoint(), 1);
    // All three values of the period in one label.
    QCOMPARE(f.chart.trackballText(),
             QString("Feb-24\nTax Paid: -300.00\nProfit: 2,000.00\nLoss: 0.00"));
    QVERIFY(f.chart.grab().toImage() != before);
    QTest::mouseMove(&f.chart, f.centreOf(2, 0));
    QTRY_COMPARE(f.chart.trackballPoint(), 2);
    QCOMPARE(f.chart.trackballText(), QString("Mar-24\nTax Paid: 0.00\nProfit: 0.00\nLoss: 0.00"));
    // Off the plot (over the value axis) and out of the chart it hides.
    QTest::mouseMove(&f.chart, QPoint(5, int(f.chart.plotRect().center().y())));
    QTRY_COMPARE(f.chart.trackballPoint(), -1);
    QTest::mouseMove(&f.chart, f.centreOf(0, 0));
    QTRY_COMPARE(f.chart.trackballPoint(), 0);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&f.chart, &leave);
    QCOMPARE(f.chart.trackballPoint(), -1);
    QCOMPARE(f.chart.trackballText(), QString());
    QCOMPARE(f.chart.grab().toImage(), before);
}

void TestCgtChart::labelsTurnWhenTheyCollide_data() {
    QTest::addColumn<int>("periods");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("turned");
    QTest::newRow("three periods, room to spare") << 3 << 700 << false;
    QTest::newRow("a year of months on a wide chart") << 12 << 1400 << false;
    QTest::newRow("a year of months on a narrow chart") << 12 << 400 << true;
    QTest::newRow("two years of months") << 24 << 700 << true;
}

void TestCgtChart::labelsTurnWhenTheyCollide() {
    QFETCH(int, periods);
    QFETCH(int, width);
    QFETCH(bool, turned);
    QList<CgtChartPoint> points;
    for (int i = 0; i < periods; ++i)
        points.append({QDate(2023, 1, 1).addMonths(i).toString("MMM-yy"), 100.0 * (i + 1), 50, 0});
    ChartFixture f(points, {width, 360});
    QVERIFY(QTest::qWaitForWindowExposed(&f.chart));
    QCOMPARE(f.chart.labelsTurned(), turned);
    // Side by side, each label fits its period's slot; turned ones take more height under the
    // plot, which gives it up.
    const QFontMetricsF fm(f.chart.font());
    const double slot = f.chart.plotRect().width() / periods;
    QCOMPARE(fm.horizontalAdvance(points.first().label) < slot, !turned);
    ChartFixture few(points.mid(0, 1), {width, 360});
    QCOMPARE(f.chart.plotRect().bottom() < few.chart.plotRect().bottom(), turned);
}

void TestCgtChart::yearHeaderSortsByPeriod() {
    CgtSection section;
    section.resize(1000, 500);
    section.show();
    QVERIFY(QTest::qWaitForWindowExposed(&section));
    section.setReply(cgtReply({{"MAR", "2024", "10", "1"},
                               {"NOV", "2023", "20", "2"},
                               {"JAN", "2024", "30", "3"},
                               {"FEB", "2023", "40", "4"}},
                              {{"2024", "10", "1"}, {"2022", "20", "2"}, {"2023", "30", "3"}}));
    QTableWidget* monthly = section.grids().at(0);
    const QStringList asSent{"Mar-24", "Nov-23", "Jan-24", "Feb-23"};
    QCOMPARE(columnTexts(monthly, 0), asSent);
    QCOMPARE(section.yearOrder(CgtMode::monthly), CgtSection::YearOrder::asSent);
    QHeaderView* header = monthly->horizontalHeader();
    const auto clickHeader = [header](int section) {
        QTest::mouseClick(
            header->viewport(), Qt::LeftButton, {},
            QPoint(header->sectionViewportPosition(section) + header->sectionSize(section) / 2,
                   header->height() / 2));
    };
    // By period, not by the text of the label; the rows keep their cells.
    clickHeader(0);
    QCOMPARE(section.yearOrder(CgtMode::monthly), CgtSection::YearOrder::ascending);
    QCOMPARE(columnTexts(monthly, 0), (QStringList{"Feb-23", "Nov-23", "Jan-24", "Mar-24"}));
    QCOMPARE(columnTexts(monthly, 1), (QStringList{"40.00", "20.00", "30.00", "10.00"}));
    clickHeader(0);
    QCOMPARE(columnTexts(monthly, 0), (QStringList{"Mar-24", "Jan-24", "Nov-23", "Feb-23"}));
    // The other headers sort nothing.
    clickHeader(1);
    clickHeader(3);
    QCOMPARE(columnTexts(monthly, 0), (QStringList{"Mar-24", "Jan-24", "Nov-23", "Feb-23"}));
    QCOMPARE(section.yearOrder(CgtMode::monthly), CgtSection::YearOrder::descending);
    // The chart keeps the report's order, and the yearly grid its own.
    QCOMPARE(section.chart()->points().first().label, QString("Mar-24"));
    QCOMPARE(columnTexts(section.grids().at(1), 0), (QStringList{"2024", "2022", "2023"}));
    section.toggleYearOrder(CgtMode::yearly);
    QCOMPARE(columnTexts(section.grids().at(1), 0), (QStringList{"2022", "2023", "2024"}));
    // A new report comes as it was sent.
    section.setReply(cgtReply({{"MAR", "2024", "10", "1"}, {"JAN", "2024", "30", "3"}}, {}));
    QCOMPARE(columnTexts(monthly, 0), (QStringList{"Mar-24", "Jan-24"}));
    QCOMPARE(section.yearOrder(CgtMode::monthly), CgtSection::YearOrder::asSent);
    QVERIFY(!monthly->horizontalHeaderItem(0)->icon().isNull());
}

QTEST_MAIN(TestCgtChart)
#include "test_cgt_chart.moc"
