/*
 * Checks how the watch list's appearance and column layout are read from, corrected in and written
 * to a PreferenceStore. WatchAppearance works on the store, while WatchColumnSettings combines it
 * with ColumnPrefs, which delays its writes by a clock that the tests move by hand. Many checks
 * look at the raw keys as well as the getters, so renaming a key breaks them even if the objects
 * still agree with each other. To prove that something was saved, a test builds a second object on
 * the same store and reads from that.
 */
#include "app/ui_kit/columns/column_prefs.h"
#include "app/watch/watch_appearance.h"
#include "app/watch/watch_column_settings.h"
#include "app/watch/watch_columns.h"
#include "engine/api/preference_store.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QtTest>

using namespace app::watch;
using F = QuoteField;
using app::ui_kit::columns::ColumnPrefs;

// QtTest runs the private slots in the order they are declared. A slot ending in _data is not a
// test itself but supplies the rows for the test it is named after.
class TestWatchSettings : public QObject {
    Q_OBJECT
private slots:
    void freshStoreDefaults();
    void storedValuesAreCheckedOnRead();
    void hiddenColumnsAreAStringList_data();
    void hiddenColumnsAreAStringList();
    void settersWriteOnlyChanges();
    void schemeAppliesAndFollowsTheTheme();
    void layoutRestoreRules();
    void columnLayoutPersists();
    void defaultResetsEverything();
};

void TestWatchSettings::freshStoreDefaults() {
    engine::PreferenceStore store;
    WatchAppearance a(store);
    QCOMPARE(a.watchStyle(), DWatchStyle::classic);
    QVERIFY(!a.rememberedScheme());
    QCOMPARE(a.fontFamily(), QString());
    QCOMPARE(a.fontStyle(), DWatchFontStyle::regular);
    QCOMPARE(a.fontScale(), 1.0);
    QVERIFY(a.changePill());
    QCOMPARE(a.gridBorder(), DGridBorder::all);
    QVERIFY(a.hiddenColumns().isEmpty());
    // The cast counts on slots numbered from 0 without gaps. A slot that was not set gives an
    // empty optional, not a default colour.
    for (int i = 0; i < kWatchColorSlotCount; ++i)
        QVERIFY(!a.slotColor(DWatchColorSlot(i)));
    QVERIFY(store.keys().isEmpty()); // reading writes nothing
}

// The odd values go in before the object is built. The scale is held to 0.6 to 1.5, so 2.0 gives
// 1.5; names that are not known fall back to the default; "boldItalic" keeps its bold part.
void TestWatchSettings::storedValuesAreCheckedOnRead() {
    engine::PreferenceStore store;
    store.setDouble("market_watch_font_scale", 2.0);
    store.setString("market_watch_font_style", "boldItalic");
    store.setString("market_watch_font_family", "Comic Sans");
    store.setInt("market_watch_color_background", qint64(0xFFCFCFCFu));
    store.setInt("market_watch_color_border", qint64(0xFF6C6C6Cu));
    store.setString("market_watch_grid_border", "diagonal");
    store.setString("market_watch_scheme", "neon");
    WatchAppearance a(store);
    QCOMPARE(a.fontScale(), 1.5);
    QCOMPARE(a.fontStyle(), DWatchFontStyle::bold);
    QCOMPARE(a.fontFamily(), QString());
    // Two greys are replaced, 0xFFCFCFCF by 0xFFC9C9C9 and 0xFF6C6C6C by 0xFF646464. The new value
    // must also reach the store, which the raw reads check.
    QCOMPARE(*a.slotColor(DWatchColorSlot::background), 0xFFC9C9C9u);
    QCOMPARE(*store.getInt("market_watch_color_background"), qint64(0xFFC9C9C9u));
    QCOMPARE(*store.getInt("market_watch_color_border"), qint64(0xFF646464u));
    QCOMPARE(a.gridBorder(), DGridBorder::all);
    QVERIFY(!a.rememberedScheme());
    store.setString("market_watch_font_style", "italic");
    store.setDouble("market_watch_font_scale", 0.3);
    WatchAppearance b(store);
    QCOMPARE(b.fontStyle(), DWatchFontStyle::regular);
    QCOMPARE(b.fontScale(), 0.6);
}

void TestWatchSettings::hiddenColumnsAreAStringList_data() {
    QTest::addColumn<QJsonValue>("stored");
    QTest::addColumn<QStringList>("hidden");
    QTest::newRow("string list") << QJsonValue(QJsonArray{"openPrice", "highPrice"})
                                 << QStringList{"openPrice", "highPrice"};
    QTest::newRow("older JSON text")
        << QJsonValue(R"(["openPrice","highPrice"])") << QStringList{"openPrice", "highPrice"};
    QTest::newRow("older empty text") << QJsonValue("[]") << QStringList();
}

void TestWatchSettings::hiddenColumnsAreAStringList() {
    QFETCH(QJsonValue, stored);
    QFETCH(QStringList, hidden);
    engine::PreferenceStore store;
    const QString key = "market_watch_hidden_columns";
    // The row's JSON type decides which call fills the key, so the same test covers both a real
    // list and a list kept as text.
    if (stored.isArray())
        store.setStringList(key, stored.toVariant().toStringList());
    else
        store.setString(key, stored.toString());
    WatchAppearance a(store);
    QCOMPARE(a.hiddenColumns(), hidden);
    // Whatever the stored form, it is a list of texts from now on.
    QCOMPARE(store.values().value(key), QJsonValue(QJsonArray::fromStringList(hidden)));
    a.setHiddenColumns({"avgPrice"});
    QCOMPARE(*store.getStringList(key), QStringList{"avgPrice"});
    // The key now holds a list, so asking for it as text gives an empty optional.
    QVERIFY(!store.getString(key));
}

void TestWatchSettings::settersWriteOnlyChanges() {
    engine::PreferenceStore store;
    WatchAppearance a(store);
    // The spy starts after construction, so it counts only what the setters cause. The one
    // expected signal comes from 0.5, which is raised to 0.6 and stored; 0.6 again, the pill
    // already on and the empty family are all values in force.
    QSignalSpy storeChanged(&store, &engine::PreferenceStore::changed);
    a.setFontScale(0.5);
    QCOMPARE(*store.getDouble("market_watch_font_scale"), 0.6);
    a.setFontScale(0.6);
    a.setChangePill(true);
    a.setFontFamily("");
    QCOMPARE(storeChanged.size(), 1);
    a.setSlotColor(DWatchColorSlot::bid, 0xFF112233u);
    QCOMPARE(*store.getInt("market_watch_color_bid"), qint64(0xFF112233u));
    a.setSlotColor(DWatchColorSlot::bid, std::nullopt); // reset removes the key
    QVERIFY(!store.contains("market_watch_color_bid"));
    a.setHiddenColumns({"openPrice"});
    WatchAppearance reread(store);
    QCOMPARE(reread.hiddenColumns(), QStringList{"openPrice"});
}

void TestWatchSettings::schemeAppliesAndFollowsTheTheme() {
    engine::PreferenceStore store;
    WatchAppearance a(store);
    // The scheme has no entry for this slot in what it stores, so a colour set beforehand shows
    // that applying a scheme also clears what the user had chosen.
    a.setSlotColor(DWatchColorSlot::positive, 0xFF00FF00u);
    a.applyScheme(DWatchScheme::dorovIzeze, WatchBrightness::light);
    QCOMPARE(*store.getString("market_watch_font_family"), QString("Tahoma"));
    QCOMPARE(*store.getDouble("market_watch_font_scale"), 0.9);
    QCOMPARE(*store.getBool("market_watch_change_pill"), false);
    QCOMPARE(*store.getInt("market_watch_color_background"), qint64(0xFFC9C9C9u));
    QCOMPARE(*store.getInt("market_watch_color_ask"), qint64(0xFFD500AFu));
    QVERIFY(!store.contains("market_watch_color_positive"));
    QCOMPARE(*store.getString("market_watch_scheme"), QString("dorovIzeze"));
    QCOMPARE(*store.getString("market_watch_scheme_brightness"), QString("light"));
    QCOMPARE(a.matchingScheme(WatchBrightness::light), DWatchScheme::dorovIzeze);
    // The settings still match the scheme here, so the switch to dark replaces its colours: the
    // background goes from 0xFFC9C9C9 to 0xFF2A2F36.
    a.syncSchemeToBrightness(WatchBrightness::dark);
    QCOMPARE(*a.slotColor(DWatchColorSlot::background), 0xFF2A2F36u);
    // After a change of the user's own the colours stay on the next theme switch.
    a.setFontScale(1.2);
    a.syncSchemeToBrightness(WatchBrightness::light);
    QCOMPARE(*a.slotColor(DWatchColorSlot::background), 0xFF2A2F36u);
    // The brightness is remembered even though the colours were left alone.
    QCOMPARE(a.rememberedBrightness(), WatchBrightness::light);
    const QString id = a.gridIdentity();
    a.setFontScale(1.0);
    QCOMPARE(a.gridIdentity(), id); // the scale does not rebuild the grid
    a.setSlotColor(DWatchColorSlot::bid, std::nullopt);
    QVERIFY(a.gridIdentity() != id);
}

void TestWatchSettings::layoutRestoreRules() {
    // The arguments are saved widths, saved order, hidden columns and font scale. Widths are held
    // to 50 to 500, so 20 gives 50 and 900 gives 500, and a column without a saved width gets its
    // default.
    const WatchColumnLayout l = WatchColumnLayout::restore(
        {{"bidPrice", 20}, {"askPrice", 900}, {"volume", 151}},
        {"symbolCode", "marketCode", "volume"}, {"bidPrice", "openPrice", "nonsense"}, 1.5);
    QCOMPARE(l.widthOf(F::bidPrice), 50);
    QCOMPARE(l.widthOf(F::askPrice), 500);
    QCOMPARE(l.widthOf(F::volume), 151); // 151 * 1.5 = 226.5 -> 227 / 1.5 = 151.33
    QCOMPARE(l.widthOf(F::netChange), 110);
    // The three saved columns lead, and those missing from the saved order follow, starting with
    // lowerPrice. A short or older list therefore still yields all 24 columns.
    QCOMPARE(l.order.mid(0, 4), QList<F>({F::symbolCode, F::marketCode, F::volume, F::lowerPrice}));
    QCOMPARE(l.order.last(), F::aggregateSellVol);
    QCOMPARE(l.order.size(), 24);
    QVERIFY(!l.hidden.contains(F::bidPrice)); // fixed columns never hide
    QVERIFY(l.hidden.contains(F::openPrice));
    WatchColumnLayout m = WatchColumnLayout::defaults();
    // The result tells whether the change was accepted: a fixed column refuses, another one
    // agrees.
    QVERIFY(!m.setHidden(F::symbolCode, true));
    QVERIFY(m.setHidden(F::avgPrice, true));
}

void TestWatchSettings::columnLayoutPersists() {
    engine::PreferenceStore store;
    engine::FakeClock clock;
    // The user id becomes part of the column keys in upper case, so "u1" leads to
    // column_widths_U1.
    store.setString("user_id", "u1");
    {
        // The block destroys the first set of objects, so what the second set shows later can come
        // only from the store.
        ColumnPrefs prefs(store, clock);
        WatchAppearance appearance(store);
        WatchColumnSettings settings(prefs, appearance);
        QList<F> order = settings.layout().order;
        order.move(order.indexOf(F::avgPrice), 0);
        settings.columnsChanged(order, {{F::avgPrice, 140}});
        // This call names only volume, yet the 140 given to avgPrice before must survive: widths
        // are merged, not replaced.
        settings.columnsChanged(order, {{F::volume, 99}});
        QVERIFY(!store.contains("column_widths_U1"));
        // One millisecond short of the delay, then exactly on it, so the two checks fix the limit
        // at 1200.
        clock.advance(1199);
        QVERIFY(!store.contains("column_widths_U1")); // written 1.2 s after the last change
        clock.advance(1);
        QVERIFY(store.contains("column_widths_U1"));
        QVERIFY(settings.setColumnHidden(F::openPrice, true));
        QVERIFY(!settings.setColumnHidden(F::bidPrice, true));
    }
    ColumnPrefs prefs(store, clock);
    WatchAppearance appearance(store);
    WatchColumnSettings restored(prefs, appearance);
    QCOMPARE(restored.layout().order.first(), F::avgPrice);
    QCOMPARE(restored.layout().widthOf(F::avgPrice), 140);
    QCOMPARE(restored.layout().widthOf(F::volume), 99);
    QCOMPARE(restored.layout().hidden, QSet<F>{F::openPrice});
    // Column data belongs to one user: with another id the same store must yield no saved order.
    store.setString("user_id", "u2");
    ColumnPrefs otherUser(store, clock);
    QVERIFY(otherUser.readTableColumnOrder("marketWatch").isEmpty());
}

void TestWatchSettings::defaultResetsEverything() {
    engine::PreferenceStore store;
    engine::FakeClock clock;
    store.setString("user_id", "u1");
    ColumnPrefs prefs(store, clock);
    WatchAppearance appearance(store);
    WatchColumnSettings settings(prefs, appearance);
    QList<F> order = settings.layout().order;
    std::reverse(order.begin(), order.end());
    // The clock is not advanced in this test, so this change is still waiting to be saved when the
    // reset comes.
    settings.columnsChanged(order, {{F::avgPrice, 300}});
    settings.setColumnHidden(F::avgPrice, true);
    settings.resetToDefault();
    QVERIFY(!prefs.isSavePending()); // written at once
    QCOMPARE(settings.layout().order, WatchColumnLayout::defaults().order);
    QCOMPARE(settings.layout().widthOf(F::avgPrice), 115);
    QVERIFY(settings.layout().hidden.isEmpty());
    // After a reset the hidden key holds an empty list rather than being absent, since reading
    // through the optional needs a value. The saved column order reads as empty, not as a copy of
    // the default order.
    QCOMPARE(*store.getStringList("market_watch_hidden_columns"), QStringList());
    QVERIFY(prefs.readTableColumnOrder("marketWatch").isEmpty());
}

// This main creates a QCoreApplication, so tests added here must not create widgets. The generated
// moc code is included below because the Q_OBJECT class lives in a .cpp file.
QTEST_GUILESS_MAIN(TestWatchSettings)
#include "test_watch_settings.moc"
