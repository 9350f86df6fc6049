/*
 * Drives an OrderDetailsController through fakes and checks what reaches the order sender, the
 * error toasts, the PIN store and the buying-power source. Tests build a Form, whose ports hand
 * the controller the Form's own fields, so a test changes a field and the next call sees it. An
 * order takes one path: form checks and market gate, then one text to the fake sender. Buying
 * power takes another: setAccountText() records a request, and the test answers it by hand, early,
 * late or with an error. Time comes from a fake clock, so the slide's reset is stepped and not
 * waited for.
 */
#include "app/orders/order_details_controller.h"
#include "engine/api/clock.h"
#include "fake_order_ports.h"
#include "fake_order_sender.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

using app::orders::DispatchResult;
using app::orders::OrderDetailsController;
using app::orders::OrderPriceBand;
using Kind = OrderDetailsController::Kind;

// One form over fakes: two accounts, a 95.00 - 105.00 band, an open market.
struct Form {
    // Records order texts in place of a socket. Clearing its connected flag makes submit() report
    // NotSent.
    FakeOrderSender sender;
    engine::FakeClock clock;
    // Read through a port at call time, so a test can close the market between two submits on the
    // same form.
    QString state = QStringLiteral("OPENED");
    OrderPriceBand band{QStringLiteral("95.00"), QStringLiteral("105.00")};
    QString cot = QStringLiteral("NO");
    QStringList codes{QStringLiteral("C001"), QStringLiteral("C002")};
    // Toasts in the order shown, each stored as "title|text", which is the form the expected
    // strings in the data tables use.
    QStringList errors;
    // One entry per call to the PIN store, so repeated writes of the same value show up here too.
    QList<QPair<QString, bool>> pins;
    // Keeps its requests unanswered until a test calls their callback, which is how late and
    // out-of-order replies are made.
    FakeBuyingPowerSource power;
    QStringList powerNotices;
    QStringList logLines;
    // Unset means that no default account is stored. This is kept apart from a stored empty
    // string, as with the PIN below.
    std::optional<QString> defaultAccount;
    std::optional<QString> storedPin;
    QStringList logsAccounts;
    // Must stay the last member. Members are destroyed in reverse order, so the controller goes
    // first, while the fakes, the clock and the fields its ports point to still exist.
    std::unique_ptr<OrderDetailsController> c;

    // Side 0 is buy and 1 is sell. The key joins market and symbol with an underscore: "REG_ABC"
    // goes out as market "REG" and symbol "ABC".
    explicit Form(int side = 0, const QString& key = QStringLiteral("REG_ABC"),
                  bool leverage = false) {
        // The lambdas below capture this, and two ports hold addresses of members, so a Form has
        // to stay where it was built: a copied or moved one would leave the controller reading the
        // old object.
        OrderDetailsController::Ports p;
        p.accountCodes = [this] { return codes; };
        p.marketState = [this] { return state; };
        p.band = [this](const QString&, const QString&) { return band; };
        p.cotStatus = [this](const QString&) { return cot; };
        p.sender = [this] { return &sender; };
        p.errorToast = [this](const QString& t, const QString& x) { errors << t + u'|' + x; };
        p.rememberPin = [this](const QString& pin, bool on) { pins.append({pin, on}); };
        p.clock = &clock;
        p.buyingPower = &power;
        p.powerNotice = [this](const QString& t) { powerNotices << t; };
        p.log = [this](const QString& t) { logLines << t; };
        p.defaultAccount = [this] { return defaultAccount; };
        p.readRememberedPin = [this] { return storedPin; };
        p.logsAccount = [this](const QString& code) { logsAccounts << code; };
        c = std::make_unique<OrderDetailsController>(p, side, key, leverage, true);
        // These values make an order that passes as it stands: a listed account, a PIN, a volume,
        // and a price of 100.50 inside 95.00 - 105.00. A test then spoils one thing. The account
        // is written straight to the field, which asks for no buying power.
        c->account = QStringLiteral("C001");
        c->pin = QStringLiteral("1234");
        c->volume = QStringLiteral("100");
        c->price = QStringLiteral("100.50");
    }
    // The first text sent, or an empty string when nothing went out, since value() does not fail
    // on a short list.
    QString sent() const { return sender.texts.value(0); }
    // Answers the last buying-power request.
    void answerPower(const std::optional<app::orders::BuyingPowerEntity>& reply,
                     const QString& error = {}) {
        // Needs at least one recorded request, as last() on an empty list is not allowed. The
        // entry is copied, so it stays valid even if the callback adds a request to the list. The
        // request goes back with the reply, which lets the controller tell whose answer it is.
        const auto pending = power.requests.last();
        pending.done(pending.request, reply, error);
    }
};

// A reply for one account: 100,000 to buy, 50,000 with leverage, 300 shares (120 on
// leverage) to sell, and a minimum depository charge of 5.
app::orders::BuyingPowerEntity powerReply() {
    // The amounts all differ, so a figure on the card shows which field of the reply it was taken
    // from.
    app::orders::BuyingPowerEntity e;
    e.success = true;
    e.buyAmt = QStringLiteral("100000.00");
    e.lBuyAmt = QStringLiteral("50000.00");
    e.sellQty = QStringLiteral("300");
    e.lSellQty = QStringLiteral("120");
    e.minCdcRate = QStringLiteral("5");
    return e;
}

// Qt Test pairs a slot with the one of the same name plus "_data" and runs it once per row. Rename
// both together, or the QFETCH calls find no columns.
class TestOrderDetails : public QObject {
    Q_OBJECT
private slots:
    void checks_data();
    void checks();
    void codes_data();
    void codes();
    void marketGate_data();
    void marketGate();
    void formSendsWhatTheExchangeJudges_data();
    void formSendsWhatTheExchangeJudges();
    void unsentOrderShown();
    void rememberAfterSend();
    void slideThresholds_data();
    void slideThresholds();
    void completedSlideSendsOnceAndResets();
    void kindsAndTypes();
    void sideSwitchPrefillsBestPrice();
    void steppers_data();
    void steppers();
    void buyingPowerAskedForListedAccounts();
    void accountAndPinPrefill_data();
    void accountAndPinPrefill();
    void buyingPowerCard_data();
    void buyingPowerCard();
    void buyingPowerRefusalsShown();
    void depthReplacesBook();
};

// Rows for one changed field per order type. An empty error means that the order must be accepted,
// otherwise it is the exact "title|text" of the single toast expected.
void TestOrderDetails::checks_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("error");
    const QString req = QStringLiteral("Field is Required|");
    QTest::newRow("no account") << "account"
                                << ""
                                << "Limit" << req + "Account No Cannot be Empty";
    QTest::newRow("foreign account") << "account"
                                     << "X9"
                                     << "Limit"
                                     << "Error|Account No is not valid";
    // The account is matched against the user's list without regard to case, so "c002" passes for
    // the listed "C002".
    QTest::newRow("lower-case own account") << "account"
                                            << "c002"
                                            << "Limit"
                                            << "";
    QTest::newRow("no pin") << "pin"
                            << ""
                            << "Limit" << req + "PIN Cannot be Empty";
    QTest::newRow("no volume") << "volume"
                               << ""
                               << "Limit" << req + "Volume Cannot be Empty";
    QTest::newRow("no price") << "price"
                              << ""
                              << "Limit" << req + "Price Cannot be Empty";
    // For MKT the price field is not required; the price that goes out is taken from the band, as
    // the rows of codes_data() show.
    QTest::newRow("market needs no price") << "price"
                                           << ""
                                           << "MKT"
                                           << "";
    QTest::newRow("price above band") << "price"
                                      << "105.01"
                                      << "Limit"
                                      << "Error|Price Should be Between 95.00 - 105.00";
    // IOC stands here, and FOK in the next row, to show that the band check is not tied to the
    // Limit type.
    QTest::newRow("price below band") << "price"
                                      << "94.99"
                                      << "IOC"
                                      << "Error|Price Should be Between 95.00 - 105.00";
    // The band includes its ends: 95.00 passes where 94.99 in the row above is refused.
    QTest::newRow("band edge") << "price"
                               << "95.00"
                               << "FOK"
                               << "";
    QTest::newRow("no limit price") << "limitPrice"
                                    << ""
                                    << "SLO" << req + "Limit Price Cannot be Empty";
    QTest::newRow("limit price off band") << "limitPrice"
                                          << "200"
                                          << "SLO"
                                          << "Error|Limit Price Should be Between 95.00 - 105.00";
    // The limit price is checked for SLO but not for Limit, so an empty or leftover value there
    // must not block a Limit order.
    QTest::newRow("stale limit price ignored") << "limitPrice"
                                               << ""
                                               << "Limit"
                                               << "";
}

void TestOrderDetails::checks() {
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QString, type);
    QFETCH(QString, error);
    Form f;
    // The type is chosen before the prices are written, so nothing the choice does to those fields
    // can decide a row. The row's own value is written last, over these defaults.
    f.c->selectOrderDetailsType(type);
    f.c->price = QStringLiteral("100.50");
    f.c->limitPrice = QStringLiteral("99");
    // A field name that matches none of the first four falls through to the limit price, so a new
    // row needs its name spelled as here or a branch of its own.
    QString* target = field == u"account"  ? &f.c->account
                      : field == u"pin"    ? &f.c->pin
                      : field == u"volume" ? &f.c->volume
                      : field == u"price"  ? &f.c->price
                                           : &f.c->limitPrice;
    *target = value;
    QCOMPARE(f.c->validateOrderDetailsForm(), error.isEmpty());
    // Compared before submit() runs, because submit() reports refusals as toasts too and could add
    // to the list.
    QCOMPARE(f.errors, error.isEmpty() ? QStringList() : QStringList{error});
    // submit() returns no value when the form refuses the order. Once the order is handed on, it
    // returns Sent or NotSent.
    QCOMPARE(f.c->submit().has_value(), error.isEmpty());
    QCOMPARE(f.sender.texts.size(), error.isEmpty() ? 1 : 0);
}

// Each row lists pieces of the outgoing text. They are matched as raw text, so the spacing counts:
// there is no space after the colon in "a":"order", but there is one in "448": "C001".
void TestOrderDetails::codes_data() {
    QTest::addColumn<int>("side");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("cot");
    QTest::addColumn<QStringList>("members");
    // The fullest row. It ties the form's values to their keys: account C001 under "448", volume
    // 100 under "38", price 100.50 under "44". "99" stays "0" because this type has no limit price
    // to send.
    QTest::newRow("limit buy") << 0 << "REG_ABC" << int(Kind::Buy) << "Limit"
                               << "NO"
                               << QStringList{"\"a\":\"order\"",    "\"448\": \"C001\"",
                                              "\"38\": \"100\"",    "\"40\": \"2\"",
                                              "\"44\": \"100.50\"", "\"54\": \"1\"",
                                              "\"55\": \"ABC\"",    "\"59\": \"0\"",
                                              "\"99\": \"0\"",      "\"1138\": \"0\"",
                                              "\"1180\": \"REG\"",  "\"hOrderSide\": \"BUY\""};
    // With the price field empty, a market order carries the band end that is worst for the
    // client: 95.00 for a sell here, 105.00 for the buy in the next row.
    QTest::newRow("market sell at lower band")
        << 1 << "REG_ABC" << int(Kind::Sell) << "MKT"
        << "NO"
        << QStringList{"\"40\": \"1\"", "\"44\": \"95.00\"", "\"54\": \"2\"",
                       "\"hOrderSide\": \"SELL\""};
    QTest::newRow("market buy at upper band")
        << 0 << "REG_ABC" << int(Kind::Buy) << "MKT"
        << "NO" << QStringList{"\"40\": \"1\"", "\"44\": \"105.00\""};
    // SLO changes the action to "slo" and puts the limit price under "99", as typed. "40" and "59"
    // keep the values of a plain Limit order.
    QTest::newRow("stop limit") << 0 << "REG_ABC" << int(Kind::Buy) << "SLO"
                                << "NO"
                                << QStringList{"\"a\":\"slo\"", "\"99\": \"99\"", "\"40\": \"2\"",
                                               "\"59\": \"0\""};
    // FOK and IOC differ from Limit in "59" alone among the members checked: 4 and 3 in place of
    // 0. "40" stays 2 for FOK.
    QTest::newRow("fok") << 0 << "REG_ABC" << int(Kind::Buy) << "FOK"
                         << "NO" << QStringList{"\"59\": \"4\"", "\"40\": \"2\""};
    QTest::newRow("ioc") << 0 << "REG_ABC" << int(Kind::Buy) << "IOC"
                         << "NO" << QStringList{"\"59\": \"3\""};
    QTest::newRow("short sell") << 1 << "FUT_ABC" << int(Kind::SSell) << "Limit"
                                << "NO"
                                << QStringList{"\"54\": \"Y\"", "\"hOrderSide\": \"SHORT SELL\"",
                                               "\"1180\": \"FUT\""};
    // "hOrderSide" says LBUY in any case, but "54" depends on the symbol's cot status: 1 with "NO"
    // here, G with "MTS" in the next row.
    QTest::newRow("leverage buy without cot")
        << 0 << "REG_ABC" << int(Kind::LBuy) << "Limit"
        << "NO" << QStringList{"\"54\": \"1\"", "\"hOrderSide\": \"LBUY\""};
    QTest::newRow("leverage buy of MTS") << 0 << "REG_ABC" << int(Kind::LBuy) << "Limit"
                                         << "MTS" << QStringList{"\"54\": \"G\""};
    // A leverage sell keeps "54" at 2 even though the status is "BOTH"; the G of a leverage buy
    // has no counterpart here.
    QTest::newRow("leverage sell")
        << 1 << "REG_ABC" << int(Kind::LSell) << "Limit"
        << "BOTH" << QStringList{"\"54\": \"2\"", "\"hOrderSide\": \"LSELL\""};
}

void TestOrderDetails::codes() {
    QFETCH(int, side);
    QFETCH(QString, key);
    QFETCH(int, kind);
    QFETCH(QString, type);
    QFETCH(QString, cot);
    QFETCH(QStringList, members);
    Form f(side, key);
    f.cot = cot;
    // The kind is set after the side given to Form, since a side alone does not tell Buy from LBuy
    // or Sell from SSell.
    f.c->selectOrderDetailsSide(Kind(kind));
    f.c->selectOrderDetailsType(type);
    // Left empty for MKT, so the "44" in the sent text can only have come from the band.
    f.c->price = type == u"MKT" ? QString() : QStringLiteral("100.50");
    f.c->limitPrice = QStringLiteral("99");
    QCOMPARE(f.c->submit(), std::optional(DispatchResult::Sent));
    QVERIFY2(f.errors.isEmpty(), qPrintable(f.errors.join(u',')));
    for (const QString& m : members)
        QVERIFY2(f.sent().contains(m), qPrintable(m + QStringLiteral(" in ") + f.sent()));
}

void TestOrderDetails::marketGate_data() {
    QTest::addColumn<QString>("state");
    QTest::addColumn<bool>("open");
    for (const char* s : {"PRE-OPEN", "OPENED", "POST-CLOSE", "OHO"})
        QTest::newRow(s) << QString::fromLatin1(s) << true;
    // States that must block orders. The empty string stands for a state not known yet, and
    // "opened" shows that the comparison is case-sensitive.
    for (const char* s :
         {"LOADED", "OPENING", "SUSPENDED", "PRE-CLOSE", "CLOSED", "HALT", "", "opened"})
        QTest::newRow(s) << QString::fromLatin1(s) << false;
}

void TestOrderDetails::marketGate() {
    QFETCH(QString, state);
    QFETCH(bool, open);
    // The rule is checked on its own first, then through a form that is otherwise valid, so the
    // state is the one thing that can stop the order.
    QCOMPARE(OrderDetailsController::isMarketStateOpenForOrders(state), open);
    Form f;
    f.state = state;
    f.c->submit();
    QCOMPARE(f.sender.texts.size(), open ? 1 : 0);
    if (!open)
        QCOMPARE(f.errors,
                 QStringList{QStringLiteral("Error|Order cannot be send while Market is in ") +
                             state + QStringLiteral(" state")});
}

// Rows give the field to change, its value, and the key under "d" whose value is checked in the
// sent text.
void TestOrderDetails::formSendsWhatTheExchangeJudges_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("sent");
    QTest::newRow("a PIN of another length") << "pin"
                                             << "12"
                                             << "pin"
                                             << "12";
    // The volume check looks for an empty field, not for a positive number, so "0" passes and goes
    // out as "0".
    QTest::newRow("a volume of 0") << "volume"
                                   << "0"
                                   << "38"
                                   << "0";
    // With no band there is nothing to take a market price from. The order still goes out, with an
    // empty "44".
    QTest::newRow("a market order with no price band") << "band"
                                                       << ""
                                                       << "44"
                                                       << "";
    // An empty list of codes switches the membership check off, so a typed account is not refused
    // while the list is still loading.
    QTest::newRow("before the account list has arrived") << "codes"
                                                         << ""
                                                         << "448"
                                                         << "C001";
}

// What the form lets through goes out as it stands, with no toast of its own: the exchange's
// answer is the order's result.
void TestOrderDetails::formSendsWhatTheExchangeJudges() {
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QString, key);
    QFETCH(QString, sent);
    Form f;
    if (field == u"pin")
        f.c->pin = value;
    else if (field == u"volume")
        f.c->volume = value;
    else if (field == u"codes")
        f.codes.clear();
    // The type has to change as well: under Limit the form's own price of 100.50 would be sent,
    // and the missing band would not show in "44".
    if (field == u"band") {
        f.band = OrderPriceBand{};
        f.c->selectOrderDetailsType(QStringLiteral("MKT"));
    }
    QCOMPARE(f.c->submit(), std::optional(DispatchResult::Sent));
    QCOMPARE(f.errors, QStringList());
    QCOMPARE(f.sender.texts.size(), 1);
    // The text is parsed here rather than searched. toString() gives an empty string for a JSON
    // number, so the values expected under "d" must be sent as strings.
    const QJsonObject d = QJsonDocument::fromJson(f.sent().toUtf8()).object().value("d").toObject();
    QCOMPARE(d.value(key).toString(), sent);
}

// An order that never left the window is told; it must not pass for one awaiting its answer.
void TestOrderDetails::unsentOrderShown() {
    Form offline;
    offline.sender.connected = false;
    // NotSent is a result of its own, apart from the empty one of a refused form: the checks
    // passed, but the sender did not take the text.
    QCOMPARE(offline.c->submit(), std::optional(DispatchResult::NotSent));
    QCOMPARE(offline.errors, QStringList{QStringLiteral("Error|Order not sent: not sent")});
}

void TestOrderDetails::rememberAfterSend() {
    Form f;
    f.c->remember = true;
    // Each submit() passes the box and the PIN to the store once, whether the order went out, as
    // here, or was stopped at the gate, as below.
    f.c->submit();
    f.state = QStringLiteral("CLOSED"); // a closed gate still applies the box
    f.c->remember = false;
    f.c->submit();
    QCOMPARE(f.pins, (QList<QPair<QString, bool>>{{"1234", true}, {"1234", false}}));
    f.pins.clear();
    // The box is off at this point. The first toggle turns it on and stores "1234". With the PIN
    // cleared, the second turns it off, and the third would turn it on but is stored as off,
    // because there is no PIN to remember.
    f.c->toggleOrderDetailsRemember();
    f.c->pin.clear();
    f.c->toggleOrderDetailsRemember();
    f.c->toggleOrderDetailsRemember();
    QCOMPARE(f.pins, (QList<QPair<QString, bool>>{{"1234", true}, {"", false}, {"", false}}));
}

// Drags add up and the slide is complete at 150. From there the position reads as the largest
// double, a marker for the end and not a distance.
void TestOrderDetails::slideThresholds_data() {
    QTest::addColumn<QList<double>>("drags");
    QTest::addColumn<bool>("completed");
    QTest::addColumn<double>("position");
    QTest::newRow("short") << QList<double>{149.9} << false << 149.9;
    QTest::newRow("exact end") << QList<double>{150} << true << std::numeric_limits<double>::max();
    // 100 + 60 = 160, so the end may be passed in steps and need not be hit exactly.
    QTest::newRow("two steps") << QList<double>{100, 60} << true
                               << std::numeric_limits<double>::max();
    // 30 - 80 would be -50; the position stops at 0, so a later drag to the right does not first
    // have to make up for the overshoot.
    QTest::newRow("back below zero") << QList<double>{30, -80} << false << 0.0;
    QTest::newRow("back and forth") << QList<double>{120, -20, 40} << false << 140.0;
}

void TestOrderDetails::slideThresholds() {
    QFETCH(QList<double>, drags);
    QFETCH(bool, completed);
    QFETCH(double, position);
    Form f;
    for (double d : drags)
        f.c->dragSlide(d);
    QCOMPARE(f.c->slideCompleted(), completed);
    QCOMPARE(f.c->slidePosition(), position);
    // Letting go of an unfinished slide sends nothing and puts it back to 0 at once. A finished
    // one sends one order and waits for the clock, as the next test shows.
    f.c->releaseSlide();
    QCOMPARE(f.sender.texts.size(), completed ? 1 : 0);
    if (!completed)
        QCOMPARE(f.c->slidePosition(), 0.0);
}

void TestOrderDetails::completedSlideSendsOnceAndResets() {
    Form f;
    f.c->account.clear();
    // With no account the slide still completes, but the order is refused with one toast. The
    // refusal does not bring the slide back early.
    f.c->dragSlide(200);
    f.c->releaseSlide();
    QCOMPARE(f.errors, QStringList{QStringLiteral("Field is Required|Account No Cannot be Empty")});
    // Still at the end until the reset: further drags give no second order.
    f.c->account = QStringLiteral("C001");
    f.c->dragSlide(10);
    QVERIFY(f.c->slideCompleted());
    // The reset comes after 300 units of the fake clock: at 299 the slide is still at its end, one
    // more and it is back at 0.
    f.clock.advance(299);
    QVERIFY(f.c->slideCompleted());
    f.clock.advance(1);
    QVERIFY(!f.c->slideCompleted());
    QCOMPARE(f.c->slidePosition(), 0.0);
    // The account was valid again before the last drag, so an empty list proves that this drag at
    // the end gave no order.
    QVERIFY(f.sender.texts.isEmpty());
    f.c->dragSlide(150);
    f.c->releaseSlide();
    QCOMPARE(f.sender.texts.size(), 1);
}

void TestOrderDetails::kindsAndTypes() {
    Form fut(0, QStringLiteral("FUT_ABC"));
    // On the futures market the buy side offers no leverage kind, and the sell side adds SSell.
    QCOMPARE(fut.c->offeredKinds(), QList<Kind>{Kind::Buy});
    fut.c->selectOrderDetailsSideIndex(1);
    QCOMPARE(fut.c->offeredKinds(), (QList<Kind>{Kind::Sell, Kind::SSell}));
    fut.c->selectOrderDetailsType(QStringLiteral("IOC"));
    // A short sell offers Limit and SLO, so the IOC chosen before it cannot stay and the type
    // falls back to Limit.
    fut.c->selectOrderDetailsSide(Kind::SSell);
    QCOMPARE(fut.c->orderType(), QStringLiteral("Limit"));
    QCOMPARE(fut.c->offeredTypes(), (QStringList{"Limit", "SLO"}));

    Form lev(0, QStringLiteral("REG_ABC"), true);
    // A form opened with leverage starts on LBuy. Changing the side keeps the leverage and gives
    // LSell; plain Sell has to be chosen by hand and brings back all five types.
    QCOMPARE(lev.c->kind(), Kind::LBuy);
    QCOMPARE(lev.c->offeredKinds(), (QList<Kind>{Kind::Buy, Kind::LBuy}));
    QCOMPARE(lev.c->offeredTypes(), QStringList{"Limit"});
    lev.c->selectOrderDetailsSideIndex(1);
    QCOMPARE(lev.c->kind(), Kind::LSell);
    lev.c->selectOrderDetailsSide(Kind::Sell);
    QCOMPARE(lev.c->offeredTypes().size(), 5);
}

void TestOrderDetails::sideSwitchPrefillsBestPrice() {
    Form f;
    f.c->price.clear();
    app::connections::SymbolQuote q;
    q.marketCode = QStringLiteral("REG");
    q.symbolCode = QStringLiteral("ABC");
    // The two prices differ, so the result shows which was used: a buy takes the ask, a sell takes
    // the bid, both written with two decimals.
    q.bidPrice = QStringLiteral("99.5");
    q.askPrice = QStringLiteral("100");
    f.c->setQuote(q);
    QCOMPARE(f.c->price, QStringLiteral("100.00"));
    // A change of side overwrites the price even when it is filled, and sets the limit price back
    // to "0.0".
    f.c->selectOrderDetailsSideIndex(1);
    QCOMPARE(f.c->price, QStringLiteral("99.50"));
    QCOMPARE(f.c->limitPrice, QStringLiteral("0.0"));
    f.c->selectOrderDetailsSideIndex(0);
    QCOMPARE(f.c->price, QStringLiteral("100.00"));
    // A typed price on the same side is left alone by a new quote.
    f.c->price = QStringLiteral("98.00");
    // An ask of "0" counts as no ask. It must not replace the typed 98.00 here, nor be filled in
    // as a price below.
    q.askPrice = QStringLiteral("0");
    f.c->setQuote(q);
    QCOMPARE(f.c->price, QStringLiteral("98.00"));
    // An empty field on the Buy side with no ask takes the bid.
    f.c->price.clear();
    f.c->setQuote(q);
    QCOMPARE(f.c->price, QStringLiteral("99.50"));
    // A quote of another symbol is not taken.
    q.symbolCode = QStringLiteral("XYZ");
    q.bidPrice = QStringLiteral("1");
    f.c->price.clear();
    f.c->setQuote(q);
    QCOMPARE(f.c->price, QString());
}

void TestOrderDetails::steppers_data() {
    QTest::addColumn<QString>("which");
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("end");
    QTest::newRow("volume up from empty") << "volume"
                                          << "" << 1 << "1";
    QTest::newRow("volume down 1") << "volume"
                                   << "1" << -1 << "0";
    // Stepping volume down has two stages: 1 becomes "0", and "0" becomes an empty field, never a
    // negative number.
    QTest::newRow("volume down 0 clears") << "volume"
                                          << "0" << -1 << "";
    QTest::newRow("volume down empty") << "volume"
                                       << "" << -1 << "";
    QTest::newRow("price up") << "price"
                              << "10.5" << 1 << "11.50";
    QTest::newRow("price down") << "price"
                                << "10.25" << -1 << "9.25";
    // 0.50 - 1 falls below zero, so the field is cleared. Exactly zero is kept: in the last row 1
    // - 1 gives "0.00".
    QTest::newRow("price down 0.50 clears") << "price"
                                            << "0.50" << -1 << "";
    QTest::newRow("limit up from empty") << "limit"
                                         << "" << 1 << "1.00";
    QTest::newRow("limit down 1") << "limit"
                                  << "1" << -1 << "0.00";
}

void TestOrderDetails::steppers() {
    QFETCH(QString, which);
    QFETCH(QString, start);
    QFETCH(int, step);
    QFETCH(QString, end);
    Form f;
    // A reference to the controller's own field, so the start value goes in directly and the
    // result is read back from the same place.
    QString& field = which == u"volume"  ? f.c->volume
                     : which == u"price" ? f.c->price
                                         : f.c->limitPrice;
    field = start;
    if (which == u"volume")
        f.c->stepOrderVolume(step);
    else if (which == u"price")
        f.c->stepOrderPrice(step);
    else
        f.c->stepOrderLimitPrice(step);
    QCOMPARE(field, end);
}

// An account of the user's list, in any case, asks once for its buying power; the same account
// again, a foreign one or no network asks nothing; a late reply for an earlier account is
// dropped.
void TestOrderDetails::buyingPowerAskedForListedAccounts() {
    Form f;
    f.c->setAccountText(QStringLiteral("c002"));
    QCOMPARE(f.power.requests.size(), 1);
    // The request carries the code in upper case, although "c002" was typed.
    QCOMPARE(f.power.requests.at(0).request.account, QStringLiteral("C002"));
    QCOMPARE(f.power.requests.at(0).request.symbol, QStringLiteral("ABC"));
    f.c->setAccountText(QStringLiteral("C002"));
    f.c->setAccountText(QStringLiteral("X9"));
    // Still one request: C002 was the account last asked for, and X9 is not in the list. X9 is
    // nevertheless kept as the field's text, and validation refuses it on submit.
    QCOMPARE(f.power.requests.size(), 1);
    QCOMPARE(f.c->account, QStringLiteral("X9"));
    f.c->setAccountText(QStringLiteral("C001"));
    QCOMPARE(f.power.requests.size(), 2);
    // The earlier account's answer comes last: the card keeps its start figures.
    const auto first = f.power.requests.at(0);
    // This reply is good in itself and is dropped only because its request names C002 while the
    // form now shows C001.
    first.done(first.request, powerReply(), {});
    QCOMPARE(f.c->balanceFigure(), QStringLiteral("0.00"));
    f.answerPower(powerReply());
    QCOMPARE(f.c->balanceFigure(), QStringLiteral("100000.00"));
    // Going back to an earlier account normally asks again, so the unchanged count is due to the
    // missing network.
    f.power.online = false;
    f.c->setAccountText(QStringLiteral("C002"));
    QCOMPARE(f.power.requests.size(), 2);
}

void TestOrderDetails::accountAndPinPrefill_data() {
    QTest::addColumn<QString>("stored"); // "-": no default account stored
    QTest::addColumn<QString>("pin");    // "-": no PIN remembered
    QTest::addColumn<QString>("account");
    QTest::addColumn<QString>("shownPin");
    QTest::addColumn<bool>("remember");
    QTest::newRow("default and PIN") << "C002"
                                     << "4321"
                                     << "C002"
                                     << "4321" << true;
    QTest::newRow("default, no PIN") << "C002"
                                     << "-"
                                     << "C002"
                                     << "" << false;
    // A stored but empty PIN is treated like none: the field is cleared and the box is off.
    QTest::newRow("empty PIN entry") << "C002"
                                     << ""
                                     << "C002"
                                     << "" << false;
    // Account and PIN are filled independently. Without a default account the typed X9 stays, but
    // the stored PIN is still taken over.
    QTest::newRow("no default keeps the field") << "-"
                                                << "4321"
                                                << "X9"
                                                << "4321" << true;
}

// The start and a cancel from the logs under the form: the stored default account goes into
// the form (asking its buying power) and into the logs; the PIN and its box follow the store.
void TestOrderDetails::accountAndPinPrefill() {
    QFETCH(QString, stored);
    QFETCH(QString, pin);
    QFETCH(QString, account);
    QFETCH(QString, shownPin);
    QFETCH(bool, remember);
    Form f;
    // X9 is not a listed account, so it makes no request, and the count below belongs to the
    // prefill alone.
    f.c->setAccountText(QStringLiteral("X9"));
    // The PIN and the box start with values that no row expects, so a prefill that left either
    // untouched would fail.
    f.c->pin = QStringLiteral("9999");
    f.c->remember = !remember;
    if (stored != u"-")
        f.defaultAccount = stored;
    if (pin != u"-")
        f.storedPin = pin;
    QSignalSpy updated(f.c.get(), &OrderDetailsController::updated);
    f.c->initOrderDetailsAccountAndPin();
    QCOMPARE(f.c->account, account);
    QCOMPARE(f.c->pin, shownPin);
    QCOMPARE(f.c->remember, remember);
    QCOMPARE(f.logsAccounts, stored == u"-" ? QStringList() : QStringList{stored});
    QCOMPARE(f.power.requests.size(), stored == u"-" ? 0 : 1);
    QVERIFY(!updated.isEmpty());
    // The signal's first argument is a list of widget ids to refresh. The checkbox must be in the
    // last one, or the screen would keep its old tick.
    QVERIFY(updated.last().at(0).toStringList().contains("OrderDetailsIsRememberCheckBox"));
}

void TestOrderDetails::buyingPowerCard_data() {
    QTest::addColumn<int>("side");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QStringList>("card");
    // The charge is part of the amount on the cards that use a balance: 100 shares x 100 + 5 =
    // 10,005. The cards for sells from holdings show 10,000.
    const QString amount = QStringLiteral("Order Amount~|10,005.00");
    // The quantity fits (100,000 - 5) / 100 = 999.95, cut to whole shares.
    QTest::newRow("buy") << 0 << "REG_ABC" << int(Kind::Buy) << "100"
                         << QStringList{"Buying Power", "Balance|100,000.00", "Max Qty~|999",
                                        amount};
    // Here the quantity is 50,000 / 100 = 500, with no charge taken off first.
    QTest::newRow("leverage buy") << 0 << "REG_ABC" << int(Kind::LBuy) << "100"
                                  << QStringList{"Buying Power", "Balance|50,000.00",
                                                 "Max Qty~|500", amount};
    // A futures symbol uses the leverage figures even for the plain kinds: 50,000 to buy here, and
    // 120 shares to sell in a later row.
    QTest::newRow("futures buy") << 0 << "FUT_FUTA" << int(Kind::Buy) << "100"
                                 << QStringList{"Buying Power", "Balance|50,000.00", "Max Qty~|500",
                                                amount};
    QTest::newRow("sell") << 1 << "REG_ABC" << int(Kind::Sell) << "100"
                          << QStringList{"Selling Power", "Available Qty|300.00",
                                         "Order Amount~|10,000.00"};
    QTest::newRow("sell without price")
        << 1 << "REG_ABC" << int(Kind::Sell) << ""
        << QStringList{"Selling Power", "Available Qty|300.00", "Order Amount~|0.00"};
    QTest::newRow("leverage sell")
        << 1 << "REG_ABC" << int(Kind::LSell) << "100"
        << QStringList{"Selling Power", "Available Qty|120.00", "Order Amount~|10,000.00"};
    QTest::newRow("futures sell") << 1 << "FUT_FUTA" << int(Kind::Sell) << "100"
                                  << QStringList{"Selling Power", "Available Qty|120.00",
                                                 "Order Amount~|10,000.00"};
    // A short sell has no holdings to sell from, so the card keeps its selling title but shows
    // balance and quantity rows like a buy.
    QTest::newRow("futures short sell")
        << 1 << "FUT_FUTA" << int(Kind::SSell) << "100"
        << QStringList{"Selling Power", "Balance|50,000.00", "Max Qty~|500", amount};
    QTest::newRow("short sell") << 1 << "REG_ABC" << int(Kind::SSell) << "100"
                                << QStringList{"Selling Power", "Balance|100,000.00",
                                               "Max Qty~|500", amount};
}

void TestOrderDetails::buyingPowerCard() {
    QFETCH(int, side);
    QFETCH(QString, key);
    QFETCH(int, kind);
    QFETCH(QString, price);
    QFETCH(QStringList, card);
    Form f(side, key);
    // The field already holds C001, yet this call does ask for buying power, since the earlier
    // direct write did not count as asking. Without a request answerPower() would have nothing to
    // answer.
    f.c->setAccountText(QStringLiteral("C001"));
    f.answerPower(powerReply());
    // Kind and price change after the reply has arrived, so the card has to be worked out again
    // from the stored figures with no new request.
    f.c->selectOrderDetailsSide(Kind(kind));
    f.c->setPriceText(price);
    QStringList shown{f.c->buyingPowerTitle()};
    for (const auto& [label, value] : f.c->buyingPowerRows())
        shown << label + u'|' + value;
    QCOMPARE(shown, card);
}

// A refusal shows the server's message, a failure its text and a log line; the figures stay.
void TestOrderDetails::buyingPowerRefusalsShown() {
    Form f;
    f.c->setAccountText(QStringLiteral("C001"));
    f.answerPower(powerReply());
    f.c->setAccountText(QStringLiteral("C002"));
    auto refused = powerReply();
    refused.success = false;
    // Set apart from the 100,000.00 already shown, so the balance check at the end would catch a
    // refused reply whose figures were taken over.
    refused.buyAmt = QStringLiteral("1.00");
    refused.msg = QStringLiteral("Client not allowed");
    f.answerPower(refused);
    f.c->setAccountText(QStringLiteral("C001"));
    // No reply at all stands for a failed request. Its text goes to both the notice and the log,
    // while the refusal above appears as a notice alone.
    f.answerPower(std::nullopt, QStringLiteral("Connection refused"));
    QCOMPARE(f.powerNotices, (QStringList{"Client not allowed", "Connection refused"}));
    QCOMPARE(f.logLines, QStringList{"BuyingPowerController Connection refused"});
    QCOMPARE(f.c->balanceFigure(), QStringLiteral("100000.00"));
    // A price that is not a number leaves the price figures as they were.
    f.c->setPriceText(QStringLiteral("50"));
    // (100,000 - 5) / 50 = 1999.9, cut to 1999. The lone "." below is what a user has typed
    // halfway to a decimal, and it must not reset this figure.
    QCOMPARE(f.c->maxQuantityText(), QStringLiteral("1999"));
    f.c->setPriceText(QStringLiteral("."));
    QCOMPARE(f.c->maxQuantityText(), QStringLiteral("1999"));
}

void TestOrderDetails::depthReplacesBook() {
    Form f;
    QStringList ids;
    // Collects the ids from all updates in one list, so the checks below hold whether they come in
    // one signal or in several.
    QObject::connect(f.c.get(), &OrderDetailsController::updated,
                     [&](const QStringList& u) { ids << u; });
    app::connections::MarketDepthBook book;
    book.symbol = QStringLiteral("ABC");
    // The levels are left blank, as only their number matters. The empty sell side must be taken
    // over as well, not skipped as missing data.
    book.buyLevels.resize(3);
    book.sellLevels.clear();
    f.c->setDepth(book);
    QCOMPARE(f.c->depth().buyLevels.size(), 3);
    QVERIFY(f.c->depth().sellLevels.isEmpty());
    // Both lists read this one book: the Sell list's id and the Buy list's.
    QVERIFY(ids.contains("OrderDetailsControllerMbpList"));
    QVERIFY(ids.contains("OrderDetailsControllerMboList"));
}

// Runs on a core application without a display; the controller under test is a plain QObject, and
// its widgets appear here only as id strings.
QTEST_GUILESS_MAIN(TestOrderDetails)
#include "test_order_details.moc"
