/*
 * Drives the cancel dialog's card through its widgets and checks what reaches its two hooks. Typed
 * keys, Enter and button clicks go in; the fixture records each send as exchange id and PIN, and
 * counts the closes. A PIN that passes the checks leads to one send and one close, while a bad one
 * leaves the card open with an error text. The card is never shown, since key and click events
 * reach its widgets all the same.
 */
#include "app/orders/ui/cancel_order_dialog.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using app::order_status::OutstandingOrderRow;
using app::orders::ui::CancelOrderDialogCard;

namespace {

// The hooks capture this, so a fixture must stay where it was built: a moved one would leave them
// writing to the old object. card is declared last and so destroyed first, while the members its
// hooks write to still exist.
struct DialogFixture {
    QStringList sent;
    int closed = 0;
    std::unique_ptr<CancelOrderDialogCard> card;
    explicit DialogFixture(const OutstandingOrderRow& row, const QString& startPin = {}) {
        CancelOrderDialogCard::Hooks h;
        h.startPin = startPin;
        h.send = [this](const OutstandingOrderRow& r, const QString& pin) {
            sent << r.exchangeOrderId + "/" + pin;
        };
        h.close = [this] { ++closed; };
        card = std::make_unique<CancelOrderDialogCard>(row, h);
    }
};

OutstandingOrderRow row(const QString& side, const QString& price = "12.50") {
    OutstandingOrderRow r;
    r.clientCode = "C1";
    r.exchangeOrderId = "E1";
    r.market = "REG";
    r.symbol = "OGDC";
    r.remainingQty = "100";
    r.price = price;
    r.sideText = side;
    return r;
}

} // namespace

class TestCancelOrderDialog : public QObject {
    Q_OBJECT
private slots:
    void pinRules_data();
    void pinRules();
    void rowsBySide();
    void rememberedPinSendsAtOnce();
};

void TestCancelOrderDialog::pinRules_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QStringList>("sent");
    QTest::newRow("empty") << ""
                           << "PIN is required." << QStringList{};
    QTest::newRow("three digits") << "123"
                                  << "PIN must be 4 digits." << QStringList{};
    // The field drops the letters and holds "123", so the three-digit message appears rather than
    // one about letters.
    QTest::newRow("letters are not taken") << "1a2b3"
                                           << "PIN must be 4 digits." << QStringList{};
    // The fifth digit is refused while typing, so the first four are sent and no error arises.
    QTest::newRow("a fifth digit is not taken") << "12345"
                                                << "" << QStringList{"E1/1234"};
}

void TestCancelOrderDialog::pinRules() {
    QFETCH(QString, typed);
    QFETCH(QString, error);
    QFETCH(QStringList, sent);
    DialogFixture f(row("BUY"));
    QTest::keyClicks(f.card->pinField(), typed);
    // Enter in the field does what the button does.
    QTest::keyClick(f.card->pinField(), Qt::Key_Return);
    QCOMPARE(f.card->errorText(), error);
    QCOMPARE(f.sent, sent);
    // The card closes exactly when it sends; after an error it stays open for another try.
    QCOMPARE(f.closed, sent.size());
    // Typing does not clear the error; only the next submit replaces it.
    if (!error.isEmpty()) {
        // For the inputs that left "123" in the field this 9 completes a valid PIN, and the
        // message still stays.
        QTest::keyClicks(f.card->pinField(), "9");
        QCOMPARE(f.card->errorText(), error);
    }
}

// The dialog reduces the side to Buy or Sell: "SHORT SELL" reads as Sell and "LBUY" as Buy. An
// empty price shows as a dash. The No button closes without sending anything.
void TestCancelOrderDialog::rowsBySide() {
    DialogFixture shortSell(row("SHORT SELL", ""));
    QCOMPARE(shortSell.card->rowTexts(),
             (QStringList{"Client Id: C1", "Order Type: Sell", "Market: REG", "Symbol: OGDC",
                          "Order Qty: 100", "Price: -"}));
    DialogFixture lbuy(row("LBUY"));
    QCOMPARE(lbuy.card->rowTexts().at(1), QStringLiteral("Order Type: Buy"));
    lbuy.card->noButton()->click();
    QCOMPARE(lbuy.closed, 1);
    QVERIFY(lbuy.sent.isEmpty());
}

// A remembered PIN already fills the field, masked, so one click on the button is enough.
void TestCancelOrderDialog::rememberedPinSendsAtOnce() {
    DialogFixture f(row("BUY"), "4321");
    QCOMPARE(f.card->pinField()->echoMode(), QLineEdit::Password);
    f.card->cancelButton()->click();
    QCOMPARE(f.sent, QStringList{"E1/4321"});
    QCOMPARE(f.closed, 1);
}

QTEST_MAIN(TestCancelOrderDialog)
#include "test_cancel_order_dialog.moc"
