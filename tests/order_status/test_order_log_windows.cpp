/*
 * Drives the trade, activity, consolidated and outstanding log controllers without a window: tests
 * fill a StoresFixture, build a controller over its stores and read back rows, cells and totals.
 * The cancel tests use CancelFixture, where ticked rows go through sendBulk and leave one outcome
 * for each order, and answers come back through the handler to change it. Typed filter text waits
 * for a refresh or a market change, and a refresh also drops the ticks. A test that needs both a
 * filter and ticks must therefore apply the filter through the market.
 */
#include "app/order_status/desktop_order_status_handler.h"
#include "app/order_status/logs/activity_log_controller.h"
#include "app/order_status/logs/consolidated_log_controller.h"
#include "app/order_status/logs/outstanding_log_controller.h"
#include "app/order_status/logs/trade_log_controller.h"
#include "app/order_status/order_status_parser.h"
#include "app/ui_kit/columns/column_layout_store.h"
#include "log_window_fixture.h"

#include <QtTest>

using namespace app::order_status;

namespace {

// A fill step: house id, side ("1" buy, "2" sell), account, symbol, cumulative and own quantity,
// price, status.
QString fill(const QString& id, const QString& side, const QString& account, const QString& symbol,
             int cum, int own, const QString& price, const QString& status = "2") {
    // QString::arg fills the lowest-numbered markers still left, so the chain must run in marker
    // order: the four strings take %1 to %4, cum %5, own %6, price and status %7 and %8, and the
    // last digit of cum %9. An id H1 with cum 40 gives 11=H1, 37=EH1, 14=40 and a time ending in
    // 10:00:00. Cumulative quantities that are multiples of ten thus share one time.
    return QStringLiteral(
               "11=%1|37=E%1|54=%2|448=%3|452=5|55=%4|14=%5|32=%6|31=%7|39=%8|150=F|38=100|"
               "1180=REG|9010=T1|60=20260105-10:00:0%9")
        .arg(id, side, account, symbol)
        .arg(cum)
        .arg(own)
        .arg(price, status)
        .arg(cum % 10);
}

// Collects one column from top to bottom, so a single comparison checks both which rows a filter
// leaves and their order.
QStringList columnTexts(const LogWindowController& c, int column) {
    QStringList out;
    for (int r = 0; r < c.rowCount(); ++r)
        out << c.cell(r, column).text;
    return out;
}

// The ports carry bare pointers to the fixture's store and to the layout store, so both must
// outlive the controller. The tests declare them before it, and locals are destroyed in reverse
// order.
LogWindowController::Ports portsOf(StoresFixture& f, app::ui_kit::columns::ColumnLayoutStore* s,
                                   const QString& user = {}) {
    LogWindowController::Ports p;
    p.activity = &f.activity;
    p.layouts = s;
    p.currentUserId = user;
    return p;
}

} // namespace

class TestOrderLogWindows : public QObject {
    Q_OBJECT
private slots:
    void consolidatedTotals_data();
    void consolidatedTotals();
    void consolidatedOutstandingSkipsEmptyOrders();
    void tradeRowsValuesAndCells();
    void activityStatusesAndChips();
    void filtersApplyOnRefreshMarketAtOnce();
    void singleAccountPrefillsAndWidthsAreClamped();
    void cancelAllNeedsAPinAndCountsTheTicked();
    void bulkCancelSendsBatchesAndFollowsEachOrdersAnswers();
    void bulkCancelRefusals_data();
    void bulkCancelRefusals();
    void cancelUntouchedByAnotherOrdersReply_data();
    void cancelUntouchedByAnotherOrdersReply();
    void finalAnswerWins_data();
    void finalAnswerWins();
};

void TestOrderLogWindows::consolidatedTotals_data() {
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<QStringList>("lines");  // account symbol buyQty buyAmt sellQty sellAmt netRate
    QTest::addColumn<QStringList>("totals"); // account buyQty buyAmt netQty netAmt

    // 40 at 10 and 60 at 11 make 400 + 660 = 1060, and 1060 / 100 gives the rate 10.60. Taking the
    // cumulative 100 of the second step instead of its own 60 would count the first 40 twice.
    QTest::newRow("partial fills add their own quantities")
        << QStringList{fill("H1", "1", "C1", "OGDC", 40, 40, "10", "1"),
                       fill("H1", "1", "C1", "OGDC", 100, 60, "11")}
        << QStringList{"C1 OGDC 100 1060.0000 0 0.0000 10.60"}
        << QStringList{"C1 100 1060.00 100 1060.00"};
    // The net quantity is 100 - 40 = 60 and the net amount 1000 - 480 = 520, so the rate is 520 /
    // 60, shown as 8.67.
    QTest::newRow("buys and sells net out")
        << QStringList{fill("H1", "1", "C1", "OGDC", 100, 100, "10"),
                       fill("H2", "2", "C1", "OGDC", 40, 40, "12")}
        << QStringList{"C1 OGDC 100 1000.0000 40 480.0000 8.67"}
        << QStringList{"C1 100 1000.00 60 520.00"};
    // The cancel repeats the cumulative 30 in tag 14 but carries no own quantity, so the line must
    // stay at 30 x 5 = 150.
    QTest::newRow("a cancel after a part fill adds nothing")
        << QStringList{fill("H1", "1", "C1", "PPL", 30, 30, "5", "1"),
                       "11=H1|37=EH1|54=1|448=C1|452=5|55=PPL|14=30|39=4|150=4|1180=REG|9010=T1"}
        << QStringList{"C1 PPL 30 150.0000 0 0.0000 5.00"} << QStringList{"C1 30 150.00 30 150.00"};
    // The steps arrive as C2 PPL, C1 PPL, C1 HBL, so keeping the arrival order would fail. C1's
    // total joins both of its symbols: 10 + 20 = 30 and 50 + 40 = 90.
    QTest::newRow("accounts and symbols in code order")
        << QStringList{fill("H1", "1", "C2", "PPL", 10, 10, "5"),
                       fill("H2", "1", "C1", "PPL", 10, 10, "5"),
                       fill("H3", "1", "C1", "HBL", 20, 20, "2")}
        << QStringList{"C1 HBL 20 40.0000 0 0.0000 2.00", "C1 PPL 10 50.0000 0 0.0000 5.00",
                       "C2 PPL 10 50.0000 0 0.0000 5.00"}
        << QStringList{"C1 30 90.00 30 90.00", "C2 10 50.00 10 50.00"};
    // With a net quantity of 10 - 10 = 0 there is nothing to divide by, so the rate reads 0.00,
    // while the net amount still shows 100 - 120 = -20.00.
    QTest::newRow("equal buys and sells: no net rate")
        << QStringList{fill("H1", "1", "C1", "OGDC", 10, 10, "10"),
                       fill("H2", "2", "C1", "OGDC", 10, 10, "12")}
        << QStringList{"C1 OGDC 10 100.0000 10 120.0000 0.00"}
        << QStringList{"C1 10 100.00 0 -20.00"};
}

void TestOrderLogWindows::consolidatedTotals() {
    QFETCH(QStringList, events);
    QFETCH(QStringList, lines);
    QFETCH(QStringList, totals);
    StoresFixture f;
    f.events(events);
    ConsolidatedLogController c(ConsolidatedLogController::Kind::Trade, &f.activity, &f.outstanding,
                                portsOf(f, nullptr));
    QStringList gotLines, gotTotals;
    // Joining the fields into strings lets one comparison cover grouping, order and number format:
    // line amounts carry four decimals, account totals two.
    for (const ConsolidatedAccountGroup& g : c.groups()) {
        for (const ConsolidatedLine& l : g.lines)
            gotLines << QStringList{l.account, l.symbol,  l.buyQty, l.buyAmt,
                                    l.sellQty, l.sellAmt, l.netRate}
                            .join(' ');
        gotTotals << QStringList{g.account, g.buyQty, g.buyAmt, g.netQty, g.netAmt}.join(' ');
    }
    QCOMPARE(gotLines, lines);
    QCOMPARE(gotTotals, totals);
    // The strip counts data lines, not the TOTAL lines that follow each account.
    QCOMPARE(c.totals().first().value, QString::number(lines.size()));
    // Each account adds one TOTAL row to its data rows. Three lines over two accounts give five
    // rows, the last of them the second account's total.
    QCOMPARE(c.rowCount(), int(lines.size() + totals.size()));
    QVERIFY(c.isTotalRow(c.rowCount() - 1));
    QCOMPARE(c.cell(c.rowCount() - 1, 2).text, QStringLiteral("TOTAL"));
}

void TestOrderLogWindows::consolidatedOutstandingSkipsEmptyOrders() {
    StoresFixture f;
    f.working({{"H1", "E1", "BUY", "C1", "OGDC", "100", "10", "T1"},
               {"H2", "E2", "BUY", "C1", "OGDC", "0", "10", "T1"},
               {"H3", "E3", "SELL", "C1", "OGDC", "40", "12", "T1"}});
    // H2 has quantity 0 and must leave the sums alone. 100 bought at 10 and 40 sold at 12 net to
    // 60 and 1000 - 480 = 520. One line and its TOTAL make up the window, so the cell checks below
    // use rows 0 and 1.
    ConsolidatedLogController c(ConsolidatedLogController::Kind::Outstanding, &f.activity,
                                &f.outstanding, portsOf(f, nullptr));
    QCOMPARE(c.groups().size(), 1);
    const ConsolidatedLine& l = c.groups().first().lines.first();
    QCOMPARE(l.buyQty, QStringLiteral("100"));
    QCOMPARE(l.netQty, QStringLiteral("60"));
    QCOMPARE(l.netAmt, QStringLiteral("520.0000"));
    QCOMPARE(l.netRate, QStringLiteral("8.67"));
    // Net columns follow the sign of the net amount; amounts show grouped with two decimals.
    QCOMPARE(c.cell(0, 11).tone, SideTone::Buy);
    QCOMPARE(c.cell(0, 11).text, QStringLiteral("520.00"));
    QCOMPARE(c.cell(1, 4).text, QString()); // a TOTAL line keeps its rate cells blank
    QVERIFY(c.cell(1, 4).keepBlank);
}

void TestOrderLogWindows::tradeRowsValuesAndCells() {
    StoresFixture f;
    f.events({fill("H1", "1", "C1", "OGDC", 100, 100, "12.5"),
              fill("H2", "2", "C1", "OGDC", 10, 10, "1,000"),
              "11=H3|37=E3|54=1|448=C1|452=5|55=OGDC|39=4|150=4|1180=REG|9010=T1",
              "11=H4|37=E4|54=1|448=C1|452=5|55=OGDC|39=8|150=8|1180=REG|9010=T1"});
    TradeLogController c(f.activity, portsOf(f, nullptr));
    // Cancels and rejects are no trades; the newest fill comes first.
    QCOMPARE(c.rowCount(), 2);
    // Row 0 is H2, the sell, and row 1 is H1, the buy; the cell checks below rely on this order.
    QCOMPARE(columnTexts(c, 4), (QStringList{"H2", "H1"}));
    // H1 alone makes up the buy value: 100 x 12.5 = 1250.
    QCOMPARE(c.buyValue(), 1250.0);
    // A price with a grouping comma counts 0 in the value but shows formatted.
    QCOMPARE(c.sellValue(), 0.0);
    QCOMPARE(c.cell(0, 7).text, QStringLiteral("1,000.00"));
    QCOMPARE(c.cell(1, 12).text, QStringLiteral("1,250"));
    // The Action column says what happened, not the status code.
    QCOMPARE(columnTexts(c, 10), (QStringList{"FILLED", "FILLED"}));
    QCOMPARE(c.cell(1, 12).tone, SideTone::Buy);
    // 1250 / 1000 = 1.25 is shown with one decimal as 1.3K, while zero gets neither a decimal nor
    // a suffix.
    QCOMPARE(formatCompactLocaleNumber(c.buyValue()), QStringLiteral("1.3K"));
    QCOMPARE(formatCompactLocaleNumber(0), QStringLiteral("0"));
    QCOMPARE(c.totals().at(2).label, QStringLiteral("Sold Records"));
    QCOMPARE(c.totals().at(2).value, QStringLiteral("1"));
}

void TestOrderLogWindows::activityStatusesAndChips() {
    StoresFixture f;
    // Tag 39 decides the status text: 8 reads REJECTED, F reads FILLED, and M leaves the cell
    // empty. The rows run newest first, so H4 is row 0 and H1 is row 3.
    f.events({"11=H1|37=E1|54=1|448=C1|452=5|55=OGDC|39=8|38=1200|1180=REG|9010=T1",
              "11=H2|37=E2|54=5|448=C1|452=5|55=OGDC|39=F|38=1,200.7|1180=REG|9010=T1",
              "11=H3|37=E3|54=2|448=C1|452=5|55=OGDC|39=8|38=5|1180=REG|9010=T1",
              "11=H4|37=E4|54=2|448=C1|452=5|55=OGDC|39=M|38=5|1180=REG|9010=T1"});
    // The callback answers for the theme; false gives the dark one here. buyRowStatusColour below
    // takes the same flag directly, and true turns the reject colour from white to black.
    ActivityLogController c(f.activity, portsOf(f, nullptr), [] { return false; });
    QCOMPARE(columnTexts(c, 6), (QStringList{"", "REJECTED", "FILLED", "REJECTED"}));
    // Quantities show as whole, grouped numbers: 1200 becomes 1,200, and 1,200.7 loses its
    // fraction and is not rounded up to 1,201.
    QCOMPARE(c.cell(3, 9).text, QStringLiteral("1,200"));
    QCOMPARE(c.cell(2, 9).text, QStringLiteral("1,200"));
    // A buy row's reject is white on the dark theme; a sell row's is (211,78,37).
    QCOMPARE(c.cell(3, 6).argb, std::optional<quint32>(0xFFFFFFFF));
    QCOMPARE(c.cell(1, 6).argb, std::optional<quint32>(0xFFD34E25));
    QCOMPARE(buyRowStatusColour("8", true), std::optional<quint32>(0xFF000000));
    // Only "Sell": the short sell and the buy rows go, and no row counts as a buy.
    for (const char* side : {"BUY", "LBUY", "SHORT SELL", "LSELL"})
        c.toggleSide(side);
    // The chips start switched on and toggleSide flips one of them, so four flips leave SELL
    // alone.
    QCOMPARE(columnTexts(c, 4), (QStringList{"H4", "H3"}));
    QCOMPARE(c.buyCount(), 0);
    // No chip at all filters as little as all five.
    c.toggleSide("SELL");
    QCOMPARE(c.rowCount(), 4);
}

void TestOrderLogWindows::filtersApplyOnRefreshMarketAtOnce() {
    StoresFixture f;
    f.events({"11=H1|37=E1|54=1|448=C1|452=5|55=OGDC|39=0|1180=REG|9010=T1",
              "11=H2|37=E2|54=1|448=C2|452=5|55=PPL|39=0|1180=FUT|9010=T2"});
    ActivityLogController c(f.activity, portsOf(f, nullptr, "T1"));
    // The Trader filter starts with the signed-in user: the other terminal's order is hidden.
    QCOMPARE(columnTexts(c, 4), QStringList{"H1"});
    // A text of blanks must mean no trader filter at all, not a trader whose name is a blank:
    // after the refresh the orders of both T1 and T2 show.
    c.setTraderText(" ");
    QCOMPARE(c.rowCount(), 1); // typing alone changes nothing
    QSignalSpy focus(&c, &LogWindowController::accountFocusRequested);
    c.refreshLogWindow();
    QCOMPARE(c.rowCount(), 2);
    QCOMPARE(focus.count(), 1);
    // Typed in lower case on purpose; it must still find PPL once it applies.
    c.setSymbolText("ppl");
    QCOMPARE(c.rowCount(), 2);
    c.setMarketCode("REG"); // the market applies at once, with the symbol typed before it
    // No order matches both filters: H1 is on REG but is OGDC, H2 is PPL but on FUT. One row here
    // would mean that the market applied without the symbol.
    QCOMPARE(c.rowCount(), 0);
    c.setMarketCode("FUT");
    QCOMPARE(columnTexts(c, 4), QStringList{"H2"});
    // A new step in the store shows without Refresh.
    f.events({"11=H5|37=E5|54=1|448=C2|452=5|55=PPL|39=0|1180=FUT|9010=T2"});
    QCOMPARE(columnTexts(c, 4), (QStringList{"H5", "H2"}));
}

void TestOrderLogWindows::singleAccountPrefillsAndWidthsAreClamped() {
    StoresFixture f;
    app::ui_kit::columns::MemoryColumnLayoutStore layouts;
    layouts.saveTableColumnWidths("tradeLog", {{"Scrip", 130}});
    TradeLogController c(f.activity, portsOf(f, &layouts));
    QCOMPARE(c.columnWidth(2), 130);
    // This column has no saved width, so it shows its default.
    QCOMPARE(c.columnWidth(3), 158);
    c.setLogColumnWidth("Scrip", 20);
    QCOMPARE(c.columnWidth(2), 50);
    c.setLogColumnWidth("Time", 900);
    // Read from the store, because the clamped width is also the one that must be saved. The two
    // calls show both ends of the range: 20 is raised to 50 and 900 is cut to 400.
    QCOMPARE(layouts.readTableColumnWidths("tradeLog").value("Time"), 400.0);
    // A client list with a single account fills in the account and applies it: the counter reads 1
    // although the test asks for no refresh.
    f.clientList({"C7"});
    QCOMPARE(c.filters().accountText, QStringLiteral("C7"));
    QCOMPARE(c.filters().refreshCounter, 1);
    // A typed account is never replaced.
    TradeLogController typed(f.activity, portsOf(f, nullptr));
    // This controller is built after the list came in, so it has to take C7 while it is
    // constructed, without a signal to prompt it.
    QCOMPARE(typed.filters().accountText, QStringLiteral("C7"));
    typed.setAccountText("C9");
    // Raised by hand to give the prefill another chance with the same list; the typed C9 must
    // survive it.
    Q_EMIT f.activity.clientListChanged();
    QCOMPARE(typed.filters().accountText, QStringLiteral("C9"));
}

namespace {

// Two regular orders and one stop-limit order behind an outstanding log whose ports record what
// they are asked. The lambdas capture this and the controller follows the handler, so c is
// declared last: members are destroyed in reverse order, and c goes while the things it uses still
// exist.
struct CancelFixture : StoresFixture {
    QStringList toasts;
    QList<QStringList> batches; // the exchange ids of each bulk message handed to the socket
    QList<int> asked;
    int remembered = 0;
    bool online = true;
    // Ids whose message the socket does not take, and the outcome it reports for them.
    QHash<QString, CancelOutcome::State> refuseAtSend;
    DesktopOrderStatusHandler handler{queue, nullptr, nullptr, [] { return QStringLiteral("T1"); }};
    std::unique_ptr<OutstandingLogController> c;

    CancelFixture() {
        working({{"H1", "E1", "BUY", "C1", "OGDC", "10", "5", "T1"},
                 {"H2", "E2", "SELL", "C1", "PPL", "10", "5", "T1"},
                 {"H3SL", "E3SLO", "BUY", "C1", "HBL", "10", "5", "T1"}});
        OutstandingLogController::CancelPorts p;
        p.connected = [this] { return online; };
        // As the desktop's port does: regular ids in one message, stop-limit ids in the next.
        p.sendBulk = [this](const QList<OutstandingOrderRow>& rows, const QString& pin) {
            // An id ending in SLO goes to the second list, so E1, E2 and E3SLO give the batches
            // [E1, E2] and [E3SLO], each in the order the rows came in. An empty list makes no
            // message.
            QStringList regular, stopLimit;
            for (const OutstandingOrderRow& r : rows)
                (r.exchangeOrderId.endsWith("SLO") ? stopLimit : regular) << r.exchangeOrderId;
            QList<CancelBatch> out;
            for (const QStringList& ids : {regular, stopLimit}) {
                if (ids.isEmpty())
                    continue;
                // A batch is answered as a whole, and one that is turned down never reaches
                // batches, so sent() lists only the ids that went out.
                if (pin != "1234") {
                    out.append({ids, {CancelOutcome::Refused, "bad pin"}});
                    continue;
                }
                // Only the first id of a batch is looked up, so an entry in refuseAtSend takes
                // effect when it names that id, and it then stops the whole batch. E3SLO qualifies
                // as the only stop-limit order.
                const auto refusal = refuseAtSend.constFind(ids.first());
                if (refusal != refuseAtSend.cend()) {
                    out.append({ids, {*refusal, "not sent"}});
                    continue;
                }
                batches << ids;
                out.append({ids, {CancelOutcome::Sent, {}}});
            }
            return out;
        };
        p.applyRemember = [this](const QString&, bool) { ++remembered; };
        p.statusToast = [this](const QString& t) { toasts << t; };
        // Agrees at once, so confirmCancelAll runs through to the send within one call. asked
        // keeps the number that the question named.
        p.confirm = [this](int count, std::function<void()> yes) {
            asked << count;
            yes();
        };
        LogWindowController::Ports ports;
        ports.activity = &activity;
        c = std::make_unique<OutstandingLogController>(outstanding, ports, p);
        // This link lets answer() change the outcomes; the test feeds the handler, never the
        // controller directly.
        c->followOrderAnswers(handler);
    }
    QStringList sent() const {
        QStringList out;
        for (const QStringList& b : batches)
            out << b;
        return out;
    }
    void tickAll() {
        for (int r = 0; r < c->rowCount(); ++r)
            c->setRowChecked(r, true);
    }
    // Row numbers count the filtered rows as shown, so tests look a row up by its exchange id just
    // before they tick it. An order hidden by the filter gives -1.
    int rowOf(const QString& exchangeId) const {
        const QList<OutstandingOrderRow> rows = c->filterOutstandingRows();
        for (int r = 0; r < rows.size(); ++r)
            if (rows.at(r).exchangeOrderId == exchangeId)
                return r;
        return -1;
    }
    QStringList shownIds() const {
        QStringList out;
        for (const OutstandingOrderRow& r : c->filterOutstandingRows())
            out << r.exchangeOrderId;
        return out;
    }
    // An order-status text as the message socket hands it over.
    void answer(const QString& text) { handler.handleOrderStatusDesktop(text); }
    // value() returns a default-made outcome for an id that was never cancelled, so a state read
    // here does not prove that an entry exists; compare the size of cancelOutcomes() for that.
    CancelOutcome::State stateOf(const QString& id) const {
        return c->cancelOutcomes().value(id).state;
    }
};

} // namespace

void TestOrderLogWindows::cancelAllNeedsAPinAndCountsTheTicked() {
    CancelFixture f;
    f.tickAll();
    QVERIFY(f.c->allShownTicked());
    // Three digits are one too few. The toast comes before the question, so asked stays empty.
    f.c->setPinText("123");
    f.c->confirmCancelAll();
    QCOMPARE(f.toasts, QStringList{"Enter your 4-digit PIN to cancel"});
    QVERIFY(f.asked.isEmpty());
    // Two ticked, one hidden by a filter: the question counts both, only the shown one goes.
    f.c->setRowChecked(f.rowOf("E3SLO"), false);
    f.c->setSymbolText("OGDC");
    f.c->setMarketCode("REG"); // recomputes the rows without clearing the ticks
    QCOMPARE(f.c->rowCount(), 1);
    f.c->setPinText("1234");
    f.c->confirmCancelAll();
    // E1 and E2 are ticked, which makes 2, but E2 is PPL and hidden by the OGDC filter, so E1 goes
    // alone.
    QCOMPARE(f.asked, QList<int>{2});
    QCOMPARE(f.sent(), QStringList{"E1"});
    QCOMPARE(f.remembered, 1);
    // Every ticked row hidden: nothing goes.
    f.c->setSymbolText("NONE");
    // The market change puts the typed NONE into effect. A refresh would do that too, but it would
    // clear the ticks, and the case of ticked but hidden rows would be lost.
    f.c->setMarketCode("ALL");
    f.c->confirmCancelAll();
    QCOMPARE(f.toasts.last(), QStringLiteral("No orders selected"));
    QCOMPARE(f.sent().size(), 1);
    // Refresh empties the selection.
    f.c->refreshLogWindow();
    QVERIFY(f.c->selectedOrderKeys().isEmpty());
}

void TestOrderLogWindows::bulkCancelSendsBatchesAndFollowsEachOrdersAnswers() {
    CancelFixture f;
    f.tickAll();
    f.refuseAtSend.insert("E3SLO", CancelOutcome::NotSent);
    f.c->cancelSelectedOrders("1234");
    // The regular orders in one message, in the shown order; the stop-limit one did not go.
    QStringList regular = f.shownIds();
    // Taken from the shown rows instead of being written out, so the batch is held to the window's
    // own order whatever that order is.
    QCOMPARE(regular.size(), 3);
    regular.removeAll("E3SLO");
    QCOMPARE(f.batches, QList<QStringList>{regular});
    QCOMPARE(f.stateOf("E1"), CancelOutcome::Sent);
    QCOMPARE(f.stateOf("E2"), CancelOutcome::Sent);
    QCOMPARE(f.stateOf("E3SLO"), CancelOutcome::NotSent);
    QCOMPARE(f.c->cancelOutcomes().value("E3SLO").error, QStringLiteral("not sent"));
    // One of the two batches went, and that is enough for applyRemember to run, once for the whole
    // press.
    QCOMPARE(f.remembered, 1);
    // A second press sends the ticked rows again, the one that did not go among them.
    f.refuseAtSend.clear();
    f.c->cancelSelectedOrders("1234");
    // One batch comes from the first press and two from the second: E1 and E2 are still ticked and
    // go again although their state was already Sent.
    QCOMPARE(f.batches, (QList<QStringList>{regular, regular, {"E3SLO"}}));
    QCOMPARE(f.stateOf("E3SLO"), CancelOutcome::Sent);
    // Each order's outcome follows the answers about that order only.
    f.answer("11=H1|37=E1|39=4|150=4|9010=T1");
    // 434=1 marks a refused cancel, and the text in tag 58 becomes the reason shown in brackets in
    // the outcome line.
    f.answer("11=H3SL|37=E3SLO|434=1|102=20096|58=Order is not working|9010=T1");
    f.answer("11=H9|37=E9|39=4|150=4|9010=T1"); // an order this window did not cancel
    QCOMPARE(f.stateOf("E1"), CancelOutcome::Cancelled);
    QCOMPARE(f.stateOf("E2"), CancelOutcome::Sent);
    QCOMPARE(f.stateOf("E3SLO"), CancelOutcome::Refused);
    // The answer about E9 must not add a fourth entry.
    QCOMPARE(f.c->cancelOutcomes().size(), 3);
    QCOMPARE(f.c->cancelOutcomeLines(), (QStringList{"E1: cancelled", "E2: cancel sent",
                                                     "E3SLO: refused (Order is not working)"}));
}

void TestOrderLogWindows::bulkCancelRefusals_data() {
    QTest::addColumn<bool>("online");
    QTest::addColumn<QString>("pin");
    QTest::addColumn<QString>("toast");
    QTest::addColumn<int>("remembered");
    // The PIN is the one sendBulk accepts, so the lost connection is the only thing that can stop
    // this cancel.
    QTest::newRow("not connected") << false << "1234"
                                   << "Not connected \u2014 cancel not sent" << 0;
    // sendBulk refuses a PIN other than 1234. The refusal shows in the orders' outcomes, so no
    // toast text is expected.
    QTest::newRow("refused by the checks") << true << "12ab"
                                           << "" << 0;
}

void TestOrderLogWindows::bulkCancelRefusals() {
    QFETCH(bool, online);
    QFETCH(QString, pin);
    QFETCH(QString, toast);
    QFETCH(int, remembered);
    CancelFixture f;
    f.online = online;
    f.tickAll();
    f.c->cancelSelectedOrders(pin);
    QVERIFY(f.sent().isEmpty());
    // value(0) gives an empty string when the list is empty, so a press that raised no toast
    // matches the empty text of its data row.
    QCOMPARE(f.toasts.value(0), toast);
    QCOMPARE(f.remembered, remembered);
    if (online)
        QCOMPARE(f.c->cancelOutcomes().value("E1").state, CancelOutcome::Refused);
}

void TestOrderLogWindows::cancelUntouchedByAnotherOrdersReply_data() {
    // The payload is a bare code for mr and an object for or and br; a QJsonValue column holds
    // either.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QJsonValue>("payload");
    QTest::newRow("a new ticket order's reject code") << "mr" << QJsonValue("20009");
    QTest::newRow("a refusal with its message")
        << "or" << QJsonValue(QJsonObject{{"msg", "Account C9 is not linked to this user"}});
    QTest::newRow("a refusal without a message") << "or" << QJsonValue(QJsonObject{});
    QTest::newRow("a back-office refusal")
        << "br" << QJsonValue(QJsonObject{{"msg", "Order Rejected"}, {"code", "20011"}});
}

void TestOrderLogWindows::cancelUntouchedByAnotherOrdersReply() {
    QFETCH(QString, kind);
    QFETCH(QJsonValue, payload);
    CancelFixture f;
    f.tickAll();
    f.c->cancelSelectedOrders("1234");
    QCOMPARE(f.stateOf("E1"), CancelOutcome::Sent);
    // Another order's reject reaches the window as a reply that names no order.
    QSignalSpy replies(&f.handler, &DesktopOrderStatusHandler::orderReplyReceived);
    f.handler.handleOrderReplyDesktop(kind, payload);
    // Proves that the reply did leave the handler. Without this the Sent checks below would also
    // pass if the reply had been dropped on the way.
    QCOMPARE(replies.size(), 1);
    // With no order named, nothing ties the reply to these cancels. Taking it as their answer
    // would show them as refused while they are still under way.
    for (const QString& id : f.shownIds())
        QCOMPARE(f.stateOf(id), CancelOutcome::Sent);
    // And the exchange's answers about the orders themselves still count.
    f.answer("11=H1|37=E1|39=4|150=4|9010=T1");
    f.answer("11=H2|37=E2|434=1|102=20096|58=Order is not working|9010=T1");
    QCOMPARE(f.stateOf("E1"), CancelOutcome::Cancelled);
    QCOMPARE(f.stateOf("E2"), CancelOutcome::Refused);
    // E1 and E2 had answers of their own; E3SLO had none and must still be waiting.
    QCOMPARE(f.stateOf("E3SLO"), CancelOutcome::Sent);
}

void TestOrderLogWindows::finalAnswerWins_data() {
    QTest::addColumn<QStringList>("answers"); // about E1, in the order they arrive
    // Held as an int, and cast to one in the comparison, so the enum needs no registration with
    // the meta-type system.
    QTest::addColumn<int>("state");
    const QString refused = "11=H1|37=E1|434=1|102=20096|58=Order is not working|9010=T1";
    const QString cancelled = "11=H1|37=E1|39=4|150=4|9010=T1";
    QTest::newRow("refused, then cancelled")
        << QStringList{refused, cancelled} << int(CancelOutcome::Cancelled);
    // The two orders of arrival end alike: a cancellation replaces an earlier refusal, but a
    // refusal never replaces a cancellation.
    QTest::newRow("cancelled, then a late refusal")
        << QStringList{cancelled, refused} << int(CancelOutcome::Cancelled);
    QTest::newRow("refused alone") << QStringList{refused} << int(CancelOutcome::Refused);
    // A part fill of 5 neither confirms nor refuses the cancel, so the outcome stays at Sent.
    QTest::newRow("a fill step answers no cancel")
        << QStringList{"11=H1|37=E1|39=1|150=F|14=5|32=5|31=10|9010=T1"}
        << int(CancelOutcome::Sent);
}

void TestOrderLogWindows::finalAnswerWins() {
    QFETCH(QStringList, answers);
    QFETCH(int, state);
    CancelFixture f;
    f.c->setRowChecked(f.rowOf("E1"), true);
    f.c->cancelSelectedOrders("1234");
    for (const QString& a : answers)
        f.answer(a);
    QCOMPARE(int(f.stateOf("E1")), state);
    // A cancelled order is not put back to waiting by a later press either.
    if (state == CancelOutcome::Cancelled) {
        f.c->cancelSelectedOrders("1234");
        QCOMPARE(f.stateOf("E1"), CancelOutcome::Cancelled);
    }
}

QTEST_GUILESS_MAIN(TestOrderLogWindows)
#include "test_order_log_windows.moc"
