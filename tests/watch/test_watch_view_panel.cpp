#include "app/ui_kit/ui/desktop/desktop_selectors.h"
#include "app/watch/ui/labelled_option_dropdown.h"
#include "app/watch/ui/watch_view_panel.h"
#include "engine/api/preference_store.h"

#include <QListWidget>
#include <QSignalSpy>
#include <QtTest>

using namespace app::watch;

namespace {
// Picks the entry with this text, as a user would.
void choose(QComboBox* box, const QString& text) {
    const int i = box->findText(text);
    QVERIFY2(i >= 0, qPrintable(text));
    box->setCurrentIndex(i);
    Q_EMIT box->activated(i);
}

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
};

void TestWatchViewPanel::rowsInOrder() {
    engine::PreferenceStore store;
    WatchAppearance look(store);
    WatchViewPanel panel(look);
    QCOMPARE(panel.rowLabels(),
             (QStringList{"Layout", "Scheme", "Font", "Style", "Size", "Change %", "Grid Borders",
                          "Background", "Header Colour", "Border Colour", "Bid Colour",
                          "Ask Colour", "Positive Colour", "Negative Colour", "Highlight Colour"}));
    QCOMPARE(panel.width(), WatchViewPanel::kWidth);
    QVERIFY(panel.maximumHeight() <= WatchViewPanel::kMaxHeight);
    QCOMPARE(entries(panel.dropdown("Size")).first(), QString("60%"));
    QCOMPARE(entries(panel.dropdown("Size")).last(), QString("150%"));
    QCOMPARE(entries(panel.dropdown("Change %")), (QStringList{"Pill (▲ / ▼)", "Plain"}));
}

void TestWatchViewPanel::choiceTakesEffectAtOnce_data() {
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("face");
    QTest::newRow("size") << "Size"
                          << "100%"
                          << "market_watch_font_scale" << QVariant(1.0) << "100%";
    QTest::newRow("size 60") << "Size"
                             << "60%"
                             << "market_watch_font_scale" << QVariant(0.6) << "60%";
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
    QTest::newRow("cards") << "Layout"
                           << "Cards"
                           << "market_watch_style" << QVariant("modern") << "Cards";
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
    QSignalSpy changed(&look, &WatchAppearance::changed);
    choose(panel.dropdown(row), entry);
    QCOMPARE(changed.size(), 1);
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
    QTest::newRow("0.95 shows the nearest size")
        << "market_watch_font_scale" << QVariant(0.95) << "Size"
        << "90%" << 3;
    QTest::newRow("family") << "market_watch_font_family" << QVariant("Lucida Console") << "Font"
                            << "Lucida Console" << 9;
    QTest::newRow("bold") << "market_watch_font_style" << QVariant("bold") << "Style"
                          << "Bold" << 1;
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
    QCOMPARE(entries(scheme), (QStringList{"Standard", "Zivir-Ozuva"}));
    choose(scheme, "Zivir-Ozuva");
    QCOMPARE(look.fontFamily(), QString("Tahoma"));
    QCOMPARE(panel.dropdown("Size")->currentText(), QString("90%"));
    QCOMPARE(scheme->currentText(), QString("Zivir-Ozuva"));
    look.setSlotColor(DWatchColorSlot::ask, 0xFF00FF00u);
    QCOMPARE(entries(scheme), (QStringList{"Standard", "Zivir-Ozuva", "Custom"}));
    QCOMPARE(scheme->currentText(), QString("Custom"));
    const QString before = look.gridIdentity();
    QSignalSpy changed(&look, &WatchAppearance::changed);
    choose(scheme, "Custom");
    QCOMPARE(changed.size(), 0);
    QCOMPARE(look.gridIdentity(), before);
    // The colour row shows the slot's colour; "Default" clears it.
    app::ui_kit::ui::WatchColorPicker* ask = panel.colourPicker(DWatchColorSlot::ask);
    QVERIFY(ask);
    choose(ask, "Default");
    QVERIFY(!look.slotColor(DWatchColorSlot::ask));
    QVERIFY(!store.getInt("market_watch_color_ask"));
}

void TestWatchViewPanel::labelledDropdownFaceAndList_data() {
    QTest::addColumn<int>("options");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("face");
    QTest::newRow("no value shows a dash") << 3 << ""
                                           << "—";
    QTest::newRow("current value") << 3 << "S1"
                                   << "S1";
    QTest::newRow("long list stays within 360") << 60 << "S40"
                                                << "S40";
}

void TestWatchViewPanel::labelledDropdownFaceAndList() {
    QFETCH(int, options);
    QFETCH(QString, current);
    QFETCH(QString, face);
    QWidget host;
    LabelledOptionDropdown box(&host);
    QStringList names;
    for (int i = 0; i < options; ++i)
        names.append(QStringLiteral("S%1").arg(i));
    box.setLabel("Sector");
    box.setOptions(names);
    box.setCurrent(current);
    host.show();
    QCOMPARE(box.toolTip(), QString("Sector"));
    QCOMPARE(box.valueText(), face);
    QListWidget* list = box.openList();
    QVERIFY(list->isVisible());
    QCOMPARE(list->count(), options);
    QVERIFY(list->width() >= LabelledOptionDropdown::kListMinWidth);
    QVERIFY(list->height() <= LabelledOptionDropdown::kListMaxHeight);
    const QColor accent = box.palette().color(QPalette::Highlight);
    for (int i = 0; i < list->count(); ++i)
        QCOMPARE(list->item(i)->foreground().color() == accent, list->item(i)->text() == current);
    QSignalSpy chosen(&box, &LabelledOptionDropdown::optionChosen);
    Q_EMIT list->itemClicked(list->item(options - 1));
    QCOMPARE(chosen.size(), 1);
    QCOMPARE(chosen.first().first().toString(), names.last());
    QVERIFY(!list->isVisible());
}

QTEST_MAIN(TestWatchViewPanel)
#include "test_watch_view_panel.moc"
