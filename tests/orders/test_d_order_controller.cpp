/*
 * Drives the order form's controller through fakes for the clock, keyring, symbols, buying power,
 * price feed and sender, and checks its texts, focus requests and outgoing messages. Tests type
 * into the form through its setters and call sendDOrder(), which validates the fields, hands one
 * text to the sender and then waits for an answer. That wait ends with a matching order event, a
 * reply or a time-out, and until then a further send does nothing. The form's delays run on the
 * fake clock and pass when a test advances it, whereas the keyring's answer limit runs out in real
 * time. Later tests reach the controller through a ticket set or a ticket wrapper, to cover what
 * these add.
 */
#include "app/order_status/order_status_parser.h"
#include "app/orders/balance_strip.h"
#include "app/orders/d_order_controller.h"
#include "app/orders/order_form_rules.h"
#include "app/orders/order_ticket_set.h"
#include "app/orders/remembered_pin.h"
#include "engine/api/clock.h"
#include "fake_credential_store.h"
#include "fake_order_ports.h"
#include "fake_order_sender.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>
#include <ctime>
#include <memory>

using namespace app::orders;
using Field = OrderFormField;

// QTest's data columns and QFETCH need the enum as a metatype. The macro has to stand at global
// scope, outside the namespaces.
Q_DECLARE_METATYPE(app::orders::OrderFormField)

namespace {
// Holds one form with everything it depends on. Members are destroyed in reverse order, so the
// form, declared after the fakes and the PIN store, goes before the objects its ports point to;
// keep it below them.
struct Rig {
    engine::FakeClock clock{QDateTime(QDate(2026, 1, 5), QTime(11, 30))};
    FakeCredentialStore keyring;
    RememberedPin pin{keyring, [] { return QStringLiteral("U1"); }};
    FakeSymbolDirectory symbols;
    FakeBuyingPowerSource power;
    FakeOrderFeed feed;
    FakeOrderSender sender;
    // The sender and feed ports read this flag on each call, so a test can drop or restore the
    // connection after the form has been made. The market state below is looked up the same way.
    bool connected = true;
    QString marketState = "OPENED";
    std::unique_ptr<DOrderController> form;
    // Records the focus requests in the order they come. Tests clear it just before the action
    // they look at, so that requests from filling the form do not count.
    QList<Field> focus;
    DOrderController::Ports ports;

    // `silentKeyring`: a keyring that never answers, given up on after 30 ms.
    explicit Rig(std::optional<QString> fixedSide = std::nullopt, QString feedId = "buy",
                 bool silentKeyring = false) {
        // Both settings must be in place before the controller is made, because a new ticket reads
        // its remembered PIN as it opens.
        keyring.holdAnswers = silentKeyring;
        pin.setAnswerLimit(30);
        ports.clock = &clock;
        ports.rememberedPin = &pin;
        ports.symbols = &symbols;
        ports.buyingPower = &power;
        // A null pointer stands for "not connected", so the form has to ask for the sender at each
        // use and cannot keep it.
        ports.sender = [this]() -> OrderSender* { return connected ? &sender : nullptr; };
        ports.feed = [this]() -> OrderFeed* { return connected ? &feed : nullptr; };
        ports.marketState = [this] { return marketState; };
        form = std::make_unique<DOrderController>(ports, feedId, fixedSide);
        // Connected after the controller is made, so requests sent from its constructor are not
        // recorded.
        QObject::connect(form.get(), &DOrderController::focusRequested,
                         [this](Field f) { focus << f; });
    }
    // A complete limit buy of 100 ABC at 95.50 for C1.
    void fill() {
        // Account and symbol are typed in lower case on purpose; the form turns them into "C1" and
        // "ABC". Side, order type, limit price and the "Remember" choice are left as they are, so
        // a test may set them before or after this call.
        form->setAccountText("c1");
        form->setPinText("4817");
        form->setScripText("abc");
        form->setVolumeText("100");
        form->setPriceText("95.50");
    }
};
} // namespace

class TestDOrderController : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void validationOrder_data();
    void validationOrder();
    void hiddenFieldsTakeNoFocus();
    void marketAndConnectionGates();
    void sendHandsOverClearsAndWaitsForTheAnswer();
    void answersEndTheWait();
    void failedHandOverKeepsTheFields();
    void builderSendsWhatTheFormLetsThrough();
    void pinRememberFailureIsReportedApart();
    void ticketSendsWhileTheKeyringNeverAnswers();
    void codesOfSidesAndTypes_data();
    void codesOfSidesAndTypes();
    void staleBuyingPowerIsDropped();
    void symbolRequeryAndSubscription();
    void sideRules();
    void priceFill();
    void noLogLineCarriesTheOrder();
    void ticketAskedForDuringItsKeyringReadIsTheSame();
    void buyAfterAMarketSellOpensAsLimit();
    void refusedTicketKeepsItsFields_data();
    void refusedTicketKeepsItsFields();
    void buyingPowerGoesWithItsAccount();
};

void TestDOrderController::initTestCase() {
    qputenv("TZ", "UTC"); // the fixed clock's time stamp reads the same everywhere
    tzset();
}

// Each row starts from a new form and names the one error and the one field to focus. Rows with
// several faults fix the order of the checks: account, PIN, symbol, volume, price, limit price.
void TestDOrderController::validationOrder_data() {
    QTest::addColumn<QStringList>("edits"); // field=value pairs applied in order
    QTest::addColumn<QString>("error");
    QTest::addColumn<Field>("focus");
    // Changes are appended to this valid set and applied in order, so a later edit replaces the
    // earlier one: "volume=100" followed by "volume=" leaves the field empty.
    const QStringList ok{"account=C1", "pin=4817", "scrip=ABC", "volume=100", "price=95.50"};
    const auto with = [&](const QStringList& changes) {
        QStringList e = ok;
        e << changes;
        return e;
    };
    QTest::newRow("account not in the list, all else empty")
        << QStringList{"account=ZZ"} << "Account No is not valid" << Field::Account;
    QTest::newRow("account empty")
        << with({"account="}) << "Account No cannot be empty" << Field::Account;
    QTest::newRow("pin before scrip")
        << QStringList{"account=C1"} << "PIN cannot be empty" << Field::Pin;
    // Symbol and volume are both empty here; the symbol's message must win.
    QTest::newRow("scrip empty") << with({"scrip=", "volume="}) << "Scrip cannot be empty"
                                 << Field::Scrip;
    QTest::newRow("scrip unlisted")
        << with({"scrip=qqq"}) << "QQQ is not a valid symbol" << Field::Scrip;
    QTest::newRow("short sell on a regular symbol")
        << with({"side=SSELL"})
        << QString::fromUtf8("ABC is not a Future symbol \u2014 Short Sell is only allowed on "
                             "Future symbols")
        << Field::Scrip;
    QTest::newRow("volume empty") << with({"volume="}) << "Volume cannot be empty" << Field::Volume;
    QTest::newRow("volume 0") << with({"volume=0"}) << "Volume cannot be 0" << Field::Volume;
    // A negative or fractional volume gets the same message as 0, because neither is a whole
    // number above 0.
    QTest::newRow("volume -3") << with({"volume=-3"}) << "Volume cannot be 0" << Field::Volume;
    QTest::newRow("volume 2.5") << with({"volume=2.5"}) << "Volume cannot be 0" << Field::Volume;
    const QString volumeBound = QStringLiteral("Volume cannot be more than 10,000,000");
    QTest::newRow("volume past the bound")
        << with({"volume=10000001"}) << volumeBound << Field::Volume;
    QTest::newRow("volume of fourteen nines")
        << with({"volume=99999999999999"}) << volumeBound << Field::Volume;
    // Thirty digits do not fit a 64-bit integer. The text must still be seen as too large, and not
    // as a failed conversion that reads as 0 and gives the wrong message.
    QTest::newRow("volume past any whole number")
        << with({"volume=123456789012345678901234567890"}) << volumeBound << Field::Volume;
    // XYZ has no price band, so the general bound is the one that applies, and this price is 0.01
    // past it. ABC would have been stopped by its band of 90.00 to 100.00.
    QTest::newRow("price past the bound on a symbol without a band")
        << with({"scrip=XYZ", "price=1000000000.01"})
        << "Price cannot be more than 1,000,000,000.00" << Field::Price;
    QTest::newRow("limit price past the bound")
        << with({"scrip=XYZ", "type=SLO", "limit=5000000000"})
        << "Limit Price cannot be more than 1,000,000,000.00" << Field::LimitPrice;
    QTest::newRow("price empty") << with({"price="}) << "Price cannot be empty" << Field::Price;
    QTest::newRow("price 0") << with({"price=0.00"}) << "Price cannot be 0" << Field::Price;
    QTest::newRow("price above band")
        << with({"price=101"}) << "Price should be between 90.00 - 100.00" << Field::Price;
    QTest::newRow("price below band")
        << with({"price=89.99"}) << "Price should be between 90.00 - 100.00" << Field::Price;
    // The price stays at 95.50, inside the band, so the checks get as far as the limit price,
    // which is looked at for a stop-limit order.
    QTest::newRow("limit price empty")
        << with({"type=SLO", "limit="}) << "Limit Price cannot be empty" << Field::LimitPrice;
    QTest::newRow("limit price 0")
        << with({"type=SLO", "limit=0"}) << "Limit Price cannot be 0" << Field::LimitPrice;
    QTest::newRow("limit price band")
        << with({"type=SLO", "limit=120"}) << "Limit Price should be between 90.00 - 100.00"
        << Field::LimitPrice;
}

void TestDOrderController::validationOrder() {
    QFETCH(QStringList, edits);
    QFETCH(QString, error);
    QFETCH(Field, focus);
    Rig rig;
    for (const QString& edit : edits) {
        const QString name = edit.section('=', 0, 0);
        // Takes everything after the first '=', so "account=" gives an empty value and clears the
        // field.
        const QString value = edit.section('=', 1);
        if (name == "account")
            rig.form->setAccountText(value);
        else if (name == "pin")
            rig.form->setPinText(value);
        else if (name == "scrip")
            rig.form->setScripText(value);
        else if (name == "volume")
            rig.form->setVolumeText(value);
        else if (name == "price")
            rig.form->setPriceText(value);
        else if (name == "limit")
            rig.form->setLimitPriceText(value);
        else if (name == "type")
            rig.form->setOrderType(value);
        else if (name == "side")
            rig.form->applyOrderTicketSide(value);
    }
    // Applying the edits may itself ask for focus. After this line the list must hold exactly one
    // request, the one made by the failed send.
    rig.focus.clear();
    rig.form->sendDOrder();
    QCOMPARE(rig.form->errorText(), error);
    QCOMPARE(rig.focus, QList<Field>{focus});
    QVERIFY(rig.sender.texts.isEmpty());
    QVERIFY(!rig.form->sending());
}

// The focus order has to skip fields that are not on show: the account when there is just one, and
// the price for a market order.
void TestDOrderController::hiddenFieldsTakeNoFocus() {
    Rig rig;
    rig.power.codes = QStringList{"C1"};
    rig.form->loadOrderWindowClients();
    QCOMPARE(rig.form->accountText(), QStringLiteral("C1")); // the only account fills the field
    QVERIFY(!rig.form->dOrderFocusOrder().contains(Field::Account));
    rig.form->setOrderType("MKT");
    QCOMPARE(rig.form->dOrderFocusOrder(),
             (QList<Field>{Field::Market, Field::OrderType, Field::Volume, Field::Scrip, Field::Pin,
                           Field::Remember, Field::Send}));
    // Short sell drops the market and type fields from the order. The price is back although MKT
    // was set above, because this side turns the type into Limit. setScripFirst(true) moves the
    // symbol ahead of the volume.
    rig.form->applyOrderTicketSide("SSELL");
    rig.form->setScripFirst(true);
    QCOMPARE(rig.form->dOrderFocusOrder(),
             (QList<Field>{Field::Scrip, Field::Volume, Field::Price, Field::Pin, Field::Remember,
                           Field::Send}));
    // An empty list accepts any code.
    Rig open;
    open.power.codes = QStringList{};
    open.form->loadOrderWindowClients();
    open.form->setAccountText("ANY1");
    QVERIFY(!open.form->validateDOrderAccount().has_value());
}

// These conditions lie outside the fields, so a fully filled form is still refused. A refusal must
// leave no text with the sender and must not start the wait for an answer.
void TestDOrderController::marketAndConnectionGates() {
    Rig rig;
    rig.fill();
    rig.marketState = "CLOSED";
    rig.form->sendDOrder();
    QCOMPARE(rig.form->errorText(),
             QStringLiteral("Order cannot be sent while the market is closed"));
    // Each refused attempt took the PIN typed without "Remember" with it.
    QCOMPARE(rig.form->pinText(), QString());
    rig.form->setPinText("4817");
    rig.marketState = "POST-CLOSE";
    rig.connected = false;
    rig.form->sendDOrder();
    QCOMPARE(rig.form->errorText(), QString::fromUtf8("Not connected \u2014 order not sent"));
    QVERIFY(rig.sender.texts.isEmpty());
    QVERIFY(!rig.form->sending());
    QCOMPARE(rig.form->pinText(), QString());
    rig.form->setPinText("4817");
    // No state known yet counts as open.
    rig.connected = true;
    rig.marketState.clear();
    rig.form->sendDOrder();
    QCOMPARE(rig.sender.texts.size(), 1);
    QVERIFY(isMarketOpenForDesktopOrders("PRE-OPEN"));
    // Lower case is accepted too, so the state's spelling does not have to match in case.
    QVERIFY(isMarketOpenForDesktopOrders("oho"));
    QVERIFY(!isMarketOpenForDesktopOrders("SUSPENDED"));
}

// Follows one successful send from start to end: the text, what is cleared or kept, the stored PIN
// and the lock against a second send.
void TestDOrderController::sendHandsOverClearsAndWaitsForTheAnswer() {
    Rig rig;
    rig.fill();
    rig.form->setRememberPin(true);
    // Watched from just before the send, so the count of 1 at the end means that the form went
    // into the waiting state and has not left it.
    QSignalSpy sending(rig.form.get(), &DOrderController::sendingChanged);
    rig.focus.clear();
    rig.form->sendDOrder();
    QCOMPARE(rig.sender.texts.size(), 1);
    const QString text = rig.sender.texts.first();
    // The time stamp is 11:30 UTC on 5 January 2026 in epoch seconds, which is why the time zone
    // is fixed in initTestCase(). The comparison stops where the hash begins.
    QVERIFY(text.startsWith(QStringLiteral(
        R"({"a":"order", "m":"c", "d":{"448": "C1", "38": "100", "40": "2", "44": "95.50", )"
        R"("54": "1", "55": "ABC", "59": "0", "99": "0", "1138": "0", "1180": "REG", )"
        R"("pin": "4817", "hOrderSide": "BUY", "utc": "1767612600", "orderHash": ")")));
    QCOMPARE(rig.form->errorText(), QString());
    // Volume and price are cleared, so the same order is not sent twice by habit. Account and
    // symbol stay for the next one, and the PIN stays because "Remember" is on.
    QCOMPARE(rig.form->volumeText(), QString());
    QCOMPARE(rig.form->priceText(), QString());
    QCOMPARE(rig.form->accountText(), QStringLiteral("C1"));
    QCOMPARE(rig.form->scripText(), QStringLiteral("ABC"));
    QCOMPARE(rig.form->pinText(), QStringLiteral("4817"));
    QCOMPARE(rig.focus.last(), Field::Volume);
    QCOMPARE(rig.keyring.entries.value("is_Account_Pin_U1"), QStringLiteral("4817"));

    // Until the answer, the send action does nothing.
    QVERIFY(rig.form->sending());
    // The cleared fields are filled again so that this send would pass validation; the wait is
    // then the one thing that holds it back.
    rig.form->setVolumeText("5");
    rig.form->setPriceText("95");
    rig.form->sendDOrder();
    QCOMPARE(rig.sender.texts.size(), 1);
    QCOMPARE(sending.count(), 1);
}

// Covers the three ways out of the wait: an order event that matches, a reply, and the time-out.
// The form must be filled again before each send, because the one before cleared the volume, the
// price and the PIN.
void TestDOrderController::answersEndTheWait() {
    using app::order_status::parseTagValueOrderMessage;
    Rig rig;
    rig.fill();
    rig.form->sendDOrder();
    QVERIFY(rig.form->sending());
    // A fill of another symbol, or of the same one for another account, is not the answer.
    rig.form->onOrderEvent(parseTagValueOrderMessage(QStringView(u"39=0|55=XYZ|1=C1")));
    rig.form->onOrderEvent(parseTagValueOrderMessage(QStringView(u"39=0|55=ABC|1=C2")));
    // Symbol and account are right here, but a status of 2 in field 39 does not count as the
    // answer either.
    rig.form->onOrderEvent(parseTagValueOrderMessage(QStringView(u"39=2|55=ABC|1=C1")));
    QVERIFY(rig.form->sending());
    // The account may also come in field 448, here together with 452=5, and in lower case. It must
    // still match the "C1" of the order sent.
    rig.form->onOrderEvent(parseTagValueOrderMessage(QStringView(u"39=0|55=ABC|448=c1|452=5")));
    QVERIFY(!rig.form->sending());

    rig.fill();
    rig.form->sendDOrder();
    rig.form->onOrderReply("mr");
    QVERIFY(!rig.form->sending());

    rig.fill();
    rig.form->sendDOrder();
    // Tests the limit from both sides: one millisecond before it the form still waits, and the
    // next one ends the wait. The clock has not moved since the send, so the whole period is
    // measured.
    rig.clock.advance(DOrderController::kAckTimeoutMs - 1);
    QVERIFY(rig.form->sending());
    rig.clock.advance(1);
    QVERIFY(!rig.form->sending());
    QCOMPARE(rig.form->noticeText(),
             QString::fromUtf8("No answer to the order yet \u2014 see the outstanding orders"));
    // The second and third sends could go out only because the wait before each had ended, so the
    // count confirms this once more.
    QCOMPARE(rig.sender.texts.size(), 3);
}

// Fields are cleared only once the sender has taken the text. When it does not, the order stays in
// the form and typing the PIN again is enough to retry.
void TestDOrderController::failedHandOverKeepsTheFields() {
    Rig rig;
    rig.fill();
    rig.sender.accept = false;
    rig.form->sendDOrder();
    QCOMPARE(rig.form->errorText(), QStringLiteral("Order failed: not sent"));
    QCOMPARE(rig.form->volumeText(), QStringLiteral("100"));
    QCOMPARE(rig.form->priceText(), QStringLiteral("95.50"));
    QVERIFY(!rig.form->sending());
    QVERIFY(rig.keyring.entries.isEmpty());   // nothing went out: the PIN choice is not applied
    QCOMPARE(rig.form->pinText(), QString()); // typed without "Remember": one attempt only
    rig.sender.accept = true;
    rig.form->setPinText("4817");
    rig.form->sendDOrder();
    QCOMPARE(rig.sender.texts.size(), 1);
}

// What the form's checks let through goes out as it stands, the exchange judging it: a PIN of
// another length, and a market order on a symbol without a band (no price to put in "44").
void TestDOrderController::builderSendsWhatTheFormLetsThrough() {
    Rig rig;
    rig.fill();
    rig.form->setPinText("481");
    rig.form->sendDOrder();
    QCOMPARE(rig.form->errorText(), QString());
    QCOMPARE(rig.sender.texts.size(), 1);
    QVERIFY(rig.sender.texts.last().contains(QStringLiteral("\"pin\": \"481\"")));
    // The reply ends the wait for the first order; without it the second sendDOrder() would do
    // nothing and the count would stay at 1.
    rig.form->onOrderReply("mr");
    rig.fill();
    rig.form->setPinText("4817");
    // On ABC a market buy takes the upper end of the band, 100.00, as its price. XYZ has no band
    // to take one from, so "44" goes out empty.
    rig.form->setScripText("XYZ");
    rig.form->setOrderType("MKT");
    rig.form->sendDOrder();
    QCOMPARE(rig.form->errorText(), QString());
    QCOMPARE(rig.sender.texts.size(), 2);
    QVERIFY(rig.sender.texts.last().contains(QStringLiteral("\"44\": \"\"")));
}

// The order and the storing of its PIN can fail separately. A failed write must not look like a
// failed order, or the user might send it again, so it goes to the notice and the error stays
// empty.
void TestDOrderController::pinRememberFailureIsReportedApart() {
    Rig rig;
    rig.keyring.failWrites = true;
    rig.fill();
    rig.form->setRememberPin(true);
    rig.form->sendDOrder();
    QCOMPARE(rig.sender.texts.size(), 1);
    QCOMPARE(rig.form->errorText(), QString());
    QCOMPARE(rig.form->noticeText(),
             QString::fromUtf8("Order sent \u2014 the PIN could not be remembered"));
}

void TestDOrderController::ticketSendsWhileTheKeyringNeverAnswers() {
    Rig rig(std::nullopt, "buy", true);
    // The entry can be added after the form was made because the fake holds its answers back; the
    // value is there for the late answer at the end.
    rig.keyring.entries.insert(RememberedPin::entryName("U1"), "2468");
    // The ticket opened at once; the remembered PIN is still being read.
    QCOMPARE(rig.form->pinText(), QString());
    // The 30 ms limit passes in real time, so the check has to run the event loop and try again
    // until the notice appears.
    QTRY_COMPARE(rig.form->noticeText(),
                 QString::fromUtf8("The keyring is not answering \u2014 type the PIN"));
    rig.fill(); // with a typed PIN
    rig.form->setRememberPin(true);
    rig.form->sendDOrder();
    QCOMPARE(rig.sender.texts.size(), 1);
    QVERIFY(rig.sender.texts.first().contains(QStringLiteral("4817")));
    QCOMPARE(rig.form->errorText(), QString());
    // Storing the PIN runs into the same limit as reading it did. The order has already gone out
    // by then, so the notice speaks of the PIN alone.
    QTRY_COMPARE(rig.form->noticeText(),
                 QString::fromUtf8("Order sent \u2014 the PIN could not be remembered"));
    QCOMPARE(rig.form->pinText(), QStringLiteral("4817"));
    // A keyring that wakes up later does not put its old PIN over the one in use.
    rig.keyring.holdAnswers = false;
    // Now the held read delivers "2468". The typed "4817" must stay, or the next order would go
    // out with a PIN the user did not enter.
    rig.keyring.answerHeld();
    QCOMPARE(rig.form->pinText(), QStringLiteral("4817"));
}

// Each row names a side, a type and a symbol, with the piece of the message that depends on them.
// A fragment must appear as one unbroken run, so it also fixes the order of its fields.
void TestDOrderController::codesOfSidesAndTypes_data() {
    QTest::addColumn<QString>("side");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("scrip");
    QTest::addColumn<QString>("expected"); // fragments in order
    // A market order still carries a price, taken from the band of 90.00 to 100.00: a buy gets the
    // upper end and a sell the lower. The typed 95.50 is not used.
    QTest::newRow("market buy at the cap") << "BUY"
                                           << "MKT"
                                           << "ABC"
                                           << R"("40": "1", "44": "100.00", "54": "1")";
    QTest::newRow("market sell at the lock") << "SELL"
                                             << "MKT"
                                             << "ABC"
                                             << R"("40": "1", "44": "90.00", "54": "2")";
    QTest::newRow("FOK") << "BUY"
                         << "FOK"
                         << "ABC"
                         << R"("59": "4", "99": "0")";
    QTest::newRow("IOC") << "SELL"
                         << "IOC"
                         << "ABC"
                         << R"("59": "3", "99": "0")";
    QTest::newRow("stop-limit") << "BUY"
                                << "SLO"
                                << "ABC"
                                << R"("59": "0", "99": "94.00")";
    // The code for a leverage buy depends on the symbol: "G" for XYZ, but the plain buy code "1"
    // for ABC in the next row. In both cases "hOrderSide" still says LBUY.
    QTest::newRow("leverage buy MTS") << "LBUY"
                                      << "Limit"
                                      << "XYZ"
                                      << R"("54": "G", "55": "XYZ")";
    QTest::newRow("leverage buy plain") << "LBUY"
                                        << "Limit"
                                        << "ABC"
                                        << R"("54": "1")";
    QTest::newRow("leverage sell") << "LSELL"
                                   << "Limit"
                                   << "ABC"
                                   << R"("54": "2", "55": "ABC")";
    // Both the side code and the market differ from the other rows: "Y" for the side and "FUT"
    // under "1180", on a symbol that is a future.
    QTest::newRow("short sell")
        << "SSELL"
        << "Limit"
        << "FUTA"
        << R"("54": "Y", "55": "FUTA", "59": "0", "99": "0", "1138": "0", "1180": "FUT")";
}

void TestDOrderController::codesOfSidesAndTypes() {
    QFETCH(QString, side);
    QFETCH(QString, type);
    QFETCH(QString, scrip);
    QFETCH(QString, expected);
    Rig rig;
    rig.fill();
    // The side goes first because it limits the types that may be chosen; short sell, for one,
    // puts the type back to Limit.
    rig.form->applyOrderTicketSide(side);
    rig.form->setOrderType(type);
    rig.form->setScripText(scrip);
    rig.form->setPriceText(scrip == "FUTA" ? "50" : "95.50");
    // Set in every row, also where the type has no use for it. The last check then shows that the
    // field reads "0" for all types but the stop-limit.
    rig.form->setLimitPriceText("94.00");
    rig.form->sendDOrder();
    QCOMPARE(rig.form->errorText(), QString());
    QCOMPARE(rig.sender.texts.size(), 1);
    const QString text = rig.sender.texts.first();
    QVERIFY2(text.contains(expected), qPrintable(text));
    QCOMPARE(text.startsWith(QStringLiteral(R"({"a":"slo")")), type == "SLO");
    // The message carries the side's own code as its name, except that SSELL is written out as
    // "SHORT SELL".
    const QString house = side == "SSELL" ? "SHORT SELL" : side;
    QVERIFY(text.contains(QStringLiteral("\"hOrderSide\": \"") + house + "\""));
    if (type != "SLO")
        QCOMPARE(rig.form->limitPriceText(), QStringLiteral("0"));
}

// Buying power is answered later through a callback, by which time the form may show another
// account or symbol or have asked again. An answer is applied only if it belongs to the newest
// request, fits what the form shows and reports success.
void TestDOrderController::staleBuyingPowerIsDropped() {
    Rig rig;
    rig.form->setAccountText("C1");
    rig.form->setScripText("ABC");
    // Request 0 is made here for C1. Changing the account then leads to request 1 for C2, while
    // request 0 is still unanswered.
    rig.clock.advance(DOrderController::kSymbolRequeryMs); // subscribes, asks for buying power
    QCOMPARE(rig.power.requests.size(), 1);
    rig.form->setAccountText("C2");
    rig.clock.advance(DOrderController::kAccountReloadMs);
    QCOMPARE(rig.power.requests.size(), 2);
    QCOMPARE(rig.power.requests.at(1).request.account, QStringLiteral("C2"));

    BuyingPowerEntity first;
    first.success = true;
    first.buyAmt = "111";
    BuyingPowerEntity second = first;
    second.buyAmt = "222";
    QSignalSpy changed(rig.form.get(), &DOrderController::buyingPowerChanged);
    // Hands back the very request that was recorded, so the form can compare its account and
    // symbol with what it shows now.
    const auto answer = [&](int i, const BuyingPowerEntity& e) {
        rig.power.requests.at(i).done(rig.power.requests.at(i).request, e, {});
    };
    answer(0, first); // for C1: no longer what the form shows
    QCOMPARE(changed.count(), 0);
    answer(1, second);
    QCOMPARE(rig.form->buyingPower().buyAmt, QStringLiteral("222"));
    // A reply for the right pair but overtaken by a newer request is dropped as well.
    rig.form->loadDOrderBuyingPower();
    rig.form->loadDOrderBuyingPower();
    // Requests 2 and 3 ask for the same pair. Request 2 is answered after 3 was made, so its "111"
    // must not replace the "222" already shown.
    answer(2, first);
    QCOMPARE(rig.form->buyingPower().buyAmt, QStringLiteral("222"));
    BuyingPowerEntity refused;
    refused.msg = "no";
    answer(3, refused); // success false: not applied
    // Four answers were given and one was applied, so the change was announced once.
    QCOMPARE(changed.count(), 1);

    // The account reload waits 600 ms after the last edit; an empty account asks nothing.
    const int before = rig.power.requests.size();
    // The first edit is at 0 ms and the second at 500 ms. At 1000 ms just 500 ms have passed since
    // the last edit, so nothing is asked; at 1100 ms the full 600 ms are over and one request goes
    // out.
    rig.form->setAccountText("C");
    rig.clock.advance(500);
    rig.form->setAccountText("C1");
    rig.clock.advance(500);
    QCOMPARE(rig.power.requests.size(), before);
    rig.clock.advance(100);
    QCOMPARE(rig.power.requests.size(), before + 1);
    rig.form->setAccountText("");
    rig.clock.advance(600);
    QCOMPARE(rig.power.requests.size(), before + 1);
}

// A subscription follows the symbol after a pause in typing, or at once when the field is left.
// The feed's texts are counted throughout, as a repeated or missing message would go unnoticed by
// the form itself.
void TestDOrderController::symbolRequeryAndSubscription() {
    Rig rig;
    rig.form->setScripText("ab");
    rig.clock.advance(1000);
    QVERIFY(rig.feed.texts.isEmpty()); // not a listed symbol
    // The trailing blank and the lower case must not matter: the key becomes REG_ABC, from the
    // market and the cleaned symbol.
    rig.form->setScripText("abc ");
    rig.clock.advance(200);
    rig.form->setScripText("abc ");
    // The same text set a second time restarts the wait as well. After this step 499 ms have
    // passed since the first edit but 299 ms since the second, and the next millisecond completes
    // the period.
    rig.clock.advance(299);
    QVERIFY(rig.feed.texts.isEmpty()); // typing restarted the wait
    rig.clock.advance(1);
    QCOMPARE(rig.feed.texts, QStringList{R"({"a":"subMf","m":"c", "d":["REG_ABC"], "id":"buy"})"});
    // Subscribing puts a blank quote in place, with the symbol's band filled in and a last price
    // of "0" until a tick arrives.
    QCOMPARE(rig.form->quote().upperPrice, QStringLiteral("100.00"));
    QCOMPARE(rig.form->quote().lastTradePrice, QStringLiteral("0"));
    rig.form->setFieldFocus(Field::Scrip, false);
    QCOMPARE(rig.feed.texts.size(), 1); // the same key again sends nothing

    rig.form->setScripText("XYZ");
    rig.form->setFieldFocus(Field::Scrip, false); // leaving the field subscribes at once
    // The old key is given up before the new one is asked for, so the form follows one symbol at a
    // time.
    QCOMPARE(rig.feed.texts.mid(1),
             (QStringList{R"({"a":"unSubMf","m":"d", "d":["REG_ABC"]})",
                          R"({"a":"subMf","m":"c", "d":["REG_XYZ"], "id":"buy"})"}));
    QCOMPARE(rig.form->quote().upperPrice, QStringLiteral("0"));

    // After a reconnect the symbol is subscribed again without an unsubscription.
    rig.form->resubscribeOrderTicketSymbol();
    QCOMPARE(rig.feed.texts.last(),
             QStringLiteral(R"({"a":"subMf","m":"c", "d":["REG_XYZ"], "id":"buy"})"));
    // The four texts are the ABC subscription, its removal, the XYZ subscription and its repeat.
    // The removal is left out on a reconnect because the new connection has no subscription to
    // end.
    QCOMPARE(rig.feed.texts.size(), 4);

    // Without a connection nothing is subscribed and the key stays.
    rig.connected = false;
    rig.form->setScripText("ABC");
    rig.form->setFieldFocus(Field::Scrip, false);
    QCOMPARE(rig.feed.texts.size(), 4);
    QCOMPARE(rig.form->feedKey().value_or(""), QStringLiteral("REG_XYZ"));
}

// Switching sides also changes the type, the market and the default symbol, and a form made for
// one side must not switch at all. The filters and step functions of the fields are checked at the
// end.
void TestDOrderController::sideRules() {
    Rig rig;
    // Neither part of this entry is taken over as written: the symbol appears in upper case, and
    // the market "XXX" does not reach the form, which reads REG after the switch to LSELL.
    rig.symbols.first = std::make_pair(QStringLiteral("XXX"), QStringLiteral("abc"));
    rig.form->setOrderType("MKT");
    // Short sell allows no market order, so the MKT chosen above falls back to Limit, and the
    // market moves to FUT.
    rig.form->applyOrderTicketSide("SSELL");
    QCOMPARE(rig.form->side(), QStringLiteral("SSELL"));
    QCOMPARE(rig.form->orderType(), QStringLiteral("Limit"));
    QCOMPARE(rig.form->market(), QStringLiteral("FUT"));
    QCOMPARE(rig.form->scripText(), QString()); // short sell picks no default symbol
    rig.form->applyOrderTicketSide("LSELL");
    rig.form->setOrderType("SLO");
    rig.form->applyOrderTicketSide("LSELL");
    QCOMPARE(rig.form->orderType(), QStringLiteral("SLO"));
    QCOMPARE(rig.form->market(), QStringLiteral("REG"));
    QCOMPARE(rig.form->scripText(), QStringLiteral("ABC")); // picked from the first watch list
    // An unknown side falls back to BUY rather than being kept or ignored.
    rig.form->applyOrderTicketSide("HOLD");
    QCOMPARE(rig.form->side(), QStringLiteral("BUY"));
    QCOMPARE(allowedOrderTypesForSide("LBUY"), QStringList{"Limit"});
    QCOMPARE(sideLabel("SSELL"), QStringLiteral("Short Sell"));

    // Short sell: the error line names a symbol that is not a future.
    rig.form->applyOrderTicketSide("SSELL");
    rig.form->setScripText("ABC");
    rig.form->onOrderTicketSymbolChanged();
    QVERIFY(rig.form->errorText().startsWith(QStringLiteral("ABC is not a Future symbol")));
    rig.form->setScripText("FUTA");
    rig.form->onOrderTicketSymbolChanged();
    QCOMPARE(rig.form->errorText(), QString());

    // With a side given at construction, later attempts to change it have no effect.
    Rig shortSell(QStringLiteral("SSELL"), "ssell");
    QCOMPARE(shortSell.form->side(), QStringLiteral("SSELL"));
    shortSell.form->applyOrderTicketSide("BUY");
    QCOMPARE(shortSell.form->side(), QStringLiteral("SSELL"));

    // The price is cut to two decimals, so "12.345" gives "12.34". The PIN filter drops what is
    // not a digit and then keeps the first four: "4a8170" becomes "48170" and then "4817".
    QCOMPARE(priceInputFilter("12.345"), QStringLiteral("12.34"));
    QCOMPARE(pinInputFilter("4a8170"), QStringLiteral("4817"));
    // Steps stop at 0 and do not go negative. One price step is 0.01 and the text keeps two
    // decimals, and an empty volume counts as 0.
    QCOMPARE(stepPriceText("0.00", -1), QStringLiteral("0.00"));
    QCOMPARE(stepPriceText("10.09", 1), QStringLiteral("10.10"));
    QCOMPARE(stepVolumeText("", -1), QStringLiteral("0"));
}

// A requested fill is remembered under the feed key until a usable price comes. It is then written
// once and forgotten; a price typed in the meantime cancels it.
void TestDOrderController::priceFill() {
    Rig rig;
    rig.form->setScripText("ABC");
    rig.form->setFieldFocus(Field::Scrip, false);
    rig.form->requestOrderPriceFill(); // the blank quote has no price: the fill waits
    QCOMPARE(rig.form->pendingFillKey().value_or(""), QStringLiteral("REG_ABC"));
    // Starting from the form's own quote keeps the symbol right, so the changes below test the
    // market and the price alone.
    OrderFormQuote tick = rig.form->quote();
    tick.marketCode = "FUT";
    tick.lastTradePrice = "97.1";
    rig.form->applyTickToOrderForm(tick); // another market's tick does not touch the form
    QCOMPARE(rig.form->priceText(), QString());
    tick.marketCode = "REG";
    tick.lastTradePrice = "0";
    rig.form->applyTickToOrderForm(tick);
    QVERIFY(rig.form->pendingFillKey().has_value()); // no price above 0 yet
    // The thousands separator is removed and the second decimal added, giving "1097.10". That lies
    // above ABC's band of 90.00 to 100.00: the fill does not check the band, which is left to the
    // validation on sending.
    tick.lastTradePrice = "1,097.1";
    rig.form->applyTickToOrderForm(tick);
    QCOMPARE(rig.form->priceText(), QStringLiteral("1097.10"));
    QVERIFY(!rig.form->pendingFillKey().has_value());

    // A price typed meanwhile wins.
    rig.form->setPriceText("");
    // Brings the last price back to 0 so that the next request has to wait again instead of being
    // filled at once.
    tick.lastTradePrice = "0";
    rig.form->applyTickToOrderForm(tick);
    rig.form->requestOrderPriceFill();
    rig.form->setPriceText("96");
    tick.lastTradePrice = "98";
    // A subscription's reply carries a quote just like a tick does and settles a waiting fill in
    // the same way. The typed 96 stays and the request is dropped.
    rig.form->applySubscriptionReply(tick);
    QCOMPARE(rig.form->priceText(), QStringLiteral("96"));
    QVERIFY(!rig.form->pendingFillKey().has_value());
}

namespace {
// Qt's message handler is a plain function pointer and cannot carry captured state, so the list is
// reached through this global. It is null outside the test that uses it.
QStringList* g_lines = nullptr;
// The category is put in front of the text so that it is searched as well. While this handler is
// installed nothing is printed.
void captureAll(QtMsgType, const QMessageLogContext& ctx, const QString& msg) {
    if (g_lines)
        *g_lines << QString::fromLatin1(ctx.category ? ctx.category : "") + ": " + msg;
}
} // namespace

void TestDOrderController::noLogLineCarriesTheOrder() {
    QStringList lines;
    g_lines = &lines;
    // Turns on the debug and info lines, which might otherwise be filtered out; a line that is
    // switched off could not be checked here.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=true\n*.info=true"));
    const QtMessageHandler previous = qInstallMessageHandler(captureAll);
    {
        // The block ends the form's life before the old handler is put back, so lines logged while
        // it is being destroyed are captured too.
        Rig rig;
        rig.fill();
        rig.form->setPinText("7391");
        rig.form->setRememberPin(true);
        rig.form->sendDOrder(); // sent and logged
        rig.form->onOrderReply("mr");
        rig.fill();
        rig.form->setPinText("7391");
        rig.sender.accept = false;
        rig.form->sendDOrder(); // not taken by the socket
        // Makes sure the PIN really was in a message that went out; otherwise its absence from the
        // log would prove nothing.
        QVERIFY(rig.sender.texts.first().contains(QStringLiteral("\"pin\": \"7391\"")));
    }
    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules(QString());
    g_lines = nullptr;
    // The failures are logged by their reason; nothing of the order itself, not even masked.
    QVERIFY(lines.join('\n').contains(QStringLiteral("DOrder send not sent")));
    // The check just above also shows that lines were captured at all. With an empty list this
    // loop would pass without testing anything.
    for (const QString& line : std::as_const(lines)) {
        QVERIFY2(!line.contains(QStringLiteral("7391")), qPrintable(line));
        // The first three digits are searched for separately, so a PIN that was cut short or
        // partly masked is found as well.
        QVERIFY2(!line.contains(QStringLiteral("739")), qPrintable(line));
        QVERIFY2(!line.contains(QStringLiteral("SendOrder")), qPrintable(line));
        QVERIFY2(!line.contains(QStringLiteral("msd5HasKey")), qPrintable(line));
    }
}

// A ticket's first keyring read waits in a nested event loop, in which the ticket is asked for
// again (a panel built, an order key): that is the ticket being made, with its remembered PIN,
// and no second one replaces it.
void TestDOrderController::ticketAskedForDuringItsKeyringReadIsTheSame() {
    Rig rig;
    rig.keyring.entries.insert(RememberedPin::entryName("U2"), "2468");
    // A second PIN store for another user, over the same keyring. The rig's own form uses U1, so
    // the entry for U2 can only reach the ticket made below.
    RememberedPin pin{rig.keyring, [] { return QStringLiteral("U2"); }};
    DOrderController::Ports ports;
    ports.clock = &rig.clock;
    ports.rememberedPin = &pin;
    ports.symbols = &rig.symbols;
    OrderTicketSet tickets(ports);
    QSignalSpy created(&tickets, &OrderTicketSet::ticketCreated);
    QList<DOrderController*> seen;
    bool asked = false;
    // Runs from inside the keyring call, while defaultController() further down has not yet
    // returned. std::exchange sets the flag before the nested call is made, so a keyring read
    // started from there cannot come back in and recurse without end.
    rig.keyring.duringCall = [&] {
        if (std::exchange(asked, true))
            return; // once: a ticket made in here reads the keyring again
        seen << &tickets.defaultController();
    };
    DOrderController& ticket = tickets.defaultController();
    // Compares addresses: the nested call and the outer one must give the same object. With a
    // single ticketCreated signal, this shows that no second ticket was made and thrown away.
    QCOMPARE(seen, QList<DOrderController*>{&ticket});
    QCOMPARE(&tickets.defaultController(), &ticket);
    QCOMPARE(created.size(), 1);
    QCOMPARE(ticket.pinText(), QStringLiteral("2468"));
    QVERIFY(ticket.rememberPin());
}

// F5 and a market sell, then F4: the buy ticket opens as Limit and sends the price typed in it.
void TestDOrderController::buyAfterAMarketSellOpensAsLimit() {
    using app::order_status::parseTagValueOrderMessage;
    Rig rig;
    // Sides are chosen through this wrapper as well as on the form, and the two differ: the
    // wrapper opens the ticket with type Limit, while the form's own method keeps a type that the
    // side allows.
    ControllerTicket ticket(*rig.form);
    ticket.applyOrderTicketSide("SELL");
    rig.form->setOrderType("MKT");
    // This also types a price of 95.50, but the market sell goes out at the lower end of the band,
    // 90.00.
    rig.fill();
    rig.form->sendDOrder();
    QVERIFY(rig.sender.texts.last().contains(R"("40": "1", "44": "90.00", "54": "2")"));
    // Ends the wait for the sell order; the buy further down would otherwise not be sent.
    rig.form->onOrderEvent(parseTagValueOrderMessage(QStringView(u"39=0|55=ABC|1=C1")));

    ticket.applyOrderTicketSide("BUY");
    QCOMPARE(rig.form->orderType(), QStringLiteral("Limit"));
    QVERIFY(rig.form->dOrderFocusOrder().contains(Field::Price));
    rig.form->setVolumeText("10");
    rig.form->setPriceText("95.25");
    rig.form->setPinText("4817");
    rig.form->sendDOrder();
    QCOMPARE(rig.sender.texts.size(), 2);
    QVERIFY2(rig.sender.texts.last().contains(R"("38": "10", "40": "2", "44": "95.25", "54": "1")"),
             qPrintable(rig.sender.texts.last()));

    // A side switch inside the ticket keeps the type the user chose where the side allows it.
    rig.form->onOrderEvent(parseTagValueOrderMessage(QStringView(u"39=0|55=ABC|1=C1")));
    rig.form->setOrderType("MKT");
    rig.form->applyOrderTicketSide("SELL");
    QCOMPARE(rig.form->orderType(), QStringLiteral("MKT"));
}

// The payload takes different forms by kind: "or" and "mr" carry a JSON value, "pm" the plain
// order-status text. The same refusal can arrive either way, and each must end in the same state
// of the ticket.
void TestDOrderController::refusedTicketKeepsItsFields_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("payload"); // a JSON value, or the order-status text of "pm"
    QTest::addColumn<QString>("error");
    QTest::addColumn<bool>("duringKeyring"); // the refusal comes while the PIN is being stored
    QTest::newRow("wrong PIN") << "or"
                               << R"({"msg":"Invalid PIN"})"
                               << "Invalid PIN" << false;
    // Here the refusal arrives inside sendDOrder(), before the call has returned, so the form must
    // already be able to take an answer while the PIN is still being stored.
    QTest::newRow("wrong PIN while the keyring is asked") << "or"
                                                          << R"({"msg":"Invalid PIN"})"
                                                          << "Invalid PIN" << true;
    // The payload is a bare code in a JSON string, and the ticket shows the text that belongs to
    // it.
    QTest::newRow("order server code") << "mr"
                                       << R"("20106")"
                                       << "Rejected Order Invalid field value." << false;
    QTest::newRow("exchange reject") << "pm"
                                     << "39=8|150=8|55=ABC|1=C1|103=20059"
                                     << "Order rejected: Member Exposure is Out of Limit." << false;
    // The same order-status text as in the row above, now wrapped in a JSON string and sent as a
    // reply. The message shown must be the same.
    QTest::newRow("exchange reject in a reply")
        << "mr"
        << R"("39=8|150=8|55=ABC|1=C1|103=20059")"
        << "Order rejected: Member Exposure is Out of Limit." << false;
}

// A refusal gives back what the hand-over cleared, clears only the PIN, puts the focus on it and
// says why in the ticket: the PIN typed next goes where it belongs and the order goes again.
void TestDOrderController::refusedTicketKeepsItsFields() {
    QFETCH(QString, kind);
    QFETCH(QString, payload);
    QFETCH(QString, error);
    QFETCH(bool, duringKeyring);
    Rig rig;
    OrderTicketSet tickets(rig.ports);
    // The ticket set makes its own controller over the rig's ports. The rig's form and its focus
    // list play no part here, which is why focus requests are collected separately.
    DOrderController& c = tickets.defaultController();
    QList<Field> focus;
    QObject::connect(&c, &DOrderController::focusRequested, [&](Field f) { focus << f; });
    // Each payload is a bare JSON value, while QJsonDocument parses an object or an array. It is
    // therefore wrapped in brackets and taken out again as the first element.
    const auto refuse = [&] {
        if (kind == "pm")
            tickets.applyOrderStatusText(payload);
        else
            tickets.applyOrderReply(
                kind, QJsonDocument::fromJson(("[" + payload + "]").toUtf8()).array().first());
    };
    // Lets the hook refuse once for each send. It is set just before sendDOrder(), so keyring
    // calls made earlier do not trigger a refusal, and neither do further calls during the same
    // send.
    bool pending = false;
    if (duringKeyring)
        rig.keyring.duringCall = [&] {
            if (std::exchange(pending, false))
                refuse();
        };
    c.setAccountText("c1");
    c.setScripText("abc");
    c.setVolumeText("100");
    c.setPriceText("95.50");
    // Repeated with only the PIN typed again, to show that a refusal gives back a form that can be
    // sent as it stands and that nothing is lost by the second or third time.
    for (int attempt = 0; attempt < 3; ++attempt) {
        c.setPinText("9999");
        pending = true;
        c.sendDOrder();
        QCOMPARE(rig.sender.texts.size(), attempt + 1);
        // In the other case the refusal came during the send and the fields are already back, so
        // their cleared state cannot be seen from here.
        if (!duringKeyring) {
            QCOMPARE(c.volumeText(), QString()); // handed over: cleared for the next order
            refuse();
        }
        QVERIFY(!c.sending());
        QCOMPARE(c.errorText(), error);
        QCOMPARE(c.volumeText(), QStringLiteral("100"));
        QCOMPARE(c.priceText(), QStringLiteral("95.50"));
        QCOMPARE(c.accountText(), QStringLiteral("C1"));
        QCOMPARE(c.scripText(), QStringLiteral("ABC"));
        QCOMPARE(c.pinText(), QString());
        QCOMPARE(focus.last(), Field::Pin);
    }
    rig.keyring.duringCall = nullptr;
    c.setPinText("4817");
    // Volume and price were typed once, before the loop. The fourth text still carries 100 and
    // 95.50, so they came through three refusals.
    c.sendDOrder();
    QCOMPARE(rig.sender.texts.size(), 4);
    QVERIFY(rig.sender.texts.last().contains(R"("38": "100", "40": "2", "44": "95.50")"));
}

// "Account No is not valid" never stands beside the Balance and Max Qty of the account before.
void TestDOrderController::buyingPowerGoesWithItsAccount() {
    Rig rig;
    rig.form->setAccountText("C1");
    rig.form->setScripText("ABC");
    // The account's delay has now passed, so at least one request is waiting. More than one is
    // possible, since the symbol was edited too, which is why the newest is the one answered.
    rig.clock.advance(DOrderController::kAccountReloadMs);
    QVERIFY(!rig.power.requests.isEmpty());
    BuyingPowerEntity e;
    e.success = true;
    e.buyAmt = "5000";
    e.sellQty = "40";
    const auto answerLast = [&] {
        rig.power.requests.last().done(rig.power.requests.last().request, e, {});
    };
    answerLast();
    QCOMPARE(rig.form->buyingPower().buyAmt, QStringLiteral("5000"));
    // Watched from after the first answer, so the count of 1 below is the clearing alone.
    QSignalSpy changed(rig.form.get(), &DOrderController::buyingPowerChanged);
    // The figures must go at the moment of the edit. The clock is not advanced here, so clearing
    // them with the delayed reload would be too late.
    rig.form->setAccountText("C1X");
    QCOMPARE(rig.form->validateDOrderAccount().value_or(""),
             QStringLiteral("Account No is not valid"));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(rig.form->buyingPower(), BuyingPowerEntity{});
    // With empty figures the strip shows zeros, not the 5000 of the account before. The price of
    // 95 rules out a missing price as the reason.
    const BalanceStrip s =
        computeBalanceStrip("BUY", rig.form->buyingPower(), "95", "", rig.form->quote(), false);
    QCOMPARE(s.balance.value_or(""), QStringLiteral("0.00"));
    QCOMPARE(s.maxQty.value_or(""), QStringLiteral("0"));
    // Another symbol's figures go the same way; the form's own pair keeps its figures.
    rig.form->setAccountText("C1");
    rig.clock.advance(DOrderController::kAccountReloadMs);
    answerLast();
    QCOMPARE(rig.form->buyingPower().buyAmt, QStringLiteral("5000"));
    // The figures belong to the pair of account and symbol. Editing the volume leaves that pair
    // alone, so they stay.
    rig.form->setVolumeText("10");
    QCOMPARE(rig.form->buyingPower().buyAmt, QStringLiteral("5000"));
    // The symbol is half of the pair, so the figures are dropped at once here too, again without
    // the clock moving.
    rig.form->setScripText("XYZ");
    QCOMPARE(rig.form->buyingPower(), BuyingPowerEntity{});
}

QTEST_GUILESS_MAIN(TestDOrderController)
#include "test_d_order_controller.moc"
