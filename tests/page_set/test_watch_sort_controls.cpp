/*
 * Checks the choosing of a sort order from sheet to button, then the row menus, price texts and
 * price box colours. An order is a position from 0 to 9, which indexes the sheet's entries and the
 * sort labels alike. A click on an entry goes to the controller, whose updated signal carries the
 * ids of what changed, and the button is moved from that signal. The last test steps a fake clock
 * by hand, so the end of a flash needs no real waiting.
 */
#include "app/connections/symbol_quote.h"
#include "app/page_set/page_set_watch_lists.h"
#include "app/page_set/ui/watch_motion.h"
#include "app/page_set/ui/watch_sort_controls.h"
#include "app/ui_kit/display_rules/display_rules.h"
#include "app/ui_kit/ui/common/theme_colors.h"
#include "app/ui_kit/ui/feedback/bottom_sheet.h"
#include "page_set_watch_fixture.h"

#include <QSignalSpy>

using namespace app::page_set;
using namespace app::page_set::ui;

class TestWatchSortControls : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs the private slots as tests and takes the rows of a test from the slot of the
    // same name ending in _data, so the two names must change together.
    void buttonShowsShortLabelAndArrow_data();
    void buttonShowsShortLabelAndArrow();
    void sheetChoosesAndCloses();
    void sheetKeepsOpenOnTheCurrentOrder();
    void rowMenus_data();
    void rowMenus();
    void priceText_data();
    void priceText();
    void lastPriceReturnsToItsSign();
};

// Even positions sort upwards and odd ones downwards: 2 is price low to high with the arrow up, 5
// is volume high to low with the arrow down.
void TestWatchSortControls::buttonShowsShortLabelAndArrow_data() {
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("down");
    QTest::newRow("fresh page") << 0 << "Sym" << false;
    QTest::newRow("name Z-A") << 1 << "Sym" << true;
    QTest::newRow("price low-high") << 2 << "LTP" << false;
    QTest::newRow("volume high-low") << 5 << "Vol" << true;
    QTest::newRow("change low-high") << 6 << "Chg" << false;
    QTest::newRow("change % high-low") << 9 << "Chg%" << true;
}

void TestWatchSortControls::buttonShowsShortLabelAndArrow() {
    QFETCH(int, position);
    QFETCH(QString, label);
    QFETCH(bool, down);
    SortHeaderButton button;
    // A button that was given no position already reads as position 0.
    QCOMPARE(button.shortLabel(), QStringLiteral("Sym"));
    QVERIFY(!button.pointsDown());
    button.setPosition(position);
    QCOMPARE(button.shortLabel(), label);
    QCOMPARE(button.pointsDown(), down);
    QCOMPARE(button.accessibleName(), QStringLiteral("Sort"));
    QCOMPARE(button.accessibleDescription(), watch_lists::sortTypeLabels().at(position));
    // The drawn button differs by arrow: up and down must not paint alike.
    button.resize(180, 36);
    SortHeaderButton other;
    other.resize(180, 36);
    // The neighbour with the opposite arrow: 0 pairs with 1 and 5 with 4, so the result stays
    // within 0 to 9. Both buttons have one size, so a difference in the images comes from the
    // painting.
    other.setPosition(position % 2 == 0 ? position + 1 : position - 1);
    QVERIFY(button.grab().toImage() != other.grab().toImage());
}

void TestWatchSortControls::sheetChoosesAndCloses() {
    Fixture f;
    f.start();
    QWidget window;
    window.resize(480, 800);
    window.show();
    // Declared after its parent, the button is destroyed first and leaves the window's children;
    // in the other order the window would delete an object on the stack.
    SortHeaderButton button(&window);
    QObject::connect(&f.controller, &PageSetWatchController::updated, &button,
                     [&](const QStringList& ids) {
                         if (ids.contains(QStringLiteral("WatchListPageSortHeader")))
                             button.setPosition(f.controller.sortIndex());
                     });
    // The QPointer turns null if the sheet is deleted, so a later check fails instead of reading
    // freed memory.
    QPointer<app::ui_kit::ui::BottomSheet> sheet = showSortTypeSheet(&window, f.controller);
    QVERIFY(sheet);
    auto* body = qobject_cast<SortTypeSheetBody*>(sheet->content());
    QVERIFY(body);
    QStringList labels;
    for (SortTypeEntry* e : body->entries())
        labels << e->text();
    QCOMPARE(labels, watch_lists::sortTypeLabels());
    QVERIFY(body->entries().at(0)->isCurrent());
    // Counts the entries in the whole widget tree, so one missing from entries() would show up
    // here.
    QCOMPARE(body->findChildren<SortTypeEntry*>().size(), 10);

    // The spy starts after the sheet is open, so it counts only what the click emits.
    QSignalSpy updated(&f.controller, &PageSetWatchController::updated);
    body->entries().at(9)->click();
    QCOMPARE(f.controller.sortIndex(), 9);
    QCOMPARE(updated.size(), 1);
    const QStringList ids = updated.at(0).at(0).toStringList();
    // The order of the first two ids is fixed; the other six are checked by number alone.
    QCOMPARE(ids.mid(0, 2), (QStringList{"SortTypeBottomSheet", "WatchListPageSortHeader"}));
    QCOMPARE(ids.size(), 8);
    QVERIFY(sheet->isClosing());
    QVERIFY(body->entries().at(9)->isCurrent());
    QVERIFY(!body->entries().at(0)->isCurrent());
    QCOMPARE(button.shortLabel(), QStringLiteral("Chg%"));
    QVERIFY(button.pointsDown());
    QVERIFY(f.sent.isEmpty()); // no message to any server
}

void TestWatchSortControls::sheetKeepsOpenOnTheCurrentOrder() {
    Fixture f;
    f.start();
    QVERIFY(f.controller.selectSortType(4));
    QWidget window;
    window.resize(480, 800);
    window.show();
    QPointer<app::ui_kit::ui::BottomSheet> sheet = showSortTypeSheet(&window, f.controller);
    auto* body = qobject_cast<SortTypeSheetBody*>(sheet->content());
    QVERIFY(body && body->entries().at(4)->isCurrent());
    QSignalSpy updated(&f.controller, &PageSetWatchController::updated);
    // Choosing the order already in force is no change: nothing is emitted, the sheet stays open
    // and the position remains 4.
    body->entries().at(4)->click();
    QCOMPARE(updated.size(), 0);
    QVERIFY(sheet && !sheet->isClosing());
    QCOMPARE(f.controller.sortIndex(), 4);
}

// Only the exact levels L3 and LA put Analytics first; the match is case-sensitive, so l3 gets the
// shorter menus. The lists are compared whole, so the order of the actions counts too.
void TestWatchSortControls::rowMenus_data() {
    QTest::addColumn<QString>("level");
    QTest::addColumn<QStringList>("favourite");
    QTest::addColumn<QStringList>("market");
    const QStringList moves{"Move Top", "Move Bottom", "Delete"};
    QTest::newRow("L3") << "L3" << QStringList{"Analytics"} + moves
                        << QStringList{"Analytics", "Add To Favourite"};
    QTest::newRow("LA") << "LA" << QStringList{"Analytics"} + moves
                        << QStringList{"Analytics", "Add To Favourite"};
    QTest::newRow("L1") << "L1" << moves << QStringList{"Add To Favourite"};
    QTest::newRow("LP5") << "LP5" << moves << QStringList{"Add To Favourite"};
    QTest::newRow("lower case l3") << "l3" << moves << QStringList{"Add To Favourite"};
}

void TestWatchSortControls::rowMenus() {
    QFETCH(QString, level);
    QFETCH(QStringList, favourite);
    QFETCH(QStringList, market);
    QCOMPARE(watch_lists::favouriteRowActions(level), favourite);
    QCOMPARE(watch_lists::shortRowActions(level), market);
}

void TestWatchSortControls::priceText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("one decimal") << "-1.5"
                                 << "-1.50";
    QTest::newRow("three decimals") << "0.125"
                                    << "0.125";
    QTest::newRow("four decimals") << "2.1234"
                                   << "2.1234";
    QTest::newRow("rounded at four") << "0.12345"
                                     << "0.1235";
    QTest::newRow("whole") << "12"
                           << "12.00";
    QTest::newRow("tiny negative") << "-0.00001"
                                   << "0.00";
}

void TestWatchSortControls::priceText() {
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(app::connections::formatPriceText(text), shown);
}

// After its amber second a short row's price box takes the colour of its change percentage; a
// favourite card that of its change.
void TestWatchSortControls::lastPriceReturnsToItsSign() {
    engine::FakeClock clock;
    WatchRowList shortRows(clock);
    WatchRowList cards(clock);
    cards.setQuoteBoxes(true);
    // The change is positive and the percentage negative, so the colour tells which of the two a
    // list follows.
    Row r = row("ABC", "10.00", "100", "0.50", "-0.40");
    shortRows.showRows({r});
    cards.showRows({r});
    const QString key = r.key();
    const bool light = app::ui_kit::ui::ThemeColors::of(&shortRows).light;
    const QColor falling =
        QColor::fromRgba(app::ui_kit::display_rules::signColorForValue("-0.40", light));
    const QColor rising =
        QColor::fromRgba(app::ui_kit::display_rules::signColorForValue("0.50", light));
    QVERIFY(falling != rising);
    // A first showing starts no flash, so both boxes have their sign colours at once.
    QCOMPARE(shortRows.lastPriceColour(key), falling);
    QCOMPARE(cards.lastPriceColour(key), rising);
    // The key taken before this change still finds the row, so the list sees a new price on a
    // known row and flashes it.
    r.lastTradePrice = QStringLiteral("10.10");
    shortRows.showRows({r});
    QCOMPARE(shortRows.lastPriceColour(key), WatchRowList::kFlashColour);
    // One millisecond past the flash time is enough; the colour returns without another showRows
    // call.
    clock.advance(WatchRowList::kFlashMs + 1);
    QCOMPARE(shortRows.lastPriceColour(key), falling);
}

QTEST_MAIN(TestWatchSortControls)
#include "test_watch_sort_controls.moc"
