// The dealer's two list screens: the risk summary across clients and the futures near expiry.
// Their readers, requests, failures, cell rules and saved column widths.
#include "app/accounts/account_codes.h"
#include "app/portfolio/future_expire.h"
#include "app/portfolio/risk_summary.h"
#include "app/session/reply_fields.h"
#include "app/ui_kit/columns/column_layout_store.h"
#include "support/reply_gate.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QtTest>
#include <qcoro/qcorosignal.h>

using namespace app::portfolio;

namespace {

// Exercises the readers, the cell functions and both controllers without any window. Canned JSON
// goes straight to the readers, while the controller tests get their answers from a FakeFetch, and
// the controllers are built by two factory methods on shared fixture members. Qt Test runs all the
// test functions on one object, so init puts the shared state back before each of them. Loads are
// coroutines: QCoro::waitFor runs one to its end, and a closed gate holds one halfway so that
// overlapping calls can be tested.
QJsonObject tabular(const QStringList& header, const QList<QJsonArray>& rows, bool success = true) {
    QJsonArray data;
    for (const auto& r : rows)
        data.append(r);
    return {{"success", success},
            {"header", QJsonArray::fromStringList(header)},
            {"data", data},
            {"execTime", 0.1},
            {"errCode", 0}};
}

// A use case that records its requests and answers what the test put in `next`, or throws.
template <class Result> struct FakeFetch {
    // Filled before the gate and the failure are looked at, so held and failing requests count
    // too.
    QList<app::core::ApiRequestParams> calls;
    Result next;
    QString failure; // thrown when set
    // Not owned; the gate must outlive any request waiting on it.
    ReplyGate* gate = nullptr;
    // The returned function keeps a pointer to this object and reads its fields at call time. A
    // test can therefore change next, failure or gate after the controller is built, but the
    // object has to stay in place while the controller may still fetch.
    std::function<QCoro::Task<Result>(app::core::ApiRequestParams)> fn() {
        return [this](app::core::ApiRequestParams p) -> QCoro::Task<Result> {
            calls.append(p);
            if (gate && gate->closed)
                co_await qCoro(gate, &ReplyGate::opened);
            // A set failure wins over next and stays in force for later calls until it is cleared.
            if (!failure.isEmpty())
                throw app::session::ReplyFormatError(failure);
            co_return next;
        };
    }
};

// Shared by the whole file because the log callback captures nothing; init empties it.
QStringList logged;

app::core::DevLog recordingLog() {
    return app::core::DevLog([](const app::core::DevLogEntry& e) { logged.append(e.text); });
}

// Rows differ in client code alone: riskReply(3) gives D20000, D20001 and D20002, with the other
// fields at their defaults.
RiskSummaryResult riskReply(int rows) {
    RiskSummaryResult r;
    r.success = true;
    for (int i = 0; i < rows; ++i)
        r.rows.append(RiskSummaryRow{QString("D2000%1").arg(i)});
    return r;
}

} // namespace

class TestDealerLists : public QObject {
    Q_OBJECT

    FakeFetch<RiskSummaryResult> risk;
    FakeFetch<FutureExpireResult> expiry;
    app::accounts::FixedAccountSource accounts;
    app::ui_kit::columns::MemoryColumnLayoutStore layouts;
    bool online = true;
    QStringList cookiesCopied;

    // The callbacks point back into this fixture, so flipping online also affects a controller
    // that already exists. The layout store is shared as well, which lets a second controller find
    // widths saved by the first.
    std::unique_ptr<RiskSummaryController> riskController() {
        RiskSummaryDeps d;
        d.fetch = risk.fn();
        d.path = "/p/client/risk-summary";
        d.networkAvailable = [this] { return online; };
        d.copyCookiesTo = [this](const QString& path) { cookiesCopied.append(path); };
        d.accounts = &accounts;
        d.layouts = &layouts;
        d.log = recordingLog();
        return std::make_unique<RiskSummaryController>(d);
    }
    // Uses the same layout store as the risk controller, so the two screens' widths stay apart
    // only if they are saved under different keys.
    std::unique_ptr<FutureExpireController> expiryController() {
        FutureExpireDeps d;
        d.fetch = expiry.fn();
        d.path = "/p/exchange/item-fut-expire";
        d.networkAvailable = [this] { return online; };
        d.copyCookiesTo = [this](const QString& path) { cookiesCopied.append(path); };
        d.layouts = &layouts;
        d.log = recordingLog();
        return std::make_unique<FutureExpireController>(d);
    }

private slots:
    // Assigning {} also resets the gate pointer, which matters because the gates are locals of
    // single tests and are gone by the next one. The layout store is left as it is, so saved
    // widths carry over from test to test.
    void init() {
        risk = {};
        expiry = {};
        online = true;
        cookiesCopied.clear();
        logged.clear();
        accounts.setList({true, {"D20012", "D20001", "XD2001", "D2001"}, {}});
    }

    void riskSummaryReader() {
        // The header names nine columns and leaves out the account percent. Text and numeric cells
        // are mixed to show that both end up as strings.
        const RiskSummaryResult r = parseRiskSummaryResponse(
            tabular({"client_code", "party_name", "agent_code", "agent_name", "ledger_bal",
                     "net_worth", "total_cash", "lev_per", "open_pos"},
                    {{"D20001", "Dealer client 1", "DEALER01", "Bilal", -1500.5, "2000", "10", 12.5,
                      3000}}));
        QVERIFY(r.success);
        QCOMPARE(r.rows.size(), 1);
        const RiskSummaryRow& row = r.rows.first();
        QCOMPARE(row.clientCode, QString("D20001"));
        QCOMPARE(row.ledgerBalance, QString("-1500.5")); // a number read as its text
        QCOMPARE(row.leveragePercent, QString("12.5"));
        QCOMPARE(row.openPositions, QString("3000"));
        QCOMPARE(row.accountPercent, QString("0")); // absent
        // Without header or data: no rows; the message is kept.
        const RiskSummaryResult none =
            parseRiskSummaryResponse({{"success", false}, {"msg", "No data"}});
        // A reply with neither header nor data must still be readable, since a refusal may carry
        // nothing but its message.
        QVERIFY(!none.success);
        QVERIFY(none.rows.isEmpty());
        QCOMPARE(none.msg, QString("No data"));
    }

    // Blank means blank after trimming, so a single space for the dealer sends no key. The account
    // is trimmed and put in upper case, the dealer is trimmed but keeps its case, and the percent
    // keeps its digits only, so "4x5" becomes 45.
    void riskSummaryRequestCarriesOnlyFilledFilters_data() {
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("dealer");
        QTest::addColumn<QString>("percent");
        QTest::addColumn<QJsonObject>("query");
        QTest::newRow("nothing") << ""
                                 << " "
                                 << "" << QJsonObject{};
        QTest::newRow("only account %") << ""
                                        << ""
                                        << "40" << QJsonObject{{"accountPercent", "40"}};
        QTest::newRow("account trimmed, upper case") << "  d20001 "
                                                     << ""
                                                     << "" << QJsonObject{{"clientCode", "D20001"}};
        QTest::newRow("all three")
            << "d1"
            << " dealer01 "
            << "4x5"
            << QJsonObject{
                   {"clientCode", "D1"}, {"dealerCode", "dealer01"}, {"accountPercent", "45"}};
    }
    void riskSummaryRequestCarriesOnlyFilledFilters() {
        QFETCH(QString, account);
        QFETCH(QString, dealer);
        QFETCH(QString, percent);
        QFETCH(QJsonObject, query);
        auto c = riskController();
        c->setAccountText(account);
        c->setDealerText(dealer);
        c->setAccountPercentText(percent);
        risk.next = riskReply(2);
        // The spy has to be attached before the load, or the signal sent during it would be
        // missed.
        QSignalSpy focus(c.get(), &RiskSummaryController::accountFocusRequested);
        QCoro::waitFor(c->loadRiskSummary());
        QCOMPARE(risk.calls.size(), 1);
        QCOMPARE(risk.calls.first().path, QString("/p/client/risk-summary"));
        // Comparing the complete object catches an extra empty filter as well as a missing one.
        QCOMPARE(*risk.calls.first().body, query);
        QCOMPARE(cookiesCopied, QStringList{"/p/client/risk-summary"});
        QCOMPARE(c->result().rows.size(), 2);
        QCOMPARE(c->version(), 1);
        QCOMPARE(focus.count(), 1);
        QVERIFY(!c->busy());
    }

    // Covers both ways a load can fail, a reply with success false and an exception from the
    // fetch. Either sets the error text and leaves the three rows and the version of the last good
    // load untouched.
    void riskSummaryFailuresKeepTheRows() {
        auto c = riskController();
        risk.next = riskReply(3);
        QCoro::waitFor(c->loadRiskSummary());
        risk.next = RiskSummaryResult{false, {}, "Session expired"};
        QCoro::waitFor(c->loadRiskSummary());
        QCOMPARE(c->errorText(), QString("Risk Summary Session expired"));
        QCOMPARE(c->result().rows.size(), 3);
        QCOMPARE(c->version(), 1);
        risk.failure = "RiskSummary The server took too long to respond.";
        QCoro::waitFor(c->loadRiskSummary());
        // The exception text already starts with "RiskSummary", and the screen title goes in front
        // of it unchanged, hence the doubled name. The log line uses the unspaced name as its
        // prefix instead.
        QCOMPARE(c->errorText(),
                 QString("Risk Summary RiskSummary The server took too long to respond."));
        QVERIFY(logged.contains("RiskSummary RiskSummary The server took too long to respond."));
        QCOMPARE(c->result().rows.size(), 3);
        QVERIFY(!c->busy());
        // Offline: nothing is asked and nothing is said; the error of the last press is gone.
        online = false;
        QCoro::waitFor(c->loadRiskSummary());
        // The three calls are the good load, the refusal and the exception; the offline press adds
        // none. The failure text is still set, so a fetch here would also have shown up as an
        // error.
        QCOMPARE(risk.calls.size(), 3);
        QCOMPARE(c->errorText(), QString());
        QVERIFY(!c->busy());
    }

    void aSecondGetWhileBusyDoesNothing() {
        auto c = riskController();
        ReplyGate gate;
        gate.closed = true;
        // Points at a local of this test; init drops the pointer before another test can fetch.
        risk.gate = &gate;
        risk.next = riskReply(1);
        // A QCoro task starts running when it is called, so by the next line the request has
        // already reached the closed gate. The task is kept in a variable so that it can be
        // finished later.
        auto first = c->loadRiskSummary();
        QVERIFY(c->busy());
        // This wait returns while the gate is still closed, which shows that the second call ends
        // at once and does not queue behind the first.
        QCoro::waitFor(c->loadRiskSummary());
        QCOMPARE(risk.calls.size(), 1);
        gate.open();
        QCoro::waitFor(std::move(first));
        QCOMPARE(c->version(), 1);
        QVERIFY(!c->busy());
    }

    // The tone travels as an int, so the enum needs no registration as a Qt metatype.
    void riskSummaryCells_data() {
        QTest::addColumn<QString>("ledger");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("tone");
        QTest::newRow("negative") << "-1234.5"
                                  << "-1,234.50" << int(CellTone::loss);
        QTest::newRow("positive with commas") << "1,000"
                                              << "1,000.00" << int(CellTone::gain);
        QTest::newRow("zero") << "0"
                              << "0.00" << int(CellTone::plain);
        QTest::newRow("zero with decimals") << "0.00"
                                            << "0.00" << int(CellTone::plain);
        QTest::newRow("not a number") << "n/a"
                                      << "n/a" << int(CellTone::plain);
    }
    // The same text goes into ledger balance and net worth, so one table of cases checks the
    // format and colour rule on the first and the colour on the second.
    void riskSummaryCells() {
        QFETCH(QString, ledger);
        QFETCH(QString, shown);
        QFETCH(int, tone);
        RiskSummaryRow row;
        row.clientCode = "D20001";
        row.ledgerBalance = ledger;
        row.netWorth = ledger;
        // Negative on purpose: a coloured column would show this as a loss.
        row.totalCash = "-5";
        row.openPositions = "12345.9";
        row.leveragePercent = "12.50";
        // The qualified name is needed because this test function has the same name and would hide
        // the free function.
        const TextGridRow cells = app::portfolio::riskSummaryCells(row);
        // Cells and columns are matched by position, so a column added to one list and not to the
        // other would shift or drop values.
        QCOMPARE(cells.size(), riskSummaryColumns().size());
        QVERIFY(cells.at(0).bold);
        QCOMPARE(cells.at(4).text, shown);
        QCOMPARE(int(cells.at(4).tone), tone);
        QCOMPARE(int(cells.at(5).tone), tone);
        QCOMPARE(int(cells.at(6).tone), int(CellTone::plain)); // total cash is never coloured
        QCOMPARE(cells.at(7).text, QString("12.50"));          // as received
        QCOMPARE(cells.at(8).text, QString("12,345"));         // quantity, floored
    }

    // Pins the order of the columns, which the cell tests rely on when they use bare indexes, and
    // the sum of the default widths.
    void riskSummaryColumnTable() {
        QStringList titles;
        double total = 0;
        for (const auto& c : riskSummaryColumns()) {
            titles << c.title;
            total += c.defaultWidth;
        }
        QCOMPARE(titles, (QStringList{"Client", "Party Name", "Agent", "Agent Name", "Ledger Bal",
                                      "Net Worth", "Total Cash", "Lev %", "Open Pos", "Acc %"}));
        QCOMPARE(total, 1260.0);
        // Agent Name at 3 is the last of the text columns and Ledger Bal at 4 the first of the
        // amounts, so alignment changes between them.
        QVERIFY(!riskSummaryColumns().at(3).rightAligned &&
                riskSummaryColumns().at(4).rightAligned);
    }

    void riskSummaryAccountSuggestions() {
        auto c = riskController();
        // The blanks and the lower case are ignored. D20001 is in the list but drops out, because
        // "D2001" does not occur in it.
        QCOMPARE(c->riskSummaryAccountSuggestions(" d2001 "),
                 (QStringList{"D2001", "D20012", "XD2001"}));
        QVERIFY(c->riskSummaryAccountSuggestions("").isEmpty());
        // The first field marks the list as unavailable. D2001 would match "D2", so the empty
        // answer comes from that flag and not from the text.
        accounts.setList({false, {"D2001"}, {}});
        QVERIFY(c->riskSummaryAccountSuggestions("D2").isEmpty()); // list not available
    }

    void widthsAreClampedSavedAndRestored() {
        auto c = riskController();
        TextGridWidths& w = c->widths();
        // Expects the default width, which holds as long as no earlier test has saved one for this
        // column in the shared store.
        QCOMPARE(w.width(1), 220.0);
        w.setWidth(1, 20);
        QCOMPARE(w.width(1), 60.0);
        w.setWidth(2, 900);
        QCOMPARE(w.width(2), 500.0);
        // What is stored is the clamped 500, not the requested 900, and the key is the column
        // title rather than its index.
        QCOMPARE(layouts.readTableColumnWidths("riskSummary").value("Agent"), 500.0);
        // The next start of the screen reads them back.
        auto again = riskController();
        // Column 1 comes back as saved, while column 0 was never resized and so has its default of
        // 100.
        QCOMPARE(again->widths().width(1), 60.0);
        QCOMPARE(again->widths().width(0), 100.0);
        // Future Expire keeps its own.
        QCOMPARE(expiryController()->widths().width(1), 130.0);
    }

    void futureExpireReader() {
        const FutureExpireResult r = parseFutureExpireResponse(
            tabular({"client_code", "item_symbol", "expiry_days", "last_trading_date", "net_qty"},
                    {{"D20001", "OGDC-JAN", 3, "29-Jan-2027", "-500"}}));
        QVERIFY(r.success);
        QCOMPARE(r.rows.first().expiryDays, QString("3"));
        // The reply has no column for this quantity, and a missing quantity reads as "0" rather
        // than as empty text.
        QCOMPARE(r.rows.first().cdcQty, QString("0"));
        QCOMPARE(r.rows.first().netQty, QString("-500"));
        // Only the value true is success.
        QVERIFY(!parseFutureExpireResponse({{"success", "true"}}).success);
    }

    // The cases sit on the edges of the bands: up to 3 days is a loss, 4 to 7 a warning, and 8 or
    // more plain. Blanks around the number are ignored, but "5.0" is not read as a whole number
    // and stays plain although 5 lies in the warning band.
    void expiryDaysTone_data() {
        QTest::addColumn<QString>("days");
        QTest::addColumn<int>("tone");
        QTest::newRow("negative") << "-1" << int(CellTone::loss);
        QTest::newRow("0") << "0" << int(CellTone::loss);
        QTest::newRow("3 with blanks") << " 3 " << int(CellTone::loss);
        QTest::newRow("4") << "4" << int(CellTone::warning);
        QTest::newRow("7") << "7" << int(CellTone::warning);
        QTest::newRow("8") << "8" << int(CellTone::plain);
        QTest::newRow("5.0") << "5.0" << int(CellTone::plain);
        QTest::newRow("empty") << "" << int(CellTone::plain);
    }
    void expiryDaysTone() {
        QFETCH(QString, days);
        QFETCH(int, tone);
        // The rule is checked on its own and then through the finished cell, so a row builder that
        // stopped using it would be noticed.
        QCOMPARE(int(app::portfolio::expiryDaysTone(days)), tone);
        FutureExpireRow row;
        row.expiryDays = days;
        QCOMPARE(int(futureExpireCells(row).at(2).tone), tone);
    }

    // Twelve rows are spread over the five clients A to E, so positions and clients have to
    // differ. Of the net quantities, 1,000 and -250 give 750, "abc" is passed over and the other
    // nine are zero.
    void futureExpireTotals() {
        QList<FutureExpireRow> rows;
        const QStringList clients = {"A", "B", "A", "C", "D", "E", "E", "A", "B", "C", "D", "E"};
        for (const QString& c : clients)
            rows.append(FutureExpireRow{c, "X-JAN", "5", "", "0", "0", "0", "0"});
        rows[0].netQty = "1,000";
        rows[1].netQty = "-250";
        rows[2].netQty = "abc";
        const FutureExpireTotals t = app::portfolio::futureExpireTotals(rows);
        QCOMPARE(t.positions, 12);
        QCOMPARE(t.clients, 5);
        QCOMPARE(t.totalNetQty, QString("750"));
        QCOMPARE(futureExpireCells(rows[0]).at(7).text, QString("1,000"));
    }

    void futureExpireLoads() {
        auto c = expiryController();
        QCOMPARE(c->emptyText(), FutureExpireController::kLoading);
        expiry.next = FutureExpireResult{true, {FutureExpireRow{"D1"}}, {}};
        QCoro::waitFor(c->loadFutureExpiry());
        // The number of days is sent as text, and the comparison would fail for a JSON number 10.
        QCOMPARE(*expiry.calls.first().body, (QJsonObject{{"numberOfDays", "10"}}));
        QCOMPARE(expiry.calls.first().path, QString("/p/exchange/item-fut-expire"));
        QVERIFY(c->hasLoaded());
        QCOMPARE(c->version(), 1);
        expiry.next = FutureExpireResult{true, {}, {}};
        QCoro::waitFor(c->loadFutureExpiry());
        // After a successful empty reply the text changes from loading to none, so the two states
        // can be told apart on an empty grid.
        QCOMPARE(c->emptyText(), FutureExpireController::kNone);

        expiry.next = FutureExpireResult{false, {}, "Not allowed"};
        QCoro::waitFor(c->loadFutureExpiry());
        QCOMPARE(c->errorText(), QString("Future Expire Not allowed"));
        expiry.failure = "FutureExpire No connection";
        QCoro::waitFor(c->loadFutureExpiry());
        QCOMPARE(c->errorText(), QString("Future Expire FutureExpire No connection"));
        QVERIFY(logged.contains("FutureExpire FutureExpire No connection"));
        // Two of the four loads succeeded, the empty one included, and each raised the version by
        // one; the refusal and the exception did not.
        QCOMPARE(c->version(), 2);
        QVERIFY(!c->isLoading());
    }

    void futureExpireOfflineAndOverlap() {
        auto c = expiryController();
        online = false;
        QCoro::waitFor(c->loadFutureExpiry());
        QVERIFY(expiry.calls.isEmpty());
        QCOMPARE(c->errorText(), QString());
        // An offline attempt doesn't count as a load, so the screen keeps its initial text instead
        // of claiming that there are no positions.
        QCOMPARE(c->emptyText(), FutureExpireController::kLoading);
        online = true;
        ReplyGate gate;
        gate.closed = true;
        expiry.gate = &gate;
        expiry.next = FutureExpireResult{true, {}, {}};
        auto first = c->loadFutureExpiry();
        QVERIFY(c->isLoading());
        QVERIFY(c->emptyText().isEmpty()); // the spinner
        // Returns with the first request still held at the gate, so an overlapping call is dropped
        // rather than queued.
        QCoro::waitFor(c->loadFutureExpiry());
        QCOMPARE(expiry.calls.size(), 1);
        gate.open();
        QCoro::waitFor(std::move(first));
        QVERIFY(c->hasLoaded());
    }
};

// No widgets are created here, so the core application with its event loop is enough and no
// display is needed.
QTEST_GUILESS_MAIN(TestDealerLists)
#include "test_dealer_lists.moc"
