/*
 * Drives a WatchController and its list store over fakes of the web API, the quote feed and the
 * clock, so that tests can read what was sent and move time by hand. An edit in the grid passes
 * through the controller to the store, which saves the list, while the feed is told only of the
 * keys that came or went. Quotes return either as lists, which can add rows on a browsing tab, or
 * as ticks, which only change rows already there. The fakes keep collecting calls, so a test
 * clears them after its setup and before it counts. Delayed work such as sorting, cap grid
 * rebuilds and visible-row subscriptions runs only when the clock is advanced.
 */
#include "app/desktop/desktop_feed_hooks.h"
#include "app/orders/depth_panel_feed.h"
#include "app/watch/watch_controller.h"
#include "app/workspace/desktop_workspace_controller.h"
#include "fake_watch_api.h"
#include "watch_fixtures.h"

#include <QAbstractItemModelTester>
#include <QtTest>

using namespace app::watch;
using F = QuoteField;

namespace {
// Names become "OGDC Ltd" and so on. The order of the pairs is kept.
SymbolMaster masterWith(const QList<QPair<QString, QString>>& marketSymbols) {
    SymbolMaster m;
    SymbolListEntity list;
    list.success = true;
    for (const auto& [market, symbol] : marketSymbols)
        list.symbols.append({market, symbol, symbol + " Ltd", "", "", "", "NO", "", "N"});
    m.setSymbolList(list);
    return m;
}

// Member order matters: the store is built over the API, notifier and clock, and the controller
// over the store, master list and feed, so each must be declared after what it uses. Destruction
// then runs the other way round.
struct Fixture {
    FakeWatchApi api;
    FakeNotifier notifier;
    engine::FakeClock clock;
    FakeFeed feed;
    // OGDC is listed in both markets, LUCK only under FUT and the rest only under REG; the tests
    // that look up a market for a bare symbol rely on this.
    SymbolMaster master = masterWith({{"REG", "OGDC"},
                                      {"REG", "PPL"},
                                      {"REG", "HUBC"},
                                      {"FUT", "OGDC"},
                                      {"FUT", "LUCK"},
                                      {"REG", "ENGRO"}});
    watch_test::StoreOverApi store{api, notifier, clock};
    WatchController controller{clock, store, master, feed, [](const QString&) {}};
    // The three testers stay attached through each test, and in QtTest mode a breach of the model
    // rules by any grid fails the running test.
    QAbstractItemModelTester tester{&controller.model(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest};
    QAbstractItemModelTester upperTester{&controller.upperCapModel(),
                                         QAbstractItemModelTester::FailureReportingMode::QtTest};
    QAbstractItemModelTester lowerTester{&controller.lowerLockModel(),
                                         QAbstractItemModelTester::FailureReportingMode::QtTest};
    // Bare symbols, without a market, that something else on screen still shows. Their feed
    // subscription must not be released when the watch grid drops them.
    QSet<QString> shared;
    Fixture() {
        loadServerLists(store, api);
        // The provider reads the set when it is called, so a test can assign it at any time. It
        // captures this, so a Fixture must stay where it was built.
        controller.setSharedSymbolsProvider([this]() { return shared; });
    }
    // Sets one list, shows it and then forgets the saves and feed calls this caused, so later
    // counts start from zero.
    void favourites(const QStringList& keys) {
        store.setGroups({{"Watchlist 1", keys}});
        api.puts.clear();
        controller.showSelectedList();
        feed.clear();
    }
    // Decodes the body of the newest save, so it checks what would reach the server and not just
    // the store's memory. At least one save must have been made, since last() needs an entry.
    QStringList storedKeys() const {
        const auto g =
            decodeWatchListGroups(api.puts.last().second.value("user_fav_list").toString(), {});
        return g->isEmpty() ? QStringList() : g->first().keys;
    }
    // Rows are named S000, S001 and so on, so the number in a key equals its row: row 17 is
    // REG_S017. Clearing the feed does not stop the settle timer that the quote list started.
    void browse(int rows) { // a browsing tab filled by its feed list
        controller.setSelectedTab(WatchController::Shariah);
        QList<QuoteTick> quotes;
        for (int i = 0; i < rows; ++i)
            quotes.append(
                pricedQuote("REG", QStringLiteral("S%1").arg(i, 3, 10, QChar('0')), "10.00"));
        controller.mergeWatchListQuotes(quotes);
        feed.clear();
    }
};
} // namespace

class TestWatchController : public QObject {
    Q_OBJECT
private slots:
    void favouriteRowsFollowTheList();
    void reloadRowsAfresh();
    void terminalHooksAgreeWithThePanels();
    void startLoadsListsAndSubscribes();
    void ticksUpdateKnownRowsOnly();
    void tickBatchShownOnEveryGridAtOnce();
    void quoteListsAppendOrMergeAndResort();
    void resortDroppedWhileScrolling();
    void visibleRange();
    void visibleRowDiffAfterSettle();
    void visibleRowsRetryAndStayQuietOnFavourite();
    void cardSparklineAndFlash();
    void capWatchSubscribesAndRebuilds();
    void capWatchTicksAndResort();
    void typeOverRowReplacesSymbol();
    void typedEditsThatChangeNothing_data();
    void typedEditsThatChangeNothing();
    void clearingSymbolRemovesRow();
    void blankRowAddsListedSymbolsOnly();
    void reorderSavesShownOrder();
    void removePairsAndClearList();
    void editsSavedAndRestored();
};

void TestWatchController::reloadRowsAfresh() {
    Fixture f;
    f.favourites({"REG_OGDC", "REG_PPL"});
    f.shared = {"PPL"}; // an order ticket shows it
    f.controller.reloadWatchRows();
    // PPL is not released because the ticket still needs it, yet the new subscription names both
    // rows.
    QCOMPARE(f.feed.unsubscribed, (QList<QStringList>{{"REG_OGDC"}}));
    QCOMPARE(f.feed.subscribed.size(), 1);
    QCOMPARE(f.feed.subscribed.first().second, (QStringList{"REG_OGDC", "REG_PPL"}));
    QCOMPARE(f.controller.quoteRows().size(), 2);
    // A hidden panel released its rows already: the rows are rebuilt and nothing is sent.
    f.controller.setPanelVisible(false);
    // Hiding the panel sends its own release, which has to be cleared before checking that the
    // reload sends nothing.
    f.feed.clear();
    f.controller.reloadWatchRows();
    QVERIFY(f.feed.unsubscribed.isEmpty());
    QVERIFY(f.feed.subscribed.isEmpty());
    QCOMPARE(f.controller.quoteRows().size(), 2);
    // A browsing tab is emptied and asks its feed list again.
    f.controller.setPanelVisible(true);
    f.browse(3);
    f.controller.reloadWatchRows();
    QCOMPARE(f.controller.quoteRows().size(), 0);
    QCOMPARE(f.feed.messages.size(), 1);
}

// Two routes lead to the same subscription, the workspace's hooks and the panel's own switch.
// Whichever comes second must find the work done, or the feed would be sent the request twice.
void TestWatchController::terminalHooksAgreeWithThePanels() {
    Fixture f;
    f.favourites({"REG_OGDC"});
    engine::PreferenceStore prefs;
    app::workspace::WorkspaceEnvironment env;
    env.prefs = &prefs;
    env.clock = &f.clock;
    // The environment holds plain pointers, so the preferences and the clock must outlive the
    // workspace.
    app::workspace::DesktopWorkspaceController ws(env);
    // The last value tells whether a panel starts shown: the first toggle of "2" hides it, while
    // that of "3" shows it.
    ws.setPanels({{"2", 0, 0, 400, 300, 0xFF000000, "Market Watch", true},
                  {"3", 400, 0, 400, 300, 0xFF000000, "Market Depth By Order", false}});
    QStringList depthSent;
    app::orders::DepthPanelFeed depth([&depthSent](const QString& text) {
        depthSent << text;
        return true;
    });
    depth.setKey(app::orders::DepthPanelFeed::ByOrder, "REG_OGDC");
    // The hooks get callables that return the controller and the depth feed, not the objects
    // themselves.
    app::desktop::TerminalFeedHooks hooks(
        ws, [&f] { return &f.controller; }, [&depth] { return &depth; });
    ws.setPanelFeedHooks(&hooks);

    // Depth: the workspace's step and the panel's own switch subscribe once between them.
    ws.togglePanel("3");
    QCOMPARE(depthSent.size(), 1);
    // The workspace's toggle has already made this feed active, so the call adds no message.
    depth.setActive(app::orders::DepthPanelFeed::ByOrder, true);
    hooks.resubscribeDepthPanels(true, false); // the panel is still shown: nothing goes
    QCOMPARE(depthSent.size(), 1);
    ws.togglePanel("3");
    depth.setActive(app::orders::DepthPanelFeed::ByOrder, false);
    // Hiding adds one message, sent by the toggle; the panel's own switch after it adds none.
    QCOMPARE(depthSent.size(), 2);

    // Watch: hiding releases once, showing subscribes once, whoever moves first.
    ws.togglePanel("2");
    // The toggle has already released the row, so this second hide leaves the count at one.
    f.controller.setPanelVisible(false);
    QCOMPARE(f.feed.unsubscribed.size(), 1);
    ws.togglePanel("2");
    f.controller.setPanelVisible(true);
    QCOMPARE(f.feed.subscribed.size(), 1);

    f.controller.searchWatchGrid("OG");
    hooks.clearWatchSearch();
    QCOMPARE(f.controller.searchText(), QString());
}

void TestWatchController::favouriteRowsFollowTheList() {
    Fixture f;
    // The same symbol in two markets makes two rows, because a row is known by market and symbol
    // together.
    f.store.setGroups({{"A", {"REG_OGDC", "FUT_OGDC"}}});
    f.controller.showSelectedList();
    QCOMPARE(f.controller.quoteRows().size(), 2);
    QCOMPARE(f.controller.quoteRows().first().get(F::symbolName), QString("OGDC Ltd"));
    QCOMPARE(f.controller.model().rowCount(), 3); // plus the blank row
    // The whole list goes out in one subscription, in list order.
    QCOMPARE(f.feed.subscribed.last(),
             (QPair<QString, QStringList>("wl", {"REG_OGDC", "FUT_OGDC"})));
    f.feed.clear();
    f.controller.setPanelVisible(false); // hidden panels do no work
    QCOMPARE(f.feed.unsubscribed.last(), QStringList({"REG_OGDC", "FUT_OGDC"}));
}

void TestWatchController::startLoadsListsAndSubscribes() {
    Fixture f;
    // The first entry carries quote marks inside its JSON text, and loading strips them to give
    // REG_PPL. The second has no market part.
    f.api.replies["/priv/user/preference?propertyName=user_fav_list"] =
        QJsonObject{{"success", true},
                    {"data", R"({"favorites":[{"name":"Mine","list":["\"REG_PPL\"","OGDC"]}]})"},
                    {"execTime", 0},
                    {"errCode", 0}};
    // Waits for the coroutine to finish, so the checks below see the loaded list.
    QCoro::waitFor(f.controller.start());
    QCOMPARE(f.controller.model().rowKeys(), QStringList{"REG_PPL"}); // the bare "OGDC" is dropped
    QCOMPARE(f.feed.subscribed.last(), (QPair<QString, QStringList>("wl", {"REG_PPL"})));
    f.feed.clear();
    // When the symbol list arrives the shown rows are subscribed again, even though their keys are
    // the same.
    f.controller.onSymbolListLoaded();
    QCOMPARE(f.feed.subscribed.last(), (QPair<QString, QStringList>("wl", {"REG_PPL"})));
    QCOMPARE(f.controller.quoteRows().first().get(F::symbolName), QString("PPL Ltd"));
}

void TestWatchController::ticksUpdateKnownRowsOnly() {
    Fixture f;
    f.favourites({"REG_OGDC", "FUT_OGDC"});
    const int rows = f.controller.model().rowCount();
    // One tick has no row and the other shares its symbol with REG_OGDC but not its market; only
    // FUT_OGDC may change.
    f.controller.applyTicks(
        {pricedQuote("REG", "LUCK", "9.00"), pricedQuote("FUT", "OGDC", "7.00")});
    QCOMPARE(f.controller.model().rowCount(), rows); // ticks never add rows
    QCOMPARE(f.controller.findWatchRowIndex("REG", "LUCK"), -1);
    QCOMPARE(f.controller.quoteRows().at(0).get(F::lastTradePrice), QString()); // REG untouched
    QCOMPARE(f.controller.quoteRows().at(1).get(F::lastTradePrice), QString("7.00"));
    // The grid row is looked up by key, since a sorted grid need not follow the order of
    // quoteRows().
    const int futRow = f.controller.model().rowOfKey("FUT_OGDC");
    QCOMPARE(f.controller.model()
                 .data(f.controller.model().index(futRow, watchColumnOf(F::lastTradePrice)))
                 .toString(),
             QString("7.00"));
}

void TestWatchController::tickBatchShownOnEveryGridAtOnce() {
    Fixture f;
    f.favourites({"REG_OGDC", "REG_PPL"});
    // Lets notices still pending from the setup go out before the spy is attached, so that it
    // records only the batch.
    f.clock.advance(1000);
    QSignalSpy mainChanged(&f.controller.model(), &QAbstractItemModel::dataChanged);
    f.controller.applyTicks({pricedQuote("REG", "OGDC", "9.00")});
    QVERIFY(!mainChanged.isEmpty()); // no further 40 ms behind the feed's batch
    QVERIFY(!f.controller.model().isNotifyPending());
    // The Capwatch tab's two grids, from the feed's batch as the terminal delivers it.
    f.controller.setSelectedTab(WatchController::Capwatch);
    f.controller.setCapWatchSets({{"OGDC", "PPL"}, {"OGDC"}});
    f.controller.mergeWatchListQuotes(
        {pricedQuote("REG", "OGDC", "9.00"), pricedQuote("REG", "PPL", "8.00")});
    // Also gives the delayed rebuild time to fill both grids; until then they have no rows that a
    // tick could change.
    f.clock.advance(1000);
    QSignalSpy upperChanged(&f.controller.upperCapModel(), &QAbstractItemModel::dataChanged);
    QSignalSpy lowerChanged(&f.controller.lowerLockModel(), &QAbstractItemModel::dataChanged);
    // A single tick changes the data but holds the notice back until endTickBatch(), whereas
    // applyTicks() above ends its own batch. OGDC is in both sets, so both grids must report.
    f.controller.applyTick(pricedQuote("REG", "OGDC", "7.00"));
    QCOMPARE(upperChanged.size() + lowerChanged.size(), 0);
    f.controller.endTickBatch();
    QVERIFY(!upperChanged.isEmpty());
    QVERIFY(!lowerChanged.isEmpty());
}

void TestWatchController::quoteListsAppendOrMergeAndResort() {
    Fixture f;
    f.browse(3);
    WatchGridModel& m = f.controller.model();
    QCOMPARE(m.rowCount(), 3); // no blank row off the Favourite tab
    m.sort(watchColumnOf(F::lastTradePrice), Qt::DescendingOrder);
    QSignalSpy reset(&m, &QAbstractItemModel::modelReset);
    QSignalSpy layout(&m, &QAbstractItemModel::layoutChanged);
    // Known instruments: cells only, no flash, re-sorted 350 ms later.
    f.controller.mergeWatchListQuotes({pricedQuote("REG", "S002", "99.00")});
    QCOMPARE(reset.size(), 0);
    QCOMPARE(m.data(m.index(m.rowOfKey("REG_S002"), watchColumnOf(F::lastTradePrice)),
                    WatchGridModel::FlashRole),
             0);
    // At 99.00 the row belongs first under this sort, but it stays where it was until the delayed
    // sort runs.
    QVERIFY(m.rowOfKey("REG_S002") != 0);
    // Stopping at 349 ms and then adding 1 fixes the delay at exactly 350 ms.
    f.clock.advance(349);
    QCOMPARE(layout.size(), 0);
    f.clock.advance(1);
    QCOMPARE(layout.size(), 1);
    QCOMPARE(m.rowOfKey("REG_S002"), 0);
    // A tick never re-sorts.
    f.controller.applyTick(pricedQuote("REG", "S001", "500.00"));
    f.clock.advance(1000);
    QCOMPARE(layout.size(), 1);
    // S001 now has the highest price at 500.00 and still keeps its place, so rows do not jump
    // about with each tick.
    QVERIFY(m.rowOfKey("REG_S001") != 0);
    // A new instrument appends a row and rebuilds at once, keeping the sort.
    f.controller.mergeWatchListQuotes({pricedQuote("REG", "NEW", "1000.00")});
    QCOMPARE(reset.size(), 1);
    QCOMPARE(m.rowCount(), 4);
    // The reset sorts as it rebuilds: 1000.00 beats the 500.00 of S001, so the new row is on top
    // without waiting.
    QCOMPARE(m.rowOfKey("REG_NEW"), 0);
}

void TestWatchController::resortDroppedWhileScrolling() {
    Fixture f;
    f.browse(3);
    WatchGridModel& m = f.controller.model();
    m.sort(watchColumnOf(F::lastTradePrice), Qt::DescendingOrder);
    QSignalSpy layout(&m, &QAbstractItemModel::layoutChanged);
    // The mark must come before the quotes: the interaction lasts 400 ms, so it is still open when
    // the sort falls due at 350 ms.
    f.controller.markWatchGridInteraction();
    f.controller.mergeWatchListQuotes({pricedQuote("REG", "S002", "99.00")});
    f.clock.advance(350);
    QCOMPARE(layout.size(), 0); // dropped, not deferred
    f.clock.advance(1000);
    QCOMPARE(layout.size(), 0);
    QVERIFY(!m.isInteracting()); // the settle ended the interaction
}

void TestWatchController::visibleRange() {
    using V = VisibleRowSubscriber;
    // The values are row height, scroll offset and view height, and the end is exclusive. Rows 400
    // / 20 = 20 up to 700 / 20 = 35 are in view; three spare rows on each side give 17 to 38.
    QCOMPARE(V::visibleRange(500, {20, 400, 300}), (QPair<int, int>(17, 38)));
    // At the top the three spare rows above are cut off at 0; below, 15 + 3 = 18.
    QCOMPARE(V::visibleRange(500, {20, 0, 300}), (QPair<int, int>(0, 18)));
    // With only 20 rows the end, 30 + 3 = 33, is cut to 20, while the start is 15 - 3 = 12.
    QCOMPARE(V::visibleRange(20, {20, 300, 300}), (QPair<int, int>(12, 20)));
    // A row height of 0 gives an empty range and no division by zero.
    QCOMPARE(V::visibleRange(500, {0, 400, 300}), (QPair<int, int>(0, 0)));
}

void TestWatchController::visibleRowDiffAfterSettle() {
    Fixture f;
    f.browse(500);
    f.controller.setViewport({20, 400, 300});
    f.clock.advance(400); // the settle armed by the quote list
    QCOMPARE(f.feed.subscribed.size(), 1);
    QCOMPARE(f.feed.subscribed[0].first, QString("wl"));
    // The range 17 to 38 excludes its end, so 21 keys go out, S017 to S037.
    QCOMPARE(f.feed.subscribed[0].second.size(), 21);
    QCOMPARE(f.feed.subscribed[0].second.first(), QString("REG_S017"));
    QCOMPARE(f.feed.subscribed[0].second.last(), QString("REG_S037"));
    f.feed.clear();

    // Scrolling: nothing until 400 ms after the last interaction mark.
    f.shared = {"S018"}; // shown elsewhere: stays subscribed
    // Two rows further down: 440 / 20 - 3 = 19 and 740 / 20 + 3 = 40.
    f.controller.setViewport({20, 440, 300});
    f.controller.markWatchGridInteraction();
    f.clock.advance(300);
    // The second mark starts the 400 ms again, so the 300 ms already waited do not count.
    f.controller.markWatchGridInteraction();
    f.clock.advance(399);
    QVERIFY(f.feed.subscribed.isEmpty() && f.feed.unsubscribed.isEmpty());
    f.clock.advance(1);
    // rows 19..40 now: 17 leaves, 18 leaves but is shared, 38..39 come in.
    QCOMPARE(f.feed.unsubscribed, QList<QStringList>{{"REG_S017"}});
    QCOMPARE(f.feed.subscribed.size(), 1);
    // Only the rows that came into range are sent; those subscribed before are not repeated.
    QCOMPARE(f.feed.subscribed[0].second, QStringList({"REG_S038", "REG_S039"}));
    // S018 is out of range but was not released, so it must stay in the record of subscribed keys.
    QVERIFY(f.controller.visibleRows().subscribedKeys().contains("REG_S018"));
}

void TestWatchController::visibleRowsRetryAndStayQuietOnFavourite() {
    Fixture f;
    f.browse(50);
    f.controller.setViewport({0, 0, 300}); // no row height yet: nothing in view
    f.clock.advance(400);
    QVERIFY(f.feed.subscribed.isEmpty());
    QVERIFY(f.controller.visibleRows().isPending()); // retried every 200 ms
    // Now there is something to show, and the next retry picks it up without a scroll: 100 / 20 =
    // 5 rows in view plus 3 spare below make 8.
    f.controller.setViewport({20, 0, 100});
    f.clock.advance(200);
    QCOMPARE(f.feed.subscribed.size(), 1);
    QCOMPARE(f.feed.subscribed[0].second.size(), 8);

    f.feed.clear();
    f.controller.setPanelVisible(false);
    f.controller.setPanelVisible(true);
    f.feed.clear();
    // The panel is hidden again and a pass is then asked for directly, so it is the pass itself
    // that has to check visibility, not just its timer.
    f.controller.setPanelVisible(false);
    f.controller.visibleRows().subscribeVisibleRows();
    QVERIFY(f.feed.subscribed.isEmpty()); // hidden panel: nothing

    Fixture fav;
    fav.favourites({"REG_OGDC"});
    fav.controller.setViewport({20, 0, 300});
    // Neither the settle after an interaction nor a direct call may send here, or keys already
    // subscribed with the list would be sent twice.
    fav.controller.markWatchGridInteraction();
    fav.clock.advance(1000);
    fav.controller.visibleRows().subscribeVisibleRows();
    QVERIFY(fav.feed.subscribed.isEmpty()); // the Favourite tab subscribes its whole list
}

void TestWatchController::cardSparklineAndFlash() {
    Fixture f;
    f.favourites({"REG_OGDC"});
    f.controller.applyTick(pricedQuote("REG", "OGDC", "10.00"));
    QVERIFY(f.controller.sparkline("OGDC").isEmpty()); // classic style keeps no history
    f.controller.setModernStyle(true);
    f.controller.applyTick(pricedQuote("REG", "OGDC", "11.00"));
    // The history starts with 10.0 although that tick came in classic style: it was the row's
    // price before the first modern tick.
    QCOMPARE(f.controller.sparkline("OGDC"), QList<double>({10.0, 11.0}));
    const auto flash = f.controller.cardFlash("OGDC");
    QVERIFY(flash.up);
    // The flash is stored as an end time, 2000 ms ahead of the clock, and not as a running timer.
    QCOMPARE(flash.untilMs, f.clock.now().toMSecsSinceEpoch() + 2000);
    // A price of 0 reaches the row but not the history, which would otherwise show a false drop.
    f.controller.applyTick(pricedQuote("REG", "OGDC", "0")); // no price: no point
    QCOMPARE(f.controller.sparkline("OGDC").size(), 2);
    // Longer than the 2000 ms flash, so an end time in the future could only come from the next
    // tick.
    f.clock.advance(3000);
    f.controller.applyTick(pricedQuote("REG", "OGDC", "11.00")); // from the zero row: no flash
    QCOMPARE(f.controller.sparkline("OGDC").size(), 3);
    QVERIFY(f.controller.cardFlash("OGDC").untilMs < f.clock.now().toMSecsSinceEpoch());
    // Prices run from 12 to 56. With the 3 points already held that makes 48, so the oldest 8 are
    // dropped to keep 40.
    for (int i = 0; i < 45; ++i)
        f.controller.applyTick(pricedQuote("REG", "OGDC", QString::number(12 + i)));
    QCOMPARE(f.controller.sparkline("OGDC").size(), 40);
    QCOMPARE(f.controller.sparkline("OGDC").last(), 56.0);
    f.clock.advance(5000);
    // The price falls from 56 to 50 by way of a list: the history gains a point, but no flash
    // starts.
    f.controller.mergeWatchListQuotes({pricedQuote("REG", "OGDC", "50.00")}); // lists never flash
    QVERIFY(f.controller.cardFlash("OGDC").untilMs < f.clock.now().toMSecsSinceEpoch());
    QCOMPARE(f.controller.sparkline("OGDC").last(), 50.0);
}

void TestWatchController::capWatchSubscribesAndRebuilds() {
    Fixture f;
    // The first set fills the upper grid and the second the lower one.
    f.controller.setCapWatchSets({{"LUCK", "ZZZ"}, {"OGDC"}}); // not on the tab: stored only
    QVERIFY(f.feed.subscribed.isEmpty());
    // Entering the tab subscribes the stored sets, both in one request.
    f.controller.setSelectedTab(WatchController::Capwatch);
    // LUCK is listed only under FUT, ZZZ nowhere (REG), OGDC under REG first.
    QCOMPARE(f.feed.subscribed.last(),
             (QPair<QString, QStringList>("wl", {"FUT_LUCK", "REG_ZZZ", "REG_OGDC"})));
    f.controller.mergeWatchListQuotes({pricedQuote("FUT", "LUCK", "5.00"),
                                       pricedQuote("REG", "OGDC", "9.00"),
                                       pricedQuote("REG", "ZZZ", "1.00")});
    // The quotes are in but the grids are still empty: their rebuild waits 300 ms, so quotes
    // arriving close together cost one rebuild.
    QCOMPARE(f.controller.upperCapModel().rowCount(), 0);
    f.clock.advance(300);
    QCOMPARE(f.controller.upperCapModel().rowKeys(), QStringList({"FUT_LUCK", "REG_ZZZ"}));
    QCOMPARE(f.controller.lowerLockModel().rowKeys(), QStringList{"REG_OGDC"});
    QCOMPARE(f.controller.model().rowCount(), 0); // the main grid stays empty on Capwatch
    // An empty load sends nothing and still rebuilds.
    f.feed.clear();
    f.controller.setCapWatchSets({});
    QVERIFY(f.feed.subscribed.isEmpty());
    f.clock.advance(300);
    QCOMPARE(f.controller.upperCapModel().rowCount(), 0);
}

void TestWatchController::capWatchTicksAndResort() {
    Fixture f;
    f.controller.setSelectedTab(WatchController::Capwatch);
    f.controller.setCapWatchSets({{"OGDC", "PPL"}, {"OGDC"}});
    f.controller.mergeWatchListQuotes(
        {pricedQuote("REG", "OGDC", "9.00"), pricedQuote("REG", "PPL", "8.00")});
    f.clock.advance(300);
    WatchGridModel& upper = f.controller.upperCapModel();
    upper.sort(watchColumnOf(F::lastTradePrice), Qt::AscendingOrder);
    // PPL at 8.00 comes before OGDC at 9.00.
    QCOMPARE(upper.rowKeys(), QStringList({"REG_PPL", "REG_OGDC"}));
    QSignalSpy layout(&upper, &QAbstractItemModel::layoutChanged);
    f.controller.applyTick(pricedQuote("REG", "OGDC", "7.00")); // in both sets: both grids
    QCOMPARE(f.controller.lowerLockModel()
                 .data(f.controller.lowerLockModel().index(0, watchColumnOf(F::lastTradePrice)))
                 .toString(),
             QString("7.00"));
    f.clock.advance(100);
    f.controller.applyTick(pricedQuote("REG", "OGDC", "6.00"));
    // The second tick came at 100 ms, and 100 + 250 = 350, so it did not restart the wait. Unlike
    // the main grid, the cap grids do sort again after ticks.
    f.clock.advance(250); // 350 ms after the first change, once
    QCOMPARE(layout.size(), 1);
    // The sort uses the newest price, 6.00, which puts OGDC ahead of PPL at 8.00.
    QCOMPARE(upper.rowKeys(), QStringList({"REG_OGDC", "REG_PPL"}));
    f.clock.advance(1000);
    QCOMPARE(layout.size(), 1);
}

void TestWatchController::typeOverRowReplacesSymbol() {
    Fixture f;
    f.favourites({"REG_OGDC", "REG_PPL"});
    f.shared = {};
    WatchGridModel& m = f.controller.model();
    const QModelIndex sym = m.index(m.rowOfKey("REG_PPL"), watchColumnOf(F::symbolCode));
    // The typed text is trimmed and put in upper case, and the market comes from the master list,
    // so "hubc " becomes REG_HUBC in the slot PPL had.
    QVERIFY(m.setData(sym, "hubc "));
    QCOMPARE(f.store.selectedKeys(), QStringList({"REG_OGDC", "REG_HUBC"}));
    QCOMPARE(f.storedKeys(), QStringList({"REG_OGDC", "REG_HUBC"}));
    // Only the new key is subscribed and only the old one released; REG_OGDC is left alone.
    QCOMPARE(f.feed.subscribed.last(), (QPair<QString, QStringList>("wl", {"REG_HUBC"})));
    QCOMPARE(f.feed.unsubscribed.last(), QStringList{"REG_PPL"});
    QCOMPARE(m.rowKeys(), QStringList({"REG_OGDC", "REG_HUBC"}));
    // A symbol listed only in the futures market takes that market; the old one is shared.
    f.shared = {"HUBC"};
    f.feed.clear();
    QVERIFY(m.setData(m.index(m.rowOfKey("REG_HUBC"), watchColumnOf(F::symbolCode)), "LUCK"));
    QCOMPARE(f.store.selectedKeys(), QStringList({"REG_OGDC", "FUT_LUCK"}));
    // HUBC left the list but is still shown elsewhere, so nothing is released.
    QVERIFY(f.feed.unsubscribed.isEmpty());
}

void TestWatchController::typedEditsThatChangeNothing_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("reveals");
    QTest::newRow("same symbol in lower case") << "ogdc" << false;
    // Typing a symbol that has its own row points the user to that row and makes no duplicate.
    QTest::newRow("symbol already listed") << "PPL" << true;
    QTest::newRow("unlisted symbol") << "NOPE" << false;
}

void TestWatchController::typedEditsThatChangeNothing() {
    QFETCH(QString, typed);
    QFETCH(bool, reveals);
    Fixture f;
    f.favourites({"REG_OGDC", "REG_PPL"});
    QSignalSpy revealed(&f.controller, &WatchController::revealSymbol);
    WatchGridModel& m = f.controller.model();
    // The model accepts the edit even when nothing comes of it, so the return value does not tell
    // whether the list changed.
    QVERIFY(m.setData(m.index(0, watchColumnOf(F::symbolCode)), typed));
    QCOMPARE(f.store.selectedKeys(), QStringList({"REG_OGDC", "REG_PPL"}));
    QVERIFY(f.api.puts.isEmpty());
    QVERIFY(f.feed.subscribed.isEmpty() && f.feed.unsubscribed.isEmpty());
    QCOMPARE(revealed.size(), reveals ? 1 : 0);
    // The cell shows the stored symbol again and not the typed text.
    QCOMPARE(m.data(m.index(0, watchColumnOf(F::symbolCode))).toString(), QString("OGDC"));
}

void TestWatchController::clearingSymbolRemovesRow() {
    Fixture f;
    f.favourites({"REG_OGDC", "REG_PPL"});
    WatchGridModel& m = f.controller.model();
    // Blanks trim to an empty symbol, which removes the row from the list, saves the list and
    // releases the key.
    QVERIFY(m.setData(m.index(m.rowOfKey("REG_OGDC"), watchColumnOf(F::symbolCode)), "  "));
    QCOMPARE(f.store.selectedKeys(), QStringList{"REG_PPL"});
    QCOMPARE(f.storedKeys(), QStringList{"REG_PPL"});
    QCOMPARE(f.feed.unsubscribed.last(), QStringList{"REG_OGDC"});
    QCOMPARE(m.rowKeys(), QStringList{"REG_PPL"});
}

void TestWatchController::blankRowAddsListedSymbolsOnly() {
    Fixture f;
    f.controller.showSelectedList(); // no list yet: an empty grid with its blank row
    WatchGridModel& m = f.controller.model();
    QCOMPARE(m.rowCount(), 1);
    // An unlisted symbol must not even create a list, although the model returns true.
    QVERIFY(m.setData(m.index(0, watchColumnOf(F::symbolCode)), "nope"));
    QVERIFY(f.store.groups().isEmpty());
    QVERIFY(m.setData(m.index(0, watchColumnOf(F::symbolCode)), " engro"));
    // With no list to add to, the first listed symbol creates one under this name.
    QCOMPARE(f.store.groups().first().name, QString("Favourite"));
    QCOMPARE(f.store.selectedKeys(), QStringList{"REG_ENGRO"});
    // rowKeys() leaves out the blank row, which is still there as row 1.
    QCOMPARE(m.rowKeys(), QStringList{"REG_ENGRO"});
    QVERIFY(m.hasBlankRow());
    QCOMPARE(m.data(m.index(1, watchColumnOf(F::symbolCode))).toString(),
             WatchGridModel::kAddSymbolText);
    QCOMPARE(f.feed.subscribed.last(), (QPair<QString, QStringList>("wl", {"REG_ENGRO"})));
    QCOMPARE(f.storedKeys(), QStringList{"REG_ENGRO"});
}

void TestWatchController::reorderSavesShownOrder() {
    Fixture f;
    f.favourites({"REG_OGDC", "REG_PPL", "REG_HUBC"});
    WatchGridModel& m = f.controller.model();
    // Qt counts the target before the move, so 3 means in front of the blank row, which puts OGDC
    // after HUBC.
    QVERIFY(m.moveRow({}, 0, {}, 3));
    QCOMPARE(f.store.selectedKeys(), QStringList({"REG_PPL", "REG_HUBC", "REG_OGDC"}));
    QCOMPARE(f.storedKeys(), QStringList({"REG_PPL", "REG_HUBC", "REG_OGDC"}));
    // The controller's own rows must follow the same order as the grid and the saved list.
    QCOMPARE(f.controller.quoteRows().first().symbolCode(), QString("PPL"));
    QVERIFY(m.hasBlankRow());
    // Keys not shown stay in their slots.
    const QStringList r = reorderToShownOrder<QString>(
        {"A", "B", "C", "D"}, [](const QString& s) { return s; }, {"D", "B"});
    QCOMPARE(r, QStringList({"A", "D", "C", "B"}));
    // Off the Favourite tab a drag is undone.
    f.controller.setSelectedTab(WatchController::Shariah);
    f.api.puts.clear();
    f.controller.onWatchRowsReordered({"REG_HUBC"});
    QVERIFY(f.api.puts.isEmpty());
}

void TestWatchController::removePairsAndClearList() {
    Fixture f;
    f.favourites({"REG_OGDC", "REG_PPL", "REG_HUBC"});
    f.shared = {"PPL"};
    // Pairs are trimmed and matched in any case, so the second one counts; NOTIN is not on the
    // list and does not, hence 2.
    QCOMPARE(f.controller.removeWatchPairsFromList(
                 {{"REG", "OGDC"}, {" reg", "ppl "}, {"REG", "NOTIN"}}),
             2);
    QCOMPARE(f.feed.unsubscribed, QList<QStringList>{{"REG_OGDC"}}); // PPL is shared
    QCOMPARE(f.api.puts.size(), 1);                                  // saved once
    QCOMPARE(f.storedKeys(), QStringList{"REG_HUBC"});
    // Returns how many rows went; a second call on the emptied list returns 0.
    QCOMPARE(f.controller.clearSelectedWatchList(), 1);
    QCOMPARE(f.store.groups().size(), 1); // the list itself stays
    QVERIFY(f.store.selectedKeys().isEmpty());
    QCOMPARE(f.storedKeys(), QStringList());
    QCOMPARE(f.controller.clearSelectedWatchList(), 0);
    // Only the blank row is left.
    QCOMPARE(f.controller.model().rowCount(), 1);
}

void TestWatchController::editsSavedAndRestored() {
    Fixture f;
    f.favourites({"REG_OGDC"});
    WatchGridModel& m = f.controller.model();
    // The last row is the blank one, and after PPL is added a new blank row takes its place, so
    // the same expression works again for the next edit.
    m.setData(m.index(m.rowCount() - 1, watchColumnOf(F::symbolCode)), "PPL");
    m.setData(m.index(m.rowCount() - 1, watchColumnOf(F::symbolCode)), "UNLISTED");
    // The unlisted entry added nothing, so row 1 is PPL, and moving it to 0 puts it before OGDC.
    m.moveRow({}, 1, {}, 0);
    // What the server holds comes back in the next session as it was left.
    FakeWatchApi api2;
    api2.replies["/priv/user/preference?propertyName=user_fav_list"] =
        QJsonObject{{"success", true},
                    {"data", f.api.puts.last().second.value("user_fav_list")},
                    {"execTime", 0},
                    {"errCode", 0}};
    WatchListStore store2(watch_test::favouriteLoadsOver(api2), f.notifier, f.clock,
                          {"/pub", "/priv", ""}, nullptr, [](const QString&) {});
    QCoro::waitFor(store2.load());
    QCOMPARE(store2.selectedKeys(), QStringList({"REG_PPL", "REG_OGDC"}));
    // The second controller shares the clock, master list and feed but no list state with the
    // first, so its rows can only come from the reloaded store.
    WatchController c2(f.clock, store2, f.master, f.feed, [](const QString&) {});
    c2.showSelectedList();
    QCOMPARE(c2.model().rowKeys(), QStringList({"REG_PPL", "REG_OGDC"}));
}

QTEST_GUILESS_MAIN(TestWatchController)
#include "test_watch_controller.moc"
