/*
 * Runs the log screens and their controller against replies held in memory. A fixture plugs
 * recording lambdas into the controller's ports: loads append their query and answer from a field
 * the test can change, while toasts, log lines, stored PINs and sent orders are kept for
 * comparison. Some tests talk to the controller directly; others build the Logs tab or the panel
 * under the Order Details form over it and work through tabs, chips, buttons and keys. A smaller
 * fixture adds the home controller for the index slider on top of the tab. Replies must be set
 * before the load that should fetch them, since a port reads its field when it is called.
 */
#include "app/order_status/logs/activity_log_controller.h"
#include "app/page_set/base_page_controller.h"
#include "app/page_set/home_page_controller.h"
#include "app/page_set/logs_page_controller.h"
#include "app/page_set/ui/logs_page.h"
#include "app/page_set/ui/logs_tab_body.h"
#include "app/page_set/ui/order_details_logs_panel.h"
#include "app/ui_kit/display_rules/display_rules.h"
#include "app/ui_kit/ui/common/theme_colors.h"
#include "app/ui_kit/ui/controls/all_page_suggestion_field.h"
#include "app/ui_kit/ui/controls/index_cards.h"
#include "app/ui_kit/ui/controls/text_form_field.h"
#include "app/watch/symbol_master.h"
#include "engine/api/clock.h"
#include "orders/fake_order_sender.h"
#include "support/accessible_names.h"
#include "support/enclosing_widget.h"

#include <QCheckBox>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QtTest>

using app::order_status::LogQuery;
using app::order_status::OutstandingOrderRow;
using app::page_set::BasePageController;
using app::page_set::HomePageController;
using app::page_set::LogsPageController;
namespace os = app::order_status;
namespace kit = app::ui_kit::ui;

namespace {

// A working order whose identifiers follow from one argument: exchange id "E7" gets house id
// "HE7", so a test can tell which of the two ended up where. Only the exact text "BUY" gives side
// code 1; "LBUY" gets 2 and keeps its own text.
OutstandingOrderRow workingOrder(const QString& exchangeId, const QString& side) {
    OutstandingOrderRow r;
    r.market = QStringLiteral("REG");
    r.symbol = QStringLiteral("ABC");
    r.price = QStringLiteral("101.5");
    r.remainingQty = QStringLiteral("1500");
    r.clientCode = QStringLiteral("C001");
    r.exchangeOrderId = exchangeId;
    r.houseOrderId = QStringLiteral("H") + exchangeId;
    r.sideCode = side == u"BUY" ? QStringLiteral("1") : QStringLiteral("2");
    r.sideText = side;
    r.timeText = QStringLiteral("10:15:00");
    return r;
}

// The totals are the same for each client, so tests tell groups apart by the account name and by
// the number of lines, which becomes the number of symbol cards.
os::ConsolidatedAccountGroup clientGroup(const QString& client, int lines) {
    os::ConsolidatedAccountGroup g;
    g.account = client;
    g.buyQty = QStringLiteral("1500");
    g.buyAmt = QStringLiteral("15000.5");
    g.sellQty = QStringLiteral("400");
    g.sellAmt = QStringLiteral("4800");
    g.netQty = QStringLiteral("1100");
    g.netAmt = QStringLiteral("10200.5");
    for (int i = 0; i < lines; ++i) {
        os::ConsolidatedLine l;
        l.account = client;
        l.symbol = QStringLiteral("S%1").arg(i);
        l.netQty = QStringLiteral("0");
        g.lines << l;
    }
    return g;
}

// The controller over fakes: two own accounts, an open market, replies the test sets.
struct Logs {
    // The ports capture this fixture's address, so it has to stay where it was built. The
    // controller is the last member and is therefore destroyed first, while the clock, the sender
    // and the reply fields still exist.
    engine::FakeClock clock;
    FakeOrderSender sender;
    // Read by the controller at the moment of the question, so a test can change it after the
    // fixture is built.
    QString state = QStringLiteral("OPENED");
    bool online = true;
    // Unset means that no PIN is remembered, which is different from remembering an empty one.
    std::optional<QString> remembered;
    // Loads of the four kinds land in one list in the order they were asked, so its size tells how
    // many went out and its last entry which was the latest.
    QList<LogQuery> queries;
    QStringList toasts, logLines;
    // One entry per call of the remember port: the PIN and whether it is to be kept (true) or
    // forgotten (false).
    QList<QPair<QString, bool>> pins;
    // The fields of a reply are the success flag, the rows, the server's message and an error
    // text. The last two are told apart by the controller: both reach the user as a toast, but
    // only the error text is also written to the log.
    os::OutstandingLogsResponse outstanding{true, {workingOrder("E1", "BUY")}, {}, {}};
    os::TradeLogsResponse trades{true, {}, {}, {}};
    os::ActivityLogsResponse activity{true, {}, {}, {}};
    // Three groups with 2, 1 and 3 lines, so that the count of symbol cards differs between
    // neighbours and shows which group is on display.
    os::ConsolidatedTradeLogsResponse consolidated{
        true, {clientGroup("C001", 2), clientGroup("C002", 1), clientGroup("C003", 3)}, {}, {}};
    bool several = true;
    QStringList accounts{"C001", "C002"};
    app::watch::SymbolMaster master;
    std::unique_ptr<LogsPageController> c;

    Logs() {
        LogsPageController::Ports p;
        // The query is taken by value because a coroutine keeps a copy of such a parameter in its
        // own frame. Nothing is awaited inside and the task starts when called, so the load is
        // finished on return and tests can check the result on the next line.
        p.fetchOutstanding = [this](LogQuery q) -> QCoro::Task<os::OutstandingLogsResponse> {
            queries << q;
            // A copy: co_return of a member would move it out of the fixture.
            co_return os::OutstandingLogsResponse(outstanding);
        };
        p.fetchTrades = [this](LogQuery q) -> QCoro::Task<os::TradeLogsResponse> {
            queries << q;
            co_return os::TradeLogsResponse(trades);
        };
        p.fetchActivity = [this](LogQuery q) -> QCoro::Task<os::ActivityLogsResponse> {
            queries << q;
            co_return os::ActivityLogsResponse(activity);
        };
        p.fetchConsolidated = [this](LogQuery q) -> QCoro::Task<os::ConsolidatedTradeLogsResponse> {
            queries << q;
            co_return os::ConsolidatedTradeLogsResponse(consolidated);
        };
        p.severalAccounts = [this] { return several; };
        p.master = [this] { return &master; };
        app::watch::SymbolListEntity list;
        list.success = true;
        // ABC is listed in two markets under different names, with FUT ahead of REG. The company
        // name lookup and the symbol suggestions below depend on this order.
        for (const auto& [market, code, name] :
             {std::tuple{"FUT", "ABC", "Abc Mills Ltd"}, std::tuple{"REG", "ABC", "Abc Regular"},
              std::tuple{"REG", "ABCD", "Abcd Power"}}) {
            app::watch::SymbolEntity e;
            e.market = QString::fromLatin1(market);
            e.symbolCode = QString::fromLatin1(code);
            e.symbolName = QString::fromLatin1(name);
            list.symbols << e;
        }
        master.setSymbolList(list);
        p.isNetworkAvailable = [this] { return online; };
        p.accountCodes = [this] { return accounts; };
        p.toast = [this](const QString& t) { toasts << t; };
        p.log = [this](const QString& t) { logLines << t; };
        p.marketState = [this] { return state; };
        p.sender = [this] { return &sender; };
        p.readRememberedPin = [this] { return remembered; };
        p.rememberPin = [this](const QString& pin, bool on) { pins.append({pin, on}); };
        // The controller gets the fixture's own clock, so time passes for it only when a test
        // moves that clock.
        p.clock = &clock;
        c = std::make_unique<LogsPageController>(std::move(p));
    }
    // Reads back the first text sent. If none was sent, value(0) gives a default string and the
    // result is an empty object, so a comparison fails cleanly instead of reading past the list.
    QJsonObject sentCancel() const {
        return QJsonDocument::fromJson(sender.texts.value(0).toUtf8()).object();
    }
};

} // namespace

// The slots are declared here and defined below. Names ending in _data supply rows for their
// namesake, and the test bodies create their own fixture, so queries and toasts don't carry over
// from one to the next.
class TestLogsPage : public QObject {
    Q_OBJECT
private slots:
    void filtersBecomeRequest_data();
    void filtersBecomeRequest();
    void accountGateAndFailures();
    void cancelConfirmation();
    void cancelClosedMarket();
    void pageShowsCardsAndCancels();
    void filterSheetChoosesFilters();
    void consolidatedPane();
    void consolidatedSymbolCard_data();
    void consolidatedSymbolCard();
    void accountFieldFollowsAccountCount_data();
    void accountFieldFollowsAccountCount();
    void emptyReplyEmptiesPane_data();
    void emptyReplyEmptiesPane();
    void tradeCardsAreOrderEventCards_data();
    void tradeCardsAreOrderEventCards();
    void tabBodyOrderAndSlider();
    void sliderPageFollowsBaseTab_data();
    void sliderPageFollowsBaseTab();
    void filterFieldSuggestions_data();
    void filterFieldSuggestions();
    void tabFollowsTheSharedController();
    void marketTypeCardUnderTheForm();
};

// A chip's number is written positive to choose it and negative to drop it, so 1 then -1 is a chip
// tapped on and off again. Chip 0 is ALL and can only be chosen this way, as 0 has no negative.
void TestLogsPage::filtersBecomeRequest_data() {
    QTest::addColumn<QList<int>>("toggles"); // chip index, chosen when positive
    QTest::addColumn<int>("market");
    QTest::addColumn<QString>("sides");
    QTest::addColumn<QString>("marketText");
    QTest::newRow("start") << QList<int>{} << 0 << "ALL"
                           << "";
    QTest::newRow("buy and short sell") << QList<int>{1, 5} << 1 << "BUY, SHORT SELL"
                                        << "REG";
    // Choosing ALL after BUY and another side clears both, just as choosing a side clears ALL. The
    // choice can't be left with nothing: dropping the last side brings ALL back.
    QTest::newRow("all again drops the others") << QList<int>{1, 2, 0} << 2 << "ALL"
                                                << "FUT";
    QTest::newRow("none chosen sends all") << QList<int>{1, -1} << 0 << "ALL"
                                           << "";
}

void TestLogsPage::filtersBecomeRequest() {
    QFETCH(QList<int>, toggles);
    QFETCH(int, market);
    QFETCH(QString, sides);
    QFETCH(QString, marketText);
    Logs f;
    // The two markets are appended to the list, where 1 then selects REG and 2 selects FUT.
    f.c->marketTypes << "REG"
                     << "FUT";
    for (int t : toggles)
        f.c->toggleOrderSideChip(std::abs(t), t >= 0);
    f.c->chooseMarketType(market);
    // Nothing goes out before "Get".
    QCOMPARE(f.c->orderSidesText(), QStringLiteral("ALL"));
    // Typed in lower case on purpose: the outstanding log sends it as "C002" while the trade log
    // sends "c002", so the change of case belongs to the one query and leaves the field's text
    // alone.
    f.c->accountText = QStringLiteral("c002");
    f.c->symbolText = QStringLiteral("ABC");
    f.c->applyLogsFilters();
    QCOMPARE(f.queries.size(), 1);
    // This refers into the list of queries. A further load appends to that list and may move its
    // contents, so the checks after the tab change read the last entry afresh.
    const LogQuery& q = f.queries.first();
    QCOMPARE(q.path, QStringLiteral("/log/outstanding-orders"));
    // The optional fields are read with "-" as a stand-by, so a filter that was left out of the
    // query shows up as a dash instead of passing for a value.
    QCOMPARE(q.hOrdSides.value_or("-"), sides);
    QCOMPARE(q.mktType.value_or("-"), marketText);
    QCOMPARE(q.clientCode.value_or("-"), QStringLiteral("C002"));
    QCOMPARE(q.symbol.value_or("-"), QStringLiteral("ABC"));
    // The trade tab sends the account as typed.
    f.c->onLogsTabChanged(LogsPageController::Trades);
    QCOMPARE(f.queries.last().path, QStringLiteral("/log/trade-logs"));
    QCOMPARE(f.queries.last().clientCode.value_or("-"), QStringLiteral("c002"));
    QCOMPARE(f.queries.last().hOrdSides.value_or("-"), sides);
}

void TestLogsPage::accountGateAndFailures() {
    Logs f;
    // Before "Get": an empty or foreign account loads nothing, an own one loads.
    f.c->onLogsTabChanged(0);
    // X9 isn't among the fixture's accounts C001 and C002. A tab change with it before "Get" is
    // dropped silently: no query and no toast.
    f.c->accountText = QStringLiteral("X9");
    f.c->onLogsTabChanged(0);
    QVERIFY(f.queries.isEmpty());
    QVERIFY(f.toasts.isEmpty());
    f.c->accountText = QStringLiteral("C001");
    f.c->onLogsTabChanged(0);
    QCOMPARE(f.queries.size(), 1);
    QCOMPARE(f.c->outstanding().rows.size(), 1);
    // After "Get" a foreign account is refused with a toast; an empty one loads everything.
    f.c->accountText = QStringLiteral("X9");
    f.c->applyLogsFilters();
    QCOMPARE(f.toasts, QStringList{"Account Number is Invalid."});
    f.c->accountText.clear();
    // The first refusal carries a server message and the second an error text. Going to the trade
    // tab again loads again, so the two calls meet the two replies in turn.
    f.trades = {false, {}, QStringLiteral("Session expired"), {}};
    f.c->onLogsTabChanged(LogsPageController::Trades);
    f.trades = {false, {}, {}, QStringLiteral("order_price is not a text")};
    f.c->onLogsTabChanged(LogsPageController::Trades);
    // The first toast, about the invalid account, was already checked and is skipped. The others
    // are prefixed with the name of the log they come from.
    QCOMPARE(f.toasts.mid(1),
             (QStringList{"TradeLogs Session expired", "TradeLogs order_price is not a text"}));
    // Of the two failures only the one with an error text is logged; a refusal the server
    // explained is just shown.
    QCOMPARE(f.logLines, QStringList{"TradeLogs order_price is not a text"});
    // A refused load keeps the rows shown; offline nothing is asked.
    f.outstanding = {false, {}, QStringLiteral("busy"), {}};
    f.c->onLogsTabChanged(0);
    QCOMPARE(f.c->outstanding().rows.size(), 1);
    // The count is taken before going offline, so the check holds whatever number of loads came
    // earlier.
    const int asked = f.queries.size();
    f.online = false;
    f.c->onLogsTabChanged(0);
    QCOMPARE(f.queries.size(), asked);
    // A cancelled order leaves the list.
    f.c->removeOutstandingOrderByExchangeId(QStringLiteral("E1"));
    QVERIFY(f.c->outstanding().rows.isEmpty());
}

void TestLogsPage::cancelConfirmation() {
    Logs f;
    // Set before the confirmation opens, because that is when the controller reads the remembered
    // PIN.
    f.remembered = QStringLiteral("4321");
    const OutstandingOrderRow row = workingOrder("E7", "BUY");
    QVERIFY(f.c->confirmPageSetCancel(row));
    // A remembered PIN fills the field with its box ticked.
    QCOMPARE(f.c->cancelPin, QStringLiteral("4321"));
    QVERIFY(f.c->cancelRemember());
    // Unticking with a PIN forgets it; "No" then clears the field.
    f.c->toggleCancelRemember();
    // Unticking acts at once, ahead of any Yes or No: the port is told to forget "4321".
    QCOMPARE(f.pins.last(), qMakePair(QStringLiteral("4321"), false));
    f.c->cancelConfirmationNo();
    QVERIFY(f.c->cancelPin.isEmpty());
    // "Yes" without a PIN sends nothing and says so.
    QVERIFY(!f.c->cancelConfirmationYes());
    // confirmation Yes returns false here, which means that the question stays open and its error
    // text is set.
    QCOMPARE(f.c->cancelError(), QStringLiteral("Pin is Required."));
    QVERIFY(f.sender.texts.isEmpty());
    // With a PIN the cancel of that order goes out once, through the sender.
    f.c->cancelPin = QStringLiteral("1234");
    QVERIFY(f.c->cancelConfirmationYes());
    QCOMPARE(f.sender.texts.size(), 1);
    // The order's data sits in the object under "d". Key 37 carries the exchange id, 41 the house
    // id and 448 the client code; E7, HE7 and C001 are distinct, so a mix-up would show.
    const QJsonObject d = f.sentCancel().value("d").toObject();
    QCOMPARE(d.value("37").toString(), QStringLiteral("E7"));
    QCOMPARE(d.value("41").toString(), QStringLiteral("HE7"));
    QCOMPARE(d.value("448").toString(), QStringLiteral("C001"));
    QCOMPARE(d.value("pin").toString(), QStringLiteral("1234"));
    // The exchange's answer is the cancel's result: no toast of the page's own.
    QCOMPARE(f.toasts, QStringList());
    QVERIFY(f.c->cancelError().isEmpty());
    // The box was unticked earlier, so the PIN doesn't survive the sending; below, with the box
    // ticked, it does.
    QVERIFY(f.c->cancelPin.isEmpty());
    // Remember on: the PIN stays and is stored.
    f.remembered.reset();
    QVERIFY(f.c->confirmPageSetCancel(row));
    QVERIFY(!f.c->cancelRemember());
    f.c->cancelPin = QStringLiteral("5555");
    // Ticking with a PIN in the field stores it right away and doesn't wait for the cancel to be
    // confirmed.
    f.c->toggleCancelRemember();
    QCOMPARE(f.pins.last(), qMakePair(QStringLiteral("5555"), true));
    f.sender.accept = false;
    // Yes still returns true when the sender refuses: the question is settled, and a toast reports
    // that the order server wasn't reached.
    QVERIFY(f.c->cancelConfirmationYes());
    QCOMPARE(f.c->cancelPin, QStringLiteral("5555"));
    QCOMPARE(f.toasts.last(), QStringLiteral("Cancel not sent: no connection to the order server"));
    // The box applies whether or not the cancel left.
    QCOMPARE(f.pins.last(), qMakePair(QStringLiteral("5555"), true));
    // A PIN of another length goes out as typed: the exchange's answer tells the refusal.
    f.sender.accept = true;
    // The earlier toasts stay in the list, so the count is remembered to show that this cancel
    // adds none.
    const qsizetype toasts = f.toasts.size();
    f.c->cancelPin = QStringLiteral("12");
    QVERIFY(f.c->cancelConfirmationYes());
    // Two texts, not three: the cancel the sender refused left nothing in its list.
    QCOMPARE(f.sender.texts.size(), 2);
    QCOMPARE(QJsonDocument::fromJson(f.sender.texts.last().toUtf8())
                 .object()
                 .value("d")
                 .toObject()
                 .value("pin")
                 .toString(),
             QStringLiteral("12"));
    QCOMPARE(f.toasts.size(), toasts);
    QCOMPARE(f.pins.last(), qMakePair(QStringLiteral("12"), true));
}

void TestLogsPage::cancelClosedMarket() {
    // Opening the confirmation is where the market's state is tested, so in a closed market there
    // is no question to answer and nothing to send. The toast quotes the state's text as the port
    // gave it.
    Logs f;
    f.state = QStringLiteral("CLOSED");
    QVERIFY(!f.c->confirmPageSetCancel(workingOrder("E1", "BUY")));
    QCOMPARE(f.toasts, QStringList{"Order cannot be cancelled while Market is in CLOSED state"});
    QVERIFY(f.sender.texts.isEmpty());
}

void TestLogsPage::pageShowsCardsAndCancels() {
    Logs f;
    // The second order keeps the text "LBUY" but has the side code of a sell; the card's strip and
    // the dialog's order type below both follow from that.
    f.outstanding.rows << workingOrder("E2", "LBUY");
    // The row is filled by position. Of the last four figures 300 is the ordered quantity, 200 the
    // filled, 100 the remaining and 55.25 the price, as the card's lines below confirm.
    f.trades.rows << os::TradeLogRow{{},  "C001",     "REG", "XYZ", "H9",  "T1",   "SELL",
                                     "2", "11:00:00", "300", "200", "100", "55.25"};
    app::page_set::ui::LogsPage page(*f.c);
    page.resize(480, 700);
    page.show();
    // Building the page loads nothing, so it starts without cards although the replies already
    // hold rows.
    QVERIFY(page.outstandingCards().isEmpty());
    // An account of the user's own is needed before "Get"; with the field empty the next call
    // would be ignored.
    f.c->accountText = QStringLiteral("C001");
    f.c->onLogsTabChanged(0);
    auto cards = page.outstandingCards();
    QCOMPARE(cards.size(), 2);
    // Tabs inside a line part the texts that stand beside each other. Quantities get grouped
    // thousands and prices two decimals: 1500 becomes "1,500" and 101.5 becomes "101.50".
    QCOMPARE(cards.at(0)->lines(),
             (QStringList{"REG\tABC", "Qty:\t1,500 @ 101.50", "E1", "10:15:00", "HE1\t\tC001"}));
    const auto colours = app::ui_kit::ui::ThemeColors::of(&page);
    QCOMPARE(cards.at(0)->stripColour(), colours.rising());
    // A leverage buy is drawn as a sell.
    QCOMPARE(cards.at(1)->stripColour(), colours.falling());
    page.tabs()->setCurrentIndex(1);
    QCOMPARE(page.tradeCards().size(), 1);
    QCOMPARE(page.tradeCards().at(0)->lines(),
             (QStringList{"REG\tXYZ", "Filled:\t200 @ 55.25", "Remaining:\t100 of 300", "11:00:00",
                          "H9\t\tC001"}));
    // Each activity step shows its own status, coloured by its side.
    for (const auto& [side, status] :
         {std::pair{"LSELL", "5"}, std::pair{"BUY", "2"}, std::pair{"LBUY", "Z"}}) {
        // The steps pair a sell side, a buy side and a status without a label, so the loop covers
        // both colour tables and the unknown case. The rows are added before the tab is turned,
        // since turning it is what loads them.
        os::ActivityOrderRow step;
        step.market = QStringLiteral("REG");
        step.symbol = QStringLiteral("ABC");
        step.sideText = QString::fromLatin1(side);
        step.status = QString::fromLatin1(status);
        step.houseOrderId = QStringLiteral("H1");
        step.clientCode = QStringLiteral("C001");
        step.timeText = QStringLiteral("10:00:00");
        step.cumQty = QStringLiteral("5");
        step.price = QStringLiteral("10");
        step.remainingQty = QStringLiteral("5");
        step.orderedQty = QStringLiteral("10");
        f.activity.rows << step;
    }
    page.tabs()->setCurrentIndex(2);
    QCOMPARE(f.queries.last().path, QStringLiteral("/log/activity-logs"));
    const auto steps = page.activityCards();
    QCOMPARE(steps.size(), 3);
    QCOMPARE(steps.at(0)->lines(),
             (QStringList{"REG\tABC", "Filled:\t5 @ 10.00", "Remaining:\t5 of 10", "10:00:00",
                          "H1\t\tC001", "CHANGED"}));
    const bool light = colours.light;
    QCOMPARE(steps.at(0)->stripColour(),
             QColor::fromRgba(*os::sellRowStatusColour(QStringLiteral("5"), light)));
    // Makes the colour check meaningful: for status 5 the sell and buy tables differ, so the strip
    // can't match by accident through the wrong table.
    QVERIFY(steps.at(0)->stripColour() !=
            QColor::fromRgba(*os::buyRowStatusColour(QStringLiteral("5"), light)));
    QCOMPARE(steps.at(1)->lines().last(), QStringLiteral("FILLED"));
    QCOMPARE(steps.at(1)->stripColour(),
             QColor::fromRgba(*os::buyRowStatusColour(QStringLiteral("2"), light)));
    // A status the page has no word for leaves the last line empty; the raw code "Z" isn't shown.
    QCOMPARE(steps.at(2)->lines().last(), QString());
    page.tabs()->setCurrentIndex(0);

    // The second card's Cancel: the dialog lists the order, an LBUY as a Sell.
    cards.at(1)->cancelButton()->click();
    auto* dialog = page.cancelDialog();
    QVERIFY(dialog && dialog->isVisible());
    // Each entry is the row's title and its value, parted by a bar. The order type follows the
    // side code, which turns the leverage buy into "Sell".
    QCOMPARE(dialog->orderRows(), (QStringList{"Clint Id|C001", "Order Type|Sell", "Market|REG",
                                               "Symbol|ABC", "Order Qty|1,500", "Price|101.50"}));
    dialog->yesButton()->click();
    // Yes without a PIN must leave the dialog open, so that the error is seen and the PIN can be
    // typed into the same dialog.
    QVERIFY(dialog->isVisible());
    QVERIFY(dialog->errorLabel()->isVisibleTo(dialog));
    QCOMPARE(dialog->errorLabel()->text(), QStringLiteral("Pin is Required."));
    // The PIN is the kit's standard text field.
    QVERIFY(testing::enclosing<app::ui_kit::ui::AppTextFormField>(dialog->pinField()));
    // The field drops the letter and stops at four digits: of "12a345" the a and the 5 are lost
    // and "1234" remains.
    QTest::keyClicks(dialog->pinField(), QStringLiteral("12a345"));
    QCOMPARE(dialog->pinField()->text(), QStringLiteral("1234"));
    // The dialog deletes itself after it closes, some turns of the loop later. The guarded pointer
    // becomes null at that point, whereas the plain one would dangle.
    const QPointer<QDialog> guard(dialog);
    dialog->yesButton()->click();
    QTRY_VERIFY(!guard);
    QCOMPARE(f.sentCancel().value("d").toObject().value("37").toString(), QStringLiteral("E2"));
    // The exchange's cancelled notice takes the card away.
    QCOMPARE(f.c->outstanding().rows.size(), 2);
    f.c->removeOutstandingOrderByExchangeId(QStringLiteral("E2"));
    QCOMPARE(f.c->outstanding().rows.size(), 1);
    QTRY_COMPARE(page.outstandingCards().size(), 1);
    // "No" closes the dialog and sends nothing.
    page.outstandingCards().at(0)->cancelButton()->click();
    QVERIFY(page.cancelDialog());
    page.cancelDialog()->noButton()->click();
    QTRY_VERIFY(!page.cancelDialog());
    // Still the one cancel sent for E2: opening the question for the other order and answering No
    // added nothing.
    QCOMPARE(f.sender.texts.size(), 1);
    // Walks the whole page and demands a name for the buttons that can take the focus, since a
    // screen reader has nothing else to read for an icon button.
    for (QWidget* w : page.findChildren<QWidget*>())
        if (w->focusPolicy() != Qt::NoFocus && qobject_cast<QAbstractButton*>(w))
            QVERIFY2(!w->accessibleName().isEmpty(), w->metaObject()->className());
}

// The sheet's chips edit the filter; only "Get" sends it.
void TestLogsPage::filterSheetChoosesFilters() {
    Logs f;
    app::page_set::ui::LogsPage page(*f.c);
    page.show();
    QCOMPARE(page.marketTypeLabel()->text(), QStringLiteral("ALL"));
    // The market types arrive after the page is built, so the sheet has to take its chips from the
    // controller when it opens.
    f.c->setMarketTypes({"ALL", "REG", "FUT"});
    page.filterCard()->click();
    auto* sheet = page.filterSheet();
    QVERIFY(sheet && sheet->isVisible());
    // Collects the texts of the ticked chips in their display order, so one comparison covers both
    // which are ticked and which are not.
    const auto checked = [](const QList<QPushButton*>& chips) {
        QStringList out;
        for (QPushButton* b : chips)
            if (b->isChecked())
                out << b->text();
        return out;
    };
    QCOMPARE(checked(sheet->marketChips()), QStringList{"ALL"});
    QCOMPARE(checked(sheet->sideChips()), QStringList{"ALL"});
    // The market is a single choice: FUT replaces ALL. The sides add up: BUY replaces ALL and
    // SHORT SELL joins BUY.
    sheet->marketChips().at(2)->click();
    sheet->sideChips().at(1)->click(); // BUY
    sheet->sideChips().at(5)->click(); // SHORT SELL
    QCOMPARE(checked(sheet->marketChips()), QStringList{"FUT"});
    QCOMPARE(checked(sheet->sideChips()), (QStringList{"BUY", "SHORT SELL"}));
    // The card on the page shows the new market while the sheet is still open, although no query
    // has gone out.
    QCOMPARE(page.marketTypeLabel()->text(), QStringLiteral("FUT"));
    QVERIFY(f.queries.isEmpty());
    const QPointer<QDialog> guard(sheet);
    // Closing the sheet by rejecting it doesn't take the choices back; the query after "Get"
    // carries FUT and both sides.
    sheet->reject();
    QTRY_VERIFY(!guard);
    page.getButton()->click();
    QCOMPARE(f.queries.size(), 1);
    QCOMPARE(f.queries.first().mktType.value_or("-"), QStringLiteral("FUT"));
    QCOMPARE(f.queries.first().hOrdSides.value_or("-"), QStringLiteral("BUY, SHORT SELL"));
    for (QWidget* w : page.findChildren<QWidget*>())
        if (w->focusPolicy() != Qt::NoFocus && qobject_cast<QAbstractButton*>(w))
            QVERIFY2(!w->accessibleName().isEmpty(), w->metaObject()->className());
}

// The consolidated tab asks the server's summary and shows one client group at a time.
void TestLogsPage::consolidatedPane() {
    Logs f;
    app::page_set::ui::LogsPage page(*f.c);
    page.resize(480, 900);
    page.show();
    f.c->accountText = QStringLiteral("C001");
    f.c->symbolText = QStringLiteral("ABC");
    // A side is chosen to prove that it is left out: the consolidated query has no sides, while
    // account and symbol go along.
    f.c->toggleOrderSideChip(1, true);
    f.c->applyLogsFilters();
    // "Get" has already loaded the outstanding log, and turning the tab sends a second query with
    // the same filters, which is the one examined.
    page.tabs()->setCurrentIndex(LogsPageController::Consolidated);
    const LogQuery& q = f.queries.last();
    QCOMPARE(q.path, QStringLiteral("/log/consolidated-trade"));
    QCOMPARE(q.type.value_or("-"), QStringLiteral("S"));
    QVERIFY(!q.hOrdSides);
    QCOMPARE(q.clientCode.value_or("-"), QStringLiteral("C001"));
    QCOMPARE(q.symbol.value_or("-"), QStringLiteral("ABC"));

    auto* chips = page.consolidatedChips();
    QVERIFY(chips);
    QStringList labels;
    for (QPushButton* b : chips->chips())
        labels << b->text();
    QCOMPARE(labels, (QStringList{"C001", "C002", "C003"}));
    // The selected chip is drawn 1.2 times as large as the others; on the first load that is chip
    // 0.
    QCOMPARE(chips->scaleOf(0), 1.2);
    QCOMPARE(chips->scaleOf(2), 1.0);
    QVERIFY(page.consolidatedTotals());
    // Title and value are parted by a bar. Quantities are only grouped, values also get two
    // decimals: 15000.5 becomes "15,000.50".
    QCOMPARE(page.consolidatedTotals()->lines(),
             (QStringList{"Total Buy Qty : |1,500", "Total Sell Qty : |400",
                          "Total Net Qty : |1,100", "Total Buy Val : |15,000.50",
                          "Total Sell Val : |4,800.00", "Total Net Val : |10,200.50"}));
    const auto colours = app::ui_kit::ui::ThemeColors::of(&page);
    QCOMPARE(page.consolidatedTotals()->valueColours().mid(0, 2),
             (QList<QColor>{colours.rising(), colours.falling()}));
    // One card per line of the selected group, and C001 was made with two.
    QCOMPARE(page.consolidatedSymbolCards().size(), 2);

    // The third chip: its group is shown and the chips change size.
    chips->chips().at(2)->click();
    QCOMPARE(f.c->consolidatedSelection(), 2);
    // The chip row must be the same object as before the tap. Were it rebuilt, the sizes could not
    // run from old to new, and the pointer used below would be stale.
    QCOMPARE(page.consolidatedChips(), chips);
    QCOMPARE(page.consolidatedTotals()->accessibleName(), QStringLiteral("Totals C003"));
    QCOMPARE(page.consolidatedSymbolCards().size(), 3);
    // The sizes change over time, so they are polled, while the ticked state is right at once.
    QTRY_COMPARE(chips->scaleOf(2), 1.2);
    QTRY_COMPARE(chips->scaleOf(0), 1.0);
    QVERIFY(chips->chips().at(2)->isChecked());
    QVERIFY(!chips->chips().at(0)->isChecked());

    // A reload by a tab change with fewer groups keeps the shown group within the list.
    f.consolidated.groups = {clientGroup("C002", 1)};
    // Leaving the tab and coming back is what makes the page load again with the new reply.
    page.tabs()->setCurrentIndex(0);
    page.tabs()->setCurrentIndex(LogsPageController::Consolidated);
    QCOMPARE(f.c->consolidatedSelection(), 0);
    QCOMPARE(page.consolidatedTotals()->accessibleName(), QStringLiteral("Totals C002"));
    QCOMPARE(page.consolidatedChips()->chips().size(), 1);
    // "Get" goes back to the first group.
    f.consolidated.groups << clientGroup("C003", 1);
    page.tabs()->setCurrentIndex(0);
    page.tabs()->setCurrentIndex(LogsPageController::Consolidated);
    // Moves the selection off the first group, as otherwise the return to 0 after "Get" could not
    // be told from no change.
    page.consolidatedChips()->chips().at(1)->click();
    QCOMPARE(f.c->consolidatedSelection(), 1);
    page.getButton()->click();
    QCOMPARE(f.c->consolidatedSelection(), 0);
    // A refusal keeps the groups shown, under the log's own prefix.
    f.consolidated = {false, {}, QStringLiteral("busy"), {}};
    page.getButton()->click();
    QCOMPARE(f.toasts.last(), QStringLiteral("ConsolidatedLogs busy"));
    // One card remains, the single line of the first group C002, so the refusal with its empty
    // list hasn't wiped the pane.
    QCOMPARE(page.consolidatedSymbolCards().size(), 1);
    for (QWidget* w : page.findChildren<QWidget*>())
        if (w->focusPolicy() != Qt::NoFocus && qobject_cast<QAbstractButton*>(w))
            QVERIFY2(!w->accessibleName().isEmpty(), w->metaObject()->className());
}

void TestLogsPage::consolidatedSymbolCard_data() {
    QTest::addColumn<QString>("symbol");
    QTest::addColumn<QString>("netQty");
    QTest::addColumn<QString>("netAmt");
    QTest::addColumn<QString>("company");
    QTest::addColumn<QString>("shownValue");
    QTest::addColumn<int>("colour"); // 0 neutral, 1 buy, -1 sell
    // ABC is listed under FUT and REG with different names; the name shown is that of the listing
    // that comes first, "Abc Mills Ltd".
    QTest::newRow("flat, first listing of any market") << "ABC"
                                                       << "0"
                                                       << "-0.00"
                                                       << "Abc Mills Ltd"
                                                       << "-0.00" << 0;
    // The suffix after the dash is left out for the name lookup, so ABC-MAR finds the company of
    // ABC while the card still shows the full symbol. With a negative net quantity the value keeps
    // its minus.
    QTest::newRow("sold more, value as received") << "ABC-MAR"
                                                  << "-40"
                                                  << "-480.00"
                                                  << "Abc Mills Ltd"
                                                  << "-480.00" << -1;
    // A net quantity of 60 with a value of -520.00 shows "520.00": for the bought side the sign is
    // dropped, as the colour already tells the direction.
    QTest::newRow("bought more, signs removed") << "ABCD"
                                                << "60"
                                                << "-520.00"
                                                << "Abcd Power"
                                                << "520.00" << 1;
    // The symbol is not in the master, so the company stays blank. The quantity 1.5 colours the
    // card as bought, yet here the value is expected with its sign.
    QTest::newRow("unlisted symbol") << "XYZ-APR"
                                     << "1.5"
                                     << "-10.00"
                                     << ""
                                     << "-10.00" << 1;
}

void TestLogsPage::consolidatedSymbolCard() {
    QFETCH(QString, symbol);
    QFETCH(QString, netQty);
    QFETCH(QString, netAmt);
    QFETCH(QString, company);
    QFETCH(QString, shownValue);
    QFETCH(int, colour);
    Logs f;
    // The figures come in threes of buy, sell and net: first the quantities, then the prices, then
    // the amounts. The card regroups them by side, so its texts run 100, 10.00, 1,000 and then
    // 1,200, 12.50, 15,000.
    const os::ConsolidatedLine l{"C001", symbol, "REG",  "100",     "1200",  netQty,
                                 "10",   "12.5", "8.67", "1000.75", "15000", netAmt};
    // The card is a child of the host but also a local declared after it. It is destroyed first
    // and leaves the host's list of children, so it isn't deleted twice.
    QWidget host;
    app::page_set::ui::ConsolidatedSymbolCard card(l, f.c->companyNameOf(symbol), &host);
    // Buy and sell amounts lose their decimals without rounding: 1000.75 reads "1,000", not
    // "1,001".
    QCOMPARE(card.texts(),
             (QStringList{symbol, company, "100", "10.00", "1,000", "1,200", "12.50", "15,000"}));
    QCOMPARE(card.netTexts(), (QStringList{netQty, "8.67", shownValue}));
    const bool light = app::ui_kit::ui::ThemeColors::of(&host).light;
    namespace dr = app::ui_kit::display_rules;
    // The colour follows the sign of the net quantity and not that of the amount, which is
    // negative in the bought rows too.
    const quint32 want = colour == 0  ? dr::neutralArgb(light)
                         : colour > 0 ? dr::risingArgb(light)
                                      : dr::fallingArgb(light);
    QCOMPARE(card.netColour(), QColor::fromRgba(want));
}

void TestLogsPage::accountFieldFollowsAccountCount_data() {
    QTest::addColumn<bool>("several");
    QTest::newRow("one account") << false;
    QTest::newRow("several accounts") << true;
}

// Checks the field at construction and again after the count has changed, in both directions, so
// that neither state can be a mere default. The page learns of the change through
// refreshAccountSection(); altering the port's answer alone tells it nothing.
void TestLogsPage::accountFieldFollowsAccountCount() {
    QFETCH(bool, several);
    Logs f;
    f.several = several;
    app::page_set::ui::LogsPage page(*f.c);
    QCOMPARE(page.accountField()->isEnabled(), several);
    // The list arrives again with the other count.
    f.several = !several;
    f.c->refreshAccountSection();
    QCOMPARE(page.accountField()->isEnabled(), !several);
}

// The tab numbers serve both as tab index and as index of the pane in the page's stack.
void TestLogsPage::emptyReplyEmptiesPane_data() {
    QTest::addColumn<int>("tab");
    QTest::newRow("outstanding") << int(LogsPageController::Outstanding);
    QTest::newRow("trade") << int(LogsPageController::Trades);
    QTest::newRow("activity") << int(LogsPageController::Activity);
    QTest::newRow("consolidated") << int(LogsPageController::Consolidated);
}

// An empty reply leaves its pane without cards and without any text in their place.
void TestLogsPage::emptyReplyEmptiesPane() {
    QFETCH(int, tab);
    Logs f;
    // The trade and activity replies start empty in the fixture and get a row here; the
    // outstanding and consolidated ones already have content. Every pane thus has something to
    // lose.
    f.trades.rows << os::TradeLogRow{{},  "C001",     "REG", "XYZ", "H9",  "T1",   "SELL",
                                     "2", "11:00:00", "300", "200", "100", "55.25"};
    os::ActivityOrderRow step;
    step.symbol = QStringLiteral("ABC");
    step.status = QStringLiteral("2");
    f.activity.rows << step;
    app::page_set::ui::LogsPage page(*f.c);
    page.resize(480, 700);
    page.show();
    QWidget* pane = page.findChild<QStackedWidget*>()->widget(tab);
    // Gathers the non-empty labels that are not hidden within the pane. Visibility is asked
    // relative to the pane, so it doesn't matter whether its window is on the screen.
    const auto shownTexts = [pane] {
        QStringList out;
        for (QLabel* l : pane->findChildren<QLabel*>())
            if (l->isVisibleTo(pane) && !l->text().isEmpty())
                out << l->text();
        return out;
    };
    // "Get" loads the first tab and marks the filters as applied, after which the empty account no
    // longer stops a load. For the outstanding row the tab change below then changes nothing, as
    // that tab is already current.
    f.c->applyLogsFilters();
    page.tabs()->setCurrentIndex(tab);
    // The pane must have shown text once, or the later finding that it has none would also pass
    // for a pane that never filled.
    QTRY_VERIFY(!shownTexts().isEmpty());
    f.outstanding.rows.clear();
    f.trades.rows.clear();
    f.activity.rows.clear();
    f.consolidated.groups.clear();
    page.getButton()->click();
    QCOMPARE(shownTexts(), QStringList());
    for (QAbstractButton* b : pane->findChildren<QAbstractButton*>())
        QVERIFY2(!b->isVisibleTo(pane), qPrintable(b->text()));
    // No group means no chip row at all: the page gives null, which callers have to expect.
    QVERIFY(!page.consolidatedChips());
}

// The strip knows two colours, buying or not, while the icon tells the four sides apart. A row
// without a side gets the falling colour but the plain buy icon.
void TestLogsPage::tradeCardsAreOrderEventCards_data() {
    QTest::addColumn<QString>("side");
    QTest::addColumn<bool>("buying");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<QStringList>("lines");
    const QStringList filled{"REG\tXYZ", "Filled:\t200 @ 55.25", "Remaining:\t100 of 300",
                             "11:00:00", "H9\t\tC001"};
    QTest::newRow("buy") << "BUY" << true << "notify_buy_icon.svg" << filled;
    QTest::newRow("leverage buy") << "LBUY" << true << "notify_lbuy_icon.svg" << filled;
    QTest::newRow("short sell") << "SHORT SELL" << false << "notify_ssell_icon.svg" << filled;
    QTest::newRow("leverage sell") << "LSELL" << false << "notify_lsell_icon.svg" << filled;
    // Nothing in the row: the card's texts stay empty around their labels.
    QTest::newRow("empty row") << "" << false << "notify_buy_icon.svg"
                               << QStringList{"\t", "Filled:\t @ ", "Remaining:\t of ", "", "\t\t"};
}

// The trade log shows the kit's order event cards: the side's strip and icon, the card's lines.
void TestLogsPage::tradeCardsAreOrderEventCards() {
    QFETCH(QString, side);
    QFETCH(bool, buying);
    QFETCH(QString, icon);
    QFETCH(QStringList, lines);
    Logs f;
    // The first expected line of the empty case is a lone tab, which serves as the mark for
    // building a row with nothing in it. The side is then set separately, as both kinds of row
    // need it.
    f.trades.rows << (lines.first() == u"\t" ? os::TradeLogRow{}
                                             : os::TradeLogRow{{},
                                                               "C001",
                                                               "REG",
                                                               "XYZ",
                                                               "H9",
                                                               "T1",
                                                               side,
                                                               "2",
                                                               "11:00:00",
                                                               "300",
                                                               "200",
                                                               "100",
                                                               "55.25"});
    f.trades.rows.first().sideText = side;
    app::page_set::ui::LogsPage page(*f.c);
    page.resize(480, 700);
    page.show();
    f.c->applyLogsFilters();
    page.tabs()->setCurrentIndex(LogsPageController::Trades);
    QCOMPARE(page.tradeCards().size(), 1);
    kit::OrderEventCard* card = page.tradeCards().first();
    QCOMPARE(card->lines(), lines);
    const auto colours = kit::ThemeColors::of(&page);
    QCOMPARE(card->stripColour(), buying ? colours.rising() : colours.falling());
    QCOMPARE(card->iconPath(), QStringLiteral("assets/vectors/") + icon);
    QCOMPARE(card->accessibleName(), QStringLiteral("Trade ") + f.trades.rows.first().houseOrderId);
    // The outstanding and activity cards are the same kit card with their own lines.
    f.outstanding.rows << workingOrder("E2", "LBUY");
    page.tabs()->setCurrentIndex(LogsPageController::Outstanding);
    const auto working = page.outstandingCards();
    QCOMPARE(working.size(), 2);
    QCOMPARE(working.at(0)->iconPath(), QStringLiteral("assets/vectors/notify_buy_icon.svg"));
    // The working order cards choose between two icons only, so a leverage buy gets the plain sell
    // icon here, although the trade log has an icon of its own for that side.
    QCOMPARE(working.at(1)->iconPath(), QStringLiteral("assets/vectors/notify_sell_icon.svg"));
    QVERIFY(qobject_cast<kit::OrderEventCard*>(working.at(1)));
    QCOMPARE(working.at(1)->accessibleName(), QStringLiteral("Order E2"));
}

namespace {
// The home controller on a base tab of the test's choosing; chart requests are counted.
struct Slider {
    // Read by the ports at each question, so a test can move to another base tab after the
    // controller is built.
    int tab = BasePageController::Logs;
    QStringList chart;
    // Built by calling ports() while the fixture itself is still under construction. That works
    // because the tab and the chart list are declared ahead of it and are ready by then; a member
    // the ports use must stay above this line.
    HomePageController home{ports()};
    HomePageController::Ports ports() {
        HomePageController::Ports p;
        p.sendOnChartServer = [this](const QString& t) {
            chart << t;
            return true;
        };
        // Both questions about the tab are answered from the same field, so they can't contradict
        // each other.
        p.homeTabSelected = [this] { return tab == BasePageController::Home; };
        p.baseTab = [this] { return tab; };
        p.isMarketOpened = [] { return true; };
        return p;
    }
    // Three rows make three slider pages, which lets a test pick page 2 and tell it from the
    // starting page.
    void indices() {
        home.onIndexText(QStringLiteral("KSE100|80000|79000|80100|78900|1500000|2000000"));
        home.onIndexText(QStringLiteral("KMI30|120000|121000|121500|119000|900|1000"));
        home.onIndexText(QStringLiteral("KSE30|30000|29000|30100|28900|500|600"));
    }
};
} // namespace

// Top to bottom: the index slider, the log tabs, the filter card with its fields, the lists.
// The slider turns only the Logs tab's page and follows each index refresh.
void TestLogsPage::tabBodyOrderAndSlider() {
    Logs f;
    Slider s;
    s.indices();
    QWidget host;
    // The body is created as a child of the host, so the host owns it and no separate deletion is
    // needed.
    app::page_set::ui::LogsPage* page = app::page_set::ui::buildLogsTabBody(s.home, *f.c, &host);
    host.resize(480, 800);
    page->resize(480, 800);
    host.show();
    auto* slider = page->findChild<kit::IndexSliderCarousel*>();
    QVERIFY(slider);
    QCOMPARE(slider->pageCount(), 3);
    QCOMPARE(slider->currentIndex(), 0);
    // Puts the slider's movement on the hand-driven clock, so it stands still until the test
    // advances it for the picture.
    slider->setClock(f.clock);
    QVERIFY(page->layout()->indexOf(slider) == 0);
    // Heights are mapped to the page, since the widgets compared sit in different parents and
    // their own y values have no common origin.
    const auto top = [page](QWidget* w) { return w->mapTo(page, QPoint(0, 0)).y(); };
    QVERIFY(top(slider) < top(page->tabs()));
    // At least 20 pixels lie between the lower edge of the tabs and the filter card.
    QVERIFY(top(page->tabs()) + page->tabs()->height() + 20 <= top(page->filterCard()));
    QVERIFY(top(page->filterCard()) < top(page->accountField()));
    QVERIFY(top(page->accountField()) < top(page->findChild<QStackedWidget*>()));
    slider->setFocus();
    QTest::keyClick(slider, Qt::Key_Right);
    // The key turns the page of the Logs tab only; the pages kept for Home and Watchlist stay at
    // 0, and no chart is asked for.
    QCOMPARE(s.home.sliderPageLogs(), 1);
    QCOMPARE(s.home.sliderPage(), 0);
    QCOMPARE(s.home.sliderPageWatchlist(), 0);
    QVERIFY(s.chart.isEmpty());
    // A refresh of the rows keeps the Logs page and shows the new values.
    auto* row = qobject_cast<kit::CompactIndexCard*>(slider->page(1));
    QVERIFY(row);
    QCOMPARE(row->codeText(), QStringLiteral("KMI30"));
    const QString before = row->valueText();
    s.home.onIndexText(QStringLiteral("KMI30|125000|121000|125500|119000|900|1000"));
    QCOMPARE(slider->pageCount(), 3);
    QCOMPARE(slider->currentIndex(), 1);
    // The card is looked up again, because the refresh may have replaced the page's widget and the
    // earlier pointer need not be valid.
    row = qobject_cast<kit::CompactIndexCard*>(slider->page(1));
    QVERIFY(row && row->valueText() != before);
    for (QWidget* w : page->findChildren<QWidget*>())
        if (w->focusPolicy() != Qt::NoFocus && qobject_cast<QAbstractButton*>(w))
            QVERIFY2(!w->accessibleName().isEmpty(), w->metaObject()->className());
    QVERIFY(!slider->accessibleName().isEmpty());
    // A look at the tab with a working order and a leverage buy.
    f.outstanding.rows << workingOrder("E2", "LBUY");
    f.c->accountText = QStringLiteral("C001");
    f.c->onLogsTabChanged(LogsPageController::Outstanding);
    QCOMPARE(page->outstandingCards().size(), 2);
    QCoreApplication::processEvents(); // new cards show on the next turn of the loop
    // Advances the clock by the whole length of a slide, so the picture shows the slider at rest
    // on its new page.
    f.clock.advance(kit::IndexSliderCarousel::kSlideMs);
    const QString out = QDir(QStringLiteral(VELMORA_TEST_GRAB_DIR)).filePath("logs");
    // Saving an image doesn't create missing folders, so the folder is made first.
    QDir().mkpath(out);
    QVERIFY(page->grab().save(out + "/tab_body.png"));
}

// The middle column lists the pages of Home, Watchlist and Logs after page 2 is chosen. On the
// Account tab, which has no slider page of its own here, the choice moves none of them.
void TestLogsPage::sliderPageFollowsBaseTab_data() {
    QTest::addColumn<int>("tab");
    QTest::addColumn<QList<int>>("pages"); // Home, Watchlist, Logs
    QTest::addColumn<bool>("chart");
    QTest::newRow("home") << int(BasePageController::Home) << QList<int>{2, 0, 0} << true;
    QTest::newRow("watchlist") << int(BasePageController::Watchlist) << QList<int>{0, 2, 0}
                               << false;
    QTest::newRow("logs") << int(BasePageController::Logs) << QList<int>{0, 0, 2} << false;
    QTest::newRow("account") << int(BasePageController::Account) << QList<int>{0, 0, 0} << false;
}

// One slider, three tabs: each keeps its own page, and only the Home tab asks for the chart.
void TestLogsPage::sliderPageFollowsBaseTab() {
    QFETCH(int, tab);
    QFETCH(QList<int>, pages);
    QFETCH(bool, chart);
    Slider s;
    s.indices();
    // Changed after the index rows went in, so they arrive while the Logs tab is current and cause
    // no chart request. A request found afterwards comes from choosing the page.
    s.tab = tab;
    s.home.selectHomeSliderPage(2);
    QCOMPARE(
        (QList<int>{s.home.sliderPage(), s.home.sliderPageWatchlist(), s.home.sliderPageLogs()}),
        pages);
    QCOMPARE(!s.chart.isEmpty(), chart);
}

void TestLogsPage::filterFieldSuggestions_data() {
    QTest::addColumn<bool>("underForm"); // the logs under the Order Details form
    QTest::addColumn<bool>("symbolField");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QStringList>("suggestions");
    QTest::addColumn<QString>("picked"); // the first suggestion, as the field then holds it
    for (const bool underForm : {false, true}) {
        // Adds a row named after the screen and fills its first column, then hands the row back so
        // that the caller streams the remaining ones. The same cases thus run on both screens
        // without being written twice.
        const auto row = [underForm](const char* name) -> QTestData& {
            return QTest::addRow("%s: %s", underForm ? "form's logs" : "Logs tab", name)
                   << underForm;
        };
        row("accounts holding the text, as sent")
            << false << "C0"
            << "C0" << QStringList{"C001", " C002 ", "XC03"} << "C001";
        // Of "c -_2" only the 2 is kept: the small letter, the blank and the signs don't get into
        // the field. The list shows " C002 " with the blanks it was sent with, and the pick drops
        // them.
        row("lower case, blanks and signs are dropped") << false << "c -_2"
                                                        << "2" << QStringList{" C002 "} << "C002";
        row("no text: every account") << false << "-"
                                      << "" << QStringList{"C001", " C002 ", "XC03"} << "C001";
        // ABC is offered twice because it is listed in two markets; the list doesn't merge equal
        // codes.
        row("symbol codes of every market, in list order")
            << true << "AB"
            << "AB" << QStringList{"ABC", "ABC", "ABCD"} << "ABC";
        row("symbol code anywhere") << true << "CD"
                                    << "CD" << QStringList{"ABCD"} << "ABCD";
        row("nothing matches") << true << "Z"
                               << "Z" << QStringList{} << "";
    }
}

// The Account and Symbol fields of both log screens are one row: they offer the page set's
// suggestions and give the controller the text they hold; a pick goes in without the blanks it
// came with. Each screen keeps its own names for the two inputs.
void TestLogsPage::filterFieldSuggestions() {
    QFETCH(bool, underForm);
    QFETCH(bool, symbolField);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QStringList, suggestions);
    QFETCH(QString, picked);
    Logs f;
    // Replaces the fixture's accounts before the screen is built. The blanks around C002 and the
    // leading X of XC03 test trimming and a match inside the text.
    f.accounts = {"C001", " C002 ", "XC03"};
    // Owns whichever screen is built. Being declared after the fixture, it is destroyed before the
    // controller that the screen refers to.
    std::unique_ptr<QWidget> screen;
    kit::AllPageSuggestionField* field = nullptr;
    QPushButton* get = nullptr;
    if (underForm) {
        auto* panel = new app::page_set::ui::OrderLogsPanel(*f.c);
        field = symbolField ? panel->symbolSuggestions() : panel->accountSuggestions();
        get = panel->getButton();
        screen.reset(panel);
    } else {
        auto* page = new app::page_set::ui::LogsPage(*f.c);
        field = symbolField ? page->symbolSuggestions() : page->accountSuggestions();
        get = page->getButton();
        screen.reset(page);
    }
    screen->resize(480, 700);
    screen->show();
    const QString name =
        QString(underForm ? "Logs " : "") +
        (symbolField ? (underForm ? "symbol" : "Symbol") : (underForm ? "account" : "Account"));
    QCOMPARE(field->lineEdit()->accessibleName(), name);
    QCOMPARE(field->lineEdit()->placeholderText(), symbolField ? "Symbol" : "Account");
    // A reference to the controller's own text, so the later comparisons see its current content
    // and not a copy made before the typing.
    QString& held = symbolField ? f.c->symbolText : f.c->accountText;
    QTest::keyClicks(field->lineEdit(), typed);
    QCOMPARE(field->text(), shown);
    QCOMPARE(held, shown);
    QCOMPARE(field->suggestions(), suggestions);
    // The list is open exactly when it has something to offer; with no match there is nothing to
    // pick and the test ends there.
    QCOMPARE(field->isListShown(), !suggestions.isEmpty());
    if (suggestions.isEmpty())
        return;
    // Picking closes the list and writes the trimmed text to both the field and the controller.
    field->pick(0);
    QCOMPARE(field->text(), picked);
    QCOMPARE(held, picked);
    QVERIFY(!field->isListShown());
    // "Get" sends the symbol the field holds.
    if (symbolField) {
        // "Get" refuses an account that isn't the user's, so a valid one is put in; otherwise no
        // query might go out and the symbol could not be checked.
        f.c->accountText = QStringLiteral("C001");
        get->click();
        QVERIFY(!f.queries.isEmpty());
        QCOMPARE(f.queries.last().symbol.value_or("-"), picked);
    }
}

// The Logs tab and the logs under the Order Details form share one controller: a tab chosen in
// one is the tab the other shows, so "Get" never loads a tab other than the one in sight.
void TestLogsPage::tabFollowsTheSharedController() {
    Logs f;
    f.trades.rows << os::TradeLogRow{{},  "C001",     "REG", "XYZ", "H9",  "T1",   "SELL",
                                     "2", "11:00:00", "300", "200", "100", "55.25"};
    f.c->accountText = QStringLiteral("C001");
    app::page_set::ui::LogsPage page(*f.c);
    page.resize(480, 700);
    page.show();
    QCOMPARE(page.tabs()->currentIndex(), 0);
    // The Logs tab goes out of sight while the form's logs move to the trade log.
    page.hide();
    app::page_set::ui::OrderLogsPanel panel(*f.c);
    panel.resize(480, 700);
    panel.show();
    panel.tabs()->setCurrentIndex(1);
    // The panel's tab change reaches the shared controller, which is what the Logs page reads
    // afterwards.
    QCOMPARE(f.c->currentTab(), 1);
    panel.hide();
    page.show();
    QCOMPARE(page.tabs()->currentIndex(), 1);
    // The cards were loaded while this page was out of sight and may be built a little later,
    // hence the retry.
    QTRY_COMPARE(page.tradeCards().size(), 1);
    QVERIFY(page.tradeCards().at(0)->isVisible());
    // And back: the tab chosen on the Logs tab is the one the form's logs show next.
    page.tabs()->setCurrentIndex(2);
    page.hide();
    panel.show();
    // The panel takes the tab over on being shown, without a tap of its own: it was left on 1 and
    // now stands on 2.
    QCOMPARE(panel.tabs()->currentIndex(), 2);
}

// The logs under the Order Details form have the Logs tab's market-type card: the chosen type
// beside its title, and one filter sheet however often it is tapped.
void TestLogsPage::marketTypeCardUnderTheForm() {
    Logs f;
    app::page_set::ui::OrderLogsPanel panel(*f.c);
    panel.show();
    auto* card = panel.marketTypeCard();
    QVERIFY(card);
    QCOMPARE(card->chosenLabel()->text(), QStringLiteral("ALL"));
    // Given after the panel is built, so the sheet's chips come from the list as it stands when
    // the card is tapped.
    f.c->setMarketTypes({"ALL", "REG", "FUT"});
    card->click();
    auto* sheet = card->sheet();
    QVERIFY(sheet && sheet->isVisible());
    card->click();
    // The second tap finds the open sheet and keeps it. Comparing the pointer and counting the
    // sheets under the panel also rules out a second one lying behind the first.
    QCOMPARE(card->sheet(), sheet);
    QCOMPARE(panel.findChildren<app::page_set::ui::LogsFilterSheet*>().size(), 1);
    sheet->marketChips().at(2)->click();
    // The chip's choice goes through the controller and comes back to the card's label while the
    // sheet is still open.
    QCOMPARE(card->chosenLabel()->text(), QStringLiteral("FUT"));
    QVERIFY(testing::unnamedControls(&panel).isEmpty());
}

// Gives the program its main() with the application object that widgets need. The generated moc
// code is included after it because the test class lives in this source file.
QTEST_MAIN(TestLogsPage)
#include "test_logs_page.moc"
