/*
 * Drives the desktop widgets through signals, clicks and key presses, then checks what they show,
 * what they store and which callbacks they run. Each slot builds its own widgets and, where it
 * needs one, its own preference store, so no state passes between slots and their order does not
 * matter. Choices in rows are made by emitting the combo box signal by hand, and the effect is
 * read back from the store or the widget. Results that depend on layout or sliding marks are
 * waited for through the event loop, while the Lottie view moves only when a fake clock is
 * advanced.
 */
#include "app/ui_kit/ui/controls/app_button.h"
#include "app/ui_kit/ui/controls/list_helpers.h"
#include "app/ui_kit/ui/controls/option_menu.h"
#include "app/ui_kit/ui/controls/pick_fields.h"
#include "app/ui_kit/ui/controls/small_controls.h"
#include "app/ui_kit/ui/controls/strip_controls.h"
#include "app/ui_kit/ui/desktop/desktop_selectors.h"
#include "app/ui_kit/ui/desktop/form_kit.h"
#include "app/ui_kit/ui/desktop/message_panels.h"
#include "app/ui_kit/ui/paint/animated_marks.h"
#include "app/ui_kit/ui/paint/lottie_view.h"
#include "app/watch/watch_appearance.h"
#include "app/workspace/ui/preferences_dialog.h"
#include "engine/api/clock.h"
#include "engine/api/preference_store.h"
#include "palette_fixture.h"
#include "support/build_paths.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace app::ui_kit;
using namespace app::ui_kit::ui;
using app::workspace::ui::DesktopPreferencesDialog;

// QTest runs each private slot as a test of its own. A failed check returns from that slot only,
// so within a slot the later steps may rely on the earlier ones having held. A helper added under
// this section would be run as a test too.
class TestPanels : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void preferencesDefaultsAndWrites() {
        engine::PreferenceStore store;
        // Neither value is shown as stored: "dotted" reads as "All borders" and 1.05 as "100%".
        // Both are written before the dialog is built, so the rows meet them on first reading.
        store.setString("market_watch_grid_border", "dotted");
        store.setDouble("market_watch_font_scale", 1.05);
        bool detailed = false;
        DesktopPreferencesDialog d(store, {[&](bool v) { detailed = v; }, {}, {}, {}});
        QCOMPARE(d.row("Appearance")->currentText(), QString("Aurora (Glass)"));
        QVERIFY(d.description("Appearance").startsWith("Lit workspace"));
        QCOMPARE(d.row("Grid Borders")->currentText(), QString("All borders"));
        QCOMPARE(d.row("Font Size")->currentText(), QString("100%"));
        QCOMPARE(d.row("Buy Screen")->currentText(), QString("Trader Buy/Sell"));
        // QComboBox sends activated for a user's choice, not for setCurrentIndex, so the signal is
        // emitted by hand. Emitting it does not move the box's own index; the handler has to work
        // from the index it is given.
        Q_EMIT d.row("Appearance")->activated(1);
        QCOMPARE(store.getBool("desktop_glass_mode"), std::optional<bool>(false));
        QVERIFY(d.description("Appearance").startsWith("Solid workspace"));
        Q_EMIT d.row("Buy Screen")->activated(1);
        QVERIFY(detailed);
        // The spy starts here, after the earlier choices have written, so its count covers the
        // next choice alone. Choosing what the row already shows must not write.
        QSignalSpy writes(&store, &engine::PreferenceStore::changed);
        Q_EMIT d.row("Grid Borders")->activated(0); // stored text reads as "all" already
        QCOMPARE(writes.count(), 0);
        Q_EMIT d.row("Font")->activated(0);
        // The optional must hold a value: the first font choice writes its key, whereas the colour
        // picker's "Default" further down removes its key.
        QCOMPARE(store.getString("market_watch_font_family"), std::optional<QString>(QString()));
        auto* bid = d.findChild<WatchColorPicker*>("Bid Colour");
        QVERIFY(bid);
        // Looked up by label, so the test does not depend on the order of the colours in the
        // picker.
        Q_EMIT bid->activated(bid->findText("Royal Blue"));
        // Colours are stored as unsigned ARGB in 64 bits: 0xFF1E40AF is 4280172719, which is above
        // the largest signed 32-bit number.
        QCOMPARE(store.getInt("market_watch_color_bid"), std::optional<qint64>(0xFF1E40AF));
        Q_EMIT bid->activated(bid->findText("Default"));
        QVERIFY(!store.contains("market_watch_color_bid"));
        d.selectSection(preference_rules::Section::marketWatch);
        QCOMPARE(d.section(), preference_rules::Section::marketWatch);
    }

    void preferencesSchemeRow() {
        engine::PreferenceStore store;
        QWidget parent;
        ui_kit_test::applyTheme(&parent, ui_kit_test::Theme::light);
        DesktopPreferencesDialog d(store, {}, {}, &parent);
        // Reads the row afresh at each call because its choices vary: two at first, three while
        // "Custom" is present, then two again.
        auto items = [&] {
            QStringList out;
            for (int i = 0; i < d.row("Scheme")->count(); ++i)
                out << d.row("Scheme")->itemText(i);
            return out;
        };
        QVERIFY(d.description("Scheme").startsWith("Zivir-Ozuva: Tahoma 90%, grey grid"));
        QCOMPARE(items(), (QStringList{"Standard", "Zivir-Ozuva"}));
        QCOMPARE(d.row("Scheme")->currentText(), QString("Standard"));

        // A preset sets font, size, change style and colours at once; the rows show them.
        Q_EMIT d.row("Scheme")->activated(1);
        // One activation writes several keys, and the rows checked below must follow without being
        // touched themselves.
        QCOMPARE(store.getString("market_watch_font_family"), std::optional<QString>("Tahoma"));
        QCOMPARE(store.getInt("market_watch_color_bid"), std::optional<qint64>(0xFF1E40AF));
        QCOMPARE(d.row("Scheme")->currentText(), QString("Zivir-Ozuva"));
        QCOMPARE(d.row("Font Size")->currentText(), QString("90%"));
        QCOMPARE(d.row("Font")->currentText(), QString("Tahoma"));
        QCOMPARE(d.row("Change %")->currentText(), QString("Plain"));

        // A later change below turns it into "Custom"; choosing Standard clears that again.
        Q_EMIT d.row("Font Size")->activated(d.row("Font Size")->findText("120%"));
        // Changing only the size from 90% to 120% breaks the match with the preset, so a third
        // entry appears and becomes the current one.
        QCOMPARE(items(), (QStringList{"Standard", "Zivir-Ozuva", "Custom"}));
        QCOMPARE(d.row("Scheme")->currentText(), QString("Custom"));
        Q_EMIT d.row("Scheme")->activated(0);
        QCOMPARE(d.row("Scheme")->currentText(), QString("Standard"));
        QCOMPARE(items().size(), 2);
        // Going back to Standard removes the colour override instead of writing a default colour
        // over it.
        QVERIFY(!store.contains("market_watch_color_bid"));
    }

    void preferencesSchemeThroughTheSharedLook() {
        // A look read before the dialog opened must see the preset at once, not only the store.
        engine::PreferenceStore store;
        // Declared before the dialog, which is handed a pointer to it; locals are destroyed in
        // reverse order, so the look outlives the dialog.
        app::watch::WatchAppearance look(store);
        QSignalSpy changed(&look, &app::watch::WatchAppearance::changed);
        QWidget parent;
        ui_kit_test::applyTheme(&parent, ui_kit_test::Theme::light);
        DesktopPreferencesDialog::Hooks hooks;
        hooks.appearance = &look;
        DesktopPreferencesDialog d(store, hooks, {}, &parent);
        Q_EMIT d.row("Scheme")->activated(1);
        // Only "at least once" is required, as a preset alters several values and the number of
        // signals is not part of the rule.
        QVERIFY(changed.count() > 0);
        QCOMPARE(look.fontFamily(), QString("Tahoma"));
        // The match is asked for light because that is the theme put on the parent above.
        QCOMPARE(look.matchingScheme(app::watch::WatchBrightness::light),
                 std::optional(app::watch::DWatchScheme::dorovIzeze));
        QCOMPARE(d.row("Scheme")->currentText(), QString("Zivir-Ozuva"));
    }

    void messageWindow() {
        MessageWindowPanel panel;
        panel.resize(500, 400);
        panel.show();
        QCOMPARE(panel.alertCount(), 0);
        QCOMPARE(panel.notificationCount(), 0);
        QVERIFY(panel.showsEmptyAlerts());
        QVERIFY(panel.showsEmptyNotifications());
        // Alerts are handed over oldest first and shown newest first. Each call replaces the whole
        // list, as the single alert and the empty list below confirm.
        panel.setAlerts({{"10:00:00", "first", Qt::green},
                         {"10:00:01", "second", Qt::red},
                         {"10:00:02", "third", Qt::green}});
        QCOMPARE(panel.shownAlertTexts(), (QStringList{"third", "second", "first"}));
        // Separators stand only between rows: three alerts give two, one alert gives none.
        QCOMPARE(panel.alertSeparatorCount(), 2);
        QVERIFY(!panel.showsEmptyAlerts());
        panel.setAlerts({{"10:00:03", "alone", Qt::green}});
        QCOMPARE(panel.alertSeparatorCount(), 0);
        panel.setAlerts({});
        QVERIFY(panel.showsEmptyAlerts());
        QString loaded;
        int loads = 0;
        panel.setOnLoadNotifications([&](const QString& a) {
            loaded = a;
            ++loads;
        });
        panel.selectTab(1);
        QCOMPARE(panel.selectedTab(), 1);
        // The highlight slides to the chosen tab, so its position is polled while events run until
        // it reaches 1.0.
        QTRY_COMPARE(panel.highlightAlignment(), 1.0);
        QTest::keyClicks(panel.accountField(), "acc1");
        QTest::keyClick(panel.accountField(), Qt::Key_Return);
        QCOMPARE(loads, 1);
        // The account typed as "acc1" reaches the loader in capitals.
        QCOMPARE(loaded, QString("ACC1"));
        // "Get" is the kit's text action box.
        AppButton* get = panel.findChild<AppButton*>("get");
        QVERIFY(get->property(kTextActionButtonMark).toBool());
        QVERIFY(get->shadowVisible());
        // The button runs the same loader as the Return key, which takes the count from 1 to 2.
        get->click();
        QCOMPARE(loads, 2);
        auto* first = new QLabel("n1");
        // The panel takes over the labels, so the test never deletes them.
        panel.setNotifications({first, new QLabel("n2")});
        QCOMPARE(panel.notificationCount(), 2);
        QVERIFY(!panel.showsEmptyNotifications());
        // The rows stand in the kit's separated list (5 between rows, 10 at the sides).
        QWidget* list = first->parentWidget();
        QCOMPARE(list->objectName(), QString("notificationRows"));
        QCOMPARE(list->layout()->spacing(), 5);
        QCOMPARE(list->layout()->contentsMargins().left(), 10);
        // QPointer turns null when its label is destroyed. No events are processed before the
        // check, so the old rows must be deleted during setNotifications itself; a deferred delete
        // would still leave the pointer set. Do not use `first` after that call.
        QPointer<QLabel> old(first);
        panel.setNotifications({new QLabel("n3")});
        QVERIFY(!old);
        QCOMPARE(panel.notificationCount(), 1);
    }

    // The number in a hint is the page's position, not something fixed to its name. "Indices
    // Summary" stands at 4 among the seven pages and at 3 in the rail without "Heat Map".
    void railHintsByPosition() {
        int chosen = -1;
        ToolbarPagesRail rail(
            {"Home", "Accounts", "Logs", "Heat Map", "Indices Summary", "Symbol Browse", "Funds"},
            0, [&](int i) { chosen = i; });
        const QStringList hints = rail.hints();
        QCOMPARE(hints.size(), 7);
        QCOMPARE(hints[0], QString("Home  (Alt+0)"));
        QCOMPARE(hints[6], QString("Funds  (Alt+6)"));
        ToolbarPagesRail six(
            {"Home", "Accounts", "Logs", "Indices Summary", "Symbol Browse", "Funds"}, 0, {});
        QCOMPARE(six.hints()[3], QString("Indices Summary  (Alt+3)"));
    }

    // The main window's rail: the caller's page buttons, checkable, the current one checked, a
    // click reported by position, the hints by position and the profile button at the foot.
    void railTakesTheCallersButtons() {
        QList<int> chosen;
        QStringList madeHints;
        ToolbarPagesRail::Options options;
        // Returns a plain button. Making it checkable, checking the current one and connecting its
        // click are left to the rail, which is what the loop below proves.
        options.makeButton = [&](int position, const QString& hint, QWidget* parent) {
            madeHints << hint;
            auto* b = new QPushButton(QString::number(position), parent);
            b->setObjectName(QStringLiteral("page%1").arg(position));
            return b;
        };
        // Created without a parent; the rail adopts it, as checked below, and so deletes it.
        auto* profile = new QLabel("me");
        ToolbarPagesRail rail(
            {"Home", "Accounts", "Logs"}, 2, [&](int i) { chosen << i; }, profile, nullptr,
            options);
        QCOMPARE(madeHints, (QStringList{"Home  (Alt+0)", "Accounts  (Alt+1)", "Logs  (Alt+2)"}));
        QCOMPARE(rail.hints(), madeHints);
        QCOMPARE(rail.buttons().size(), 3);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(rail.buttons()[i]->objectName(), QStringLiteral("page%1").arg(i));
            QVERIFY(rail.buttons()[i]->isCheckable());
            QCOMPARE(rail.buttons()[i]->isChecked(), i == 2);
        }
        rail.buttons()[1]->click();
        QCOMPARE(chosen, QList<int>{1});
        rail.resize(116, 600);
        rail.show();
        // Positions and widths are settled by the layout once the window is shown, so the geometry
        // is read only after this wait.
        QVERIFY(QTest::qWaitForWindowExposed(&rail));
        QCOMPARE(profile->parentWidget(), &rail);
        QVERIFY(profile->geometry().top() > rail.buttons()[2]->geometry().bottom());
        QCOMPARE(rail.buttons()[0]->width(), rail.width());
    }

    void moversAndLogsFrames() {
        QString picked;
        TopMoversPanelFrame movers(
            "Leaders", [&](const QString& c) { picked = c; }, new QLabel("table"));
        QCOMPARE(movers.chips()->chips().size(), 5);
        // The chips are found by position: index 4 is the fifth and last one.
        movers.chips()->chips()[4]->click();
        QCOMPARE(picked, QString("Decliners %"));
        QList<bool> widths;
        LogsTabStripFrame frame(new QLabel("tabs"), [&](bool l) { widths << l; });
        frame.show();
        frame.resize(719, 40);
        // value() accepts an index outside the list, so polling may begin before a width has been
        // reported. The limit lies between the two sizes: 719 is narrow and 720 is wide.
        QTRY_COMPARE(widths.value(widths.size() - 1), false);
        frame.resize(720, 40);
        QTRY_COMPARE(widths.last(), true);
    }

    void lottieOnTheClock() {
        engine::FakeClock clock;
        LottieView view(testing::sourceDir() + "/assets/lottie/loading_dots.json", QSize(96, 48));
        QVERIFY(view.isValid());
        QCOMPARE(view.totalFrames(), 60);
        view.showFrame(15);
        QVERIFY(!view.picture().isNull());
        view.showFrame(0);
        // Playing starts from frame 0, set just above. One second at 30 frames a second reaches
        // about frame 30 of 60, well short of the end, and the check allows 29 for rounding
        // between ticks.
        view.play(clock);
        clock.advance(1000); // one second at 30 frames a second
        QVERIFY(view.currentFrame() >= 29 && view.currentFrame() <= 30);
        view.stop();
        const int frame = view.currentFrame();
        // After stop, moving the clock must leave the frame alone.
        clock.advance(1000);
        QCOMPARE(view.currentFrame(), frame);
        LottieView missing("/nonexistent.json", QSize(10, 10));
        QVERIFY(!missing.isValid());
    }

    void animationsAndSmallControls() {
        SkeletonTable skeleton;
        skeleton.setPhase(0);
        QCOMPARE(skeleton.opacity(), 0.45);

        auto* button = new AppButton("Send");
        button->setShadow(true);
        button->setDisabled(true);
        // The margin kept for the shadow stays at 5 although a disabled button does not draw the
        // shadow.
        QCOMPARE(button->outerMargin(), 5);
        QVERIFY(!button->shadowVisible());
        int taps = 0;
        button->setOnTap([&] { ++taps; });
        button->click();
        QCOMPARE(taps, 0);
        delete button;

        bool requested = false;
        ToggleSwitch sw(40, 22, false, [&](bool v) { requested = v; });
        QTest::mouseClick(&sw, Qt::LeftButton);
        QVERIFY(requested);
        QVERIFY(!sw.value()); // the owner decides
        sw.setValue(true);
        // The knob slides after setValue, so its place is polled. It comes to rest at 40 - 22 -
        // 0.3 = 17.7.
        QTRY_COMPARE(sw.knobLeft(), 40 - 22 - 0.3);
    }
    void optionMenuAndStrips() {
        // The result follows a market order of its own, whatever order the codes are given in.
        QCOMPARE(orderedMarkets({"FUT", "ODL", "REG", "BNB"}),
                 (QStringList{"REG", "BNB", "FUT", "ODL"}));
        QString from, to;
        // The menu is built without a parent, so the unique_ptr has to delete it.
        std::unique_ptr<QMenu> menu(
            buildMarketOptionMenu({"FUT", "REG"}, "FUT", [&](const QString& a, const QString& b) {
                from = a;
                to = b;
            }));
        const auto actions = menu->actions();
        QCOMPARE(actions.size(), 2);
        QCOMPARE(actions[0]->text(), QString("REG"));
        QVERIFY(!actions[0]->property("current").toBool());
        QVERIFY(actions[1]->property("current").toBool());
        // The callback receives the current market first and the chosen one second.
        actions[0]->trigger();
        QCOMPARE(from, QString("FUT"));
        QCOMPARE(to, QString("REG"));

        // The menu opens on the line below the painted cell, whatever widget paints it.
        QWidget host;
        host.resize(300, 200);
        const QRect cell(40, 10, 60, 20);
        QVERIFY(!optionPopupMenu(&host, cell, {"FUT", "REG"}, "FUT", {})); // host not shown
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        // The cell starts at y 10 and is 20 high, so the line below it is y 30. QRect::bottom()
        // would give 29, the cell's last line.
        QCOMPARE(optionMenuAnchor(host, cell), host.mapToGlobal(QPoint(40, 30)));
        // An empty cell gives no menu even though the host is now shown.
        QVERIFY(!optionPopupMenu(&host, QRect(), {"FUT", "REG"}, "FUT", {}));
        QPointer<QMenu> shown = optionPopupMenu(&host, cell, {"FUT", "REG"}, "FUT", {});
        QVERIFY(shown);
        QCOMPARE(shown->parentWidget(), &host);
        QVERIFY(shown->testAttribute(Qt::WA_DeleteOnClose));
        shown->close();

        QString route, argument;
        auto navigate = [&](const QString& r, const QString& a) {
            route = r;
            argument = a;
        };
        int range = -1;
        ChartRangeStrip home(
            {"1D", "1W", "1M"}, 0, [&](int i) { range = i; }, {}, "KSE100", navigate);
        QCOMPARE(home.pills().size(), 3);
        home.pills()[2]->click();
        QCOMPARE(range, 2);
        home.fullscreenButton()->click();
        QCOMPARE(route, QString("/TradingView"));
        QCOMPARE(argument, QString("KSE100"));
        // When a symbol callback is given, its answer goes to the chart page; the fixed "KSE100"
        // is used by the strip above, which has none.
        ChartRangeStrip symbol(
            {"1D"}, 0, {}, [] { return QStringLiteral("OGDC"); }, "KSE100", navigate);
        symbol.fullscreenButton()->click();
        QCOMPARE(argument, QString("OGDC"));

        // The second argument is the segment's own index and the third the selected one, so only
        // the segment where they agree is selected.
        SegmentedTabItem first("Buy", 0, 0, std::nullopt, {});
        SegmentedTabItem second("Sell", 1, 0, std::nullopt, {});
        QVERIFY(first.isSelectedSegment());
        QVERIFY(!second.isSelectedSegment());
        QCOMPARE(first.height(), 30);
        int taps = 0;
        std::unique_ptr<AppButton> action(makeTextActionButton("Get", [&] { ++taps; }));
        action->click();
        QCOMPARE(taps, 1);
        QVERIFY(action->shadowVisible());
        QVERIFY(action->property(kTextActionButtonMark).toBool());
        QCOMPARE(action->outerMargin(), 2);
    }
    void chipsAndLists() {
        QWidget host;
        ui_kit_test::applyTheme(&host, ui_kit_test::Theme::light);
        int picks = 0;
        auto* off = new ChoiceChipButton(
            "Week", false, [&] { ++picks; }, std::nullopt, std::nullopt, &host);
        auto* on = new ChoiceChipButton("Today", true, {}, std::nullopt, std::nullopt, &host);
        QCOMPARE(off->fillColour(), QColor(0xFFF3F5F7));
        QCOMPARE(on->fillColour(), host.palette().color(QPalette::Highlight));
        off->click();
        QCOMPARE(picks, 1);
        // The chips already exist when the theme changes, so their fill must follow the host and
        // not keep the colour they were made with.
        ui_kit_test::applyTheme(&host, ui_kit_test::Theme::fullDark);
        QCOMPARE(off->fillColour(), QColor(0xFF0A0C0F));
        std::unique_ptr<QWidget> grid(
            makeCardGridView(7, [](int i) { return new QLabel(QString::number(i)); }));
        auto* layout = static_cast<QGridLayout*>(grid->layout());
        // Seven cards in the default three columns fill rows of 3, 3 and 1.
        QCOMPARE(layout->rowCount(), 3);
        QCOMPARE(layout->columnCount(), 3);
        QCOMPARE(layout->verticalSpacing(), 30);
        QCOMPARE(layout->horizontalSpacing(), 90);
        // Given columns, spacings and an extent: the items in index order, each that high.
        std::unique_ptr<QWidget> four(makeCardGridView(
            6, [](int i) { return new QLabel(QString::number(i)); }, 4, 20, 30, 166));
        auto* fourLayout = static_cast<QGridLayout*>(four->layout());
        QCOMPARE(fourLayout->columnCount(), 4);
        QCOMPARE(fourLayout->verticalSpacing(), 20);
        QCOMPARE(fourLayout->horizontalSpacing(), 30);
        // Index 4 in four columns lands in row 4 / 4 = 1, column 4 % 4 = 0. Equal minimum and
        // maximum heights below fix the card at 166.
        auto* fifth = qobject_cast<QLabel*>(fourLayout->itemAtPosition(1, 0)->widget());
        QCOMPARE(fifth->text(), QStringLiteral("4"));
        QCOMPARE(fifth->minimumHeight(), 166);
        QCOMPARE(fifth->maximumHeight(), 166);
    }
    void pickFields() {
        QString changed;
        AppDropdownField none({"Cash", "Cheque"}, "", "Please Select",
                              [&](const QString& v) { changed = v; });
        QCOMPARE(none.shownText(), QString("Please Select"));
        // Index 1 gives "Cheque", so the hint text takes up no position in the list.
        Q_EMIT none.activated(1);
        QCOMPARE(changed, QString("Cheque"));
        AppDropdownField chosen({"Cash", "Cheque"}, "Cash", "None", {});
        QCOMPARE(chosen.shownText(), QString("Cash"));
        int taps = 0;
        TapToPickField pick("From", "dd/mm/yyyy", [&] { ++taps; });
        pick.show();
        // The click lands on the inner line edit, which is read-only, so it reports a tap instead
        // of starting to type.
        QTest::mouseClick(pick.edit(), Qt::LeftButton);
        QCOMPARE(taps, 1);
        QVERIFY(pick.edit()->isReadOnly());
        double seen = 0;
        ScreenScale half;
        half.width = 0.5;
        LabelledFieldColumn col(
            "Account", 2,
            [&](double w) {
                seen = w;
                return new QLineEdit;
            },
            half);
        col.resize(200, 60);
        col.show();
        // The builder is given the width in unscaled units: 200 pixels / 0.5 = 400.
        QCOMPARE(seen, 400.0);
        QVERIFY(col.field());
        QCOMPARE(col.sizePolicy().horizontalStretch(), 2);
    }
};

// Supplies main() with a QApplication, which widgets need before they are created.
QTEST_MAIN(TestPanels)
#include "test_panels.moc"
