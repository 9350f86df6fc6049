/*
 * Drives the bars around a terminal window as a user would and checks what they show. One fixture
 * builds a page whose strip and status bar are fed directly by the test; a second adds live
 * connections and the bars the terminal installs, and is fed by emitting the router's signals.
 * Input goes into shared state objects and is read back from the widgets as text, palette colours
 * or grabbed pixels. Where a reaction comes through the event loop the tests pump events or retry,
 * so a plain check straight after an action also claims that the effect is immediate.
 */
#include "workspace_fixture.h"

#include "app/connections/desktop_feed_router.h"
#include "app/connections/live_connections.h"
#include "app/connections/server_links.h"
#include "app/connections/socket_log.h"
#include "app/connections/socket_log_model.h"
#include "app/connections/ui/connection_status_bar.h"
#include "app/connections/ui/socket_log_page.h"
#include "app/core/app_instance.h"
#include "app/core/registry/service_registry.h"
#include "app/core/theme/theme_controller.h"
#include "app/core/theme/ui/app_theme_style.h"
#include "app/desktop/ui/workspace_pages.h"
#include "app/market/market_feed_state.h"
#include "app/market/ui/index_statistics_strip.h"
#include "app/research/index_chart_feed.h"
#include "app/research/ui/index_chart_parts.h"
#include "app/research/ui/index_header.h"
#include "app/session/desktop_session_controller.h"
#include "app/session/session_context.h"
#include "app/ui_kit/ui/common/theme_colors.h"
#include "app/ui_kit/ui/controls/app_button.h"
#include "app/ui_kit/ui/desktop/desktop_cells.h"
#include "app/ui_kit/ui/feedback/modal_route.h"
#include "app/ui_kit/ui/feedback/toast_host.h"
#include "app/ui_kit/ui/paint/painter_views.h"
#include "app/workspace/home_preset_apply.h"
#include "app/workspace/panel_catalogue.h"
#include "app/workspace/ui/desktop_terminal_page.h"
#include "app/workspace/ui/main_menu_bar.h"
#include "app/workspace/ui/menu_links.h"
#include "app/workspace/ui/panel_colours.h"
#include "app/workspace/ui/panel_frame.h"
#include "app/workspace/ui/preferences_dialog.h"
#include "app/workspace/ui/select_home_control.h"
#include "app/workspace/ui/terminal_frame_bars.h"
#include "app/workspace/ui/terminal_ui.h"
#include "app/workspace/ui/workspace_canvas.h"
#include "session/session_fakes.h"
#include "support/fake_plugins.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QWidgetAction>

using namespace app::workspace;
using namespace app::workspace::ui;
using app::desktop::ui::workspacePanelBodies;

namespace {

// A shown 1600x900 terminal page over a workspace controller, with no connections behind it. The
// page is declared after the theme, market and links that its bars read, so it is destroyed before
// them; keep that order when adding members.
struct Frame : workspace_test::Workspace {
    testing::FakeWindowManager wm;
    app::core::ThemeController theme{prefs};
    app::market::MarketFeedState market;
    app::connections::ServerLinks links;
    std::unique_ptr<DesktopTerminalPage> page;
    // Handles to the bars given to the page in the constructor; the fixture never deletes them
    // itself.
    app::market::IndexStatisticsStrip* strip = nullptr;
    app::connections::ConnectionStatusBar* status = nullptr;

    Frame()
        : Workspace(QStringLiteral("ab12"), QSizeF()) {
        // The controller is told the same size that the page gets below, and before the page is
        // built on it, so layout and widget agree from the start.
        ctl->setScreenSize(QSizeF(1600, 900));
        TerminalPageDeps deps;
        deps.workspace = ctl.get();
        deps.clock = &clock;
        deps.windowManager = &wm;
        deps.bodies = workspacePanelBodies(*ctl);
        page = std::make_unique<DesktopTerminalPage>(std::move(deps));
        strip = new app::market::IndexStatisticsStrip(market);
        page->setIndicesStrip(strip);
        status = new app::connections::ConnectionStatusBar(links);
        status->setUserId(QStringLiteral("CUST01"));
        page->setStatusBar(status);
        // Without a theme applied the palette and colour checks would read the platform's default
        // colours.
        app::core::ui::applyTheme(page.get(), theme.currentTheme());
        page->resize(1600, 900);
        page->show();
        settle();
    }
    // Several rounds, because handling one event may post another, as a layout request does after
    // a resize. It does not wait for time to pass, so anything behind a timer needs a QTRY check
    // instead.
    void settle() {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }
    MainMenuBar* bar() const { return page->findChild<MainMenuBar*>(); }
    // Wraps a payload in the feed's envelope, kind under "t" and data under "d", and hands it
    // straight to the market state. The data is a pipe-separated string for "es" and an object for
    // "mktSummary".
    void feed(const char* kind, const QJsonValue& d) {
        market.applyFeedMessage(QJsonObject{{"t", kind}, {"d", d}});
    }
};

// The frame with the bars the terminal installs over a live connection set.
struct LiveFrame {
    Frame f;
    QTemporaryDir dir;
    // Runs on the fixture's fake clock, so `f` has to be declared, and therefore built, before it.
    app::core::AppInstance app{nullptr, f.clock};
    // The connections are built from an app whose preference store is already open. Opening it
    // inside this initializer is what gets it done before the constructor body, where it would be
    // too late.
    app::connections::LiveConnections live{openedPreferences(app, dir)};

    LiveFrame() {
        installTerminalFrameBars(*f.page, app, live);
        f.settle();
    }
    // Returns the same app it was given, so that opening the store can be slipped into the
    // initializer of the next member. The store lives in the temporary directory, which keeps the
    // tests off the user's own preferences.
    static app::core::AppInstance& openedPreferences(app::core::AppInstance& app,
                                                     const QTemporaryDir& dir) {
        app.openPreferenceStore(dir.filePath("prefs.json"));
        return app;
    }
    // Looks the strip up under its slot in the page, because installing the terminal's bars puts
    // in another strip than the one `f.strip` points to.
    app::market::IndexStatisticsStrip* terminalStrip() const {
        return f.page->findChild<QWidget*>("indicesStrip")
            ->findChild<app::market::IndexStatisticsStrip*>();
    }
};

// The lightest pixel of a rectangle of an image.
int lightestIn(const QImage& image, const QRect& r) {
    // The result stays 0, the darkest value, when the rectangle lies wholly outside the image.
    // Otherwise the loops clamp to the image; QRect's bottom and right are inclusive, hence `<=`.
    // A rectangle at y = -3 with height 10 has bottom 6 and is scanned from row 0 to 6.
    int best = 0;
    for (int y = std::max(0, r.top()); y <= std::min(image.height() - 1, r.bottom()); ++y)
        for (int x = std::max(0, r.left()); x <= std::min(image.width() - 1, r.right()); ++x)
            best = std::max(best, image.pixelColor(x, y).lightness());
    return best;
}

} // namespace

class TestFrameBars : public QObject {
    Q_OBJECT
private slots:
    void menuBarInTheTopBar() {
        Frame f;
        MainMenuBar* bar = f.bar();
        QVERIFY(bar && bar->isVisible());
        QVERIFY(f.page->findChild<QWidget*>("topBar")->isAncestorOf(bar));
        // The research menu follows a new session record without a new frame.
        f.ctl->setSessionUserLevel("LA");
        QVERIFY(bar->titles().contains("Research & Analytics"));
        QCOMPARE(bar->menuOf("Research & Analytics")->actions().size(), 1);
        f.ctl->setSessionUserLevel("LP5");
        QCOMPARE(bar->titles(), QStringList({"View", "Trade", "Watches", "Query", "Account", "Logs",
                                             "Funds", "Reports", "Themes", "Help"}));
        QCOMPARE(f.bar(), bar);

        MenuRowsMenu* trade = bar->menuOf("Trade");
        QAction* change = trade->actionFor("Change Order");
        // The shortcut is part of the action's text, after a tab, which QMenu draws as a
        // right-hand column. Code that compares row texts has to allow for it.
        QCOMPARE(change->text(), QStringLiteral("Change Order\tF10"));
        QVERIFY(!change->isEnabled());
        // Choosing "Buy" shows its effect in the controller: focus moves to panel "13", the one
        // whose accent follows the buy or sell ticket further down.
        trade->chooseAction(trade->actionFor("Buy"));
        QCOMPARE(f.ctl->focusedPanelId(), QStringLiteral("13"));
    }

    void viewMenuStaysOpenAndTogglesTheBars() {
        Frame f;
        // The slot is the page's holder for the bar and the bar is the widget put into it. The
        // menu row hides the slot, so the visibility checks below look there.
        QWidget* statusSlot = f.page->findChild<QWidget*>("statusBar");
        QWidget* indicesSlot = f.page->findChild<QWidget*>("indicesStrip");
        QVERIFY(statusSlot->isVisible() && f.status->isVisible());
        MenuRowsMenu* view = f.bar()->menuOf("View");
        f.bar()->titleButton("View")->click();
        QTRY_VERIFY(view->isVisible());
        QCOMPARE(f.bar()->openTitle(), QStringLiteral("View"));
        QAction* statusRow = view->actionFor("Status Bar");
        QVERIFY(statusRow->isChecked());
        view->chooseAction(statusRow);
        // Choosing a check row must leave the menu open, so that several bars can be switched in
        // one visit. The next choice is made on the same open menu and has to undo the first.
        QVERIFY(view->isVisible());
        QVERIFY(!statusRow->isChecked() && !statusSlot->isVisible());
        view->chooseAction(statusRow);
        QVERIFY(view->isVisible() && statusRow->isChecked() && statusSlot->isVisible());
        view->chooseAction(view->actionFor("Indices"));
        QVERIFY(!indicesSlot->isVisible());
        view->close();
        QCOMPARE(f.bar()->openTitle(), QString());
        // Sets the flags through the controller while the menu is closed. Both the check mark and
        // the bar have to follow, which shows that the row reads the shared state and keeps no
        // copy that only its own clicks update.
        f.ctl->setFrameFlags(true, true, true);
        QVERIFY(view->actionFor("Indices")->isChecked() && indicesSlot->isVisible());
    }

    // A title whose menu was opened and closed keeps the theme's text colour, also through a
    // later theme switch.
    void menuTitlesKeepTheThemeAfterTheirMenuCloses() {
        Frame f;
        QToolButton* title = f.bar()->titleButton("View");
        // Read before the menu is opened, so that it is a colour the opening and closing cannot
        // have touched.
        const QColor themed = f.page->palette().color(QPalette::ButtonText);
        QCOMPARE(title->palette().color(QPalette::ButtonText), themed);
        title->click();
        QTRY_VERIFY(f.bar()->menuOf("View")->isVisible());
        f.bar()->menuOf("View")->close();
        f.settle();
        QCOMPARE(f.bar()->openTitle(), QString());
        QCOMPARE(title->palette().color(QPalette::ButtonText), themed);
        // Switching takes two calls: the first changes the controller's current theme, the second
        // puts that theme on the page's widgets. With the first alone the title would keep its
        // dark shade.
        f.theme.applyThemeType(app::core::ThemeType::light);
        app::core::ui::applyTheme(f.page.get(), f.theme.currentTheme());
        QCOMPARE(title->palette().color(QPalette::ButtonText), QColor(0xFF757D8A));
    }

    // A disabled row is drawn weaker than an enabled one, with no etched copy; the row under the
    // pointer takes the theme's row selection.
    void disabledMenuRowsAreWeakerThanEnabled() {
        Frame f;
        MenuRowsMenu* trade = f.bar()->menuOf("Trade");
        f.bar()->titleButton("Trade")->click();
        QTRY_VERIFY(trade->isVisible());
        QAction* enabled = trade->actionFor("Buy");
        QAction* disabled = trade->actionFor("Change Order");
        QVERIFY(enabled->isEnabled() && !disabled->isEnabled());
        // In the dark theme the text is lighter than its background, so the lightest pixel of a
        // row measures its text. An etched copy under a disabled row would be light as well and
        // would raise `weak`.
        const QImage image = trade->grab().toImage();
        const int strong = lightestIn(image, trade->actionGeometry(enabled));
        const int weak = lightestIn(image, trade->actionGeometry(disabled));
        // Asks for a clear gap and not just any difference: with an enabled row at 220, the
        // disabled one has to stay below 180.
        QVERIFY2(weak + 40 < strong, qPrintable(QStringLiteral("%1 %2").arg(weak).arg(strong)));
        QCOMPARE(trade->palette().color(QPalette::Highlight),
                 app::core::ui::rowSelectionFill(f.page->palette()));
        trade->close();
    }

    // In the glass look the frame bars are the theme's surface at 0.55 (dark) over the window;
    // in the classic look the plain surface.
    void frameBarsOnThePanelSurface() {
        Frame f;
        const app::ui_kit::ui::ThemeColors theme = app::ui_kit::ui::ThemeColors::of(f.page.get());
        QCOMPARE(panelSurfaceColour(theme, true).alphaF(), 0.55f);
        // Only the flag differs from the dark colours, so the change from 0.55 to 0.78 comes from
        // the look alone.
        app::ui_kit::ui::ThemeColors light = theme;
        light.light = true;
        QCOMPARE(panelSurfaceColour(light, true).alphaF(), 0.78f);
        QCOMPARE(panelSurfaceColour(theme, false), theme.surface);
        // Reads one pixel near the bar's top right corner, away from its contents. The grab is
        // taken from the page and not from the bar, so that whatever lies beneath a translucent
        // bar is blended in; that is why the point is mapped to page coordinates.
        const auto barPixel = [&](const char* name) {
            auto* bar = f.page->findChild<QWidget*>(name);
            return f.page
                ->grab(QRect(bar->mapTo(f.page.get(), QPoint(bar->width() - 2, 2)), QSize(1, 1)))
                .toImage()
                .pixelColor(0, 0);
        };
        const QColor glass = barPixel("topBar");
        const double a = 0.55;
        // Ordinary blending of a 0.55 opaque surface over the window background. A surface channel
        // of 40 over a background of 20 gives 40 * 0.55 + 20 * 0.45 = 31.
        const QColor expected = QColor::fromRgbF(
            float(theme.surface.redF() * a + theme.background.redF() * (1 - a)),
            float(theme.surface.greenF() * a + theme.background.greenF() * (1 - a)),
            float(theme.surface.blueF() * a + theme.background.blueF() * (1 - a)));
        // One step of tolerance per channel allows for rounding to 8 bits, here and in the
        // painting.
        QVERIFY2(std::abs(glass.red() - expected.red()) <= 1 &&
                     std::abs(glass.blue() - expected.blue()) <= 1,
                 qPrintable(glass.name() + " " + expected.name()));
        QVERIFY(glass != theme.surface);
        // The canvas lies on the kit's workspace background, which follows the look.
        auto* background = f.page->background();
        QCOMPARE(f.page->canvas()->parentWidget(), static_cast<QWidget*>(background));
        QVERIFY(background->glassMode());
        // One switch on the page has to reach the background, both bars and the frames of the
        // panels on the canvas; each is checked below.
        f.page->setGlassMode(false);
        QVERIFY(!background->glassMode());
        QCOMPARE(barPixel("topBar"), theme.surface);
        QCOMPARE(barPixel("pageToolBar"), theme.surface);
        QVERIFY(!f.page->canvas()->frameOf("1")->state().glass);
    }

    // A panel over another hides it completely, in the glass look too: nothing of what lies
    // beneath shows through its body or its title bar.
    void glassPanelsHideWhatIsBeneath() {
        engine::PreferenceStore prefs;
        app::core::ThemeController theme{prefs};
        QWidget under;
        app::core::ui::applyTheme(&under, theme.currentTheme());
        under.resize(300, 200);
        auto* text = new QLabel(&under);
        // The label fills the whole area in white, the worst case for a dark panel on top. A body
        // only 0.55 opaque would let through 0.45 * 255, about 115, well above the limit of 60
        // used below.
        text->setAutoFillBackground(true);
        QPalette loud = text->palette();
        loud.setColor(QPalette::Window, Qt::white);
        text->setPalette(loud);
        text->setGeometry(under.rect());
        // Created after the label, because a later sibling is stacked above an earlier one. In the
        // reverse order the grab would show the label and not the frame.
        auto* frame = new PanelFrame("9", nullptr, &under);
        PanelFrameState s;
        s.title = "Daily Trade Log";
        s.accent = Qt::magenta;
        s.glass = true;
        frame->setState(s);
        frame->setGeometry(under.rect());
        const QImage image = under.grab().toImage();
        const app::ui_kit::ui::ThemeColors c = app::ui_kit::ui::ThemeColors::of(frame);
        // A point of the title bar and one of the body, away from the title and the edges.
        for (const QPoint at : {QPoint(200, 20), QPoint(150, 150)})
            QVERIFY2(image.pixelColor(at).lightness() < 60,
                     qPrintable(image.pixelColor(at).name()));
        // The glass look of a panel frame is thus a colour of its own, fully opaque, unlike the
        // frame bars, whose surface is translucent. The title bar pixel must match it exactly,
        // with no tolerance.
        QCOMPARE(panelFrameBackground(c, true).alpha(), 255);
        QCOMPARE(image.pixelColor(200, 20).rgba(), panelFrameBackground(c, true).rgba());
    }

    // The order panels' frames take the buy or sell colour of what they show.
    void orderPanelAccents_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("side"); // "-" = nothing to show
        QTest::addColumn<int>("accent");
        // The enum values travel as ints, which a test data column can hold without the enum being
        // registered as a metatype.
        const int theme = int(PanelAccent::theme), buy = int(PanelAccent::buy),
                  sell = int(PanelAccent::sell);
        QTest::newRow("ticket buys") << "13"
                                     << "BUY" << buy;
        QTest::newRow("ticket leverage buy") << "13"
                                             << "LBUY" << buy;
        QTest::newRow("ticket sells") << "13"
                                      << "SELL" << sell;
        QTest::newRow("no ticket yet") << "13"
                                       << "-" << theme;
        QTest::newRow("short sell") << "14"
                                    << "SSELL" << sell;
        QTest::newRow("no short-sell ticket") << "14"
                                              << "-" << theme;
        QTest::newRow("cancel of a buy") << "16"
                                         << "LBUY" << buy;
        QTest::newRow("cancel of a sell") << "16"
                                          << "SELL" << sell;
        QTest::newRow("cancel before a look-up") << "16"
                                                 << "-" << theme;
        // The panel id decides first: panel "2" keeps the theme's accent although a buy is on
        // offer.
        QTest::newRow("any other panel") << "2"
                                         << "BUY" << theme;
    }
    void orderPanelAccents() {
        QFETCH(QString, id);
        QFETCH(QString, side);
        QFETCH(int, accent);
        // Turns the "-" of the table into an empty optional, which stands for a panel with no
        // ticket or look-up yet and must end in the theme's accent.
        const auto shows = [side]() -> std::optional<QString> {
            return side == "-" ? std::nullopt : std::optional<QString>(side);
        };
        // All three sources give the same answer, so a row of the table needs just one side,
        // whichever panel it is about.
        const PanelSideSources sides{shows, shows, shows};
        QCOMPARE(int(panelAccent(id, sides)), accent);
        app::ui_kit::ui::ThemeColors dark;
        dark.accent = QColor(0xFFF37922);
        app::ui_kit::ui::ThemeColors light = dark;
        light.light = true;
        // Buy and sell have fixed shades, one for dark and one for light, while the theme case
        // passes the accent of the given colours through unchanged. The light copy differs by its
        // flag alone, so its accent stays the same.
        const QColor expectDark = accent == int(PanelAccent::buy)    ? QColor(0xFF26A474)
                                  : accent == int(PanelAccent::sell) ? QColor(0xFFDD5F60)
                                                                     : dark.accent;
        const QColor expectLight = accent == int(PanelAccent::buy)    ? QColor(0xFF067A52)
                                   : accent == int(PanelAccent::sell) ? QColor(0xFFBE2233)
                                                                      : light.accent;
        QCOMPARE(panelAccentColour(id, sides, dark), expectDark);
        QCOMPARE(panelAccentColour(id, sides, light), expectLight);
    }

    void stripFollowsTheFeed() {
        Frame f;
        // Before any message the selector shows a placeholder and the change reads as a plain zero
        // without a sign.
        QCOMPARE(f.strip->selectorText(), QStringLiteral("Index \u25BE"));
        QCOMPARE(f.strip->changeText(), QStringLiteral("0.00 (0.00%)"));
        // The fields run: code, value, reference value, high, low, exchange volume, total volume.
        // Here 99987.5 - 100000 = -12.50, which is -0.0125 % of the reference and shows as -0.01%;
        // 1500000 becomes 1.5M and 3400000000 becomes 3.4B.
        f.feed("es", "KSE100|99987.5|100000|100100|99900|1500000|3400000000");
        f.feed("es", "KMI30|30000|30100|30200|29900|1200|2500000");
        // The first index to arrive is the one shown; the KMI30 message after it adds a menu entry
        // without taking over the strip.
        QCOMPARE(f.strip->indexCode(), QStringLiteral("KSE100"));
        QCOMPARE(f.strip->valueText(), QStringLiteral("99,987.50"));
        QCOMPARE(f.strip->changeText(), QStringLiteral("-12.50 (-0.01%)"));
        QCOMPARE(f.strip->changeColor(), QColor(0xFFDD5F60));
        QCOMPARE(f.strip->exchangeVolumeText(), QStringLiteral("1.5M"));
        QCOMPARE(f.strip->totalVolumeText(), QStringLiteral("3.4B"));
        // A later tick of the shown index updates it in place; another index stays behind.
        f.feed("es", "KSE100|100250|100000|100300|99900|1600000|3500000000");
        QCOMPARE(f.strip->changeText(), QStringLiteral("+250.00 (+0.25%)"));
        QCOMPARE(f.strip->changeColor(), QColor(0xFF26A474));
        QCOMPARE(f.strip->selector()->menu()->actions().size(), 2);
        // The last entry is KMI30, the later arrival. Choosing it shows the value already stored
        // from its message, so no new tick is needed.
        f.strip->selector()->menu()->actions().last()->trigger();
        QCOMPARE(f.strip->selectorText(), QStringLiteral("KMI30 \u25BE"));
        QCOMPARE(f.strip->valueText(), QStringLiteral("30,000.00"));

        f.feed("mktSummary", QJsonObject{{"adv", 211},
                                         {"dec", 0},
                                         {"unc", 34},
                                         {"totalSymbols", 245},
                                         {"exchVolume", 1000},
                                         {"totalVolumeByMkt", QJsonArray()}});
        QCOMPARE(f.strip->advancedText(), QStringLiteral("211"));
        // A count of zero is a real figure and is shown as "0", not left blank.
        QCOMPARE(f.strip->declinedText(), QStringLiteral("0"));
        QCOMPARE(f.strip->unchangedText(), QStringLiteral("34"));
        // A message that does not parse leaves what is shown.
        f.feed("mktSummary", QJsonObject{{"adv", "many"}});
        QCOMPARE(f.strip->advancedText(), QStringLiteral("211"));
    }

    // The breadth dots and counts take the shades of the theme in force, also after a switch.
    void breadthFollowsThemeSwitches() {
        Frame f;
        const auto countInk = [&](const char* name) {
            return f.strip->findChild<QLabel*>(QLatin1String(name))
                ->palette()
                .color(QPalette::WindowText);
        };
        // The counts take their colour from the palette but the dots from a style sheet, hence two
        // probes. Both read the widget afresh on each call, so they can be used again after the
        // theme switch.
        const auto dotSheet = [&](const char* name) {
            return f.strip->findChild<QWidget*>(QLatin1String(name))->styleSheet();
        };
        QCOMPARE(countInk("breadth_Advanced"), QColor(0xFF26A474));
        // QColor::name() gives "#dd5f60" without the alpha byte, in lower case, and the sheet has
        // to contain exactly that spelling.
        QVERIFY(dotSheet("dot_Declined").contains(QColor(0xFFDD5F60).name()));
        f.theme.applyThemeType(app::core::ThemeType::light);
        app::core::ui::applyTheme(f.page.get(), f.theme.currentTheme());
        f.settle();
        QCOMPARE(countInk("breadth_Advanced"), QColor(0xFF067A52));
        QCOMPARE(countInk("breadth_Declined"), QColor(0xFFBE2233));
        QCOMPARE(countInk("breadth_Unchanged"), QColor(0xFF1A6B87));
        QVERIFY(dotSheet("dot_Declined").contains(QColor(0xFFBE2233).name()));
    }

    // The strip the terminal builds carries the window's index header in place of its own index
    // part; the header follows the shared feed and its menu changes the header's index only.
    void terminalStripCarriesTheIndexHeader() {
        LiveFrame lf;
        Frame& f = lf.f;
        app::core::AppInstance& app = lf.app;
        app::connections::LiveConnections& live = lf.live;
        auto* strip = lf.terminalStrip();
        QVERIFY(strip && strip != f.strip && strip->isVisible());
        auto* header = qobject_cast<app::research::ui::IndexHeader*>(strip->indexHeader());
        QVERIFY(header && header->isVisible());
        // The strip's own index part must give way, or the index would stand on the bar twice.
        QVERIFY(!strip->indexPart()->isVisible() && !strip->selector()->isVisible());
        // Header first, then the breadth.
        auto* advanced = strip->findChild<QLabel*>("breadth_Advanced");
        QVERIFY(advanced->isVisible());
        // The label may sit inside a nested widget, so its position is mapped to the strip before
        // it is compared with the header's right edge.
        QVERIFY(header->geometry().right() < advanced->mapTo(strip, QPoint()).x());
        QCOMPARE(header->selector()->text(), QStringLiteral("Index"));

        app::connections::DesktopFeedRouter& router = live.router();
        // Emitting the router's signal takes the place of a message from a socket; all readers
        // connected to the router get it as they would in the running terminal.
        Q_EMIT router.indexSlider("KSE100",
                                  "KSE100|99987.5|100000|100100|99900|1500000|3400000000");
        Q_EMIT router.indexSlider("KMI30", "KMI30|30100|30000|30200|29900|1200|2500000");
        QCOMPARE(header->selector()->text(), QStringLiteral("KSE100"));
        QCOMPARE(header->valueText(), QStringLiteral("99,987.50"));
        QCOMPARE(header->high()->valueText(), QStringLiteral("100,100.00"));
        QCOMPARE(header->exchangeVolume()->valueText(), QStringLiteral("1.5M"));
        // The distances are drawn in their sign colours on the strip's bar.
        f.settle();
        const app::ui_kit::ui::ThemeColors colours = app::ui_kit::ui::ThemeColors::of(header);
        // Counts the pixels of a widget close to a colour. The three channel differences are
        // summed and must stay under 30, which lets slightly blended text edges count: (40, 160,
        // 120) against (38, 164, 116) gives 2 + 4 + 4 = 10. Addition binds tighter than `<`, and
        // that tighter than `?:`, so the whole sum is compared.
        const auto inkOf = [](QWidget* w, const QColor& c) {
            const QImage img = w->grab().toImage();
            int n = 0;
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x) {
                    const QColor px = img.pixelColor(x, y);
                    n += std::abs(px.red() - c.red()) + std::abs(px.green() - c.green()) +
                                     std::abs(px.blue() - c.blue()) <
                                 30
                             ? 1
                             : 0;
                }
            return n;
        };
        // The high of 100,100 lies above the value of 99,987.50 and the low of 99,900 below it, so
        // one distance is drawn as rising and the other as falling. The zero count after them
        // shows that the colours are not mixed.
        QVERIFY(inkOf(header->high(), colours.rising()) > 15);
        QVERIFY(inkOf(header->low(), colours.falling()) > 15);
        QCOMPARE(inkOf(header->high(), colours.falling()), 0);
        // A theme switch takes the new shades.
        f.theme.applyThemeType(app::core::ThemeType::light);
        app::core::ui::applyTheme(f.page.get(), f.theme.currentTheme());
        f.settle();
        const app::ui_kit::ui::ThemeColors light = app::ui_kit::ui::ThemeColors::of(header);
        // Guards the next two checks: if both themes had the same rising shade, they would pass
        // with the old colour still in place.
        QVERIFY(light.rising() != colours.rising());
        QCOMPARE(header->high()->changeColour(), light.rising());
        QVERIFY(inkOf(header->high(), light.rising()) > 15);

        // Reaches the chart state that belongs to the same app and connections, so a change the
        // header made to it would be seen here.
        app::research::IndexChartState& chart = app::research::indexChartFeedOf(app, live)->chart();
        Q_EMIT router.chartBars(QJsonArray{QJsonObject{{"candle_time", "2026-01-05 10:30"},
                                                       {"open", "99950"},
                                                       {"high", "100100"},
                                                       {"low", "99900"},
                                                       {"close", "99987.5"}}});
        QCOMPARE(chart.indexBars().bars.size(), 1);
        // Remembered before the header's index changes and compared afterwards, so the check holds
        // whatever the request is at this point.
        const QString pending = chart.pendingChartRequest();
        const QList<QAction*> items = header->menu()->actions();
        QCOMPARE(items.size(), 2);
        items[1]->trigger();
        QCOMPARE(header->selector()->text(), QStringLiteral("KMI30"));
        QCOMPARE(header->valueText(), QStringLiteral("30,100.00"));
        // The chart keeps its index and bars: nothing was cleared or asked for.
        QCOMPARE(chart.selectedHeaderIndex(), QStringLiteral("KMI30"));
        QCOMPARE(chart.selectedChartIndex(), QStringLiteral("KSE100"));
        QCOMPARE(chart.indexBars().bars.size(), 1);
        QCOMPARE(chart.pendingChartRequest(), pending);
    }

    void oneMarketStateReadsEachIndexMessage() {
        // The strip, the index header and the market watch look at one market state, so an
        // "es" or "mktSummary" message is read once, not once per reader.
        LiveFrame lf;
        const auto shared = lf.app.registry().tryFind<app::market::MarketFeedState>();
        QVERIFY(shared);
        // Compares addresses, not contents. Two states with equal data would pass a comparison of
        // values, and the count below would miss the readings made by the second one.
        QCOMPARE(shared.get(), &app::research::indexChartFeedOf(lf.app, lf.live)->market());
        // Counts the state's change signal for a single message. A second reader that fed the same
        // message into the shared state would make it 2. The connection has to stand before the
        // signal is emitted.
        int readings = 0;
        connect(shared.get(), &app::market::MarketFeedState::indexRowsChanged, this,
                [&readings] { ++readings; });
        Q_EMIT lf.live.router().indexSlider(
            "KSE100", "KSE100|99987.5|100000|100100|99900|1500000|3400000000");
        QCOMPARE(readings, 1);
        QCOMPARE(shared->indexStore().codes(), QStringList{"KSE100"});
    }

    // In a narrow window the strip drops the HIGH and LOW distances and tightens its gaps
    // rather than cutting any figure; given room again it shows them.
    void stripFitsANarrowWindowWithoutCuttingFigures() {
        LiveFrame lf;
        Frame& f = lf.f;
        // Six-digit figures with decimals make long labels, so that the narrow width below really
        // is tight.
        Q_EMIT lf.live.router().indexSlider(
            "KSE100", "KSE100|111901.6|112000|112000|111879.54|25900000|12000000000");
        auto* strip = lf.terminalStrip();
        auto* header = qobject_cast<app::research::ui::IndexHeader*>(strip->indexHeader());
        QVERIFY(header);
        // Lists the labels whose text is wider than what can be seen of it. It returns the texts
        // and not a count, so a failing comparison names the figure that was cut.
        const auto cutLabels = [strip] {
            QStringList cut;
            for (QLabel* l : strip->findChildren<QLabel*>()) {
                // Visibility is asked relative to the strip, so labels the strip has dropped on
                // purpose are passed over and do not count as cut.
                if (!l->isVisibleTo(strip) || l->text().isEmpty())
                    continue;
                // What of the label its parents leave on screen, up to the strip.
                QRect shown(l->mapTo(strip, QPoint()), l->size());
                // The label's rectangle is cut down by each parent in turn, all in strip
                // coordinates. Stopping at the strip's parent includes the strip itself: a label
                // 60 px wide at x = 1250 in a strip of 1280 keeps 30 px, so a text of 55 px is
                // reported.
                for (QWidget* w = l->parentWidget(); w && w != strip->parentWidget();
                     w = w->parentWidget())
                    shown &= QRect(w->mapTo(strip, QPoint()), w->size());
                if (shown.width() < l->fontMetrics().horizontalAdvance(l->text()))
                    cut << l->text();
            }
            return cut;
        };
        f.page->resize(1280, 720);
        f.settle();
        // The strip does not hold the window wider than the screen it is on.
        QCOMPARE(f.page->width(), 1280);
        QCOMPARE(strip->width(), 1280);
        QCOMPARE(cutLabels(), QStringList());
        QVERIFY(!header->high()->showsChange());
        // The free room goes after the cells, not into gaps between them.
        QCOMPARE(header->low()->x() - header->high()->x(),
                 header->high()->minimumSizeHint().width());
        QVERIFY(strip->findChild<QLabel*>("breadth_Unchanged")->isVisibleTo(strip));
        // Going back up shows that the narrow form is left again and that the dropped distances
        // return without cutting anything.
        f.page->resize(1920, 1080);
        f.settle();
        QCOMPARE(cutLabels(), QStringList());
        QVERIFY(header->high()->showsChange() && header->low()->showsChange());
    }

    // The Preferences dialog opens at its design size scaled to the window, and inside the
    // window it opens over.
    void preferencesFitTheWindow() {
        LiveFrame lf;
        lf.f.page->resize(1000, 600);
        lf.f.settle();
        lf.f.page->workspaceUi().openDialog(WorkspaceDialog::preferences);
        auto* dialog = lf.f.page->findChild<app::workspace::ui::DesktopPreferencesDialog*>();
        QVERIFY(dialog);
        // A minimum size larger than the window would show up here too, since Qt would hold the
        // dialog at that minimum and so beyond 1000x600.
        QVERIFY2(dialog->width() <= 1000 && dialog->height() <= 600,
                 qPrintable(QStringLiteral("%1x%2").arg(dialog->width()).arg(dialog->height())));
        QVERIFY(dialog->minimumWidth() <= dialog->width());
        dialog->close();
    }

    void compactAndSignedTexts_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("compact");
        QTest::newRow("small") << 950.0 << "950";
        // One decimal is kept for a single leading digit and dropped when it is zero, so 2000000
        // gives "2M"; 12345678 gives "12M" with none. 999999 would round to 1000K and therefore
        // moves up to "1M". A negative value is scaled by its size and keeps its minus.
        QTest::newRow("thousands") << 1500.0 << "1.5K";
        QTest::newRow("round million") << 2000000.0 << "2M";
        QTest::newRow("tens of millions") << 12345678.0 << "12M";
        QTest::newRow("rounds up a unit") << 999999.0 << "1M";
        QTest::newRow("negative") << -1500000.0 << "-1.5M";
    }
    void compactAndSignedTexts() {
        QFETCH(double, value);
        QFETCH(QString, compact);
        QCOMPARE(app::market::compactVolumeText(value), compact);
        // A tiny rise that rounds to zero keeps its plus, but a tiny fall loses its minus, so that
        // "-0.00" is never shown. These two checks do not depend on the row.
        QCOMPARE(app::market::signedChangeText(0.001, 0.0), QStringLiteral("+0.00 (+0.00%)"));
        QCOMPARE(app::market::signedChangeText(-0.001, -0.0001), QStringLiteral("0.00 (0.00%)"));
    }

    void statusBarStatesInTheFrame() {
        Frame f;
        QVERIFY(f.status->isVisible() && f.status->isUserShown());
        QCOMPARE(f.status->userText(), QStringLiteral("CUST01"));
        QCOMPARE(f.status->omsText(), QStringLiteral("OMS: Disconnected"));
        // Raises the message link alone. The OMS text turns to connected while the feed stays
        // disconnected, which shows that the two are tracked apart and why their colours have to
        // differ.
        f.links.setMessageLink(true);
        f.links.setMarketPhase("HALT");
        QCOMPARE(f.status->omsText(), QStringLiteral("OMS: Connected"));
        QCOMPARE(f.status->feedText(), QStringLiteral("Feed Server: Disconnected"));
        QVERIFY(f.status->omsColor() != f.status->feedColor());
        QVERIFY(f.status->phaseText().contains("HALT"));
        f.ctl->toggleStatusBar();
        QVERIFY(!f.status->isVisible());
    }

    void selectHomeAppliesAPreset() {
        Frame f;
        auto* control = f.page->findChild<SelectHomeControl*>();
        QVERIFY(control && control->text().contains("Classic Desk"));
        control->click();
        QTRY_VERIFY(control->menu()->isVisible());
        // Taken once and used again after the menu has been closed and reopened, so the menu has
        // to keep its tiles. Rebuilding them on opening would leave these pointers dangling.
        QList<HomePresetTile*> tiles = control->menu()->tiles();
        QCOMPARE(tiles.size(), 4);
        QVERIFY(tiles[0]->isCurrent() && !tiles[3]->isCurrent());
        // Each tile draws its panels with the kit's panel preview, one per panel of the preset.
        for (HomePresetTile* tile : tiles) {
            QStringList shown, expected;
            for (auto* preview : tile->findChildren<app::ui_kit::ui::PanelPreviewView*>()) {
                shown << preview->panelId();
                // In the panel's own colour.
                QCOMPARE(preview->accent().rgba(), panelCatalogueEntry(preview->panelId())->color);
            }
            for (const PreviewCell& cell : previewCells(tile->preset(), {}))
                expected << cell.panelId;
            // Sorted on both sides, because the order in which child widgets are found need not be
            // that of the preset's cells. The check matches which panels are drawn and how often,
            // not where.
            shown.sort();
            expected.sort();
            // Without this, a preset with no cells and a tile with no previews would count as a
            // match.
            QVERIFY(!expected.isEmpty());
            QCOMPARE(shown, expected);
        }
        // A second click closes the menu and applies nothing.
        control->toggleMenu();
        QVERIFY(!control->menu()->isVisible());
        QCOMPARE(f.ctl->currentHomePreset(), DHomeLayout::classic);
        control->click();
        QTRY_VERIFY(control->menu()->isVisible());
        tiles[3]->click();
        QVERIFY(!control->menu()->isVisible());
        // One click on a tile closes the menu, applies the preset, renames the control, moves the
        // current mark and brings panel "17" on screen. None of these checks retries, so all of it
        // happens within the click.
        QCOMPARE(f.ctl->currentHomePreset(), DHomeLayout::portfolio);
        QVERIFY(control->text().contains("Portfolio Desk"));
        QVERIFY(tiles[3]->isCurrent() && !tiles[0]->isCurrent());
        QVERIFY(f.ctl->isPanelVisible("17"));
        const QImage grab = control->menu()->grab().toImage();
        QVERIFY(!grab.isNull());
    }

    // The label is drawn in the theme's text colour, which stands out from the top bar.
    void selectHomeLabelReadsOnTheTopBar() {
        Frame f;
        auto* control = f.page->findChild<SelectHomeControl*>();
        QVERIFY(control);
        // A style sheet could override the palette, and then the palette colours read below would
        // not be what is drawn.
        QVERIFY(control->styleSheet().isEmpty());
        const QColor text = control->palette().color(QPalette::Text);
        const QColor bar = f.page->findChild<QWidget*>("topBar")->palette().color(QPalette::Base);
        QVERIFY(std::abs(text.lightness() - bar.lightness()) > 100);
        const QImage image = control->grab().toImage();
        // The palette only says which colour is meant; counting pixels shows that it is really
        // drawn. The summed channel difference must be under 40: for a text colour of (230, 230,
        // 230), a pixel of (220, 220, 220) differs by 30 and counts, one of (210, 210, 210)
        // differs by 60 and does not.
        int textPixels = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor px = image.pixelColor(x, y);
                if (std::abs(px.red() - text.red()) + std::abs(px.green() - text.green()) +
                        std::abs(px.blue() - text.blue()) <
                    40)
                    ++textPixels;
            }
        QVERIFY2(textPixels > 20, qPrintable(QString::number(textPixels)));
    }

    void socketLogOpensFromTheStatusBar() {
        Frame f;
        app::connections::SocketLog log(f.clock);
        // Logged before any window exists, so the single row found later shows that the window
        // lists earlier entries too.
        log.append("Send", "Feed Server", "{\"a\":\"subMf\"}");
        auto* opener = new SocketLogOpener(f.status, log);
        QVERIFY(!opener->window());
        QTest::mouseDClick(f.status, Qt::LeftButton);
        // A QPointer turns null when its widget is deleted, which lets the check at the end ask
        // about a window that may be gone.
        QPointer<QWidget> window = opener->window();
        auto* page = qobject_cast<app::connections::SocketLogPage*>(window.data());
        QVERIFY(page && page->isVisible() && page->isWindow());
        QCOMPARE(page->model()->rowCount(), 1);
        // It goes with the bar.
        delete opener;
        // Retried, since the window may be deleted by way of the event loop and not within the
        // opener's destructor.
        QTRY_VERIFY(!window);
    }

    // The research rows of the main menu ask the analytics-info endpoint for their link, read
    // from the back office's fields, and open it in the browser.
    void researchLinksOpenTheirLinks() {
        Frame f;
        testing::FakeUrlLauncher launcher;
        QStringList asked;
        // The fetch function below takes this by reference and copies it on each request, so
        // assigning a new answer later changes the next reply without plugging the links again.
        QJsonObject answer{{"success", true},
                           {"msg", "OK"},
                           {"errorCode", 0},
                           {"execTime", 0.1},
                           {"url", "https://research.orvex.example/p?t=1"}};
        int prepared = 0;
        plugMenuLinks(
            f.page->workspaceUi(), &launcher,
            [&](const QString& path) -> QCoro::Task<QJsonObject> {
                asked << path;
                // A copy: QCoro 0.8 moves from an lvalue given to co_return.
                co_return QJsonObject(answer);
            },
            [&] { ++prepared; });
        // The level has to be set first, as the research menu does not exist without a suitable
        // one and the menu is looked up right after.
        f.ctl->setSessionUserLevel("L3");
        MenuRowsMenu* research = f.bar()->menuOf("Research & Analytics");
        QVERIFY(research);
        qsizetype opened = 0;
        for (const char* row : {"Research Portal", "Screener", "Analytics"}) {
            QVERIFY2(research->actionFor(row), row);
            research->chooseAction(research->actionFor(row));
            ++opened;
            // The link is fetched by a coroutine, so its opening is waited for. Waiting in each
            // pass keeps the three requests in order, which the list of paths compared below
            // relies on.
            QTRY_COMPARE(launcher.launched.size(), opened);
        }
        const QString theme = f.page->workspaceUi().isDarkTheme() ? "dark" : "light";
        // The first two rows name their page and pass on the current theme, while "Analytics" asks
        // the bare endpoint.
        QCOMPARE(asked,
                 (QStringList{"/third-party/analytics-info?page=client-research&theme=" + theme,
                              "/third-party/analytics-info?page=screener&theme=" + theme,
                              "/third-party/analytics-info"}));
        // The last callback given to plugMenuLinks runs once for each chosen row, three so far.
        QCOMPARE(prepared, 3);
        QCOMPARE(launcher.launched.first(), QUrl("https://research.orvex.example/p?t=1"));

        // No link in the reply: the title and the server's words, nothing opened.
        answer = {{"success", false}, {"msg", "Not subscribed"}, {"url", ""}};
        research->chooseAction(research->actionFor("Screener"));
        // The fourth request shows that the row did ask, so the launcher still standing at three
        // means that the empty link was held back and not that nothing happened.
        QTRY_COMPARE(asked.size(), 4);
        QCOMPARE(launcher.launched.size(), 3);
        QTRY_VERIFY(f.page->workspaceUi().toasts().isToastShowing());
        QCOMPARE(f.page->workspaceUi().toasts().currentWidget()->shownLines().join(' '),
                 QStringLiteral("Screener Not subscribed"));
    }

    // The session watch of a signed-in terminal starts after the frame is on screen, not while
    // its bars are put together.
    void sessionWatchStartsAfterTheFirstFrame() {
        Frame f;
        QTemporaryDir dir;
        app::core::AppInstance app{nullptr, f.clock};
        app.openPreferenceStore(dir.filePath("prefs.json"));
        // The session context goes in before the bars are installed, and the session is then found
        // through the same registry.
        app::session::installSessionContext(app, std::make_shared<FakeNotifier>());
        app::connections::LiveConnections live{app};
        installTerminalFrameBars(*f.page, app, live);
        const auto session = app::session::desktopSessionFor(app.registry());
        // No events may be processed between installing the bars and this check, because the start
        // of the watch waits for the event loop. A settle() put in here would let it begin early;
        // the retry below is what runs the loop.
        QVERIFY(!session->sessionWatchActive());
        QTRY_VERIFY(session->sessionWatchActive());
    }

    void profileMenuLogsOutThroughTheConfirmation() {
        Frame f;
        int logouts = 0;
        f.page->workspaceUi().setLogoutAction([&] { ++logouts; });
        auto* profile = f.page->findChild<ProfileMenuButton*>();
        QVERIFY(profile && profile->isVisible());
        QVERIFY(f.page->findChild<QWidget*>("pageToolBar")->isAncestorOf(profile));
        QCOMPARE(profile->button()->toolTip(), QStringLiteral("Profile"));
        profile->button()->click();
        QTRY_VERIFY(profile->menu()->isVisible());
        QAction* forgot = profile->menu()->actionFor("Forgot Pin");
        // A row that is switched off still shows its shortcut, again after a tab in the text.
        QVERIFY(!forgot->isEnabled() && forgot->text().endsWith("\tCtrl+F"));
        profile->menu()->chooseAction(profile->menu()->actionFor("Logout"));
        QVERIFY(!profile->menu()->isVisible());
        // The row runs after the drop-down has gone.
        app::ui_kit::ui::ModalStack& modals = f.page->workspaceUi().modalStack();
        // The count is still zero straight after the choice and becomes one only once events run,
        // so the dialog does not open on top of a menu that is still closing.
        QCOMPARE(modals.count(), 0);
        QTRY_COMPARE(modals.count(), 1);
        // "No" keeps the user signed in.
        modals.top()->findChild<app::ui_kit::ui::AppButton*>("no")->click();
        QTRY_COMPARE(modals.count(), 0);
        QCOMPARE(logouts, 0);
        // A press beside the dialog closes it and logs nobody out.
        f.page->commands().confirmLogout()();
        QCOMPARE(modals.count(), 1);
        // A point close to the corner of the modal layer lies outside the dialog in its middle, so
        // the press counts as one beside it.
        QTest::mouseClick(modals.top(), Qt::LeftButton, {}, QPoint(4, 4));
        QTRY_COMPARE(modals.count(), 0);
        QCOMPARE(logouts, 0);
        f.page->commands().confirmLogout()();
        QCOMPARE(modals.count(), 1);
        modals.top()->findChild<app::ui_kit::ui::AppButton*>("yes")->click();
        // The logout has run by the time the click returns, whereas the dialog may take a few more
        // events to leave the stack.
        QCOMPARE(logouts, 1);
        QTRY_COMPARE(modals.count(), 0);
    }
};

// Widgets, palettes and grabs need a full QApplication, which this macro sets up when QtWidgets is
// in use.
QTEST_MAIN(TestFrameBars)
#include "test_frame_bars.moc"
