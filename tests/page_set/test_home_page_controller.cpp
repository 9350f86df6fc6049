/*
 * Drives the home page controller through its movers lists, index chart, refresh gate and index
 * rows, and checks the texts it sends and the state it keeps. HomeFixture records feed and chart
 * sends in separate lists and lets a test set the route, tab and market status that the controller
 * reads through its ports. Tests push server data in through the on... methods, then look at the
 * lists, the updated signals and the opened routes. Delayed work runs on a fake clock that moves
 * when a test advances it, so nothing waits in real time. The last two tests cover the indices
 * summary page, which copies from the home controller, and the ordering and paging of market
 * totals.
 */
#include "app/page_set/home_page_controller.h"
#include "app/page_set/indices_summary_controller.h"
#include "engine/api/clock.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QtTest>

using app::market::MarketVolumeTotal;
using app::page_set::HomePageController;
using app::research::CandleChartEntity;

namespace {

// The controller over recorded sends and a settable route, tab and market status.
struct HomeFixture {
    QStringList feed;
    QStringList chart;
    QString route = QStringLiteral("/Base");
    bool homeTab = true;
    bool opened = true;
    QList<QPair<QString, QVariant>> opens;
    int messageConnects = 0;
    engine::FakeClock clock;
    // Stays the last member: its ports point at the fields above, which must exist before it is
    // built and, like the clock, outlive it on destruction.
    HomePageController home{ports()};

    HomePageController::Ports ports() {
        HomePageController::Ports p;
        p.sendOnFeedServer = [this](const QString& t) {
            feed << t;
            return true;
        };
        p.sendOnChartServer = [this](const QString& t) {
            chart << t;
            return true;
        };
        // Route, tab and market status are read at each call, so a test can change them halfway
        // through.
        p.currentRoute = [this] { return route; };
        p.homeTabSelected = [this] { return homeTab; };
        p.isMarketOpened = [this] { return opened; };
        p.openRoute = [this](const QString& r, const QVariant& a) { opens.append({r, a}); };
        p.connectMessageServer = [this] { ++messageConnects; };
        p.clock = &clock;
        return p;
    }
};

// Builds a quote row of five columns: symbol, market, two filler figures and the last price. The
// market is fixed to REG, which is where the "REG" of "REG_HBL" comes from in the symbol page
// test.
QJsonArray row(const char* symbol, const char* last) {
    return QJsonArray{QString::fromLatin1(symbol), QStringLiteral("REG"), QStringLiteral("1200"),
                      QStringLiteral("1.50"), QString::fromLatin1(last)};
}

// A braced list of one array would copy that array, not hold it as a row.
QJsonArray rowsOf(std::initializer_list<QJsonArray> rows) {
    QJsonArray out;
    for (const QJsonArray& r : rows)
        out.append(r);
    return out;
}

// All four prices start equal, so a later check can tell which of them a live value has moved.
QJsonObject bar(const char* time, const char* value) {
    const QString v = QString::fromLatin1(value);
    return QJsonObject{{QStringLiteral("candle_time"), QString::fromLatin1(time)},
                       {QStringLiteral("open"), v},
                       {QStringLiteral("high"), v},
                       {QStringLiteral("low"), v},
                       {QStringLiteral("close"), v}};
}

// Every entry gets the same figures, so the code is all that tells the totals apart and a sort by
// volume could not produce the expected order.
QList<MarketVolumeTotal> markets(const QStringList& codes) {
    QList<MarketVolumeTotal> out;
    for (const QString& c : codes)
        out.append(MarketVolumeTotal{c, 1, 2, 3});
    return out;
}

QStringList codesOf(const QList<MarketVolumeTotal>& totals) {
    QStringList out;
    for (const auto& t : totals)
        out << t.mkt;
    return out;
}

} // namespace

class TestHomePageController : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each movers tab asks for its own ranking; on the Top Thirty page the 30-row form goes
    // instead of the Home tab's 10-row form.
    void moversSenders_data() {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("sent");
        QTest::newRow("decliners % on Home")
            << 4 << "/Base"
            << R"({"a":"topMovers","m":"g", "d":{"type": "byPerDec", "limit": 10, "feed": "mf2"}})";
        QTest::newRow("advancers on Home")
            << 1 << "/Base"
            << R"({"a":"topMovers","m":"g", "d":{"type": "byPrcInc", "limit": 10, "feed": "mf2"}})";
        // The route alone selects the 30-row form here; the tab change call is the same as on
        // Home.
        QTest::newRow("advancers % on Top Thirty")
            << 2 << "/TopThirtyMovers"
            << R"({"a":"topMovers","m":"g", "d":{"type": "byPerInc", "limit": 30, "feed": "mf2"}})";
    }
    void moversSenders() {
        QFETCH(int, tab);
        QFETCH(QString, route);
        QFETCH(QString, sent);
        HomeFixture f;
        f.route = route;
        f.home.onHomeTabChanged(tab);
        QCOMPARE(f.feed, QStringList{sent});
        QCOMPARE(f.home.selectedTab(), tab);
        f.home.onHomeTabChanged(tab); // the same tab again asks nothing
        QCOMPARE(f.feed.size(), 1);
        f.home.openTopThirtyMovers();
        QCOMPARE(f.opens.size(), 1);
        QCOMPARE(f.opens.first().first, QStringLiteral("/TopThirtyMovers"));
        // The tab travels as the route argument, and startTopThirtyMoversPage takes that argument
        // to choose its ranking.
        QCOMPARE(f.opens.first().second.toInt(), tab);
    }

    // The page asks for thirty rows of the tab it was opened with.
    void topThirtyPageStart_data() {
        QTest::addColumn<QVariant>("argument");
        QTest::addColumn<QString>("type");
        QTest::newRow("decliners") << QVariant(3) << "byPrcDec";
        QTest::newRow("leaders") << QVariant(0) << "byVol";
        // An argument that names no tab falls back to tab 0, the ranking by volume.
        QTest::newRow("outside the tabs") << QVariant(9) << "byVol";
        QTest::newRow("no number") << QVariant(QStringLiteral("x")) << "byVol";
    }
    void topThirtyPageStart() {
        QFETCH(QVariant, argument);
        QFETCH(QString, type);
        HomeFixture f;
        f.home.startTopThirtyMoversPage(argument);
        // The route is still "/Base" in this fixture, so the limit of 30 comes from the page start
        // itself and not from the route, unlike after a tab change.
        QCOMPARE(f.feed, QStringList{R"({"a":"topMovers","m":"g", "d":{"type": ")" + type +
                                     R"(", "limit": 30, "feed": "mf2"}})"});
    }

    // A snapshot lands in the list of the kind announced before it, while Home shows.
    void moversSnapshotsByKind_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("list");
        QTest::newRow("leaders") << "topMoversByVol" << 0;
        QTest::newRow("advancers") << "topMoversByPrcInc" << 1;
        QTest::newRow("decliners") << "topMoversByPrcDec" << 3;
        QTest::newRow("any other kind") << "topMoversByPerDec" << 4;
    }
    void moversSnapshotsByKind() {
        QFETCH(QString, kind);
        QFETCH(int, list);
        HomeFixture f;
        QSignalSpy updates(&f.home, &HomePageController::updated);
        // This snapshot must leave no trace: the lists checked below hold nothing from it, and the
        // single update counted later belongs to the second snapshot.
        f.home.onShortRows(rowsOf({row("OGDC", "120.00")})); // no kind yet: not a ranked list
        f.home.onTopMoversKind(kind);
        // The middle row has two columns instead of five and is dropped, so three rows in give two
        // in the list and HBL moves up to position 1.
        f.home.onShortRows(rowsOf({row("OGDC", "120.00"), QJsonArray{1, 2}, row("HBL", "99.10")}));
        for (int i = 0; i < HomePageController::kMoverLists; ++i)
            QCOMPARE(f.home.moverList(i).size(), i == list ? 2 : 0);
        QCOMPARE(f.home.moverList(list).at(1).symbol, QStringLiteral("HBL"));
        QCOMPARE(f.home.moverList(list).at(1).last, QStringLiteral("99.10"));
        QCOMPARE(updates.size(), 1);
        // The signal names just the view of the list that changed, and moverViewIds is ordered
        // like the lists, so the same number indexes both.
        QCOMPARE(updates.first().first().toStringList(),
                 QStringList{HomePageController::moverViewIds().at(list)});

        f.route = QStringLiteral("/Portfolio"); // the portfolio's quotes are not movers
        f.home.onShortRows(rowsOf({row("PSO", "1.00")}));
        QCOMPARE(f.home.moverList(list).size(), 2);
        f.route = QStringLiteral("/TopThirtyMovers");
        f.home.onShortRows(rowsOf({row("PSO", "1.00")}));
        // A snapshot replaces the list instead of adding to it, so two rows become one. The kind
        // announced earlier still applies, as it was not sent again.
        QCOMPARE(f.home.moverList(list).size(), 1);

        f.homeTab = false; // the watch list's snapshots are not movers
        // Two rows are sent against a list of one, so a snapshot taken by mistake would change the
        // size.
        f.home.onShortRows(rowsOf({row("PSO", "1.00"), row("HBL", "1.00")}));
        QCOMPARE(f.home.moverList(list).size(), 1);
    }

    void chartModeButtons_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("tap");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("interval");
        // Button 1 is not a mode of its own: from the line chart it leads to mode 4, the 15-minute
        // candles, and from a candle mode it keeps the time frame already chosen.
        QTest::newRow("Candle from line picks 15m") << 0 << 1 << 4 << "15";
        QTest::newRow("Candle with 5m changes nothing") << 3 << 1 << 3 << "";
        QTest::newRow("the selected button changes nothing") << 0 << 0 << 0 << "";
        QTest::newRow("1hr") << 0 << 6 << 6 << "60";
        QTest::newRow("back to line") << 3 << 0 << 0 << "1";
    }
    void chartModeButtons() {
        QFETCH(int, from);
        QFETCH(int, tap);
        QFETCH(int, mode);
        QFETCH(QString, interval);
        HomeFixture f;
        f.home.selectHomeChartMode(from);
        // Reaching the starting mode may already have sent a request; clearing it leaves only what
        // the tap asks for.
        f.chart.clear();
        f.home.selectHomeChartMode(tap);
        QCOMPARE(f.home.chartMode(), mode);
        // An empty interval in the row stands for no request at all. The symbol is KSE100 because
        // no index row has arrived, and the controller falls back to that code.
        const QStringList expected =
            interval.isEmpty()
                ? QStringList{}
                : QStringList{
                      QStringLiteral(
                          R"({"a":"candles","m":"g", "d":{"symbol":"KSE100","interval":")") +
                      interval + QStringLiteral(R"("}})")};
        QCOMPARE(f.chart, expected);
    }

    // Live index values extend the last 15-minute bar or open the next one.
    void liveIndexBar_data() {
        QTest::addColumn<QString>("lastTime");
        QTest::addColumn<QTime>("now");
        QTest::addColumn<bool>("opened");
        QTest::addColumn<int>("bars");
        QTest::addColumn<QString>("lastText");
        QTest::addColumn<QString>("close");
        QTest::addColumn<QString>("high");
        // A bar covers fifteen minutes from its start: 10:14:50 still belongs to 10:00, while
        // 10:15:03 in the next row opens a bar labelled 10:15AM.
        QTest::newRow("inside the bar") << "10:00AM" << QTime(10, 14, 50) << true << 1 << "10:00AM"
                                        << "101.00"
                                        << "101.00";
        QTest::newRow("next bar") << "10:00AM" << QTime(10, 15, 3) << true << 2 << "10:15AM"
                                  << "101.00"
                                  << "101.00";
        // The bar keeps its label in the form it came in; the time is understood without AM or PM
        // and is not rewritten.
        QTest::newRow("24-hour text") << "14:00" << QTime(14, 5) << true << 1 << "14:00"
                                      << "101.00"
                                      << "101.00";
        QTest::newRow("market closed") << "10:00AM" << QTime(10, 14) << false << 1 << "10:00AM"
                                       << "100.00"
                                       << "100.00";
        // Without a readable time there is no telling which bar the value belongs to, so the bars
        // stay as they are.
        QTest::newRow("unreadable time") << "ten" << QTime(10, 14) << true << 1 << "ten"
                                         << "100.00"
                                         << "100.00";
    }
    void liveIndexBar() {
        QFETCH(QString, lastTime);
        QFETCH(QTime, now);
        QFETCH(bool, opened);
        QFETCH(int, bars);
        QFETCH(QString, lastText);
        QFETCH(QString, close);
        QFETCH(QString, high);
        HomeFixture f;
        f.opened = opened;
        // Mode 4 sets the 15-minute length that decides where the next bar begins.
        f.home.selectHomeChartMode(4);
        // The temporary byte array lives until the end of this statement, and bar() copies the
        // text into a QString before that.
        f.home.onChartBars(
            {bar("09:45AM", "99.00"), bar(lastTime.toLatin1().constData(), "100.00")});
        // The moment is passed in with a fixed date, so the result does not depend on when the
        // test runs.
        f.home.appendLiveIndexBar(QStringLiteral("101.00"), QDateTime(QDate(2026, 3, 2), now));
        const auto& list = f.home.chartBars();
        // The column counts the bars from the tested one on, and the 09:45 bar comes on top: 1
        // means the last bar was extended, 2 that a new one was opened.
        QCOMPARE(list.size(), bars + 1);
        QCOMPARE(list.last().dateTime, lastText);
        QCOMPARE(list.last().close, close);
        QCOMPARE(list.last().high, high);
        // Tells which bar sits before the last: 09:45 with an open of 99.00 when the bar was
        // extended, or the former last bar, open still 100.00, when a new one followed.
        QCOMPARE(list.at(list.size() - 2).open,
                 bars == 1 ? QStringLiteral("99.00") : QStringLiteral("100.00"));
    }

    // A second pull inside the pause sends nothing.
    void pullToRefreshIsGated() {
        HomeFixture f;
        f.home.onHomeTabChanged(3);
        // Choosing the tab sent its own movers request, which would otherwise be counted as part
        // of the refresh.
        f.feed.clear();
        QVERIFY(f.home.refreshHomePage());
        QCOMPARE(
            f.feed,
            QStringList{QStringLiteral(
                R"({"a":"topMovers","m":"g", "d":{"type": "byPrcDec", "limit": 10, "feed": "mf2"}})")});
        QCOMPARE(f.chart.size(), 1);
        QCOMPARE(f.messageConnects, 1);
        // The fake clock has not moved since the first pull, so this one falls inside the pause;
        // it returns false and both send counts stay at 1.
        QVERIFY(!f.home.refreshHomePage());
        QCOMPARE(f.feed.size(), 1);
        QCOMPARE(f.chart.size(), 1);
        QVERIFY(!f.home.refreshAllowed());
    }

    // Index rows come in first-arrival order; the slider's page picks the chart's index.
    void indexRowsDriveTheChart() {
        HomeFixture f;
        QSignalSpy updates(&f.home, &HomePageController::updated);
        f.home.onIndexText(QStringLiteral("KSE100|80000|79000|80100|78900|1500000|2000000"));
        f.home.onIndexText(QStringLiteral("KMI30|120000|121000|121500|119000|900|1000"));
        // Three fields are too few for an index row, so the text adds no row and raises no update,
        // which keeps both counts below at 2.
        f.home.onIndexText(QStringLiteral("not|a|row"));
        QCOMPARE(f.home.feed().indexRows().size(), 2);
        QCOMPARE(updates.size(), 2);
        // Slider pages count from 0 in row order, so page 1 is the second index to arrive.
        f.home.selectHomeSliderPage(1);
        QCOMPARE(f.home.selectedIndexCode(), QStringLiteral("KMI30"));
        QCOMPARE(
            f.chart.last(),
            QStringLiteral(R"({"a":"candles","m":"g", "d":{"symbol":"KMI30","interval":"1"}})"));
    }

    // Three seconds after the page starts the chart asks for the slider index's bars, on the
    // chart socket, with the interval of its time frame; with no index row known by then it
    // asks nothing.
    void chartAsksThreeSecondsAfterTheStart_data() {
        QTest::addColumn<QStringList>("indexTexts");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QStringList>("asked");
        // With no row known the delayed request is skipped, whereas a tap on a chart mode falls
        // back to KSE100.
        QTest::newRow("no index rows") << QStringList{} << 0 << QStringList{};
        QTest::newRow("line")
            << QStringList{"KSE100|80000|79000|80100|78900|1500000|2000000"} << 0
            << QStringList{R"({"a":"candles","m":"g", "d":{"symbol":"KSE100","interval":"1"}})"};
        // KMI30 arrives first and therefore sits on slider page 0, so it is the one asked for.
        QTest::newRow("30m, first row")
            << QStringList{"KMI30|120000|121000|121500|119000|900|1000",
                           "KSE100|80000|79000|80100|78900|1500000|2000000"}
            << 5
            << QStringList{R"({"a":"candles","m":"g", "d":{"symbol":"KMI30","interval":"30"}})"};
    }
    void chartAsksThreeSecondsAfterTheStart() {
        QFETCH(QStringList, indexTexts);
        QFETCH(int, mode);
        HomeFixture f;
        f.home.selectHomeChartMode(mode);
        // Switching to mode 5 asks for bars at once; that request must go or the check for silence
        // before the delay would fail.
        f.chart.clear();
        f.home.scheduleHomeChartCandles();
        // The rows come after the scheduling, so the index has to be looked up when the delay ends
        // and not when it starts.
        for (const QString& text : indexTexts)
            f.home.onIndexText(text);
        // Stopping one millisecond short and then adding it pins the delay exactly: silence just
        // before, the request right at the end.
        f.clock.advance(HomePageController::kChartRequestDelayMs - 1);
        QVERIFY(f.chart.isEmpty());
        f.clock.advance(1);
        QTEST(f.chart, "asked");
    }

    // A tap on a movers row opens the symbol page of that row's market and symbol; a placeholder
    // row opens nothing.
    void moverRowOpensTheSymbolPage() {
        HomeFixture f;
        // No snapshot has arrived yet, so row 0 is a placeholder.
        f.home.openMoverSymbol(0);
        QVERIFY(f.opens.isEmpty());
        f.home.onTopMoversKind(QStringLiteral("topMoversByVol"));
        f.home.onShortRows(rowsOf({row("OGDC", "120.00"), row("HBL", "99.10")}));
        f.home.openMoverSymbol(1);
        // The list holds rows 0 and 1, so row 2 lies past its end and opens nothing; the count of
        // one below covers both taps.
        f.home.openMoverSymbol(2);
        QCOMPARE(f.opens.size(), 1);
        QCOMPARE(f.opens.first().first, QStringLiteral("/BuySell"));
        // The argument joins market and symbol with an underscore, market first.
        QCOMPARE(f.opens.first().second.toString(), QStringLiteral("REG_HBL"));
    }

    // Once the chart server takes the token the Home chart asks for its bars again, but only
    // while it is the chart on screen.
    void chartAsksAgainOnceTheChartServerAccepts_data() {
        QTest::addColumn<bool>("homeTab");
        QTest::addColumn<QString>("route");
        QTest::addColumn<bool>("asks");
        QTest::newRow("home shown") << true << QStringLiteral("/Base") << true;
        QTest::newRow("other tab") << false << QStringLiteral("/Base") << false;
        // The Home tab stays selected underneath an opened page, so the tab alone does not show
        // that the chart is on screen; the route must be checked too.
        QTest::newRow("buy/sell page") << true << QStringLiteral("/BuySell") << false;
    }
    void chartAsksAgainOnceTheChartServerAccepts() {
        QFETCH(bool, homeTab);
        QFETCH(QString, route);
        QFETCH(bool, asks);
        HomeFixture f;
        f.homeTab = homeTab;
        f.route = route;
        f.home.onChartServerAuthenticated();
        QCOMPARE(f.chart,
                 asks ? QStringList{QStringLiteral(
                            R"({"a":"candles","m":"g", "d":{"symbol":"KSE100","interval":"1"}})")}
                      : QStringList{});
    }

    // The page keeps the breadth it found at opening; later summaries do not reach it.
    void indicesSummaryCopiesTheBreadth() {
        HomeFixture f;
        f.home.onMarketSummary(QJsonObject{{"adv", 3},
                                           {"dec", 2},
                                           {"unc", 1},
                                           {"totalSymbols", 6},
                                           {"exchVolume", 10},
                                           {"totalVolumeByMkt", QJsonArray{}}});
        // Built between the two summaries on purpose: the constructor copies the breadth, so it
        // holds 3 advancers while the home controller moves on to 9.
        app::page_set::IndicesSummaryController summary(f.home);
        f.home.onMarketSummary(QJsonObject{{"adv", 9},
                                           {"dec", 0},
                                           {"unc", 0},
                                           {"totalSymbols", 9},
                                           {"exchVolume", 10},
                                           {"totalVolumeByMkt", QJsonArray{}}});
        QCOMPARE(f.home.feed().breadth().advanced, 9);
        QCOMPARE(summary.breadth().advanced, 3);
        QSignalSpy updates(&summary, &app::page_set::IndicesSummaryController::updated);
        summary.selectIndicesSummaryMarketPage(1);
        QCOMPARE(summary.marketStatusPage(), 1);
        QCOMPARE(updates.size(), 1);
    }

    void marketTotalsPages() {
        const auto ordered = app::page_set::marketTotalsInOrder(
            markets({"ODL", "XYZ", "FUT", "REG", "ABC", "SQR", "BNB"}));
        // Known markets come first in a fixed order, REG, FUT, BNB, SQR, ODL. Unknown codes follow
        // in the order they arrived, which is why XYZ stands before ABC.
        QCOMPARE(codesOf(ordered), (QStringList{"REG", "FUT", "BNB", "SQR", "ODL", "XYZ", "ABC"}));
        // The count rounds up: 7 totals at 2 a page fill three pages and start a fourth. No totals
        // give no pages.
        QCOMPARE(app::page_set::marketTotalsPageCount(7, 2), 4);
        QCOMPARE(app::page_set::marketTotalsPageCount(0, 2), 0);
        // Pages count from 0, so page 3 with 2 a page starts at total 6, the last of the seven,
        // and comes out short.
        QCOMPARE(codesOf(app::page_set::marketTotalsPage(ordered, 3, 2)), QStringList{"ABC"});
        QCOMPARE(codesOf(app::page_set::marketTotalsPage(ordered, 1, 4)),
                 (QStringList{"ODL", "XYZ", "ABC"}));
        // Page 4 would start at total 8, beyond the seven, and yields an empty list instead of
        // reading past the end.
        QVERIFY(app::page_set::marketTotalsPage(ordered, 4, 2).isEmpty());
    }
};

// Runs on a core application without a GUI, which is enough because the controllers are tested
// through plain data and signals.
QTEST_GUILESS_MAIN(TestHomePageController)
#include "test_home_page_controller.moc"
