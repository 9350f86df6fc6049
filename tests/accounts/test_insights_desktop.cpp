// The Account Insights panel's trading history, markup and funds in/out sections: the chart and
// the "Yearly Breakdown" card of a report, the placeholder without rows, the charts' second
// axis and turned labels, and the panel's account bar.
#include "app/accounts/account_codes.h"
#include "app/accounts/account_insights.h"
#include "app/accounts/insights_page_rules.h"
#include "app/accounts/ui/account_insights_panel.h"
#include "app/accounts/ui/insights_chart_view.h"
#include "app/accounts/ui/insights_desktop_sections.h"
#include "app/ui_kit/ui/desktop/symbol_suggestion_field.h"
#include "support/reply_gate.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QtTest>
#include <qcoro/qcorosignal.h>

using namespace app::accounts;
using View = app::accounts::ui::InsightsChartView;

namespace {

InsightsReply ok(InsightsSection s, QList<QStringList> rows) {
    InsightsReply r;
    r.success = true;
    for (const QStringList& keys : insightsTableKeys(s))
        r.tables.append(InsightsTable{keys, rows});
    return r;
}

QStringList namesOf(const InsightsChart& c) {
    QStringList out;
    for (const InsightsSeries& s : c.series)
        out << s.name;
    return out;
}

} // namespace

class TestInsightsDesktop : public QObject {
    Q_OBJECT

    int fetches = 0;
    InsightsReply next;
    ReplyGate* gate = nullptr;
    FixedAccountSource accounts;

    std::unique_ptr<DAccountInsights> controller() {
        AccountInsightsDeps d;
        d.fetch = [this](InsightsSection,
                         app::core::ApiRequestParams) -> QCoro::Task<InsightsReply> {
            ++fetches;
            if (gate && gate->closed)
                co_await qCoro(gate, &ReplyGate::opened);
            co_return next;
        };
        d.prefix = "/p";
        d.rememberedDefault = [] { return std::optional<QString>(); };
        d.accounts = &accounts;
        return std::make_unique<DAccountInsights>(d);
    }

private slots:
    void init() {
        fetches = 0;
        next = {};
        gate = nullptr;
        accounts.setList({true, {"C100", "C200", "XC10"}, {}});
    }

    // Reply rows in the server's key order -> the chart's series and the breakdown's cells.
    void sectionOfAReport_data() {
        QTest::addColumn<int>("section");
        QTest::addColumn<QStringList>("row");
        QTest::addColumn<QString>("chartTitle");
        QTest::addColumn<QStringList>("series");
        QTest::addColumn<QList<double>>("values");
        QTest::addColumn<QStringList>("columns");
        QTest::addColumn<QStringList>("cells");
        // Keys Year, Volume, Value: the grid still reads Year, Value, Volume.
        QTest::newRow("trading") << 1 << QStringList{"2025", "1,200", "3,500.5"}
                                 << "Trading History" << QStringList{"Value", "Volume"}
                                 << QList<double>{3500.5, 1200}
                                 << QStringList{"Year", "Value", "Volume"}
                                 << QStringList{"2025", "3,500.50", "1,200"};
        QTest::newRow("markup") << 2 << QStringList{"2024", "12,000"} << "Markup Details"
                                << QStringList{"Markup"} << QList<double>{12000}
                                << QStringList{"Year", "Markup"}
                                << QStringList{"2024", "12,000.00"};
        // A withdrawal of minus 2,000 stands up as 2000.
        QTest::newRow("funds") << 3 << QStringList{"2023", "5,000", "-2,000"}
                               << "Funds In/Out Details" << QStringList{"Deposits", "Withdrawals"}
                               << QList<double>{5000, 2000}
                               << QStringList{"Year", "Deposits", "Withdrawals"}
                               << QStringList{"2023", "5,000.00", "-2,000.00"};
    }
    void sectionOfAReport() {
        QFETCH(int, section);
        QFETCH(QStringList, row);
        QFETCH(QString, chartTitle);
        QFETCH(QStringList, series);
        QFETCH(QList<double>, values);
        QFETCH(QStringList, columns);
        QFETCH(QStringList, cells);
        ui::DesktopInsightsSection s{InsightsSection(section)};
        s.resize(900, 400);
        s.setReply(ok(InsightsSection(section), {row}));
        QVERIFY(!s.placeholder());
        QVERIFY(s.chartCard() && s.gridCard());
        QCOMPARE(s.chartCard()->titleLabel()->text(), chartTitle);
        QCOMPARE(s.gridCard()->titleLabel()->text(), QString("Yearly Breakdown"));
        QVERIFY(s.chart()->look().desktop);
        QCOMPARE(namesOf(s.chart()->chart()), series);
        QCOMPARE(s.chart()->chart().categories, QStringList{row.first()});
        for (int i = 0; i < values.size(); ++i)
            QCOMPARE(s.chart()->chart().series.at(i).values.value(0), values.at(i));
        QCOMPARE(s.grid()->columnCount(), int(columns.size()));
        for (int c = 0; c < columns.size(); ++c) {
            QCOMPARE(s.grid()->horizontalHeaderItem(c)->text(), columns.at(c));
            QCOMPARE(s.grid()->item(0, c)->text(), cells.at(c));
        }
        // A reply without rows leaves only the placeholder.
        s.setReply(ok(InsightsSection(section), {}));
        QVERIFY(s.placeholder());
        QCOMPARE(s.placeholder()->text(), QString("No records — enter an account and press Get"));
        QVERIFY(!s.chartCard() && !s.gridCard() && !s.chart());
    }

    // The volume has an axis of its own: its highest point reaches the top of the plot even when
    // the traded values are a thousand times larger, and its labels are compact numbers.
    void volumeOnItsOwnAxis() {
        InsightsTable t{insightsTableKeys(InsightsSection::tradingHistory).first(),
                        {{"2024", "2,500", "1,000,000"}, {"2025", "5,000", "400,000"}}};
        const InsightsChart chart = buildTradingHistoryChart(t);
        QCOMPARE(chart.series.at(1).axis, kVolumeAxis);
        QVERIFY(chart.series.at(1).line);
        QVERIFY(chart.series.at(0).axis.isEmpty());
        View view(chart, {View::Orientation::columns, true, false, true});
        view.resize(600, 300);
        const QList<QPointF> line = view.linePoints(1);
        QCOMPARE(line.size(), 2);
        QCOMPARE(view.axisLabels(kVolumeAxis).last(), QString("5K"));
        QCOMPARE(view.axisLabels().last(), QString("₨1M"));
        // 5,000 is the top of its own axis and 2,500 halfway down, however small beside the
        // values.
        QVERIFY2(line.at(0).y() - line.at(1).y() > 100, "the volume line spans its own axis");
        // The page set's trading chart shares one axis: the same volume lies flat at the foot.
        View shared(tradingChart(t), {View::Orientation::columns, true, false, false});
        shared.resize(600, 300);
        const QList<QPointF> flat = shared.linePoints(1);
        QVERIFY(flat.at(0).y() - flat.at(1).y() < 5);
        QVERIFY(shared.axisLabels(kVolumeAxis).isEmpty());
    }

    void compactNumber_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("small") << 950.0 << "950";
        QTest::newRow("thousands") << 1200.0 << "1.2K";
        QTest::newRow("whole millions") << 3000000.0 << "3M";
        QTest::newRow("billions") << -4500000000.0 << "-4.5B";
        QTest::newRow("zero") << 0.0 << "0";
    }
    void compactNumber() {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(app::accounts::compactNumber(value), text);
    }

    // Years that do not fit side by side are turned, not left out; the tap groups every series.
    void labelsTurnWhenCrowded() {
        InsightsTable t{insightsTableKeys(InsightsSection::markup).first(), {}};
        for (int y = 2000; y < 2030; ++y)
            t.rows.append({QString::number(y), QString::number(y * 10)});
        View view(buildMarkupChart(t), {View::Orientation::columns, true, false, true});
        view.resize(1600, 300);
        QVERIFY(!view.labelsTurned());
        view.resize(400, 300);
        QVERIFY(view.labelsTurned());
        QCOMPARE(view.growDuration(), 1500);
        InsightsTable funds{insightsTableKeys(InsightsSection::fundsInOut).first(),
                            {{"2023", "5,000", "-2,000"}}};
        View two(buildFundsInOutChart(funds), {View::Orientation::columns, true, false, true});
        QCOMPARE(two.trackballText(0), QString("2023\nDeposits: 5,000.00\nWithdrawals: 2,000.00"));
    }

    // Get: the account bar's field suggests the user's accounts; Get stays enabled while a load
    // runs, a second press meanwhile loads nothing; errors are drawn in #F44336.
    void accountBar() {
        auto c = controller();
        ui::AccountInsightsPanel panel(c.get());
        panel.resize(1000, 600);
        panel.show();
        QVERIFY(QTest::qWaitForWindowActive(&panel));
        // Empty account: the required text, no busy indicator, nothing fetched.
        QTest::mouseClick(panel.getButton(), Qt::LeftButton);
        QTRY_COMPARE(panel.errorLine()->text(), DAccountInsights::kRequired);
        QVERIFY(!panel.busyIndicator()->isVisible());
        QCOMPARE(fetches, 0);
        QCOMPARE(panel.errorLine()->palette().color(QPalette::WindowText), QColor(0xF44336));

        app::ui_kit::ui::SymbolSuggestionField* field = panel.accountSuggestionField();
        QVERIFY(field && field->lineEdit() == panel.accountField());
        panel.accountField()->setFocus();
        QTest::keyClicks(panel.accountField(), "c10");
        QTRY_VERIFY(field->isListShown());
        QCOMPARE(field->shownTitles(), (QStringList{"C100", "XC10"}));
        panel.accountField()->setText("C100");

        ReplyGate g;
        g.closed = true;
        gate = &g;
        next = ok(InsightsSection::cgt, {});
        QTest::mouseClick(panel.getButton(), Qt::LeftButton);
        QTRY_VERIFY(c->loading());
        QVERIFY(panel.getButton()->isEnabled());
        QVERIFY(panel.busyIndicator()->isVisible());
        QTest::mouseClick(panel.getButton(), Qt::LeftButton);
        QCOMPARE(fetches, 1);
        g.open();
        QTRY_VERIFY(!c->loading());
        QVERIFY(!panel.busyIndicator()->isVisible());
    }

    // A failed load keeps the rows shown; the placeholder shows only for a report without rows.
    void failedLoadKeepsTheRows() {
        auto c = controller();
        ui::AccountInsightsPanel panel(c.get());
        panel.resize(1000, 600);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        QVERIFY(panel.section(1)->placeholder());
        panel.accountField()->setText("C100");
        next = ok(InsightsSection::tradingHistory, {{"2025", "10", "20"}});
        panel.tabs()->setCurrentIndex(1);
        QTRY_VERIFY(panel.section(1)->chart());
        next = InsightsReply{false, {}, "Busy"};
        QTest::mouseClick(panel.getButton(), Qt::LeftButton);
        QTRY_COMPARE(panel.errorLine()->text(), QString("ClientTradingHistory Busy"));
        QVERIFY(panel.section(1)->chart());
        QCOMPARE(panel.section(1)->grid()->rowCount(), 1);
    }
};

QTEST_MAIN(TestInsightsDesktop)
#include "test_insights_desktop.moc"
