/*
 * Checks the rules that turn raw values into what a screen shows: colours, badge and time texts,
 * tab positions, asset paths, table layouts and stored preferences. Rules with many cases have a
 * slot ending in _data that fills a table, and Qt Test runs the slot of the same name once per
 * row. The remaining slots compare directly. No state passes between slots, since stores, locators
 * and documents are built inside the slot that uses them.
 */
#include "app/ui_kit/display_rules/asset_locator.h"
#include "app/ui_kit/display_rules/display_rules.h"
#include "app/ui_kit/display_rules/preference_rules.h"
#include "app/ui_kit/display_rules/small_helpers.h"
#include "engine/api/preference_store.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <QTest>
#include <cmath>
#include <set>

using namespace app::ui_kit;
using namespace app::ui_kit::display_rules;

class TestDisplayRules : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The characters of the text decide, not its numeric value. A minus in any position gives red,
    // so "-0.00" and "12-3" both match. "0.00" and "0.0" are neutral, while "0", "0.000" and the
    // empty text come out green. The light flag then picks one of two shades of the same meaning.
    void signColour_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("light");
        QTest::addColumn<quint32>("argb");
        QTest::newRow("minus zero is red") << "-0.00" << true << 0xFFBE2233u;
        QTest::newRow("minus anywhere") << "12-3" << false << 0xFFDD5F60u;
        QTest::newRow("neutral") << "0.00" << true << 0xFF1A6B87u;
        QTest::newRow("neutral one decimal") << "0.0" << false << 0xFF288AAFu;
        QTest::newRow("plain zero is green") << "0" << false << 0xFF26A474u;
        QTest::newRow("three decimals green") << "0.000" << true << 0xFF067A52u;
        QTest::newRow("empty green") << "" << true << 0xFF067A52u;
    }
    void signColour() {
        QFETCH(QString, text);
        QFETCH(bool, light);
        QFETCH(quint32, argb);
        QCOMPARE(signColorForValue(text, light), argb);
    }
    // The text passes through unchanged and the number only chooses the arrow before it. NaN
    // compares false with everything, so its row pins where such a value ends up: with the down
    // arrow, not with the bare text that zero gets.
    void changePill_data() {
        QTest::addColumn<double>("change");
        QTest::addColumn<QString>("shown");
        QTest::newRow("zero") << 0.0 << "1.00%";
        QTest::newRow("down") << -0.01 << QString(QChar(0x25BC)) + " 1.00%";
        QTest::newRow("up") << 2.0 << QString(QChar(0x25B2)) + " 1.00%";
        QTest::newRow("nan") << std::nan("") << QString(QChar(0x25BC)) + " 1.00%";
    }
    void changePill() {
        QFETCH(double, change);
        QFETCH(QString, shown);
        QCOMPARE(changePillText("1.00%", change), shown);
    }
    void badge() {
        // 99 is the last count written in full. Zero gives an empty text, so a caller has nothing
        // to draw.
        QCOMPARE(countBadgeText(99), QString("99"));
        QCOMPARE(countBadgeText(100), QString("99+"));
        QCOMPARE(countBadgeText(0), QString());
    }
    void alertTime_data() {
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("shown");
        // Both ISO spellings, with "T" or a space, are parsed and rewritten on the 12-hour clock:
        // 14:03:09 becomes 02:03:09 PM.
        QTest::newRow("afternoon") << "2026-01-05T14:03:09"
                                   << "02:03:09 PM";
        QTest::newRow("spaced") << "2026-01-05 09:15:00"
                                << "09:15:00 AM";
        // The desktop message window's stamp: the day half must not be lost with the date.
        QTest::newRow("message window stamp") << "01/05/2026 02:03:09 PM"
                                              << "02:03:09 PM";
        // No known format matches, so eight characters are cut out from index 11 whatever they
        // hold. Indexes 11 to 18 of this 25-character text are "x 14:03:".
        QTest::newRow("unreadable 25") << "2026/01/05 x 14:03:09.123"
                                       << "x 14:03:";
        // Nineteen characters are just enough for that cut: it ends at index 18, the last one.
        QTest::newRow("exactly 19") << "2026/01/05#14:03:09"
                                    << "14:03:09";
        // Too short to cut, so the text comes back as it was.
        QTest::newRow("short") << "abc"
                               << "abc";
    }
    void alertTime() {
        QFETCH(QString, time);
        QFETCH(QString, shown);
        QCOMPARE(alertTimeText(time), shown);
    }
    void tabsAndRail() {
        // The result runs from -1 at the left edge to 1 at the right. A single tab sits at 0, the
        // case where spreading by count - 1 would divide by zero.
        QCOMPARE(tabHighlightAlignment(0, 2), -1.0);
        QCOMPARE(tabHighlightAlignment(1, 2), 1.0);
        QCOMPARE(tabHighlightAlignment(0, 1), 0.0);
        QCOMPARE(railHint("Home", 0), QString("Home  (Alt+0)"));
    }
    void watchColours() {
        const auto& list = namedWatchColours();
        QCOMPARE(int(list.size()), 36);
        QCOMPARE(list[0].name, QString("White"));
        QCOMPARE(list[18].name, QString("Terminal Highlight"));
        QCOMPARE(list[18].argb, 0xFF96ADC2u);
        // Sets drop duplicates, so they reach 36 only if no colour and no name repeats. A repeated
        // colour would make the lookup from colour to index ambiguous.
        std::set<quint32> distinct;
        std::set<QString> names;
        for (const auto& c : list) {
            QCOMPARE(c.argb >> 24, 0xFFu); // opaque
            distinct.insert(c.argb);
            names.insert(c.name);
        }
        QCOMPARE(int(distinct.size()), 36);
        QCOMPARE(int(names.size()), 36);
        QCOMPARE(namedWatchColourIndex(0xFF1E40AF), 13);
        QCOMPARE(namedWatchColourIndex(0xFF123456), -1);
    }
    // -1 means the arrow moves nothing. The ends do not wrap: right from 7 of 8 gives -1, left
    // from 0 gives -1, and left from 7 gives 6.
    void arrows_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("selected");
        QTest::addColumn<bool>("right");
        QTest::addColumn<int>("next");
        QTest::newRow("last right") << 8 << 7 << true << -1;
        QTest::newRow("last left") << 8 << 7 << false << 6;
        QTest::newRow("single") << 1 << 0 << true << -1;
        QTest::newRow("first left") << 8 << 0 << false << -1;
    }
    void arrows() {
        QFETCH(int, count);
        QFETCH(int, selected);
        QFETCH(bool, right);
        QFETCH(int, next);
        QCOMPARE(segmentAfterArrow(count, selected, right), next);
    }
    void assets() {
        const AssetLocator a("/opt/velmora/data/app_assets");
        QCOMPARE(a.resolve("assets/images/empty.png"),
                 QString("/opt/velmora/data/app_assets/assets/images/empty.png"));
        // The path goes two folders down and three up, so it would end outside the root. Such a
        // path and an absolute one both resolve to an empty string, which callers must expect.
        QVERIFY(a.resolve("assets/images/../../../etc/passwd").isEmpty());
        QVERIFY(a.resolve("/etc/passwd").isEmpty());
    }
    void orderEventColours() {
        using small_helpers::orderEventColour;
        QCOMPARE(orderEventColour("1F", true), 0xFF000096u);
        QCOMPARE(orderEventColour("1F", false), 0xFF000096u); // fixed colours ignore the theme
        QCOMPARE(orderEventColour("Y5", false), 0xFFD34E25u);
        // In this row and the two below the flag decides: true gives white, false gives black,
        // also for an empty code.
        QCOMPARE(orderEventColour("CANORDREJ", true), 0xFFFFFFFFu);
        QCOMPARE(orderEventColour("", false), 0xFF000000u);
        QCOMPARE(orderEventColour("58", false), 0xFF000000u);
    }
    void tableLayouts() {
        // Three stored shapes: "watch" keeps widths under "w" and order under "o", "old" holds its
        // widths directly, and "bad" is an array where an object is expected.
        const QJsonObject doc = QJsonDocument::fromJson(R"({"v":1,"tables":{
            "watch":{"w":{"A":120,"B":"wide"},"o":["B",7]},
            "old":{"A":80},
            "bad":[1,2]}})")
                                    .object();
        const auto w = small_helpers::readTableColumnWidths(doc, "watch");
        // "B" is dropped because "wide" is no number; the valid entry beside it survives.
        QCOMPARE(w.size(), 1);
        QCOMPARE(w.value("A"), 120.0);
        // The number 7 in the order list is kept as the text "7", not skipped.
        QCOMPARE(small_helpers::readTableColumnOrder(doc, "watch"), (QStringList{"B", "7"}));
        QCOMPARE(small_helpers::readTableColumnWidths(doc, "old").value("A"), 80.0);
        QVERIFY(small_helpers::readTableColumnOrder(doc, "old").isEmpty());
        QVERIFY(small_helpers::readTableColumnWidths(doc, "bad").isEmpty());
        QVERIFY(small_helpers::readTableColumnWidths(doc, "missing").isEmpty());
    }
    void stateRules() {
        using namespace small_helpers;
        // The third argument decides whether more rows appear: at 900 the count stays 200, at 600
        // it grows by 200. The total caps the growth, so 200 of 250 becomes 250 and not 400.
        QCOMPARE(logRowsShown(200, 1000, 900), 200);
        QCOMPARE(logRowsShown(200, 1000, 600), 400);
        QCOMPARE(logRowsShown(200, 250, 10), 250);
        QCOMPARE(logRowsShown(250, 250, 0), 250);
        QCOMPARE(QString(focus_labels::symbolWiseGrid), QString("symbolWiseGrid"));
    }
    void preferences() {
        namespace pr = preference_rules;
        // A new store is empty, so the first reads return the defaults.
        engine::PreferenceStore store;
        QVERIFY(pr::readGlassMode(store)); // absent: glass
        QVERIFY(!pr::readBuyScreenDetailed(store));
        QCOMPARE(pr::nearestWatchFontScale(1.05), 4); // "100%", the first of two nearest
        // A scale below the smallest step takes the first index.
        QCOMPARE(pr::nearestWatchFontScale(0.1), 0);
        // An unknown text falls back to "all", which is also what an absent setting means.
        QCOMPARE(pr::gridBorderFromText("dotted"), QString("all"));
        QCOMPARE(pr::gridBorderFromText("row"), QString("row"));
        QVERIFY(!pr::saveWatchGridBorder(store, "all")); // already the mode: nothing written
        QVERIFY(!store.contains("market_watch_grid_border"));
        QVERIFY(pr::saveWatchGridBorder(store, "row"));
        QCOMPARE(store.getString("market_watch_grid_border").value_or(""), QString("row"));
        pr::saveDeskShare(store, "left", 0.3);
        // The side's name becomes the end of the key, so renaming a side would lose its saved
        // share.
        QCOMPARE(store.getDouble("desktop_desk_share_left").value_or(0), 0.3);
        QCOMPARE(pr::sectionText(pr::Section::buySell), QString("_Section.buySell"));
    }
};

QTEST_APPLESS_MAIN(TestDisplayRules)
#include "test_display_rules.moc"
