// The symbol page's controller: what it sends on opening, its tab sets, the company data sets
// loaded one after another by package level, failures that toast and let the rest run, the
// yearly price ranges and which views each change refreshes.
#include "app/connections/quote_lookup.h"
#include "app/research/symbol_page_data_controller.h"

#include <QSignalSpy>
#include <QtTest>
#include <qcoro/qcorosignal.h>
#include <stdexcept>

using namespace app::research;

namespace {

// Holds fetches back so a test can look at the controller between two data sets. A fetch that
// finds the gate closed suspends on opened() and carries on when open() emits it.
class Gate : public QObject {
    Q_OBJECT
public:
    // open() leaves this flag as it is, so with it set each new fetch waits again, and one open()
    // frees just the fetch already waiting.
    bool closed = false;
    void open() { Q_EMIT opened(); }
Q_SIGNALS:
    void opened();
};

// Records what the controller sends through its ports and decides how the fetches answer. The
// ports hold references to it, so it must outlive the controller; the tests declare it first so
// that it is destroyed last.
struct Fake {
    QStringList feed, chart, toasts, logs;
    // Each entry is joined as path|symbol|url, for example
    // "news|OGDC|/p/third-party/capital-stake"; pathsOnly() cuts it back to the path.
    QStringList paths; // company data sets asked for, in order
    QList<HistoricalPricesRequest> historical;
    bool network = true;
    bool historicalOk = true;
    // Compared with the whole path, so one chosen data set fails and its neighbours still answer.
    QString failingPath; // its fetch throws
    Gate gate;
};

// Stands in for the L3 service. The request is taken by value because the coroutine may suspend at
// the gate, and the copy in its frame stays valid after the caller's argument is gone.
QCoro::Task<CompanyDataResponse> answerL3(Fake* f, CompanyDataRequest r) {
    // Logged before the wait and the throw, so a request that is still pending or about to fail
    // already counts as asked.
    f->paths << r.path + u'|' + r.symbol + u'|' + r.url;
    if (f->gate.closed)
        co_await qCoro(&f->gate, &Gate::opened);
    // Thrown inside the coroutine, so the exception is kept in the task and reaches the controller
    // where it awaits the result.
    if (r.path == f->failingPath)
        throw std::runtime_error("Capital Stake timed out");
    CompanyDataResponse out;
    out.success = true;
    if (r.path == QLatin1String("market/stocks")) {
        StockQuote q;
        // The one field filled in, enough to tell a stored stock quote from an empty one.
        q.high52 = QStringLiteral("120.50");
        out.stocks << q;
    }
    if (r.path == QLatin1String("market/company"))
        out.companyProfile.description = QStringLiteral("Oil and gas.");
    if (r.path == QLatin1String("company/financials/fundamentals/annual")) {
        // Periods and row values pair up by position: 2025 goes with 7.5 and 2026 with 9, which
        // the dividend series test reads back.
        out.fundamentals.periods = {{QStringLiteral("2025"), {}, {}, {}},
                                    {QStringLiteral("2026"), {}, {}, {}}};
        FieldEntity dividends;
        // The series is looked for under this label; the key metrics answer uses the same text.
        dividends.label = QStringLiteral("Dividend Per Share");
        dividends.values = {QStringLiteral("7.5"), QStringLiteral("9")};
        out.fundamentals.rows = {dividends};
    }
    if (r.path == QLatin1String("news"))
        out.news = {{QStringLiteral("2026-12-30"),
                     QStringLiteral("Dividend announced"),
                     {},
                     {},
                     QStringLiteral("PSX")}};
    co_return out;
}

// The LP5 counterpart, logging to the same list as answerL3. It has no gate and no failure, so it
// finishes within the call that starts it.
QCoro::Task<CompanyDataLp5Response> answerLp5(Fake* f, CompanyDataRequest r) {
    f->paths << r.path + u'|' + r.symbol + u'|' + r.url;
    CompanyDataLp5Response out;
    out.success = true;
    if (r.path == QLatin1String("company/fundamentals/key-metrics/annual")) {
        // One period and one value, giving a dividend series of a single point: FY25 with 4.
        out.keyMetrics.periods = {QStringLiteral("FY25")};
        out.keyMetrics.rows = {{QStringLiteral("Dividend Per Share"), {QStringLiteral("4")}}};
    }
    co_return out;
}

// Answers a refusal as a normal response with success unset instead of throwing, so the
// controller's other error route is covered as well.
QCoro::Task<HistoricalPricesResponse> answerHistorical(Fake* f, HistoricalPricesRequest r) {
    f->historical << r;
    HistoricalPricesResponse out;
    out.success = f->historicalOk;
    // Filled in on success too; the success row expects no toast, which shows that the text alone
    // must not raise one.
    out.msg = QStringLiteral("No prices");
    if (f->historicalOk)
        out.rows = {YearlyPriceRange{QStringLiteral("2026"), QStringLiteral("80"),
                                     QStringLiteral("120"), QStringLiteral("100"),
                                     QStringLiteral("1500")}};
    co_return out;
}

// Builds a controller whose ports all end in the fake. Both the fake and the lookup, when one is
// given, are captured without being copied and must live as long as the controller.
std::unique_ptr<SymbolPageDataController>
makeController(Fake& f, const QString& level,
               const app::connections::QuoteLookup* lookup = nullptr) {
    SymbolPageDataController::Ports p;
    // Goes through the real blankSymbolQuoteFor, so the quote tests check its defaults together
    // with the controller.
    p.blankQuote = [lookup](const QString& market, const QString& symbol) {
        return app::connections::blankSymbolQuoteFor(market, symbol, lookup);
    };
    // Read at each call, not copied here, so the controller sees the flag as it stands when it
    // asks.
    p.networkAvailable = [&f] { return f.network; };
    p.dataLevel = level;
    // The lambda is no coroutine itself: it passes the fake's address to a free function, so
    // nothing in a suspended fetch depends on the lambda's captures.
    p.fetchL3 = [&f](CompanyDataRequest r) { return answerL3(&f, std::move(r)); };
    p.fetchLp5 = [&f](CompanyDataRequest r) { return answerLp5(&f, std::move(r)); };
    p.fetchHistorical = [&f](HistoricalPricesRequest r) { return answerHistorical(&f, r); };
    p.url = QStringLiteral("/p/third-party/capital-stake");
    p.historicalUrl = QStringLiteral("/p/reports/client-price-list");
    p.sendFeed = [&f](const QString& t) {
        f.feed << t;
        return true;
    };
    p.sendChart = [&f](const QString& t) {
        f.chart << t;
        return true;
    };
    p.toast = [&f](const QString& t) { f.toasts << t; };
    p.log = [&f](const QString& t) { f.logs << t; };
    // A fixed clock keeps results independent of the day the tests run. It stands at 10:00:30,
    // inside the minute of the "10:00" bar that the tick test uses.
    p.now = [] { return QDateTime(QDate(2026, 12, 31), QTime(10, 0, 30)); };
    return std::make_unique<SymbolPageDataController>(std::move(p));
}

// Keeps the first field of each entry, so "market/stocks|OGDC|/p/third-party/capital-stake"
// becomes "market/stocks". The order is kept, since the tests compare it.
QStringList pathsOnly(const QStringList& asked) {
    QStringList out;
    for (const QString& a : asked)
        out << a.section(u'|', 0, 0);
    return out;
}

} // namespace

// Each test builds its own fake and controller, so no state passes between them. QCoro tasks start
// running at once and the fakes suspend only at a closed gate, so in the other tests the loading
// is over when start() returns and can be checked without an event loop.
class TestSymbolPageDataController : public QObject {
    Q_OBJECT
private slots:
    void openingSendsInOrder() {
        Fake f;
        auto c = makeController(f, QStringLiteral("LX"));
        c->start(QStringLiteral("REG_OGDC"));
        // Compared as exact text and in order: the two unsubscribes with empty lists come before
        // the three subscriptions. The feed takes the full key with its market, while the chart
        // and the price request take the bare symbol.
        QCOMPARE(f.feed, (QStringList{"{\"a\":\"unSubMf\",\"m\":\"d\", \"d\":[]}",
                                      "{\"a\":\"unSubMf2\",\"m\":\"d\", \"d\":[]}",
                                      "{\"a\":\"subMf\",\"m\":\"c\", \"d\":[\"REG_OGDC\"]}",
                                      "{\"a\":\"subMo\",\"m\":\"c\", \"d\":[\"REG_OGDC\"]}",
                                      "{\"a\":\"subMp\",\"m\":\"c\", \"d\":[\"REG_OGDC\"]}"}));
        // Line (position 0) asks one-minute bars of the bare symbol.
        QCOMPARE(
            f.chart,
            QStringList{
                "{\"a\":\"candles\",\"m\":\"g\", \"d\":{\"symbol\":\"OGDC\",\"interval\":\"1\"}}"});
        QCOMPARE(f.historical.size(), 1);
        QCOMPARE(f.historical.at(0).symbol, QString("OGDC"));
        QCOMPARE(f.historical.at(0).path, QString("/p/reports/client-price-list"));
        // The key is split at the underscore: "REG_OGDC" gives market REG and symbol OGDC.
        QCOMPARE(c->liveQuote().symbolCode, QString("OGDC"));
        QCOMPARE(c->liveQuote().marketCode, QString("REG"));
    }

    void tabSetsAndCompanyData_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("level");
        QTest::addColumn<QStringList>("tabs");
        QTest::addColumn<QStringList>("paths");
        const QStringList two{"Overview", "Market Depth"};
        // The market outweighs the package here: a future at L3 gets the same two tabs as a
        // regular symbol at LX and loads no company data.
        QTest::newRow("future, L3") << "FUT_OGDC-JAN"
                                    << "L3" << two << QStringList();
        QTest::newRow("regular, LX") << "REG_OGDC"
                                     << "LX" << two << QStringList();
        QTest::newRow("regular, LA") << "REG_OGDC"
                                     << "LA" << two << QStringList();
        QTest::newRow("regular, LP5")
            << "REG_OGDC"
            << "LP5"
            << QStringList{"Overview", "Market Depth", "Profile", "Fundamental", "Technical"}
            << QStringList{"company/profile/overview", "company/fundamentals/key-metrics/annual",
                           "market/technicals"};
        // Nine data sets serve eight tabs, because the income statement and the balance sheet are
        // each asked twice, quarterly and annual. The list order is the order of loading.
        QTest::newRow("regular, L3")
            << "REG_OGDC"
            << "L3" << QStringList{"Overview",  "Market Depth",     "Profile",       "Fundamental",
                                   "Technical", "Income Statement", "Balance Sheet", "News"}
            << QStringList{"market/stocks",
                           "market/company",
                           "company/financials/fundamentals/annual",
                           "market/technicals",
                           "company/financials/income/quarterly",
                           "company/financials/income/annual",
                           "company/financials/balance/quarterly",
                           "company/financials/balance/annual",
                           "news"};
    }
    void tabSetsAndCompanyData() {
        QFETCH(QString, key);
        QFETCH(QString, level);
        QFETCH(QStringList, tabs);
        QFETCH(QStringList, paths);
        Fake f;
        auto c = makeController(f, level);
        c->start(key);
        QCOMPARE(c->tabs(), tabs);
        QCOMPARE(pathsOnly(f.paths), paths);
        // section() from field 1 to the end leaves symbol and url, so each company request must
        // carry the bare symbol and the company data address. Where no paths are expected the loop
        // has nothing to check.
        for (const QString& asked : f.paths)
            QCOMPARE(asked.section(u'|', 1), QString("OGDC|/p/third-party/capital-stake"));
        // Bars, prices and the three subscriptions whatever the package.
        QCOMPARE(f.chart.size(), 1);
        QCOMPARE(f.historical.size(), 1);
        // Two unsubscribes and three subscriptions.
        QCOMPARE(f.feed.size(), 5);
    }

    void l3SetsWaitForEachOtherAndAreStored() {
        Fake f;
        // Must be set before start(), which sends the first request straight away.
        f.gate.closed = true;
        auto c = makeController(f, QStringLiteral("L3"));
        c->start(QStringLiteral("REG_OGDC"));
        QCOMPARE(pathsOnly(f.paths), QStringList{"market/stocks"});
        f.gate.open();
        // QTRY_COMPARE keeps the event loop running until the value matches or time runs out, so
        // the resumed fetch gets its chance to finish.
        QTRY_COMPARE(pathsOnly(f.paths), (QStringList{"market/stocks", "market/company"}));
        // Already stored while the second data set is still waiting, so results are kept as they
        // arrive and not at the end.
        QCOMPARE(c->stockQuote().high52, QString("120.50"));
        // Each release lets exactly the next data set go out.
        for (int asked = 3; asked <= 9; ++asked) {
            f.gate.open();
            QTRY_COMPARE(f.paths.size(), asked);
        }
        // The ninth opening for nine data sets: one before the loop, seven in it and this one for
        // the news.
        f.gate.open();
        QTRY_COMPARE(c->news().size(), 1);
        QCOMPARE(c->companyProfile().description, QString("Oil and gas."));
        QCOMPARE(c->dividendSeries().size(), 2);
        QCOMPARE(c->dividendSeries().at(1).year, QString("2026"));
        QCOMPARE(c->dividendSeries().at(1).dividend, QString("9"));
        QCOMPARE(c->news().size(), 1);
        QVERIFY(f.toasts.isEmpty());
    }

    // The LP5 package has no annual fundamentals request, so the series must come from the key
    // metrics row instead, with the period label kept as the year.
    void lp5KeyMetricsFeedTheDividendSeries() {
        Fake f;
        auto c = makeController(f, QStringLiteral("LP5"));
        c->start(QStringLiteral("REG_OGDC"));
        QCOMPARE(c->keyMetrics().periods, QStringList{"FY25"});
        QCOMPARE(c->dividendSeries().size(), 1);
        QCOMPARE(c->dividendSeries().at(0).year, QString("FY25"));
        QCOMPARE(c->dividendSeries().at(0).dividend, QString("4"));
    }

    void failingSetToastsAndTheRestStillLoad() {
        Fake f;
        f.failingPath = QStringLiteral("market/company");
        auto c = makeController(f, QStringLiteral("L3"));
        c->start(QStringLiteral("REG_OGDC"));
        // The exception's text is shown unchanged, and just once, though seven more data sets
        // follow the failed one.
        QCOMPARE(f.toasts, QStringList{"Capital Stake timed out"});
        // The log line is the same text behind a fixed prefix, compared literally, so renaming the
        // prefix in the controller breaks this check.
        QCOMPARE(f.logs, QStringList{"VozirodIzizeController Capital Stake timed out"});
        // The failed request is among the nine, as the fake logs it before throwing.
        QCOMPARE(f.paths.size(), 9);
        QVERIFY(c->companyProfile().description.isEmpty());
        QCOMPARE(c->news().size(), 1);
    }

    void offlineAsksNothing() {
        Fake f;
        f.network = false;
        auto c = makeController(f, QStringLiteral("L3"));
        c->start(QStringLiteral("REG_OGDC"));
        QVERIFY(f.paths.isEmpty());
        QVERIFY(f.historical.isEmpty());
        // Being offline is passed over silently: no request and no message.
        QVERIFY(f.toasts.isEmpty());
    }

    void historicalPrices_data() {
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QStringList>("toasts");
        QTest::newRow("success") << true << 1 << QStringList();
        QTest::newRow("refused") << false << 0 << QStringList{"No prices"};
    }
    void historicalPrices() {
        QFETCH(bool, ok);
        QFETCH(int, rows);
        QFETCH(QStringList, toasts);
        Fake f;
        f.historicalOk = ok;
        auto c = makeController(f, QStringLiteral("LX"));
        // Attached before start(), because the prices arrive and the signal fires inside that
        // call.
        QSignalSpy spy(c.get(), &SymbolPageDataController::updated);
        c->start(QStringLiteral("REG_OGDC"));
        QCOMPARE(c->historicalPrices().rows.size(), rows);
        QCOMPARE(f.toasts, toasts);
        // start() may announce other views as well, so it is enough that one of the signals names
        // the table. A refused request must not refresh it.
        const bool refreshed =
            std::any_of(spy.cbegin(), spy.cend(), [](const QList<QVariant>& args) {
                return args.at(0).toStringList().contains("HistoricalPricesTable");
            });
        QCOMPARE(refreshed, ok);
    }

    void tabRefreshes_data() {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QStringList>("ids");
        // Tab numbers are positions in the L3 tab list, so 1 is Market Depth, 2 Profile and 7
        // News. Choosing Market Depth refreshes no view.
        QTest::newRow("market depth") << 1 << QStringList();
        QTest::newRow("profile") << 2 << QStringList{"BuySellPageProfile"};
        QTest::newRow("news") << 7 << QStringList{"BuySellPageNews"};
    }
    void tabRefreshes() {
        QFETCH(int, tab);
        QFETCH(QStringList, ids);
        Fake f;
        // Without network nothing is loaded, so no refresh from arriving data mixes with those
        // caused by choosing a tab.
        f.network = false;
        auto c = makeController(f, QStringLiteral("L3"));
        c->start(QStringLiteral("REG_OGDC"));
        // Attached after start() to leave out the signals of the opening.
        QSignalSpy spy(c.get(), &SymbolPageDataController::updated);
        c->selectTab(tab);
        QCOMPARE(c->tabSelection(), tab);
        // The view ids of all signals are put in one list, so the number of signals is free but an
        // extra or repeated id fails the test.
        QStringList seen;
        for (const auto& args : spy)
            seen << args.at(0).toStringList();
        QCOMPARE(seen, ids);
    }

    // Until its first tick the page shows the symbol's blank quote: the name, logo, status and
    // Sharia mark of the master list, the day's price band ("0" where the day has none), no
    // trade time, "0.00" aggregates and "0" for every other figure.
    void quoteStartsBlankWithNameAndBand_data() {
        QTest::addColumn<QString>("upper");
        QTest::addColumn<QString>("shownUpper");
        QTest::newRow("banded") << "110.25"
                                << "110.25";
        // Just the upper price is missing in this row; the lower one stays 90.75, so each side of
        // the band falls back to "0" on its own.
        QTest::newRow("no band") << ""
                                 << "0";
    }
    void quoteStartsBlankWithNameAndBand() {
        QFETCH(QString, upper);
        // Echoes the symbol it is asked for in the name, so "OGDC Company" also proves that the
        // bare symbol was passed on. Declared before the controller, which keeps a pointer to it.
        struct Lookup : app::connections::QuoteLookup {
            QString upper;
            app::connections::SymbolMasterInfo symbolInfo(const QString&,
                                                          const QString& symbol) const override {
                return {symbol + QStringLiteral(" Company"), QStringLiteral("logo.png"),
                        QStringLiteral("NORMAL"), QStringLiteral("Y")};
            }
            app::connections::PriceBandInfo priceBand(const QString&,
                                                      const QString&) const override {
                return {upper, QStringLiteral("90.75")};
            }
        } lookup;
        // A local class cannot read the test's local variables, so the fetched value is handed
        // over through the member.
        lookup.upper = upper;
        Fake f;
        auto c = makeController(f, QStringLiteral("LX"), &lookup);
        c->start(QStringLiteral("REG_OGDC"));
        const app::connections::SymbolQuote& q = c->liveQuote();
        QCOMPARE(q.symbolName, QString("OGDC Company"));
        QCOMPARE(q.symbolImg, QString("logo.png"));
        QCOMPARE(q.securityStatus, QString("NORMAL"));
        QCOMPARE(q.isSharia, QString("Y"));
        // QTEST compares with the named data column directly, which is why shownUpper is never
        // fetched.
        QTEST(q.upperPrice, "shownUpper");
        QCOMPARE(q.lowerPrice, QString("90.75"));
        QVERIFY(q.lastTradeTime.isEmpty());
        QCOMPARE(q.aggregateSellVol, QString("0.00"));
        for (const QString* figure : {&q.lastTradePrice, &q.netChange, &q.netChangePercentage,
                                      &q.volume, &q.bidPrice, &q.askVolume, &q.totalTrades})
            QCOMPARE(*figure, QString("0"));
        // A second start for the same symbol keeps the quote it has.
        app::connections::SymbolQuote tick = q;
        tick.lastTradePrice = QStringLiteral("101");
        c->takeQuote(tick);
        // If start() built a blank quote again, the price would fall back from 101 to "0".
        c->start(QStringLiteral("REG_OGDC"));
        QCOMPARE(c->liveQuote().lastTradePrice, QString("101"));
    }

    void quotesOfOtherSymbolsAreIgnored() {
        Fake f;
        auto c = makeController(f, QStringLiteral("LX"));
        c->start(QStringLiteral("REG_OGDC"));
        app::connections::SymbolQuote other;
        other.marketCode = "REG";
        other.symbolCode = "PPL";
        other.lastTradePrice = "99";
        c->takeQuote(other);
        QCOMPARE(c->liveQuote().lastTradePrice, QString("0")); // still the blank quote
        // Differs from the ignored quote in the symbol code alone, so that code is what decided.
        app::connections::SymbolQuote own = other;
        own.symbolCode = "OGDC";
        c->takeQuote(own);
        QCOMPARE(c->liveQuote().lastTradePrice, QString("99"));
    }

    void ticksExtendTheNewestBar_data() {
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("close");
        // The bar starts with a close of 100. A price that reads as a number replaces it, zero
        // included; empty or unreadable text leaves it at 100.
        QTest::newRow("a trade") << "105.5"
                                 << "105.5";
        QTest::newRow("zero") << "0"
                              << "0";
        QTest::newRow("empty") << ""
                               << "100";
        QTest::newRow("not a number") << "abc"
                                      << "100";
    }
    void ticksExtendTheNewestBar() {
        QFETCH(QString, price);
        QFETCH(QString, close);
        Fake f;
        auto c = makeController(f, QStringLiteral("LX"));
        c->start(QStringLiteral("REG_OGDC"));
        ChartBarList bars;
        bars.bars << CandleChartEntity{"10:00", "100", "100", "101", "99"};
        c->takeChartBars(bars);
        app::connections::SymbolQuote q;
        q.marketCode = "REG";
        q.symbolCode = "OGDC";
        q.lastTradePrice = price;
        c->takeQuote(q);
        // The tick changes the bar that is there and adds no second one.
        QCOMPARE(c->chartBars().bars.size(), 1);
        // Compared as numbers, so the way the controller writes the price, such as trailing zeros,
        // does not matter.
        QCOMPARE(c->chartBars().bars.at(0).close.toDouble(), close.toDouble());
    }

    void timeFrameChoices_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("chosen");
        QTest::addColumn<int>("shown");
        QTest::addColumn<QString>("interval"); // "" when nothing is asked
        // Position 1 stands for candles in general and is never the position shown: from the line
        // it lands on 4 with 15-minute bars, and from 4 it changes nothing and asks nothing.
        QTest::newRow("line to candle") << 0 << 1 << 4 << "15";
        QTest::newRow("candle again") << 4 << 1 << 4 << "";
        QTest::newRow("5m to line") << 3 << 0 << 0 << "1";
        QTest::newRow("same chip") << 3 << 3 << 3 << "";
        QTest::newRow("line to 1hr") << 0 << 6 << 6 << "60";
    }
    void timeFrameChoices() {
        QFETCH(int, from);
        QFETCH(int, chosen);
        QFETCH(int, shown);
        QFETCH(QString, interval);
        Fake f;
        auto c = makeController(f, QStringLiteral("LX"));
        c->start(QStringLiteral("REG_OGDC"));
        c->setTimeFrameIndex(from);
        ChartBarList bars;
        bars.bars << CandleChartEntity{};
        c->takeChartBars(bars);
        // Counted after the starting position is set, since that step may send a request of its
        // own.
        const int asked = int(f.chart.size());
        c->setTimeFrameIndex(chosen);
        QCOMPARE(c->timeFrameIndex(), shown);
        if (interval.isEmpty()) {
            QCOMPARE(f.chart.size(), asked);
        } else {
            QCOMPARE(f.chart.size(), asked + 1);
            QCOMPARE(
                f.chart.last(),
                QString(
                    "{\"a\":\"candles\",\"m\":\"g\", \"d\":{\"symbol\":\"OGDC\",\"interval\":\"") +
                    interval + "\"}}");
        }
        // The old bars stay until the reply.
        QCOMPARE(c->chartBars().bars.size(), 1);
    }

    // A request sent while the chart server's link was down is lost: when the link comes up
    // again the chart asks once more at its time frame; a link already up at the start, or
    // reported up twice, asks nothing more.
    void chartAsksAgainWhenItsLinkComesUp() {
        Fake f;
        auto c = makeController(f, QStringLiteral("LX"));
        // Comes before start(), so the later report of the same state is no change and brings no
        // second request.
        c->onChartLinkChanged(true); // the link as it stood when the page opened
        c->start(QStringLiteral("REG_OGDC"));
        QCOMPARE(f.chart.size(), 1);
        c->onChartLinkChanged(true);
        QCOMPARE(f.chart.size(), 1);
        c->setTimeFrameIndex(4);
        // Taken after the time frame change, so the request at asked - 1 is the latest one before
        // the link drops; the repeat must match it word for word.
        const int asked = int(f.chart.size());
        c->onChartLinkChanged(false);
        QCOMPARE(f.chart.size(), asked);
        c->onChartLinkChanged(true);
        QCOMPARE(f.chart.size(), asked + 1);
        QCOMPARE(f.chart.last(), f.chart.at(asked - 1));
        c->onChartLinkChanged(true);
        QCOMPARE(f.chart.size(), asked + 1);
    }
};

// Runs the tests under a QCoreApplication, which supplies the event loop the gated test needs
// without a display. The moc file is included below because the Q_OBJECT classes are defined in
// this source file.
QTEST_GUILESS_MAIN(TestSymbolPageDataController)
#include "test_symbol_page_data_controller.moc"
