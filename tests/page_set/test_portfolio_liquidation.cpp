// The Liquidate button of the portfolio page: the side and price that close a position, the
// refusals before the dialog, the PIN rules and what reaches the message socket.

#include "app/orders/remembered_pin.h"
#include "app/page_set/portfolio_liquidation.h"
#include "app/page_set/ui/liquidate_order_dialog.h"
#include "app/ui_kit/ui/controls/text_form_field.h"
#include "engine/api/clock.h"
#include "orders/fake_credential_store.h"
#include "orders/fake_order_sender.h"
#include "support/enclosing_widget.h"

#include <QCheckBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using app::page_set::LiquidationBand;
using app::page_set::PortfolioLiquidation;

namespace {

// The fixture hands this name to both the PIN store and the liquidation, and rememberPin builds
// its keyring entry name from it, so the three must stay the same.
const QString kUser = QStringLiteral("cust01");

// The liquidation over an in-memory keyring, a recording socket and a settable market state.
struct Fixture {
    engine::FakeClock clock;
    FakeCredentialStore keyring;
    // Holds on to the keyring declared above it, so that order of declaration has to stay.
    app::orders::RememberedPin pin{keyring, [] { return kUser; }};
    FakeOrderSender sender;
    QString account = QStringLiteral("c-101");
    QString state = QStringLiteral("OPENED");
    QStringList toasts;
    QStringList errors;
    // Declared last so that it is destroyed first: its ports hold this and the addresses of the
    // pin, the sender and the clock.
    std::unique_ptr<PortfolioLiquidation> l;

    Fixture() { make(); }
    // Can be called again on the same fixture: it replaces the liquidation but keeps the keyring,
    // the sender and the recorded toasts. That is how a test gets a liquidation that starts with
    // an already stored PIN. Pointers to the previous one are dead afterwards.
    void make() {
        PortfolioLiquidation::Ports p;
        // Read at call time, like the market state below, so a test can change the field after the
        // fixture is built.
        p.account = [this] { return account; };
        // Compares in upper case, so the default "c-101" counts as the user's own, while " " and
        // "C-999" do not.
        p.isOwnAccount = [](const QString& code) { return code.toUpper() == u"C-101"; };
        p.isFutureSymbol = [](const QString& s) { return s.endsWith(u"-JAN"); };
        // The first price is the one a BUY is expected to carry, the second the one for a SELL.
        // The market asked for is echoed back, so the sent order reveals which market the
        // liquidation chose. A symbol not listed here gets a default band.
        p.band = [](const QString& market, const QString& symbol) {
            if (symbol == u"OGDC")
                return LiquidationBand{QStringLiteral("110.00"), QStringLiteral("90.00"), market};
            if (symbol == u"OGDC-JAN")
                return LiquidationBand{QStringLiteral("112.50"), QStringLiteral("92.50"), market};
            return LiquidationBand{};
        };
        p.marketState = [this] { return state; };
        p.sender = [this]() -> app::orders::OrderSender* { return &sender; };
        p.pin = &pin;
        p.user = kUser;
        p.clock = &clock;
        p.toast = [this](const QString& t) { toasts << t; };
        p.errorToast = [this](const QString& title, const QString& t) {
            errors << title + u'|' + t;
        };
        l = std::make_unique<PortfolioLiquidation>(std::move(p));
    }
    // Reads the first message sent. With nothing sent, value(0) yields an empty string and thus an
    // empty object, so the comparisons fail instead of reading out of range.
    QJsonObject sentOrder() const {
        return QJsonDocument::fromJson(sender.texts.value(0).toUtf8())
            .object()
            .value(QStringLiteral("d"))
            .toObject();
    }
};

} // namespace

class TestPortfolioLiquidation : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The side undoes the position whatever the market; the price is the day's limit on it.
    void sideAndPrice_data() {
        // A signed qty goes in and two texts come out of it: quantity is the plain number in the
        // message, shownQty the grouped one in the dialog. For -1250 these are "1250" and "1,250".
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<double>("qty");
        QTest::addColumn<QString>("side");
        QTest::addColumn<QString>("sideCode");
        QTest::addColumn<QString>("market");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("shownQty");
        QTest::newRow("long") << "OGDC" << 500.0 << "SELL"
                              << "2"
                              << "REG"
                              << "90.00"
                              << "500"
                              << "500";
        // A negative holding is bought back: the sign picks BUY and the upper price 110.00, and
        // the size goes out without it.
        QTest::newRow("short") << "OGDC" << -1250.0 << "BUY"
                               << "1"
                               << "REG"
                               << "110.00"
                               << "1250"
                               << "1,250";
        QTest::newRow("long futures") << "OGDC-JAN" << 2000.0 << "SELL"
                                      << "2"
                                      << "FUT"
                                      << "92.50"
                                      << "2000"
                                      << "2,000";
        QTest::newRow("short futures") << "OGDC-JAN" << -500.0 << "BUY"
                                       << "1"
                                       << "FUT"
                                       << "112.50"
                                       << "500"
                                       << "500";
        // The fraction is cut, not rounded: 10.7 shares sell as 10, where rounding would ask for
        // 11, more than is held.
        QTest::newRow("fraction left") << "OGDC" << 10.7 << "SELL"
                                       << "2"
                                       << "REG"
                                       << "90.00"
                                       << "10"
                                       << "10";
    }
    void sideAndPrice() {
        QFETCH(QString, symbol);
        QFETCH(double, qty);
        QFETCH(QString, side);
        QFETCH(QString, sideCode);
        QFETCH(QString, market);
        QFETCH(QString, price);
        QFETCH(QString, quantity);
        QFETCH(QString, shownQty);
        Fixture f;
        QVERIFY(f.l->showLiquidateOrderDialog(symbol, qty));
        // The row order is part of the comparison. The account shows in upper case although the
        // field holds "c-101", and the price row reads "MKT" whatever limit the message will
        // carry.
        const QList<QPair<QString, QString>> rows{{"Clint Id", "C-101"},   {"Order Type", side},
                                                  {"Market", market},      {"Symbol", symbol},
                                                  {"Order Qty", shownQty}, {"Price", "MKT"}};
        QCOMPARE(f.l->contentRows(), rows);
        f.l->pinInput = QStringLiteral("1234");
        QVERIFY(f.l->confirmLiquidateOrder());
        QCOMPARE(f.sender.texts.size(), 1);
        const QJsonObject d = f.sentOrder();
        QCOMPARE(d.value("448").toString(), QStringLiteral("C-101"));
        QCOMPARE(d.value("38").toString(), quantity);
        QCOMPARE(d.value("40").toString(), QStringLiteral("1"));
        // The band's price travels in the message even though the dialog showed "MKT" for it.
        QCOMPARE(d.value("44").toString(), price);
        QCOMPARE(d.value("54").toString(), sideCode);
        QCOMPARE(d.value("55").toString(), symbol);
        QCOMPARE(d.value("99").toString(), QStringLiteral("0"));
        QCOMPARE(d.value("1138").toString(), QStringLiteral("0"));
        QCOMPARE(d.value("1180").toString(), market);
        QCOMPARE(d.value("pin").toString(), QStringLiteral("1234"));
        QCOMPARE(d.value("hOrderSide").toString(), side);
        QVERIFY(f.errors.isEmpty());
    }

    // Nothing to send, or an account field that holds none of the user's accounts: a toast and
    // no dialog.
    void refusedBeforeTheDialog_data() {
        QTest::addColumn<double>("qty");
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("toast");
        // Each row breaks one rule and keeps the other input valid, so the toast can be traced to
        // its cause. Here 0.4 is cut to 0 shares.
        QTest::newRow("under one share") << 0.4 << "C-101"
                                         << "Volume cannot be zero";
        // Cutting goes towards zero on the short side too: -0.9 becomes 0, where rounding down
        // would give an order for one share.
        QTest::newRow("short under one") << -0.9 << "C-101"
                                         << "Volume cannot be zero";
        QTest::newRow("no account") << 100.0 << " "
                                    << "Please enter account number";
        QTest::newRow("not the user's") << 100.0 << "C-999"
                                        << "Please enter account number";
    }
    void refusedBeforeTheDialog() {
        QFETCH(double, qty);
        QFETCH(QString, account);
        QFETCH(QString, toast);
        Fixture f;
        // Takes effect although the liquidation already exists, because the account port reads
        // this member on each call.
        f.account = account;
        QVERIFY(!f.l->showLiquidateOrderDialog(QStringLiteral("OGDC"), qty));
        QCOMPARE(f.toasts, QStringList{toast});
        QVERIFY(!f.l->shown());
    }

    // "Yes" without a PIN keeps the dialog with the error; a closed market holds the order back
    // with the titled toast, and the dialog still closes.
    void confirmRules() {
        // One fixture runs through four confirmations, so the error and message counts below add
        // up from step to step.
        Fixture f;
        QVERIFY(f.l->showLiquidateOrderDialog(QStringLiteral("OGDC"), 100));
        // Attached after the dialog was opened, so the single update counted below comes from the
        // refused confirmation.
        QSignalSpy updates(f.l.get(), &PortfolioLiquidation::updated);
        QVERIFY(!f.l->confirmLiquidateOrder());
        QCOMPARE(f.l->pinError, QStringLiteral("Pin is Required."));
        QCOMPARE(updates.size(), 1);
        QCOMPARE(updates.at(0).at(0).toStringList(), QStringList{PortfolioLiquidation::kViewId});
        QVERIFY(f.sender.texts.isEmpty());

        // The dialog was opened while the market was OPENED, so the refusal below shows that the
        // state is checked at confirmation.
        f.state = QStringLiteral("CLOSED");
        f.l->pinInput = QStringLiteral("4321");
        // True means that the dialog may close, not that an order went out: the sender has still
        // received nothing.
        QVERIFY(f.l->confirmLiquidateOrder());
        QVERIFY(f.sender.texts.isEmpty());
        QCOMPARE(f.errors,
                 QStringList{"Error|Order cannot be send while Market is in CLOSED state"});
        QCOMPARE(f.l->pinError, QString());
        QCOMPARE(f.l->pinInput, QString()); // "Remember Pin" is off

        // A socket that does not take the order is said so.
        f.state = QStringLiteral("PRE-OPEN");
        // PRE-OPEN lets the order get as far as the sender, so the error below is the sender's
        // refusal and not the market-state one.
        f.sender.accept = false;
        // Has to be typed again, because the previous confirmation emptied the field.
        f.l->pinInput = QStringLiteral("4321");
        QVERIFY(f.l->confirmLiquidateOrder());
        QCOMPARE(f.errors.size(), 2);
        QCOMPARE(f.errors.last(), QStringLiteral("Error|Order not sent"));

        // Without the day's cap/lock row the order still goes out, with an empty price and an
        // empty market code: the exchange answers it.
        f.sender.accept = true;
        QVERIFY(f.l->showLiquidateOrderDialog(QStringLiteral("HUBC"), 100));
        f.l->pinInput = QStringLiteral("4321");
        QVERIFY(f.l->confirmLiquidateOrder());
        // A count of one also shows that the fake kept no text of the order it refused, so last()
        // is the HUBC order.
        QCOMPARE(f.sender.texts.size(), 1);
        const QJsonObject d =
            QJsonDocument::fromJson(f.sender.texts.last().toUtf8()).object().value("d").toObject();
        QCOMPARE(d.value("44").toString(), QString());
        QCOMPARE(d.value("1180").toString(), QString());
        QCOMPARE(d.value("55").toString(), QStringLiteral("HUBC"));
        QCOMPARE(f.errors.size(), 2);
    }

    // The remembered PIN: the box with an empty field removes what is stored, a confirmed order
    // stores the typed PIN, "No" keeps the field only with the box on, and the next liquidation
    // starts with the stored PIN ticked.
    void rememberPin() {
        Fixture f;
        const QString entry = app::orders::RememberedPin::entryName(kUser);
        f.keyring.entries.insert(entry, QStringLiteral("9999"));
        // The fixture's constructor built the first liquidation over an empty keyring. The stored
        // PIN is picked up during construction, so the entry goes in first and the liquidation is
        // rebuilt.
        f.make();
        QCOMPARE(f.l->pinInput, QStringLiteral("9999"));
        QVERIFY(f.l->rememberPin);
        // The box starts ticked because a PIN was stored, so it takes two toggles to switch it on
        // with an empty field.
        f.l->pinInput.clear();
        f.l->toggleRememberPin(); // off
        f.l->toggleRememberPin(); // on, with nothing typed
        QVERIFY(f.l->rememberPin);
        QVERIFY(!f.keyring.entries.contains(entry));

        QVERIFY(f.l->showLiquidateOrderDialog(QStringLiteral("OGDC"), 100));
        f.l->pinInput = QStringLiteral("2468");
        QVERIFY(f.l->confirmLiquidateOrder());
        QCOMPARE(f.keyring.entries.value(entry), QStringLiteral("2468"));
        // With the box on, the field survives a confirmation; in confirmRules, with the box off,
        // it is emptied.
        QCOMPARE(f.l->pinInput, QStringLiteral("2468"));
        f.l->cancelLiquidateOrder();
        QCOMPARE(f.l->pinInput, QStringLiteral("2468"));

        // The entry goes at once, without waiting for a confirmation; the typed text goes with the
        // cancel that follows.
        f.l->toggleRememberPin(); // off: forgotten
        QVERIFY(!f.keyring.entries.contains(entry));
        f.l->cancelLiquidateOrder();
        QCOMPARE(f.l->pinInput, QString());
    }

    // The dialog shows the order and the PIN state, and its Yes closes only with a PIN.
    void dialogFollowsTheState() {
        Fixture f;
        QVERIFY(f.l->showLiquidateOrderDialog(QStringLiteral("OGDC"), -1250));
        // Built after showLiquidateOrderDialog, whose rows it displays, and declared after the
        // fixture so that it is destroyed before the liquidation it refers to.
        app::page_set::ui::LiquidateOrderDialog dialog(*f.l);
        // Shown without exec(), which would block the test. The isVisible() checks on its children
        // need the dialog itself to be on screen.
        dialog.show();
        QCOMPARE(dialog.rowTexts(),
                 (QStringList{"Clint Id", "C-101", "Order Type", "BUY", "Market", "REG", "Symbol",
                              "OGDC", "Order Qty", "1,250", "Price", "MKT"}));
        QCOMPARE(dialog.pinField()->echoMode(), QLineEdit::Password);
        QVERIFY(testing::enclosing<app::ui_kit::ui::AppTextFormField>(dialog.pinField()));
        // Real key events pass through the field's input limits: the "a" is dropped, "1234" fills
        // the field and the "5" no longer fits.
        QTest::keyClicks(dialog.pinField(), QStringLiteral("12a345"));
        QCOMPARE(dialog.pinField()->text(), QStringLiteral("1234"));
        dialog.pinField()->clear();
        dialog.yesButton()->click();
        QVERIFY(dialog.isVisible());
        QVERIFY(dialog.pinErrorLabel()->isVisible());
        QCOMPARE(dialog.pinErrorLabel()->text(), QStringLiteral("Pin is Required."));
        QVERIFY(f.sender.texts.isEmpty());

        QTest::keyClicks(dialog.pinField(), QStringLiteral("1357"));
        dialog.rememberBox()->click();
        QVERIFY(f.l->rememberPin);
        dialog.yesButton()->click();
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // The PIN was typed into the widget and never set on the liquidation, so this checks the
        // whole way from the field to the message.
        QCOMPARE(f.sentOrder().value("pin").toString(), QStringLiteral("1357"));
        QCOMPARE(f.sentOrder().value("54").toString(), QStringLiteral("1"));
    }
};

// Creates a QApplication, which the real dialog in the last test needs.
QTEST_MAIN(TestPortfolioLiquidation)
#include "test_portfolio_liquidation.moc"
