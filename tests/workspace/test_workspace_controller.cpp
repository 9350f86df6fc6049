/*
 * Exercises the desktop workspace controller through the fixture: panel defaults, stacking,
 * resizing, saving and restoring, column widths, feed calls and the user session. Each Workspace
 * holds its own in-memory store, fake clock, recording hooks and log, and its constructor already
 * builds a controller. A test that needs a saved layout therefore writes the text into the store
 * first and then calls make() to build a new controller that reads it. Delayed writes happen only
 * when a test advances the fake clock, and they are observed through the store's changed signal.
 */
#include "workspace_fixture.h"

#include "app/session/user_entity.h"
#include "app/ui_kit/columns/column_prefs.h"
#include "app/workspace/panel_catalogue.h"
#include "app/workspace/workspace_layout.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using namespace app::workspace;
using app::ui_kit::columns::ColumnPrefs;
using workspace_test::Workspace;

namespace {

// Also used for the column widths text, which has the same outer shape. A missing key becomes an
// empty text, which parses to a null document and so to an empty object; later lookups then give
// default values instead of crashing.
QJsonObject storedLayout(const engine::PreferenceStore& prefs, const QString& key) {
    return QJsonDocument::fromJson(prefs.getString(key).value_or(QString()).toUtf8()).object();
}

// Replaces the whole saved text with a single page. The key ends in AB12 because the fixture's
// user id ab12 is put in upper case for keys. The controller that already exists was built before
// this text was stored, so callers follow with make().
void storeLayout(engine::PreferenceStore& prefs, const QString& page, const QJsonArray& entries) {
    const QJsonObject pages{{page, entries}};
    prefs.setString(QStringLiteral("workspace_layout_AB12"), encodeWorkspaceLayout(pages));
}

// Expects a spy on PreferenceStore::changed, whose first argument is the key. The comparison adds
// 1 for a match and 0 otherwise, so writes to other keys are not counted.
int writesOf(QSignalSpy& spy, const QString& key) {
    int n = 0;
    for (const auto& args : spy)
        n += args.at(0).toString() == key;
    return n;
}

} // namespace

// Qt Test runs the private slots in order of declaration and calls a slot ending in _data first to
// fill the table for the test of the same name. The two names must stay in step, or the test runs
// without its rows.
class TestWorkspaceController : public QObject {
    Q_OBJECT
private slots:
    void catalogueDefaultsAt1600x900_data();
    void catalogueDefaultsAt1600x900();
    void defaultLayoutOfEachPage_data();
    void defaultLayoutOfEachPage();
    void workspaceSizeFallsBackToScreen();
    void focusAndStacking();
    void toggleAndFocusClearing();
    void proportionalResize();
    void restoreClampsAndIgnoresBadEntries();
    void restoreStackingOrderAndPageOwnPanel();
    void dockedHomePanelsStayVisible();
    void saveFormatTimerAndUnvisitedPages();
    void wrongVersionIgnoredAndUserIdKeys();
    void columnPrefsUpgradeAndSingleBatchedWrite();
    void watchAndDepthFeedEffects();
    void exitPersistSavesEverything();
    void sessionUserLevel();
};

void TestWorkspaceController::catalogueDefaultsAt1600x900_data() {
    QTest::addColumn<QString>("id");
    QTest::addColumn<QRectF>("rect");
    // The first five rows are the Home tiles. Panels 1 and 2 share the left 1175 pixels at 450
    // each, while 3, 4 and 5 stack in the next 375 with heights 360 + 360 + 180 = 900.
    QTest::newRow("1") << "1" << QRectF(0, 0, 1175, 450);
    QTest::newRow("2") << "2" << QRectF(0, 450, 1175, 450);
    QTest::newRow("3") << "3" << QRectF(1175, 0, 375, 360);
    QTest::newRow("4") << "4" << QRectF(1175, 360, 375, 360);
    QTest::newRow("5") << "5" << QRectF(1175, 720, 375, 180);
    QTest::newRow("13 order") << "13" << QRectF(384, 288, 997, 256.5);
    // Centred across the width: 528 on the left, 544 for the panel and 528 on the right make 1600.
    QTest::newRow("22 tall") << "22" << QRectF(528, 54, 544, 756);
    QTest::newRow("9 standard") << "9" << QRectF(240, 90, 1120, 675);
}

void TestWorkspaceController::catalogueDefaultsAt1600x900() {
    QFETCH(QString, id);
    QFETCH(QRectF, rect);
    const PanelWindow p = defaultPanelWindow(id, QSizeF(1600, 900));
    QCOMPARE(p.rect(), rect);
    QCOMPARE(p.title, panelTitle(id));
}

void TestWorkspaceController::defaultLayoutOfEachPage_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("own");
    // Home has no panel of its own, so the empty text is never looked up; the test takes its page
    // 0 branch instead.
    QTest::newRow("Home") << 0 << "";
    QTest::newRow("Accounts") << 1 << "17";
    QTest::newRow("Logs") << 2 << "30";
    QTest::newRow("Indices Summary") << 3 << "7";
    QTest::newRow("Symbol Browse") << 4 << "8";
    QTest::newRow("Funds") << 5 << "29";
    QTest::newRow("Heat Map") << 6 << "15";
}

void TestWorkspaceController::defaultLayoutOfEachPage() {
    QFETCH(int, page);
    QFETCH(QString, own);
    Workspace w;
    w.ctl->selectPage(page);
    QCOMPARE(w.ctl->currentPage(), page);
    // Hidden panels stay in the list with isVisible false, so the size is the whole catalogue on
    // each page, whatever is shown.
    QCOMPARE(w.ctl->panels().size(), 36);
    QStringList ids = w.order();
    ids.sort();
    QStringList all = panelIds();
    all.sort();
    // Both lists are sorted first because the stacking order differs from page to page, and only
    // the set of ids matters here.
    QCOMPARE(ids, all); // every id once
    if (page == 0) {
        QCOMPARE(w.visibleIds(), (QStringList{"1", "2", "3", "4", "5"}));
        QCOMPARE(w.panel("2").color, 0xFF607D8Bu);
        QCOMPARE(w.panel("3").color, 0xFF4CAF50u);
        QCOMPARE(w.panel("20").color, 0xFF9C27B0u);
    } else {
        QCOMPARE(w.visibleIds(), QStringList{own});
        // The list runs from bottom to top, so the first entry is the panel that all others cover.
        QCOMPARE(w.order().first(), own);
        QCOMPARE(w.panel(own).rect(), QRectF(0, 0, 1600, 900));
        QCOMPARE(w.ctl->panelIdOfPage().value(), own);
    }
}

void TestWorkspaceController::workspaceSizeFallsBackToScreen() {
    Workspace w;
    // This controller is never given a workspace area, unlike the fixture's own, so its size has
    // to come from the screen.
    DesktopWorkspaceController fresh({&w.prefs, &w.clock, nullptr, {}});
    fresh.setScreenSize(QSizeF(1920, 1080));
    QCOMPARE(fresh.workspaceSize().width(), 1920.0);
    // The full screen width is used but only 0.864 of the height: 1080 * 0.864 = 933.12. The
    // comparison is fuzzy because that product need not be exact in floating point.
    QVERIFY(qFuzzyCompare(fresh.workspaceSize().height(), 933.12));
    fresh.rescaleWorkspace(QSizeF(1000, 0)); // not taken
    QCOMPARE(fresh.workspaceArea(), QSizeF());
}

void TestWorkspaceController::focusAndStacking() {
    Workspace w;
    // Focusing the page's own panel sets the focus but keeps it at the bottom.
    w.ctl->selectPage(1);
    w.ctl->focusPanel("17");
    QCOMPARE(w.ctl->focusedPanelId(), QString("17"));
    QCOMPARE(w.order().first(), QString("17"));
    w.ctl->showAndFocusPanel("9");
    QCOMPARE(w.order().last(), QString("9"));
    QCOMPARE(w.order().first(), QString("17"));

    // Order tickets stay on top of whatever is focused, keeping their relative order.
    w.ctl->selectPage(0);
    w.ctl->showAndFocusPanel("14");
    w.ctl->showAndFocusPanel("13");
    // With 36 panels, mid(34) is the top two. The later mid(33) and mid(32) take the top three and
    // four in the same way.
    QCOMPARE(w.order().mid(34), (QStringList{"14", "13"}));
    w.ctl->focusPanel("2");
    QCOMPARE(w.order().mid(33), (QStringList{"2", "14", "13"}));
    QCOMPARE(w.ctl->focusedPanelId(), QString("2"));
    w.ctl->focusPanel("14"); // a focused ticket goes above the other one
    QCOMPARE(w.order().mid(34), (QStringList{"13", "14"}));
    // Cancel Order opens in the tickets' box: shown and focused, it goes above them, and a
    // ticket focused again goes back above it.
    w.ctl->showAndFocusPanel("16");
    QCOMPARE(w.order().mid(33), (QStringList{"13", "14", "16"}));
    w.ctl->focusPanel("2");
    QCOMPARE(w.order().mid(32), (QStringList{"2", "13", "14", "16"}));
    w.ctl->focusPanel("13");
    QCOMPARE(w.order().mid(33), (QStringList{"14", "16", "13"}));

    // Unknown ids change nothing but still re-arm the save.
    const QStringList before = w.order();
    w.ctl->focusPanel("99");
    w.ctl->showAndFocusPanel("99");
    w.ctl->setPanelTitle("99", "x");
    QCOMPARE(w.order(), before);
    QVERIFY(w.ctl->isSavePending());
}

void TestWorkspaceController::toggleAndFocusClearing() {
    Workspace w;
    QSignalSpy panels(w.ctl.get(), &DesktopWorkspaceController::panelsChanged);
    w.ctl->showAndFocusPanel("9");
    QVERIFY(w.panel("9").isVisible);
    w.ctl->focusPanel("1");
    w.ctl->togglePanel("9"); // hiding another panel keeps the focus
    QCOMPARE(w.ctl->focusedPanelId(), QString("1"));
    w.ctl->togglePanel("1"); // hiding the focused one clears it
    QCOMPARE(w.ctl->focusedPanelId(), QString());
    QVERIFY(!w.panel("1").isVisible);
    w.ctl->setPanelTitle("13", "Sell");
    QCOMPARE(w.panel("13").title, QString("Sell"));
    // Counted after the first title change, so only the repeated call can raise the number.
    const int n = int(panels.count());
    w.ctl->setPanelTitle("13", "Sell"); // equal value: nobody notified
    QCOMPARE(int(panels.count()), n);
}

void TestWorkspaceController::proportionalResize() {
    Workspace w(QStringLiteral("ab12"), QSizeF(1000, 800));
    w.ctl->selectPage(3);
    w.ctl->selectPage(0); // page 3 is now in the cache
    const PanelWindow before = w.panel("3");
    // Only the width changes, by 1100 / 1000 = 1.1, so left and width scale while top must stay
    // exactly as it was.
    w.ctl->rescaleWorkspace(QSizeF(1100, 800));
    QVERIFY(qFuzzyCompare(w.panel("3").left, before.left * 1.1));
    QVERIFY(qFuzzyCompare(w.panel("3").width, before.width * 1.1));
    QCOMPARE(w.panel("3").top, before.top);
    const PanelList cached = w.ctl->pageCache().value(3);
    // Pages in the cache must be scaled along with the current one, or page 3 would come back at
    // the old size. Its own panel 7 filled the 1000 pixels and now has to be 1100 wide.
    QVERIFY(qFuzzyCompare(cached[indexOfPanel(cached, "7")].width, 1000 * 1.1));
    QCOMPARE(w.ctl->workspaceArea(), QSizeF(1100, 800));
    const PanelWindow scaled = w.panel("3");
    // Half a pixel on 1100 is about 0.045 %, so the panels are left untouched.
    w.ctl->rescaleWorkspace(QSizeF(1100.5, 800)); // below the 0.1 % threshold
    QCOMPARE(w.panel("3"), scaled);
}

void TestWorkspaceController::restoreClampsAndIgnoresBadEntries() {
    Workspace w;
    storeLayout(
        w.prefs, "0",
        QJsonArray{
            QJsonObject{{"id", "9"}, {"l", -1}, {"t", 2}, {"w", 0}, {"h", 0.5}, {"vis", true}},
            QJsonObject{
                {"id", "10"}, {"l", "0.1"}, {"t", 0}, {"w", 0.5}, {"h", 0.5}, {"vis", true}},
            QJsonObject{{"id", "1"}, {"l", 0}, {"t", 0}, {"w", 0.5}, {"h", 0.5}, {"vis", 1}}});
    w.make();
    // Each fraction is limited on its own before it is multiplied by the area: left -1 becomes
    // -0.2, top 2 becomes 0.95 and width 0 becomes 0.05, while height 0.5 is kept. That gives
    // -320, 855, 80 and 450 pixels, so part of the panel can still be reached.
    QCOMPARE(w.panel("9").rect(), QRectF(-0.2 * 1600, 0.95 * 900, 0.05 * 1600, 0.5 * 900));
    QVERIFY(w.panel("9").isVisible);
    // A text where a number belongs leaves the panel at its defaults.
    QCOMPARE(w.panel("10"), defaultPanelWindow("10", QSizeF(1600, 900)));
    // Only the JSON value true shows a panel.
    QVERIFY(!w.panel("1").isVisible);

    // An empty saved list keeps the defaults and the default order.
    Workspace e;
    storeLayout(e.prefs, "0", QJsonArray{});
    e.make();
    QCOMPARE(e.order(), panelIds());
    QCOMPARE(e.visibleIds(), (QStringList{"1", "2", "3", "4", "5"}));

    // Bad JSON is logged once and changes nothing.
    Workspace b;
    b.prefs.setString("workspace_layout_AB12", "{not json");
    b.make();
    // The constructor's first build found no saved text, so the single line comes from the build
    // that read the bad one.
    QCOMPARE(b.logLines.size(), 1);
    QVERIFY(b.logLines.first().startsWith("workspace load "));
}

void TestWorkspaceController::restoreStackingOrderAndPageOwnPanel() {
    Workspace w;
    const auto entry = [](const char* id, bool vis) {
        return QJsonObject{{"id", id}, {"l", 0.1}, {"t", 0.1},
                           {"w", 0.3}, {"h", 0.3}, {"vis", vis}};
    };
    // The order of the array is the stacking order, bottom first. Panel 7 is page 3's own panel
    // and is saved as hidden, to show that this flag is not applied to it.
    storeLayout(w.prefs, "3", QJsonArray{entry("7", false), entry("5", true), entry("2", true)});
    w.make();
    w.ctl->selectPage(3);
    // The page's own panel ignores its entry and stays at the bottom.
    QCOMPARE(w.panel("7").rect(), QRectF(0, 0, 1600, 900));
    QVERIFY(w.panel("7").isVisible);
    QCOMPARE(w.order().mid(0, 3), (QStringList{"7", "5", "2"}));
    QCOMPARE(w.order().at(3), QString("1")); // unsaved panels follow in their own order
    QCOMPARE(w.visibleIds(), (QStringList{"7", "5", "2"}));
    // The saved fractions are applied to the current area: 0.1 * 1600 = 160, 0.1 * 900 = 90, 0.3 *
    // 1600 = 480 and 0.3 * 900 = 270.
    QCOMPARE(w.panel("5").rect(), QRectF(160, 90, 480, 270));
}

void TestWorkspaceController::dockedHomePanelsStayVisible() {
    Workspace w;
    w.prefs.setString("desktop_home_layout", "trader");
    storeLayout(
        w.prefs, "0",
        QJsonArray{
            QJsonObject{{"id", "2"}, {"l", 0}, {"t", 0}, {"w", 0.5}, {"h", 0.5}, {"vis", false}},
            QJsonObject{{"id", "3"}, {"l", 0}, {"t", 0}, {"w", 0.5}, {"h", 0.5}, {"vis", true}}});
    w.make();
    QCOMPARE(w.ctl->currentHomePreset(), DHomeLayout::trader);
    QStringList vis = w.visibleIds();
    vis.sort();
    // The preset decides what is shown: 2 appears although it was saved as hidden, 19 appears
    // without an entry, and 1 and 4 are gone although they are Home defaults. Sorting is by text,
    // which puts 19 before 2.
    QCOMPARE(vis, (QStringList{"19", "2", "3", "5"}));
    // Docked tiles fill the workspace: trader.col at 0.38 of 1600 with 4-pixel gaps.
    const DockedLayout layout = w.ctl->dockedLayout(DHomeLayout::trader, QSizeF(1600, 900));
    // The split falls at 0.38 * 1600 = 608, and the 4-pixel gap moves the left edge of panel 19 to
    // 612. From there it takes the remaining width and the full height.
    QCOMPARE(layout.rects.value("19"), QRectF(QPointF(612, 0), QPointF(1600, 900)));
    QCOMPARE(layout.handles.size(), 2);
    QCOMPARE(layout.handles.last().split, QString("col"));
    // A drag past the bound is clamped and written once.
    QSignalSpy writes(&w.prefs, &engine::PreferenceStore::changed);
    w.ctl->setDeskShare(DHomeLayout::trader, "col", 0.95);
    // 0.95 and 0.9 both end up at the bound of 0.85, so the second call leaves the stored value as
    // it is and no second change is signalled.
    w.ctl->setDeskShare(DHomeLayout::trader, "col", 0.9);
    QCOMPARE(w.prefs.getDouble("desktop_desk_share_trader.col").value(), 0.85);
    QCOMPARE(writesOf(writes, "desktop_desk_share_trader.col"), 1);
}

void TestWorkspaceController::saveFormatTimerAndUnvisitedPages() {
    Workspace w;
    // The entry has nothing but an id. Page 5 is never opened in this test, so its entry must pass
    // through the save without being filled in or dropped.
    storeLayout(w.prefs, "5", QJsonArray{QJsonObject{{"id", "9"}}});
    w.make();
    QSignalSpy writes(&w.prefs, &engine::PreferenceStore::changed);
    w.ctl->selectPage(3);
    w.ctl->selectPage(0);
    w.ctl->updatePanelGeometry("1", QRectF(QPointF(16, 9), QPointF(816, 459)));
    // The layout is written 1500 after the last change on the fake clock: nothing at 1499, one
    // write at 1500. The changes above share that single write because the clock stands still
    // between them.
    w.clock.advance(1499);
    QCOMPARE(writesOf(writes, "workspace_layout_AB12"), 0);
    w.clock.advance(1);
    QCOMPARE(writesOf(writes, "workspace_layout_AB12"), 1);

    const QString text = w.prefs.getString("workspace_layout_AB12").value();
    QVERIFY(!text.contains(' ')); // written without blanks
    const QJsonObject root = storedLayout(w.prefs, "workspace_layout_AB12");
    QCOMPARE(root.value("v").toInt(), 1);
    const QJsonObject pages = root.value("pages").toObject();
    // Three sources meet in one text: page 0 is the current page, page 3 comes from the cache and
    // page 5 from what was read at the start. Leaving out any of them would lose that page's
    // layout.
    QCOMPARE(pages.keys(), (QStringList{"0", "3", "5"}));
    QCOMPARE(pages.value("5").toArray().size(), 1); // never visited: kept as read
    const QJsonObject first = pages.value("0").toArray().at(0).toObject();
    QCOMPARE(first.value("id").toString(), QString("1"));
    // Geometry is saved as fractions of the area, so it survives a change of window size: 16 /
    // 1600 and 9 / 900 give 0.01, 800 / 1600 and 450 / 900 give 0.5.
    QCOMPARE(first.value("l").toDouble(), 0.01);
    QCOMPARE(first.value("t").toDouble(), 0.01);
    QCOMPARE(first.value("w").toDouble(), 0.5);
    QCOMPARE(first.value("h").toDouble(), 0.5);
    QCOMPARE(first.value("vis").toBool(), true);

    // A restart restores the moved panel.
    Workspace again;
    again.prefs.setString("workspace_layout_AB12", text);
    again.make();
    QCOMPARE(again.panel("1").rect(), QRectF(16, 9, 800, 450));
}

void TestWorkspaceController::wrongVersionIgnoredAndUserIdKeys() {
    // The blanks around the id are deliberate: the key must still come out as
    // workspace_layout_AB12, trimmed and in upper case.
    Workspace w(QStringLiteral(" ab12 "));
    w.prefs.setString(
        "workspace_layout_AB12",
        R"({"v":2,"pages":{"0":[{"id":"1","l":0,"t":0,"w":0.1,"h":0.1,"vis":false}]}})");
    w.make();
    QVERIFY(w.panel("1").isVisible); // version 2 ignored
    // Saving replaces the unreadable version 2 text with the current layout in version 1.
    w.ctl->saveWorkspaceLayout();
    QCOMPARE(storedLayout(w.prefs, "workspace_layout_AB12").value("v").toInt(), 1);

    // Without a user id nothing is read or written.
    Workspace none{QString()};
    QSignalSpy writes(&none.prefs, &engine::PreferenceStore::changed);
    none.ctl->saveWorkspaceLayout();
    none.ctl->columnPrefs().saveTableColumnWidths("marketWatch", {{"a", 1}});
    // Longer than both save delays, 1500 for the layout and 1200 for the columns, so a pending
    // write would have happened by now.
    none.clock.advance(5000);
    QCOMPARE(writes.count(), 0);
}

void TestWorkspaceController::columnPrefsUpgradeAndSingleBatchedWrite() {
    Workspace w;
    // The older shape maps column names straight to widths. The newer one keeps the widths under
    // "w" and the order under "o". No make() follows, so the column store has to pick up text
    // stored after the controller was built.
    w.prefs.setString("column_widths_AB12",
                      R"({"v":1,"tables":{"marketWatch":{"symbolCode":120,"volume":80}}})");
    ColumnPrefs& prefs = w.ctl->columnPrefs();
    const auto widths = prefs.readTableColumnWidths("marketWatch");
    QCOMPARE(widths.value("symbolCode"), 120.0);
    QCOMPARE(widths.value("volume"), 80.0);
    QVERIFY(prefs.readTableColumnOrder("marketWatch").isEmpty());

    QSignalSpy writes(&w.prefs, &engine::PreferenceStore::changed);
    prefs.saveTableColumnOrder("marketWatch", {"symbolCode", "volume"});
    w.clock.advance(600);
    prefs.saveTableColumnWidths("accountList", {{"clientCode", 90}});
    // The second save restarts the delay of 1200. It came at 600, so the write is due at 1800;
    // without the restart it would already have happened at 1200.
    w.clock.advance(1199);
    QCOMPARE(writesOf(writes, "column_widths_AB12"), 0);
    w.clock.advance(1);
    QCOMPARE(writesOf(writes, "column_widths_AB12"), 1); // one write holds both tables
    const QJsonObject tables =
        storedLayout(w.prefs, "column_widths_AB12").value("tables").toObject();
    // Saving only the order must carry the old widths over into the new shape. The text can be
    // compared as a whole because QJsonObject writes its keys sorted.
    QCOMPARE(QJsonDocument(tables.value("marketWatch").toObject()).toJson(QJsonDocument::Compact),
             QByteArray(R"({"o":["symbolCode","volume"],"w":{"symbolCode":120,"volume":80}})"));
    QCOMPARE(tables.value("accountList").toObject().value("w").toObject().value("clientCode"),
             QJsonValue(90));
}

void TestWorkspaceController::watchAndDepthFeedEffects() {
    Workspace w;
    w.ctl->togglePanel("2");
    w.ctl->togglePanel("2");
    w.ctl->togglePanel("3");
    w.ctl->togglePanel("4");
    // The two digits stand for panels 3 and 4, in that order, so hiding 3 records 10 and hiding 4
    // records 01. The list was not cleared before, so calls made while building the workspace
    // would show up here too.
    QCOMPARE(w.hooks.calls, (QStringList{"watchFeed", "watchView", "depthOff:10", "depthOff:01"}));
    w.hooks.calls.clear();
    w.ctl->resetPageLayout(); // 3 and 4 come back
    // The depth step for panels going away comes first even when there are none, as 00, and is
    // followed by the one for panels that appear.
    QCOMPARE(w.hooks.calls, (QStringList{"depthOff:00", "depthOn:11"}));
    w.hooks.calls.clear();
    w.ctl->selectPage(2);
    QCOMPARE(w.hooks.calls, (QStringList{"watchFeed", "depthOff:11", "depthOn:00"}));
    // Back on Home the watch is shown afresh, after the depth steps.
    w.hooks.calls.clear();
    w.ctl->selectPage(0);
    QCOMPARE(w.hooks.calls,
             (QStringList{"watchFeed", "depthOff:00", "depthOn:11", "watchSearchCleared",
                          "watchFeed", "watchRows", "watchView"}));
}

void TestWorkspaceController::exitPersistSavesEverything() {
    Workspace w;
    w.ctl->focusPanel("3");
    QVERIFY(w.ctl->isSavePending());
    // Writes at once, without the clock moving. The registered column sources have to run before
    // the column store is written, or the marketWatch widths they hand over would miss the last
    // write.
    w.ctl->persistLayoutsOnExit();
    QVERIFY(!w.ctl->isSavePending());
    QVERIFY(!w.ctl->columnPrefs().isSavePending());
    QCOMPARE(w.hooks.calls, QStringList{"watchColumns"});
    QVERIFY(w.prefs.contains("workspace_layout_AB12"));
    QVERIFY(storedLayout(w.prefs, "column_widths_AB12")
                .value("tables")
                .toObject()
                .contains("marketWatch"));
}

void TestWorkspaceController::sessionUserLevel() {
    Workspace w;
    w.ctl->loadUserSession(); // no record: nothing
    QCOMPARE(w.ctl->sessionVersion(), 0);
    app::session::UserEntity user;
    user.csVersion = "L3";
    w.prefs.setString("user_entity", QString::fromUtf8(app::session::userEntityToJsonText(user)));
    w.ctl->loadUserSession();
    QCOMPARE(w.ctl->sessionUserLevel(), QString("L3"));
    // The version counts successful loads, so it goes from 0 to 1 here and must stay at 1 when a
    // later load fails.
    QCOMPARE(w.ctl->sessionVersion(), 1);
    // Valid JSON, but an array where an object is needed, so the failure comes from the shape and
    // not from the parser.
    w.prefs.setString("user_entity", "[1]");
    w.ctl->loadUserSession();
    QCOMPARE(w.ctl->sessionVersion(), 1);
    // A single line in total, so the earlier load without a record must not have logged anything.
    QCOMPARE(w.logLines.size(), 1);
    QVERIFY(w.logLines.first().startsWith("Error loading user session: "));
}

// Creates a QCoreApplication instead of a GUI application, so the tests need no display. The moc
// file is included below because the Q_OBJECT class is defined in this source file and not in a
// header.
QTEST_GUILESS_MAIN(TestWorkspaceController)
#include "test_workspace_controller.moc"
