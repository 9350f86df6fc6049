/*
 * Checks the transaction statement from the raw reply to the controller's state: replies are
 * parsed into rows, cells and totals, the query is turned into request parameters, and the
 * controller's checks decide whether a query goes out. The controller tests run over a fake
 * service that records each query and answers from a reply the test can replace. Today is fixed at
 * 31 March 2024, so the opening dates can be computed. The fake answers without suspending, which
 * is why results are compared right after a load, with no event loop turn.
 */
#include "app/accounts/account_codes.h"
#include "app/cash_reports/transaction_statement.h"
#include "app/cash_reports/transaction_statement_controller.h"
#include "app/portfolio/reply_fields.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QtTest>

using namespace app::cash_reports;
using app::accounts::AccountCodeList;
using app::accounts::FixedAccountSource;
using Field = TransactionStatementController::Field;

namespace {

// Text that does not parse gives an empty object, so a slip in a literal shows up as missing
// fields and not as a JSON error.
QJsonObject json(const char* text) {
    return QJsonDocument::fromJson(text).object();
}

class FakeTrades : public TransactionStatementService {
public:
    QList<TradeDetailQuery> queries;
    // By default the service accepts and returns no rows; tests that need rows or a refusal change
    // this before the load.
    TradeDetailResponse reply{true, {}, {}};
    // Keeps the query, then completes at once. The reply is copied for each answer, so the member
    // can serve several loads or be replaced between them.
    QCoro::Task<TradeDetailResponse> requestTradeDetail(TradeDetailQuery q) override {
        queries.append(q);
        const TradeDetailResponse copy = reply;
        co_return copy;
    }
};

struct Fixture {
    std::shared_ptr<FakeTrades> service = std::make_shared<FakeTrades>();
    FixedAccountSource accounts;
    std::unique_ptr<TransactionStatementController> c;
    // Two codes by default. The start test passes a single one and finds it already selected.
    explicit Fixture(QStringList codes = {"C100", "C200"}) {
        accounts.setList(AccountCodeList{true, codes, {}});
        TransactionStatementDeps d;
        d.service = service;
        d.accounts = &accounts;
        d.path = "/p/exchange/trade-detail";
        d.today = [] { return QDate(2024, 3, 31); };
        c = std::make_unique<TransactionStatementController>(d);
        // Already started when a test gets it, so the account and date setters in the tests
        // override what the start filled in.
        c->startTransactionStatement();
    }
};

} // namespace

class TestTransactionStatement : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Cells are found through the header's column names. Null and absent quantities both read as
    // 0, while an absent text such as clearingType reads as empty.
    void reader() {
        const TradeDetailResponse r = parseTradeDetailResponse(
            json(R"({"success":true,"header":["trade_date","scrip","buy_qty","net_amt","rate"],
                     "data":[["05-Mar-24","OGDC",null,"-1,250.5",101.25]],"msg":"ok"})"));
        QVERIFY(r.success);
        QCOMPARE(r.rows.size(), 1);
        const TradeDetailEntry& e = r.rows.first();
        QCOMPARE(e.scrip, QString("OGDC"));
        QCOMPARE(e.buyQty, QString("0"));    // null
        QCOMPARE(e.sellQty, QString("0"));   // absent
        QCOMPARE(e.rate, QString("101.25")); // a number keeps its text form
        QCOMPARE(e.clearingType, QString());
        const QList<StatementCell> cells = tradeCells(e);
        // A zero amount of trades is still printed, in the normal tone, rather than left blank.
        QCOMPARE(cells.at(3).text, QString("0"));
        QCOMPARE(cells.at(3).tone, CellTone::normal);
        // The reply's "-1,250.5" keeps its grouping and is filled up to two decimals; the minus
        // sign is what selects the debit tone.
        QCOMPARE(cells.at(9).text, QString("-1,250.50"));
        QCOMPARE(cells.at(9).tone, CellTone::debit);
        QCOMPARE(cells.at(2).tone, CellTone::strong);

        // A reply may lack header and data altogether and still counts as a success with no rows.
        const TradeDetailResponse headless = parseTradeDetailResponse(json(R"({"success":true})"));
        QVERIFY(headless.success && headless.rows.isEmpty());
        // No rows still give printable totals: a net of 0.00 and not an empty text.
        const TradeTotals t = tradeTotals({});
        QCOMPARE(t.records, 0);
        QCOMPARE(t.net, QString("0.00"));
        // Types are not coerced: the text "yes" is no boolean, so the whole reply is refused by an
        // exception.
        QVERIFY_THROWS_EXCEPTION(app::portfolio::ReplyFormatError,
                                 parseTradeDetailResponse(json(R"({"success":"yes"})")));
        // An errCode has to be a whole number; 1.5 is refused even though success is true.
        QVERIFY_THROWS_EXCEPTION(
            app::portfolio::ReplyFormatError,
            parseTradeDetailResponse(json(R"({"success":true,"errCode":1.5})")));
    }

    void query() {
        TradeDetailQuery q{"/p", "05-Mar-24", "06-Mar-24", "C100", "OGDC", "BUY"};
        // Collected in order, because the comparison covers the sequence of the keys as well as
        // their names. The path is part of the query but not one of the parameters.
        const auto params = tradeDetailParams(q);
        QStringList keys;
        for (const auto& p : params)
            keys.append(p.first);
        QCOMPARE(keys, (QStringList{"fromDate", "toDate", "clientsCode", "symbol", "nature",
                                    "formatNo"}));
        // formatNo is sent with an empty value, not left out.
        QCOMPARE(params.last().second, QString());
    }

    void start() {
        Fixture f({"C100"});
        // One month back from 31 March is 31 February. February 2024 has 29 days, so the two
        // surplus days give 2 March.
        QCOMPARE(f.c->fromText(), QString("02/03/2024")); // 31 Feb rolls into March (leap year)
        QCOMPARE(f.c->toText(), QString("31/03/2024"));
        QCOMPARE(f.c->account(), QString("C100"));
        QVERIFY(f.service->queries.isEmpty()); // the start loads nothing
    }

    void loads_data() {
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<bool>("buy");
        QTest::addColumn<bool>("sell");
        QTest::addColumn<QString>("error");
        // -1 stands for rows that pass, where the focus is not looked at.
        QTest::addColumn<int>("focus");
        QTest::addColumn<QStringList>("sent"); // clientsCode, fromDate, toDate, nature
        // The account is raised to C100 before it is matched and sent, and one day may be both
        // From and To.
        QTest::newRow("both sides") << "c100"
                                    << "05/03/2024"
                                    << "05/03/2024" << true << true << "" << -1
                                    << QStringList{"C100", "05-Mar-24", "05-Mar-24", ""};
        // Neither side sends the same empty nature as both sides, so it does not ask for an empty
        // list. The blank after the From date is trimmed.
        QTest::newRow("neither side") << "C100"
                                      << "01/03/2024 "
                                      << "05/03/2024" << false << false << "" << -1
                                      << QStringList{"C100", "01-Mar-24", "05-Mar-24", ""};
        QTest::newRow("buy only") << "C100"
                                  << "01/03/2024"
                                  << "05/03/2024" << true << false << "" << -1
                                  << QStringList{"C100", "01-Mar-24", "05-Mar-24", "BUY"};
        QTest::newRow("sell only") << "C100"
                                   << "01/03/2024"
                                   << "05/03/2024" << false << true << "" << -1
                                   << QStringList{"C100", "01-Mar-24", "05-Mar-24", "SELL"};
        // Blanks alone are trimmed to nothing and go out as an empty clientsCode instead of being
        // refused.
        QTest::newRow("blank account passes") << "   "
                                              << "01/03/2024"
                                              << "05/03/2024" << true << true << "" << -1
                                              << QStringList{"", "01-Mar-24", "05-Mar-24", ""};
        QTest::newRow("foreign account")
            << "C9"
            << "01/03/2024"
            << "05/03/2024" << true << true << "Please Select a valid Account"
            << int(Field::account) << QStringList{};
        // A typed date has to exist: 31 February is refused here, although the start rolls the
        // same day into March.
        QTest::newRow("no such From")
            << "C100"
            << "31/02/2024"
            << "05/03/2024" << true << true << "Invalid From Date — use dd/MM/yyyy"
            << int(Field::from) << QStringList{};
        QTest::newRow("no To") << "C100"
                               << "01/03/2024"
                               << "" << true << true << "Invalid To Date — use dd/MM/yyyy"
                               << int(Field::to) << QStringList{};
        QTest::newRow("To before From")
            << "C100"
            << "05/03/2024"
            << "04/03/2024" << true << true << "To Date cannot be before From Date"
            << int(Field::to) << QStringList{};
    }
    void loads() {
        QFETCH(QString, account);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(bool, buy);
        QFETCH(bool, sell);
        QFETCH(QString, error);
        QFETCH(int, focus);
        QFETCH(QStringList, sent);
        Fixture f;
        f.c->setAccount(account);
        f.c->setFromText(from);
        f.c->setToText(to);
        // Both sides are on after the start, so a row that wants one off toggles it exactly once.
        if (!buy)
            f.c->toggleBuySide();
        if (!sell)
            f.c->toggleSellSide();
        // Connected after the setters, so the first recorded signal is the one the load sends.
        QSignalSpy focused(f.c.get(), &TransactionStatementController::focusRequested);
        f.c->loadTransactionStatement();
        QCOMPARE(f.c->errorText(), error);
        QVERIFY(!f.c->loading());
        // An empty list marks a refusal: no query may have gone out, and the focus must point at
        // the field to correct.
        if (sent.isEmpty()) {
            QVERIFY(f.service->queries.isEmpty());
            QCOMPARE(focused.first().at(0).value<Field>(), Field(focus));
            return;
        }
        QCOMPARE(f.service->queries.size(), 1);
        const TradeDetailQuery& q = f.service->queries.first();
        QCOMPARE((QStringList{q.clientsCode, q.fromDate, q.toDate, q.nature}), sent);
        // The version counts accepted replies. The refusal test below sees it stand still when the
        // second answer is a refusal.
        QCOMPARE(f.c->version(), 1);
    }

    void refusalKeepsTheRows() {
        Fixture f;
        f.c->setAccount("C100");
        f.service->reply.rows = {TradeDetailEntry{}};
        f.c->loadTransactionStatement();
        // The refusal itself carries no rows, so the row counted below can only come from the
        // first load.
        f.service->reply = TradeDetailResponse{false, {}, "No data"};
        f.c->loadTransactionStatement();
        // The server's message follows the statement's name and a blank.
        QCOMPARE(f.c->errorText(), QString("Transaction Statement No data"));
        QCOMPARE(f.c->reply().rows.size(), 1);
        QCOMPARE(f.c->version(), 1);
    }
};

QTEST_GUILESS_MAIN(TestTransactionStatement)
#include "test_transaction_statement.moc"
