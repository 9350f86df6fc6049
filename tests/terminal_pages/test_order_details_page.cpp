/*
 * Drives the order details page, its result dialog and its slide control, mostly through a real
 * OrderDetailsController. Control runs both ways: calls on the controller must show in the
 * widgets, and text typed into the fields must reach the controller or the power card. Dialog
 * timing runs on a FakeClock that moves when the test advances it, so three seconds pass without
 * waiting. Fields and buttons are found by accessible name, so renaming one breaks these tests.
 * Two tests also save pictures of the page under VELMORA_TEST_GRAB_DIR.
 */
#include "app/order_status/exchange_codes.h"
#include "app/order_status/page_set_order_replies.h"
#include "app/orders/order_details_controller.h"
#include "app/terminal/pages/ui/order_details_page.h"
#include "engine/api/clock.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QtTest>

using app::orders::OrderDetailsController;
using app::terminal::ui::OrderDetailsPage;
using app::terminal::ui::OrderResultDialog;
using app::terminal::ui::SlideToSend;

class TestOrderDetailsPage : public QObject {
    Q_OBJECT
private slots:
    void replyMessages_data();
    void replyMessages();
    void resultDialogText();
    void resultDialogClosesTopAfterThreeSeconds();
    void slideDrawsItsState();
    void formFollowsType();
    void cardAndDepthFollowController();
};

void TestOrderDetailsPage::replyMessages_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QJsonValue>("payload");
    QTest::addColumn<QString>("message"); // "-" for no dialog
    // The expected reason comes from exchangeRejectReasonText, so this row checks the prefix, its
    // two spaces and the use of the lookup, but not the wording of the reason.
    QTest::newRow("mr reject code")
        << "mr" << QJsonValue("20106")
        << "Rejected Order  " + app::order_status::exchangeRejectReasonText("20106");
    // A code with no known reason is shown as it came, here 777.
    QTest::newRow("mr unknown code") << "mr" << QJsonValue("777") << "Rejected Order  777";
    QTest::newRow("or msg") << "or" << QJsonValue(QJsonObject{{"msg", "Order Accepted"}})
                            << "Order Accepted";
    // With both fields present the code follows the message in spaced brackets.
    QTest::newRow("br msg and code")
        << "br" << QJsonValue(QJsonObject{{"msg", "Bulk cancel"}, {"code", "99999"}})
        << "Bulk cancel ( 99999 )";
    // The same kind as the first row, but a payload of tag=value pairs is no reject code, so no
    // dialog is due.
    QTest::newRow("tag=value report") << "mr" << QJsonValue("35=8|39=0") << "-";
    QTest::newRow("unknown kind") << "xx" << QJsonValue("1") << "-";
}

void TestOrderDetailsPage::replyMessages() {
    QFETCH(QString, kind);
    QFETCH(QJsonValue, payload);
    QFETCH(QString, message);
    const auto got = app::order_status::pageSetOrderReplyMessage(kind, payload);
    // A dash in the table stands for an empty optional. This check leaves the test on a mismatch,
    // so the one below is skipped just for the dash rows.
    QCOMPARE(got.has_value(), message != u"-");
    if (got)
        QCOMPARE(*got, message);
}

void TestOrderDetailsPage::resultDialogText() {
    QWidget page;
    engine::FakeClock clock;
    // An empty message means success, and the dialog then supplies its own text.
    auto* d = OrderResultDialog::show(&page, QString(), clock);
    const auto labels = d->findChildren<QLabel*>();
    QStringList texts;
    for (QLabel* l : labels)
        texts << l->text();
    // The whole list is compared, so an extra label or a title placed after the message fails too.
    QCOMPARE(texts, (QStringList{"Order", "Your order has been placed successfully"}));
    auto* r = OrderResultDialog::show(&page, QStringLiteral("Rejected Order  x"), clock);
    QCOMPARE(r->findChild<QLabel*>(QStringLiteral("orderResultMessage"))->text(),
             QStringLiteral("Rejected Order  x"));
}

// Each dialog starts its own three-second timer, and a timer closes whichever dialog is on top,
// not the one that started it. Here "a" opens at 0 ms and "b" at 1000 ms. At 3000 ms the timer of
// "a" closes "b", and at 4000 ms the timer of "b" closes "a", the one left.
void TestOrderDetailsPage::resultDialogClosesTopAfterThreeSeconds() {
    QWidget page;
    page.show();
    engine::FakeClock clock;
    // These pointers are read again after their dialogs close, so closing has to hide a dialog
    // without deleting it on the spot.
    QPointer<OrderResultDialog> first = OrderResultDialog::show(&page, "a", clock);
    clock.advance(1000);
    QPointer<OrderResultDialog> second = OrderResultDialog::show(&page, "b", clock);
    // 1000 + 1999 = 2999 ms, one short of the first timer.
    clock.advance(1999);
    QVERIFY(first->isVisible() && second->isVisible());
    clock.advance(1); // the first timer closes the top dialog
    QVERIFY(!second->isVisible());
    QVERIFY(first->isVisible());
    clock.advance(1000);
    QVERIFY(!first->isVisible());
    // A dialog closed by hand: its timer finds no dialog and leaves the page alone.
    QPointer<OrderResultDialog> third = OrderResultDialog::show(&page, "c", clock);
    third->close();
    // Runs past the timer of "c"; if it closed the top window without looking for a dialog, the
    // page itself would go.
    clock.advance(3000);
    QVERIFY(page.isVisible());
}

void TestOrderDetailsPage::slideDrawsItsState() {
    // Declared before the widget so that it outlives it: the slide keeps reading its state from
    // this controller.
    OrderDetailsController c({}, 0, QStringLiteral("REG_ABC"), false, true);
    SlideToSend slide(c);
    QCOMPARE(slide.size(), QSize(300, 40));
    // At rest the fill is already 28 wide, and a drag adds its distance to that: 28 + 100 = 128.
    QCOMPARE(slide.fillWidth(), 28);
    c.dragSlide(100);
    QCOMPARE(slide.fillWidth(), 128);
    // Drags add up. 100 + 60 = 160 is far enough to complete the slide, and the fill then jumps to
    // the full 300 rather than stopping at 188.
    c.dragSlide(60);
    QVERIFY(c.slideCompleted());
    QCOMPARE(slide.fillWidth(), 300);
    // The slide was never shown; grab() makes it paint all the same, so the drawing code runs
    // here.
    QVERIFY(!slide.grab().isNull());
}

// Walks one page through sides and order types in sequence, so each check depends on the steps
// before it. Of the types tried, SLO brings up the limit price, and MKT disables the price and
// hides the limit price again.
void TestOrderDetailsPage::formFollowsType() {
    OrderDetailsController c({}, 0, QStringLiteral("REG_ABC"), false, true);
    OrderDetailsPage page(c, {});
    page.show();
    QLineEdit* priceField = nullptr;
    QLineEdit* limitField = nullptr;
    QLineEdit* pinField = nullptr;
    // "Price" and "Limit Price" are told apart by the whole name, so the comparison must stay
    // exact.
    for (QLineEdit* e : page.findChildren<QLineEdit*>()) {
        if (e->accessibleName() == u"Price")
            priceField = e;
        if (e->accessibleName() == u"Limit Price")
            limitField = e;
        if (e->accessibleName() == u"Pin")
            pinField = e;
    }
    QVERIFY(priceField && limitField && pinField);
    QVERIFY(priceField->isEnabled());
    // Collects the visible kind buttons afresh on each call, with a star after the checked one.
    // The selector is redrawn when the side or kind changes, so button pointers must not be kept
    // between calls.
    const auto kindNames = [&page] {
        QStringList names;
        for (QRadioButton* b : page.findChildren<QRadioButton*>())
            if (b->isVisibleTo(&page))
                names << b->accessibleName() + (b->isChecked() ? "*" : "");
        return names;
    };
    QCOMPARE(kindNames(), (QStringList{"BUY*", "LBUY"}));
    // Index 1 is the sell side and index 0 the buy side.
    c.selectOrderDetailsSideIndex(1);
    QCOMPARE(kindNames(), (QStringList{"SELL*", "LSELL"}));
    // A click on a kind redraws the selector under the clicked button.
    for (QRadioButton* b : page.findChildren<QRadioButton*>())
        if (b->isVisibleTo(&page) && b->accessibleName() == u"LSELL")
            b->click();
    QCOMPARE(kindNames(), (QStringList{"SELL", "LSELL*"}));
    c.selectOrderDetailsSideIndex(0);
    QVERIFY(!limitField->isVisibleTo(&page));
    c.selectOrderDetailsType(QStringLiteral("SLO"));
    QVERIFY(limitField->isVisibleTo(&page));
    c.selectOrderDetailsType(QStringLiteral("MKT"));
    QVERIFY(!priceField->isEnabled());
    QVERIFY(!limitField->isVisibleTo(&page));
    // The PIN takes four digits and no letters.
    pinField->setFocus();
    // Keys arrive one at a time and the field judges each: the "a" is dropped, and the "5" comes
    // when four digits are already in, which leaves 1234.
    QTest::keyClicks(pinField, QStringLiteral("12a345"));
    QCOMPARE(pinField->text(), QStringLiteral("1234"));
    // The controller already holds the text, with no submit or loss of focus in between.
    QCOMPARE(c.pin, QStringLiteral("1234"));
    page.resize(420, 640);
    // Sets up the picture: the limit price is in view and the slide is part way, its fill at 28 +
    // 90 = 118.
    c.selectOrderDetailsType(QStringLiteral("SLO"));
    c.dragSlide(90);
    const QString out = QDir(QStringLiteral(VELMORA_TEST_GRAB_DIR)).filePath("order_details");
    // Saving a pixmap does not create folders. mkpath also succeeds when the folder is already
    // there.
    QDir().mkpath(out);
    QVERIFY(page.grab().save(out + "/stop_limit_mid_slide.png"));
    for (QWidget* w : page.findChildren<QWidget*>()) {
        // Buttons that cannot take focus are passed over. A nameless button is reported by its
        // class, since it has no name to print.
        if (w->focusPolicy() != Qt::NoFocus && qobject_cast<QAbstractButton*>(w))
            QVERIFY2(!w->accessibleName().isEmpty(), w->metaObject()->className());
    }
}

// The card redraws with the side and the typed figures; the depth section shows the by-price
// book's two sides, 10 blank levels standing in for an empty one.
void TestOrderDetailsPage::cardAndDepthFollowController() {
    OrderDetailsController c({}, 0, QStringLiteral("REG_ABC"), false, true);
    OrderDetailsPage page(c, {});
    page.show();
    // Each row after the heading reads caption|value. Buying has a Max Qty~ row that selling
    // lacks, so the change of side below alters the number of rows as well.
    QCOMPARE(page.buyingPowerCard(),
             (QStringList{"Buying Power", "Balance|0.00", "Max Qty~|0", "Order Amount~|0.00"}));
    QLineEdit* volume = nullptr;
    QLineEdit* price = nullptr;
    for (QLineEdit* e : page.findChildren<QLineEdit*>()) {
        if (e->accessibleName() == u"Volume")
            volume = e;
        if (e->accessibleName() == u"Price")
            price = e;
    }
    QVERIFY(volume && price);
    c.selectOrderDetailsSideIndex(1);
    QTest::keyClicks(volume, QStringLiteral("20"));
    // A volume of 20 alone leaves the amount at 0.00, because no price has been typed yet.
    QCOMPARE(page.buyingPowerCard(),
             (QStringList{"Selling Power", "Available Qty|0.00", "Order Amount~|0.00"}));
    // Emptied first, so that the typed figure replaces the field's text instead of joining on to
    // it.
    price->clear();
    QTest::keyClicks(price, QStringLiteral("12.5"));
    // 20 x 12.5 = 250.00, worked out as the keys arrive.
    QCOMPARE(page.buyingPowerCard(),
             (QStringList{"Selling Power", "Available Qty|0.00", "Order Amount~|250.00"}));
    // The redrawn rows show at once.
    for (QLabel* l : page.findChildren<QLabel*>())
        if (l->accessibleName() == u"Order Amount~")
            QVERIFY(l->isVisible());

    const QStringList blank(10, QStringLiteral("0.00|0"));
    // The argument picks the side: false is buying and true is selling, as the filled book below
    // shows.
    QCOMPARE(page.depthList(false)->shownRows(), blank);
    QCOMPARE(page.depthList(true)->shownRows(), blank);
    app::connections::MarketDepthBook book;
    book.symbol = QStringLiteral("ABC");
    // Both sides are cleared, so the book holds just the levels given here whatever a new one
    // starts with.
    book.buyLevels.clear();
    const QList<QPair<QString, QString>> levels{
        {"10.5", "1200"}, {"10.4", "300"}, {"10.3", "5000"}};
    // Inside this loop price and volume are the strings of one level and hide the line edits of
    // the same names.
    for (const auto& [price, volume] : levels) {
        app::connections::MarketDepthLevel level;
        level.price = price;
        level.volume = volume;
        book.buyLevels << level;
    }
    book.sellLevels.clear();
    // The sum of the three levels: 1200 + 300 + 5000.
    book.totalBuyVolume = 6500;
    c.setDepth(book);
    // Prices gain two decimals and volumes a thousands comma. A side with levels shows just those,
    // so three rows replace the ten blank ones.
    QCOMPARE(page.depthList(false)->shownRows(),
             (QStringList{"10.50|1,200", "10.40|300", "10.30|5,000"}));
    QCOMPARE(page.depthList(true)->shownRows(), blank);
    page.resize(520, 760);
    const QString out = QDir(QStringLiteral(VELMORA_TEST_GRAB_DIR)).filePath("order_details");
    QDir().mkpath(out);
    QVERIFY(page.grab().save(out + "/sell_with_depth.png"));
}

QTEST_MAIN(TestOrderDetailsPage)
#include "test_order_details_page.moc"
