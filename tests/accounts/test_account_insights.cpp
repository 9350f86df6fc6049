// Account Insights: the four report readers, the desktop loader's account checks, errors and
// guard, and the panel's tables.
#include "app/accounts/account_codes.h"
#include "app/accounts/account_insights.h"
#include "app/accounts/ui/account_insights_panel.h"
#include "app/session/reply_fields.h"
#include "support/reply_gate.h"

#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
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
        // An empty list refuses as well: only the user's own accounts are asked for.
        QTest::newRow("empty list") << "C100" << QStringList{} << DAccountInsights::kNotValid << "";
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

    void panelShowsTheReportOfItsTab() {
        auto c = controller();
        ui::AccountInsightsPanel panel(c.get());
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        panel.accountField()->setText("c100");
        next = ok(InsightsSection::tradingHistory, {{"2025", "1000", "5000.00"}});
        panel.tabs()->setCurrentIndex(1);
        QTRY_COMPARE(panel.tables(1).first()->rowCount(), 1);
        QCOMPARE(panel.tables(1).first()->item(0, 2)->text(), QString("5000.00"));
        QCOMPARE(panel.accountLine()->text(), QString("Account C100"));
        QCOMPARE(panel.tables(0).size(), 2); // CGT: month wise and year wise
        QCOMPARE(panel.tables(0).first()->horizontalHeaderItem(3)->text(),
                 QString("Tax Paid/(Refund)"));
        next = InsightsReply{false, {}, "No data"};
        panel.tabs()->setCurrentIndex(2);
        QTRY_COMPARE(panel.errorLine()->text(), QString("ClientMarkup No data"));
        QVERIFY(!panel.accountLine()->isVisible()); // no markup rows of any account yet
    }
};

QTEST_MAIN(TestAccountInsights)
#include "test_account_insights.moc"
