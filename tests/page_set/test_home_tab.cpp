/*
 * Drives the home page controller with fixed server frames and checks what the widgets built over
 * it then show. A test usually builds a set of ports, a HomePageController over them and a widget
 * over the controller, then feeds index rows, mover rows, market counts or chart bars and reads
 * the labels, lists and charts back. User input goes the other way: a click, key, wheel turn or
 * scroll on a widget is checked through the controller's state or the texts caught by a port.
 * Controllers are declared before the widgets that refer to them, because locals are destroyed in
 * reverse order. Checks that depend on geometry first show the window and wait until it is
 * exposed.
 */
#include "app/core/net/logo_image_cache.h"
#include "app/core/net/shared_http_client.h"
#include "app/page_set/home_page_controller.h"
#include "app/page_set/indices_summary_controller.h"
#include "app/page_set/ui/home_index_card.h"
#include "app/page_set/ui/home_tab.h"
#include "app/page_set/ui/indices_summary_page.h"
#include "app/page_set/ui/top_thirty_movers_page.h"
#include "app/ui_kit/ui/charts/candle_chart_control.h"
#include "app/ui_kit/ui/charts/price_chart.h"
#include "app/ui_kit/ui/common/theme_colors.h"
#include "app/ui_kit/ui/controls/animated_number_text.h"
#include "app/ui_kit/ui/controls/index_cards.h"
#include "app/ui_kit/ui/controls/small_controls.h"
#include "app/ui_kit/ui/controls/symbol_logo.h"
#include "engine/api/clock.h"
#include "support/accessible_names.h"

#include "app/ui_kit/ui/controls/strip_controls.h"
#include <QApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QListWidget>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabBar>
#include <QToolButton>
#include <QWheelEvent>
#include <QtTest>
#include <qpa/qwindowsysteminterface.h>

using app::page_set::HomePageController;
using app::page_set::ui::HomeTab;
using app::page_set::ui::IndicesSummaryPage;
using app::page_set::ui::TopThirtyMoversPage;

namespace {

// Builds one bar as the chart reply carries it, with the prices as text of two decimals. The high
// and low are set one point outside the body, so candle("09:45AM", 990, 995) has high "996.00" and
// low "989.00", and the bar stays consistent whichever way it closes.
QJsonObject candle(const char* time, double open, double close) {
    return QJsonObject{{QStringLiteral("candle_time"), QString::fromLatin1(time)},
                       {QStringLiteral("open"), QString::number(open, 'f', 2)},
                       {QStringLiteral("high"), QString::number(std::max(open, close) + 1, 'f', 2)},
                       {QStringLiteral("low"), QString::number(std::min(open, close) - 1, 'f', 2)},
                       {QStringLiteral("close"), QString::number(close, 'f', 2)}};
}

// Ports for tests that don't look at what is sent: both send ports report success and the Home tab
// counts as selected. The remaining ports stay unset, so a test that needs another one adds it to
// the returned value, as the openRoute test does.
HomePageController::Ports homePorts() {
    HomePageController::Ports p;
    p.sendOnFeedServer = [](const QString&) { return true; };
    p.sendOnChartServer = [](const QString&) { return true; };
    p.homeTabSelected = [] { return true; };
    return p;
}

} // namespace

// A slot whose name ends in _data supplies the rows for the slot of the same name without that
// ending, and Qt Test runs the latter once per row. No state is kept between slots: each builds
// its own controller, so the order of the tests doesn't matter.
class TestHomeTab : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The card counts pages from 1; the lists show placeholders until their snapshot comes,
    // and a movers tab asks for its own ranking.
    void showsFeedState() {
        // Declared ahead of the controller because the send port holds a reference to it for as
        // long as the controller lives.
        QStringList sent;
        HomePageController::Ports p;
        p.sendOnFeedServer = [&sent](const QString& t) {
            sent << t;
            return true;
        };
        p.homeTabSelected = [] { return true; };
        HomePageController home(p);
        HomeTab tab(home);
        // The helper returns the controls that lack an accessible name; joining them into the
        // failure text tells which ones to name.
        QVERIFY2(testing::unnamedControls(&tab).isEmpty(),
                 qPrintable(testing::unnamedControls(&tab).join(u", ")));
        // No frame has come yet, so the thirty rows counted here are placeholders.
        QCOMPARE(tab.moversList()->count(), 30);

        // In an index row the first figure after the code is the current value and the second the
        // previous close; the change shown is their difference, here 1000 - 990 = 10.
        for (const char* code : {"KSE100", "KSE30", "KMI30", "ALLSHR", "KMIALLSHR"})
            home.onIndexText(QString::fromLatin1(code) +
                             QStringLiteral("|1000|990|1010|980|1500000|2000000"));
        // The controller counts slider pages from 0, so page 2 of five indices reads "3/5".
        home.selectHomeSliderPage(2);
        QCOMPARE(tab.indexCounter()->text(), QStringLiteral("3/5"));

        // Turning the tab makes the request go out through the port at once. The last sent text is
        // compared because building the page may already have sent others.
        tab.moversTabs()->setCurrentIndex(3);
        QCOMPARE(
            sent.last(),
            QStringLiteral(
                R"({"a":"topMovers","m":"g", "d":{"type": "byPrcDec", "limit": 10, "feed": "mf2"}})"));
        // The ranking's name comes in a frame of its own, ahead of the rows, since the rows
        // themselves don't say which ranking they belong to.
        home.onTopMoversKind(QStringLiteral("topMoversByPrcDec"));
        QJsonArray rows; // a one-row braced list would copy the row itself
        rows.append(QJsonArray{"OGDC", "REG", "1500", "-2.50", "120.00"});
        home.onShortRows(rows);
        // The reply replaces the placeholders instead of filling the first of them: thirty rows
        // become one.
        QCOMPARE(tab.moversList()->count(), 1);
        QVERIFY(tab.moversList()->item(0)->text().startsWith(u"OGDC"));
        QVERIFY(tab.moversList()->item(0)->text().contains(u"-2.50"));
    }

    // The figures of every mover row stand in the same columns, whatever the symbol's length.
    void moverFiguresLineUp() {
        QListWidget list;
        list.resize(600, 200);
        using app::page_set::HomeMover;
        // The two rows differ in the length of their symbol (3 against 10 letters), price and
        // change, which would push the later figures apart if they were laid out one after
        // another. Both volumes have six digits and end in 0, so the right edges of the same glyph
        // are compared.
        QList<HomeMover> movers;
        HomeMover a;
        a.symbol = "AGL", a.market = "REG", a.last = "186.62", a.change = "-6.60",
        a.volume = "277450";
        HomeMover b;
        b.symbol = "NBPGETFKSE", b.market = "REG", b.last = "1666.50", b.change = "77.84",
        b.volume = "271940";
        movers << a << b;
        app::page_set::ui::fillMoversList(&list, movers, 10);
        list.setFocusPolicy(Qt::NoFocus); // no current-row frame across the width
        // Without a current row no highlight is painted, which the pixel scan below would take for
        // drawn text.
        list.setCurrentItem(nullptr);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        // The viewport is grabbed, not the whole list, because visualItemRect() answers in
        // viewport coordinates; a frame around the list would otherwise shift the rows against the
        // picture.
        const QImage shot = list.viewport()->grab().toImage();
        if (qEnvironmentVariableIsSet("VELMORA_MOVERS_GRAB")) // look at it by hand
            shot.save(qEnvironmentVariable("VELMORA_MOVERS_GRAB"));
        // The background is sampled from a corner pixel instead of being named, so the scan works
        // in whatever theme the test runs. It relies on nothing being drawn at that point.
        const QColor back = shot.pixelColor(2, 2);
        // The rightmost drawn pixel of a row: its volume, right-aligned in the last column.
        const auto rightEdge = [&](int row) {
            // Columns are walked from the right and each is searched over the row's height, so the
            // first pixel that differs from the background is the right end of the last text.
            const QRect r = list.visualItemRect(list.item(row));
            for (int x = shot.width() - 1; x >= 0; --x)
                for (int y = r.top(); y <= r.bottom(); ++y)
                    if (shot.pixelColor(x, y) != back)
                        return x;
            // A row with nothing drawn gives -1. Two blank rows would therefore agree with each
            // other, which is why the first edge must also lie beyond 300 before the two are
            // compared.
            return -1;
        };
        QVERIFY(rightEdge(0) > 300);
        // Two pixels of play allow for rounding and smoothed glyph edges; a column shifted by a
        // whole digit would be far outside it.
        QVERIFY2(qAbs(rightEdge(0) - rightEdge(1)) <= 2,
                 qPrintable(QStringLiteral("%1 vs %2").arg(rightEdge(0)).arg(rightEdge(1))));
    }

    // With the window's logo cache each mover leads with its symbol's logo (a future's suffix
    // left out): the white disc at the row's start, the letters until the image comes.
    void moversLeadWithTheirLogo() {
        app::core::AppConfig config;
        // The origin is a loopback address, so the test depends on no outside server: the logo's
        // URL and the drawing before an image has come are what is checked.
        config.apiOrigin = QStringLiteral("http://127.0.0.1:1");
        app::core::SharedHttpClient client(config,
                                           app::core::DevLog([](const app::core::DevLogEntry&) {}),
                                           [] { return QString(); });
        // The cache refers to the client and the list's rows draw through the cache, so they are
        // declared in that order and go away in the opposite one.
        app::core::LogoImageCache cache(client);
        QListWidget list;
        list.resize(600, 200);
        app::page_set::HomeMover m;
        m.symbol = "OGDC-JAN", m.market = "FUT", m.last = "290.5", m.change = "1.5",
        m.volume = "1200";
        // The last argument hands over the cache and the folder derived from the origin.
        // moverFiguresLineUp leaves this argument out and gets rows without logos.
        app::page_set::ui::fillMoversList(
            &list, {m}, 10, {&cache, app::core::LogoImageCache::folderOf(config.apiOrigin)});
        // The URL is kept on the item under the logo delegate's own role. "OGDC-JAN" is cut at the
        // dash, so the future uses the picture of "OGDC".
        QCOMPARE(list.item(0)->data(app::ui_kit::ui::SymbolLogoItemDelegate::kUrlRole).toString(),
                 QStringLiteral("http://127.0.0.1:1/assets/logos/OGDC.png"));
        list.setCurrentItem(nullptr);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        const QRect r = list.visualItemRect(list.item(0));
        const QImage shot = list.viewport()->grab().toImage();
        // The sampled point is seven pixels in from the row's left edge at half its height, which
        // lies inside the disc; a white pixel there shows that the disc is painted although no
        // image has arrived.
        QCOMPARE(shot.pixelColor(r.left() + 4 + 3, r.center().y()), QColor(Qt::white));
        // The row can be painted more than once, on the screen and again for the grab, yet the
        // cache counts a single fetch for its URL.
        QCOMPARE(cache.fetchCount(), 1);
    }

    // Thirty placeholders until a non-empty reply of the shown tab arrives.
    void topThirtyPlaceholders() {
        HomePageController::Ports p;
        p.sendOnFeedServer = [](const QString&) { return true; };
        HomePageController home(p);
        TopThirtyMoversPage page(home, {});
        QVERIFY2(testing::unnamedControls(&page).isEmpty(),
                 qPrintable(testing::unnamedControls(&page).join(u", ")));
        QCOMPARE(page.list()->count(), 30);
        // The back-to-top control follows the list's own offset.
        page.resize(400, 150);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QScrollBar* bar = page.list()->verticalScrollBar();
        // A scroll bar clamps what it is given to its maximum. Without this check a short list
        // would stop before 305 and the button would seem to fail for the wrong reason.
        QVERIFY2(bar->maximum() > 305, qPrintable(QString::number(bar->maximum())));
        // isHidden() tells the button's own shown or hidden state, independently of whether its
        // window is on the screen.
        QVERIFY(page.backToTop()->isHidden());
        bar->setValue(305);
        QVERIFY(!page.backToTop()->isHidden());
        page.backToTop()->click();
        // The value is read right after the click, so the way back to the top has to be immediate;
        // a scroll animation would need a wait here.
        QCOMPARE(bar->value(), 0);
        QVERIFY(page.backToTop()->isHidden());
        home.onTopMoversKind(QStringLiteral("topMoversByVol"));
        // An empty reply for the shown ranking leaves the thirty placeholders standing, where a
        // non-empty one takes their place.
        home.onShortRows({});
        QCOMPARE(page.list()->count(), 30);
        // With two elements the braces make an array of two rows; the rows then stand in the list
        // in the order they were sent.
        home.onShortRows({QJsonArray{"HBL", "REG", "10", "1.00", "99.00"},
                          QJsonArray{"UBL", "REG", "10", "0.00", "150.00"}});
        QCOMPARE(page.list()->count(), 2);
        QVERIFY(page.list()->item(1)->text().startsWith(u"UBL"));
    }

    // Four tiles a page in market order, the counts under the bar and one card per index row.
    void indicesSummaryFromFixedFrames() {
        // The ports are left empty, as this test only feeds frames in and reads the page.
        HomePageController::Ports p;
        HomePageController home(p);
        // The markets are listed out of their display order on purpose: ODL is sent first but
        // stands fourth, REG is sent second but stands first, and XYZ, the fifth, goes to the
        // second page.
        const QJsonArray markets{
            QJsonObject{{"mkt", "ODL"}, {"volume", 1}, {"value", 2}, {"trades", 1}},
            QJsonObject{{"mkt", "REG"}, {"volume", 1500000}, {"value", 2}, {"trades", 1}},
            QJsonObject{{"mkt", "FUT"}, {"volume", 1}, {"value", 2}, {"trades", 1}},
            QJsonObject{{"mkt", "BNB"}, {"volume", 1}, {"value", 2}, {"trades", 1}},
            QJsonObject{{"mkt", "XYZ"}, {"volume", 1}, {"value", 2}, {"trades", 1}}};
        // The counts and the first index row go in before the page exists, so the page must read
        // what the controller already holds, not wait for the next update.
        home.onMarketSummary(QJsonObject{{"adv", 30},
                                         {"dec", 20},
                                         {"unc", 10},
                                         {"totalSymbols", 60},
                                         {"exchVolume", 5},
                                         {"totalVolumeByMkt", markets}});
        home.onIndexText(QStringLiteral("KSE100|80000|79000|80100|78900|1500000|2000000"));
        app::page_set::IndicesSummaryController summary(home);
        IndicesSummaryPage page(summary, home, {});
        QVERIFY2(testing::unnamedControls(&page).isEmpty(),
                 qPrintable(testing::unnamedControls(&page).join(u", ")));
        // The kit's volume and value cards and its page dots, not texts of their own.
        using app::page_set::ui::marketTileCard;
        QCOMPARE(marketTileCard(page.tiles().at(0))->entry().name, QString("REG"));
        // The tile shortens the volume to millions with two decimals: 1500000 becomes "1.50M".
        QCOMPARE(marketTileCard(page.tiles().at(0))->volumeText(), QString("1.50M"));
        QCOMPARE(marketTileCard(page.tiles().at(3))->entry().name, QString("ODL"));
        // Five markets at four a page need two pages, hence two dots with the first one current.
        auto* dots = app::page_set::ui::marketPageDots(page.pageDots());
        QVERIFY(dots);
        QCOMPARE(dots->dotCount(), 2);
        QCOMPARE(dots->current(), 0);
        // The angle brackets belong to the label's rich text. Matching them pins the whole number,
        // so that a 30 inside a longer figure such as 300 would not pass.
        QVERIFY(page.breadthCounts()->text().contains(u">30<"));
        QVERIFY(page.breadthCounts()->text().contains(u">20<"));
        summary.selectIndicesSummaryMarketPage(1);
        QCOMPARE(marketTileCard(page.tiles().at(0))->entry().name, QString("XYZ"));
        // The second page holds only XYZ, so its first tile has a card and the next one yields
        // null. Callers of marketTileCard() must expect that on a page that isn't full.
        QVERIFY(!marketTileCard(page.tiles().at(1)));
        // The dots widget outlives a page turn: the pointer taken earlier still names it and only
        // its current dot moves.
        QCOMPARE(app::page_set::ui::marketPageDots(page.pageDots()), dots);
        QCOMPARE(dots->current(), 1);

        QCOMPARE(page.indexCards().size(), 1);
        // A row for a new code adds a card to the page that is already open, behind the one that
        // came first.
        home.onIndexText(QStringLiteral("KMI30|120000|121000|121500|119000|900|1000"));
        QCOMPARE(page.indexCards().size(), 2);
        QVERIFY(page.indexCards().at(1)->text().startsWith(u"<b>KMI30</b> 120,000.00"));

        // Past the threshold the back-to-top control shows; at the top it does not.
        home.onIndexText(QStringLiteral("KSE30|30000|29000|30100|28900|500|600"));
        // With four index cards and a window only 120 high, the content is long enough to scroll
        // past the button's threshold.
        home.onIndexText(QStringLiteral("ALLSHR|50000|49000|50100|48900|700|800"));
        page.resize(300, 120);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QScrollBar* bar = page.findChild<QScrollArea*>()->verticalScrollBar();
        QVERIFY2(bar->maximum() > 305, qPrintable(QString::number(bar->maximum())));
        QVERIFY(page.backToTop()->isHidden());
        bar->setValue(bar->maximum());
        QVERIFY(!page.backToTop()->isHidden());
        page.backToTop()->click();
        QCOMPARE(bar->value(), 0);
    }

    // Line mode draws the kit's line chart; every candle mode the candle box, 170 high, with
    // its progress ring until the first bars come.
    // The mode buttons are the kit's range strip: a tap picks the mode (Candle from Line picks
    // 15m) and the strip marks it; its fullscreen icon opens the shown index's chart.
    void chartModesAreTheKitsRangeStrip() {
        QStringList opened;
        // The common ports are taken and one is added, which records the route and its argument as
        // a single text, so one comparison covers both.
        HomePageController::Ports ports = homePorts();
        ports.openRoute = [&opened](const QString& route, const QVariant& argument) {
            opened << route + u' ' + argument.toString();
        };
        HomePageController home(ports);
        HomeTab tab(home);
        home.onIndexText(QStringLiteral("KSE30|1000|990|1010|980|1500000|2000000"));
        // Finds a range button by its accessible name among the strips not hidden inside the tab,
        // or gives null. isVisibleTo() is used because the tab itself isn't shown in this test,
        // which would make isVisible() false for everything. The search is repeated at each use,
        // so no pointer is kept across a mode change.
        auto pill = [&tab](const QString& label) {
            QAbstractButton* found = nullptr;
            for (auto* strip : tab.findChildren<app::ui_kit::ui::ChartRangeStrip*>())
                for (QAbstractButton* b : strip->pills())
                    if (strip->isVisibleTo(&tab) && b->accessibleName() == label)
                        found = b;
            return found;
        };
        QVERIFY(pill("Chart Line") && pill("Chart 1hr"));
        QCOMPARE(pill("Chart Line")->font().weight(), QFont::Bold);
        pill("Chart Candle")->click();
        // Modes are counted along the strip: Line is 0, Candle 1, and 15m 4. A tap on Candle
        // therefore never stays at 1 here but is turned into the 15m mode.
        QCOMPARE(home.chartMode(), 4);
        // Objects released with deleteLater() go away only when the event loop gets to them.
        // Delivering those events now keeps pill() from finding a strip that a mode change has
        // already replaced.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(pill("Chart 15m")->font().weight(), QFont::Bold);
        QCOMPARE(pill("Chart Line")->font().weight(), QFont::Normal);
        QAbstractButton* full = nullptr;
        for (auto* strip : tab.findChildren<app::ui_kit::ui::ChartRangeStrip*>())
            if (strip->isVisibleTo(&tab))
                full = strip->fullscreenButton();
        QVERIFY(full);
        full->click();
        // KSE30 is the only index fed in, so it is the one shown and the one handed to the chart
        // route.
        QCOMPARE(opened, QStringList{"/TradingView KSE30"});
    }

    // The tap is a position in the strip. Candle has no bar length of its own and picks 15m, so
    // its row expects candles just like the rows that name a length.
    void chartFollowsTheMode_data() {
        QTest::addColumn<int>("tap");
        QTest::addColumn<bool>("candles");
        QTest::newRow("line") << 0 << false;
        QTest::newRow("candle picks 15m") << 1 << true;
        QTest::newRow("1m") << 2 << true;
        QTest::newRow("1hr") << 6 << true;
    }
    void chartFollowsTheMode() {
        QFETCH(int, tap);
        QFETCH(bool, candles);
        HomePageController home(homePorts());
        HomeTab tab(home);
        home.onIndexText(QStringLiteral("KSE100|1000|990|1010|980|1500000|2000000"));
        // The mode is chosen through the controller, which takes the same path for the tab's
        // charts without depending on the strip's buttons.
        home.selectHomeChartMode(tap);
        QCOMPARE(tab.chartShowsCandles(), candles);
        QCOMPARE(tab.candleChart()->height(), 170);
        // The candle box holds its height and its ring in line mode too, where it isn't the chart
        // shown.
        QVERIFY(tab.candleChart()->showsProgressRing());
        home.onChartBars({candle("09:45AM", 990, 995), candle("10:00AM", 995, 992)});
        QCOMPARE(tab.chartShowsCandles(), candles);
        QCOMPARE(tab.chartBarCount(), 2);
        // The ring goes away only where the candle box takes the bars. In line mode they go to the
        // line chart, so the count is 2 as well but the box still waits.
        QCOMPARE(tab.candleChart()->showsProgressRing(), !candles);
        // The last bar closes at 992, sent as the text "992.00"; comparing it as a number shows
        // that the bars keep their order and are parsed.
        if (candles)
            QCOMPARE(tab.candleChart()->chart()->rows().back().close, 992.0);
    }

    // The change line, its percent badge and the fill bar; a zero change is neutral and a
    // percentage that is not a number (a zero previous close) reads "0.0%".
    void changeLineAndBar_data() {
        // Each row pairs an index row with what the header must show. For the gain, 1050 - 1000 =
        // 50 and 50 / 1000 = 5%, which fills half the bar; for the loss, -120 / 1000 = -12%, where
        // the bar stops at full.
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("badge");
        QTest::addColumn<int>("colour"); // 1 rising, 0 neutral, -1 falling
        QTest::addColumn<double>("fill");
        QTest::newRow("gain") << "KSE100|1050|1000|1060|990|10|20"
                              << "+50.00"
                              << "5.00%" << 1 << 0.5;
        QTest::newRow("loss") << "KSE100|880|1000|1000|870|10|20"
                              << "-120.00"
                              << "-12.00%" << -1 << 1.0;
        QTest::newRow("flat") << "KSE100|1000|1000|1000|1000|10|20"
                              << "+0.00"
                              << "0.00%" << 0 << 0.0;
        // With a previous close of 0 the change is still the whole value and counts as rising, but
        // there is no percentage to divide out, so the badge falls back to one decimal and the bar
        // stays empty.
        QTest::newRow("no previous close") << "KSE100|1000|0|1000|1000|10|20"
                                           << "+1,000.00"
                                           << "0.0%" << 1 << 0.0;
        QTest::newRow("nothing traded") << "KSE100|0|0|0|0|10|20"
                                        << "+0.00"
                                        << "0.0%" << 0 << 0.0;
    }
    void changeLineAndBar() {
        QFETCH(QString, row);
        QFETCH(QString, change);
        QFETCH(QString, badge);
        QFETCH(int, colour);
        QFETCH(double, fill);
        HomePageController home(homePorts());
        HomeTab tab(home);
        home.onIndexText(row);
        QCOMPARE(tab.changeText()->text(), change);
        QCOMPARE(tab.changeBadge()->text(), badge);
        QCOMPARE(tab.changeBadge()->width(), 160);
        QCOMPARE(tab.changeBarFill(), fill);
        // The colours are asked from the theme in force for the tab, so the expectation holds in
        // light and dark alike.
        const app::ui_kit::ui::ThemeColors c = app::ui_kit::ui::ThemeColors::of(&tab);
        const QColor expected = colour > 0 ? c.rising() : colour < 0 ? c.falling() : c.neutral();
        QVERIFY2(tab.changeText()->styleSheet().contains(expected.name()),
                 qPrintable(tab.changeText()->styleSheet()));
    }

    // Scrolled past 304 pixels (not 300) the header shows the compact card of the slider's
    // index; each change of side redraws the header once.
    void headerCollapsesPastThreshold() {
        HomePageController home(homePorts());
        HomeTab tab(home);
        for (const char* code : {"KSE100", "KSE30", "KMI30", "ALLSHR"})
            home.onIndexText(QString::fromLatin1(code) +
                             QStringLiteral("|1000|990|1010|980|1500000|2000000"));
        // The window is kept low so that the page has more than 400 pixels to scroll; otherwise
        // the bar would clamp the offsets used below.
        tab.resize(480, 300);
        tab.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tab));
        QScrollBar* bar = tab.scrollArea()->verticalScrollBar();
        QVERIFY2(bar->maximum() > 400, qPrintable(QString::number(bar->maximum())));
        // The spy starts after the tab is shown, so redraws from building and first layout aren't
        // counted.
        QSignalSpy headers(&home, &HomePageController::updated);
        // The signal carries the names of the sections to redraw. Only emissions that name the
        // header are counted, so updates of other parts may happen without upsetting the numbers.
        const auto headerRedraws = [&] {
            int n = 0;
            for (const QList<QVariant>& call : headers)
                n += call.first().toStringList().contains(u"SliverAppBar");
            return n;
        };
        bar->setValue(304);
        QVERIFY(!home.headerCollapsed());
        QCOMPARE(headerRedraws(), 0);
        bar->setValue(305);
        QVERIFY(home.headerCollapsed());
        // 400 lies on the same side of the threshold as 305, so the count stays at one: the
        // controller announces a crossing, not each scroll step.
        bar->setValue(400);
        QCOMPARE(headerRedraws(), 1);
        QVERIFY(!tab.compactCard()->isHidden());
        QCOMPARE(tab.compactCard()->codeText(), QStringLiteral("KSE100"));
        QCOMPARE(tab.compactCard()->valueText(), QStringLiteral("1,000.00"));
        // The compact card writes the change without a plus sign: 1000 - 990 = 10 and 10 / 990
        // rounds to 1.01%.
        QCOMPARE(tab.compactCard()->changeText(), QStringLiteral("10.00 (1.01%)"));
        bar->setValue(0);
        QVERIFY(!home.headerCollapsed());
        QCOMPARE(headerRedraws(), 2);
        // The card may need some turns of the event loop to disappear after the controller's state
        // has changed, so this check retries instead of reading once.
        QTRY_VERIFY(tab.compactCard()->isHidden());
    }

    // The header is 477 high at the top of the page and folds by the offset down to 90, where it
    // stays over the page; what follows it starts where it ends.
    void headerFoldsWithTheOffset_data() {
        // The expected height is the larger of 477 minus the offset and 90: 200 gives 277, 387
        // gives exactly 90, and past that the height stays there.
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("height");
        QTest::newRow("top") << 0 << 477;
        QTest::newRow("part way") << 200 << 277;
        QTest::newRow("just folded") << 387 << 90;
        QTest::newRow("further") << 600 << 90;
    }
    void headerFoldsWithTheOffset() {
        QFETCH(int, offset);
        QFETCH(int, height);
        HomePageController home(homePorts());
        HomeTab tab(home);
        home.onIndexText(QStringLiteral("KSE100|1000|990|1010|980|1500000|2000000"));
        tab.resize(480, 400);
        tab.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tab));
        tab.scrollArea()->verticalScrollBar()->setValue(offset);
        QCOMPARE(tab.headerHeight(), height);
        // The header is the slider's parent widget. Its real height is checked besides the figure
        // the tab reports, so the two can't drift apart unnoticed.
        QWidget* header = tab.indexSlider()->parentWidget();
        QCOMPARE(header->height(), height);
        // The header's top left corner stays at the viewport's origin at each offset tested, which
        // shows that it folds in place and isn't scrolled off.
        QCOMPARE(header->mapTo(tab.scrollArea()->viewport(), QPoint(0, 0)), QPoint(0, 0));
        // The totals stand right under the header while it folds.
        QWidget* totals = nullptr;
        for (QWidget* w : tab.findChildren<QWidget*>())
            if (w->accessibleName() == u"Market totals")
                totals = w;
        // Once the header is fully folded the page goes on moving beneath it, so the position of
        // the totals is bound to the header's edge only up to 387.
        if (offset <= 387) {
            QVERIFY(totals);
            const int top = totals->mapTo(tab.scrollArea()->viewport(), QPoint(0, 0)).y();
            QVERIFY2(top >= height && top < height + 80, qPrintable(QString::number(top)));
        }
    }

    // One card per index on pages 472 high; a new figure of the shown index runs from the old
    // one over a second, slow at both ends, with two decimals and grouped thousands.
    void sliderCardsRunTheirFigures() {
        // A clock moved by hand makes the running figure repeatable: nothing advances until the
        // test says so. It is declared first because the tab refers to it.
        engine::FakeClock clock;
        HomePageController home(homePorts());
        HomeTab tab(home);
        tab.setClock(clock);
        home.onIndexText(QStringLiteral("KSE100|80000|79000|80100|78900|1500000|2000000"));
        home.onIndexText(QStringLiteral("KMI30|120000|121000|121500|119000|900|1000"));
        auto* slider = tab.indexSlider();
        QCOMPARE(slider->pageCount(), 2);
        QCOMPARE(slider->height(), 472);
        QVERIFY(qobject_cast<app::page_set::ui::HomeIndexCard*>(slider->page(1)));
        // The first value of an index stands at once; there is no old figure to run from.
        QCOMPARE(tab.indexValue()->text(), QStringLiteral("80,000.00"));
        QWidget* card = slider->page(0);
        home.onIndexText(QStringLiteral("KSE100|81000|79000|81000|78900|1500000|2000000"));
        // The new figure must reach the existing card. A rebuilt card would have no old value, and
        // the run from 80,000 to 81,000 could not start.
        QCOMPARE(slider->page(0), card);
        QCOMPARE(tab.indexValue()->text(), QStringLiteral("80,000.00"));
        clock.advance(500);
        // A curve that is slow at both ends passes the middle at half its time, so after 500 of
        // 1000 milliseconds the figure is near 80500; the play of 20 covers the curve's
        // approximation.
        QVERIFY2(qAbs(tab.indexValue()->shownValue() - 80500) < 20,
                 qPrintable(tab.indexValue()->text()));
        clock.advance(500);
        QCOMPARE(tab.indexValue()->text(), QStringLiteral("81,000.00"));
        QCOMPARE(tab.changeText()->text(), QStringLiteral("+2,000.00"));
        // A turn of the slider shows the next card and selects its index.
        QTest::keyClick(slider, Qt::Key_Right);
        QCOMPARE(home.sliderPage(), 1);
        QCOMPARE(tab.indexCounter()->text(), QStringLiteral("2/2"));
        QCOMPARE(tab.compactCard()->codeText(), QStringLiteral("KMI30"));
    }

    // An up/down wheel over the header scrolls the page; it does not turn the slider.
    void wheelOverTheHeaderScrollsThePage() {
        HomePageController home(homePorts());
        HomeTab tab(home);
        home.onIndexText(QStringLiteral("KSE100|1000|990|1010|980|1500000|2000000"));
        // Two indices are needed, because a slider with one page could not turn and the check of
        // its page would prove nothing.
        home.onIndexText(QStringLiteral("KSE30|1000|990|1010|980|1500000|2000000"));
        tab.resize(480, 400);
        tab.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tab));
        QWidget* slider = tab.indexSlider();
        // As the window system delivers it, at a point of the slider.
        const QPoint at = slider->mapTo(&tab, QPoint(100, 100));
        // Sending the event through the window system's interface lets it find its receiver and
        // pass to parents as a real one does. The angle of -120 is one notch of a usual wheel,
        // downwards.
        QWindowSystemInterface::handleWheelEvent(tab.windowHandle(), at, tab.mapToGlobal(at),
                                                 QPoint(), QPoint(0, -120));
        // The event is handled inside this call, so the results can be read on the next lines.
        QWindowSystemInterface::flushWindowSystemEvents();
        QCOMPARE(home.sliderPage(), 0);
        QVERIFY(tab.scrollArea()->verticalScrollBar()->value() > 0);
    }

    // The percentages stand in brackets and take the colour of the change; a flat index is
    // neither gain nor loss.
    void indexCardChangeLine_data() {
        // The expected line keeps a %1 where the colour goes, and the colour is given by name,
        // since the real value is known only when the page and its theme exist.
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("colour");
        QTest::newRow("gain") << "A|1010|1000|1020|990|1|1"
                              << "+10.00</b> <b style='color:%1'>(1.00%)"
                              << "rising";
        QTest::newRow("loss") << "B|990|1000|1020|990|1|1"
                              << "-10.00</b> <b style='color:%1'>(-1.00%)"
                              << "falling";
        QTest::newRow("flat") << "C|1000|1000|1020|990|1|1"
                              << "+0.00</b> <b style='color:%1'>(0.00%)"
                              << "neutral";
    }
    void indexCardChangeLine() {
        QFETCH(QString, row);
        QFETCH(QString, line);
        QFETCH(QString, colour);
        HomePageController::Ports p;
        HomePageController home(p);
        home.onIndexText(row);
        app::page_set::IndicesSummaryController summary(home);
        IndicesSummaryPage page(summary, home, {});
        const auto c = app::ui_kit::ui::ThemeColors::of(&page);
        const QColor ink = colour == u"rising"    ? c.rising()
                           : colour == u"falling" ? c.falling()
                                                  : c.neutral();
        const QString text = page.indexCards().at(0)->text();
        // The same ink is put in twice, before the change and before the percentage, so a card
        // that coloured only one of them would fail.
        QVERIFY2(text.contains(QStringLiteral("<b style='color:%1'>").arg(ink.name()) +
                               line.arg(ink.name())),
                 qPrintable(text));
    }

    // "Unchanged: " begins where the unchanged segment of the bar begins.
    void unchangedLabelStartsAtItsSegment() {
        HomePageController::Ports p;
        HomePageController home(p);
        // 600 of 1000 symbols rise, so the unchanged segment begins at six tenths of the bar,
        // straight after the risers and ahead of the fallers.
        home.onMarketSummary(QJsonObject{{"adv", 600},
                                         {"dec", 300},
                                         {"unc", 100},
                                         {"totalSymbols", 1000},
                                         {"totalVolumeByMkt", QJsonArray{}}});
        app::page_set::IndicesSummaryController summary(home);
        IndicesSummaryPage page(summary, home, {});
        page.resize(500, 800);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QLabel* label = page.unchangedLabel();
        QWidget* bar = page.breadthBar();
        QVERIFY(label->isVisible());
        QCOMPARE(label->text(), QStringLiteral("Unchanged: 100"));
        const int start = label->mapTo(&page, QPoint(0, 0)).x();
        // Both positions are taken in page coordinates, as the label and the bar need not share a
        // parent; comparing their own x values would then mean nothing.
        const int expected = bar->mapTo(&page, QPoint(0, 0)).x() + bar->width() * 6 / 10;
        QVERIFY2(qAbs(start - expected) <= 2,
                 qPrintable(QStringLiteral("%1 vs %2").arg(start).arg(expected)));
        // The picture is taken after the checks, so the extra index rows that make it fuller can't
        // influence the result.
        if (qEnvironmentVariableIsSet("INDICES_PAGE_GRAB")) {
            home.onIndexText(QStringLiteral("KSE100|80000|79000|80100|78900|1500000|2000000"));
            home.onIndexText(QStringLiteral("KSE30|30000|30000|30100|28900|500|600"));
            QTest::qWait(50); // the new cards are laid out
            page.grab().save(qEnvironmentVariable("INDICES_PAGE_GRAB"));
        }
    }
};

// Supplies a main() that creates the application object widgets need and runs the slots. The moc
// output is included below it because the class with Q_OBJECT is declared in this source file and
// not in a header.
QTEST_MAIN(TestHomeTab)
#include "test_home_tab.moc"
