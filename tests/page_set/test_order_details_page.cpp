/*
 * Drives a real OrderDetailsController and OrderDetailsPage together, with fakes at the edges: a
 * clock that moves only when told, an order sender that keeps its texts, and ports that answer
 * with fixed values. A test changes the controller or types and clicks in the widgets, then reads
 * the result back from the other side, so both directions of the binding are covered. Widgets are
 * found mainly by their accessible names, which makes those names part of what is checked. The
 * controller announces a change with a list of ids and the page redraws the parts bound to them;
 * replaced widgets go by deferred deletion, which some tests flush by hand before they count.
 * Objects that others point to are declared first, so that they are destroyed last.
 */
#include "app/core/net/logo_image_cache.h"
#include "app/core/net/shared_http_client.h"
#include "app/order_status/exchange_codes.h"
#include "app/order_status/page_set_order_replies.h"
#include "app/orders/order_details_controller.h"
#include "app/page_set/logs_page_controller.h"
#include "app/page_set/ui/logs_page.h"
#include "app/page_set/ui/order_details_logs_panel.h"
#include "app/page_set/ui/order_details_page.h"
#include "app/ui_kit/ui/common/share_motion.h"
#include "app/ui_kit/ui/common/theme_colors.h"
#include "app/ui_kit/ui/controls/all_page_suggestion_field.h"
#include "app/ui_kit/ui/controls/order_event_card.h"
#include "app/ui_kit/ui/controls/symbol_logo.h"
#include "app/ui_kit/ui/controls/text_form_field.h"
#include "engine/api/clock.h"
#include "orders/fake_order_ports.h"
#include "orders/fake_order_sender.h"
#include "support/enclosing_widget.h"

#include "app/ui_kit/ui/controls/strip_controls.h"
#include "app/ui_kit/ui/controls/titled_page_bar.h"
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QToolButton>
#include <QVariantAnimation>
#include <QtTest>

using app::orders::OrderDetailsController;
using app::page_set::ui::OrderDetailsPage;
using app::page_set::ui::OrderResultDialog;
using app::page_set::ui::SlideToSend;
namespace kit = app::ui_kit::ui;
namespace os = app::order_status;

namespace {

// Makes a book with a Buy side only, from price and volume pairs. The total is the sum of the
// volumes, because a bar's length is its level's volume over that total: volumes 100 and 300 give
// a total of 400 and shares 0.25 and 0.75.
app::connections::MarketDepthBook buyBook(const QList<QPair<QString, QString>>& levels) {
    app::connections::MarketDepthBook book;
    book.symbol = QStringLiteral("ABC");
    // Both sides are emptied first, so the book holds just the levels given here and an empty
    // argument leaves an empty Buy side.
    book.buyLevels.clear();
    book.sellLevels.clear();
    for (const auto& [price, volume] : levels) {
        app::connections::MarketDepthLevel level;
        level.price = price;
        level.volume = volume;
        book.buyLevels << level;
        book.totalBuyVolume += volume.toDouble();
    }
    return book;
}

// The Logs tab's controller over fixed replies: one working buy and one leverage-buy step.
struct Logs {
    // The ports below point into this struct, so it has to stay at one address for as long as the
    // controller lives. The controller is the last member and therefore the first destroyed, while
    // the clock and the sender it reaches still exist.
    engine::FakeClock clock;
    FakeOrderSender sender;
    // Read again at each call of the port, so a test may set it after construction. Empty means
    // that no PIN is remembered.
    std::optional<QString> remembered;
    QStringList toasts;
    // The replies are held here and not inside the ports, so a test can change a row between two
    // fetches.
    os::OutstandingLogsResponse outstanding{true, {}, {}, {}};
    os::ActivityLogsResponse activity{true, {}, {}, {}};
    std::unique_ptr<app::page_set::LogsPageController> c;

    // Fills one row into each reply, then wires the ports and builds the controller last, once
    // everything the ports capture is ready.
    Logs() {
        os::OutstandingOrderRow r;
        r.market = QStringLiteral("REG");
        r.symbol = QStringLiteral("ABC");
        r.price = QStringLiteral("10.5");
        r.remainingQty = QStringLiteral("100");
        r.clientCode = QStringLiteral("C001");
        // This id comes back in the cancel text, where logsPanelUnderTheForm looks for it; the
        // house order id is kept different so that the two can't be mixed up unnoticed.
        r.exchangeOrderId = QStringLiteral("E1");
        r.houseOrderId = QStringLiteral("H1");
        r.sideCode = QStringLiteral("1");
        r.sideText = QStringLiteral("BUY");
        outstanding.rows << r;
        os::ActivityOrderRow step;
        step.market = QStringLiteral("REG");
        step.symbol = QStringLiteral("ABC");
        step.sideText = QStringLiteral("LBUY");
        step.houseOrderId = QStringLiteral("H2");
        step.clientCode = QStringLiteral("C001");
        step.timeText = QStringLiteral("10:00:00");
        // A partly filled step: 1500 done of 2000 leaves the 500 below. The event card shows it as
        // 1,500 @ 12.50, with the quantity grouped and the price at two decimals.
        step.cumQty = QStringLiteral("1500");
        step.price = QStringLiteral("12.5");
        step.remainingQty = QStringLiteral("500");
        step.orderedQty = QStringLiteral("2000");
        activity.rows << step;
        app::page_set::LogsPageController::Ports p;
        // A coroutine that never suspends: a QCoro task starts at once, so the reply is ready when
        // the call returns and a test can look for cards right after the click. The reply goes out
        // as a copy, which leaves the held one for the next fetch.
        p.fetchOutstanding = [this](os::LogQuery) -> QCoro::Task<os::OutstandingLogsResponse> {
            co_return os::OutstandingLogsResponse(outstanding);
        };
        p.fetchActivity = [this](os::LogQuery) -> QCoro::Task<os::ActivityLogsResponse> {
            co_return os::ActivityLogsResponse(activity);
        };
        p.isNetworkAvailable = [] { return true; };
        p.accountCodes = [] { return QStringList{"C001", "C002"}; };
        // Goes with the two account codes above, so the logs offer a choice of account.
        p.severalAccounts = [] { return true; };
        p.toast = [this](const QString& t) { toasts << t; };
        p.marketState = [] { return QStringLiteral("OPENED"); };
        p.sender = [this] { return &sender; };
        p.readRememberedPin = [this] { return remembered; };
        // Drops what it is given, so a PIN typed in a test never changes the remembered one.
        p.rememberPin = [](const QString&, bool) {};
        p.clock = &clock;
        c = std::make_unique<app::page_set::LogsPageController>(std::move(p));
    }
};

} // namespace

// Qt Test runs the private slots in the order declared, on one object, and calls a slot ending in
// _data to get the rows for its namesake. The class has no fields, so a test passes nothing on to
// the next through it.
class TestOrderDetailsPage : public QObject {
    Q_OBJECT
private slots:
    void depthBarsAreAFaintTint();
    void replyMessages_data();
    void replyMessages();
    void resultDialogText();
    void resultDialogClosesTopAfterThreeSeconds();
    void resultDialogClosesOnAnOutsidePress_data();
    void resultDialogClosesOnAnOutsidePress();
    void slideDrawsItsState();
    void formFollowsType();
    void cardAndDepthFollowController();
    void headerAndSelectorOnTheirIds();
    void sideToggleIsTheKitsSegments();
    void headerShowsTheSymbolsLogo();
    void steppersDriveTheFields_data();
    void steppersDriveTheFields();
    void inputsAreTheKitField();
    void depthBarsMoveToEachBook();
    void depthListsOnTheirOwnIds();
    void depthHeldWithinItsList_data();
    void depthHeldWithinItsList();
    void accountFieldSuggestsTheUsersAccounts();
    void logsPanelUnderTheForm();
    void formAndBookFitTheDesignWidth();
};

// The rows pair a reply kind and its payload with the message expected. The payload is a plain
// string for one kind and an object for another, hence the QJsonValue column.
void TestOrderDetailsPage::replyMessages_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QJsonValue>("payload");
    QTest::addColumn<QString>("message"); // "-" for no dialog
    QTest::newRow("mr reject code")
        << "mr" << QJsonValue("20106")
        << "Rejected Order  " + app::order_status::exchangeRejectReasonText("20106");
    // A code without a known reason text is shown as it came, after the same prefix.
    QTest::newRow("mr unknown code") << "mr" << QJsonValue("777") << "Rejected Order  777";
    QTest::newRow("or msg") << "or" << QJsonValue(QJsonObject{{"msg", "Order Accepted"}})
                            << "Order Accepted";
    // With both a message and a code the code follows in brackets, spaces inside them included;
    // the row above has no code and so gets no brackets.
    QTest::newRow("br msg and code")
        << "br" << QJsonValue(QJsonObject{{"msg", "Bulk cancel"}, {"code", "99999"}})
        << "Bulk cancel ( 99999 )";
    // The kind alone doesn't decide: the same "mr" that gives a rejection for a bare code gives no
    // message for a report made of tag=value pairs.
    QTest::newRow("tag=value report") << "mr" << QJsonValue("35=8|39=0") << "-";
    QTest::newRow("unknown kind") << "xx" << QJsonValue("1") << "-";
}

void TestOrderDetailsPage::replyMessages() {
    QFETCH(QString, kind);
    QFETCH(QJsonValue, payload);
    QFETCH(QString, message);
    const auto got = app::order_status::pageSetOrderReplyMessage(kind, payload);
    // The "-" stands for an empty optional, so this checks that a message is there exactly when
    // one is expected. The text is compared only after that, as an empty optional must not be
    // dereferenced.
    QCOMPARE(got.has_value(), message != u"-");
    if (got)
        QCOMPARE(*got, message);
}

// An empty message selects the standard success text; any other message is shown as given.
void TestOrderDetailsPage::resultDialogText() {
    QWidget page;
    engine::FakeClock clock;
    auto* d = OrderResultDialog::show(&page, QString(), clock);
    const auto labels = d->findChildren<QLabel*>();
    QStringList texts;
    for (QLabel* l : labels)
        texts << l->text();
    // The whole list is compared, so the title must be created before the message and no further
    // label may be in the dialog.
    QCOMPARE(texts, (QStringList{"Order", "Your order has been placed successfully"}));
    auto* r = OrderResultDialog::show(&page, QStringLiteral("Rejected Order  x"), clock);
    QCOMPARE(r->findChild<QLabel*>(QStringLiteral("orderResultMessage"))->text(),
             QStringLiteral("Rejected Order  x"));
}

// A timer belongs to the page's stack of dialogs and not to the dialog that started it: when it
// runs out it closes whichever is on top. With a opened at 0 and b at 1000, the timers end at 3000
// and 4000, so b goes first and a second.
void TestOrderDetailsPage::resultDialogClosesTopAfterThreeSeconds() {
    QWidget page;
    page.show();
    engine::FakeClock clock;
    QPointer<OrderResultDialog> first = OrderResultDialog::show(&page, "a", clock);
    clock.advance(1000);
    QPointer<OrderResultDialog> second = OrderResultDialog::show(&page, "b", clock);
    // Brings the time to 2999, one millisecond before the first timer ends, so the next step pins
    // the limit at exactly 3000.
    clock.advance(1999);
    QVERIFY(first->isVisible() && second->isVisible());
    clock.advance(1); // the first timer closes the top dialog
    QVERIFY(!second->isVisible());
    QVERIFY(first->isVisible());
    // Now at 4000, when the second dialog's timer ends. Its own dialog has gone, so it closes the
    // one that is left.
    clock.advance(1000);
    QVERIFY(!first->isVisible());
    // A dialog closed by hand: its timer finds no dialog and leaves the page alone.
    QPointer<OrderResultDialog> third = OrderResultDialog::show(&page, "c", clock);
    third->close();
    // The third dialog opened at 4000, so this reaches 7000, the moment its timer ends.
    clock.advance(3000);
    QVERIFY(page.isVisible());
}

void TestOrderDetailsPage::resultDialogClosesOnAnOutsidePress_data() {
    QTest::addColumn<bool>("onCard");
    QTest::newRow("outside the card") << false;
    QTest::newRow("on the card") << true;
}

// A press beside the card closes the dialog; one on it keeps it.
void TestOrderDetailsPage::resultDialogClosesOnAnOutsidePress() {
    QFETCH(bool, onCard);
    QWidget page;
    page.resize(800, 600);
    page.show();
    // The click below is sent at a position, so the window has to be up and laid out before the
    // card's place is read.
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    engine::FakeClock clock;
    QPointer<OrderResultDialog> d = OrderResultDialog::show(&page, "a", clock);
    QTRY_VERIFY(d->isVisible());
    QCOMPARE(d->geometry(), page.rect()); // the layer spans the window
    // The dialog covers the page from corner to corner, so its coordinates are the page's. The
    // point 10, 10 lies in its top left corner, away from the card in an 800 by 600 window.
    const QPoint at = onCard ? d->card()->geometry().center() : QPoint(10, 10);
    QTest::mouseClick(d, Qt::LeftButton, {}, at);
    // The dialog may be hidden or already deleted by now, and both count as closed. The null test
    // comes first because a QPointer to a deleted dialog must not be dereferenced.
    QTRY_COMPARE(d.isNull() || !d->isVisible(), !onCard);
    // The press stops at the dialog: the page under it stays open in both rows.
    QCOMPARE(page.isVisible(), true);
}

// The controller holds the drag and the widget works out its fill from it. At rest the fill is 28;
// a drag of 100 makes it 128.
void TestOrderDetailsPage::slideDrawsItsState() {
    OrderDetailsController c({}, 0, QStringLiteral("REG_ABC"), false, true);
    SlideToSend slide(c);
    QCOMPARE(slide.size(), QSize(300, 40));
    QCOMPARE(slide.fillWidth(), 28);
    c.dragSlide(100);
    QCOMPARE(slide.fillWidth(), 128);
    // Drags add up: 100 and 60 make 160, which passes the point of completion. From there the fill
    // is the whole track of 300, and not 28 + 160 = 188.
    c.dragSlide(60);
    QVERIFY(c.slideCompleted());
    QCOMPARE(slide.fillWidth(), 300);
    // Forces a paint in the completed state, which the width checks alone would not do.
    QVERIFY(!slide.grab().isNull());
}

// Follows the form through side, kind and type: which fields are visible, which are enabled and
// which radio is marked.
void TestOrderDetailsPage::formFollowsType() {
    OrderDetailsController c({}, 0, QStringLiteral("REG_ABC"), false, true);
    OrderDetailsPage page(c, {});
    page.show();
    QLineEdit* priceField = nullptr;
    QLineEdit* limitField = nullptr;
    QLineEdit* pinField = nullptr;
    // The fields are looked up once and used to the end of the test, so a change of side or type
    // must show, hide or disable them and never replace them.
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
    // Lists the visible kinds in order, with a star after the checked one. It searches the page
    // afresh at each call, because a change of side or kind replaces the radios and a kept pointer
    // would go stale.
    const auto kindNames = [&page] {
        QStringList names;
        for (QRadioButton* b : page.findChildren<QRadioButton*>())
            if (b->isVisibleTo(&page))
                names << b->accessibleName() + (b->isChecked() ? "*" : "");
        return names;
    };
    QCOMPARE(kindNames(), (QStringList{"BUY side*", "LBUY side"}));
    c.selectOrderDetailsSideIndex(1);
    QCOMPARE(kindNames(), (QStringList{"SELL side*", "LSELL side"}));
    // A click on a kind redraws the selector under the clicked button.
    for (QRadioButton* b : page.findChildren<QRadioButton*>())
        if (b->isVisibleTo(&page) && b->accessibleName() == u"LSELL side")
            b->click();
    // The click only moved the mark; the pair offered is still the one for selling.
    QCOMPARE(kindNames(), (QStringList{"SELL side", "LSELL side*"}));
    c.selectOrderDetailsSideIndex(0);
    QVERIFY(!limitField->isVisibleTo(&page));
    // The limit price belongs to this type only, so its field appears here and goes again with the
    // market type below.
    c.selectOrderDetailsType(QStringLiteral("SLO"));
    QVERIFY(limitField->isVisibleTo(&page));
    c.selectOrderDetailsType(QStringLiteral("MKT"));
    // A market order has no price of its own to type, so the field stays in view but takes no
    // input.
    QVERIFY(!priceField->isEnabled());
    QVERIFY(!limitField->isVisibleTo(&page));
    // The PIN takes four digits and no letters.
    pinField->setFocus();
    // Typed key by key so that the field's own filter runs: 1 and 2 go in, the letter is refused,
    // 3 and 4 go in, and the 5 finds the field full.
    QTest::keyClicks(pinField, QStringLiteral("12a345"));
    QCOMPARE(pinField->text(), QStringLiteral("1234"));
    QCOMPARE(c.pin, QStringLiteral("1234"));
    page.resize(420, 640);
    c.selectOrderDetailsType(QStringLiteral("SLO"));
    // Short of completion, so the picture has the slide partly filled, 28 + 90 = 118 of 300.
    c.dragSlide(90);
    const QString out = QDir(QStringLiteral(VELMORA_TEST_GRAB_DIR)).filePath("order_details");
    // Saving a pixmap doesn't create folders, so without this the save below fails on a fresh
    // build.
    QDir().mkpath(out);
    QVERIFY(page.grab().save(out + "/stop_limit_mid_slide.png"));
    // A button that can take the focus needs a name for screen readers; the class name is printed
    // when one is missing it.
    for (QWidget* w : page.findChildren<QWidget*>()) {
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
    // Rows of the card read "label|value", after a first entry that is the title. The buying card
    // has a Max Qty row which the selling card below lacks.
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
    // Key clicks are used because only real typing sends textEdited; a setText would change the
    // field without it.
    QTest::keyClicks(volume, QStringLiteral("20"));
    // With a volume but no price typed yet the amount stays at 0.00.
    QCOMPARE(page.buyingPowerCard(),
             (QStringList{"Selling Power", "Available Qty|0.00", "Order Amount~|0.00"}));
    // Empties the field so that the digits typed next are the whole price and don't join on to
    // what was there.
    price->clear();
    QTest::keyClicks(price, QStringLiteral("12.5"));
    // 20 at 12.5 makes 250.00.
    QCOMPARE(page.buyingPowerCard(),
             (QStringList{"Selling Power", "Available Qty|0.00", "Order Amount~|250.00"}));
    // The redrawn rows show at once.
    for (QLabel* l : page.findChildren<QLabel*>())
        if (l->accessibleName() == u"Order Amount~")
            QVERIFY(l->isVisible());

    const QStringList blank(10, QStringLiteral("0.00|0"));
    // The argument picks the side: false is the Buy list, true the Sell list.
    QCOMPARE(page.depthList(false)->shownRows(), blank);
    QCOMPARE(page.depthList(true)->shownRows(), blank);
    app::connections::MarketDepthBook book;
    book.symbol = QStringLiteral("ABC");
    book.buyLevels.clear();
    const QList<QPair<QString, QString>> levels{
        {"10.5", "1200"}, {"10.4", "300"}, {"10.3", "5000"}};
    // Inside this loop the two names mean the level's strings and hide the line edits found above.
    for (const auto& [price, volume] : levels) {
        app::connections::MarketDepthLevel level;
        level.price = price;
        level.volume = volume;
        book.buyLevels << level;
    }
    book.sellLevels.clear();
    // The sum of the three volumes, 1200 + 300 + 5000. It is set by hand, as the book doesn't add
    // up its own levels.
    book.totalBuyVolume = 6500;
    c.setDepth(book);
    // Prices are brought to two decimals and volumes grouped by thousands. Three real levels
    // replace all ten blank rows; they aren't padded back to ten, while the empty Sell side keeps
    // its blanks.
    QCOMPARE(page.depthList(false)->shownRows(),
             (QStringList{"10.50|1,200", "10.40|300", "10.30|5,000"}));
    QCOMPARE(page.depthList(true)->shownRows(), blank);
    page.resize(520, 760);
    const QString out = QDir(QStringLiteral(VELMORA_TEST_GRAB_DIR)).filePath("order_details");
    QDir().mkpath(out);
    QVERIFY(page.grab().save(out + "/sell_with_depth.png"));
}

// The header card is made anew from each quote and the kind selector on its own id only; the
// price card shows the quote's best bid and offer.
// With the window's logo cache the header leads with the symbol's logo: the quote's address, or
// the one built from the code when the live quote carries none.
void TestOrderDetailsPage::headerShowsTheSymbolsLogo() {
    // Only the logo's address is checked, so the outcome doesn't depend on a picture being loaded.
    app::core::AppConfig config;
    config.apiOrigin = QStringLiteral("https://127.0.0.1:9");
    app::core::SharedHttpClient client(config, app::core::DevLog([](const auto&) {}),
                                       [] { return QStringLiteral("test"); });
    // The page gets a pointer to the cache and the cache is built on the client, hence the order
    // of the declarations: the page goes first, then the cache, then the client.
    app::core::LogoImageCache cache(client);
    OrderDetailsController c({}, 0, QStringLiteral("REG_ABC"), false, true);
    OrderDetailsPage page(c, {});
    // The function turns a symbol code into a logo address: ABC gives the address that ends in
    // /ABC. It is the fallback for a quote without a picture.
    page.setLogoCache(&cache, [](const QString& code) { return "https://logos.test/" + code; });
    app::connections::SymbolQuote q;
    q.marketCode = QStringLiteral("REG");
    q.symbolCode = QStringLiteral("ABC");
    c.setQuote(q);
    QVERIFY(page.symbolHeader()->logo());
    QCOMPARE(page.symbolHeader()->logo()->url(), QStringLiteral("https://logos.test/ABC"));
    // Once the quote names its own picture, that address wins over the built one and is used
    // unchanged.
    q.symbolImg = QStringLiteral("https://127.0.0.1:9/assets/logos/ABC.png");
    c.setQuote(q);
    // The header is asked for again after the second quote, since a quote replaces it and the logo
    // with it.
    QCOMPARE(page.symbolHeader()->logo()->url(), q.symbolImg);
}

// Buy and Sell are the kit's segments: the current side filled in its own colour, a tap on the
// other selects it.
void TestOrderDetailsPage::sideToggleIsTheKitsSegments() {
    OrderDetailsController c({}, 0, QStringLiteral("REG_ABC"), false, true);
    OrderDetailsPage page(c, {});
    // Both pointers are used again after the click, so a change of side must restyle these items
    // and not replace them.
    kit::SegmentedTabItem* buy = nullptr;
    kit::SegmentedTabItem* sell = nullptr;
    for (kit::SegmentedTabItem* s : page.findChildren<kit::SegmentedTabItem*>()) {
        if (s->accessibleName() == u"Buy")
            buy = s;
        if (s->accessibleName() == u"Sell")
            sell = s;
    }
    QVERIFY(buy && sell);
    const kit::ThemeColors colours = kit::ThemeColors::of(&page);
    QVERIFY(buy->isSelectedSegment() && !sell->isSelectedSegment());
    // Buy takes the theme's rising colour and Sell its falling one. The expected value comes from
    // the page's own theme, so the check holds for whichever theme is active.
    QCOMPARE(buy->selectedColour(), std::optional<QColor>(colours.rising()));
    sell->click();
    // The click has to reach the controller; the marks checked next show the way back from it to
    // the page.
    QCOMPARE(c.sideIndex(), 1);
    QVERIFY(sell->isSelectedSegment() && !buy->isSelectedSegment());
    QCOMPARE(sell->selectedColour(), std::optional<QColor>(colours.falling()));
}

void TestOrderDetailsPage::headerAndSelectorOnTheirIds() {
    OrderDetailsController c({}, 0, QStringLiteral("REG_ABC"), false, true);
    OrderDetailsPage page(c, {});
    page.show();
    // Guarded pointers, which turn null when their widget is deleted. They tell a header that was
    // rebuilt from one that was merely updated.
    QPointer<kit::OrderDetailsSymbolHeader> firstHeader = page.symbolHeader();
    QPointer<kit::OrderSideSelector> firstSelector = page.sideSelector();
    QVERIFY(firstHeader && firstSelector);
    app::connections::SymbolQuote q;
    q.marketCode = QStringLiteral("REG");
    q.symbolCode = QStringLiteral("ABC");
    // The minus sign decides the colour checked below, and the values have fewer decimals than are
    // shown, so the formatting is tested too.
    q.netChange = QStringLiteral("-2");
    q.netChangePercentage = QStringLiteral("-1.5");
    q.volume = QStringLiteral("1500");
    q.lowPrice = QStringLiteral("10");
    q.isSharia = QStringLiteral("Y");
    q.askPrice = QStringLiteral("11.25");
    QComboBox* types = nullptr;
    for (QComboBox* box : page.findChildren<QComboBox*>())
        if (box->accessibleName() == u"Order type")
            types = box;
    QVERIFY(types);
    QCOMPARE(types->count(), 5);
    // A quote leaves the type list as it is (an open drop-down stays open).
    QSignalSpy removed(types->model(), &QAbstractItemModel::rowsRemoved);
    // The spy would count a clear and refill of the model, even one that ended with the same five
    // entries.
    c.setQuote(q);
    QCOMPARE(removed.size(), 0);
    // Widgets given to deleteLater wait for an event loop, and none runs in this test. Sending the
    // deferred deletions by hand makes the old header go now, so the check after it can see it
    // gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!firstHeader);
    kit::OrderDetailsSymbolHeader* header = page.symbolHeader();
    QVERIFY(header && header->isVisibleTo(&page));
    // Only the start is compared: the change with its sign and two decimals, then the opening
    // bracket of the percentage.
    QVERIFY2(header->changeText().startsWith(u"-2.00 ("), qPrintable(header->changeText()));
    QCOMPARE(header->signColour(), kit::ThemeColors::of(&page).falling());
    QVERIFY(header->showsShariaMark());
    QCOMPARE(header->volumeText(), QStringLiteral("Vol. 1,500"));
    QCOMPARE(header->priceCells().at(0).first, QStringLiteral("Lo: 10.00"));
    QStringList priceCard;
    for (QLabel* l : page.findChildren<QLabel*>())
        if (l->accessibleName() == u"Ask price")
            priceCard << l->text();
    // The texts are gathered into a list so that a leftover label from before the quote would show
    // as a second entry.
    QCOMPARE(priceCard, QStringList{"11.25"});
    // A quote leaves the selector alone; a kind choice draws it anew with the choice marked.
    QCOMPARE(page.sideSelector(), firstSelector.data());
    c.selectOrderDetailsSide(OrderDetailsController::Kind::LBuy);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The kind choice does the opposite of the quote: the old selector is deleted and exactly one
    // new one stands in its place.
    QVERIFY(!firstSelector);
    QCOMPARE(page.findChildren<kit::OrderSideSelector*>().size(), 1);
    const auto radios = page.sideSelector()->radios();
    QCOMPARE(radios.size(), 2);
    // The second radio is the leverage kind, which the controller chose without a click in the
    // page.
    QVERIFY(!radios.at(0)->isChecked() && radios.at(1)->isChecked());
    // The leverage kind cuts the list from five types to one, and that one becomes the current
    // text.
    QCOMPARE(types->count(), 1);
    QCOMPARE(types->currentText(), QStringLiteral("Limit"));
    QVERIFY(!page.sideSelector()->spreadEvenly());
}

// The first column is the stepper's index: 0 for volume, 1 for price, 2 for limit price.
void TestOrderDetailsPage::steppersDriveTheFields_data() {
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("start");
    QTest::addColumn<bool>("plus");
    QTest::addColumn<QString>("shown");
    // An empty field counts as zero, so one step up gives 1.
    QTest::newRow("volume plus on empty") << 0 << "Limit"
                                          << "" << true << "1";
    // Going down to zero shows "0"; only a further step down, in the next row, empties the field.
    QTest::newRow("volume minus on 1") << 0 << "Limit"
                                       << "1" << false << "0";
    QTest::newRow("volume minus on 0") << 0 << "Limit"
                                       << "0" << false << "";
    // A price also moves by a whole 1 and not by a tick: 9.5 becomes 10.50, shown at two decimals.
    QTest::newRow("price plus") << 1 << "Limit"
                                << "9.5" << true << "10.50";
    // 0.50 less 1 would fall below zero, so the field is emptied and never shows a negative price.
    QTest::newRow("price minus on 0.50") << 1 << "Limit"
                                         << "0.50" << false << "";
    QTest::newRow("market price ignores plus") << 1 << "MKT"
                                               << "" << true << "";
    QTest::newRow("limit price plus") << 2 << "SLO"
                                      << "" << true << "1.00";
}

// Each of the three fields sits in one stepper whose buttons run the controller's steps; the
// market order's price stepper is disabled and leaves its field alone.
void TestOrderDetailsPage::steppersDriveTheFields() {
    QFETCH(int, field);
    QFETCH(QString, type);
    QFETCH(QString, start);
    QFETCH(bool, plus);
    QFETCH(QString, shown);
    // In the order of the stepper indexes; the held values at the end use the same order, so one
    // index serves both.
    const QString names[] = {"Volume", "Price", "Limit Price"};
    OrderDetailsController c({}, 0, QStringLiteral("REG_ABC"), false, true);
    OrderDetailsPage page(c, {});
    page.show();
    // The type comes before the stepper is fetched, because the limit price stepper is out of view
    // until its type is chosen.
    c.selectOrderDetailsType(type);
    // Flushes widgets replaced by the change of type, so that the counts below see just the live
    // ones.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    kit::QuantityStepper* stepper = page.stepper(field);
    QVERIFY(stepper && stepper->isVisibleTo(&page));
    QCOMPARE(page.findChildren<kit::QuantityStepper*>().size(), 3);
    int named = 0;
    for (QLineEdit* e : page.findChildren<QLineEdit*>())
        named += e->accessibleName() == names[field] ? 1 : 0;
    QCOMPARE(named, 1);
    QCOMPARE(stepper->field()->accessibleName(), names[field]);
    QCOMPARE(stepper->field()->isEnabled(), type != u"MKT" || field != 1);
    stepper->field()->setText(start);
    // setText doesn't send textEdited, the signal that stands for typing. Sending it by hand gives
    // the controller the start value as well; without it a step would begin from what the
    // controller held before.
    Q_EMIT stepper->field()->textEdited(start);
    (plus ? stepper->plusButton() : stepper->minusButton())->click();
    // In the market row the button is disabled and its click does nothing, so the empty start is
    // also the result.
    QCOMPARE(stepper->field()->text(), shown);
    // Copied after the click, so this compares what the controller holds now with what the field
    // shows.
    const QString held[] = {c.volume, c.price, c.limitPrice};
    QCOMPARE(held[field], shown);
}

// Every typed input of the form is the kit's standard text field: the three stepper fields,
// the account and the PIN, which stays obscured and takes at most four digits.
void TestOrderDetailsPage::inputsAreTheKitField() {
    OrderDetailsController c({}, 0, QStringLiteral("REG_ABC"), false, true);
    OrderDetailsPage page(c, {});
    page.show();
    c.selectOrderDetailsType(QStringLiteral("SLO"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Looks upwards from the bare line edit for a surrounding kit field, which shows that the edit
    // is part of the kit's control and not a look-alike.
    for (int field = 0; field < 3; ++field)
        QVERIFY(testing::enclosing<kit::AppTextFormField>(page.stepper(field)->field()));
    // Its header is the kit's titled bar with the shared back button and no bell.
    auto* bar = page.findChild<kit::TitledPageBar*>();
    QVERIFY(bar && bar->backButton() && !bar->bell());
    QVERIFY(testing::enclosing<kit::AppTextFormField>(page.accountField()->lineEdit()));
    kit::AppTextFormField* pin = page.pinField();
    QVERIFY(pin);
    QCOMPARE(pin->edit()->accessibleName(), QStringLiteral("Pin"));
    // The obscuring affects the display alone: the edit's text and the controller's PIN below hold
    // the digits themselves.
    QCOMPARE(pin->edit()->echoMode(), QLineEdit::Password);
    pin->edit()->setFocus();
    QTest::keyClicks(pin->edit(), QStringLiteral("12a345"));
    QCOMPARE(pin->edit()->text(), QStringLiteral("1234"));
    QCOMPARE(c.pin, QStringLiteral("1234"));
}

// The book's bars move to each new book over 500 ms; a book that comes while they move takes
// them from where they stand to its own lengths.
void TestOrderDetailsPage::depthBarsMoveToEachBook() {
    OrderDetailsController c({}, 0, QStringLiteral("REG_ABC"), false, true);
    OrderDetailsPage page(c, {});
    // A reference into the Buy list, valid as long as the page is; new books change this object in
    // place.
    const kit::ShareMotion& bars = page.depthList(false)->bars();
    QCOMPARE(bars.animation()->duration(), 500);
    // One bar of zero length for each of the ten blank rows.
    QCOMPARE(bars.shown(), QList<double>(10, 0.0));
    c.setDepth(buyBook({{"10.5", "100"}, {"10.4", "300"}}));
    QCOMPARE(bars.targets(), (QList<double>{0.25, 0.75}));
    // The test sets the animation's time itself instead of waiting, so the result doesn't hang on
    // how fast the machine is.
    bars.animation()->setCurrentTime(500);
    QCOMPARE(bars.shown(), (QList<double>{0.25, 0.75}));
    c.setDepth(buyBook({{"10.5", "300"}, {"10.4", "100"}}));
    // Halfway between the two books: the first bar is going from 0.25 to 0.75 and the second from
    // 0.75 to 0.25, so both stand at 0.5.
    bars.animation()->setCurrentTime(250);
    const QList<double> midway = bars.shown();
    QCOMPARE(midway, (QList<double>{0.5, 0.5}));
    c.setDepth(buyBook({{"10.5", "100"}, {"10.4", "100"}, {"10.3", "200"}}));
    // Right after the new book nothing may jump: the two bars keep their 0.5, and the level that
    // had no bar before starts from zero. The targets are now 100, 100 and 200 over 400.
    QCOMPARE(bars.shown(), (QList<double>{0.5, 0.5, 0.0}));
    bars.animation()->setCurrentTime(500);
    QCOMPARE(bars.shown(), (QList<double>{0.25, 0.25, 0.5}));
}

// The Buy list redraws on its own id and the Sell list on its own; a new book sends both.
void TestOrderDetailsPage::depthListsOnTheirOwnIds() {
    OrderDetailsController c({}, 0, QStringLiteral("REG_ABC"), false, true);
    OrderDetailsPage page(c, {});
    app::connections::MarketDepthBook first = buyBook({{"10.5", "100"}});
    app::connections::MarketDepthLevel ask;
    ask.price = QStringLiteral("10.6");
    ask.volume = QStringLiteral("50");
    first.sellLevels = {ask};
    // Set by hand, as the helper adds up the Buy side only.
    first.totalSellVolume = 50;
    c.setDepth(first);
    QCOMPARE(page.depthList(false)->shownRows(), QStringList{"10.50|100"});
    QCOMPARE(page.depthList(true)->shownRows(), QStringList{"10.60|50"});
    app::connections::MarketDepthBook second = buyBook({{"10.4", "700"}});
    ask.price = QStringLiteral("10.7");
    second.sellLevels = {ask};
    {
        // The held book changes without a redraw, so each id's redraw shows on its own.
        const QSignalBlocker quiet(&c);
        // The controller takes the new book, but its signal is held back, so both lists still show
        // the first one until an id is sent by hand below.
        c.setDepth(second);
    }
    Q_EMIT c.updated({QStringLiteral("OrderDetailsControllerMboList")});
    QCOMPARE(page.depthList(false)->shownRows(), QStringList{"10.40|700"});
    // The Sell list still shows the old price although the controller already holds 10.7, which
    // proves that the first id didn't touch it.
    QCOMPARE(page.depthList(true)->shownRows(), QStringList{"10.60|50"});
    Q_EMIT c.updated({QStringLiteral("OrderDetailsControllerMbpList")});
    QCOMPARE(page.depthList(true)->shownRows(), QStringList{"10.70|50"});
}

// Covers an empty side, one shorter than the list and one deeper than it. Ten rows fit the height
// of 320 without a scroll, and fifteen don't.
void TestOrderDetailsPage::depthHeldWithinItsList_data() {
    QTest::addColumn<int>("levels");
    QTest::addColumn<bool>("scrolls");
    QTest::newRow("empty side: 10 blank rows fill it") << 0 << false;
    QTest::newRow("3 levels") << 3 << false;
    QTest::newRow("15 levels scroll within") << 15 << true;
}

// Each list stands 320 high under its header whatever the book holds; a deeper book scrolls
// inside it.
void TestOrderDetailsPage::depthHeldWithinItsList() {
    QFETCH(int, levels);
    QFETCH(bool, scrolls);
    using app::page_set::ui::OrderDepthList;
    OrderDetailsController c({}, 0, QStringLiteral("REG_ABC"), false, true);
    OrderDetailsPage page(c, {});
    page.resize(520, 900);
    page.show();
    QList<QPair<QString, QString>> rows;
    for (int i = 0; i < levels; ++i)
        rows << qMakePair(QString::number(10.0 + i, 'f', 1), QStringLiteral("100"));
    c.setDepth(buyBook(rows));
    // Lets the layout settle before heights and scroll ranges are read; until then they can be
    // those from before the book.
    QCoreApplication::processEvents();
    for (bool sell : {false, true}) {
        OrderDepthList* list = page.depthList(sell);
        QCOMPARE(list->height(), OrderDepthList::kHeaderHeight + OrderDepthList::kListHeight);
        QCOMPARE(OrderDepthList::kListHeight, 320);
        QCOMPARE(list->list()->height(), 320);
        // The scrolled part begins right under the header, so the header stays in place while a
        // deep book moves.
        QCOMPARE(list->list()->mapTo(list, QPoint()).y(), OrderDepthList::kHeaderHeight);
    }
    OrderDepthList* buy = page.depthList(false);
    // No levels means ten blank rows; otherwise there is one row for each level, without padding,
    // so three levels give three rows.
    QCOMPARE(buy->shownRows().size(), levels == 0 ? 10 : levels);
    // The content's height follows the number of rows while the list around it keeps its own; the
    // difference is what the scroll bar covers.
    QCOMPARE(buy->list()->widget()->height(),
             int(buy->shownRows().size()) * OrderDepthList::kRowHeight);
    QCOMPARE(buy->list()->verticalScrollBar()->maximum() > 0, scrolls);
    // The Sell list keeps its 10 blank rows without a scroll.
    QCOMPARE(page.depthList(true)->list()->verticalScrollBar()->maximum(), 0);
    if (scrolls) {
        const QString out = QDir(QStringLiteral(VELMORA_TEST_GRAB_DIR)).filePath("order_details");
        QDir().mkpath(out);
        QVERIFY(page.grab().save(out + "/deep_book_within_list.png"));
    }
}

// "Account" is the kit's suggestion field over the user's accounts, centred; a pick is the
// typed account: it asks for that account's buying power.
void TestOrderDetailsPage::accountFieldSuggestsTheUsersAccounts() {
    // Keeps the requests it receives, so the test can count them and read the account asked for.
    FakeBuyingPowerSource power;
    OrderDetailsController::Ports p;
    p.accountCodes = [] { return QStringList{"C001", "C002", "D100"}; };
    p.buyingPower = &power;
    OrderDetailsController c(p, 0, QStringLiteral("REG_ABC"), false, true);
    OrderDetailsPage page(c, {});
    page.show();
    kit::AllPageSuggestionField* field = page.accountField();
    QVERIFY(field && field->isVisible());
    QCOMPARE(field->lineEdit()->accessibleName(), QStringLiteral("Account"));
    QVERIFY(field->lineEdit()->alignment() & Qt::AlignHCenter);
    QCOMPARE(field->suggestions(), (QStringList{"C001", "C002", "D100"}));
    field->lineEdit()->setFocus();
    // Only capitals and digits go in.
    QTest::keyClicks(field->lineEdit(), QStringLiteral("c-C0"));
    // The small c and the dash are refused, which leaves C0 of the four keys.
    QCOMPARE(field->text(), QStringLiteral("C0"));
    QCOMPARE(c.account, QStringLiteral("C0"));
    // The typed text narrows the list: D100 doesn't match C0 and drops out.
    QCOMPARE(field->suggestions(), (QStringList{"C001", "C002"}));
    QVERIFY(field->isListShown());
    // Half an account must not send a request; only the pick below does.
    QVERIFY(power.requests.isEmpty());
    // The index counts in the narrowed list, so 1 is C002.
    field->pick(1);
    QCOMPARE(field->text(), QStringLiteral("C002"));
    QCOMPARE(c.account, QStringLiteral("C002"));
    QCOMPARE(power.requests.size(), 1);
    QCOMPARE(power.requests.at(0).request.account, QStringLiteral("C002"));
    // The controller's account (a prefill) shows in the field without a list.
    c.account = QStringLiteral("D100");
    // Assigning the account above sends no signal, so any redraw that includes the form will do to
    // bring it into the field; a change of type provides one.
    c.selectOrderDetailsType(QStringLiteral("MKT"));
    QCOMPARE(field->text(), QStringLiteral("D100"));
    // A value that comes from the controller is only shown: it isn't taken for typing and asks for
    // no further buying power.
    QCOMPARE(power.requests.size(), 1);
}

// Under the form: the four log tabs and the box with the filters and lists of the Logs tab's
// controller; its activity steps are order event cards and its Cancel asks for the PIN.
void TestOrderDetailsPage::logsPanelUnderTheForm() {
    // Declared before the controller and the page, since the ports capture it and the panel works
    // on its controller.
    Logs logs;
    logs.remembered = QStringLiteral("4321");
    OrderDetailsController::Ports p;
    p.accountCodes = [] { return QStringList{"C001", "C002"}; };
    p.defaultAccount = [] { return std::optional<QString>(QStringLiteral("C001")); };
    p.readRememberedPin = [&logs] { return logs.remembered; };
    // The form hands its account to the logs through this port; it writes the filter text directly
    // and sends no update.
    p.logsAccount = [&logs](const QString& code) { logs.c->accountText = code; };
    OrderDetailsController c(p, 0, QStringLiteral("REG_ABC"), false, true);
    // Has to run before the page is built here, so that the fields show the account and the PIN
    // from the start.
    c.initOrderDetailsAccountAndPin();
    OrderDetailsPage page(c, {}, logs.c.get());
    page.resize(520, 1400);
    page.show();
    app::page_set::ui::OrderLogsPanel* panel = page.logsPanel();
    QVERIFY(panel && panel->isVisible());
    // Both positions are mapped to the page, since the two widgets have different parents and
    // their own coordinates can't be compared.
    QVERIFY(panel->mapTo(&page, QPoint()).y() >
            page.findChild<SlideToSend*>()->mapTo(&page, QPoint()).y());
    QCOMPARE(panel->tabs()->count(), 4);
    QCOMPARE(panel->tabs()->tabText(3), QStringLiteral("Consolidate Trade Log"));
    QCOMPARE(panel->getButton()->parentWidget()->height(),
             app::page_set::ui::OrderLogsPanel::kBoxHeight);
    // The start put the default account into the form and the logs, and the remembered PIN.
    QCOMPARE(panel->accountField()->text(), QStringLiteral("C001"));
    // The logs' Account and Symbol are suggestion fields of their own names over the logs'
    // sources; a pick is the logs' filter text.
    kit::AllPageSuggestionField* account = panel->accountSuggestions();
    QCOMPARE(account->lineEdit(), panel->accountField());
    QCOMPARE(account->lineEdit()->accessibleName(), QStringLiteral("Logs account"));
    QCOMPARE(panel->symbolSuggestions()->lineEdit()->accessibleName(),
             QStringLiteral("Logs symbol"));
    // The field already holds C001, and its text filters the list down to that one; once emptied
    // it offers both accounts.
    QCOMPARE(account->suggestions(), (QStringList{"C001"}));
    account->setText(QString());
    QCOMPARE(account->suggestions(), (QStringList{"C001", "C002"}));
    account->lineEdit()->setFocus();
    QTest::keyClicks(account->lineEdit(), QStringLiteral("C"));
    account->pick(1);
    QCOMPARE(logs.c->accountText, QStringLiteral("C002"));
    // The link goes one way: the form sets the logs' account, but a pick in the logs leaves the
    // form's account alone.
    QCOMPARE(c.account, QStringLiteral("C001"));
    logs.c->accountText = QStringLiteral("C001");
    logs.c->symbolText = QStringLiteral("ABC");
    // Plain assignments don't notify the panel, so the filter card's id is sent by hand to make it
    // read both texts again.
    Q_EMIT logs.c->updated({QStringLiteral("LogsPageFilterCard")});
    QCOMPARE(account->text(), QStringLiteral("C001"));
    QCOMPARE(panel->symbolSuggestions()->text(), QStringLiteral("ABC"));
    QCOMPARE(c.account, QStringLiteral("C001"));
    QCOMPARE(c.pin, QStringLiteral("4321"));
    QVERIFY(c.remember);

    panel->getButton()->click();
    // No wait is needed, as the fixed replies are complete as soon as they are asked for.
    QCOMPARE(panel->outstandingCards().size(), 1);
    panel->tabs()->setCurrentIndex(2);
    QCOMPARE(logs.c->currentTab(), 2);
    const QList<kit::OrderEventCard*> steps = panel->activityCards();
    QCOMPARE(steps.size(), 1);
    // The step's side text, LBUY, decides the icon; the strip beside it takes the rising colour,
    // as a buy does.
    QCOMPARE(steps.at(0)->iconPath(), QStringLiteral("assets/vectors/notify_lbuy_icon.svg"));
    QCOMPARE(steps.at(0)->stripColour(), kit::ThemeColors::of(&page).rising());
    QStringList texts;
    for (QLabel* l : steps.at(0)->findChildren<QLabel*>())
        texts << l->text();
    // A tab stands between the label and the value. On a failure the card's texts are printed,
    // joined by bars.
    QVERIFY2(texts.contains("Filled:\t1,500 @ 12.50"), qPrintable(texts.join(u'|')));
    QTRY_VERIFY(steps.at(0)->isVisible());
    const QString out = QDir(QStringLiteral(VELMORA_TEST_GRAB_DIR)).filePath("order_details");
    QDir().mkpath(out);
    QVERIFY(page.grab().save(out + "/logs_under_form.png"));

    // Cancel from the panel: the confirmation, then the cancel to the sender.
    panel->tabs()->setCurrentIndex(0);
    // Set up before the click, so that a signal sent during the click is counted.
    QSignalSpy sent(logs.c.get(), &app::page_set::LogsPageController::cancelSent);
    panel->outstandingCards().at(0)->cancelButton()->click();
    app::page_set::ui::CancelConfirmationDialog* dialog = panel->cancelDialog();
    QVERIFY(dialog && dialog->isVisible());
    // The remembered PIN fills the dialog, so the test can confirm without typing.
    QCOMPARE(dialog->pinField()->text(), QStringLiteral("4321"));
    dialog->yesButton()->click();
    QCOMPARE(logs.sender.texts.size(), 1);
    // The cancel goes out as JSON text; in its object "d" the key "37" carries the exchange order
    // id of the row whose card was clicked, E1.
    const QJsonObject cancel = QJsonDocument::fromJson(logs.sender.texts.at(0).toUtf8()).object();
    QCOMPARE(cancel.value("d").toObject().value("37").toString(), QStringLiteral("E1"));
    QCOMPARE(sent.size(), 1);
    // The dialog goes a little later than the click, so this waits for it instead of checking at
    // once.
    QTRY_VERIFY(!panel->cancelDialog());
    // Wider than the check in formFollowsType: it takes in whatever visible widget can have the
    // focus, fields and lists as well as buttons.
    for (QWidget* w : page.findChildren<QWidget*>())
        if (w->focusPolicy() != Qt::NoFocus && w->isVisibleTo(&page))
            QVERIFY2(!w->accessibleName().isEmpty(), w->metaObject()->className());
}

// The page set's window is its design's 480 wide: the form and the book sit side by side
// without a sideways scroll, the slide track keeping its full width under both.
void TestOrderDetailsPage::formAndBookFitTheDesignWidth() {
    OrderDetailsController c({}, 0, QStringLiteral("REG_ABC"), false, true);
    OrderDetailsPage page(c, {});
    page.resize(480, 900);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    // This returns the first scroll area found, and the page has others in its depth lists; the
    // name checked next makes sure it is the form's.
    auto* form = page.findChild<QScrollArea*>();
    QVERIFY(form);
    QCOMPARE(form->accessibleName(), QStringLiteral("Order form"));
    // A maximum of zero means that there is nothing to scroll sideways. It is retried because the
    // layout may still change just after the window appears.
    QTRY_COMPARE(form->horizontalScrollBar()->maximum(), 0);
    // Kept in a variable because the searches return iterators into it; a second call would make
    // another list, whose end couldn't be compared with them.
    const QList<QWidget*> all = page.findChildren<QWidget*>();
    const auto slide = std::find_if(all.cbegin(), all.cend(), [](const QWidget* w) {
        return w->accessibleName() == u"Slide to send";
    });
    QVERIFY(slide != all.cend());
    QCOMPARE((*slide)->width(), 300);
    // Maps the track's right edge into the page, which shows that the 300 isn't reached by running
    // out of the window.
    QVERIFY((*slide)->mapTo(&page, QPoint((*slide)->width(), 0)).x() <= 480);
    // A four-figure price shows whole between the stepper's buttons.
    const auto price = std::find_if(all.cbegin(), all.cend(), [](const QWidget* w) {
        return qobject_cast<const QLineEdit*>(w) && w->accessibleName() == u"Price";
    });
    QVERIFY(price != all.cend());
    // The search accepted only line edits, so the plain cast holds.
    const auto* field = static_cast<const QLineEdit*>(*price);
    const QMargins margins = field->textMargins();
    // The room for text is the field's width less its margins and 4 more; it must take in the
    // whole of 1385.50 in the field's own font. The width is printed on failure.
    QVERIFY2(field->width() - margins.left() - margins.right() - 4 >=
                 field->fontMetrics().horizontalAdvance(QStringLiteral("1385.50")),
             qPrintable(QString::number(field->width())));
}

// A level holding the whole side's volume tints its full row (against a level of none) with the
// side's colour at 7 %.
void TestOrderDetailsPage::depthBarsAreAFaintTint() {
    using app::page_set::ui::OrderDepthList;
    OrderDetailsController c({}, 0, QStringLiteral("REG_ABC"), false, true);
    OrderDetailsPage page(c, {});
    page.resize(520, 900);
    page.show();
    // The first level has 100 of a total of 100, a share of 1, so its bar covers the row. The
    // second has a share of 0 and leaves its row in the plain background, which serves as the
    // reference.
    c.setDepth(buyBook({qMakePair(QStringLiteral("10.0"), QStringLiteral("100")),
                        qMakePair(QStringLiteral("9.0"), QStringLiteral("0"))}));
    OrderDepthList* buy = page.depthList(false);
    // Here the animation runs in real time, so the test waits for its length and 100 ms more;
    // sooner, the bar might not have reached the middle of the row.
    QTest::qWait(OrderDepthList::kBarMs + 100);
    QWidget* rows = buy->list()->widget();
    const QImage shot = rows->grab().toImage();
    // The middle of the first row; the next point is 1.5 row heights down, the middle of the
    // second, at the same distance from the left.
    const QPoint inBar(rows->width() / 2, OrderDepthList::kRowHeight / 2);
    const QPoint pastRows(rows->width() / 2, OrderDepthList::kRowHeight * 3 / 2);
    const QColor tinted = shot.pixelColor(inBar);
    const QColor plain = shot.pixelColor(pastRows);
    const QColor side = app::ui_kit::ui::ThemeColors::of(buy).neutral();
    // Laying a colour over another at 7 % moves each channel 7 % of the way from the lower to the
    // upper one. The green channel, on a scale from 0 to 1, stands for the three.
    const double expected = 0.07 * (side.greenF() - plain.greenF());
    QVERIFY2(std::abs((tinted.greenF() - plain.greenF()) - expected) < 0.02,
             qPrintable(tinted.name() + " over " + plain.name()));
}
// Supplies main with a QApplication, which widgets need, and runs the slots. The generated moc
// source follows because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TestOrderDetailsPage)
#include "test_order_details_page.moc"
