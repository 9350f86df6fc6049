/*
 * Drives the header above the watch grid through its controller and widgets, and reads the outcome
 * from the store, the fake feed, signal spies and widget state. Tests that need a controller build
 * a MenuFixture of their own, so lists, messages and clock time do not carry over. Where a step
 * must be judged alone, the feed is cleared just before it. Delayed effects are reached by
 * advancing the fixture's clock rather than by waiting. Widgets and models are declared after the
 * fixture they refer to, so they are destroyed before it.
 */
#include "app/connections/socket_messages.h"
#include "app/connections/symbol_key.h"
#include "app/core/registry/service_registry.h"
#include "app/desktop/watch_depth_link.h"
#include "app/orders/depth_panel_feed.h"
#include "app/watch/ui/watch_card_view.h"
#include "app/watch/ui/watch_header_slot.h"
#include "app/watch/ui/watch_tab_strip.h"
#include "engine/api/preference_store.h"
#include "watch_menu_fixture.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QScrollBar>
#include <QtTest>

using namespace app::watch;
using app::desktop::showSymbolInDepthPanels;
namespace sm = app::connections::socket_messages;

namespace {
// One REG quote per symbol, in the given order and at the same price, so that a result can differ
// only by symbol code and row position.
QList<QuoteTick> rows(const QStringList& symbols) {
    QList<QuoteTick> out;
    for (const QString& s : symbols)
        out.append(pricedQuote("REG", s, "10.00"));
    return out;
}
} // namespace

// Qt Test runs the private slots in order of declaration. A slot ending in _data is not a test
// itself: it fills the table for the slot of the same name, which then runs once per row.
class TestWatchHeader : public QObject {
    Q_OBJECT
private slots:
    void searchPicksTheBestRow_data();
    void searchPicksTheBestRow();
    void tabChangeEmptiesTheSearchUnlessLeavingCapwatch();
    void chipsSwitchTheShownList();
    void headerSlotFollowsTheTab_data();
    void headerSlotFollowsTheTab();
    void indexAndSectorChoicesAskTheFeed();
    void tabKeyAlternatesBetweenStripAndSlot();
    void marketSwitchMovesTheRowAndRevealsItLater();
    void selectedCardIsScrolledIntoView90msLater();
    void marketBadgeOpensTheMarketMenu();
    void clickedSymbolGoesToBothDepthSlots();
};

// The searched rows are APSO, PSOX, PSO, in that order, so the best match for "pso" sits last:
// APSO merely contains it, PSOX starts with it and PSO equals it. The blanks around the typed text
// check trimming as well.
void TestWatchHeader::searchPicksTheBestRow_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("found");
    QTest::newRow("equal wins over earlier prefix") << " pso "
                                                    << "PSO";
    // PSOX and PSO both start with "PS". The earlier row wins the tie, and APSO loses although it
    // stands before both.
    QTest::newRow("prefix wins over earlier contains") << "ps"
                                                       << "PSOX";
    // All three codes contain "SO" and none starts with it, so the first row, APSO, is taken.
    QTest::newRow("contains") << "so"
                              << "APSO";
    QTest::newRow("none") << "zz"
                          << "";
    // Two blanks trim to an empty search. It still clears the current cell but reveals nothing,
    // although an empty string is contained in every code.
    QTest::newRow("empty") << "  "
                           << "";
}

void TestWatchHeader::searchPicksTheBestRow() {
    QFETCH(QString, typed);
    QFETCH(QString, found);
    MenuFixture f;
    // Outside Favourite the grid shows the merged quotes instead of a stored list, which lets the
    // test choose rows and order freely.
    f.controller.setSelectedTab(WatchController::Shariah);
    f.controller.mergeWatchListQuotes(rows({"APSO", "PSOX", "PSO"}));
    // The spies must exist before the search, because its signals are expected by the time
    // searchWatchGrid returns.
    QSignalSpy reveal(&f.controller, &WatchController::revealSymbol);
    QSignalSpy cleared(&f.controller, &WatchController::searchCleared);
    f.controller.searchWatchGrid(typed);
    QCOMPARE(cleared.size(), 1); // the current cell goes first, match or not
    QCOMPARE(f.controller.searchText(), typed.trimmed().toUpper());
    // An empty name in the table means that no row may be revealed.
    if (found.isEmpty()) {
        QVERIFY(reveal.isEmpty());
    } else {
        QCOMPARE(reveal.size(), 1);
        // revealSymbol carries the market first and the symbol second.
        QCOMPARE(reveal.first().at(1).toString(), found);
        QCOMPARE(reveal.first().at(0).toString(), QStringLiteral("REG"));
    }
}

// What counts is the tab being left: going from Shariah to Future drops the text, while going from
// Capwatch to Sector keeps it.
void TestWatchHeader::tabChangeEmptiesTheSearchUnlessLeavingCapwatch() {
    MenuFixture f;
    f.controller.setSelectedTab(WatchController::Shariah);
    f.controller.searchWatchGrid("og");
    // Created after "og" was searched, so the one change counted below is the emptying by the tab
    // switch.
    QSignalSpy changed(&f.controller, &WatchController::searchTextChanged);
    f.controller.setSelectedTab(WatchController::Future);
    QCOMPARE(f.controller.searchText(), QString());
    QCOMPARE(changed.size(), 1);
    f.controller.setSelectedTab(WatchController::Capwatch);
    f.controller.searchWatchGrid("hub");
    f.controller.setSelectedTab(WatchController::Sector);
    // The text survives in capitals, the form in which the controller keeps whatever was typed.
    QCOMPARE(f.controller.searchText(), QStringLiteral("HUB"));
}

// Follows a choice of list from the chip to the store, the grid rows and the feed, first by mouse
// and then by arrow keys.
void TestWatchHeader::chipsSwitchTheShownList() {
    MenuFixture f;
    f.lists({{"Watchlist 1", {"REG_OGDC"}}, {"Energy", {"REG_PPL", "REG_HUBC"}}});
    WatchListChips chips(f.controller);
    chips.resize(500, 40);
    QCOMPARE(chips.chips().size(), 2);
    QCOMPARE(chips.chips()[1]->text(), QStringLiteral("Energy"));
    QVERIFY(chips.chips()[0]->isChecked());
    QVERIFY(!chips.chips()[1]->isChecked());

    // One click has to move three things together: the store's index, the rows shown and the
    // subscription. The two rows, PPL first, prove that the grid holds Energy and not the
    // single-row first list.
    chips.chips()[1]->click();
    QCOMPARE(f.store.selectedIndex(), 1);
    QCOMPARE(f.controller.quoteRows().size(), 2);
    QCOMPARE(f.controller.quoteRows()[0].symbolCode(), QStringLiteral("PPL"));
    QVERIFY(!f.feed.subscribed.isEmpty());
    QCOMPARE(f.feed.subscribed.last().second, f.store.selectedKeys());
    QVERIFY(f.api.puts.isEmpty()); // the chosen list is not stored on the server
    // deleteLater takes effect in an event loop, which this test does not run at this point.
    // Sending the deferred deletes by hand makes sure that the chips read next are the ones that
    // stay.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(chips.chips().size(), 2);
    QVERIFY(chips.chips()[1]->isChecked());

    f.feed.clear();
    QTest::keyClick(&chips, Qt::Key_Right); // already the last: nothing is sent
    QCOMPARE(f.store.selectedIndex(), 1);
    QVERIFY(f.feed.subscribed.isEmpty());
    // From index 1 the left arrow goes to 0, and the single row that follows is the OGDC of
    // "Watchlist 1".
    QTest::keyClick(&chips, Qt::Key_Left);
    QCOMPARE(f.store.selectedIndex(), 0);
    QCOMPARE(f.controller.quoteRows().size(), 1);

    // Chosen away from Favourite, the list waits for that tab; the tab's rows stay.
    f.controller.setSelectedTab(WatchController::Shariah);
    f.controller.mergeWatchListQuotes(rows({"PSO"}));
    f.controller.selectWatchList(1);
    QCOMPARE(f.store.selectedIndex(), 1);
    // Still the one PSO row, although the list chosen meanwhile holds two symbols.
    QCOMPARE(f.controller.quoteRows().size(), 1);
    f.controller.setSelectedTab(WatchController::Favourite);
    // Coming back to Favourite brings up the list chosen while away: two rows, for PPL and HUBC.
    QCOMPARE(f.controller.quoteRows().size(), 2);

    f.lists({});
    QCOMPARE(chips.chips().size(), 0);
    QCOMPARE(chips.emptyText(), QStringLiteral("No watchlist"));
}

// The tab column holds plain numbers that go straight to setSelectedTab, so they must be kept in
// step with the controller's tab values. An empty choice means that the choice control is hidden.
void TestWatchHeader::headerSlotFollowsTheTab_data() {
    QTest::addColumn<int>("tab");
    QTest::addColumn<bool>("chips");
    QTest::addColumn<QString>("choice");
    QTest::addColumn<bool>("search");
    QTest::newRow("Favourite") << 0 << true << "" << false;
    QTest::newRow("Shariah") << 1 << false << "" << true;
    QTest::newRow("Index") << 2 << false << "Index" << true;
    QTest::newRow("Sector") << 3 << false << "Sector" << true;
    QTest::newRow("BNB") << 6 << false << "" << true;
    QTest::newRow("Capwatch") << 7 << false << "" << false;
}

void TestWatchHeader::headerSlotFollowsTheTab() {
    QFETCH(int, tab);
    QFETCH(bool, chips);
    QFETCH(QString, choice);
    QFETCH(bool, search);
    MenuFixture f;
    QWidget host;
    // The host owns the slot and is declared after the fixture, so the slot goes away while the
    // controller it refers to still exists.
    auto* slot = new WatchHeaderSlot(
        f.controller, f.master, [] { return QStringList{}; }, &host);
    host.show();
    f.controller.setSelectedTab(tab);
    // isVisible needs the parent on screen too, which is why the host is shown before the tab is
    // set.
    QCOMPARE(slot->isVisible(), tab != WatchController::Capwatch);
    // isVisibleTo answers for the chain of widgets below the host. When the slot itself is hidden,
    // as on Capwatch, its children count as hidden whatever their own state.
    QCOMPARE(slot->chips().isVisibleTo(&host), chips);
    // The list menu and the add-symbol picker belong to the chips' tab only.
    QCOMPARE(slot->listMenuButton().isVisibleTo(&host), chips);
    QCOMPARE(slot->symbolPicker().isVisibleTo(&host), chips);
    QCOMPARE(slot->choice().isVisibleTo(&host), !choice.isEmpty());
    if (!choice.isEmpty())
        QCOMPARE(slot->choice().label(), choice);
    QCOMPARE(slot->searchField().isVisibleTo(&host), search);
    QCOMPARE(slot->searchField().placeholderText(), QStringLiteral("Search symbol"));
}

// Choosing another index or sector sends a single feed request, while choosing the one already
// shown sends none.
void TestWatchHeader::indexAndSectorChoicesAskTheFeed() {
    MenuFixture f;
    WatchHeaderSlot slot(f.controller, f.master, [] { return QStringList{"KSE100", "KSE30"}; });
    f.controller.setSelectedTab(WatchController::Index);
    QCOMPARE(slot.choice().options().size(), 2);
    QCOMPARE(slot.choice().current(), QStringLiteral("KSE100"));
    // Drops whatever the tab change sent, so that the checks below see just the messages caused by
    // a choice.
    f.feed.clear();
    slot.choice().choose("KSE100"); // the shown index: nothing is asked
    QVERIFY(f.feed.messages.isEmpty());
    slot.choice().choose("KSE30");
    QCOMPARE(f.feed.messages, QStringList{sm::indexFeedRequest("KSE30")});
    QCOMPARE(f.controller.selectedIndexCode(), QStringLiteral("KSE30"));

    // The list is copied, extended and set back as a whole. This happens before the Sector tab
    // opens, so that its choice offers both sectors.
    SymbolListEntity list = f.master.symbolList();
    list.sectors.append(SectorEntity{"0840", "Cement"});
    f.master.setSymbolList(list);
    f.feed.clear();
    f.controller.setSelectedTab(WatchController::Sector); // the first sector is shown at first
    // Opening the tab is enough to ask for a sector; nothing has been chosen yet.
    QCOMPARE(f.feed.messages, QStringList{sm::sectorFeedRequest("0820")});
    QCOMPARE(slot.choice().options().size(), 2);
    QCOMPARE(slot.choice().current(), QStringLiteral("Oil & Gas Exploration"));
    f.feed.clear();
    slot.choice().choose("Oil & Gas Exploration");
    QVERIFY(f.feed.messages.isEmpty());
    // The control works with sector names and the feed with codes: "Cement" must go out as "0840".
    slot.choice().choose("Cement");
    QCOMPARE(f.feed.messages, QStringList{sm::sectorFeedRequest("0840")});
    QCOMPARE(slot.choice().current(), QStringLiteral("Cement")); // the face follows the choice

    // Typing searches the rows of the tab.
    f.controller.mergeWatchListQuotes(rows({"OGDC", "PPL"}));
    QSignalSpy reveal(&f.controller, &WatchController::revealSymbol);
    // Each keystroke is a search of its own and is answered at once, without the clock being
    // moved.
    QTest::keyClicks(&slot.searchField(), "pp");
    QCOMPARE(reveal.size(), 2); // "P" and "PP" both find PPL
    QCOMPARE(reveal.last().at(1).toString(), QStringLiteral("PPL"));
    f.controller.setSelectedTab(WatchController::Etf); // a tab change empties the field
    QCOMPARE(slot.searchField().text(), QString());
}

// Tab goes from the strip to whichever control the current tab offers, and from there back to the
// strip, skipping the line edit that follows in the layout.
void TestWatchHeader::tabKeyAlternatesBetweenStripAndSlot() {
    MenuFixture f;
    f.lists({{"Watchlist 1", {"REG_OGDC"}}});
    QWidget anchor;
    auto* layout = new QVBoxLayout(&anchor);
    auto* tabs = new WatchTabStrip(&anchor);
    auto* slot = new WatchHeaderSlot(f.controller, f.master, {}, &anchor);
    layout->addWidget(tabs);
    layout->addWidget(slot);
    auto* other = new QLineEdit(&anchor); // what Tab would reach without the router
    layout->addWidget(other);
    WatchFocusRouter router(f.controller, anchor, *tabs, *slot);
    anchor.show();
    QApplication::setActiveWindow(&anchor);
    // focusWidget is tied to the active window, so the focus checks mean nothing until the window
    // system has activated the anchor.
    QVERIFY(QTest::qWaitForWindowActive(&anchor));

    tabs->setFocus();
    QTest::keyClick(tabs, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), &slot->chips()); // Favourite: the chips
    QTest::keyClick(&slot->chips(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), tabs);
    // With the chips hidden on this tab, the same key must now reach the search field.
    f.controller.setSelectedTab(WatchController::Shariah);
    QTest::keyClick(tabs, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), &slot->searchField());
    QTest::keyClick(&slot->searchField(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), tabs);
    // The key is sent straight to the field although the strip has the focus, which shows that the
    // router swallows Tab but lets a letter through.
    QTest::keyClick(&slot->searchField(), Qt::Key_A); // other keys pass on
    QCOMPARE(slot->searchField().text(), QStringLiteral("a"));
}

void TestWatchHeader::marketSwitchMovesTheRowAndRevealsItLater() {
    MenuFixture f;
    SymbolListEntity list = f.master.symbolList();
    // A second OGDC entry, in FUT, is what makes the switch possible: the target market must list
    // the symbol in the master.
    list.symbols.append({"FUT", "OGDC", "OGDC Ltd", "", "", "", "NO", "", "N"});
    f.master.setSymbolList(list);
    f.lists({{"Watchlist 1", {"REG_OGDC", "REG_PPL"}}});
    const QStringList before = f.store.selectedKeys();
    QSignalSpy reveal(&f.controller, &WatchController::revealSymbol);

    QVERIFY(!f.controller.switchWatchRowMarket("REG", "OGDC", "REG")); // same market
    QVERIFY(!f.controller.switchWatchRowMarket("REG", "PPL", "FUT"));  // PPL has no FUT row
    QCOMPARE(f.store.selectedKeys(), before);

    QVERIFY(f.controller.switchWatchRowMarket("REG", "OGDC", "FUT"));
    // The key is replaced in place: REG_OGDC at index 0 becomes FUT_OGDC, and the list still has
    // two keys.
    QCOMPARE(f.store.selectedKeys().first(), app::connections::symbol_key::make("FUT", "OGDC"));
    QCOMPARE(f.store.selectedKeys().size(), 2);
    QCOMPARE(f.controller.quoteRows().first().marketCode(), QStringLiteral("FUT"));
    // One millisecond short of the delay nothing may be revealed; the next one completes it.
    f.clock.advance(WatchController::kMarketSwitchRevealMs - 1);
    QVERIFY(reveal.isEmpty());
    f.clock.advance(1);
    QCOMPARE(reveal.size(), 1);
    QCOMPARE(reveal.first().at(0).toString(), QStringLiteral("FUT"));

    f.controller.setSelectedTab(WatchController::Shariah); // only the Favourite lists move
    // The master lists OGDC in both markets, so the refusal comes from the tab alone.
    QVERIFY(!f.controller.switchWatchRowMarket("FUT", "OGDC", "REG"));
}

void TestWatchHeader::selectedCardIsScrolledIntoView90msLater() {
    MenuFixture f;
    engine::PreferenceStore prefs;
    WatchAppearance appearance{prefs};
    WatchCardModel model(f.controller, f.clock);
    QAbstractItemModelTester tester(&model);
    f.controller.setModernStyle(true);
    f.controller.setSelectedTab(WatchController::Shariah);
    QStringList symbols;
    // Two-digit padding gives S00 to S39, so order by text and order by number agree and S30 is
    // row 30.
    for (int i = 0; i < 40; ++i)
        symbols.append(QStringLiteral("S%1").arg(i, 2, 10, QLatin1Char('0')));
    f.controller.mergeWatchListQuotes(rows(symbols));
    model.rebuild();
    WatchCardView view(f.controller, model, appearance);
    view.resize(700, 330);
    view.show();
    // The scroll range and the viewport height are dependable once the window has been laid out
    // and exposed.
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QScrollBar* bar = view.list().verticalScrollBar();
    QCOMPARE(bar->value(), 0);

    f.controller.selectWatchRow("REG", "S30");
    f.clock.advance(WatchCardView::kRevealDelayMs - 1);
    QCOMPARE(bar->value(), 0);
    f.clock.advance(1);
    // Row 30 ends at 31 card heights, and the bar value is that edge less the viewport height.
    // With cards 50 high and a viewport of 330 it would be 1550 - 330 = 1220.
    const int extent = view.list().sizeHintForRow(30);
    const int viewport = view.list().viewport()->height();
    QCOMPARE(bar->value(), 31 * extent - viewport); // below the view: to the bottom edge

    f.controller.selectWatchRow("REG", "S02");
    f.clock.advance(WatchCardView::kRevealDelayMs);
    QCOMPARE(bar->value(), 2 * extent);        // above the view: to the top
    // Row 3 begins one card below the top edge. A reveal that aligned rows without checking
    // visibility would move the bar to three card heights.
    f.controller.selectWatchRow("REG", "S03"); // already in view: stays
    f.clock.advance(WatchCardView::kRevealDelayMs);
    QCOMPARE(bar->value(), 2 * extent);
}

void TestWatchHeader::marketBadgeOpensTheMarketMenu() {
    // The result follows neither the input order nor the alphabet, which would put FUT first.
    QCOMPARE(WatchCardView::switchableMarkets({"ODL", "FUT", "REG"}),
             (QStringList{"REG", "FUT", "ODL"}));
    MenuFixture f;
    SymbolListEntity list = f.master.symbolList();
    list.symbols.append({"FUT", "OGDC", "OGDC Ltd", "", "", "", "NO", "", "N"});
    f.master.setSymbolList(list);
    f.lists({{"Watchlist 1", {"REG_OGDC", "REG_PPL"}}});
    engine::PreferenceStore prefs;
    WatchAppearance appearance{prefs};
    WatchCardModel model(f.controller, f.clock);
    model.rebuild();
    WatchCardView view(f.controller, model, appearance);
    view.resize(700, 330);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // PPL is listed in REG alone, so there is nothing to switch to and the menu is refused.
    QVERIFY(!view.showRowMarketMenu(model.index(model.rowOfKey("REG", "PPL")), {})); // one market

    const QModelIndex ogdc = model.index(model.rowOfKey("REG", "OGDC"));
    QStyleOptionViewItem option;
    option.initFrom(&view.list());
    // initFrom fills in the general style fields but not the item view's font. The delegate
    // measures the badge from this option, so font and rectangle have to match what the view
    // paints with.
    option.font = view.list().font();
    option.rect = view.list().visualRect(ogdc);
    auto* delegate = static_cast<WatchCardDelegate*>(view.list().itemDelegate());
    // The badge is painted, not a widget, so the click goes to the viewport, in whose coordinates
    // visualRect and therefore badgeRect are given.
    QTest::mouseClick(view.list().viewport(), Qt::LeftButton, {},
                      delegate->badgeRect(option, ogdc).center());
    // The menu is found after the click has returned, so it has to open without blocking; a nested
    // event loop would hold the test at the click.
    auto* menu = view.findChild<QMenu*>("watchMarketMenu");
    QVERIFY(menu);
    QCOMPARE(menu->actions().size(), 2);
    QCOMPARE(menu->actions()[0]->text(), QStringLiteral("REG"));
    QVERIFY(menu->actions()[0]->property("current").toBool());
    QVERIFY(!menu->actions()[1]->property("current").toBool());
    QCOMPARE(menu->accessibleName(), QStringLiteral("Market"));
    // Picking FUT from the menu must end in the same key change as a direct market switch.
    menu->actions()[1]->trigger();
    QCOMPARE(f.store.selectedKeys().first(), app::connections::symbol_key::make("FUT", "OGDC"));
    menu->close();
}

void TestWatchHeader::clickedSymbolGoesToBothDepthSlots() {
    app::core::ServiceRegistry reg;
    // With no depth feed registered the call reports false instead of failing.
    QVERIFY(!showSymbolInDepthPanels(reg, "REG", "OGDC")); // no depth panels in this window
    QStringList sent;
    auto depth = std::make_shared<app::orders::DepthPanelFeed>([&sent](const QString& text) {
        sent.append(text);
        return true;
    });
    reg.put<app::orders::DepthPanelFeed>(depth);
    using Slot = app::orders::DepthPanelFeed::Slot;
    // Market and symbol are trimmed and capitalised before the key is formed: "fut" and " ogdc "
    // give FUT_OGDC in both slots.
    QVERIFY(showSymbolInDepthPanels(reg, "fut", " ogdc "));
    QCOMPARE(depth->key(Slot::ByOrder), QStringLiteral("FUT_OGDC"));
    QCOMPARE(depth->key(Slot::ByPrice), QStringLiteral("FUT_OGDC"));
    // An empty market falls back to REG.
    QVERIFY(showSymbolInDepthPanels(reg, "", "ppl"));
    QCOMPARE(depth->key(Slot::ByPrice), QStringLiteral("REG_PPL"));
    // A blank symbol is refused before either slot changes, so both keep REG_PPL.
    QVERIFY(!showSymbolInDepthPanels(reg, "REG", "  "));
    QCOMPARE(depth->key(Slot::ByOrder), QStringLiteral("REG_PPL"));
}

// The class with Q_OBJECT is declared in this source file, so its moc output has to be included
// here as well.
QTEST_MAIN(TestWatchHeader)
#include "test_watch_header.moc"
