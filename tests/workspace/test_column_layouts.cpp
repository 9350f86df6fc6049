// The one column store behind every grid: widths and orders that outlive the terminal, the
// layouts of earlier builds taken over, stored widths held to each grid's limits, and one write
// for a whole drag.
#include "app/accounts/client_directory.h"
#include "app/portfolio/position_grid_model.h"
#include "app/ui_kit/columns/column_prefs.h"
#include "app/watch/watch_appearance.h"
#include "app/watch/watch_column_settings.h"
#include "app/workspace/desktop_workspace_controller.h"
#include "engine/api/clock.h"
#include "engine/api/preference_store.h"
#include "platform/services/json_preference_store.h"

#include <QJsonDocument>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using app::accounts::AccountDirectoryController;
using app::ui_kit::columns::ColumnPrefs;
using app::watch::QuoteField;
using app::watch::WatchAppearance;
using app::watch::WatchColumnSettings;

namespace {

// Gives the tables of a versioned layout. A missing key, unreadable JSON, the bare form without
// "v" and any version but 1 all give an empty object, so finding a table through this also proves
// the form it was written in.
QJsonObject storedTables(const engine::PreferenceStore& prefs, const QString& key) {
    const QJsonObject root =
        QJsonDocument::fromJson(prefs.getString(key).value_or(QString()).toUtf8()).object();
    return root.value("v") == QJsonValue(1) ? root.value("tables").toObject() : QJsonObject();
}

// The spy sees changes of every key in the store; the signal's first argument is the key, and only
// exact matches add 1.
int writesOf(const QSignalSpy& spy, const QString& key) {
    int n = 0;
    for (const auto& args : spy)
        n += args.at(0).toString() == key;
    return n;
}

// QJsonObject keeps its keys sorted, so two objects with the same content give the same text
// whatever order they were filled in.
QString compact(const QJsonObject& o) {
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

// The controller gets a bare pointer to the column store, so the caller has to keep prefs alive
// longer than the returned list. The remaining dependencies stay at their defaults.
std::unique_ptr<AccountDirectoryController> accountList(ColumnPrefs& prefs) {
    app::accounts::AccountDirectoryDeps d;
    d.layout = &prefs;
    auto c = std::make_unique<AccountDirectoryController>(d);
    c->onStart();
    return c;
}

// A signed-in window's column store over an in-memory preference file. The layout is read on
// first use, so a test may fill the file after construction.
struct SignedIn {
    // Tests unpack this struct with auto& [clock, prefs, columns], which binds by position. Adding
    // a member or changing the order breaks those lines, and columns has to come last because it
    // is built over the other two.
    engine::FakeClock clock;
    engine::PreferenceStore prefs;
    ColumnPrefs columns;
    explicit SignedIn(ColumnPrefs::Access access = ColumnPrefs::Access::readWrite)
        : columns(prefs, clock, {}, access) {
        // The layout keys used in the tests carry this id in upper case, as in
        // column_widths_DEALER01.
        prefs.setString("user_id", "dealer01");
    }
};

// One signed-in run of the terminal over the preference file: the window's column store, the
// market watch's columns, the Account List and the workspace that runs the exit.
struct Run {
    // The members stand in the order they depend on each other: the column store needs the
    // preferences and the clock, the grids need the column store, and the workspace is given both
    // stores.
    engine::FakeClock clock;
    std::unique_ptr<engine::PreferenceStore> prefs;
    std::unique_ptr<ColumnPrefs> columns;
    std::unique_ptr<WatchAppearance> appearance;
    std::unique_ptr<WatchColumnSettings> watch;
    std::unique_ptr<AccountDirectoryController> list;
    std::unique_ptr<app::workspace::DesktopWorkspaceController> workspace;

    explicit Run(const QString& file) {
        prefs.reset(platform::JsonPreferenceStore::open(file));
        prefs->setString("user_id", "dealer01");
        columns = std::make_unique<ColumnPrefs>(*prefs, clock);
        appearance = std::make_unique<WatchAppearance>(*prefs);
        watch = std::make_unique<WatchColumnSettings>(*columns, *appearance);
        list = accountList(*columns);
        app::workspace::WorkspaceEnvironment env;
        env.prefs = prefs.get();
        env.clock = &clock;
        // Hands the workspace the same column store the grids use; through it,
        // persistLayoutsOnExit reaches their layouts.
        env.columns = columns.get();
        workspace = std::make_unique<app::workspace::DesktopWorkspaceController>(env);
    }
    // The close confirmation's path: the layouts are stored and the file written, then
    // everything goes.
    void exit() {
        // Must come first, while the grids and both stores still exist. The resets then go in
        // reverse order of construction, so no object outlives one it refers to. All pointers are
        // null afterwards, and the Run can't be used again.
        workspace->persistLayoutsOnExit();
        workspace.reset();
        list.reset();
        watch.reset();
        appearance.reset();
        columns.reset();
        prefs.reset();
    }
};

} // namespace

class TestColumnLayouts : public QObject {
    Q_OBJECT
private slots:
    void widthsSurviveExitAndSignInAgain();
    void untouchedWatchColumnsAreStoredOnExit();
    void olderLayoutsAreCarriedOver_data();
    void olderLayoutsAreCarriedOver();
    void readOnlyStoreTakesOverWithoutWriting();
    void storedWidthsHeldToTheGridLimits_data();
    void storedWidthsHeldToTheGridLimits();
    void aDragIsOneWrite();
};

void TestColumnLayouts::widthsSurviveExitAndSignInAgain() {
    QTemporaryDir dir;
    const QString file = dir.filePath("prefs.json");
    {
        // In its own scope, so the first run is completely gone before the second one opens the
        // same file.
        Run first(file);
        QList<QuoteField> order = first.watch->layout().order;
        // The column is moved to the front, so the check on the second run's first column can tell
        // the stored order from the default one.
        order.move(order.indexOf(QuoteField::avgPrice), 0);
        first.watch->columnsChanged(order, {{QuoteField::volume, 175}});
        first.list->setAccountListColumnWidth("Client Name", 333);
        // The delayed save has not fired at this point, so the values can reach the file only
        // through the exit.
        first.clock.advance(500); // the user closes before the quiet period ends
        first.exit();
    }
    Run again(file);
    QCOMPARE(again.watch->layout().order.first(), QuoteField::avgPrice);
    QCOMPARE(again.watch->layout().widthOf(QuoteField::volume), 175);
    // Index 1 is the "Client Name" column set above by its name; index 0 is "Client Code".
    QCOMPARE(again.list->accountListColumnWidth(1), 333.0);
    // Both grids are in the one layout of the user, in the versioned form.
    const QJsonObject tables = storedTables(*again.prefs, "column_widths_DEALER01");
    QVERIFY(tables.contains("marketWatch"));
    QVERIFY(tables.contains("accountList"));
}

// No column is changed here, so whatever is stored was put there by the exit itself, from the
// layout the grid is showing.
void TestColumnLayouts::untouchedWatchColumnsAreStoredOnExit() {
    QTemporaryDir dir;
    Run run(dir.filePath("prefs.json"));
    // Calls persistLayoutsOnExit directly and not exit(), which would drop the preferences the
    // test goes on to read.
    engine::PreferenceStore& prefs = *run.prefs;
    run.workspace->persistLayoutsOnExit();
    const QJsonObject watch =
        storedTables(prefs, "column_widths_DEALER01").value("marketWatch").toObject();
    // The order lists all the columns, not just those a user has moved, and the width of 100 comes
    // from a column nobody resized.
    QCOMPARE(watch.value("o").toArray().size(), app::watch::kWatchColumnCount);
    QCOMPARE(watch.value("w").toObject().value("symbolCode"), QJsonValue(100));
    // A grid that is gone stores nothing any more.
    run.watch.reset();
    run.columns->removeTable("marketWatch");
    run.workspace->persistLayoutsOnExit();
    QVERIFY(!storedTables(prefs, "column_widths_DEALER01").contains("marketWatch"));
}

// Each row fills the preferences with what earlier builds left and states the widths the grids
// then show, the layout keys that remain and the tables found under the id's key.
void TestColumnLayouts::olderLayoutsAreCarriedOver_data() {
    QTest::addColumn<QString>("userName"); // as the back office spells it
    QTest::addColumn<QJsonObject>("stored");
    QTest::addColumn<QString>("watchWidths");
    QTest::addColumn<double>("clientCodeWidth");
    QTest::addColumn<QStringList>("keysLeft");
    QTest::addColumn<QStringList>("tablesWritten"); // under column_widths_DEALER01

    // The bare form: the tables stand at the top level, with neither "v" nor "tables" around them.
    const QString watchText = R"({"marketWatch":{"w":{"volume":150},"o":["volume"]}})";
    const QString accountsText =
        R"({"accountList":{"w":{"Client Code":150}},"accountPosition":{"o":["ltp"]}})";
    // Holds 90 for a column that accountsText gives 150. The row storing both expects 90, yet
    // still gains accountPosition, which this text lacks: the merge goes table by table.
    const QString versioned = R"({"v":1,"tables":{"accountList":{"w":{"Client Code":90}}}})";
    const QStringList ours{"column_widths_DEALER01"};
    // Has no Account List table, so "Client Code" shows 110, the width the grid has when nothing
    // is stored.
    QTest::newRow("market watch, bare form under the id's key")
        << "DEALER01" << QJsonObject{{"column_widths_DEALER01", watchText}} << R"({"volume":150})"
        << 110.0 << ours << QStringList{"marketWatch"};
    // The key is spelled "Dealer01", as in the user name. The table moves to the key with the
    // upper-case id, and the old key goes.
    QTest::newRow("market watch, bare form under the user name")
        << "Dealer01" << QJsonObject{{"column_widths_Dealer01", watchText}} << R"({"volume":150})"
        << 110.0 << ours << QStringList{"marketWatch"};
    QTest::newRow("account grids")
        << "DEALER01" << QJsonObject{{"desktop_column_layouts_DEALER01", accountsText}} << "{}"
        << 150.0 << ours << QStringList{"accountList", "accountPosition"};
    // Two older keys become one. The expected tables are in alphabetical order because
    // QJsonObject::keys() returns them sorted.
    QTest::newRow("both older stores")
        << "DEALER01"
        << QJsonObject{{"column_widths_DEALER01", watchText},
                       {"desktop_column_layouts_DEALER01", accountsText}}
        << R"({"volume":150})" << 150.0 << ours
        << QStringList{"accountList", "accountPosition", "marketWatch"};
    // The versioned layout is newer than anything an earlier build left.
    QTest::newRow("versioned layout wins over an older one")
        << "DEALER01"
        << QJsonObject{{"column_widths_DEALER01", versioned},
                       {"desktop_column_layouts_DEALER01", accountsText}}
        << "{}" << 90.0 << ours << QStringList{"accountList", "accountPosition"};
    // A versioned layout under the name's key belongs to a user of that id: not taken.
    QTest::newRow("versioned layout under the name's key stays")
        << "Dealer01" << QJsonObject{{"column_widths_Dealer01", versioned}} << "{}" << 110.0
        << QStringList{"column_widths_Dealer01"} << QStringList();
}

// The order matters: the preferences are filled first and the grids are made afterwards, because
// the column store reads the layout once, on first use. Values written later would not be taken
// over.
void TestColumnLayouts::olderLayoutsAreCarriedOver() {
    QFETCH(QString, userName);
    QFETCH(QJsonObject, stored);
    QFETCH(QString, watchWidths);
    QFETCH(double, clientCodeWidth);
    QFETCH(QStringList, keysLeft);
    QFETCH(QStringList, tablesWritten);
    SignedIn s;
    auto& [clock, prefs, columns] = s;
    prefs.setString("user_entity", compact({{"username", userName}}));
    for (auto it = stored.begin(); it != stored.end(); ++it)
        prefs.setString(it.key(), it.value().toString());
    WatchAppearance appearance(prefs);
    WatchColumnSettings watch(columns, appearance);
    const auto list = accountList(columns);

    QJsonObject watchShown;
    // Asks the column store and not the file, so this is what a grid would be given. Going through
    // a QJsonObject sorts the hash's keys and makes the text comparable.
    const QHash<QString, double> w = columns.readTableColumnWidths("marketWatch");
    for (auto it = w.begin(); it != w.end(); ++it)
        watchShown.insert(it.key(), it.value());
    QCOMPARE(compact(watchShown), watchWidths);
    QCOMPARE(list->accountListColumnWidth(0), clientCodeWidth);
    // Read once: the older keys are gone and their tables are under the id, versioned, at once.
    QStringList left = prefs.keys();
    // Takes out the two keys the test itself wrote for the user, which leaves the layout keys
    // alone.
    left.removeAll("user_id");
    left.removeAll("user_entity");
    QCOMPARE(left, keysLeft);
    // In the row whose layout is not taken, the id's key doesn't exist; storedTables then gives an
    // empty object and the list is empty as well.
    QCOMPARE(storedTables(prefs, "column_widths_DEALER01").keys(), tablesWritten);
    // The clock has not moved, so the takeover was written directly and did not wait for the
    // delayed save.
    QVERIFY(!columns.isSavePending());
}

// A read-only store still takes over the older layout and accepts changes, but in memory alone:
// the width goes from 150 to 240 for its readers while the preferences stay as they were, older
// key included.
void TestColumnLayouts::readOnlyStoreTakesOverWithoutWriting() {
    SignedIn s(ColumnPrefs::Access::readOnly);
    auto& [clock, prefs, columns] = s;
    prefs.setString("user_entity", R"({"username":"DEALER01"})");
    prefs.setString("desktop_column_layouts_DEALER01",
                    R"({"accountList":{"w":{"Client Code":150}}})");
    const QJsonObject before = prefs.values();
    QCOMPARE(columns.readTableColumnWidths("accountList").value("Client Code"), 150.0);
    columns.saveTableColumnWidths("accountList", {{"Client Code", 240}});
    // Gives a delayed save the time to fire, and the next line asks for a save outright; neither
    // may write.
    clock.advance(5000);
    columns.saveColumnPrefsNow();
    QCOMPARE(columns.readTableColumnWidths("accountList").value("Client Code"), 240.0);
    // Compares the whole store with the snapshot, so a removed older key would fail this as surely
    // as a new one.
    QCOMPARE(prefs.values(), before);
}

// The limits differ by grid: 60 to 500 in the Account List, 50 to 420 in Account Position and 50
// to 500 in the market watch. A stored 900 therefore shows as 500, 420 or 500, and a stored 20 as
// 60, 50 or 50.
void TestColumnLayouts::storedWidthsHeldToTheGridLimits_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::addColumn<double>("stored");
    QTest::addColumn<double>("shown");
    QTest::newRow("Account List, too narrow") << "accountList"
                                              << "Client Code" << 20.0 << 60.0;
    QTest::newRow("Account List, too wide") << "accountList"
                                            << "Client Code" << 900.0 << 500.0;
    QTest::newRow("Account List, inside") << "accountList"
                                          << "Client Code" << 222.0 << 222.0;
    QTest::newRow("Account Position, too narrow") << "accountPosition"
                                                  << "symbol" << 20.0 << 50.0;
    QTest::newRow("Account Position, too wide") << "accountPosition"
                                                << "symbol" << 900.0 << 420.0;
    QTest::newRow("Account Position, inside") << "accountPosition"
                                              << "symbol" << 222.0 << 222.0;
    QTest::newRow("market watch, too narrow") << "marketWatch"
                                              << "symbolCode" << 20.0 << 50.0;
    QTest::newRow("market watch, too wide") << "marketWatch"
                                            << "symbolCode" << 900.0 << 500.0;
}

void TestColumnLayouts::storedWidthsHeldToTheGridLimits() {
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(double, stored);
    QFETCH(double, shown);
    SignedIn s;
    auto& [clock, prefs, columns] = s;
    // The first row gives {"tables":{"accountList":{"w":{"Client Code":20}}},"v":1}. This is the
    // current form, so no takeover from an older layout plays a part.
    prefs.setString(
        "column_widths_DEALER01",
        compact(
            {{"v", 1},
             {"tables", QJsonObject{{table, QJsonObject{{"w", QJsonObject{{column, stored}}}}}}}}));
    // Each width is read through the grid that shows it, since the limits belong to the grid.
    // Index 0 has to be the column named in the data row.
    if (table == "accountList") {
        QCOMPARE(accountList(columns)->accountListColumnWidth(0), shown);
    } else if (table == "accountPosition") {
        app::portfolio::PositionGridModel grid(app::portfolio::accountPositionColumns(), table,
                                               &columns);
        QCOMPARE(grid.tableColumnWidth(0), shown);
    } else {
        WatchAppearance appearance(prefs);
        WatchColumnSettings watch(columns, appearance);
        // QCOMPARE wants both sides to be of one type, hence the conversion to double.
        QCOMPARE(double(watch.layout().widthOf(QuoteField::symbolCode)), shown);
    }
}

// Both grids share one store and one delayed save. A change within the delay puts the save off
// again, so a drag across two grids ends in a single write with the last widths.
void TestColumnLayouts::aDragIsOneWrite() {
    SignedIn s;
    auto& [clock, prefs, columns] = s;
    WatchAppearance appearance(prefs);
    WatchColumnSettings watch(columns, appearance);
    const auto list = accountList(columns);
    QSignalSpy writes(&prefs, &engine::PreferenceStore::changed);
    // Forty drag steps 16 ms apart in the Account List, then a few in the market watch.
    for (int step = 1; step <= 40; ++step) {
        // The width differs at each step, from 111 up to 150, so no step can be passed over as
        // unchanged.
        list->setAccountListColumnWidth("Client Code", 110 + step);
        clock.advance(16);
    }
    for (int step = 1; step <= 5; ++step) {
        watch.columnsChanged(watch.layout().order, {{QuoteField::volume, 120 + step}});
        clock.advance(16);
    }
    // The last change is already 16 ms old, as the loop advances the clock after it. Another
    // kSaveDelayMs - 17 makes kSaveDelayMs - 1 in all, one millisecond short of the save; the next
    // advance of 1 completes it.
    clock.advance(ColumnPrefs::kSaveDelayMs - 17);
    QCOMPARE(writesOf(writes, "column_widths_DEALER01"), 0);
    clock.advance(1);
    QCOMPARE(writesOf(writes, "column_widths_DEALER01"), 1);
    // Only the end of each drag is stored: 110 + 40 = 150 for "Client Code" and 120 + 5 = 125 for
    // volume.
    const QJsonObject tables = storedTables(prefs, "column_widths_DEALER01");
    QCOMPARE(tables.value("accountList").toObject().value("w").toObject().value("Client Code"),
             QJsonValue(150));
    QCOMPARE(tables.value("marketWatch").toObject().value("w").toObject().value("volume"),
             QJsonValue(125));
    // Ten further delays without a change must not bring a second write.
    clock.advance(10 * ColumnPrefs::kSaveDelayMs);
    QCOMPARE(writesOf(writes, "column_widths_DEALER01"), 1);
}

// Runs with a QCoreApplication, which is enough for models and controllers; a test that creates a
// widget would need QTEST_MAIN.
QTEST_GUILESS_MAIN(TestColumnLayouts)
#include "test_column_layouts.moc"
