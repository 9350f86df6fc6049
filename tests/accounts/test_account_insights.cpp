// Account Insights: the four report readers, the desktop loader's account checks, errors and
// guard, and the panel's tables.
#include "app/accounts/account_codes.h"
#include "app/accounts/account_insights.h"
#include "app/accounts/cgt_details.h"
#include "app/accounts/ui/account_insights_panel.h"
#include "app/accounts/ui/cgt_section.h"
#include "app/session/reply_fields.h"
#include "app/ui_kit/ui/common/theme_colors.h"
#include "support/reply_gate.h"

#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <QtTest>
#include <qcoro/qcorosignal.h>

using namespace app::accounts;

namespace {

QJsonObject tabular(const QStringList& header, const QList<QJsonArray>& rows) {
    QJsonArray data;
    for (const QJsonArray& r : rows)
        data.append(r);
    return {{"header", QJsonArray::fromStringList(header)}, {"data", data}};
}

} // namespace

class TestAccountInsights : public QObject {
    Q_OBJECT

    QList<QPair<InsightsSection, app::core::ApiRequestParams>> calls;
    InsightsReply next;
    QString failure;
    ReplyGate* gate = nullptr;
    FixedAccountSource accounts;
    std::optional<QString> remembered;
    QStringList logged;

    std::unique_ptr<DAccountInsights> controller() {
        AccountInsightsDeps d;
        d.fetch = [this](InsightsSection s,
                         app::core::ApiRequestParams p) -> QCoro::Task<InsightsReply> {
            calls.append({s, p});
            if (gate && gate->closed)
                co_await qCoro(gate, &ReplyGate::opened);
            if (!failure.isEmpty())
                throw app::session::ReplyFormatError(failure);
            co_return next;
        };
        d.prefix = "/p";
        d.rememberedDefault = [this] { return remembered; };
        d.accounts = &accounts;
        d.log = app::core::DevLog([this](const app::core::DevLogEntry& e) { logged << e.text; });
        return std::make_unique<DAccountInsights>(d);
    }
    static InsightsReply ok(InsightsSection s, QList<QStringList> rows) {
        InsightsReply r;
        r.success = true;
        for (const QStringList& keys : insightsTableKeys(s))
            r.tables.append(InsightsTable{keys, rows});
        return r;
    }

private slots:
    void init() {
        calls.clear();
        next = {};
        failure.clear();
        gate = nullptr;
        remembered.reset();
        logged.clear();
        accounts.setList({true, {"C100", "C200"}, {}});
    }

    void readers() {
        QJsonObject markupReply = tabular({"Year"}, {QJsonArray{"2026"}});
        markupReply.insert("success", true);
        const InsightsReply markup = parseInsightsReply(InsightsSection::markup, markupReply);
        QCOMPARE(markup.tables.first().rows, (QList<QStringList>{{"2026", "0"}})); // no Markup
        // A null volume reads "0"; a reply without header and data has no rows.
        QJsonObject traded =
            tabular({"Year", "Volume", "Value"}, {QJsonArray{"2026", QJsonValue::Null, "10.5"}});
        traded.insert("success", true);
        QCOMPARE(parseInsightsReply(InsightsSection::tradingHistory, traded).tables.first().rows,
                 (QList<QStringList>{{"2026", "0", "10.5"}}));
        QVERIFY(parseInsightsReply(InsightsSection::fundsInOut, {{"success", true}})
                    .tables.first()
                    .rows.isEmpty());
        // CGT's two tables; a failure map gives empty lists and its message.
        const QJsonObject cgt{
            {"success", true},
            {"monthWise", tabular({"Month", "Year", "Gain/(Loss)", "Tax_Paid/(Refund)"},
                                  {QJsonArray{"MAR", "2026", "-100", "0"}})},
            {"yearWise", tabular({"Year", "Gain/(Loss)"}, {QJsonArray{"2026", "-100"}})}};
        const InsightsReply c = parseInsightsReply(InsightsSection::cgt, cgt);
        QCOMPARE(c.tables.size(), 2);
        QCOMPARE(c.tables.at(0).rows.first().at(0), QString("MAR"));
        QCOMPARE(c.tables.at(1).rows.first(), (QStringList{"2026", "-100", "0"}));
        const InsightsReply failed = parseInsightsReply(
            InsightsSection::cgt, {{"success", false}, {"msg", "timeout"}, {"errCode", 0}});
        QVERIFY(!failed.success && failed.tables.at(0).rows.isEmpty());
        QCOMPARE(failed.msg, QString("timeout"));
    }

    void unreadableReplies_data() {
        QTest::addColumn<QJsonObject>("reply");
        QJsonObject number = tabular({"Year", "Markup"}, {QJsonArray{"2026", 12}});
        number.insert("success", true);
        QTest::newRow("a number value") << number;
        QTest::newRow("no success") << QJsonObject{{"msg", "x"}};
        QTest::newRow("text errCode") << QJsonObject{{"success", true}, {"errCode", "1"}};
    }
    void unreadableReplies() {
        QFETCH(QJsonObject, reply);
        QVERIFY_THROWS_EXCEPTION(app::session::ReplyFormatError,
                                 parseInsightsReply(InsightsSection::markup, reply));
    }

    void accountChecks_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("sent");
        QTest::newRow("blank") << "   " << QStringList{"C100"} << DAccountInsights::kRequired << "";
        QTest::newRow("not the user's")
            << "C999" << QStringList{"C100"} << DAccountInsights::kNotValid << "";
        // Before the list has codes the server decides: the account is asked for.
        QTest::newRow("empty list") << "C100" << QStringList{} << ""
                                    << "C100";
        QTest::newRow("trimmed, upper case") << " c100 " << QStringList{"C100"} << ""
                                             << "C100";
    }
    void accountChecks() {
        QFETCH(QString, typed);
        QFETCH(QStringList, codes);
        QFETCH(QString, error);
        QFETCH(QString, sent);
        accounts.setList({true, codes, {}});
        next = ok(InsightsSection::cgt, {});
        auto c = controller();
        c->setAccountText(typed);
        QCoro::waitFor(c->loadClientAnalysisTab(0));
        QCOMPARE(c->errorText(), error);
        QCOMPARE(calls.size(), sent.isEmpty() ? 0 : 1);
        if (!sent.isEmpty()) {
            QCOMPARE(calls.first().second.path, QString("/p/reports/client-cgt"));
            QCOMPARE(*calls.first().second.body, (QJsonObject{{"clientCode", sent}}));
        }
        QVERIFY(!c->loading());
    }

    void sectionsErrorsAndTheShownAccount() {
        auto c = controller();
        c->setAccountText("C100");
        next = ok(InsightsSection::fundsInOut, {{"2026", "10", "5"}});
        QCoro::waitFor(c->loadClientAnalysisTab(5)); // any other index: funds in/out
        QCOMPARE(calls.last().first, InsightsSection::fundsInOut);
        QCOMPARE(calls.last().second.path, QString("/p/reports/payment-receive-voucher"));
        QCOMPARE(c->reply(InsightsSection::fundsInOut).tables.first().rows.size(), 1);
        QCOMPARE(c->replyAccount(InsightsSection::fundsInOut), QString("C100"));
        // A refused reply keeps the rows and says which report failed.
        c->setAccountText("C200");
        next = InsightsReply{false, {}, "Server busy"};
        QCoro::waitFor(c->loadClientAnalysisTab(3));
        QCOMPARE(c->errorText(), QString("ClientFundsInOut Server busy"));
        QCOMPARE(c->reply(InsightsSection::fundsInOut).tables.first().rows.size(), 1);
        QCOMPARE(c->replyAccount(InsightsSection::fundsInOut), QString("C100"));
        failure = "ClientMarkup RepositoryImpl The server took too long to respond.";
        QCoro::waitFor(c->loadClientAnalysisTab(2));
        QCOMPARE(c->errorText(), failure);
        QVERIFY(logged.contains("DAccountInsights " + failure));
    }

    void aSecondLoadWaitsForTheFirst() {
        auto c = controller();
        c->setAccountText("C100");
        ReplyGate g;
        g.closed = true;
        gate = &g;
        next = ok(InsightsSection::cgt, {});
        auto first = c->loadClientAnalysisTab(0);
        QVERIFY(c->loading());
        QCoro::waitFor(c->loadClientAnalysisTab(1));
        QCOMPARE(calls.size(), 1);
        g.open();
        QCoro::waitFor(std::move(first));
        QVERIFY(!c->loading());
    }

    void startTakesTheDefaultAccount() {
        remembered = " c200 ";
        next = ok(InsightsSection::cgt, {});
        auto c = controller();
        c->start();
        QCOMPARE(c->accountText(), QString(" c200 ")); // as stored; the load trims it
        QTRY_COMPARE(calls.size(), 1);
        QCOMPARE(calls.first().second.body->value("clientCode").toString(), QString("C200"));
        remembered.reset();
        accounts.setList({true, {"C300"}, {}});
        auto single = controller();
        single->resolveInsightsDefaultAccount();
        QCOMPARE(single->accountText(), QString("C300"));
    }

    void startWithoutADefaultAccountWaitsQuietly() {
        remembered.reset();
        accounts.setList({true, {"C300", "C400"}, {}});
        auto c = controller();
        QSignalSpy updates(c.get(), &DAccountInsights::updated);
        c->start();
        QCoreApplication::processEvents();
        QVERIFY(c->accountText().isEmpty());
        QCOMPARE(c->errorText(), QString()); // no error before the user has asked for anything
        QVERIFY(calls.isEmpty());
        QCOMPARE(updates.count(), 0);
        QCoro::waitFor(c->loadClientAnalysisTab(0)); // Get with the field still empty
        QCOMPARE(c->errorText(), DAccountInsights::kRequired);
    }

    void panelShowsTheReportOfItsTab() {
        auto c = controller();
        ui::AccountInsightsPanel panel(c.get());
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        panel.accountField()->setText("c100");
        next = ok(InsightsSection::tradingHistory, {{"2025", "1000", "5000.00"}});
        panel.tabs()->setCurrentIndex(1);
        QTRY_COMPARE(panel.tables(1).first()->rowCount(), 1);
        // The breakdown reads Year, Value, Volume, whatever the reply's key order, formatted.
        QCOMPARE(panel.tables(1).first()->item(0, 1)->text(), QString("5,000.00"));
        QCOMPARE(panel.tables(1).first()->item(0, 2)->text(), QString("1,000"));
        // Year, Value and Volume of the trading history's yearly rows all stand centred.
        for (int col = 0; col < 3; ++col)
            QCOMPARE(Qt::Alignment(panel.tables(1).first()->item(0, col)->textAlignment()),
                     Qt::Alignment(Qt::AlignCenter));
        QCOMPARE(panel.accountLine()->text(), QString("Account C100"));
        QCOMPARE(panel.tables(0).size(), 2); // CGT: the monthly and the yearly breakdown
        QCOMPARE(panel.tables(0).first()->horizontalHeaderItem(3)->text(), QString("Tax Paid"));
        next = InsightsReply{false, {}, "No data"};
        panel.tabs()->setCurrentIndex(2);
        QTRY_COMPARE(panel.errorLine()->text(), QString("ClientMarkup No data"));
        QVERIFY(!panel.accountLine()->isVisible()); // no markup rows of any account yet
    }

    // The CGT grid and chart from one report entry: which column a gain or loss lands in, how
    // the tax reads monthly and yearly, and the labels of odd months and years.
    void cgtEntry_data() {
        QTest::addColumn<int>("mode"); // 0 monthly, 1 yearly
        QTest::addColumn<QStringList>("entry");
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<QList<int>>("tones");   // Profit, Loss
        QTest::addColumn<QList<double>>("bars"); // Tax Paid, Profit, Loss
        const int pos = int(CgtTone::positive), zero = int(CgtTone::zero),
                  neg = int(CgtTone::negative);
        QTest::newRow("monthly loss") << 0 << QStringList{"JAN", "2024", "-1250.5", "1500.75"}
                                      << QStringList{"Jan-24", "0.00", "-1,250.50", "1,500"}
                                      << QList<int>{zero, neg} << QList<double>{1500.75, 0, 1250.5};
        QTest::newRow("monthly gain, refund")
            << 0 << QStringList{"NOV", "2023", "2000", "-300"}
            << QStringList{"Nov-23", "2,000.00", "0.00", "-300"} << QList<int>{pos, zero}
            << QList<double>{-300, 2000, 0};
        QTest::newRow("gain of exactly 0") << 0 << QStringList{"MAR", "2024", "0", "0"}
                                           << QStringList{"Mar-24", "0.00", "0.00", "0"}
                                           << QList<int>{zero, zero} << QList<double>{0, 0, 0};
        QTest::newRow("lower-case month is December")
            << 0 << QStringList{"Jan", "2024", "10", "1"}
            << QStringList{"Dec-24", "10.00", "0.00", "1"} << QList<int>{pos, zero}
            << QList<double>{1, 10, 0};
        QTest::newRow("year not a number") << 0 << QStringList{"FEB", "FY24", "10", "1"}
                                           << QStringList{"Feb-00", "10.00", "0.00", "1"}
                                           << QList<int>{pos, zero} << QList<double>{1, 10, 0};
        QTest::newRow("yearly keeps the tax as sent")
            << 1 << QStringList{"2024", "-1250.5", "1500.75"}
            << QStringList{"2024", "0.00", "-1,250.50", "1500.75"} << QList<int>{zero, neg}
            << QList<double>{1500.75, 0, 1250.5};
    }
    void cgtEntry() {
        QFETCH(int, mode);
        QFETCH(QStringList, entry);
        QFETCH(QStringList, cells);
        QFETCH(QList<int>, tones);
        QFETCH(QList<double>, bars);
        const CgtMode m = mode == 0 ? CgtMode::monthly : CgtMode::yearly;
        const InsightsTable table{insightsTableKeys(InsightsSection::cgt).at(mode), {entry}};
        const QList<CgtGridRow> rows = cgtGridRows(m, table);
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().cells, cells);
        QCOMPARE((QList<int>{int(rows.first().tones.at(1)), int(rows.first().tones.at(2))}), tones);
        const QList<CgtChartPoint> points = cgtChartPoints(m, table);
        QCOMPARE(points.first().label, cells.first());
        QCOMPARE(
            (QList<double>{points.first().taxPaid, points.first().profit, points.first().loss}),
            bars);
    }

    void cgtHelpers() {
        QCOMPARE(parseAmountIgnoringCommas(" 1,234.5 "), 1234.5);
        QCOMPARE(parseAmountIgnoringCommas("n/a"), 0.0);
        QCOMPARE(monthNumberFromAbbreviation("JAN"), 1);
        QCOMPARE(monthNumberFromAbbreviation("NOV"), 11);
        QCOMPARE(monthNumberFromAbbreviation("DEC"), 12);
        QCOMPARE(monthNumberFromAbbreviation("feb"), 12);
        QCOMPARE(ui::CgtBarChart::compactRupees(1500), QString("₨2K"));
        QCOMPARE(ui::CgtBarChart::compactRupees(-2500000), QString("-₨3M"));
        QCOMPARE(ui::CgtBarChart::compactRupees(0), QString("₨0"));
    }

    // The section opens monthly, switches by its chips (a tap on the chosen one changes nothing)
    // and shows only the placeholder while the report has no rows.
    void cgtSectionModes() {
        ui::CgtSection section;
        section.resize(900, 500);
        section.show();
        QVERIFY(QTest::qWaitForWindowExposed(&section));
        QVERIFY(section.placeholder()->isVisible());
        QVERIFY(!section.chip(CgtMode::monthly)->isVisible());
        InsightsReply r = ok(InsightsSection::cgt, {});
        r.tables[0].rows = {{"JAN", "2024", "-1250.5", "1500.75"}, {"FEB", "2024", "300", "45"}};
        section.setReply(r);
        QVERIFY(!section.placeholder()->isVisible());
        QCOMPARE(section.chartTitle()->text(), QString("CGT Monthly Details"));
        QCOMPARE(section.gridTitle()->text(), QString("Monthly Breakdown"));
        QCOMPARE(section.chart()->points().size(), 2);
        QTableWidget* monthly = section.grids().at(0);
        QCOMPARE(monthly->rowCount(), 2);
        QCOMPARE(monthly->item(0, 2)->text(), QString("-1,250.50"));
        QCOMPARE(monthly->item(0, 2)->foreground().color(),
                 app::ui_kit::ui::ThemeColors::of(&section).falling());
        QTest::mouseClick(section.chip(CgtMode::monthly), Qt::LeftButton);
        QVERIFY(!section.showYearly());
        QVERIFY(section.chip(CgtMode::monthly)->isChecked());
        // The yearly list is empty: an empty chart and an empty grid.
        QTest::mouseClick(section.chip(CgtMode::yearly), Qt::LeftButton);
        QVERIFY(section.showYearly());
        QCOMPARE(section.chartTitle()->text(), QString("CGT Yearly Details"));
        QCOMPARE(section.gridTitle()->text(), QString("Yearly Breakdown"));
        QVERIFY(section.chart()->points().isEmpty());
        QVERIFY(section.grids().at(1)->isVisible());
        QCOMPARE(section.grids().at(1)->rowCount(), 0);
        QVERIFY(section.chip(CgtMode::yearly)->isChecked());
        QVERIFY(!section.chip(CgtMode::monthly)->isChecked());
        // A new report keeps the mode.
        section.setReply(r);
        QVERIFY(section.showYearly());
    }
};

QTEST_MAIN(TestAccountInsights)
#include "test_account_insights.moc"
