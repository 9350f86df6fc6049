// The page set's shared header, bell and menu tiles as the pages show them.
#include "app/connections/server_links.h"
#include "app/core/root/preferences_page_controller.h"
#include "app/page_set/ui/base_page_header.h"
#include "app/page_set/ui/navigation_bar.h"
#include "app/page_set/ui/settings_pages.h"
#include "app/page_set/ui/side_menu.h"
#include "app/ui_kit/ui/common/theme_colors.h"
#include "app/ui_kit/ui/controls/app_image.h"
#include "app/ui_kit/ui/controls/small_controls.h"
#include "app/ui_kit/ui/controls/strip_controls.h"
#include "app/ui_kit/ui/controls/titled_page_bar.h"
#include "app/ui_kit/ui/feedback/bottom_sheet.h"
#include "engine/api/clock.h"
#include "engine/api/preference_store.h"
#include "support/accessible_names.h"
#include "support/build_paths.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QStackedWidget>
#include <QToolButton>
#include <QtTest>

namespace kit = app::ui_kit::ui;
using app::page_set::ui::BasePageHeader;

class TestPageKit : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A sub-page's bar: the packaged arrow on the round back button, the title and the bell;
    // the plain Qt arrow of the old bar is nowhere, and its file is gone.
    void subPageShowsTheTitledBarWithTheBell() {
        engine::PreferenceStore prefs;
        app::core::PreferencesPageController c(prefs);
        int backs = 0;
        app::page_set::ui::PreferencesPage page(c, [&] { ++backs; });
        auto* bar = page.findChild<kit::TitledPageBar*>();
        QVERIFY(bar);
        QCOMPARE(bar->height(), kit::TitledPageBar::kReservedHeight);
        auto* title = qobject_cast<QLabel*>(bar->titleControl());
        QVERIFY(title);
        QCOMPARE(title->text(), QStringLiteral("Preferences"));
        QVERIFY(bar->bell());
        kit::AppImage* arrow = bar->backButton()->arrow();
        QCOMPARE(arrow->source(), app::ui_kit::ImageSource::packagedVector);
        QCOMPARE(arrow->state(), kit::AppImage::State::shown);
        bar->backButton()->click();
        QCOMPARE(backs, 1);
        for (const QToolButton* b : page.findChildren<QToolButton*>())
            QVERIFY(b->arrowType() == Qt::NoArrow);
        QVERIFY(
            !QFileInfo::exists(testing::sourcePath("app/ui_kit/ui/controls/back_title_bar.cpp")));
        QVERIFY(testing::unnamedControls(bar).isEmpty());
    }

    // The system's back on a keyboard goes back from the page that shows; a page under another,
    // or under a sheet of its own, stays.
    void systemBackLeavesTheShownPage() {
        engine::FakeClock clock; // outlives the sheet that runs on it
        QWidget window;
        auto* stack = new QStackedWidget(&window);
        int shownBacks = 0, coveredBacks = 0;
        auto* covered = new kit::TitledPageBar(QStringLiteral("Under"), [&] { ++coveredBacks; });
        auto* shown = new kit::TitledPageBar(QStringLiteral("Top"), [&] { ++shownBacks; });
        stack->addWidget(covered);
        stack->addWidget(shown);
        stack->setCurrentWidget(shown);
        window.resize(480, 300);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTest::keyClick(&window, Qt::Key_Escape);
        QCOMPARE(shownBacks, 1);
        QTest::keyClick(&window, Qt::Key_Left, Qt::AltModifier);
        QCOMPARE(shownBacks, 2);
        QCOMPARE(coveredBacks, 0);

        auto* sheet = new kit::BottomSheet(&window, new QLabel(QStringLiteral("Sheet")), {}, clock);
        sheet->show();
        QTest::keyClick(&window, Qt::Key_Escape);
        QCOMPARE(shownBacks, 2);
    }

    // The bar's bell rings the count that hangs in its window: a badge while alerts are unread;
    // a tap clears them, then opens the notifications. A count of 0 only opens.
    void barBellFollowsTheWindowsCount() {
        QWidget window;
        int unread = 2;
        QStringList opened;
        auto* source = new kit::PageBell([&] { return unread; }, [&] { unread = 0; },
                                         [&] { opened << "/AppNotification"; }, &window);
        auto* bar = new kit::TitledPageBar(QStringLiteral("Portfolio"), {}, &window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(bar->bell()->source(), source);
        QVERIFY(bar->bell()->badgeShown());
        bar->bell()->click();
        QCOMPARE(unread, 0);
        QVERIFY(!bar->bell()->badgeShown());
        bar->bell()->click();
        QCOMPARE(opened, (QStringList{"/AppNotification", "/AppNotification"}));
        unread = 3;
        Q_EMIT source->changed();
        QVERIFY(bar->bell()->badgeShown());
    }

    // An empty actions list gives no bell; the page's own actions stand at the end instead.
    void actionsReplaceTheBell() {
        kit::TitledPageBar::Options none;
        none.actions = QList<QWidget*>{};
        kit::TitledPageBar bare(QStringLiteral("Settings"), {}, none);
        QVERIFY(!bare.bell());
        QVERIFY(!bare.findChild<kit::BarBellButton*>());
        kit::TitledPageBar::Options own;
        auto* share = new QToolButton;
        share->setAccessibleName(QStringLiteral("Share"));
        own.actions = QList<QWidget*>{share};
        kit::TitledPageBar shared(QStringLiteral("r.pdf"), {}, own);
        QVERIFY(!shared.bell());
        QCOMPARE(share->parentWidget(), &shared);
    }

    // The settings hub: the titled form without actions, its tiles 30 apart.
    void settingsHeaderAndTileGaps() {
        app::page_set::ui::SettingsPage page([](const QString&) {}, {});
        page.resize(480, 1600);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        auto* bar = page.findChild<kit::TitledPageBar*>();
        QVERIFY(bar);
        QVERIFY(!bar->bell());
        QCOMPARE(bar->height(), kit::TitledPageBar::kReservedHeight);
        const auto tiles = page.findChildren<kit::SettingsMenuTile*>();
        QCOMPARE(tiles.size(), 5);
        for (int i = 1; i < tiles.size(); ++i)
            QCOMPARE(tiles[i]->geometry().top() - tiles[i - 1]->geometry().bottom() - 1, 30);
        // The picture goes through the image control's packaged-raster rule.
        auto* picture = qobject_cast<kit::AppImage*>(page.settingsPicture());
        QVERIFY(picture);
        QCOMPARE(picture->source(), app::ui_kit::ImageSource::packagedRaster);
        QCOMPARE(picture->state(), kit::AppImage::State::shown);
    }

    void headerIndicatorFollowsTheOrderStates_data() {
        QTest::addColumn<QString>("phase");
        QTest::addColumn<bool>("pulse");
        QTest::newRow("none yet") << QString() << false;
        QTest::newRow("post-close takes orders") << "POST-CLOSE" << true;
        QTest::newRow("opened") << "OPENED" << true;
        QTest::newRow("closed") << "CLOSED" << false;
        QTest::newRow("opening") << "OPENING" << false;
    }

    // In the states that take orders the market line pulses; in the others a still dot; the
    // line carries no bullet character of its own.
    void headerIndicatorFollowsTheOrderStates() {
        QFETCH(QString, phase);
        QFETCH(bool, pulse);
        app::connections::ServerLinks links;
        links.setMarketPhase(phase);
        BasePageHeader header(links, {});
        QCOMPARE(header.statusAnimationShown(), pulse);
        QLabel* line = nullptr;
        for (QLabel* l : header.findChildren<QLabel*>())
            if (l->accessibleName() == u"Market state")
                line = l;
        QVERIFY(line);
        QVERIFY(!line->text().contains(u'●'));
    }

    // The connection tile's two icons are tinted by their links, and the tooltip's bullets too.
    void connectionTileIconsAndBullets() {
        app::connections::ServerLinks links;
        BasePageHeader header(links, {});
        const kit::ThemeColors c = kit::ThemeColors::of(&header);
        QCOMPARE(header.serverIcon()->source(), app::ui_kit::ImageSource::packagedVector);
        QCOMPARE(header.serverIcon()->state(), kit::AppImage::State::shown);
        QCOMPARE(header.feedIcon()->state(), kit::AppImage::State::shown);
        QCOMPARE(header.serverIcon()->tint(), std::optional<QColor>(c.falling()));
        links.setMessageLink(true);
        QCOMPARE(header.serverIcon()->tint(), std::optional<QColor>(c.rising()));
        QCOMPARE(header.feedIcon()->tint(), std::optional<QColor>(c.falling()));
        const QString tip = header.connectionTipHtml();
        QVERIFY(tip.contains(QStringLiteral("color:%1\">●</span>&nbsp;&nbsp;Server connected")
                                 .arg(c.rising().name())));
        QVERIFY(tip.contains(
            QStringLiteral("color:%1\">●</span>&nbsp;&nbsp;Feed off").arg(c.falling().name())));
    }

    // The side menu's entries are menu tiles, two to a row, not a list; the arrows move
    // between them and Enter runs the focused one.
    void sideMenuShowsTiles() {
        QStringList opened;
        app::page_set::BasePageController::Ports ports;
        ports.openRoute = [&](const QString& route, const QVariant&) { opened << route; };
        ports.confirmLogout = [] {};
        ports.isDarkTheme = [] { return false; };
        app::page_set::BasePageController base(
            ports, app::page_set::sideMenuForLevel(QStringLiteral("L3")));
        QWidget window;
        window.resize(480, 900);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        base.openSideMenu();
        auto* menu = new app::page_set::ui::SideMenu(base, &window);
        QVERIFY(!menu->findChild<QListWidget*>());
        const auto tiles = menu->findChildren<app::page_set::ui::MenuTile*>();
        QCOMPARE(tiles.size(), base.sideMenu().size());
        QCOMPARE(menu->entryTitles().first(), base.sideMenu().first().title);
        QVERIFY(menu->tile(0)->geometry().top() == menu->tile(1)->geometry().top());
        QVERIFY(menu->tile(2)->geometry().top() > menu->tile(0)->geometry().bottom());
        QCOMPARE(QApplication::focusWidget(), menu->tile(0));
        QTest::keyClick(menu->tile(0), Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), menu->tile(2));
        QCOMPARE(base.highlightedEntry(), 2);
        QTest::keyClick(menu->tile(2), Qt::Key_Right);
        QCOMPARE(QApplication::focusWidget(), menu->tile(3));
        QVERIFY(testing::unnamedControls(menu).isEmpty());
        // A click on the panel beside the tiles keeps the menu; a click on a tile runs its
        // entry (the menu closing first), not the barrier's close alone.
        QPointer<app::page_set::ui::SideMenu> open(menu);
        QTest::mouseClick(menu, Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(open && menu->isVisible());
        QTest::mouseClick(menu->tile(0), Qt::LeftButton);
        QCOMPARE(opened.size(), 1);
    }

    // The menu tile: a 140 x 140 card, its gradient from the tile colour to half of it, the
    // label under the card cut to four lines.
    void menuTileCard() {
        int taps = 0;
        const QString longLabel =
            QStringLiteral("A label long enough to run past the four lines ").repeated(4);
        app::page_set::ui::MenuTile tile(QStringLiteral("assets/images/settings_image.png"),
                                         longLabel, [&] { ++taps; });
        tile.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tile));
        // The kit's shadow card: its face 140 x 140 inside the room of its shadow.
        const kit::AppCardContainer::Style style = tile.card()->style();
        QVERIFY(style.shadowOpacity > 0);
        const int room = int(std::ceil(style.shadowBlur + style.shadowSpread + 2));
        QCOMPARE(tile.card()->size(), QSize(140 + 2 * room, 140 + 2 * room));
        const QColor tileColour =
            app::page_set::ui::MenuTile::tileColour(kit::ThemeColors::of(&tile));
        QCOMPARE(style.gradient, app::page_set::ui::MenuTile::cardStops(tileColour));
        QCOMPARE(style.gradient.first().second, tileColour);
        QCOMPARE(style.gradient.last().second.alpha(), 128);
        QVERIFY(tile.shownLabel().endsWith(u'…'));
        auto* picture = tile.card()->findChild<kit::AppImage*>();
        QVERIFY(picture && picture->size() == QSize(80, 60));
        QTest::mouseClick(&tile, Qt::LeftButton);
        QTest::keyClick(&tile, Qt::Key_Return);
        QCOMPARE(taps, 2);
    }
};

QTEST_MAIN(TestPageKit)
#include "test_page_kit.moc"
