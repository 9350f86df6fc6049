/*
 * Drives the market watch widgets the way a user would, with clicks, keys and context-menu events,
 * and checks what they show, emit and store. Most tests build a fixture, fill a watchlist through
 * it, put a view over the shared controller, then feed quotes and read the result back from the
 * view or the controller. Work that waits on time is released by advancing the fixture's clock by
 * the matching constant, while results that arrive through the event loop are polled with the QTRY
 * macros. Sizing, key and title rules are checked through functions that need no shown window.
 * Each test makes its own objects, so none depends on what another left behind.
 */
#include "app/connections/live_connections.h"
#include "app/core/app_instance.h"
#include "app/core/registry/service_registry.h"
#include "app/desktop/ui/market_watch_panel_body.h"
#include "app/desktop/ui/toolbar_symbol_search.h"
#include "app/watch/ui/capwatch_view.h"
#include "app/watch/ui/watch_card_view.h"
#include "app/watch/ui/watch_tab_strip.h"
#include "app/watch/ui/watch_theme_follower.h"
#include "app/watch/watch_row_reveal.h"
#include "app/watch/watch_selection.h"
#include "app/workspace/ui/menu_links.h"
#include "engine/api/plugins/simple_plugins.h"
#include "engine/api/preference_store.h"
#include "watch_menu_fixture.h"

#include <QAbstractItemModelTester>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

using namespace app::watch;
using app::desktop::ui::buildWatchPopupMenu;
using app::desktop::ui::MarketWatchPanelBody;
using app::ui_kit::columns::ColumnPrefs;

namespace {
// Members are initialised in declaration order, and each one here uses those above it, so the
// order matters: prefs first, then columnPrefs and appearance, which read prefs, then columns,
// which takes both. The clock comes from the base, which is built before any of them. signedIn
// writes the user id into prefs before ColumnPrefs is constructed over it.
struct ViewFixture : MenuFixture {
    engine::PreferenceStore prefs;
    ColumnPrefs columnPrefs{signedIn(prefs, "u1"), clock};
    WatchAppearance appearance{prefs};
    WatchColumnSettings columns{columnPrefs, appearance};
};

// Stands in for the platform's launcher: it accepts every URL and only records it, so a test can
// compare what would have been opened and no browser starts.
class FakeLauncher : public engine::UrlLauncherPlugin {
public:
    QList<QUrl> launched;
    bool canLaunch(const QUrl&) const override { return true; }
    bool launch(const QUrl& url) override {
        launched << url;
        return true;
    }
};

// Finds a menu entry by the value stored in its data, not by its visible text. Only the menu's own
// actions are searched, not submenus. A null result is a valid answer here: the analytics test
// reads it as "not offered".
QAction* actionWithValue(QMenu* menu, const QString& value) {
    for (QAction* a : menu->actions())
        if (a->data().toString() == value)
            return a;
    return nullptr;
}

// Sizes the widget before showing it, so its first layout already has the tested size. Returns
// false if the window is not exposed in time; callers wrap it in QVERIFY, because clicks and
// visual rectangles depend on a laid-out window.
bool shownAt(QWidget& w, QSize size) {
    w.resize(size);
    w.show();
    return QTest::qWaitForWindowExposed(&w);
}

// Saves a picture of the widget as name.png for looking at by eye. It does nothing unless the
// environment variable names a directory, so ordinary runs write no files.
void maybeSave(QWidget& w, const char* name) {
    const QString dir = qEnvironmentVariable("VELMORA_WATCH_GRAB_DIR");
    if (!dir.isEmpty())
        w.grab().save(dir + u'/' + QLatin1String(name) + QStringLiteral(".png"));
}
} // namespace

// Qt Test runs the private slots in the order declared here. A slot ending in _data is not a test
// of its own: it fills the table for the slot of the same name, which then runs once per row.
class TestWatchViews : public QObject {
    Q_OBJECT
private slots:
    void tabStripChoosesTabs();
    void capwatchViewShowsBothGrids();
    void capwatchSplitHeights_data();
    void capwatchSplitHeights();
    void cardViewPaintsRowsAndEmptyText();
    void cardListKeys_data();
    void cardListKeys();
    void cardListKeysMoveTheSelection();
    void popupMenuReportsTheChoice();
    void rowMenusOfferAnalyticsByUserLevel_data();
    void rowMenusOfferAnalyticsByUserLevel();
    void gridRightClickReportsRowAndSelection();
    void typingInTheBlankRowAddsTheSymbol();
    void aTapOnASymbolEditsItOnTheFavouriteTabOnly();
    void autoFitWidths_data();
    void autoFitWidths();
    void schemeFollowsAThemeSwitch();
    void cardHeaderTitlesAreNeverCutAtTheFront_data();
    void cardHeaderTitlesAreNeverCutAtTheFront();
    void toolbarSearchRevealsShownRowsOnly();
};

void TestWatchViews::tabStripChoosesTabs() {
    WatchTabStrip strip;
    // At its hinted size every segment lies inside the widget, so the click on the last one below
    // lands on it.
    strip.resize(strip.sizeHint());
    strip.show();
    QVERIFY(QTest::qWaitForWindowExposed(&strip));
    QCOMPARE(WatchTabStrip::tabLabels().size(), 8);
    QCOMPARE(strip.sizeHint().width(), 8 * strip.segmentWidth() + 6);
    QSignalSpy chosen(&strip, &WatchTabStrip::tabSelected);
    QTest::mouseClick(&strip, Qt::LeftButton, {}, strip.segmentRect(7).center());
    // takeFirst also removes the recorded signal. The isEmpty checks further down therefore speak
    // only of what happened since the last one was taken.
    QCOMPARE(chosen.takeFirst().at(0).toInt(), 7);
    QCOMPARE(strip.selectedIndex(), 7);
    QTest::keyClick(&strip, Qt::Key_Right); // already last: stays
    QVERIFY(chosen.isEmpty());
    QTest::keyClick(&strip, Qt::Key_Left);
    QCOMPARE(chosen.takeFirst().at(0).toInt(), 6);
    strip.setSelectedIndex(0); // the controller's tab: no new choice is announced
    QVERIFY(chosen.isEmpty());
    // The strip is now at tab 0, so Left has nowhere to go: it must neither wrap round to tab 7
    // nor announce tab 0 again.
    QTest::keyClick(&strip, Qt::Key_Left);
    QVERIFY(chosen.isEmpty());
    QTest::qWait(WatchTabStrip::kSlideMs + 50); // let the indicator arrive for the picture
    maybeSave(strip, "watch_tab_strip");
}

void TestWatchViews::capwatchViewShowsBothGrids() {
    ViewFixture f;
    f.lists({{"Watchlist 1", {"REG_OGDC"}}});
    CapWatchView view(f.controller, f.columns, f.appearance);
    view.resize(900, 600);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // The first set feeds the upper grid and the second the lower one. The quotes merged below
    // supply the prices for these symbols.
    f.controller.setCapWatchSets({{"OGDC", "PPL"}, {"HUBC"}});
    f.controller.setSelectedTab(WatchController::Capwatch);
    f.controller.mergeWatchListQuotes({pricedQuote("REG", "PPL", "90.00"),
                                       pricedQuote("REG", "OGDC", "110.00"),
                                       pricedQuote("REG", "HUBC", "80.00", "-8.00")});
    // The cap grids are rebuilt on a timer, not on each quote, so the titles and rows are read
    // only after the clock has passed the rebuild interval.
    f.clock.advance(WatchController::kCapRebuildMs);
    QCOMPARE(view.upperTitle(), QStringLiteral("Upper Capped: 2"));
    QCOMPARE(view.lowerTitle(), QStringLiteral("Lower Locked: 1"));
    QCOMPARE(view.upperGrid().model()->rowCount(), 2);
    // PPL was merged before OGDC, yet OGDC comes first: the row order does not follow the order in
    // which quotes arrive.
    QCOMPARE(view.upperGrid().gridModel().rowKeys(), (QStringList{"REG_OGDC", "REG_PPL"}));
    QCOMPARE(view.lowerGrid().model()->rowCount(), 1);
    // The cap grids offer no column menu, no editing and no row drag.
    QVERIFY(view.upperGrid().horizontalHeader()->contextMenuPolicy() != Qt::CustomContextMenu);
    QVERIFY(!(view.upperGrid().model()->flags(view.upperGrid().model()->index(0, 1)) &
              Qt::ItemIsEditable));
    QVERIFY(!view.lowerGrid().verticalHeader()->isVisible());
    // The halves split the height evenly at first.
    QCOMPARE(view.upperGrid().parentWidget()->height(),
             CapWatchView::upperHeightFor(view.height(), 0.5));
    QSignalSpy refresh(&view, &CapWatchView::refreshRequested);
    auto* button = view.findChild<QToolButton*>("capWatchRefresh");
    QVERIFY(button);
    button->click();
    QCOMPARE(refresh.size(), 1);
    QVERIFY(!view.progressRing()->isVisible());
    // Loading swaps the refresh button for the ring, and also disables the button. Both must be
    // undone when loading ends, or the user could not refresh again.
    view.setLoading(true);
    QVERIFY(!button->isEnabled());
    QVERIFY(!button->isVisible() && view.progressRing()->isVisible()); // the ring in its place
    view.setLoading(false);
    QVERIFY(button->isVisible() && !view.progressRing()->isVisible());
    maybeSave(view, "watch_capwatch");
}

// The expected heights fit a rule that sets 10 pixels aside and splits the rest, keeping 120 for
// each half where there is room. For 1000 at 0.5 that is 990 * 0.5 = 495.
void TestWatchViews::capwatchSplitHeights_data() {
    QTest::addColumn<int>("height");
    QTest::addColumn<double>("split");
    QTest::addColumn<int>("upper");
    // 190 pixels remain after the 10, too few for two halves of 120, so the minimum gives way and
    // each half gets 95.
    QTest::newRow("small view halves") << 200 << 0.5 << 95;
    QTest::newRow("even split") << 1000 << 0.5 << 495;
    // 990 * 0.9 would be 891, leaving 99 below. The upper half is held at 990 - 120 = 870 instead.
    QTest::newRow("leaves 120 below") << 1000 << 0.9 << 870;
    // 990 * 0.05 is about 49, which is raised to the minimum of 120.
    QTest::newRow("at least 120 above") << 1000 << 0.05 << 120;
}

void TestWatchViews::capwatchSplitHeights() {
    QFETCH(int, height);
    QFETCH(double, split);
    QFETCH(int, upper);
    QCOMPARE(CapWatchView::upperHeightFor(height, split), upper);
}

void TestWatchViews::cardViewPaintsRowsAndEmptyText() {
    ViewFixture f;
    f.lists({{"Watchlist 1", {}}});
    f.controller.setModernStyle(true);
    WatchCardModel model(f.controller, f.clock);
    // The tester checks the model's structure and signals on every later change and reports a
    // breach as a test failure. It is attached while the list is still empty so that the change
    // from no rows to three is covered too.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    WatchCardView view(f.controller, model, f.appearance);
    view.resize(1000, 400);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QCOMPARE(view.emptyText(), QStringLiteral("No symbols"));

    f.lists({{"Watchlist 1", {"REG_OGDC", "REG_PPL", "REG_HUBC"}}});
    // Adds the price limits, the day's range and both sides of the book to a basic quote. The bid
    // has to be set here because pricedQuote leaves it at "0".
    auto priced = [](const QString& s, const QString& last, const QString& change) {
        QuoteTick q = pricedQuote("REG", s, last, change, "12,500");
        q.set(QuoteField::lowerPrice, "90.00");
        q.set(QuoteField::upperPrice, "110.00");
        q.set(QuoteField::lowPrice, "95.00");
        q.set(QuoteField::highPrice, "105.00");
        q.set(QuoteField::bidPrice, "99.50");
        q.set(QuoteField::askPrice, "100.50");
        return q;
    };
    f.controller.mergeWatchListQuotes({priced("OGDC", "100.00", "1.00"),
                                       priced("PPL", "98.00", "-2.00"),
                                       priced("HUBC", "104.00", "0.00")});
    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(view.emptyText(), QString());
    auto* header = view.findChild<WatchCardHeader*>();
    QVERIFY(header);
    // The first title carries the number of rows after the word, so it has to follow the model
    // when symbols come or go.
    QCOMPARE(header->titleAt(0), QStringLiteral("SYMBOL  ·  3"));
    QCOMPARE(view.list().visualRect(model.index(1)).height(), WatchCardDelegate::kCardHeight);

    // A press selects the card; the controller holds the selection for the order keys.
    QTest::mouseClick(view.list().viewport(), Qt::LeftButton, {},
                      view.list().visualRect(model.index(1)).center());
    QCOMPARE(f.controller.selectedSymbol(), QStringLiteral("PPL"));
    // A falling price tints its card; the selected one keeps the highlight.
    f.controller.applyTick(priced("OGDC", "99.00", "0.00"));
    // The model refreshes its cards at intervals, so the tick only reaches the picture after the
    // clock has moved by one interval and the pending events have run.
    f.clock.advance(WatchCardModel::kRefreshMs);
    QApplication::processEvents();
    const QImage shot = view.list().viewport()->grab().toImage();
    const QRect first = view.list().visualRect(model.index(0));
    const QRect second = view.list().visualRect(model.index(1));
    const QRect third = view.list().visualRect(model.index(2));
    // The same spot, 2 pixels in from the top left corner, is sampled on three cards in different
    // states: OGDC has fallen, PPL is selected, and HUBC is neither and serves as the plain
    // colour.
    const QColor tinted = shot.pixelColor(first.left() + 2, first.top() + 2);
    const QColor selected = shot.pixelColor(second.left() + 2, second.top() + 2);
    const QColor plain = shot.pixelColor(third.left() + 2, third.top() + 2);
    QVERIFY2(tinted != plain, "the falling card is tinted");
    QVERIFY2(selected != plain && selected != tinted, "the selected card is highlighted");
    // The tick took OGDC from 100.00 to 99.00 but carried a net change of "0.00". The red
    // therefore answers to the move of the last price, not to a negative change field.
    QVERIFY(tinted.red() > tinted.green()); // a fall tints red
    maybeSave(view, "watch_cards");
}

void TestWatchViews::cardListKeys_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("selected");
    // The function returns an empty optional for keys it does not handle. The table writes that as
    // -2 because -1 is a real answer, given when there are no rows.
    QTest::addColumn<int>("target"); // -2: not a key of the list
    QTest::newRow("down") << int(Qt::Key_Down) << 100 << 4 << 5;
    QTest::newRow("up") << int(Qt::Key_Up) << 100 << 4 << 3;
    // A page is 10 rows: 95 + 10 = 105 is past the end and stops at the last row, 99. In the next
    // row 4 - 10 stops at 0 in the same way.
    QTest::newRow("page down near the end") << int(Qt::Key_PageDown) << 100 << 95 << 99;
    QTest::newRow("page up near the top") << int(Qt::Key_PageUp) << 100 << 4 << 0;
    // With nothing selected, Up enters the list from the bottom and Page Down from the top, so
    // neither needs a click first.
    QTest::newRow("up with none selected") << int(Qt::Key_Up) << 100 << -1 << 99;
    QTest::newRow("page down with none selected") << int(Qt::Key_PageDown) << 100 << -1 << 0;
    // With an empty list there is no row to land on, but Down is still a key of the list, hence -1
    // and not -2.
    QTest::newRow("no rows") << int(Qt::Key_Down) << 0 << -1 << -1;
    QTest::newRow("another key") << int(Qt::Key_Home) << 100 << 4 << -2;
}

void TestWatchViews::cardListKeys() {
    QFETCH(int, key);
    QFETCH(int, rows);
    QFETCH(int, selected);
    QFETCH(int, target);
    QCOMPARE(cardListKeyTarget(key, rows, selected).value_or(-2), target);
}

void TestWatchViews::cardListKeysMoveTheSelection() {
    ViewFixture f;
    QStringList keys;
    // The number is padded to two digits, giving REG_S00 to REG_S29, so a symbol's number is also
    // its row.
    for (int i = 0; i < 30; ++i)
        keys << QStringLiteral("REG_S%1").arg(i, 2, 10, QLatin1Char('0'));
    f.lists({{"Watchlist 1", keys}});
    f.controller.setModernStyle(true);
    WatchCardModel model(f.controller, f.clock);
    WatchCardView view(f.controller, model, f.appearance);
    QVERIFY(shownAt(view, QSize(600, 300)));
    QCOMPARE(model.rowCount(), 30);
    view.list().setFocus();
    QTest::keyClick(&view.list(), Qt::Key_Up); // nothing selected: the last row
    QCOMPARE(f.controller.selectedSymbol(), QStringLiteral("S29"));
    // One page up from row 29 is row 19. Each key starts from the selection the previous one left
    // in the controller, so these steps cannot be reordered.
    QTest::keyClick(&view.list(), Qt::Key_PageUp);
    QCOMPARE(f.controller.selectedSymbol(), QStringLiteral("S19"));
    QTest::keyClick(&view.list(), Qt::Key_Down);
    QCOMPARE(f.controller.selectedSymbol(), QStringLiteral("S20"));
    // The selected card is scrolled into view.
    const QModelIndex i = model.index(20);
    // The whole card must be inside the viewport; one showing only in part would fail this.
    QVERIFY(view.list().viewport()->rect().contains(view.list().visualRect(i)));
}

void TestWatchViews::popupMenuReportsTheChoice() {
    QWidget parent;
    QStringList chosen;
    const auto items = watchGridRowMenuItems(1, {{"REG", "OGDC"}}, {"Watchlist 1", "Banks"}, false);
    // The menu has both a parent and a unique_ptr. The pointer is declared after the parent, so it
    // deletes the menu first and the parent then no longer has it as a child to delete.
    std::unique_ptr<QMenu> menu(
        buildWatchPopupMenu(items, &parent, [&](const QString& v) { chosen.append(v); }));
    const QList<QAction*> actions = menu->actions();
    // One action is made for each item, separators included, so the positions below can be read
    // straight from the item list: the heading, two watchlists, a separator, then the order entry.
    QCOMPARE(actions.size(), items.size());
    QVERIFY(!actions[0]->isEnabled()); // "Add OGDC to"
    QCOMPARE(actions[0]->text(), QStringLiteral("Add OGDC to"));
    QVERIFY(actions[3]->isSeparator());
    actions[2]->trigger();
    actions[4]->trigger();
    // Action 2 is the second watchlist, "Banks", and reports "fav:1" because the lists are
    // numbered from zero after the heading.
    QCOMPARE(chosen, (QStringList{"fav:1", "order"}));
    QCOMPARE(actions[4]->property("watchTone").toString(), QStringLiteral("buy"));
}

void TestWatchViews::rowMenusOfferAnalyticsByUserLevel_data() {
    QTest::addColumn<bool>("allowed");
    QTest::newRow("analytics allowed") << true;
    QTest::newRow("analytics closed") << false;
}

// Both row menus offer "Analytics" only when the user's level allows it; choosing it opens the
// server's link with the symbol appended, and a refusal is told in the panel's notice line.
void TestWatchViews::rowMenusOfferAnalyticsByUserLevel() {
    QFETCH(bool, allowed);
    QTemporaryDir dir;
    engine::FakeClock clock;
    app::core::AppInstance app(nullptr, clock);
    // The preferences live in a temporary directory, so the test starts from an empty store and
    // leaves the user's own settings alone.
    app.openPreferenceStore(dir.filePath("prefs.json"));
    app::connections::LiveConnections connections(app);
    MarketWatchPanelBody body(app, connections);
    body.resize(600, 300);
    body.show();
    QVERIFY(QTest::qWaitForWindowExposed(&body));
    body.setAnalyticsAllowed([allowed] { return allowed; });
    FakeLauncher launcher;
    // The request function below captures this object by reference. Reassigning it later in the
    // test changes what the next request is answered with.
    QJsonObject reply{{"success", true}, {"msg", ""}, {"url", "https://a.example/v?t=1"}};
    QStringList asked;
    body.setAnalyticsOpener(app::workspace::ui::analyticsSymbolOpener(
        &launcher,
        [&](const QString& path) -> QCoro::Task<QJsonObject> {
            // Records the requested path, so the test can tell that the menu asked the server and
            // did not build the link by itself.
            asked << path;
            co_return QJsonObject(reply);
        },
        {}, body.toastPresenter()));

    // Each menu deletes itself once closed, and a new popup closes the one before.
    QPointer<QMenu> card = body.showCardRowMenu(QPoint(10, 10), "REG", " ogdc ");
    // A failing check returns from the test at once, so the guard deletes the menu on every way
    // out. It holds the QPointer by reference: if the menu is already gone the pointer is null and
    // the delete does nothing.
    auto closeCard = qScopeGuard([&] { delete card; });
    QVERIFY(card);
    QAction* analytics = actionWithValue(card, "analytics");
    QCOMPARE(analytics != nullptr, allowed);
    if (allowed) {
        QCOMPARE(analytics->text(), QStringLiteral("Analytics"));
        analytics->trigger();
        // The row was given as " ogdc " and the link ends in symbol=OGDC, so the symbol is trimmed
        // and upper-cased on the way. The server's link already has a query, so the symbol is
        // joined with "&" and not "?". The request is a coroutine, hence the polling.
        QTRY_COMPARE(launcher.launched, QList<QUrl>{QUrl("https://a.example/v?t=1&symbol=OGDC")});
        QCOMPARE(asked, QStringList{"/third-party/analytics-info"});
    }
    // Deleting the first menu clears its QPointer, so the guard above has nothing left to do when
    // the test ends.
    delete card;
    QPointer<QMenu> grid =
        body.showGridRowMenu(body.grid(), QPoint(10, 10), "REG_OGDC", {"REG_OGDC"});
    auto closeGrid = qScopeGuard([&] { delete grid; });
    QVERIFY(grid);
    analytics = actionWithValue(grid, "analytics");
    QCOMPARE(analytics != nullptr, allowed);
    if (!allowed)
        return;
    // From here the server refuses. The opener is the same one as before; only the answer differs.
    reply = {{"success", false}, {"msg", "Not subscribed"}, {"url", ""}};
    analytics->trigger();
    QTRY_COMPARE(body.toastText(), QStringLiteral("Analytics Not subscribed"));
    // Still the one launch from the card menu: the refusal showed its message and opened nothing.
    QCOMPARE(launcher.launched.size(), 1);
}

void TestWatchViews::gridRightClickReportsRowAndSelection() {
    ViewFixture f;
    f.lists({{"Watchlist 1", {"REG_OGDC", "REG_PPL", "REG_HUBC"}}});
    MarketWatchGridView grid(f.controller, f.columns, f.appearance);
    grid.resize(900, 300);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    // Select without Clear adds to the selection, so after both calls rows 0 and 2 are selected
    // and row 1 between them is not.
    grid.selectionModel()->select(grid.model()->index(0, 0),
                                  QItemSelectionModel::Select | QItemSelectionModel::Rows);
    grid.selectionModel()->select(grid.model()->index(2, 0),
                                  QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QSignalSpy menu(&grid, &MarketWatchGridView::rowMenuRequested);
    const QPoint at = grid.visualRect(grid.model()->index(2, 3)).center();
    // An item view takes context-menu events on its viewport, in viewport coordinates. The global
    // position is passed along as a real right click would give it.
    QContextMenuEvent ev(QContextMenuEvent::Mouse, at, grid.viewport()->mapToGlobal(at));
    QApplication::sendEvent(grid.viewport(), &ev);
    QCOMPARE(menu.size(), 1);
    QCOMPARE(menu.first().at(1).toString(), QStringLiteral("REG_HUBC"));
    // The signal carries the row under the pointer and, apart from it, every selected row in list
    // order, so a menu can act on one or on all.
    QCOMPARE(menu.first().at(2).toStringList(), (QStringList{"REG_OGDC", "REG_HUBC"}));
    // The blank row opens no menu.
    const QPoint blank = grid.visualRect(grid.model()->index(3, 3)).center();
    QContextMenuEvent ev2(QContextMenuEvent::Mouse, blank, grid.viewport()->mapToGlobal(blank));
    QApplication::sendEvent(grid.viewport(), &ev2);
    // sendEvent delivers the event before it returns, so a count still at 1 proves that the second
    // click reported nothing.
    QCOMPARE(menu.size(), 1);
    // The current row is what the order keys read.
    grid.setCurrentIndex(grid.model()->index(1, 4));
    QCOMPARE(grid.currentRowCells()->value("symbolCode").toString(), QStringLiteral("PPL"));
    QVERIFY(grid.revealRow("REG_HUBC"));
    f.clock.advance(kRevealScrollMs + kRevealFrameMs); // the reveal selects once it has scrolled
    QCOMPARE(grid.currentIndex().row(), 2);
}

void TestWatchViews::typingInTheBlankRowAddsTheSymbol() {
    ViewFixture f;
    f.lists({{"Watchlist 1", {"REG_OGDC"}}});
    MarketWatchGridView grid(f.controller, f.columns, f.appearance);
    grid.resize(900, 300);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    // The rows are rebuilt by the edit; the editor must be gone by then.
    QTest::failOnWarning(QRegularExpression("editor that does not belong"));
    // The list holds one symbol at row 0, so row 1 is the blank row that follows it.
    const QModelIndex blank = grid.model()->index(1, watchColumnOf(QuoteField::symbolCode));
    grid.setCurrentIndex(blank);
    grid.edit(blank);
    auto* editor = grid.findChild<QLineEdit*>();
    QVERIFY(editor);
    QTest::keyClicks(editor, "hubc");
    QTest::keyClick(editor, Qt::Key_Return);
    // The typed "hubc" is stored as REG_HUBC, upper-cased and with its market. This is polled
    // because the rows may change only after the editor has closed.
    QTRY_COMPARE(f.controller.model().rowKeys(), (QStringList{"REG_OGDC", "REG_HUBC"}));
    QCOMPARE(f.store.selectedKeys(), (QStringList{"REG_OGDC", "REG_HUBC"}));
    // One typed symbol must lead to exactly one write through the api; a second would mean that
    // the edit was committed twice.
    QCOMPARE(f.api.puts.size(), 1);
    QVERIFY(f.controller.model().hasBlankRow());
}

void TestWatchViews::aTapOnASymbolEditsItOnTheFavouriteTabOnly() {
    ViewFixture f;
    f.lists({{"Watchlist 1", {"REG_OGDC"}}});
    MarketWatchGridView grid(f.controller, f.columns, f.appearance);
    QVERIFY(shownAt(grid, QSize(900, 300)));
    const QRect symbol =
        grid.visualRect(grid.model()->index(0, watchColumnOf(QuoteField::symbolCode)));
    // Qt may delete a closed editor later, from the event loop, so finding a QLineEdit is not
    // enough: it must also be visible to count as editing.
    const auto editing = [&grid] {
        auto* editor = grid.findChild<QLineEdit*>();
        return editor && editor->isVisible();
    };
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, symbol.center());
    QVERIFY(editing());
    // Escape closes the editor without committing, so the row keeps its symbol for the second half
    // of the test.
    QTest::keyClick(grid.findChild<QLineEdit*>(), Qt::Key_Escape);
    QTRY_VERIFY(!editing());

    // Another cell of the row shows the symbol in the depth panels and edits nothing.
    QSignalSpy shown(&grid, &MarketWatchGridView::symbolActivated);
    const QRect bid = grid.visualRect(grid.model()->index(0, watchColumnOf(QuoteField::bidPrice)));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, bid.center());
    QVERIFY(!editing());
    // The spy was created after the tap on the symbol, so this counts the tap on the bid cell
    // alone.
    QCOMPARE(shown.size(), 1);
}

void TestWatchViews::autoFitWidths_data() {
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<bool>("change");
    QTest::addColumn<bool>("handle");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("measured"); // the text whose bold width decides, or "" for the title
    // The pixels added to the text: 20 + 4 for any cell, 25 more with a drag handle and 12 more
    // for a change cell.
    QTest::addColumn<int>("extra");
    // The longest by characters, not by pixels: "1111111" has more characters than "WWWW".
    QTest::newRow("characters decide") << QStringList{"WWWW", "1111111"} << false << false << "Vol"
                                       << "1111111" << 20 + 4;
    QTest::newRow("drag handle") << QStringList{"OGDC"} << false << true << "Symbol"
                                 << "OGDC" << 20 + 25 + 4;
    // "-0.50%" has six characters against five in "1.25%", so it is the one measured, with the
    // down arrow that a negative change is drawn with.
    QTest::newRow("change with its arrow")
        << QStringList{"1.25%", "-0.50%"} << true << false << "Change %"
        << "\u25BC -0.50%" << 20 + 12 + 4;
    QTest::newRow("a short cell under a long title")
        << QStringList{"1"} << false << false << "Last Trade Price Long Title"
        << "" << 0;
}

void TestWatchViews::autoFitWidths() {
    QFETCH(QStringList, cells);
    QFETCH(bool, change);
    QFETCH(bool, handle);
    QFETCH(QString, title);
    QFETCH(QString, measured);
    QFETCH(int, extra);
    QFont cell;
    cell.setPixelSize(13);
    QFont header;
    header.setPixelSize(12);
    QFont bold = cell;
    bold.setBold(true);
    // The expected width is worked out from the same fonts that are passed to the function, so the
    // test holds whatever font the machine supplies.
    const int titleWidth = QFontMetrics(header).horizontalAdvance(title) + 20 + 18 + 4;
    const int width = watchAutoFitWidth(cells, change, handle, title, cell, header);
    if (measured.isEmpty()) {
        QCOMPARE(width, titleWidth);
    } else {
        int cellWidth = QFontMetrics(bold).horizontalAdvance(measured) + extra;
        if (change) // never narrower than the pill (its text, 12 and the cell's 10) plus 20
            cellWidth =
                qMax(cellWidth, QFontMetrics(cell).horizontalAdvance(measured) + 22 + 20 + 4);
        // A column must fit both its cells and its title, so the wider of the two wins.
        QCOMPARE(width, qMax(cellWidth, titleWidth));
    }
}

void TestWatchViews::schemeFollowsAThemeSwitch() {
    engine::PreferenceStore prefs;
    WatchAppearance appearance(prefs);
    const auto themed = [](QColor window) {
        QPalette p;
        p.setColor(QPalette::Window, window);
        return p;
    };
    QWidget root;
    // The palette is dark before the follower exists, so the later change to a light window is a
    // real switch and not the starting state.
    root.setPalette(themed(QColor(0xFF030406)));
    auto* panel = new QWidget(&root);
    new WatchThemeFollower(*panel, appearance);
    appearance.applyScheme(DWatchScheme::dorovIzeze, WatchBrightness::dark);
    QCOMPARE(*appearance.slotColor(DWatchColorSlot::background), 0xFF2A2F36u);

    // The palette is set on the root while the follower watches a child, so this also relies on Qt
    // passing a palette change down to child widgets.
    root.setPalette(themed(QColor(0xFFEDEFF2))); // the user picks "Sunlight"
    QCOMPARE(*appearance.slotColor(DWatchColorSlot::background), 0xFFC9C9C9u);
    QCOMPARE(*prefs.getString("market_watch_scheme_brightness"), QString("light"));
    QCOMPARE(appearance.rememberedBrightness(), WatchBrightness::light);

    // A look the user changed by hand is left alone at the next switch.
    appearance.setSlotColor(DWatchColorSlot::bid, 0xFF112233u);
    root.setPalette(themed(QColor(0xFF111318)));
    // The background keeps its light value although the window is dark again, because one slot,
    // the bid colour, was edited by hand. The remembered brightness still moves to dark: it
    // records the theme, not the colours in use.
    QCOMPARE(*appearance.slotColor(DWatchColorSlot::background), 0xFFC9C9C9u);
    QCOMPARE(appearance.rememberedBrightness(), WatchBrightness::dark);
}

// A narrow card list draws its column titles smaller, or ends them with "…", but never drops
// their first letters ("T / VOLUME").
void TestWatchViews::cardHeaderTitlesAreNeverCutAtTheFront_data() {
    QTest::addColumn<int>("width");
    QTest::newRow("wide") << 1000;
    QTest::newRow("docked tile") << 420;
    QTest::newRow("narrow") << 300;
}

void TestWatchViews::cardHeaderTitlesAreNeverCutAtTheFront() {
    QFETCH(int, width);
    ViewFixture f;
    f.lists({{"Watchlist 1", {"REG_OGDC"}}});
    WatchCardModel model(f.controller, f.clock);
    WatchCardHeader header(model);
    // The header is never shown. Its titles are worked out from its size, so resizing it is
    // enough.
    header.resize(width, header.sizeHint().height());
    const QList<QRect> cells = WatchCardDelegate::cellRects(header.rect());
    for (int i = 0; i < cells.size(); ++i) {
        const WatchCardHeader::ShownTitle shown = header.shownTitleAt(i);
        const QString full = header.titleAt(i);
        QVERIFY2(QFontMetrics(shown.font).horizontalAdvance(shown.text) <= cells[i].width(),
                 qPrintable(shown.text));
        // With the ending "…" removed, what is left must be the start of the full title. "VOL…"
        // for "VOLUME" leaves "VOL" and passes; "LUME" would not.
        QString kept = shown.text;
        if (kept.endsWith(QChar(0x2026)))
            kept.chop(1);
        QVERIFY2(full.startsWith(kept), qPrintable(shown.text + " of " + full));
        // Shortening is allowed only where space is tight; at 1000 pixels each title must appear
        // whole.
        if (width >= 1000)
            QCOMPARE(shown.text, full);
    }
}

// The main window toolbar's "Search Symbol" over the window's market watch: a pick selects the
// symbol's shown row (another market's row of the same symbol when its own is not shown), and a
// symbol the watch does not show, or no watch at all, gives the notice.
void TestWatchViews::toolbarSearchRevealsShownRowsOnly() {
    MenuFixture f;
    f.lists({{"Watchlist 1", {"REG_OGDC", "REG_PPL"}}});
    app::core::ServiceRegistry registry;
    // The search is made while the registry is still empty, and the same object finds the hub
    // registered further down. It therefore has to look the hub up on each call and not once at
    // the start.
    const auto search = app::desktop::ui::marketWatchSymbolSearch(registry);
    QVERIFY(search.offers("OG").isEmpty()); // no session tables yet
    // The returned text is the notice to show; an empty string means that the row was found.
    QCOMPARE(search.reveal("REG", "PPL"), QString("PPL is not in the market watch"));
    registerWatchSelectionHub(registry)->attach(&f.controller, &f.master, {});
    QSignalSpy revealed(&f.controller, &WatchController::revealSymbol);
    QCOMPARE(search.reveal("REG", "PPL"), QString());
    QCOMPARE(revealed.takeFirst(), (QVariantList{"REG", "PPL"}));
    // OGDC is asked for in FUT but shown only in REG, so the signal names REG, the market of the
    // row that is really there.
    QCOMPARE(search.reveal("FUT", "OGDC"), QString());
    QCOMPARE(revealed.takeFirst(), (QVariantList{"REG", "OGDC"}));
    QCOMPARE(search.reveal("REG", "HUBC"), QString("HUBC is not in the market watch"));
    QVERIFY(revealed.isEmpty());
}

// QTEST_MAIN supplies main with a QApplication, which the widgets need. The moc include has to
// stay below the class because its Q_OBJECT declaration is in a .cpp file.
QTEST_MAIN(TestWatchViews)
#include "test_watch_views.moc"
