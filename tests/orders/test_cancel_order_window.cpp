// The desktop Cancel Order window over its controller: the working orders to pick from, the
// checks before a cancel, the exact text handed to the message socket, the remembered PIN and
// the exchange's answer.
#include "../order_status/fake_log_source.h"
#include "app/desktop/order_panel_sides.h"
#include "app/order_status/desktop_order_status_handler.h"
#include "app/order_status/message_window.h"
#include "app/order_status/outstanding_store.h"
#include "app/orders/cancellable_orders_model.h"
#include "app/orders/d_cancel_order_controller.h"
#include "app/orders/d_order_controller.h"
#include "app/orders/remembered_pin.h"
#include "app/orders/ui/d_cancel_order_window.h"
#include "engine/api/clock.h"
#include "fake_credential_store.h"
#include "fake_order_sender.h"

#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

using namespace app::orders;
using app::desktop::OrderPanelSides;
using app::order_status::DOutstandingLogsStore;

namespace {

// The reply names its columns once, and row() lists its 16 cells in this same order. A name moved
// here without its cell there puts values into the wrong fields.
const QStringList kHeader = {
    "house_terminal_no", "market_type",      "security_symbol",  "order_price",
    "ordered_qty",       "order_cum_qty",    "remaining_qty",    "client_code",
    "exch_order_id",     "house_order_id",   "order_type",       "order_side",
    "order_time",        "order_stop_price", "disclosed_volume", "house_order_side"};

// The ordered quantity is fixed at 1000 while the remaining one varies, so a test can tell which
// of the two the window shows.
QStringList row(const QString& terminal, const QString& exch, const QString& house,
                const QString& remaining, const QString& side = "1",
                const QString& sideText = "BUY") {
    return {terminal, "REG", "OGDC", "10.5", "1000",     "0", remaining, "C10001",
            exch,     house, "2",    side,   "09:30:00", "0", "0",       sideText};
}

// Order of declaration matters: the controller gets raw pointers to the members above it and is
// destroyed before them, because it comes last. The clock is a fake, so the store's timed work
// runs only when a test advances it.
struct Fixture {
    engine::FakeClock clock;
    FakeLogSource source;
    app::order_status::MessageWindowQueue queue{clock};
    DOutstandingLogsStore store{clock, &source, &queue};
    app::order_status::DesktopOrderStatusHandler handler{queue, nullptr, &store,
                                                         [] { return QString("cust01"); }};
    FakeCredentialStore keyring;
    RememberedPin pin{keyring, [] { return QString("CUST01"); }};
    FakeOrderSender sender;
    bool connected = true;
    int hidden = 0;
    std::unique_ptr<DCancelOrderController> controller;

    // Loads the store with four orders before the controller exists. Two can be offered for
    // cancelling, EX3 and EX1; EX2 belongs to another terminal and H4 has no exchange id yet.
    explicit Fixture(bool withSource = true) {
        source.online = true;
        store.outstandingLogsInitialLoad();
        source.outstanding.takeFirst()(
            tableReply(true, kHeader,
                       {row("CUST01", "EX3", "H3", "300"), row("OTHER", "EX2", "H2", "200"),
                        row("cust01", "", "H4", "50"),
                        row("CUST01", "EX1", "H1", "1,000", "G", "LBUY")}),
            {});
        clock.advance(200);
        DCancelOrderController::Ports ports;
        ports.clock = &clock;
        ports.store = &store;
        ports.source = withSource ? &source : nullptr;
        ports.orderEvents = &handler;
        ports.rememberedPin = &pin;
        // Asked anew on each send, so a test can drop the connection after the controller is
        // built. A null sender means not connected.
        ports.sender = [this]() -> OrderSender* { return connected ? &sender : nullptr; };
        // Spaces and lower case are deliberate: this user must still match the rows whose terminal
        // is "CUST01".
        ports.currentUserId = [] { return QString(" cust01 "); };
        ports.hidePanel = [this] { ++hidden; };
        controller = std::make_unique<DCancelOrderController>(ports);
        // The controller asks for the user's account codes while it is being built. The answer
        // holds one code, which a later look-up sends along.
        if (withSource && !source.clientLists.isEmpty())
            source.clientLists.takeFirst()(
                QJsonObject{{"success", true}, {"aClientList", QJsonArray{"C10001"}}}, {});
    }
};

} // namespace

// Each test builds its own Fixture, so orders, PINs and sent texts do not carry over. Some put a
// window on the fixture's controller, others drive the controller alone. A window must be declared
// after the fixture, so that it goes before the controller it refers to.
class TestCancelOrderWindow : public QObject {
    Q_OBJECT
private slots:
    void listsOwnWorkingOrdersAndSelectionFillsTheBoxes();
    void checksBeforeSending_data();
    void checksBeforeSending();
    void sendHandsOverTheCancelAndFollowsTheAnswer();
    void rememberKeepsOrForgetsThePin();
    void pinFieldTakesFourDigitsOnly();
    void lookupFindsByHouseOrExchangeId();
    void refusedLookupReadsAsNotFound_data();
    void refusedLookupReadsAsNotFound();
    void prefillTakesTheNewestOwnOrder();
    void prefillBeforeTheShowFocusesThePinOnceShown_data();
    void prefillBeforeTheShowFocusesThePinOnceShown();
    void pinWithoutRememberServesOneAttempt_data();
    void pinWithoutRememberServesOneAttempt();
    void windowClosedDuringTheKeyringEndsTheSend_data();
    void windowClosedDuringTheKeyringEndsTheSend();
    void orderPanelsShowTheSideTheyHold();
};

void TestCancelOrderWindow::listsOwnWorkingOrdersAndSelectionFillsTheBoxes() {
    Fixture f;
    ui::DCancelOrderWindow w(*f.controller);
    // Watches the model until the end of the test, so inconsistent row signals during the later
    // insertion fail it as well.
    QAbstractItemModelTester tester(w.ordersModel(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    w.resize(900, 400);
    w.show();
    // Another terminal's order and one without an exchange id are not offered.
    QCOMPARE(w.ordersModel()->rowCount(), 2);
    QCOMPARE(w.ordersModel()->orderAt(0).exchangeOrderId, QStringLiteral("EX3"));
    QCOMPARE(w.ordersModel()->orderAt(1).exchangeOrderId, QStringLiteral("EX1"));
    QCOMPARE(w.boxText("Market"), QStringLiteral("-"));
    // Nothing is selected yet, so there is no order to cancel; the selection below enables the
    // button.
    QVERIFY(!w.cancelButton()->isEnabled());

    w.ordersTable()->selectRow(1);
    QCOMPARE(w.orderNumberEdit()->text(), QStringLiteral("EX1"));
    QCOMPARE(w.boxText("Market"), QStringLiteral("REG"));
    QCOMPARE(w.boxText("Volume"), QStringLiteral("1,000"));
    QCOMPARE(w.boxText("Rate"), QStringLiteral("10.50"));
    QCOMPARE(w.boxText("Type"), QStringLiteral("Limit")); // not the code "2"
    QCOMPARE(w.boxText("Trader"), QStringLiteral("CUST01"));
    QCOMPARE(w.boxText("T.I.F"), QStringLiteral("DAY"));
    QVERIFY(w.cancelButton()->isEnabled());

    // A new working order of this user appears in the list after the store's batch.
    f.handler.handleOrderStatusDesktop("54=1|150=0|39=0|37=EX7|11=H7|38=10|151=10|55=PPL|"
                                       "44=5|1180=REG|448=C10001|452=5|9010=CUST01");
    // The status message alone does not change the list: the store gathers updates and passes them
    // on when its batch time has run out.
    f.clock.advance(DOutstandingLogsStore::kBatchMs);
    QCOMPARE(w.ordersModel()->rowCount(), 3);
    QCOMPARE(w.ordersModel()->orderAt(0).exchangeOrderId, QStringLiteral("EX7"));
    // The shown order stays selected.
    QCOMPARE(w.ordersTable()->selectionModel()->selectedRows().value(0).row(), 2);
    w.grab().save(QDir::temp().filePath("velmora_cancel_order_window.png"));
}

// Each row breaks one condition and keeps the others valid, so the expected message can only come
// from that check. The first row's quantity is not used, because without an exchange id no order
// is filled in.
void TestCancelOrderWindow::checksBeforeSending_data() {
    QTest::addColumn<QString>("exch");
    QTest::addColumn<QString>("remaining");
    QTest::addColumn<QString>("pinText");
    QTest::addColumn<bool>("connected");
    QTest::addColumn<QString>("error");
    QTest::newRow("no order") << ""
                              << "10"
                              << "1234" << true << "Enter an Order # and look it up first";
    QTest::newRow("nothing left") << "EX5"
                                  << "0"
                                  << "1234" << true << "Order #EX5 has no remaining quantity";
    QTest::newRow("remaining not a number")
        << "EX5"
        << "abc"
        << "1234" << true << "Order #EX5 has no remaining quantity";
    QTest::newRow("short PIN") << "EX5"
                               << "10"
                               << "123" << true << "Enter your 4-digit PIN";
    // Four blanks have the right length but are no PIN, so counting characters is not enough.
    QTest::newRow("blank PIN") << "EX5"
                               << "10"
                               << "    " << true << "Enter your 4-digit PIN";
    // The order and PIN are valid here; only the missing sender stops the cancel.
    QTest::newRow("no socket") << "EX5"
                               << "10"
                               << "1234" << false << "Not connected \u2014 cancel not sent";
}

void TestCancelOrderWindow::checksBeforeSending() {
    QFETCH(QString, exch);
    QFETCH(QString, remaining);
    QFETCH(QString, pinText);
    QFETCH(bool, connected);
    QFETCH(QString, error);
    Fixture f;
    f.connected = connected;
    ui::DCancelOrderWindow w(*f.controller);
    auto r = app::order_status::emptyOutstandingOrderRow();
    r.exchangeOrderId = exch;
    r.remainingQty = remaining;
    r.symbol = "OGDC";
    if (!exch.isEmpty())
        f.controller->fillCancelOrderFromRow(r);
    // Set on the controller, past the field that takes digits only, so the controller's own check
    // is what gets tested.
    f.controller->setPinText(pinText);
    f.controller->sendDCancelOrder();
    QCOMPARE(f.controller->error(), error);
    QCOMPARE(w.errorLabel()->text(), QStringLiteral("\u26A0 ") + error);
    QVERIFY(f.sender.texts.isEmpty());
    // After a failed check the panel stays open, so the user can correct the entry and try again.
    QCOMPARE(f.hidden, 0);
    // The window is left as it was.
    QCOMPARE(f.controller->order().exchangeOrderId, exch);
}

void TestCancelOrderWindow::sendHandsOverTheCancelAndFollowsTheAnswer() {
    Fixture f;
    ui::DCancelOrderWindow w(*f.controller);
    w.ordersTable()->selectRow(1); // EX1, a leveraged buy with "1,000" left
    // The blanks around the PIN are not sent: the text below carries "4321".
    f.controller->setPinText(" 4321 ");
    QTest::mouseClick(w.cancelButton(), Qt::LeftButton);
    QCOMPARE(f.sender.texts.size(), 1);
    const QString text = f.sender.texts.first();
    // The text is compared character by character, including key order and spacing. Only the time
    // after "utc" is left out, as it differs from run to run; the end is checked separately.
    QVERIFY2(text.startsWith(QStringLiteral(
                 "{\"a\":\"order\", \"m\":\"d\", \"d\":{\"448\": \"C10001\", \"37\": \"EX1\", "
                 "\"41\": \"H1\", \"54\": \"G\", \"55\": \"OGDC\", \"1180\": \"REG\", \"pin\": "
                 "\"4321\", \"hOrderSide\": \"LBUY\",\"utc\": \"")),
             qPrintable(text));
    QVERIFY(text.endsWith(QStringLiteral("\" } }")));
    QCOMPARE(f.controller->error(), QString());
    QCOMPARE(f.hidden, 1);
    // A cancel that was handed over empties the form, so a second click cannot send the same order
    // again.
    QCOMPARE(w.orderNumberEdit()->text(), QString());
    QCOMPARE(w.boxText("Symbol"), QStringLiteral("-"));
    // Handing the cancel over is no answer: the line waits for the exchange.
    QCOMPARE(w.resultLabel()->text(), QString());
    // isHidden() tells whether the label itself is hidden. The window is never shown in this test,
    // so isVisible() would be false in either case.
    QVERIFY(w.resultLabel()->isHidden());

    // Another order's answer changes nothing; this one's refusal is shown with its reason.
    f.handler.handleOrderStatusDesktop("37=EX3|150=4|39=4|11=H3|9010=CUST01");
    QCOMPARE(w.resultLabel()->text(), QString());
    // The refusal is matched to the sent cancel by its order ids, and its code 20096 is turned
    // into the reason text shown to the user.
    f.handler.handleOrderStatusDesktop("37=EX1|434=1|102=20096|11=H1|55=OGDC|1180=REG");
    QCOMPARE(w.resultLabel()->text(),
             QStringLiteral("Cancel refused for order #EX1 (Order cannot be cancelled or "
                            "replaced.)"));

    // A second cancel, then the exchange's confirmation.
    w.ordersTable()->selectRow(0);
    // Without the remember box the PIN is dropped after each attempt, so it has to be set again.
    // EX3 is still in row 0 although a message above reported it cancelled, because the clock has
    // not moved and the store's batch has not run.
    f.controller->setPinText("4321");
    f.controller->sendDCancelOrder();
    QCOMPARE(f.sender.texts.size(), 2);
    f.handler.handleOrderStatusDesktop("37=EX3|150=4|39=4|11=H3|9010=CUST01");
    QCOMPARE(w.resultLabel()->text(), QStringLiteral("Order #EX3 cancelled"));

    // A reply that names no order ("or": a wrong PIN, or another order's reject) answers no
    // cancel: the line keeps what the exchange said about this order.
    w.ordersTable()->selectRow(1);
    f.controller->setPinText("9999");
    f.controller->sendDCancelOrder();
    // The new send clears the line about EX3, which would otherwise read as the answer to this
    // cancel.
    QCOMPARE(w.resultLabel()->text(), QString());
    f.handler.handleOrderReplyDesktop("or", QJsonObject{{"msg", "Invalid PIN"}});
    f.handler.handleOrderReplyDesktop("mr", QJsonValue("20009"));
    QCOMPARE(w.resultLabel()->text(), QString());
    // The exchange's final answer wins over a refusal seen before it, and nothing undoes it.
    f.handler.handleOrderStatusDesktop("37=EX1|434=1|102=20096|11=H1|55=OGDC|1180=REG");
    QVERIFY(w.resultLabel()->text().startsWith(QStringLiteral("Cancel refused for order #EX1")));
    f.handler.handleOrderStatusDesktop("37=EX1|150=4|39=4|11=H1|9010=CUST01");
    QCOMPARE(w.resultLabel()->text(), QStringLiteral("Order #EX1 cancelled"));
    f.handler.handleOrderStatusDesktop("37=EX1|434=1|102=20096|11=H1|55=OGDC|1180=REG");
    QCOMPARE(w.resultLabel()->text(), QStringLiteral("Order #EX1 cancelled"));

    // A socket that refuses the text: nothing counts as sent and the window keeps the order.
    f.sender.accept = false;
    // EX1 was sent from this same row before. Selecting it fills the form again only because a
    // send leaves no row selected: Qt signals no change for a row that is already selected.
    w.ordersTable()->selectRow(1);
    f.controller->setPinText("4321");
    f.controller->sendDCancelOrder();
    QVERIFY(f.controller->error().startsWith(QStringLiteral("Cancel failed: ")));
    QCOMPARE(f.controller->order().exchangeOrderId, QStringLiteral("EX1"));
    // Three cancels were handed over before this one and each hid the panel; the refused one does
    // not, so the count stays at 3.
    QCOMPARE(f.hidden, 3);
}

// The PIN is stored or removed as part of a send, depending on the box at that moment. Ticking or
// clearing the box is followed by a send in both halves, and the stored entry is checked after it.
void TestCancelOrderWindow::rememberKeepsOrForgetsThePin() {
    Fixture f;
    ui::DCancelOrderWindow w(*f.controller);
    w.ordersTable()->selectRow(0);
    f.controller->setPinText("1234");
    w.rememberBox()->setChecked(true);
    f.controller->sendDCancelOrder();
    QCOMPARE(f.keyring.entries.value(RememberedPin::entryName("CUST01")), QStringLiteral("1234"));
    // The kept PIN fills the field again for the next cancel.
    QCOMPARE(f.controller->pinText(), QStringLiteral("1234"));
    QVERIFY(f.controller->remember());

    w.ordersTable()->selectRow(0);
    w.rememberBox()->setChecked(false);
    f.controller->sendDCancelOrder();
    // Sending with the box cleared also removes the entry kept by the earlier send, so no old PIN
    // comes back.
    QVERIFY(!f.keyring.entries.contains(RememberedPin::entryName("CUST01")));
    QCOMPARE(f.controller->pinText(), QString());
    QCOMPARE(f.sender.texts.size(), 2);
}

void TestCancelOrderWindow::pinFieldTakesFourDigitsOnly() {
    Fixture f;
    ui::DCancelOrderWindow w(*f.controller);
    w.show();
    // The letters and the blank are dropped, and the 5 is refused because four digits are already
    // there.
    QTest::keyClicks(w.pinEdit(), "1a2b34 5");
    QCOMPARE(w.pinEdit()->text(), QStringLiteral("1234"));
    QCOMPARE(f.controller->pinText(), QStringLiteral("1234"));
    QVERIFY(w.pinEdit()->echoMode() == QLineEdit::Password);
}

void TestCancelOrderWindow::lookupFindsByHouseOrExchangeId() {
    Fixture f;
    ui::DCancelOrderWindow w(*f.controller);
    w.show();
    QTest::keyClicks(w.orderNumberEdit(), "H9");
    QTest::keyClick(w.orderNumberEdit(), Qt::Key_Return);
    QVERIFY(f.controller->lookingUp());
    // The first query is the store's initial load from the fixture, the second is this look-up.
    QCOMPARE(f.source.outstandingQueries.size(), 2);
    const auto q = f.source.outstandingQueries.last();
    // The user's one account code goes with the look-up.
    QCOMPARE(q.clientCode.value_or("?"), QStringLiteral("C10001"));
    QCOMPARE(q.orderId.value_or("?"), QStringLiteral("H9"));
    QCOMPARE(q.hOrdSides.value_or("?"), QStringLiteral("ALL"));
    // Two rows fit "H9": the second by its house id and the third by its exchange id. The expected
    // order is the second, EX9, and the row for H8 must not be taken just because it comes first.
    f.source.outstanding.takeFirst()(
        tableReply(true, kHeader,
                   {row("CUST01", "EX8", "H8", "5"), row("CUST01", "EX9", "H9", "7"),
                    row("CUST01", "H9", "H10", "9")}),
        {});
    QVERIFY(!f.controller->lookingUp());
    QCOMPARE(f.controller->order().exchangeOrderId, QStringLiteral("EX9"));
    // Volume is the ordered quantity, 1000 in each row, and not the 7 that remain.
    QCOMPARE(w.boxText("Volume"), QStringLiteral("1,000"));

    f.controller->setOrderNumber("NOPE");
    f.controller->lookupOutstandingOrder();
    // The server may answer with rows that do not fit the number. They are compared again here, so
    // EX8 is not shown for "NOPE", and the EX9 found before is cleared.
    f.source.outstanding.takeFirst()(tableReply(true, kHeader, {row("CUST01", "EX8", "H8", "5")}),
                                     {});
    QCOMPARE(f.controller->error(), QStringLiteral("No outstanding order found for #NOPE"));
    QCOMPARE(f.controller->order().exchangeOrderId, QString());

    f.controller->setOrderNumber("EX8");
    f.controller->lookupOutstandingOrder();
    // An empty object with an error text stands for a call that got no reply; only this case reads
    // as a failed look-up.
    f.source.outstanding.takeFirst()(QJsonObject(), QStringLiteral("timed out"));
    QCOMPARE(f.controller->error(), QStringLiteral("Lookup failed: timed out"));

    f.source.online = false;
    // Offline, the look-up ends at once with its error. There is no callback to answer, and
    // lookingUp must not stay true.
    f.controller->lookupOutstandingOrder();
    QCOMPARE(f.controller->error(), QStringLiteral("No internet connection"));
    QVERIFY(!f.controller->lookingUp());
}

void TestCancelOrderWindow::refusedLookupReadsAsNotFound_data() {
    QTest::addColumn<QString>("msg");
    QTest::newRow("with a message") << QStringLiteral("Session busy");
    QTest::newRow("without a message") << QString();
}

// The server's refusal carries no rows: the number reads as not found, never as a failed call.
void TestCancelOrderWindow::refusedLookupReadsAsNotFound() {
    QFETCH(QString, msg);
    Fixture f;
    f.controller->setOrderNumber("EX8");
    f.controller->lookupOutstandingOrder();
    QJsonObject refused = tableReply(false, kHeader, {});
    refused.insert("msg", msg);
    // The reply arrives with an empty error text, since the call itself worked. The server's msg,
    // such as "Session busy", does not appear in the error.
    f.source.outstanding.takeLast()(refused, {});
    QVERIFY(!f.controller->lookingUp());
    QCOMPARE(f.controller->error(), QStringLiteral("No outstanding order found for #EX8"));
    QCOMPARE(f.controller->order().exchangeOrderId, QString());
}

void TestCancelOrderWindow::prefillTakesTheNewestOwnOrder() {
    Fixture f;
    // Takes the first order the list would offer, EX3, and sets the order number along with the
    // order.
    f.controller->prefillCancelOrderFromOutstanding();
    QCOMPARE(f.controller->order().exchangeOrderId, QStringLiteral("EX3"));
    QCOMPARE(f.controller->orderNumber(), QStringLiteral("EX3"));
    // Without a matching row the window stays as it is.
    Fixture other;
    other.controller->setOrderNumber("kept");
    other.handler.handleOrderStatusDesktop("37=EX3|150=4|39=4|11=H3");
    other.handler.handleOrderStatusDesktop("37=EX1|150=4|39=4|11=H1");
    // Both of the user's orders are cancelled and the batch has removed them. What remains is
    // another terminal's order and one without an exchange id, and neither may be used.
    other.clock.advance(DOutstandingLogsStore::kBatchMs);
    other.controller->prefillCancelOrderFromOutstanding();
    QCOMPARE(other.controller->orderNumber(), QStringLiteral("kept"));
}

void TestCancelOrderWindow::prefillBeforeTheShowFocusesThePinOnceShown_data() {
    QTest::addColumn<bool>("builtAfterThePrefill");
    QTest::newRow("panel hidden") << false;
    // The panel's first open: the workspace prefills as the panel turns visible, before the
    // canvas builds its body.
    QTest::newRow("body built after the prefill") << true;
}

void TestCancelOrderWindow::prefillBeforeTheShowFocusesThePinOnceShown() {
    QFETCH(bool, builtAfterThePrefill);
    Fixture f;
    // The panel's frame is still hidden when Cancel Order prefills it.
    QWidget frame;
    // First in the frame's focus chain: what the window's activation alone would focus.
    QLineEdit other(&frame);
    if (builtAfterThePrefill)
        f.controller->prefillCancelOrderFromOutstanding();
    // The frame owns the window and deletes it. The fixture is declared before the frame and so
    // outlives both, which the window needs because it refers to the controller.
    auto* window = new ui::DCancelOrderWindow(*f.controller, &frame);
    window->move(0, 40);
    if (!builtAfterThePrefill)
        f.controller->prefillCancelOrderFromOutstanding();
    // Lets any queued focus request run while the frame is still hidden, so the check below proves
    // that the request waits for the show.
    QCoreApplication::processEvents();
    QVERIFY(!window->pinEdit()->hasFocus());
    frame.show();
    // A widget gets the keyboard focus only in an active window, so the focus check has to wait
    // for the activation.
    QVERIFY(QTest::qWaitForWindowActive(&frame));
    QTRY_VERIFY(window->pinEdit()->hasFocus());
    // Taken once: a later show leaves the focus where the user put it.
    other.setFocus();
    window->hide();
    window->show();
    QCoreApplication::processEvents();
    // The request for the PIN field was used up by the first show. If it were kept, each reopening
    // would pull the focus away from the user.
    QVERIFY(other.hasFocus());
}

void TestCancelOrderWindow::pinWithoutRememberServesOneAttempt_data() {
    QTest::addColumn<QString>("outcome");
    QTest::addColumn<bool>("remember");
    // Builds six rows from two remember settings and three outcomes. newRow copies its name, so
    // the temporary text behind qPrintable may go away after the call.
    for (bool remember : {false, true})
        for (const char* outcome : {"sent", "socket refused", "not connected"})
            QTest::newRow(qPrintable(QString(outcome) + (remember ? ", remembered" : "")))
                << outcome << remember;
}

void TestCancelOrderWindow::pinWithoutRememberServesOneAttempt() {
    QFETCH(QString, outcome);
    QFETCH(bool, remember);
    Fixture f;
    f.controller->prefillCancelOrderFromOutstanding();
    f.controller->setPinText("4321");
    f.controller->setRemember(remember);
    f.sender.accept = outcome != "socket refused";
    f.connected = outcome != "not connected";
    f.controller->sendDCancelOrder();
    // Only an accepted text is recorded; a refusing socket and a missing one both leave the list
    // empty.
    QCOMPARE(f.sender.texts.size(), outcome == "sent" ? 1 : 0);
    // The PIN goes after a failed attempt as well as after a sent one. With the box ticked it
    // stays in all three cases.
    QCOMPARE(f.controller->pinText(), remember ? QStringLiteral("4321") : QString());
}

void TestCancelOrderWindow::windowClosedDuringTheKeyringEndsTheSend_data() {
    QTest::addColumn<bool>("remember");
    QTest::newRow("remembering") << true;
    QTest::newRow("forgetting") << false;
}

// The keyring answers in a nested event loop, in which the window can close and its controller
// go: the send stops there, and nothing of the gone controller runs.
void TestCancelOrderWindow::windowClosedDuringTheKeyringEndsTheSend() {
    QFETCH(bool, remember);
    Fixture f;
    // A stored PIN has to exist beforehand, so that forgetting has an entry to remove.
    f.keyring.entries.insert(RememberedPin::entryName("CUST01"), "4321");
    f.controller->prefillCancelOrderFromOutstanding();
    f.controller->setPinText("4321");
    f.controller->setRemember(remember);
    int calls = 0;
    // Runs in the middle of a keyring call and destroys the controller whose send is still under
    // way. If it runs again, reset() on the empty pointer does nothing.
    f.keyring.duringCall = [&] {
        ++calls;
        f.controller.reset();
    };
    DCancelOrderController* c = f.controller.get();
    // The controller is gone when this returns, so c must not be used afterwards.
    c->sendDCancelOrder();
    // Without this count the test could pass without ever reaching the keyring.
    QVERIFY(calls > 0);
    QVERIFY(!f.controller);
    // The cancel reaches the socket before the keyring is touched, so it counts as sent. Hiding
    // the panel comes after the keyring, and that step must not run for a controller that is gone.
    QCOMPARE(f.sender.texts.size(), 1);
    QCOMPARE(f.hidden, 0);
}

// The frames of the order panels follow the side of the ticket and of the looked-up order, and
// hear of each change; a controller that does not exist yet gives the theme's accent.
void TestCancelOrderWindow::orderPanelsShowTheSideTheyHold() {
    Fixture f;
    std::unique_ptr<DOrderController> ticket;
    bool cancelExists = false;
    int changes = 0;
    OrderPanelSides::Getters get;
    // The getters are asked again on each read, so a controller created after OrderPanelSides is
    // found without telling it.
    get.ticket = [&] { return ticket.get(); };
    get.cancelOrder = [&] { return cancelExists ? f.controller.get() : nullptr; };
    OrderPanelSides sides(get, [&] { ++changes; });
    using app::workspace::PanelAccent;
    using app::workspace::panelAccent;
    QCOMPARE(panelAccent("13", sides.sources()), PanelAccent::theme);
    QCOMPARE(panelAccent("14", sides.sources()), PanelAccent::theme);
    QCOMPARE(panelAccent("16", sides.sources()), PanelAccent::theme);

    DOrderController::Ports ports;
    ports.clock = &f.clock;
    ticket = std::make_unique<DOrderController>(ports);
    QSignalSpy sideChanges(ticket.get(), &DOrderController::sideChanged);
    // Reading the sources also connects to the new ticket, so the side change below is reported. A
    // new ticket starts on the buy side.
    QCOMPARE(panelAccent("13", sides.sources()), PanelAccent::buy);
    ticket->applyOrderTicketSide("SELL");
    QVERIFY(changes >= 1);
    // One call per signal: a second connection to the same ticket would make changes the larger
    // number.
    QCOMPARE(changes, int(sideChanges.count()));
    QCOMPARE(panelAccent("13", sides.sources()), PanelAccent::sell);

    cancelExists = true;
    // The controller now exists, but without an order it has no side, so the panel keeps the
    // theme's accent.
    QCOMPARE(panelAccent("16", sides.sources()), PanelAccent::theme); // nothing looked up
    f.controller->prefillCancelOrderFromOutstanding();                // "EX3", a BUY
    QVERIFY(changes > 1);
    QCOMPARE(panelAccent("16", sides.sources()), PanelAccent::buy);
    auto sell = f.controller->order();
    // Only the side text changes while the side code stays that of a buy, so the accent follows
    // the text.
    sell.sideText = "SELL";
    f.controller->fillCancelOrderFromRow(sell);
    QCOMPARE(panelAccent("16", sides.sources()), PanelAccent::sell);
    // Reading the sources again and again adds no second connection.
    const int before = changes;
    sideChanges.clear();
    ticket->applyOrderTicketSide("BUY");
    QCOMPARE(changes - before, int(sideChanges.count()));
}

// Widgets need a QApplication, which this main creates.
QTEST_MAIN(TestCancelOrderWindow)
#include "test_cancel_order_window.moc"
