// The desktop order form driven through its widgets: typing rules, the error line, the exact
// message handed to the sender, the remembered PIN, the double-submission guard, the Tab order
// of the layouts, and grabs of the ticket in the four themes.

#include "app/order_status/order_status_parser.h"
#include "app/orders/d_order_controller.h"
#include "app/orders/depth_panel_feed.h"
#include "app/orders/order_message_builder.h"
#include "app/orders/order_panel_titles.h"
#include "app/orders/order_stamp.h"
#include "app/orders/remembered_pin.h"
#include "app/orders/ui/d_order_form.h"
#include "app/orders/ui/detailed_buy_sell_panel.h"
#include "app/ui_kit/ui/controls/app_button.h"
#include "app/ui_kit/ui/controls/whole_text_fit.h"
#include "app/ui_kit/ui/desktop/form_kit.h"
#include "engine/api/clock.h"
#include "fake_credential_store.h"
#include "fake_order_ports.h"
#include "fake_order_sender.h"
#include "ui_kit/palette_fixture.h"

#include "support/alert_capture.h"

#include "support/alert_capture.h"
#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QLayout>
#include <QLineEdit>

#include <QtTest>
#include <ctime>
#include <memory>

using namespace app::orders;
using app::orders::ui::DOrderForm;
using Field = OrderFormField;

namespace {

// Builds the controller and the form on fakes, with the form shown and active once the constructor
// is done. Members are destroyed in reverse order, so the form goes before the controller it
// refers to, and the controller before the fakes whose addresses its ports hold. A new member that
// a port uses belongs above the controller. The ports also capture this, so a rig has to stay
// where it was built.
struct Rig {
    engine::FakeClock clock{QDateTime(QDate(2026, 1, 5), QTime(11, 30))};
    FakeCredentialStore keyring;
    std::unique_ptr<RememberedPin> pin;
    FakeSymbolDirectory symbols;
    FakeBuyingPowerSource power;
    FakeOrderFeed feed;
    FakeOrderSender sender;
    // The sender port reads this at each call, so a test can cut the connection after the
    // controller was built.
    bool connected = true;
    // Read at each call of the market state port, like the connection above, so a test can close
    // the market in mid-run.
    QString marketState = QStringLiteral("OPEN");
    std::unique_ptr<DOrderController> c;
    std::unique_ptr<DOrderForm> form;

    // With a fixed side the controller starts on "ssell" and is given that side; without one it
    // starts on "buy" and the side can change. The stored entries stand for what an earlier
    // session left in the keyring.
    explicit Rig(std::optional<QString> fixedSide = std::nullopt, bool vertical = false,
                 QHash<QString, QString> stored = {}) {
        // The entries go in before the remembered PIN and the controller exist, since a stored PIN
        // has to show in the field as soon as the rig is ready.
        keyring.entries = stored;
        pin = std::make_unique<RememberedPin>(keyring, [] { return QStringLiteral("U1"); });
        DOrderController::Ports ports;
        ports.clock = &clock;
        ports.rememberedPin = pin.get();
        ports.symbols = &symbols;
        ports.buyingPower = &power;
        // A null sender is how the controller learns that there is no connection. A sender that is
        // there but refuses the text is a different case, set with sender.accept.
        ports.sender = [this]() -> OrderSender* { return connected ? &sender : nullptr; };
        ports.feed = [this]() -> OrderFeed* { return &feed; };
        ports.marketState = [this] { return marketState; };
        c = std::make_unique<DOrderController>(ports, fixedSide ? "ssell" : "buy", fixedSide);
        DOrderForm::Params params;
        params.vertical = vertical;
        form = std::make_unique<DOrderForm>(*c, &symbols, params);
        // The horizontal ticket is wide and low, the vertical one narrow and tall. Tests that
        // depend on other widths resize the form themselves.
        form->resize(vertical ? 380 : 1280, vertical ? 560 : 190);
        form->show();
        form->activateWindow();
        // Widgets get the keyboard focus only in the active window, so typing and focus checks
        // would be unreliable before this wait has succeeded.
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }
    // Sends real key events, so the field's typing rules apply as they do for a user; setting the
    // text directly would pass them by. An empty text sends no key and only gives the field the
    // focus.
    void type(QWidget* w, const QString& text) {
        w->setFocus();
        QTest::keyClicks(w, text);
    }
    // A limit buy of 100 ABC at 95.50 for C1, typed.
    void fill() {
        // Account and scrip are typed in lower case and rely on the form to upper-case them: the
        // message expected later holds C1 and ABC. The price comes last, so the focus is in the
        // price field afterwards.
        type(form->accountEdit(), "c1");
        type(form->pinEdit(), "4817");
        type(form->scripEdit(), "abc");
        type(form->volumeEdit(), "100");
        type(form->priceEdit(), "95.50");
    }
    QWidget* focused() const { return QApplication::focusWidget(); }
};

// Builds the message that fill() should lead to. It is compared character by character, so the
// order of the keys and the spaces between them count too. The time and the hash are taken from
// the rig's own clock, which lets the test work them out after the send and still match.
QString expectedLimitBuy(engine::FakeClock& clock) {
    return QStringLiteral(R"({"a":"order", "m":"c", "d":{"448": "C1", "38": "100", "40": "2", )"
                          R"("44": "95.50", "54": "1", "55": "ABC", "59": "0", "99": "0", )"
                          R"("1138": "0", "1180": "REG", "pin": "4817", "hOrderSide": "BUY", )"
                          R"("utc": ")") +
           utcEpochSecondsNow(clock) + QStringLiteral(R"(", "orderHash": ")") +
           orderHashNow(clock) + QStringLiteral(R"(" } })");
}

} // namespace

// Qt Test runs the private slots as tests, and a slot whose name ends in _data supplies the rows
// for the test of the same name. Each test builds its own rig, so no order, PIN or focus carries
// over from one row to the next.
class TestDOrderForm : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this once before the first test. The rig's clock is built from a local date
    // and time, so fixing the zone makes it the same instant on any machine; tzset makes the C
    // library read the changed variable.
    void initTestCase() {
        qputenv("TZ", "UTC");
        tzset();
    }

    // Keys that break a rule are dropped one by one while those after them still count, so a row
    // shows what is left and not merely that something was refused.
    void typingKeepsTheInputRules_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("scrip upper-cased") << "scrip"
                                           << "abc1"
                                           << "ABC1";
        // The keys up to 12.34 are taken; the 5 would be a third decimal and is dropped, not
        // rounded.
        QTest::newRow("price two decimals") << "price"
                                            << "12.345"
                                            << "12.34";
        // The second point is skipped, but the 3 after it is still taken as the second decimal,
        // which gives 1.23.
        QTest::newRow("price one point") << "price"
                                         << "1.2.3"
                                         << "1.23";
        // The letter is skipped without using up a place: 1, 2, 3 and 4 fill the four places and
        // the 5 finds none left.
        QTest::newRow("pin digits, four") << "pin"
                                          << "12a345"
                                          << "1234";
        QTest::newRow("volume digits") << "volume"
                                       << "1x2"
                                       << "12";
        QTest::newRow("account upper-cased") << "account"
                                             << "c2"
                                             << "C2";
    }
    // Checks the widget and the controller separately, because the order is made from the
    // controller's text: a field that showed the right value but passed on the raw keys would
    // still fail here.
    void typingKeepsTheInputRules() {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        Rig r;
        // Any name not listed ends at the account field, here and in the lookup below. A row for a
        // further field needs a branch in both, or it would test the account without saying so.
        QLineEdit* edit = field == "scrip"    ? r.form->scripEdit()
                          : field == "price"  ? r.form->priceEdit()
                          : field == "pin"    ? r.form->pinEdit()
                          : field == "volume" ? r.form->volumeEdit()
                                              : r.form->accountEdit();
        r.type(edit, typed);
        QCOMPARE(edit->text(), kept);
        const QString inController = field == "scrip"    ? r.c->scripText()
                                     : field == "price"  ? r.c->priceText()
                                     : field == "pin"    ? r.c->pinText()
                                     : field == "volume" ? r.c->volumeText()
                                                         : r.c->accountText();
        QCOMPARE(inController, kept);
    }

    // A price never begins with its point, and a point without decimals is gone once the field
    // is left: what the field holds is what the order message accepts.
    void priceAsTypedAndLeft_data() {
        // Two results per row: the text right after the last key, and the text once the focus has
        // gone elsewhere.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("whileTyping");
        QTest::addColumn<QString>("left");
        // The point is refused because the field is still empty; the 5 after it is then an
        // ordinary first digit.
        QTest::newRow("leading point refused") << ".5"
                                               << "5"
                                               << "5";
        QTest::newRow("lone point refused") << "."
                                            << ""
                                            << "";
        // While typing, the point has to stay, or no decimal could ever follow it. Only leaving
        // the field shows that none came.
        QTest::newRow("trailing point dropped") << "12."
                                                << "12."
                                                << "12";
        QTest::newRow("one decimal") << "12.5"
                                     << "12.5"
                                     << "12.5";
        QTest::newRow("zero before the point") << "0.50"
                                               << "0.50"
                                               << "0.50";
        QTest::newRow("third decimal cut") << "7.125"
                                           << "7.12"
                                           << "7.12";
    }
    void priceAsTypedAndLeft() {
        QFETCH(QString, typed);
        QFETCH(QString, whileTyping);
        QFETCH(QString, left);
        Rig r;
        r.type(r.form->priceEdit(), typed);
        QCOMPARE(r.form->priceEdit()->text(), whileTyping);
        QCOMPARE(r.c->priceText(), whileTyping);
        // Moving the focus is what makes the price field tidy its text; the two checks after it
        // show that the controller gets the tidied text as well.
        r.form->accountEdit()->setFocus();
        QCOMPARE(r.form->priceEdit()->text(), left);
        QCOMPARE(r.c->priceText(), left);
        // Ties the field to the message builder: whatever is left must be valid there, except an
        // empty field, which must not be. So "12" has to pass, and the row that typed a lone point
        // has to fail.
        QCOMPARE(app::orders::OrderMessageBuilder::isValidPrice(left), !left.isEmpty());
    }

    // Typed fast after the scrip's Enter, a price replaces what the price field held (the last
    // symbol's price, or the new symbol's price filled in before, during or after the typing).
    void typedPriceReplacesTheFieldAfterTheScrip_data() {
        // The second flag matters only when the first is false. The three rows place the quote
        // before the scrip's Enter, between Enter and the typed price, and after the typed price.
        QTest::addColumn<bool>("quoteAtHand");
        QTest::addColumn<bool>("quoteBeforeTyping");
        QTest::newRow("quote at hand") << true << false;
        QTest::newRow("quote late, before the keys") << false << true;
        QTest::newRow("quote late, after the keys") << false << false;
    }
    void typedPriceReplacesTheFieldAfterTheScrip() {
        QFETCH(bool, quoteAtHand);
        QFETCH(bool, quoteBeforeTyping);
        Rig r;
        // A last trade price of 20 shows in the field as 20.00, so a quote that wrongly won over
        // the typing could not be mistaken for the typed 21.5.
        OrderFormQuote quote = r.c->blankQuoteFor("REG", "XYZ");
        quote.lastTradePrice = "20";
        r.type(r.form->priceEdit(), "95.50"); // the last order's price
        r.type(r.form->scripEdit(), "xyz");
        // The quote is applied before Enter is pressed, so the form already knows the symbol's
        // price when it moves on.
        if (quoteAtHand) {
            r.c->onOrderTicketSymbolChanged();
            r.c->applySubscriptionReply(quote);
        }
        QTest::keyClick(r.form->scripEdit(), Qt::Key_Return);
        // Checked at once and without waiting: a fast typist's next key follows directly, so the
        // focus must have moved by the time Enter is handled.
        QCOMPARE(r.focused(), static_cast<QWidget*>(r.form->priceEdit()));
        // First shows that the late quote really fills the field. Otherwise the row could pass
        // without there having been anything to replace.
        if (quoteBeforeTyping) {
            r.c->applySubscriptionReply(quote);
            QCOMPARE(r.form->priceEdit()->text(), QStringLiteral("20.00"));
        }
        // The keys go to whatever holds the focus, as on a real keyboard. If the old price were
        // still there unselected, they would join it instead of replacing it.
        QTest::keyClicks(r.focused(), "21.5");
        // A quote that comes after the typing must leave the user's 21.5 alone.
        if (!quoteAtHand && !quoteBeforeTyping)
            r.c->applySubscriptionReply(quote);
        QCOMPARE(r.form->priceEdit()->text(), QStringLiteral("21.5"));
        QCOMPARE(r.c->priceText(), QStringLiteral("21.5"));
    }

    // Enter in the volume moves to the scrip, which still holds the last symbol: a new symbol
    // typed at once replaces it rather than joining it.
    void typedScripReplacesTheLastSymbolAfterTheVolume() {
        Rig r;
        r.type(r.form->scripEdit(), "abc");
        r.type(r.form->volumeEdit(), "100");
        // Here too the focus must have moved when the key returns, since the next symbol is typed
        // into the focused widget.
        QTest::keyClick(r.form->volumeEdit(), Qt::Key_Return);
        QCOMPARE(r.focused(), static_cast<QWidget*>(r.form->scripEdit()));
        // Had the old symbol not been replaced, the field would now hold ABCXYZ or a part of it.
        QTest::keyClicks(r.focused(), "xyz");
        QCOMPARE(r.form->scripEdit()->text(), QStringLiteral("XYZ"));
    }

    // The arrow keys step the price by 0.01 and the volume by 1, and an empty field counts as 0.
    // Down from empty therefore gives 0.00, and two steps up give 0.02; the volume goes to 0 and
    // then to 1.
    void stepsAndArrowKeys() {
        Rig r;
        // Typing nothing only moves the focus here, so the first step starts from an empty field.
        r.type(r.form->priceEdit(), "");
        QTest::keyClick(r.form->priceEdit(), Qt::Key_Down);
        QCOMPARE(r.c->priceText(), QStringLiteral("0.00")); // never below 0
        QTest::keyClick(r.form->priceEdit(), Qt::Key_Up);
        QTest::keyClick(r.form->priceEdit(), Qt::Key_Up);
        QCOMPARE(r.form->priceEdit()->text(), QStringLiteral("0.02"));
        r.type(r.form->volumeEdit(), "");
        QTest::keyClick(r.form->volumeEdit(), Qt::Key_Down);
        QCOMPARE(r.c->volumeText(), QStringLiteral("0"));
        QTest::keyClick(r.form->volumeEdit(), Qt::Key_Up);
        QCOMPARE(r.form->volumeEdit()->text(), QStringLiteral("1"));
        // Idle, the volume shows grouped.
        r.c->setVolumeText("1234567");
        // The grouping belongs to the field at rest, so the focus has to be somewhere else before
        // the text is compared. The controller was given the digits without separators.
        r.form->scripEdit()->setFocus();
        QCOMPARE(r.form->volumeEdit()->text(), QStringLiteral("1,234,567"));
    }

    // From row to row one more field is right, so each error is the first one met in the order
    // account, PIN, symbol, volume, price. A check moved ahead of another would change the texts
    // expected here.
    void validationTextsOnTheForm_data() {
        QTest::addColumn<QStringList>("typed"); // field=value
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("focus");
        QTest::newRow("no account") << QStringList{} << "Account No cannot be empty"
                                    << "account";
        QTest::newRow("unknown account") << QStringList{"account=zz"} << "Account No is not valid"
                                         << "account";
        QTest::newRow("no pin") << QStringList{"account=c1"} << "PIN cannot be empty"
                                << "pin";
        QTest::newRow("bad symbol")
            << QStringList{"account=c1", "pin=4817", "scrip=qqq"} << "QQQ is not a valid symbol"
            << "scrip";
        QTest::newRow("no volume")
            << QStringList{"account=c1", "pin=4817", "scrip=abc"} << "Volume cannot be empty"
            << "volume";
        // The price of 101 lies above the upper bound of 100.00, with the fields before it filled
        // in so that no earlier check speaks first.
        QTest::newRow("band") << QStringList{"account=c1", "pin=4817", "scrip=abc", "volume=5",
                                             "price=101"}
                              << "Price should be between 90.00 - 100.00"
                              << "price";
    }
    // A refused form must do three things: name the fault on the error line, put the focus in the
    // field at fault, and hand nothing to the sender.
    void validationTextsOnTheForm() {
        QFETCH(QStringList, typed);
        QFETCH(QString, error);
        QFETCH(QString, focus);
        Rig r;
        // Turns the names used in the rows into fields. A name it doesn't know ends at the price,
        // so a misspelt row would type into the wrong field.
        auto editOf = [&](const QString& name) -> QLineEdit* {
            if (name == "account")
                return r.form->accountEdit();
            if (name == "pin")
                return r.form->pinEdit();
            if (name == "scrip")
                return r.form->scripEdit();
            if (name == "volume")
                return r.form->volumeEdit();
            return r.form->priceEdit();
        };
        // "account=c1" is split at the first equals sign: the part before it picks the field, the
        // rest is typed.
        for (const QString& pair : typed)
            r.type(editOf(pair.section('=', 0, 0)), pair.section('=', 1));
        QTest::mouseClick(r.form->sendButton(), Qt::LeftButton);
        QCOMPARE(r.form->errorLineText(), error);
        // Polled, because the move to the field may be done only after the click, when the event
        // loop runs again.
        QTRY_COMPARE(r.focused(), static_cast<QWidget*>(editOf(focus)));
        QVERIFY(r.sender.texts.isEmpty());
    }

    // Enter in the PIN does the work of the Send button for a limit order. The test covers the
    // whole way from the keys to the text the sender gets, then the state the form is left in.
    void enterInThePinSendsTheExactMessage() {
        Rig r;
        r.fill();
        QTest::keyClick(r.form->pinEdit(), Qt::Key_Return);
        QCOMPARE(r.sender.texts.size(), 1);
        // The expected text is made after the send, from the same clock, so both carry the same
        // time and hash.
        QCOMPARE(r.sender.texts.first(), expectedLimitBuy(r.clock));
        // Ready for the next order: volume and price empty, account and scrip kept; the PIN,
        // typed without "Remember", went with this order.
        QCOMPARE(r.form->volumeEdit()->text(), QString());
        QCOMPARE(r.form->priceEdit()->text(), QString());
        QCOMPARE(r.form->scripEdit()->text(), QStringLiteral("ABC"));
        QCOMPARE(r.form->accountEdit()->text(), QStringLiteral("C1"));
        QCOMPARE(r.form->pinEdit()->text(), QString());
        QCOMPARE(r.form->errorLineText(), QString());
        QTRY_COMPARE(r.focused(), static_cast<QWidget*>(r.form->volumeEdit()));
    }

    void notSentKeepsTheFieldsAndSaysSo() {
        Rig r;
        // The sender is there but turns the text down, unlike the case without a connection, where
        // the port gives no sender.
        r.sender.accept = false;
        r.fill();
        // Has to exist before the click, because the alert is raised while the refusal is being
        // handled.
        AlertCapture alerts;
        QTest::mouseClick(r.form->sendButton(), Qt::LeftButton);
        QCOMPARE(r.form->errorLineText(), QStringLiteral("Order failed: not sent"));
        // The refusal reaches the screen reader as well.
        QCOMPARE(alerts.texts, QStringList{QString::fromUtf8("\u26A0 Order failed: not sent")});
        // Volume and price stay so that the user can try again without typing them anew, and the
        // button is enabled because no answer is awaited for an order that never left.
        QCOMPARE(r.form->volumeEdit()->text(), QStringLiteral("100"));
        QCOMPARE(r.form->priceEdit()->text(), QStringLiteral("95.50"));
        QVERIFY(r.form->sendButton()->isEnabled());
    }

    // After a send the form waits for the exchange's answer and refuses a further send, whichever
    // way it is asked for. This guards against the same order going out twice on a double click or
    // a repeated Enter.
    void secondSendWaitsForTheAnswer() {
        Rig r;
        r.fill();
        QTest::mouseClick(r.form->sendButton(), Qt::LeftButton);
        QCOMPARE(r.sender.texts.size(), 1);
        // The fields are already cleared for the next order at this point, yet the button stays
        // disabled until the answer comes.
        QVERIFY(!r.form->sendButton()->isEnabled());
        // Another complete order typed at once: neither the button nor Enter sends it.
        r.type(r.form->volumeEdit(), "100");
        r.type(r.form->priceEdit(), "95.50");
        r.type(r.form->pinEdit(), "4817");
        QTest::mouseClick(r.form->sendButton(), Qt::LeftButton);
        // Enter in the PIN is the other way to send and doesn't pass through the disabled button,
        // so the guard has to hold there as well.
        r.form->pinEdit()->setFocus();
        QTest::keyClick(r.form->pinEdit(), Qt::Key_Return);
        QCOMPARE(r.sender.texts.size(), 1);
        // The exchange's answer for that account and symbol enables it again.
        r.c->onOrderEvent(app::order_status::parseTagValueOrderMessage(
            QStringView(u"39=0|150=0|1=C1|55=ABC|54=1|38=100|44=95.50")));
        QVERIFY(r.form->sendButton()->isEnabled());
        // What was typed during the wait was kept, so one click now sends it without any further
        // typing.
        QTest::mouseClick(r.form->sendButton(), Qt::LeftButton);
        QCOMPARE(r.sender.texts.size(), 2);
    }

    // The keyring answers asynchronously and waits by spinning the event loop; the exchange's
    // answer can arrive meanwhile and must still end the wait.
    void answerDuringTheKeyringWaitEndsTheWait() {
        // The answer comes before the send has returned. If the form began to wait only after the
        // keyring call, it would wait for an answer that had already passed and the button would
        // stay disabled.
        Rig r;
        r.fill();
        bool delivered = false;
        // The fake keyring runs this inside its own call, which puts the answer in the middle of
        // the click below. The flag keeps a further keyring call from delivering the answer again.
        r.keyring.duringCall = [&] {
            if (delivered)
                return;
            delivered = true;
            r.c->onOrderEvent(app::order_status::parseTagValueOrderMessage(
                QStringView(u"39=0|1=C1|55=ABC|54=1")));
        };
        QTest::mouseClick(r.form->sendButton(), Qt::LeftButton);
        // Makes sure the answer really came during the click; without it the test could pass with
        // the hook never run.
        QVERIFY(delivered);
        QCOMPARE(r.sender.texts.size(), 1);
        // The wait is over although the answer overtook the end of the send, and the volume was
        // still cleared as after any order that went out.
        QVERIFY(!r.c->sending());
        QVERIFY(r.form->sendButton()->isEnabled());
        QCOMPARE(r.form->volumeEdit()->text(), QString());
    }

    // Follows the stored PIN through its life: it fills the field at the start, goes when the box
    // is unticked and an order is sent, and is stored when the box is ticked at the time of a
    // send.
    void rememberedPinFillsTheFieldAndFollowsTheBox() {
        // The entry is stored under the name made for U1, the same user the rig's remembered PIN
        // reports; under another name it would not be found.
        Rig r(std::nullopt, false, {{RememberedPin::entryName("U1"), "2468"}});
        QCOMPARE(r.form->pinEdit()->text(), QStringLiteral("2468"));
        QCOMPARE(r.form->pinEdit()->echoMode(), QLineEdit::Password);
        QVERIFY(r.form->rememberBox()->isSelected());
        // Unticked, the next send forgets it.
        QTest::mouseClick(r.form->rememberBox(), Qt::LeftButton);
        QVERIFY(!r.c->rememberPin());
        QVERIFY(!r.form->rememberBox()->isSelected());
        // No PIN is typed here: the stored one serves for this order, although the box is no
        // longer ticked.
        r.type(r.form->accountEdit(), "c1");
        r.type(r.form->scripEdit(), "abc");
        r.type(r.form->volumeEdit(), "10");
        r.type(r.form->priceEdit(), "95");
        QTest::mouseClick(r.form->sendButton(), Qt::LeftButton);
        QCOMPARE(r.sender.texts.size(), 1);
        // Unticking alone is not checked against the keyring; the entry has to be gone once the
        // order was sent.
        QVERIFY(!r.keyring.entries.contains(RememberedPin::entryName("U1")));

        // Ticked with a typed PIN, the send stores it; a failing keyring is a notice, not an error.
        Rig s;
        s.fill();
        QTest::mouseClick(s.form->rememberBox(), Qt::LeftButton);
        // Set before the send, because that is when the PIN is written. The order itself must not
        // depend on the write, so the sender still gets its text.
        s.keyring.failWrites = true;
        QTest::mouseClick(s.form->sendButton(), Qt::LeftButton);
        QCOMPARE(s.sender.texts.size(), 1);
        QCOMPARE(s.form->errorLineText(),
                 QStringLiteral("Order sent \u2014 the PIN could not be remembered"));
    }

    // The rows differ in what takes part: a market order has no price, a stop-limit adds the limit
    // price, and a short sell leaves out the market and type selectors. The vertical layout also
    // puts the scrip before the volume, where the horizontal one has them the other way round.
    void tabOrderFollowsTheLayout_data() {
        QTest::addColumn<QString>("side");
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("vertical");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("buy limit")
            << "BUY"
            << "Limit" << false << QStringList{"market",  "type", "volume",   "scrip", "price",
                                               "account", "pin",  "remember", "send"};
        QTest::newRow("buy market")
            << "BUY"
            << "MKT" << false << QStringList{"market",  "type", "volume",   "scrip",
                                             "account", "pin",  "remember", "send"};
        QTest::newRow("short sell")
            << "SSELL"
            << "Limit" << false
            << QStringList{"volume", "scrip", "price", "account", "pin", "remember", "send"};
        QTest::newRow("vertical stop-limit")
            << "BUY"
            << "SLO" << true << QStringList{"market", "type",    "scrip", "volume",   "price",
                                            "limit",  "account", "pin",   "remember", "send"};
    }
    // Walks the form with real Tab keys and compares the widget focused after each step, so a
    // field that wrongly took or refused the focus shows up at its place in the list.
    void tabOrderFollowsTheLayout() {
        QFETCH(QString, side);
        QFETCH(QString, type);
        QFETCH(bool, vertical);
        QFETCH(QStringList, order);
        // A short sell is a fixed side, given when the controller is built; the other rows start
        // without one and set the side afterwards.
        Rig r(side == "SSELL" ? std::optional<QString>(side) : std::nullopt, vertical);
        r.c->applyOrderTicketSide(side);
        r.c->setOrderType(type);
        const QHash<QString, QWidget*> byName{
            {"market", r.form->marketSelector()}, {"type", r.form->typeSelector()},
            {"volume", r.form->volumeEdit()},     {"scrip", r.form->scripEdit()},
            {"price", r.form->priceEdit()},       {"limit", r.form->limitPriceEdit()},
            {"account", r.form->accountEdit()},   {"pin", r.form->pinEdit()},
            {"remember", r.form->rememberBox()},  {"send", r.form->sendButton()}};
        QCOMPARE(r.form->marketSelector()->isEnabled(), side != "SSELL");
        QCOMPARE(r.form->isMarketBoxShown(), type == "MKT");
        // Starting on the last stop makes the first Tab wrap round to the first name, so the wrap
        // is tested along with the rest.
        r.form->fieldWidget(Field::Send)->setFocus();
        for (const QString& name : order) {
            QTest::keyClick(r.focused(), Qt::Key_Tab);
            QCOMPARE(r.focused(), byName.value(name));
        }
        // Shift+Tab wraps back from the first to the last.
        QTest::keyClick(r.focused(), Qt::Key_Backtab);
        // The loop ended on the last name, so one step back lands on the one before it. With the
        // nine names of the "buy limit" row that is index 7, "remember".
        QCOMPARE(r.focused(), byName.value(order.at(order.size() - 2)));
    }

    // The order keys fill the ticket and ask for the volume before its panel is on screen: the
    // form takes the focus when it is shown, both when it is hidden and when it is built later.
    void volumeFocusAskedBeforeTheFormIsShown() {
        // Covers a focus request that comes before there is anything to focus. The controller
        // keeps the request until a shown form takes it, first with a hidden form, then with no
        // form at all.
        Rig r;
        // The ticket's panel in a shown window: hidden, asked for the volume, shown again.
        QWidget window;
        window.resize(1300, 400);
        // The window becomes the form's parent and would delete it along with itself, while the
        // rig's pointer owns it too. The form therefore has to be reset before the window goes.
        r.form->setParent(&window);
        r.form->hide();
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        r.c->requestFocusAfterFrame(Field::Volume);
        // Gives a deferred focus request its chance to run while the form is hidden. It must
        // neither move the focus nor be used up.
        QCoreApplication::processEvents();
        QVERIFY(!r.form->volumeEdit()->hasFocus());
        r.form->show();
        QTRY_COMPARE(r.focused(), r.form->volumeEdit());
        // Asking again finds nothing, so a later show can't pull the focus back to the volume by
        // surprise.
        QVERIFY(!r.c->takePendingFocus()); // taken once

        // A form built after the request (the panel's first show) takes it up too.
        r.form.reset();
        // At this moment no form exists, so only the controller can hold the request until the
        // next form is built.
        r.c->requestFocusAfterFrame(Field::Volume);
        r.form = std::make_unique<DOrderForm>(*r.c, &r.symbols, DOrderForm::Params{}, &window);
        r.form->resize(1280, 190);
        r.form->show();
        QTRY_COMPARE(r.focused(), r.form->volumeEdit());
        QVERIFY(!r.c->takePendingFocus());
        // Deletes the form before the window. Locals are destroyed in reverse order, so the window
        // goes before the rig and would delete its child form, after which the rig's pointer would
        // delete it a second time.
        r.form.reset();
    }

    // The form tells its ticket when it shows and goes (hidden or destroyed while shown): the
    // ticket's symbol is released with the last form and asked for again with the next.
    void closingTheFormReleasesTheSymbol() {
        // The controller counts the shown forms. The messages on the feed show the effect: a
        // subscription while a form is shown, and its release when the count falls to 0.
        Rig r;
        QTRY_COMPARE(r.c->shownForms(), 1);
        r.type(r.form->scripEdit(), "abc");
        // Announces the new symbol, which is what makes the controller subscribe to it on the
        // feed.
        r.c->onOrderTicketSymbolChanged();
        QVERIFY(r.feed.texts.last().startsWith(QStringLiteral("{\"a\":\"subMf\"")));
        r.form->hide();
        QCOMPARE(r.c->shownForms(), 0);
        QVERIFY(r.feed.texts.last().startsWith(QStringLiteral("{\"a\":\"unSubMf\"")));
        // The release has to name the same market and symbol that were asked for, here REG and
        // ABC.
        QVERIFY(r.feed.texts.last().contains(QStringLiteral("REG_ABC")));
        r.form->show();
        QTRY_COMPARE(r.c->shownForms(), 1);
        QVERIFY(r.feed.texts.last().startsWith(QStringLiteral("{\"a\":\"subMf\"")));
        // Counted before the form goes, to show that destroying it sends exactly one more message
        // and not one for hiding and another for deletion.
        const qsizetype sent = r.feed.texts.size();
        // Destroyed while still shown, without a call to hide() first. The count has to fall here
        // too, or the symbol would stay subscribed with no form to show it.
        r.form.reset();
        QCOMPARE(r.c->shownForms(), 0);
        QCOMPARE(r.feed.texts.size(), sent + 1);
        QVERIFY(r.feed.texts.last().startsWith(QStringLiteral("{\"a\":\"unSubMf\"")));
    }

    // A stop-limit order has one more price, so Enter in the PIN goes on to that field instead of
    // sending, and Enter in the limit price sends.
    void stopLimitPinEnterMovesToTheLimitPrice() {
        Rig r;
        r.c->setOrderType("SLO");
        // Lets waiting events run, so that the form has laid itself out for the new order type
        // before the field is checked.
        QTest::qWait(0);
        QVERIFY(r.form->limitPriceEdit()->isVisible());
        r.fill();
        QTest::keyClick(r.form->pinEdit(), Qt::Key_Return);
        QVERIFY(r.sender.texts.isEmpty());
        QCOMPARE(r.focused(), static_cast<QWidget*>(r.form->limitPriceEdit()));
        QTest::keyClicks(r.form->limitPriceEdit(), "96");
        QTest::keyClick(r.form->limitPriceEdit(), Qt::Key_Return);
        QCOMPARE(r.sender.texts.size(), 1);
        QVERIFY(r.sender.texts.first().startsWith(QStringLiteral("{\"a\":\"slo\"")));
        // The limit price goes into the message as typed, 96 and not 96.00. In the plain limit
        // order the same key holds 0.
        QVERIFY(r.sender.texts.first().contains(QStringLiteral("\"99\": \"96\"")));
    }

    // Without "Remember" a typed PIN serves one attempt, whatever became of it; with it, the PIN
    // stays. A form a check refused was not an attempt: the user mends the field named.
    void pinWithoutRememberLastsOneAttempt_data() {
        // Four outcomes count as an attempt, and for those the PIN is kept exactly when the box is
        // ticked, which is why the same flag fills both columns. With the last row that makes
        // nine.
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<bool>("remember");
        QTest::addColumn<bool>("pinKept");
        for (bool remember : {false, true}) {
            const char* box = remember ? ", remembered" : "";
            for (const char* outcome : {"sent", "socket refused", "market closed", "not connected"})
                QTest::newRow(qPrintable(QString(outcome) + box))
                    << outcome << remember << remember;
        }
        // The one case where an unticked box still keeps the PIN: the check stopped the order
        // before any attempt was made.
        QTest::newRow("refused by a check") << "band" << false << true;
    }
    void pinWithoutRememberLastsOneAttempt() {
        QFETCH(QString, outcome);
        QFETCH(bool, remember);
        QFETCH(bool, pinKept);
        Rig r;
        r.fill();
        // A rig without a stored PIN starts with the box unticked, so one click ticks it.
        if (remember)
            QTest::mouseClick(r.form->rememberBox(), Qt::LeftButton);
        // Each outcome changes one thing on an otherwise good order: the sender refuses, the port
        // gives no sender, the market is closed, or the price leaves its band. Whatever happens to
        // the PIN can then be put down to that alone.
        r.sender.accept = outcome != "socket refused";
        r.connected = outcome != "not connected";
        if (outcome == "market closed")
            r.marketState = QStringLiteral("CLOSED");
        if (outcome == "band")
            r.c->setPriceText("101");
        QTest::mouseClick(r.form->sendButton(), Qt::LeftButton);
        // Only an accepted order is recorded; a refused one leaves the list as empty as an order
        // that never reached the sender.
        QCOMPARE(r.sender.texts.size(), outcome == "sent" ? 1 : 0);
        QCOMPARE(r.c->pinText(), pinKept ? QStringLiteral("4817") : QString());
        // The field has to follow the controller. A PIN cleared only in the controller would still
        // look present to the user.
        QCOMPARE(r.form->pinEdit()->text(), r.c->pinText());
    }

    // The error line speaks of the field's present value: once the named field passes, the line
    // clears, also when the value came from the account suggestions.
    void errorLineFollowsTheField() {
        Rig r;
        // A single "c" begins both C1 and C2 but is no account itself, so it fails the check and
        // still brings up suggestions.
        r.type(r.form->accountEdit(), "c");
        // With the suggestions closed, the Enter that follows is about the typed text and doesn't
        // pick an entry from the list.
        r.form->accountEdit()->completer()->popup()->hide();
        QTest::keyClick(r.form->accountEdit(), Qt::Key_Return);
        QCOMPARE(r.form->errorLineText(), QStringLiteral("Account No is not valid"));
        // Typing on that keeps it wrong keeps the line.
        r.type(r.form->accountEdit(), "x");
        QCOMPARE(r.form->errorLineText(), QStringLiteral("Account No is not valid"));
        // The field held a wrong code from the step before, which would match no suggestion, so it
        // starts again from empty.
        r.form->accountEdit()->clear();
        r.type(r.form->accountEdit(), "c");
        QCompleter* completer = r.form->accountEdit()->completer();
        // The list has to be on screen before the keys are sent to it. Down then marks the first
        // entry, and as the codes are sorted that is C1.
        QTRY_VERIFY(completer->popup()->isVisible());
        QTest::keyClick(completer->popup(), Qt::Key_Down);
        QTest::keyClick(completer->popup(), Qt::Key_Return);
        QCOMPARE(r.c->accountText(), QStringLiteral("C1"));
        QCOMPARE(r.form->errorLineText(), QString());

        // An edit of another field leaves the line to its own field.
        r.type(r.form->volumeEdit(), "0");
        QTest::keyClick(r.form->volumeEdit(), Qt::Key_Return);
        QCOMPARE(r.form->errorLineText(), QStringLiteral("Volume cannot be 0"));
        // The price is fine, but it isn't the field the line speaks of, so the volume's error must
        // stay until the volume itself passes.
        r.type(r.form->priceEdit(), "95");
        QCOMPARE(r.form->errorLineText(), QStringLiteral("Volume cannot be 0"));
        r.type(r.form->volumeEdit(), "25");
        QCOMPARE(r.form->errorLineText(), QString());
    }

    // Quantities and prices are shown whole at the widths their panels give: the order ticket
    // at the smallest window (1280 wide: a 1208-pixel workspace, a 745-pixel ticket body), and
    // the Detailed window with its depth column as the Trader Desk docks it in that window.
    void figuresShownWholeAtLayoutWidths_data() {
        // The price column also serves as a marker: "SLO" in it asks for a stop-limit order, and
        // the test then puts a real price in its place.
        QTest::addColumn<bool>("detailed");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("volume");
        QTest::addColumn<QString>("price");
        for (const char* volume : {"12500", "68688", "1250000"}) {
            QTest::newRow(qPrintable(QString("ticket ") + volume))
                << false << 745 << volume << "12345.67";
            QTest::newRow(qPrintable(QString("detailed ") + volume))
                << true << 745 << volume << "12345.67";
        }
        QTest::newRow("ticket stop-limit") << false << 745 << "68688"
                                           << "SLO";
    }
    // Measures the text as drawn against the room inside each box, so a figure that would be cut
    // off fails even though the field holds the right text.
    void figuresShownWholeAtLayoutWidths() {
        QFETCH(bool, detailed);
        QFETCH(int, width);
        QFETCH(QString, volume);
        QFETCH(QString, price);
        Rig r;
        // Declared before the panel, which is handed its address, so that it is destroyed after
        // the panel.
        DepthPanelFeed depth([](const QString&) { return true; });
        std::unique_ptr<app::orders::ui::DetailedBuySellPanel> panel;
        if (detailed) {
            // The detailed panel brings its own form on the same controller, so the rig's form is
            // dropped and the panel is measured alone.
            r.form.reset();
            app::orders::ui::DetailedPanelDetails details;
            details.depth = &depth;
            panel =
                std::make_unique<app::orders::ui::DetailedBuySellPanel>(*r.c, &r.symbols, details);
            panel->show();
        }
        DOrderForm* form = detailed ? panel->form() : r.form.get();
        QWidget* shown = detailed ? static_cast<QWidget*>(panel.get()) : form;
        QList<QLineEdit*> figures{form->volumeEdit(), form->priceEdit()};
        // The limit price gets the same long figure as the price, so the row with the most boxes
        // is tested with three wide figures.
        if (price == "SLO") {
            r.c->setOrderType("SLO");
            price = "12345.67";
            r.c->setLimitPriceText(price);
            figures << form->limitPriceEdit();
        }
        r.c->setVolumeText(volume);
        r.c->setPriceText(price);
        form->scripEdit()->setFocus(); // none of the figures is being edited
        // Layout changes are carried out through posted events. Delivering them here lets the
        // boxes for the order type settle before the resize; the second delivery does the same for
        // the new width.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        shown->resize(width, detailed ? 620 : 190);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
        // The boxes must have room for the grouped text, which is longer than the digits given:
        // 1250000 is shown as 1,250,000.
        QCOMPARE(form->volumeEdit()->text(),
                 QLocale(QLocale::English).toString(volume.toLongLong()));
        for (QLineEdit* e : figures) {
            QVERIFY(e->isVisible());
            const int advance = e->fontMetrics().horizontalAdvance(e->displayText());
            QVERIFY2(advance <= app::ui_kit::ui::textRoomOf(e),
                     qPrintable(QString("%1: %2 > %3 in %4")
                                    .arg(e->displayText())
                                    .arg(advance)
                                    .arg(app::ui_kit::ui::textRoomOf(e))
                                    .arg(e->width())));
            // Shrinking the letters is no way round the width check: below 9 pixels the figure
            // counts as unreadable.
            QVERIFY(QFontInfo(e->font()).pixelSize() >= 9);
        }
        // The row still fits its panel: nothing asked for more than the panel gives.
        QCOMPARE(shown->width(), width);
        // The right edge of the box at the end of the row, taken in the form's coordinates, must
        // lie within the form, or the row would be cut off.
        const QWidget* last = form->rememberBox();
        QVERIFY(last->mapTo(form, QPoint(last->width(), 0)).x() <= form->width());
        const QString out = QDir(QStringLiteral(VELMORA_TEST_GRAB_DIR)).filePath("order_form");
        QDir().mkpath(out);
        // The row's name becomes part of the file name, so "ticket 12500" is saved as
        // figures_ticket_12500.png and the rows don't overwrite each other.
        const QString tag = QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_');
        QVERIFY(shown->grab().save(out + "/figures_" + tag + ".png"));
    }

    // A quick fill is the side's own figure: a change of side drops it (Sell has no quantity
    // to sell here), where a volume the user typed stays. The panels' titles follow the side.
    void sideSwitchDropsTheQuickFill() {
        Rig r;
        // Works on the same controller as the rig's own form, and is destroyed before it because
        // it is declared later.
        app::orders::ui::DetailedBuySellPanel panel(*r.c, &r.symbols);
        panel.show();
        QList<QStringList> titles;
        QObject context;
        titleOrderPanelsAfterSide(*r.c, &context, [&](const QString& id, const QString& title) {
            titles << QStringList{id, title};
        });
        QVERIFY(titles.isEmpty()); // never inside the call: the workspace may be walking its list
        QTRY_COMPARE(titles, (QList<QStringList>{{"13", "Buy"}, {"19", "Detailed Buy"}}));
        // Account, symbol and price are set on the controller first; the check below shows that a
        // request for the buying power does go out with them.
        r.c->setAccountText("C1");
        r.c->setScripText("ABC");
        r.c->setPriceText("10");
        r.c->loadDOrderBuyingPower();
        QVERIFY(!r.power.requests.isEmpty());
        // With 1,000,000 to spend at a price of 10 the account can buy 100,000 shares, so the 25 %
        // chip has to write 25000.
        BuyingPowerEntity power;
        power.success = true;
        power.buyAmt = "1000000";
        // Copied out of the list, so it stays usable even if answering it led to a further request
        // being added.
        const auto pending = r.power.requests.last();
        pending.done(pending.request, power, {});
        QTest::mouseClick(panel.quantityChips().at(0), Qt::LeftButton); // 25 %
        QCOMPARE(r.c->volumeText(), QStringLiteral("25000"));
        titles.clear();
        // A point three quarters of the way across falls in the right half of the switch, where
        // "SELL" is.
        QTest::mouseClick(panel.sideSwitch(), Qt::LeftButton, {},
                          QPoint(panel.sideSwitch()->width() * 3 / 4, 5)); // "SELL"
        QCOMPARE(r.c->side(), QStringLiteral("SELL"));
        // The 25000 came from the buy side's money and means nothing for a sale, so the controller
        // and the panel's field must both be empty.
        QCOMPARE(r.c->volumeText(), QString());
        QCOMPARE(panel.form()->volumeEdit()->text(), QString());
        QCOMPARE(panel.form()->cellText("Available Qty"), QStringLiteral("0.00"));
        QTRY_COMPARE(titles, (QList<QStringList>{{"13", "Sell"}, {"19", "Detailed Sell"}}));
        // The order keys' Sell on the same ticket opens it without the buy side's quantity.
        r.c->applyOrderTicketSide("BUY");
        // The chip writes 25000 again without a new answer, so the buying power was kept through
        // the change of side. The next line then changes the side by a call instead of a click.
        QTest::mouseClick(panel.quantityChips().at(0), Qt::LeftButton);
        QCOMPARE(r.c->volumeText(), QStringLiteral("25000"));
        r.c->applyOrderTicketSide("SELL");
        QCOMPARE(r.c->volumeText(), QString());
        // A volume the user typed is the user's, on either side.
        QCoreApplication::processEvents(); // the side's focus move to the volume field
        r.type(panel.form()->volumeEdit(), "300");
        r.c->applyOrderTicketSide("BUY");
        // The same change of side that emptied a quick fill leaves the typed 300 alone, so the
        // controller has to know where the volume came from.
        QCOMPARE(r.c->volumeText(), QStringLiteral("300"));
        QTRY_COMPARE(titles.last(), (QStringList{"19", "Detailed Buy"}));
    }

    // Checks how raw figures are turned into the texts shown: prices get two decimals, quantities
    // are grouped, and the button names the side.
    void figuresAndLabels() {
        Rig r(QStringLiteral("SSELL"));
        QCOMPARE(r.form->sendButtonText(), QStringLiteral("Send Short Sell Order"));
        Rig b;
        QCOMPARE(b.form->sendButtonText(), QStringLiteral("Send Buy Order"));
        b.type(b.form->scripEdit(), "abc");
        // The symbol is announced before its quote is applied, as with a real subscription, where
        // the reply follows the request.
        b.c->onOrderTicketSymbolChanged();
        OrderFormQuote q = b.c->blankQuoteFor("REG", "ABC");
        q.bidPrice = "95.5";
        q.bidVolume = "12000";
        q.lastTradePrice = "95.75";
        q.netChange = "-1.25";
        b.c->applySubscriptionReply(q);
        QCOMPARE(b.form->cellText("Buy"), QStringLiteral("95.50"));
        QCOMPARE(b.form->cellText("Buy Vol"), QStringLiteral("12,000"));
        // The cap is not among the figures set on the quote above; it is the same 100.00 that
        // bounds the price in the validation test.
        QCOMPARE(b.form->cellText("Upper Cap"), QStringLiteral("100.00"));
        QCOMPARE(b.form->cellText("Change"), QStringLiteral("-1.25"));
        // Account suggestions: matching codes, sorted.
        b.c->setAccountText("");
        // The search ignores case, so "c" finds C1 and C2. An empty text gives no suggestions at
        // all instead of the full list.
        QCOMPARE(b.form->accountSuggestions("c"), (QStringList{"C1", "C2"}));
        QCOMPARE(b.form->accountSuggestions(""), QStringList{});
    }

    // The side buttons depend on the switch: two for buying, three for selling. They are asked for
    // anew after each change, since a list taken before the switch would no longer match the
    // panel.
    void detailedPanelSidesAndChips() {
        Rig r;
        app::orders::ui::DetailedBuySellPanel panel(*r.c, &r.symbols);
        panel.show();
        QCOMPARE(panel.sideButtons().size(), 2); // "Buy", "LBuy"
        QTest::mouseClick(panel.sideSwitch(), Qt::LeftButton, {},
                          QPoint(panel.sideSwitch()->width() * 3 / 4, 5)); // "SELL"
        QCOMPARE(r.c->side(), QStringLiteral("SELL"));
        QCOMPARE(panel.sideButtons().size(), 3); // "Sell", "LSell", "Short Sell"
        QCOMPARE(panel.form()->sendButtonText(), QStringLiteral("Send Sell Order"));
        QVERIFY(panel.sideButtons().at(0)->isSelected());
        // The index counts within the selling buttons now shown; the same index on the buying side
        // would be "LBuy".
        QTest::mouseClick(panel.sideButtons().at(1), Qt::LeftButton); // "LSell"
        QCOMPARE(r.c->side(), QStringLiteral("LSELL"));
        // No buying power yet: the chips write nothing.
        QVERIFY(!panel.chipVolume(50));
    }

    // A panel narrower than the boxes' full widths shrinks them together; none overlaps the next.
    void narrowPanelKeepsTheFieldsApart() {
        Rig r;
        r.form->resize(900, 190);
        // Has the pending layout carried out first, as the positions read below would otherwise be
        // those from before the resize.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        // Listed from left to right as they stand in the horizontal layout, because the loop
        // compares each box only with the next.
        QList<QWidget*> row{r.form->marketSelector(), r.form->typeSelector(), r.form->volumeEdit(),
                            r.form->scripEdit(),      r.form->priceEdit(),    r.form->accountEdit(),
                            r.form->pinEdit(),        r.form->rememberBox()};
        for (int i = 0; i + 1 < row.size(); ++i) {
            // Positions are mapped to the form, so that boxes can be compared even if they have
            // different parents.
            const QRect a(row[i]->mapTo(r.form.get(), QPoint()), row[i]->size());
            const QRect b(row[i + 1]->mapTo(r.form.get(), QPoint()), row[i + 1]->size());
            // QRect's right() is the last column inside the box, so two boxes that touch still
            // pass: one at 10 with a width of 50 ends at 59, and the next may start at 60.
            QVERIFY2(a.right() < b.left(), qPrintable(QString::number(i)));
        }
        // Boxes that keep apart could still run out of the panel, so the last one must also end
        // within the 900 pixels.
        QVERIFY(r.form->rememberBox()->mapTo(r.form.get(), QPoint()).x() +
                    r.form->rememberBox()->width() <=
                900);
    }

    // Saves pictures of the ticket and the detailed panel for a person to look at. The checks
    // themselves only make sure that something was drawn, not that it looks right.
    void grabsInFourThemes() {
        const QString out = QDir(QStringLiteral(VELMORA_TEST_GRAB_DIR)).filePath("order_form");
        QDir().mkpath(out);
        for (ui_kit_test::Theme t : ui_kit_test::allThemes()) {
            Rig r;
            ui_kit_test::applyTheme(r.form.get(), t);
            r.fill();
            r.form->priceEdit()->setFocus();
            // The price from fill() is selected so that the typed 101 replaces it instead of being
            // added to it.
            r.form->priceEdit()->selectAll();
            QTest::keyClicks(r.form->priceEdit(), "101"); // outside the band: the error line
            QTest::mouseClick(r.form->sendButton(), Qt::LeftButton);
            QVERIFY(!r.form->errorLineText().isEmpty());
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            const QImage img = r.form->grab().toImage();
            QVERIFY(!img.isNull());
            // Something besides the background was drawn.
            const QRgb bg = img.pixel(2, 2);
            int other = 0;
            // Looks at every fourth pixel in both directions. A grab of 1280 by 190 gives 320
            // times 48, or 15360 samples, of which more than 100 have to differ from the
            // background.
            for (int y = 0; y < img.height(); y += 4)
                for (int x = 0; x < img.width(); x += 4)
                    other += img.pixel(x, y) != bg;
            QVERIFY(other > 100);
            QVERIFY(img.save(out + "/" + ui_kit_test::themeName(t) + ".png"));
            // Shares the controller with the form just grabbed, so it shows the same order. It is
            // destroyed at the end of each round, before the rig it refers to.
            app::orders::ui::DetailedBuySellPanel detailed(*r.c, &r.symbols);
            ui_kit_test::applyTheme(&detailed, t);
            detailed.resize(380, 620);
            detailed.show();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            const QImage side = detailed.grab().toImage();
            QVERIFY(!side.isNull());
            QVERIFY(side.save(out + "/detailed_" + ui_kit_test::themeName(t) + ".png"));
        }
    }
};

// Supplies main() with a QApplication, which the widgets need, and runs the slots above. The class
// is declared in a source file and not in a header, so the moc output has to be included after it.
QTEST_MAIN(TestDOrderForm)
#include "test_d_order_form.moc"
