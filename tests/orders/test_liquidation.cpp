/*
 * Checks closing a position at three levels: the functions that build and send the order, the
 * confirmation that holds the PIN, the error text and the busy state, and the dialog on top of it.
 * Each test builds its own Fixture, whose ports lead to a fake sender, symbol directory, keyring
 * and clock. Outcomes are read mostly from the texts the sender recorded and the entries left in
 * the keyring. Since the ports point into the Fixture, it has to be created before, and outlive,
 * whatever uses them.
 */
#include "app/orders/liquidation.h"
#include "app/orders/order_message_builder.h"
#include "app/orders/remembered_pin.h"
#include "app/orders/ui/liquidate_dialog.h"
#include "engine/api/clock.h"
#include "tests/orders/fake_credential_store.h"
#include "tests/orders/fake_order_ports.h"
#include "tests/orders/fake_order_sender.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QtTest>

using namespace app::orders;

namespace {

// Member order matters: pin is constructed from keyring, so keyring has to be declared above it.
// The ports capture this and the addresses of members, so a Fixture must not be copied or moved
// once ports() has been called.
struct Fixture {
    engine::FakeClock clock;
    FakeSymbolDirectory symbols;
    FakeOrderSender sender;
    FakeCredentialStore keyring;
    RememberedPin pin{keyring, [] { return QStringLiteral("cust01"); }};
    bool connected = true;

    LiquidationPorts ports() {
        LiquidationPorts p;
        // The sender is looked up at each call, so changing connected takes effect even on ports
        // handed out earlier. A null sender stands for having no connection.
        p.sender = [this]() -> OrderSender* { return connected ? &sender : nullptr; };
        p.symbols = &symbols;
        p.rememberedPin = &pin;
        p.clock = &clock;
        return p;
    }
    // An absent entry comes back as an empty string, so a test that must tell absent from empty
    // looks at the entries themselves.
    QString stored() const { return keyring.entries.value(RememberedPin::entryName("cust01")); }
};

} // namespace

class TestLiquidation : public QObject {
    Q_OBJECT
private slots:
    // Every row spoils one input and keeps the rest valid, so the expected error can only come
    // from the check that the row is named after.
    void refusals_data() {
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("pin");
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<int>("link"); // 0 none, 1 refusing socket, 2 open
        QTest::addColumn<QString>("error");
        // The account is a single space, not an empty string, so blank text has to count as
        // missing too.
        QTest::newRow("no account") << " "
                                    << "500"
                                    << "1234"
                                    << "ABC" << 2 << LiquidationConfirmation::kAccountMissing;
        QTest::newRow("short PIN") << "C100"
                                   << "500"
                                   << "123"
                                   << "ABC" << 2 << LiquidationConfirmation::kPinMissing;
        QTest::newRow("zero") << "C100"
                              << "0.0"
                              << "1234"
                              << "ABC" << 2 << LiquidationConfirmation::kVolumeZero;
        QTest::newRow("fraction floors to 0") << "C100"
                                              << "0.4"
                                              << "1234"
                                              << "ABC" << 2 << LiquidationConfirmation::kVolumeZero;
        // Text that is no number gets the same error as a zero volume; there is no separate
        // message for it.
        QTest::newRow("not a number") << "C100"
                                      << "abc"
                                      << "1234"
                                      << "ABC" << 2 << LiquidationConfirmation::kVolumeZero;
        QTest::newRow("no connection") << "C100"
                                       << "500"
                                       << "1234"
                                       << "ABC" << 0 << LiquidationConfirmation::kNotConnected;
        // Here a sender exists but declines the text, which has to give a different error from
        // having no sender at all.
        QTest::newRow("socket refuses") << "C100"
                                        << "500"
                                        << "1234"
                                        << "ABC" << 1 << "Liquidate failed: not sent";
    }
    void refusals() {
        QFETCH(QString, account);
        QFETCH(QString, quantity);
        QFETCH(QString, pin);
        QFETCH(QString, symbol);
        QFETCH(int, link);
        QFETCH(QString, error);
        Fixture f;
        // The link column sets two switches: 0 gives no sender, 1 a sender that declines, 2 one
        // that accepts.
        f.connected = link > 0;
        f.sender.accept = link == 2;
        const auto refused = liquidatePosition(f.ports(), account, quantity, pin, symbol);
        QVERIFY(refused);
        QVERIFY2(refused->startsWith(error), qPrintable(*refused));
        // An expected text ending in a colon and a space is only the start of a message whose
        // details follow, so the prefix check is enough for it. Any other text has to match in
        // full.
        if (!error.endsWith(QLatin1String(": ")))
            QCOMPARE(*refused, error);
        // Holds for the declined send as well: the fake keeps no text that it did not accept.
        QVERIFY(f.sender.texts.isEmpty());
    }

    void marketOrder_data() {
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("side");
        QTest::addColumn<QString>("sideCode");
        QTest::addColumn<QString>("market");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("wireQty");
        // A futures position is bought back at the upper cap, any other one sold at the lock.
        QTest::newRow("futures") << "FUTA"
                                 << "1250.0"
                                 << "BUY"
                                 << "1"
                                 << "FUT"
                                 << "55.00"
                                 << "1250";
        QTest::newRow("regular") << "ABC"
                                 << "500.0"
                                 << "SELL"
                                 << "2"
                                 << "REG"
                                 << "90.00"
                                 << "500";
        // The side follows the market and not the sign: minus 1250 of ABC still sells while plus
        // 1250 of FUTA buys. The sign is dropped and 1250 goes out.
        QTest::newRow("short, sign left") << "ABC"
                                          << "-1250.0"
                                          << "SELL"
                                          << "2"
                                          << "REG"
                                          << "90.00"
                                          << "1250";
        // Quantities may come in as formatted for display, so the group separator has to be
        // removed: 1,500 becomes 1500 and not 1 or 0.
        QTest::newRow("grouped") << "ABC"
                                 << "1,500"
                                 << "SELL"
                                 << "2"
                                 << "REG"
                                 << "90.00"
                                 << "1500";
        // The entry's own market code goes out; its band is still found under REG.
        QTest::newRow("market of the cap/lock entry") << "XYZ"
                                                      << "200"
                                                      << "SELL"
                                                      << "2"
                                                      << "ODL"
                                                      << "18.00"
                                                      << "200";
        // No cap/lock entry for the day: the order still goes out, with an empty price.
        QTest::newRow("no cap/lock entry") << "NOBAND"
                                           << "300"
                                           << "SELL"
                                           << "2"
                                           << "REG"
                                           << ""
                                           << "300";
    }
    void marketOrder() {
        QFETCH(QString, symbol);
        QFETCH(QString, quantity);
        QFETCH(QString, side);
        QFETCH(QString, sideCode);
        QFETCH(QString, market);
        QFETCH(QString, price);
        QFETCH(QString, wireQty);
        Fixture f;
        // Added for every row but used only by XYZ. The key says REG while the entry names ODL,
        // and since the order sells, it takes the lower price, 18.00, and not 20.00.
        f.symbols.bands.insert("REG_XYZ", {"20.00", "18.00", "ODL"});
        // The account is given with spaces and in lower case on purpose; the order has to carry it
        // as C100.
        const SendOrderEntity o = liquidationOrder(f.ports(), " c100 ", quantity, "1234", symbol);
        // The confirmation works out the market for display separately from the order, and the two
        // must agree or the user would approve something other than what is sent.
        QCOMPARE(LiquidationConfirmation(f.ports(), symbol, quantity, "c100").market(), market);
        QCOMPARE(o.clientCode, QString("C100"));
        QCOMPARE(o.orderQtyCode, wireQty);
        QCOMPARE(o.orderTypeCode, QString("1"));
        QCOMPARE(o.priceCode, price);
        QCOMPARE(o.orderSideCode, sideCode);
        QCOMPARE(o.scripCode, symbol);
        QCOMPARE(o.timeInForceCode, QString("0"));
        QCOMPARE(o.limitPriceCode, QString("0"));
        QCOMPARE(o.diskVolumeCode, QString("0"));
        QCOMPARE(o.marketCode, market);
        QCOMPARE(o.houseOrderSide, side);
        // Time and key are not pinned to exact values: the time must be present and the key 32
        // characters long.
        QVERIFY(!o.utcTime.isEmpty());
        QCOMPARE(o.msd5HasKey.size(), 32);

        // An empty result means success. The account is spelled differently from the call above,
        // yet the text must equal the one built from that order, so building and sending have to
        // normalise alike. Both use the fixture's clock, which keeps wall time out of the
        // comparison.
        QVERIFY(!liquidatePosition(f.ports(), "c100", quantity, "1234", symbol));
        QCOMPARE(f.sender.texts, QStringList{OrderMessageBuilder::newOrder(o).text});
    }

    // The steps build on each other through the one keyring: a stored PIN is read, survives a
    // refusal, is removed by one send and replaced by another.
    void confirmationRemembersOnlyWhatWasSent() {
        Fixture f;
        // Filed under cust01, the user the Fixture's pin reports; an entry under another name
        // would not be found.
        f.keyring.entries.insert(RememberedPin::entryName("cust01"), "4321");
        // A stored PIN fills the field and ticks the box.
        LiquidationConfirmation c(f.ports(), "abc", "500.0", "c100");
        QCOMPARE(c.pin(), QString("4321"));
        QVERIFY(c.rememberPin());
        QCOMPARE(c.account(), QString("C100"));
        QCOMPARE(c.side(), QString("SELL"));

        // A refusal keeps the PIN as typed and touches nothing stored.
        c.setPin("12");
        c.setRememberPin(false);
        // Attached before the first confirm, so its count covers both: 0 after the refusal, 1
        // after the send.
        QSignalSpy sent(&c, &LiquidationConfirmation::sent);
        c.confirm();
        QCOMPARE(c.errorText(), LiquidationConfirmation::kPinMissing);
        // A refusal has to release the busy state, or the corrected PIN below could never be sent.
        QVERIFY(!c.busy());
        QCOMPARE(c.pin(), QString("12"));
        // The box is already cleared here, yet 4321 stays: forgetting waits until an order has
        // really gone out.
        QCOMPARE(f.stored(), QString("4321"));
        QCOMPARE(sent.count(), 0);

        // Sent with the box cleared: the stored PIN is forgotten.
        c.setPin("1234");
        c.confirm();
        QCOMPARE(sent.count(), 1);
        // The message from the earlier refusal must not linger after a successful send.
        QVERIFY(c.errorText().isEmpty());
        QVERIFY(!f.keyring.entries.contains(RememberedPin::entryName("cust01")));

        // Sent with the box ticked: stored, and the next confirmation opens with it.
        LiquidationConfirmation next(f.ports(), "FUTA", "10", "C100");
        // The field is empty and the box clear because the previous send removed the entry; a new
        // confirmation starts from the keyring and not from the last one shown.
        QVERIFY(next.pin().isEmpty());
        QVERIFY(!next.rememberPin());
        next.setPin("9876");
        next.setRememberPin(true);
        next.confirm();
        QCOMPARE(f.stored(), QString("9876"));
        // Another symbol than the one that stored the PIN: it is remembered for the user, not for
        // the position.
        LiquidationConfirmation third(f.ports(), "ABC", "10", "C100");
        QCOMPARE(third.pin(), QString("9876"));
    }

    void secondPressWhileSendingIsIgnored() {
        Fixture f;
        LiquidationConfirmation c(f.ports(), "ABC", "500", "C100");
        c.setPin("1234");
        int reentered = 0;
        // The keyring spins the event loop while it stores: a press arriving then does nothing.
        f.keyring.duringCall = [&] {
            ++reentered;
            c.confirm();
        };
        c.setRememberPin(true);
        c.confirm();
        // Without this the test could pass for nothing: if the keyring were never called, no
        // second press would have happened.
        QVERIFY(reentered > 0);
        QCOMPARE(f.sender.texts.size(), 1);
    }

    void dialogShowsTheOrderAndSends_data() {
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("side");
        QTest::addColumn<QString>("market");
        QTest::addColumn<QString>("shownQty");
        QTest::newRow("futures") << "FUTA"
                                 << "1250.0"
                                 << "BUY"
                                 << "FUT"
                                 << "1,250";
        // The fraction is cut and not rounded: 12500.7 is shown as 12,500, not 12,501.
        QTest::newRow("regular") << "ABC"
                                 << "12500.7"
                                 << "SELL"
                                 << "REG"
                                 << "12,500";
    }
    // The PIN box keeps the panel's dark palette (a style sheet on it showed a light box).
    void pinFieldTakesTheDarkPalette() {
        Fixture f;
        QWidget panel;
        QPalette dark = panel.palette();
        dark.setColor(QPalette::Window, QColor(0x12, 0x14, 0x18));
        dark.setColor(QPalette::Base, QColor(0x1b, 0x1e, 0x24));
        dark.setColor(QPalette::Text, Qt::white);
        panel.setPalette(dark);
        // Qt does not by default hand a parent's palette to a child that is a window of its own,
        // so passing the panel as parent is not enough by itself; the dialog has to carry the
        // colours through to its field.
        ui::LiquidateDialog dialog(new LiquidationConfirmation(f.ports(), "ABC", "10", "c100"),
                                   &panel);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QLineEdit* pin = dialog.pinField();
        // The field is judged by its painted pixels, because a style can draw a background that
        // differs from what the palette says. No PIN is stored, so no masked characters cover the
        // centre.
        const QImage shot = pin->grab().toImage();
        const QColor inside = shot.pixelColor(shot.width() / 2, shot.height() / 2);
        // Lightness runs from 0 to 255. The panel's base colour comes to about 31 and white to
        // 255, so 100 separates dark from light without depending on the exact shade.
        QVERIFY2(inside.lightness() < 100, qPrintable(inside.name()));
    }
    void dialogShowsTheOrderAndSends() {
        QFETCH(QString, symbol);
        QFETCH(QString, quantity);
        QFETCH(QString, side);
        QFETCH(QString, market);
        QFETCH(QString, shownQty);
        Fixture f;
        ui::LiquidateDialog dialog(
            new LiquidationConfirmation(f.ports(), symbol, quantity, "c100"));
        // The price row reads MKT although the message itself carries a cap or lock price, such as
        // 55.00 for FUTA. Order matters too, as the lists are compared row by row.
        const QList<std::pair<QString, QString>> rows{{"Client Id", "C100"},   {"Order Type", side},
                                                      {"Market", market},      {"Symbol", symbol},
                                                      {"Order Qty", shownQty}, {"Price", "MKT"}};
        QCOMPARE(dialog.orderRows(), rows);
        QCOMPARE(dialog.sideButton()->text(), side);
        QCOMPARE(dialog.pinField()->echoMode(), QLineEdit::Password);
        QCOMPARE(dialog.pinField()->maxLength(), 4);
        QVERIFY(!dialog.rememberBox()->isChecked());
        // The style is asked with the field as the widget, so the answer includes a style set on
        // this field alone.
        QCOMPARE(dialog.pinField()->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter,
                                                       nullptr, dialog.pinField()),
                 0x2022);

        // Letters never reach the PIN; a short PIN is refused on the error line.
        dialog.show();
        QTest::keyClicks(dialog.pinField(), "1a2");
        QCOMPARE(dialog.pinField()->text(), QString("12"));
        dialog.sideButton()->click();
        QCOMPARE(dialog.errorLine()->text(), LiquidationConfirmation::kPinMissing);
        QVERIFY(dialog.isVisible());
        QVERIFY(f.sender.texts.isEmpty());

        // Enter in the PIN field confirms like the side button; the dialog closes once sent.
        QTest::keyClicks(dialog.pinField(), "34");
        QTest::keyClick(dialog.pinField(), Qt::Key_Return);
        // In a QDialog, Enter can also press a default button, so the count has to be exactly one:
        // the same key must not send the order twice.
        QCOMPARE(f.sender.texts.size(), 1);
        // The pattern allows any spacing after the colon, so the check does not depend on how the
        // JSON is laid out.
        QVERIFY(f.sender.texts[0].contains(
            QRegularExpression(QStringLiteral("\"hOrderSide\":\\s*\"%1\"").arg(side))));
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(!dialog.isVisible());
    }

    void cancelSendsNothing() {
        Fixture f;
        ui::LiquidateDialog dialog(new LiquidationConfirmation(f.ports(), "ABC", "5", "C100"));
        dialog.show();
        // A complete PIN is typed first, so the order could have been sent; the empty sender is
        // then due to the cancel and not to a refusal.
        QTest::keyClicks(dialog.pinField(), "1234");
        dialog.cancelButton()->click();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(f.sender.texts.isEmpty());
        // A cancelled dialog must not leave the typed PIN behind in the keyring.
        QVERIFY(f.keyring.entries.isEmpty());
    }
};

// The dialog tests create widgets, which need the full application object that this macro sets up.
QTEST_MAIN(TestLiquidation)
#include "test_liquidation.moc"
