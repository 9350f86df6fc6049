/*
 * Drives the View panel, the labelled dropdown and the popup placement functions as a user would,
 * and checks both what is shown and what is stored. A choice in the panel goes through
 * WatchAppearance into the PreferenceStore; a write to the store travels the other way, to the
 * look and then to the panel's dropdowns. The tests follow both directions and count the changed
 * signals, so a doubled or missing notification fails. Placement is mostly checked as plain
 * arithmetic on points and sizes, with one test using a real button at the screen edge.
 */
#include "app/ui_kit/ui/desktop/desktop_selectors.h"
#include "app/watch/ui/labelled_option_dropdown.h"
#include "app/watch/ui/watch_view_panel.h"
#include "app/watch/watch_popup_placement.h"
#include "engine/api/preference_store.h"

#include <QListWidget>
#include <QScreen>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

using namespace app::watch;

namespace {
// Picks the entry with this text, as a user would.
void choose(QComboBox* box, const QString& text) {
    const int i = box->findText(text);
    // A failed check leaves only this helper, not the test that called it. The test goes on with
    // nothing chosen, so the first failure reported is the one to look at.
    QVERIFY2(i >= 0, qPrintable(text));
    box->setCurrentIndex(i);
    // Qt emits activated only when the user picks an entry, not when the index is set from code,
    // so it is sent by hand. It comes after the index, as it would from a real click.
    Q_EMIT box->activated(i);
}

// Returns the texts in list order, so that one comparison covers content, order and count.
QStringList entries(const QComboBox* box) {
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out.append(box->itemText(i));
    return out;
}
} // namespace

class TestWatchViewPanel : public QObject {
    Q_OBJECT
private slots:
    void rowsInOrder();
    void choiceTakesEffectAtOnce_data();
    void choiceTakesEffectAtOnce();
    void shownValuesFollowTheStore_data();
    void shownValuesFollowTheStore();
    void changedPresetShowsCustom();
    void labelledDropdownFaceAndList_data();
    void labelledDropdownFaceAndList();
    void popupPlacement_data();
    void popupPlacement();
    void viewPanelStaysInsideTheScreen();
};

void TestWatchViewPanel::rowsInOrder() {
    engine::PreferenceStore store;
    WatchAppearance look(store);
    WatchViewPanel panel(look);
    QCOMPARE(panel.rowLabels(),
             (QStringList{"Scheme", "Font", "Style", "Size", "Change %", "Grid Borders",
                          "Background", "Header Colour", "Border Colour", "Bid Colour",
                          "Ask Colour", "Positive Colour", "Negative Colour", "Highlight Colour"}));
    QCOMPARE(panel.width(), WatchViewPanel::kWidth);
    QVERIFY(panel.maximumHeight() <= WatchViewPanel::kMaxHeight);
    // The ends of the list are the same limits that the stored font scale is held to, 0.6 and 1.5.
    QCOMPARE(entries(panel.dropdown("Size")).first(), QString("60%"));
    QCOMPARE(entries(panel.dropdown("Size")).last(), QString("150%"));
    QCOMPARE(entries(panel.dropdown("Change %")), (QStringList{"Pill (▲ / ▼)", "Plain"}));
}

void TestWatchViewPanel::choiceTakesEffectAtOnce_data() {
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("key");
    // The type held in the variant matters: the test uses it to pick the getter, so a scale must
    // be written as 1.0 and not as 1.
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("face");
    QTest::newRow("size") << "Size"
                          << "100%"
                          << "market_watch_font_scale" << QVariant(1.0) << "100%";
    QTest::newRow("size 60") << "Size"
                             << "60%"
                             << "market_watch_font_scale" << QVariant(0.6) << "60%";
    // The text in the list and the text on the closed box may differ: the entry carries "(mono)",
    // while the face and the stored value are the bare family name.
    QTest::newRow("mono font shows short")
        << "Font"
        << "Consolas (mono)"
        << "market_watch_font_family" << QVariant("Consolas") << "Consolas";
    QTest::newRow("bold") << "Style"
                          << "Bold"
                          << "market_watch_font_style" << QVariant("bold") << "Bold";
    QTest::newRow("plain change") << "Change %"
                                  << "Plain"
                                  << "market_watch_change_pill" << QVariant(false) << "Plain";
    QTest::newRow("row borders show the preview only")
        << "Grid Borders"
        << "Row borders"
        << "market_watch_grid_border" << QVariant("row") << "";
}

void TestWatchViewPanel::choiceTakesEffectAtOnce() {
    QFETCH(QString, row);
    QFETCH(QString, entry);
    QFETCH(QString, key);
    QFETCH(QVariant, stored);
    QFETCH(QString, face);
    engine::PreferenceStore store;
    store.setDouble("market_watch_font_scale", 0.8); // so that 100% is a change
    WatchAppearance look(store);
    WatchViewPanel panel(look);
    panel.show();
    // The spy is created after the panel, so signals from building it do not count. One choice
    // must give exactly one signal.
    QSignalSpy changed(&look, &WatchAppearance::changed);
    choose(panel.dropdown(row), entry);
    QCOMPARE(changed.size(), 1);
    // Doubles and booleans need their own getters; the default branch serves the rows that hold
    // text.
    switch (stored.typeId()) {
    case QMetaType::Double:
        QCOMPARE(*store.getDouble(key), stored.toDouble());
        break;
    case QMetaType::Bool:
        QCOMPARE(*store.getBool(key), stored.toBool());
        break;
    default:
        QCOMPARE(*store.getString(key), stored.toString());
    }
    QVERIFY(panel.isVisible()); // the panel stays open
    QCOMPARE(panel.dropdown(row)->faceText(), face);
}

void TestWatchViewPanel::shownValuesFollowTheStore_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("index");
    // 0.95 lies midway between two sizes and the lower one is expected. The list starts with 60%
    // at index 0, which puts 90% at index 3.
    QTest::newRow("0.95 shows the nearest size")
        << "market_watch_font_scale" << QVariant(0.95) << "Size"
        << "90%" << 3;
    QTest::newRow("family") << "market_watch_font_family" << QVariant("Lucida Console") << "Font"
                            << "Lucida Console" << 9;
    QTest::newRow("bold") << "market_watch_font_style" << QVariant("bold") << "Style"
                          << "Bold" << 1;
    // This choice has no text on its face, so only the index shows that the right entry was
    // selected.
    QTest::newRow("column borders")
        << "market_watch_grid_border" << QVariant("column") << "Grid Borders"
        << "" << 1;
}

void TestWatchViewPanel::shownValuesFollowTheStore() {
    QFETCH(QString, key);
    QFETCH(QVariant, value);
    QFETCH(QString, row);
    QFETCH(QString, shown);
    QFETCH(int, index);
    engine::PreferenceStore store;
    WatchAppearance look(store);
    WatchViewPanel panel(look);
    // The write below goes straight to the store and not through the look's setters, so the signal
    // can come only from the look listening to the store.
    QSignalSpy changed(&look, &WatchAppearance::changed);
    // Another view (the Preferences dialog) writes the shared setting: this look and its panel
    // follow at once.
    if (value.typeId() == QMetaType::Double)
        store.setDouble(key, value.toDouble());
    else
        store.setString(key, value.toString());
    QCOMPARE(changed.size(), 1);
    QCOMPARE(panel.dropdown(row)->faceText(), shown);
    QCOMPARE(panel.dropdown(row)->currentIndex(), index);
    // Writing the same value again is no change.
    if (value.typeId() == QMetaType::Double)
        store.setDouble(key, value.toDouble());
    else
        store.setString(key, value.toString());
    QCOMPARE(changed.size(), 1);
}

void TestWatchViewPanel::changedPresetShowsCustom() {
    engine::PreferenceStore store;
    WatchAppearance look(store);
    WatchViewPanel panel(look);
    QComboBox* scheme = panel.dropdown("Scheme");
    // "Custom" is not offered while the settings match a scheme; it joins the list only after a
    // setting departs from it.
    QCOMPARE(entries(scheme), (QStringList{"Standard", "Zivir-Ozuva"}));
    choose(scheme, "Zivir-Ozuva");
    QCOMPARE(look.fontFamily(), QString("Tahoma"));
    // The scheme brings its own font scale of 0.9, and the Size row must follow without being
    // touched.
    QCOMPARE(panel.dropdown("Size")->currentText(), QString("90%"));
    QCOMPARE(scheme->currentText(), QString("Zivir-Ozuva"));
    // A single colour that differs from the scheme is enough to add "Custom" as a third entry and
    // select it.
    look.setSlotColor(DWatchColorSlot::ask, 0xFF00FF00u);
    QCOMPARE(entries(scheme), (QStringList{"Standard", "Zivir-Ozuva", "Custom"}));
    QCOMPARE(scheme->currentText(), QString("Custom"));
    const QString before = look.gridIdentity();
    QSignalSpy changed(&look, &WatchAppearance::changed);
    // "Custom" only describes the present state, so picking it must change nothing: no signal and
    // the same grid identity.
    choose(scheme, "Custom");
    QCOMPARE(changed.size(), 0);
    QCOMPARE(look.gridIdentity(), before);
    // The colour row shows the slot's colour; "Default" clears it.
    app::ui_kit::ui::WatchColorPicker* ask = panel.colourPicker(DWatchColorSlot::ask);
    // The picker is dereferenced next, so a missing one has to stop the test here.
    QVERIFY(ask);
    choose(ask, "Default");
    QVERIFY(!look.slotColor(DWatchColorSlot::ask));
    QVERIFY(!store.getInt("market_watch_color_ask"));
}

void TestWatchViewPanel::labelledDropdownFaceAndList_data() {
    QTest::addColumn<int>("options");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("face");
    // An empty current value matches none of the names S0, S1 and so on, which is the case that
    // shows the dash.
    QTest::newRow("no value shows a dash") << 3 << ""
                                           << "—";
    QTest::newRow("current value") << 3 << "S1"
                                   << "S1";
    // Sixty options are enough to test the height limit, and S40 is a valid name because they run
    // from S0 to S59.
    QTest::newRow("long list stays within 360") << 60 << "S40"
                                                << "S40";
}

void TestWatchViewPanel::labelledDropdownFaceAndList() {
    QFETCH(int, options);
    QFETCH(QString, current);
    QFETCH(QString, face);
    QWidget host;
    // The box is declared after its parent and so is destroyed first. In the other order the host
    // would try to delete a child that lives on the stack.
    LabelledOptionDropdown box(&host);
    QStringList names;
    for (int i = 0; i < options; ++i)
        names.append(QStringLiteral("S%1").arg(i));
    box.setLabel("Sector");
    box.setOptions(names);
    box.setCurrent(current);
    host.show();
    // The label is given as the tooltip, while valueText holds the value alone.
    QCOMPARE(box.toolTip(), QString("Sector"));
    QCOMPARE(box.valueText(), face);
    QListWidget* list = box.openList();
    QVERIFY(list->isVisible());
    QCOMPARE(list->count(), options);
    QVERIFY(list->width() >= LabelledOptionDropdown::kListMinWidth);
    QVERIFY(list->height() <= LabelledOptionDropdown::kListMaxHeight);
    const QColor accent = box.palette().color(QPalette::Highlight);
    // Comparing two truth values catches both a current item without the accent and another item
    // that wrongly has it. With an empty current value no item may carry it.
    for (int i = 0; i < list->count(); ++i)
        QCOMPARE(list->item(i)->foreground().color() == accent, list->item(i)->text() == current);
    QSignalSpy chosen(&box, &LabelledOptionDropdown::optionChosen);
    // The signal stands in for a mouse click. Taking the last item means that in the long row an
    // entry far down the list is chosen.
    Q_EMIT list->itemClicked(list->item(options - 1));
    QCOMPARE(chosen.size(), 1);
    // The outer first() is the first signal caught, the inner one its first argument, the chosen
    // text.
    QCOMPARE(chosen.first().first().toString(), names.last());
    QVERIFY(!list->isVisible());
}

// Both popups on a 1920 x 1080 screen (and one narrower than a popup): the column menu at the
// pointer, the View panel to the left of its anchor, 8 pixels inside the far edges.
void TestWatchViewPanel::popupPlacement_data() {
    QTest::addColumn<bool>("viewPanel");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QPoint>("expected");
    const QSize hd(1920, 1080);
    QTest::newRow("column menu, middle") << false << QPoint(500, 300) << hd << QPoint(500, 300);
    // The menu is taken as 200 wide, so its left edge may be at most 1920 - 200 - 8 = 1712.
    QTest::newRow("column menu, right edge")
        << false << QPoint(1900, 300) << hd << QPoint(1712, 300);
    // With a height of 330 the lowest top edge is 1080 - 330 - 8 = 742.
    QTest::newRow("column menu, bottom edge")
        << false << QPoint(500, 1000) << hd << QPoint(500, 742);
    // The left edge is raised from 2 to 8, but a top of 3 stays as it is: the near margin applies
    // to x only.
    QTest::newRow("column menu, top left") << false << QPoint(2, 3) << hd << QPoint(8, 3);
    // The menu is larger than this screen, so the far limits are negative (180 - 200 - 8 = -28)
    // and 8 is used instead on both axes.
    QTest::newRow("column menu, tiny screen")
        << false << QPoint(150, 300) << QSize(180, 200) << QPoint(8, 8);
    // The panel is 290 wide and ends at the anchor, so x is 900 - 290 = 610.
    QTest::newRow("view panel, middle") << true << QPoint(900, 200) << hd << QPoint(610, 200);
    // Here 1915 - 290 = 1625 would leave too little room at the right, so the limit 1920 - 290 - 8
    // = 1622 wins.
    QTest::newRow("view panel, right edge") << true << QPoint(1915, 40) << hd << QPoint(1622, 40);
    QTest::newRow("view panel, left edge") << true << QPoint(100, 5) << hd << QPoint(8, 5);
    // With a height of 560 the top may be at most 1080 - 560 - 8 = 512. On the short screen below,
    // that sum is negative and the top becomes 8.
    QTest::newRow("view panel, bottom edge") << true << QPoint(900, 700) << hd << QPoint(610, 512);
    QTest::newRow("view panel, short screen")
        << true << QPoint(900, 300) << QSize(1920, 500) << QPoint(610, 8);
}

void TestWatchViewPanel::popupPlacement() {
    QFETCH(bool, viewPanel);
    QFETCH(QPoint, point);
    QFETCH(QSize, screen);
    QFETCH(QPoint, expected);
    QCOMPARE(viewPanel ? watchDisplaySettingsPopupPosition(point, screen)
                       : columnChooserPopupPosition(point, screen),
             expected);
}

// A View button at the screen's right edge: the panel opens left of it, inside the screen.
void TestWatchViewPanel::viewPanelStaysInsideTheScreen() {
    engine::PreferenceStore store;
    WatchAppearance look(store);
    QToolButton button;
    button.setAccessibleName(QStringLiteral("View"));
    button.resize(60, 24);
    const QRect area = button.screen()->geometry();
    // The button is 60 wide but starts about 30 pixels before the edge, so half of it hangs
    // outside and the panel has to be pushed back.
    button.move(area.right() - 30, area.top() + 40);
    button.show();
    // The button must be on screen before its global position is used, or the expected y could be
    // worked out from a place it has not reached yet.
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    WatchViewPanel panel(look);
    // The offscreen platform shifts windows by its own frame: the requested place is checked.
    const QPoint at = WatchViewPanel::positionBelow(button);
    // 298 is the panel's width of 290 plus the margin of 8. The edge is left plus width because
    // QRect::right() is one pixel less. The top sits 4 pixels below the button.
    QCOMPARE(at, QPoint(area.left() + area.width() - 298,
                        button.mapToGlobal(QPoint(0, button.height() + 4)).y()));
    panel.showBelow(button);
    QCOMPARE(panel.width(), 290);
}

// Widgets need a QApplication, which this main creates when the Widgets module is used.
QTEST_MAIN(TestWatchViewPanel)
#include "test_watch_view_panel.moc"
