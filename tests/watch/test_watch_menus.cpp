/*
 * Checks what the watch panel offers and does: the entries of its right-click menus, adding and
 * removing symbols, the selection it reports, the rows each tab asks of the feed, and the sorted
 * card list. The menu functions are called directly with plain values, while the other tests go
 * through the controller of a MenuFixture and read the result from its models, the recorded puts
 * and the feed messages. Grid rebuilds, card refreshes and tints hang on the fake clock, so a test
 * must advance it before their effect can be seen.
 */
#include "app/watch/watch_card_model.h"
#include "app/watch/watch_row_menu.h"
#include "app/watch/watch_selection.h"
#include "app/workspace/order_opening.h"
#include "watch_menu_fixture.h"

#include <QJsonArray>
#include <QtTest>

using namespace app::watch;
using F = QuoteField;
using Grid = app::workspace::MarketWatchSelection::Grid;

namespace {
// Turns a menu into texts that can be compared: "|" for a separator, the value for an entry that
// has one, and otherwise the label, which is how a header such as "Add OGDC to" appears.
QStringList valuesOf(const QList<WatchMenuItem>& items) {
    QStringList v;
    for (const WatchMenuItem& i : items)
        v.append(i.separator ? QStringLiteral("|") : i.value.isEmpty() ? i.label : i.value);
    return v;
}
// The match is exact, so "_luck " in the data below counts as a future only if it is trimmed and
// put in upper case before this is asked.
bool isFuture(const QString& s) {
    return s == QLatin1String("LUCK");
}
} // namespace

class TestWatchMenus : public QObject {
    Q_OBJECT
private slots:
    void pairsOfARightClick_data();
    void pairsOfARightClick();
    void gridRowMenuEntries_data();
    void gridRowMenuEntries();
    void cardRowMenuEntries();
    void addingFromMenuAndItsNotices();
    void addingToTheShownListResubscribes();
    void removingARow();
    void selectionReportedPerTabAndGrid();
    void capwatchListsFromCapAndLockData();
    void tabsAskTheFeedForTheirRows();
    void cardListFiltersSortsAndFoldsTicks();
    void cardTintEndsAfterItsFlash();
};

void TestWatchMenus::pairsOfARightClick_data() {
    QTest::addColumn<QStringList>("selected");
    QTest::addColumn<QString>("clicked");
    QTest::addColumn<QStringList>("expected"); // market_symbol
    // The clicked row is part of the selection, so the menu acts on all three, in the order of the
    // selection and not from the clicked row on.
    QTest::newRow("inside a multiple selection")
        << QStringList{"REG_OGDC", "REG_PPL", "REG_HUBC"} << "REG_PPL"
        << QStringList{"REG_OGDC", "REG_PPL", "REG_HUBC"};
    QTest::newRow("outside it: the clicked row alone")
        << QStringList{"REG_OGDC", "REG_PPL"} << "REG_HUBC" << QStringList{"REG_HUBC"};
    QTest::newRow("one selected row")
        << QStringList{"REG_OGDC"} << "REG_OGDC" << QStringList{"REG_OGDC"};
    // Keys that begin with the underscore have no market. LUCK is a future and gets FUT, while PPL
    // is not and gets REG.
    QTest::newRow("no market: futures or regular")
        << QStringList{"_luck ", "_ppl"} << "_luck " << QStringList{"FUT_LUCK", "REG_PPL"};
    QTest::newRow("blank row gives nothing")
        << QStringList{} << "__watch_blank_row__" << QStringList{};
}

void TestWatchMenus::pairsOfARightClick() {
    QFETCH(QStringList, selected);
    QFETCH(QString, clicked);
    QFETCH(QStringList, expected);
    QStringList got;
    for (const auto& [m, s] : selectedWatchPairs(selected, clicked, isFuture))
        got.append(m + u'_' + s);
    QCOMPARE(got, expected);
}

// Tab 0 is the user's own list and offers deleting; the other tabs offer adding to one of the
// lists instead.
void TestWatchMenus::gridRowMenuEntries_data() {
    QTest::addColumn<int>("tab");
    QTest::addColumn<int>("pairs");
    QTest::addColumn<bool>("analytics");
    QTest::addColumn<QStringList>("expected");
    // With several rows selected the entries for a single symbol go away: analytics is switched on
    // here and still does not appear.
    QTest::newRow("favourite, three selected")
        << 0 << 3 << true << QStringList{"deleteSelected", "deleteAll"};
    QTest::newRow("favourite, one row")
        << 0 << 1 << false << QStringList{"order", "deleteAll", "delete"};
    QTest::newRow("favourite, one row, analytics")
        << 0 << 1 << true << QStringList{"order", "analytics", "deleteAll", "delete"};
    QTest::newRow("shariah, one row")
        << 1 << 1 << false << QStringList{"Add OGDC to", "fav:0", "fav:1", "|", "order"};
    // The header counts the rows instead of naming one. The separator stays even though no order
    // entry follows it.
    QTest::newRow("index, two rows")
        << 2 << 2 << true << QStringList{"Add 2 scrips to", "fav:0", "fav:1", "|"};
}

void TestWatchMenus::gridRowMenuEntries() {
    QFETCH(int, tab);
    QFETCH(int, pairs);
    QFETCH(bool, analytics);
    QFETCH(QStringList, expected);
    const QList<WatchPair> all{{"REG", "OGDC"}, {"REG", "PPL"}, {"REG", "HUBC"}};
    // Takes the first rows of the three, so a menu for one row is about OGDC, the name its header
    // shows.
    const auto items =
        watchGridRowMenuItems(tab, all.mid(0, pairs), {"Watchlist 1", "Banks"}, analytics);
    QCOMPARE(valuesOf(items), expected);
    // Goes by the kind of entry and not by its position, so the tones are checked in each data
    // row. A header must be disabled, since it is a caption and not a choice.
    for (const WatchMenuItem& i : items) {
        if (i.value.startsWith("delete"))
            QCOMPARE(i.tone, WatchMenuItem::Tone::Danger);
        if (i.value == "order")
            QCOMPARE(i.tone, WatchMenuItem::Tone::Buy);
        if (i.tone == WatchMenuItem::Tone::Header)
            QVERIFY(!i.enabled);
    }
    if (pairs == 3)
        QCOMPARE(items.first().label, QStringLiteral("Delete Selected (3)"));
}

// A card menu is for one pair only, so the Favourite tab has "delete" but neither "deleteSelected"
// nor "deleteAll".
void TestWatchMenus::cardRowMenuEntries() {
    const WatchPair p{"REG", "OGDC"};
    QCOMPARE(valuesOf(watchCardRowMenuItems(0, p, {"W"}, true)),
             (QStringList{"order", "analytics", "delete"}));
    QCOMPARE(valuesOf(watchCardRowMenuItems(3, p, {"W"}, false)),
             (QStringList{"Add OGDC to", "fav:0", "|", "order"}));
    // No lists: nothing to add to, so no adding section.
    QCOMPARE(valuesOf(watchCardRowMenuItems(3, p, {}, false)), QStringList{"order"});
    // The number after "fav:" is the position of the list, counted from 0; other values, and a
    // "fav:" without a number, give no position.
    QCOMPARE(watchListPositionOfMenuValue("fav:2"), std::optional<int>(2));
    QCOMPARE(watchListPositionOfMenuValue("order"), std::nullopt);
    QCOMPARE(watchListPositionOfMenuValue("fav:x"), std::nullopt);
}

// The result has three meanings: no value when the entry is not about adding to a list, an empty
// text when it is but there is nothing to tell, and otherwise the notice to show.
void TestWatchMenus::addingFromMenuAndItsNotices() {
    MenuFixture f;
    f.lists({{"Watchlist 1", {"REG_OGDC"}}, {"Banks", {"REG_PPL"}}});
    // One pair already listed: "Already in", nothing saved.
    QCOMPARE(f.controller.addSymbolsToWatchListFromMenu("fav:1", {{"REG", "PPL"}}),
             std::optional<QString>("Already in Banks"));
    QVERIFY(f.api.puts.isEmpty());
    // Three pairs, one new (in lower case with a blank): "Added 1".
    QCOMPARE(f.controller.addSymbolsToWatchListFromMenu(
                 "fav:1", {{"REG", "PPL"}, {"REG", " hubc "}, {"REG", "PPL"}}),
             std::optional<QString>("Added 1 to Banks"));
    // " hubc " is trimmed, put in upper case and appended. PPL was there already, and naming it
    // twice changes nothing.
    QCOMPARE(f.store.groups()[1].keys, (QStringList{"REG_PPL", "REG_HUBC"}));
    // One put for the whole call, however many pairs it was given.
    QCOMPARE(f.api.puts.size(), 1);
    QCOMPARE(f.controller.addSymbolsToWatchListFromMenu("fav:1", {{"REG", "PPL"}, {"REG", "HUBC"}}),
             std::optional<QString>("All 2 already in Banks"));
    // The same symbol in another market is another key.
    QCOMPARE(f.controller.addSymbolsToWatchList(1, {{"FUT", "HUBC"}}), 1);
    // There are only two lists, so position 5 adds nothing and the count is 0.
    QCOMPARE(f.controller.addSymbolsToWatchList(5, {{"REG", "OGDC"}}), 0);
    // A list position past the lists: handled, with no notice.
    QCOMPARE(f.controller.addSymbolsToWatchListFromMenu("fav:7", {{"REG", "OGDC"}}),
             std::optional<QString>(QString()));
    QCOMPARE(f.controller.addSymbolsToWatchListFromMenu("order", {{"REG", "OGDC"}}), std::nullopt);
    // A list entry that names no list is taken without a change or a notice.
    f.api.puts.clear();
    // "fav:x" has no position in watchListPositionOfMenuValue(), yet its prefix marks it as a list
    // entry here. It therefore gives an empty text, where "order" gives no value.
    for (const char* v : {"fav:7", "fav:x", "fav:-1"})
        QCOMPARE(f.controller.addSymbolsToWatchListFromMenu(v, {{"REG", "OGDC"}}),
                 std::optional<QString>(QString()));
    QVERIFY(f.api.puts.isEmpty());
    // Not the shown list: the grid and the feed of the shown list are left alone.
    QCOMPARE(f.controller.model().rowKeys(), QStringList{"REG_OGDC"});
    QVERIFY(f.feed.subscribed.isEmpty());
}

// Position 0 is valid even without lists, because the list is made first. The new list is the
// shown one, so its symbol must reach both the grid and the feed.
void TestWatchMenus::addingToTheShownListResubscribes() {
    MenuFixture f;
    f.lists({});
    // No list at all: "Favourite" is made, selected, and takes the symbol.
    QCOMPARE(f.controller.addSymbolsToWatchList(0, {{"REG", "OGDC"}}), 1);
    QCOMPARE(f.store.groups().size(), 1);
    QCOMPARE(f.store.groups()[0].name, QStringLiteral("Favourite"));
    QCOMPARE(f.controller.model().rowKeys(), QStringList{"REG_OGDC"});
    QCOMPARE(f.feed.subscribed.last(), (QPair<QString, QStringList>{"wl", {"REG_OGDC"}}));
    // Making the list and filling it go out together as one write.
    QCOMPARE(f.api.puts.size(), 1);
}

void TestWatchMenus::removingARow() {
    MenuFixture f;
    f.lists({{"Watchlist 1", {"REG_OGDC", "REG_PPL"}}});
    // HUBC is not in the list: the call returns false and saves nothing, which the single put
    // counted below confirms.
    QVERIFY(!f.controller.removeWatchRow("REG", "HUBC"));
    QVERIFY(f.controller.removeWatchRow("REG", "OGDC"));
    QCOMPARE(f.store.selectedKeys(), QStringList{"REG_PPL"});
    // Only the removed key is unsubscribed; PPL stays on the feed.
    QCOMPARE(f.feed.unsubscribed.last(), QStringList{"REG_OGDC"});
    QCOMPARE(f.controller.model().rowKeys(), QStringList{"REG_PPL"});
    QCOMPARE(f.api.puts.size(), 1);
    // Off the Favourite tab nothing is removed.
    f.controller.setSelectedTab(WatchController::Shariah);
    QVERIFY(!f.controller.removeWatchRow("REG", "PPL"));
}

void TestWatchMenus::selectionReportedPerTabAndGrid() {
    MenuFixture f;
    f.lists({{"Watchlist 1", {"REG_OGDC", "FUT_LUCK"}}});
    WatchSelectionHub hub;
    // Without a panel the selection is empty.
    QCOMPARE(app::workspace::selectedMarketWatchInstrument(hub), std::nullopt);
    QCOMPARE(hub.preferredMarketOfSymbol("LUCK"), QStringLiteral("REG"));

    // The row each grid reports as current, with -1 for none. The function given to attach() holds
    // this by reference, so later changes count at the next question without attaching again.
    QHash<Grid, int> currentRow{{Grid::main, 1}, {Grid::upperCapped, -1}, {Grid::lowerLocked, 0}};
    // Plays the part of the panel's views: it picks the model of the grid asked for and returns
    // the cells of its current row, or nothing when there is none.
    hub.attach(&f.controller, &f.master, [&](Grid g) -> std::optional<QVariantMap> {
        WatchGridModel& m = g == Grid::main          ? f.controller.model()
                            : g == Grid::upperCapped ? f.controller.upperCapModel()
                                                     : f.controller.lowerLockModel();
        if (currentRow.value(g) < 0)
            return std::nullopt;
        return m.rowCells(currentRow.value(g));
    });
    // The same question gave REG before attach(); now the instrument master is known and LUCK is
    // found as a future.
    QCOMPARE(hub.preferredMarketOfSymbol("LUCK"), QStringLiteral("FUT"));
    QCOMPARE(hub.tabIndex(), 0);
    QCOMPARE(app::workspace::selectedMarketWatchInstrument(hub),
             (std::optional<app::workspace::Instrument>({"FUT", "LUCK"})));
    // The blank row has no symbol: nothing is selected.
    currentRow[Grid::main] = 2;
    // Two keys fill rows 0 and 1, so row 2 is the blank one.
    QCOMPARE(app::workspace::selectedMarketWatchInstrument(hub), std::nullopt);

    // Capwatch: the upper grid first, then the lower one.
    f.controller.setCapWatchSets({{"OGDC"}, {"PPL"}});
    f.controller.setSelectedTab(WatchController::Capwatch);
    f.controller.mergeWatchListQuotes(
        {pricedQuote("REG", "OGDC", "110.00"), pricedQuote("REG", "PPL", "90.00")});
    // The two cap grids are filled only when this delay has passed; before that, row 0 of the
    // lower grid does not exist.
    f.clock.advance(WatchController::kCapRebuildMs);
    QCOMPARE(hub.tabIndex(), 7);
    // The upper grid has no current row (-1), so the answer falls to row 0 of the lower one, PPL.
    QCOMPARE(app::workspace::selectedMarketWatchInstrument(hub),
             (std::optional<app::workspace::Instrument>({"REG", "PPL"})));
    // Both grids have a current row now, and the upper one wins.
    currentRow[Grid::upperCapped] = 0;
    QCOMPARE(app::workspace::selectedMarketWatchInstrument(hub),
             (std::optional<app::workspace::Instrument>({"REG", "OGDC"})));

    // Cards: the selected symbol and market.
    f.controller.setSelectedTab(WatchController::Favourite);
    // In card style the selection comes from selectWatchRow() instead of a grid row, and it starts
    // out empty.
    f.controller.setModernStyle(true);
    QVERIFY(hub.isCardStyle());
    QCOMPARE(app::workspace::selectedMarketWatchInstrument(hub), std::nullopt);
    f.controller.selectWatchRow("FUT", "LUCK");
    QCOMPARE(hub.selectedSymbol(), QStringLiteral("LUCK"));
    QCOMPARE(app::workspace::selectedMarketWatchInstrument(hub),
             (std::optional<app::workspace::Instrument>({"FUT", "LUCK"})));
    // Changing tabs forgets the card selection.
    f.controller.setSelectedTab(WatchController::Shariah);
    QCOMPARE(hub.selectedSymbol(), QString());

    hub.detach(nullptr); // another panel's detach leaves this one attached
    QVERIFY(hub.isAttached());
    // Only the controller that was attached can detach the hub, after which the tab index falls
    // back to 0.
    hub.detach(&f.controller);
    QVERIFY(!hub.isAttached());
    QCOMPARE(hub.tabIndex(), 0);
}

void TestWatchMenus::capwatchListsFromCapAndLockData() {
    MenuFixture f;
    f.lists({{"Watchlist 1", {"REG_OGDC"}}});
    // Watches the model for the rest of the test and fails it if its row signals do not match its
    // rows.
    QAbstractItemModelTester upper(&f.controller.upperCapModel(),
                                   QAbstractItemModelTester::FailureReportingMode::QtTest);
    // The cap-watch reply as the server sends it, split into the two sets.
    const QJsonObject reply{
        {"success", true},
        {"header", QJsonArray{"symbol_code", "volume", "price", "total_traded_volme", "feed_type"}},
        {"data", QJsonArray{QJsonArray{" ppl ", "10", "90", "100", "U"},
                            QJsonArray{"HUBC", "5", "80", "50", "L"},
                            QJsonArray{"OGDC", "5", "80", "50", "X"}}},
        {"execTime", 1.0},
        {"msg", ""},
        {"errCode", 0}};
    QString error;
    // The header names the columns and each data row gives its values in that order. A failed read
    // leaves its reason in error, which the next line prints.
    const auto response = capWatchItemsFromResponse(reply, "", &error);
    QVERIFY2(response, qPrintable(error));
    // U goes to the upper set and L to the lower. OGDC has X and lands in neither, so it is
    // missing from the subscription below; " ppl " comes out as PPL.
    f.controller.setCapWatchSets(splitCapWatch(*response));
    QVERIFY(f.feed.subscribed.isEmpty()); // not on the Capwatch tab
    f.controller.setSelectedTab(WatchController::Capwatch);
    QCOMPARE(f.feed.subscribed.last(),
             (QPair<QString, QStringList>{"wl", {"REG_PPL", "REG_HUBC"}}));
    // The quotes arrive with the lower symbol first, yet each ends in the grid of its own set.
    f.controller.mergeWatchListQuotes(
        {pricedQuote("REG", "HUBC", "80.00"), pricedQuote("REG", "PPL", "90.00")});
    QCOMPARE(f.controller.upperCapModel().rowCount(), 0); // rebuilt 300 ms later
    f.clock.advance(WatchController::kCapRebuildMs);
    QCOMPARE(f.controller.upperCapModel().rowKeys(), QStringList{"REG_PPL"});
    QCOMPARE(f.controller.lowerLockModel().rowKeys(), QStringList{"REG_HUBC"});
    QCOMPARE(f.controller.model().rowCount(), 0); // the main grid shows nothing here
    // A reload empties both grids first.
    f.controller.resetCapWatchRows();
    QCOMPARE(f.controller.upperCapModel().rowCount(), 0);
    // The stored quotes go as well as the grid rows, so a later rebuild cannot bring back rows
    // from before the reload.
    QVERIFY(f.controller.quoteRows().isEmpty());
}

void TestWatchMenus::tabsAskTheFeedForTheirRows() {
    MenuFixture f;
    f.lists({{"Watchlist 1", {"REG_OGDC"}}});
    f.controller.setSelectedTab(WatchController::Shariah);
    f.controller.setSelectedTab(WatchController::Index);
    f.controller.setSelectedTab(WatchController::Sector);
    f.controller.setSelectedTab(WatchController::Future);
    f.controller.setSelectedTab(WatchController::Etf);
    f.controller.setSelectedTab(WatchController::Bnb);
    // Six switches give six messages in the same order. Index and sector tabs ask by type and
    // value, Future and Bnb by market, and Etf is asked for as a sector with a fixed value.
    QCOMPARE(f.feed.messages,
             (QStringList{
                 R"({"a":"feedByType","m":"g","d":{"type":"index","val":"KMIALLSHR"},"id":"wl"})",
                 R"({"a":"feedByType","m":"g","d":{"type":"index","val":"KSE100"},"id":"wl"})",
                 R"({"a":"feedByType","m":"g","d":{"type":"sector","val":"0820"},"id":"wl"})",
                 R"({"a":"feedByMkt","m":"g","d":{"mkt":"FUT"},"id":"wl"})",
                 R"({"a":"feedByType","m":"g","d":{"type":"sector","val":"837"},"id":"wl"})",
                 R"({"a":"feedByMkt","m":"g","d":{"mkt":"BNB"},"id":"wl"})"}));
    // No sector was picked, so this is the name of the one chosen from the start.
    QCOMPARE(f.controller.selectedSectorName(), QStringLiteral("Oil & Gas Exploration"));
    // The index already chosen sends nothing; another one asks again on the Index tab.
    f.controller.setSelectedTab(WatchController::Index);
    // Switching the tab sent a message of its own; it is cleared so that only those caused by
    // selectWatchIndex() are counted.
    f.feed.clear();
    f.controller.selectWatchIndex("KSE100");
    QVERIFY(f.feed.messages.isEmpty());
    f.controller.selectWatchIndex("KMI30");
    QCOMPARE(
        f.feed.messages,
        QStringList{R"({"a":"feedByType","m":"g","d":{"type":"index","val":"KMI30"},"id":"wl"})"});
}

void TestWatchMenus::cardListFiltersSortsAndFoldsTicks() {
    MenuFixture f;
    f.lists({{"Watchlist 1", {"REG_OGDC", "REG_PPL", "REG_HUBC"}}});
    f.controller.setModernStyle(true);
    WatchCardModel cards(f.controller, f.clock);
    QAbstractItemModelTester tester(&cards, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // The last prices are 100, 90 and 80 and the volumes 300, 900 and 100, so sorting by price and
    // by volume give different orders.
    f.controller.mergeWatchListQuotes({pricedQuote("REG", "OGDC", "100.00", "1.00", "300"),
                                       pricedQuote("REG", "PPL", "90.00", "-1.00", "900"),
                                       pricedQuote("REG", "HUBC", "80.00", "0.00", "100")});
    QCOMPARE(cards.rowKeys(), (QStringList{"REG_OGDC", "REG_PPL", "REG_HUBC"}));
    // Volume: largest first, then smallest first, then unsorted.
    cards.toggleWatchSort(WatchSortKey::volume);
    // 900, 300, 100; the second press turns this round, and the third drops the sort.
    QCOMPARE(cards.rowKeys(), (QStringList{"REG_PPL", "REG_OGDC", "REG_HUBC"}));
    cards.toggleWatchSort(WatchSortKey::volume);
    QCOMPARE(cards.rowKeys(), (QStringList{"REG_HUBC", "REG_OGDC", "REG_PPL"}));
    cards.toggleWatchSort(WatchSortKey::volume);
    QCOMPARE(cards.sortKey(), std::nullopt);
    cards.toggleWatchSort(WatchSortKey::symbol); // symbols: A to Z first
    QCOMPARE(cards.rowKeys(), (QStringList{"REG_HUBC", "REG_OGDC", "REG_PPL"}));
    // The filter matches symbol or company name.
    cards.setSearchText(" ppl ");
    // The search text is trimmed and matched without regard to case.
    QCOMPARE(cards.rowKeys(), QStringList{"REG_PPL"});
    cards.setSearchText("zzz");
    QCOMPARE(cards.emptyText(), QStringLiteral("No match for ZZZ"));
    cards.setSearchText("");
    // A newly chosen column starts in its own first direction, which for the last price is the
    // highest first: 100, 90, 80.
    cards.toggleWatchSort(WatchSortKey::last);
    QCOMPARE(cards.rowKeys(), (QStringList{"REG_OGDC", "REG_PPL", "REG_HUBC"}));

    // Ticks are folded into one refresh per 40 ms, which also re-sorts.
    QSignalSpy changed(&cards, &QAbstractItemModel::dataChanged);
    // Both ticks fall within one refresh period, so they must give a single refresh that shows the
    // later price, 121.00.
    f.controller.applyTick(pricedQuote("REG", "HUBC", "120.00", "40.00", "100"));
    f.controller.applyTick(pricedQuote("REG", "HUBC", "121.00", "41.00", "100"));
    QCOMPARE(changed.size(), 0);
    f.clock.advance(WatchCardModel::kRefreshMs);
    QCOMPARE(cards.refreshCount(), 1);
    // HUBC went from 80 to 121 and passes OGDC at 100, so the refresh moves it from the last place
    // to the first.
    QCOMPARE(cards.rowKeys(), (QStringList{"REG_HUBC", "REG_OGDC", "REG_PPL"}));
    // Taken after the refresh, because the re-sort changes which card is in row 0.
    const QModelIndex top = cards.index(0);
    QCOMPARE(top.data(WatchCardModel::FieldRole + int(F::lastTradePrice)).toString(),
             QStringLiteral("121.00"));
    // 1 marks a rise and -1 a fall, as in the next test; 0 means no tint.
    QCOMPARE(top.data(WatchCardModel::FlashRole).toInt(), 1);
    f.controller.selectWatchRow("REG", "HUBC");
    QVERIFY(top.data(WatchCardModel::SelectedRole).toBool());
    QVERIFY(!cards.index(1).data(WatchCardModel::SelectedRole).toBool());
}

void TestWatchMenus::cardTintEndsAfterItsFlash() {
    MenuFixture f;
    f.lists({{"Watchlist 1", {"REG_OGDC"}}});
    f.controller.setModernStyle(true);
    WatchCardModel cards(f.controller, f.clock);
    f.controller.mergeWatchListQuotes({pricedQuote("REG", "OGDC", "100.00")});
    // 99.00 is below the 100.00 already merged, so the card is tinted for a fall.
    f.controller.applyTick(pricedQuote("REG", "OGDC", "99.00"));
    f.clock.advance(WatchCardModel::kRefreshMs);
    QCOMPARE(cards.index(0).data(WatchCardModel::FlashRole).toInt(), -1);
    // The refresh caused by the tick is already counted here, so whatever is added later comes
    // from the end of the tint alone.
    const int refreshes = cards.refreshCount();
    // No more ticks: one refresh comes just after the 2-second tint ends.
    f.clock.advance(WatchController::kCardFlashMs - WatchCardModel::kRefreshMs);
    // The clock stands exactly kCardFlashMs after the tick: kRefreshMs was spent first, and the
    // rest was added here. The closing refresh is due only once kTintSlackMs more has passed, so
    // that it finds the tint over and not just ending.
    QCOMPARE(cards.refreshCount(), refreshes);
    f.clock.advance(WatchCardModel::kTintSlackMs);
    QCOMPARE(cards.refreshCount(), refreshes + 1);
    // Without that last refresh nothing would repaint the card, and a quiet symbol would keep its
    // tint.
    QCOMPARE(cards.index(0).data(WatchCardModel::FlashRole).toInt(), 0);
}

QTEST_GUILESS_MAIN(TestWatchMenus)
#include "test_watch_menus.moc"
