// The Detailed Buy / Sell panel's data: the research sets per package level, reloads on a
// symbol change and no reload for the same symbol, late replies of an old symbol dropped, the
// panel following the ticket's symbol with its company figures and its own by-order depth, and
// the side buttons fitting a 380-wide panel.

#include "app/connections/socket_messages.h"
#include "app/connections/symbol_quote.h"
#include "app/order_status/activity_store.h"
#include "app/order_status/outstanding_store.h"
#include "app/orders/d_detailed_buy_sell_controller.h"
#include "app/orders/d_order_controller.h"
#include "app/orders/depth_panel_feed.h"
#include "app/orders/detailed_window_rules.h"
#include "app/orders/remembered_pin.h"
#include "app/orders/ui/detailed_buy_sell_panel.h"
#include "app/orders/ui/detailed_chart_view.h"
#include "app/orders/ui/detailed_company_tabs.h"
#include "app/orders/ui/detailed_summary_column.h"
#include "app/orders/ui/scrolling_figure_table.h"
#include "app/research/technical_ratings.h"
#include "app/research/ui/zoomable_chart_area.h"
#include "app/ui_kit/ui/charts/price_chart.h"
#include "app/ui_kit/ui/charts/series_column_chart.h"
#include "app/ui_kit/ui/common/theme_colors.h"
#include "app/ui_kit/ui/desktop/form_kit.h"
#include "engine/api/clock.h"
#include "fake_credential_store.h"
#include "fake_order_ports.h"
#include "fake_order_sender.h"
#include "support/reply_gate.h"

#include <QHeaderView>
#include <QJsonArray>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>
#include <QtTest>
#include <qcoro/qcorosignal.h>

using namespace app::orders;
namespace rs = app::research;
namespace sm = app::connections::socket_messages;

namespace {

// What an order ticket needs in these tests: a fixed clock, a PIN store, the symbol list, buying
// power and the order feed.
struct TicketFixture {
    // The time stands at 11:30 until a test moves it with advance, so bar ages and animations that
    // run on this clock are exact and need no real waiting.
    engine::FakeClock clock{QDateTime(QDate(2026, 1, 5), QTime(11, 30))};
    FakeCredentialStore keyring;
    // The keyring is declared above the pin because members are initialised in declaration order
    // and the pin is built from it.
    RememberedPin pin{keyring, [] { return QStringLiteral("U1"); }};
    FakeSymbolDirectory symbols;
    FakeBuyingPowerSource power;
    FakeOrderFeed orderFeed;

    // The ports carry raw pointers to the members and a lambda that captures this. The fixture
    // must therefore stay where it is and outlive the controller; the tests declare it before the
    // ticket so that it is destroyed after it.
    DOrderController::Ports ports() {
        DOrderController::Ports p;
        p.clock = &clock;
        p.rememberedPin = &pin;
        p.symbols = &symbols;
        p.buyingPower = &power;
        p.feed = [this]() -> OrderFeed* { return &orderFeed; };
        return p;
    }
};

// Scripts the research server and the chart socket and records what was asked of them. The
// controller's ports and every held reply refer to this object, so a test declares it before the
// controller and leaves it in place.
struct FakeResearch {
    // Requests are noted before the gate is looked at, so a held request counts as sent.
    QList<rs::CompanyDataRequest> l3, lp5;
    QList<rs::HistoricalPricesRequest> historical;
    QStringList charts; // candles requests sent
    // The value the chart port returns; false plays a request that never left the client.
    bool chartDelivered = true;
    bool network = true;
    QStringList logs;
    // A reply looks at the closed flag once, when its request arrives, and a held one resumes on
    // the opened signal. Setting the flag back to false therefore lets newer requests through
    // while older ones keep waiting, which is how the tests make an old answer arrive last.
    ReplyGate gate;
    QString level = QStringLiteral("L3");
    bool emptyStocks = false;
    // The annual income's "Profit after taxation" and the fundamentals' "Dividend Per Share".
    QStringList profit, dividend;
};

// The request is taken by value so that it lives in the coroutine frame while the reply is held.
// With the gate open the coroutine runs to its end inside the call, as a QCoro task starts at
// once. The answer is built after the gate, so it reflects the fake's fields as they are at
// release.
QCoro::Task<rs::CompanyDataResponse> answerL3(FakeResearch* f, rs::CompanyDataRequest r) {
    f->l3 << r;
    if (f->gate.closed) {
        auto released = qCoro(&f->gate, &ReplyGate::opened);
        co_await std::move(released);
    }
    rs::CompanyDataResponse out;
    // The news request is the one L3 path that is refused. Its message ends up in the controller's
    // log, which levelPicksTheSets compares word for word.
    out.success = r.path != QLatin1String("news");
    out.msg = QStringLiteral("no news");
    // With emptyStocks set the reply still succeeds but has no quote in its list, which is a
    // different case from a refused reply.
    if (r.path == QLatin1String("market/stocks") && !f->emptyStocks) {
        rs::StockQuote q;
        // The 52-week high tells whose quote it is: 120.50 for ABC and 80.00 for any other symbol.
        // A late ABC reply stored under XYZ would show up as 120.50.
        q.high52 =
            r.symbol == QLatin1String("ABC") ? QStringLiteral("120.50") : QStringLiteral("80.00");
        q.marketCap = QStringLiteral("1,000,000");
        q.listedIn = QStringList{QStringLiteral("KSE100")};
        out.stocks << q;
    }
    if (r.path == QLatin1String("market/company"))
        out.companyProfile.description = r.symbol + QStringLiteral(" makes things.");
    if (!f->profit.isEmpty() && r.path == QLatin1String("company/financials/income/annual")) {
        // There is one period per value, counted from 2021: the values -12.5 and 12.5 become the
        // years 2021 and 2022. overviewColumnCharts expects these years as the column labels.
        for (int i = 0; i < f->profit.size(); ++i)
            out.financialStatement.periods << rs::StatementPeriod{QString::number(2021 + i), {}};
        out.financialStatement.rows << rs::StatementRow{"Profit after taxation", f->profit, {}};
    }
    // An empty list leaves the row out altogether, so a test that sets neither list gets
    // statements without rows.
    if (!f->dividend.isEmpty() &&
        r.path == QLatin1String("company/financials/fundamentals/annual")) {
        for (int i = 0; i < f->dividend.size(); ++i)
            out.fundamentals.periods << rs::PeriodEntity{QString::number(2021 + i), {}, {}, {}};
        out.fundamentals.rows << rs::FieldEntity{
            "Dividend Per Share", f->dividend, false, {}, {}, {}};
    }
    co_return out;
}

// This answer does not look at the gate, so closing the gate holds back the L3 sets and the yearly
// prices but not the LP5 sets.
QCoro::Task<rs::CompanyDataLp5Response> answerLp5(FakeResearch* f, rs::CompanyDataRequest r) {
    f->lp5 << r;
    rs::CompanyDataLp5Response out;
    out.success = true;
    if (r.path == QLatin1String("company/profile/overview"))
        out.companyProfile.description = QStringLiteral("Overview of ") + r.symbol;
    co_return out;
}

// One yearly row per symbol, its year telling whose it is; "BAD" is refused, "BOOM" throws.
QCoro::Task<rs::HistoricalPricesResponse> answerHistorical(FakeResearch* f,
                                                           rs::HistoricalPricesRequest r) {
    // Noted before the gate, the throw and the refusal, so the number of requests is right for
    // failed ones too.
    f->historical << r;
    if (f->gate.closed) {
        auto released = qCoro(&f->gate, &ReplyGate::opened);
        co_await std::move(released);
    }
    // An exception inside the coroutine is kept in its task and thrown again where the controller
    // awaits it, not at the call of the port.
    if (r.symbol == QLatin1String("BOOM"))
        throw std::runtime_error("Historical Prices Connection refused");
    rs::HistoricalPricesResponse out;
    out.success = r.symbol != QLatin1String("BAD");
    out.msg = QStringLiteral("Unknown symbol ") + r.symbol;
    if (out.success) {
        rs::YearlyPriceRange y;
        // The year is the mark of the symbol: 2026 belongs to ABC and 1999 to every other accepted
        // one.
        y.year = r.symbol == QLatin1String("ABC") ? QStringLiteral("2026") : QStringLiteral("1999");
        // The figures are sent unformatted on purpose of the table checks: 1234.5 has to gain a
        // separator and a second decimal, 0 has to become 0.00, and the volume 1500000.7 has to
        // lose its fraction.
        y.high = QStringLiteral("1234.5");
        y.low = QStringLiteral("80");
        y.closing = QStringLiteral("0");
        y.averageVolume = QStringLiteral("1500000.7");
        out.rows << y;
    }
    co_return out;
}

// Wires a controller to the fake, with each port holding a reference to f. No clock and no
// releaseChart port are set here; the tests that depend on those fill the ports themselves.
std::unique_ptr<DDetailedBuySellController> makeController(FakeResearch& f) {
    DDetailedBuySellController::Ports p;
    p.networkAvailable = [&f] { return f.network; };
    // The lambda is no coroutine itself. It hands a pointer and the request to a free coroutine,
    // which keeps its own copies, so a held reply does not lean on the captures of the lambda that
    // started it.
    p.fetchHistorical = [&f](rs::HistoricalPricesRequest r) {
        return answerHistorical(&f, std::move(r));
    };
    p.historicalUrl = QStringLiteral("/api/v1/private/reports/client-price-list");
    // The text is noted whether or not it counts as delivered, so f.charts holds attempts,
    // including those the fake reports as not sent.
    p.sendChart = [&f](const QString& text) {
        f.charts << text;
        return f.chartDelivered;
    };
    p.userLevel = [&f] { return f.level; };
    p.fetchL3 = [&f](rs::CompanyDataRequest r) { return answerL3(&f, std::move(r)); };
    p.fetchLp5 = [&f](rs::CompanyDataRequest r) { return answerLp5(&f, std::move(r)); };
    p.url = QStringLiteral("https://127.0.0.1/api/third-party/capital-stake");
    p.log = [&f](const QString& line) { f.logs << line; };
    return std::make_unique<DDetailedBuySellController>(std::move(p));
}

// Runs the event loop several times because handling one event can post the next, such as a reply
// that leads to a refresh. It does not wait for time to pass, so anything that depends on a real
// timer needs one of the QTRY macros instead.
void settle() {
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

// Builds a REG book that has buy orders and an empty sell side. In each row the first cell is the
// price and the last is the order number that is compared with the user's own orders.
app::connections::MarketDepthBook byOrderBook(const QString& symbol,
                                              const QList<QStringList>& buy) {
    QJsonArray b;
    for (const auto& l : buy)
        b.append(QJsonArray::fromStringList(l));
    return *app::connections::parseDepthBook(
        QJsonArray{symbol, "REG", QJsonArray{b, QJsonArray{}}});
}

} // namespace

// Qt Test runs the private slots in the order they are declared, and a slot whose name ends in
// _data supplies the rows of the slot it is named after. Each test builds its own fakes and
// controllers, so no state passes from one to the next.
class TestDetailedWindow : public QObject {
    Q_OBJECT
private slots:
    void levelPicksTheSets_data() {
        QTest::addColumn<QString>("level");
        QTest::addColumn<int>("l3");
        QTest::addColumn<int>("lp5");
        // The numbers are the requests that one load sends: nine for L3, three for LP5 and none
        // for a level without a research package. The yearly prices are counted separately.
        QTest::newRow("L3") << "L3" << 9 << 0;
        QTest::newRow("LP5") << "LP5" << 0 << 3;
        QTest::newRow("other") << "L1" << 0 << 0;
    }
    void levelPicksTheSets() {
        QFETCH(QString, level);
        QFETCH(int, l3);
        QFETCH(int, lp5);
        FakeResearch f;
        f.level = level;
        auto c = makeController(f);
        // The spy is attached before the load because the fake can answer within the call itself,
        // and a signal sent before the spy exists would be missed.
        QSignalSpy changed(c.get(), &DDetailedBuySellController::changed);
        // The spaces and the small letters are part of the test. The symbol has to be trimmed and
        // upper-cased before it is sent, and the later call with ABC has to be recognised as the
        // same symbol.
        c->loadDetailedCompanyData(QStringLiteral(" abc "));
        settle();
        QCOMPARE(f.l3.size(), l3);
        QCOMPARE(f.lp5.size(), lp5);
        for (const auto& r : f.l3 + f.lp5) {
            QCOMPARE(r.symbol, QStringLiteral("ABC"));
            QCOMPARE(r.interval, QStringLiteral("1d"));
        }
        // Loading also has to end for the level that sends no research request, where the yearly
        // prices are the one thing asked.
        QVERIFY(!c->isLoading());
        QVERIFY(changed.size() >= 1);
        // The same symbol again sends nothing.
        c->loadDetailedCompanyData(QStringLiteral("ABC"));
        settle();
        // Both sums are compared so that one row definition serves the three levels; for L3 the
        // total stays 9 + 0 after the second call.
        QCOMPARE(f.l3.size() + f.lp5.size(), l3 + lp5);
        if (level == QLatin1String("L3")) {
            QCOMPARE(c->company().stock.high52, QStringLiteral("120.50"));
            QCOMPARE(c->company().profile.description, QStringLiteral("ABC makes things."));
            // The whole log is compared. The refused news leaves exactly one line, the other sets
            // and the yearly prices leave none, and the refusal did not keep the quote and the
            // profile from being filled.
            QCOMPARE(f.logs, QStringList{QStringLiteral("DDetailedBuySell news no news")});
        } else if (level == QLatin1String("LP5")) {
            QCOMPARE(c->company().profile.description, QStringLiteral("Overview of ABC"));
        }
    }

    // The yearly price ranges go with every new symbol, one request each, and a late answer for
    // the symbol shown before is dropped.
    void historicalPricesPerSymbol() {
        FakeResearch f;
        f.level = QStringLiteral("L1"); // no research package: the yearly prices alone
        auto c = makeController(f);
        c->loadDetailedCompanyData(QStringLiteral("abc"));
        settle();
        QCOMPARE(f.historical.size(), 1);
        // The yearly request carries the upper-cased symbol as well, although the level has no
        // research package.
        QCOMPARE(f.historical.first().symbol, QStringLiteral("ABC"));
        QCOMPARE(f.historical.first().path,
                 QStringLiteral("/api/v1/private/reports/client-price-list"));
        QCOMPARE(c->company().historical.rows.size(), 1);
        QCOMPARE(c->company().historical.rows.first().year, QStringLiteral("2026"));
        c->loadDetailedCompanyData(QStringLiteral("ABC"));
        settle();
        QCOMPARE(f.historical.size(), 1);

        // From here a new request is held. The ABC answer that came earlier is already stored, so
        // the rows checked next can be empty only if the change of symbol cleared them.
        f.gate.closed = true;
        c->loadDetailedCompanyData(QStringLiteral("XYZ"));
        settle();
        QVERIFY(c->company().historical.rows.isEmpty()); // emptied for the new symbol
        // Clearing the flag does not release XYZ's request, which keeps waiting for the opened
        // signal. The following ABC request passes it.
        f.gate.closed = false;
        // XYZ is the current symbol by now, so ABC counts as a change and is asked again instead
        // of being taken for a repeat.
        c->loadDetailedCompanyData(QStringLiteral("ABC"));
        settle();
        f.gate.open(); // XYZ's answer arrives after ABC's
        settle();
        // The three requests are ABC, XYZ and ABC once more; releasing the held answer sends
        // nothing new.
        QCOMPARE(f.historical.size(), 3);
        QCOMPARE(c->symbol(), QStringLiteral("ABC"));
        // Had XYZ's late row been stored, the year here would be 1999.
        QCOMPARE(c->company().historical.rows.first().year, QStringLiteral("2026"));
        // The dropped answer must neither leave the loading state on nor be written to the log as
        // a failure.
        QVERIFY(!c->isLoading());
        QVERIFY(f.logs.isEmpty());
    }

    void historicalFailuresAreLogged_data() {
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<QString>("line");
        // BAD comes back as a reply without success and its message is logged. BOOM throws, and
        // the text of the exception is logged behind the same prefix.
        QTest::newRow("refused") << "BAD"
                                 << "DDetailedBuySell historical Unknown symbol BAD";
        QTest::newRow("thrown") << "BOOM"
                                << "DDetailedBuySell historical Historical Prices Connection "
                                   "refused";
    }
    void historicalFailuresAreLogged() {
        QFETCH(QString, symbol);
        QFETCH(QString, line);
        FakeResearch f;
        f.level = QStringLiteral("L1");
        auto c = makeController(f);
        c->loadDetailedCompanyData(symbol);
        settle();
        // Comparing the full list also proves that a failure is logged once and not a second time
        // on the way out.
        QCOMPARE(f.logs, QStringList{line});
        QVERIFY(c->company().historical.rows.isEmpty());
        // A failed request has to end the loading state just as a good one does, since the views
        // spin for as long as it lasts.
        QVERIFY(!c->isLoading());
    }

    // No connection: nothing asked, nothing logged, the views told that loading ended.
    void noNetworkAsksNothing() {
        FakeResearch f;
        f.network = false;
        auto c = makeController(f);
        QSignalSpy changed(c.get(), &DDetailedBuySellController::changed);
        c->loadDetailedCompanyData(QStringLiteral("ABC"));
        settle();
        QCOMPARE(f.historical.size() + f.l3.size() + f.lp5.size(), 0);
        QVERIFY(f.logs.isEmpty());
        QVERIFY(!c->isLoading());
        // Exactly one signal: the views get their refresh although no reply will ever come to
        // cause one.
        QCOMPARE(changed.size(), 1);
        f.network = true; // the same symbol again once the network is back: still nothing
        // The repeat check also counts a load that was made without a network. ABC is already the
        // current symbol, so this call ends before anything is asked.
        c->loadDetailedCompanyData(QStringLiteral("ABC"));
        settle();
        QCOMPARE(f.historical.size(), 0);
    }

    void chartRequests_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("interval");
        QTest::addColumn<QString>("code");
        // The codes are minutes as text: index 0 gives 1, index 2 gives 15 and index 4 gives 60.
        QTest::newRow("1m") << 0 << 0 << "1";
        QTest::newRow("15m") << 0 << 2 << "15";
        QTest::newRow("1hr") << 0 << 4 << "60";
        // A line chart asks for code 1 whatever interval is chosen, so index 4, which means 60 for
        // candles, has no effect on it.
        QTest::newRow("line after 1hr") << 1 << 4 << "1";
    }
    void chartRequests() {
        QFETCH(int, type);
        QFETCH(int, interval);
        QFETCH(QString, code);
        FakeResearch f;
        auto c = makeController(f);
        c->requestDetailedCandles(QString()); // no symbol: nothing
        QVERIFY(f.charts.isEmpty());
        // Interval and type are set before the symbol is asked for, since the request takes its
        // code from both.
        c->setChartIntervalIndex(interval);
        c->setChartType(type);
        c->requestDetailedCandles(QStringLiteral("abc"));
        // The message is compared character by character, with the space before "d" and the symbol
        // in capitals, so a change in how the text is built fails here.
        QCOMPARE(f.charts.last(),
                 QStringLiteral(R"({"a":"candles","m":"g", "d":{"symbol":"ABC","interval":"%1"}})")
                     .arg(code));
        QCOMPARE(c->chartIntervalCode(), code);
    }

    // A new window shows a line; "5m" turns it to candles once, "5m" again asks nothing, and
    // "Line" asks with the interval code "1".
    void chartChoices() {
        FakeResearch f;
        auto c = makeController(f);
        c->requestDetailedCandles(QStringLiteral("ABC"));
        // Type 1 is the line. The chosen interval starts at index 2, which would be 15 for
        // candles, yet the message carries 1 because the line decides the code.
        QCOMPARE(c->chartType(), 1);
        QCOMPARE(c->chartIntervalIndex(), 2);
        QVERIFY(f.charts.last().contains(QStringLiteral("\"interval\":\"1\"")));
        // This call changes both the interval and the type, from line to candles, but must send
        // one request and not one for each change.
        c->selectDetailedChartInterval(1);
        QCOMPARE(f.charts.size(), 2);
        QVERIFY(f.charts.last().contains(QStringLiteral("\"interval\":\"5\"")));
        // Choosing the interval that is already shown as candles changes nothing, so the count
        // stays at two.
        c->selectDetailedChartInterval(1);
        QCOMPARE(f.charts.size(), 2);
        // A change of type alone asks again for the symbol on the chart; the caller does not have
        // to send the request itself.
        c->setChartType(1);
        QCOMPARE(f.charts.size(), 3);
        QVERIFY(f.charts.last().contains(QStringLiteral("\"interval\":\"1\"")));
    }

    // Replies carry no symbol: an answer to an older request of the window is not drawn.
    void lateChartRepliesAreDropped() {
        FakeResearch f;
        auto c = makeController(f);
        QSignalSpy bars(c.get(), &DDetailedBuySellController::barsChanged);
        c->requestDetailedCandles(QStringLiteral("ABC"));
        // The two lists differ in length, one bar against two, so the number of stored bars tells
        // which answer was taken.
        rs::ChartBarList abc, xyz;
        abc.bars << rs::CandleChartEntity{QStringLiteral("10:00"), "1", "2", "3", "0.5"};
        xyz.bars << abc.bars << abc.bars;
        // One request is out, so its first answer is also the newest and is accepted.
        QVERIFY(c->takeChartBars(abc));
        QCOMPARE(c->bars().bars.size(), 1);
        c->requestDetailedCandles(QStringLiteral("ABC"));
        QVERIFY(c->bars().bars.isEmpty()); // emptied while asking
        c->requestDetailedCandles(QStringLiteral("XYZ"));
        QVERIFY(!c->takeChartBars(abc)); // ABC's late answer
        QVERIFY(c->bars().bars.isEmpty());
        QVERIFY(c->takeChartBars(xyz));
        QCOMPARE(c->bars().bars.size(), 2);
        // A request that never left is not waited for.
        f.chartDelivered = false;
        // The request fails to leave, so no answer is due. If it were counted like a sent one,
        // later answers would be matched to the wrong request.
        c->requestDetailedCandles(QStringLiteral("QRS"));
        QVERIFY(c->takeChartBars(abc));
        // After the chart socket came back only the new request counts.
        f.chartDelivered = true;
        c->requestDetailedCandles(QStringLiteral("QRS"));
        // Two QRS requests have gone out by now, but the first belongs to the lost connection. The
        // next answer is accepted at once instead of being dropped as the older of two.
        c->requestDetailedCandlesAgain();
        // The six are ABC twice, XYZ, QRS undelivered, QRS delivered and the repeat after the
        // reconnect.
        QCOMPARE(f.charts.size(), 6);
        QVERIFY(f.charts.last().contains(QStringLiteral("\"symbol\":\"QRS\"")));
        QVERIFY(c->takeChartBars(xyz));
        // The undelivered request emptied the bars and is one of the six. The refused answer sent
        // no signal; it would make eleven.
        QCOMPARE(bars.size(), 10); // six requests emptied the bars, four answers drew them
    }

    void emptyStockListLeavesTheQuoteBlank() {
        FakeResearch f;
        f.emptyStocks = true;
        auto c = makeController(f);
        c->loadDetailedCompanyData(QStringLiteral("ABC"));
        settle();
        // The reply succeeded without a quote, so the figure keeps its blank value 0.00. The
        // profile shows that an empty list in one set does not disturb the others.
        QCOMPARE(c->company().stock.high52, QStringLiteral("0.00"));
        QCOMPARE(c->company().profile.description, QStringLiteral("ABC makes things."));
    }

    // A reply for the symbol shown before must not land under the new one.
    void lateRepliesOfAnOldSymbolAreDropped() {
        FakeResearch f;
        auto c = makeController(f);
        // The gate is closed before the first load, so ABC's L3 replies and its yearly prices are
        // all held.
        f.gate.closed = true;
        c->loadDetailedCompanyData(QStringLiteral("ABC"));
        settle();
        QVERIFY(c->isLoading());
        // This affects the requests of XYZ and leaves ABC's waiting, so the new symbol is complete
        // before the old replies come in.
        f.gate.closed = false;
        c->loadDetailedCompanyData(QStringLiteral("XYZ"));
        settle();
        QCOMPARE(c->company().stock.high52, QStringLiteral("80.00"));
        f.gate.open(); // the ABC replies arrive now
        settle();
        QCOMPARE(c->symbol(), QStringLiteral("XYZ"));
        // The held quote would have put 120.50 here and the held profile would have named ABC.
        QCOMPARE(c->company().stock.high52, QStringLiteral("80.00"));
        QCOMPARE(c->company().profile.description, QStringLiteral("XYZ makes things."));
        // The old replies end after XYZ's load was finished, and they must not upset its loading
        // state.
        QVERIFY(!c->isLoading());
    }

    void panelFollowsTheTicketSymbol() {
        TicketFixture t;
        FakeOrderSender sender;
        // The fixture's ports are copied and extended here, because this test also supplies an
        // order sender and an open market.
        DOrderController::Ports ports = t.ports();
        ports.sender = [&sender]() -> OrderSender* { return &sender; };
        ports.marketState = [] { return QStringLiteral("OPEN"); };
        DOrderController ticket(ports, "buy", std::nullopt);

        FakeResearch f;
        auto company = makeController(f);
        QStringList sent;
        // The feed's outgoing messages are collected, so the test can check which subscriptions
        // were made and, just as important, which one was not ended.
        DepthPanelFeed depth([&sent](const QString& t) {
            sent << t;
            return true;
        });
        // Panel "3" already shows ABC.
        depth.setKey(DepthPanelFeed::ByOrder, QStringLiteral("ABC"));
        // The by-order view is active before the window exists, so ABC's subscription already has
        // a user when the Detailed view joins it.
        depth.setActive(DepthPanelFeed::ByOrder, true);

        ui::DetailedBuySellPanel::Details details;
        details.company = company.get();
        details.depth = &depth;
        details.clock = &t.clock;
        details.userLevel = QStringLiteral("L3");
        {
            // The panel lives in a block of its own, so it is closed while the feed, the ticket
            // and the company controller still exist. The check after the block can then see what
            // closing did to the feed.
            ui::DetailedBuySellPanel panel(ticket, &t.symbols, details);
            ui::CompanyTabPanel* overview = panel.companyTabs()->panel(QStringLiteral("Overview"));
            QVERIFY(overview);
            panel.resize(760, 620);
            panel.show();
            // Showing the panel switches its depth view on in the feed, before any symbol has been
            // chosen.
            QVERIFY(depth.isActive(DepthPanelFeed::Detailed));

            ticket.setScripText(QStringLiteral("abc"));
            // Setting the text does not announce the change; the handler is called to do that, and
            // the company data, the chart and the depth all follow from it.
            ticket.onOrderTicketSymbolChanged();
            settle();
            QCOMPARE(panel.detailsSymbol(), QStringLiteral("ABC"));
            QCOMPARE(depth.key(DepthPanelFeed::Detailed), QStringLiteral("REG_ABC"));
            QVERIFY(overview->shownTexts().contains(QStringLiteral("52 Week High")));
            QVERIFY(overview->shownTexts().contains(QStringLiteral("120.50")));
            // Nine is one full L3 set, so the panel started a single load for the change of
            // symbol.
            QCOMPARE(f.l3.size(), 9);
            // The chart asks for ABC's bars and draws the answer; the yearly table fills.
            QCOMPARE(f.charts.size(), 1);
            QVERIFY(f.charts.last().contains(QStringLiteral("\"symbol\":\"ABC\"")));
            QVERIFY(panel.chartView());
            // The request has gone out but no bars are in yet, and the chart must not show any.
            QCOMPARE(panel.chartView()->shownBars(), 0);
            rs::ChartBarList bars;
            bars.bars << rs::CandleChartEntity{QStringLiteral("10:00"), "10", "11", "12", "9"}
                      << rs::CandleChartEntity{QStringLiteral("10:01"), "11", "10", "11", "10"};
            // The answer is given to the controller and not to the view; the chart fills because
            // the panel listens to the controller.
            QVERIFY(company->takeChartBars(bars));
            QCOMPARE(panel.chartView()->shownBars(), 2);
            QVERIFY(overview->keyStatistics());
            QTableWidget* stats = overview->keyStatistics()->table();
            QCOMPARE(stats->rowCount(), 1);
            QStringList cells;
            for (int col = 0; col < stats->columnCount(); ++col)
                cells << stats->item(0, col)->text();
            // The row is the fake's answer for ABC after formatting. The volume 1500000.7 is cut
            // to 1,500,000; rounding would have given 1,500,001.
            QCOMPARE(cells, (QStringList{"2026", "1,234.50", "80.00", "0.00", "1,500,000"}));
            // Quote updates of the same symbol ask for nothing again.
            ticket.onOrderTicketSymbolChanged();
            settle();
            // The handler ran a second time with ABC, yet chart and yearly prices still stand at
            // one request each.
            QCOMPARE(f.charts.size(), 1);
            QCOMPARE(f.historical.size(), 1);

            // One by-order book reaches both views of ABC.
            depth.applyBook(false, byOrderBook("ABC", {{"10.50", "300", "B", "91"},
                                                       {"10.40", "200", "B", "92"}}));
            // A received book is shown with as many rows as it has, two here, whereas the blank
            // view further down has ten.
            QCOMPARE(panel.depthView()->shown().buy.size(), 2);
            QCOMPARE(panel.depthView()->shown().buy.at(0).price, QStringLiteral("10.50"));
            QCOMPARE(depth.book(DepthPanelFeed::ByOrder).buyLevels.size(), 2);

            // Another symbol reloads the figures and moves the depth.
            ticket.setScripText(QStringLiteral("XYZ"));
            ticket.onOrderTicketSymbolChanged();
            settle();
            // Nine requests for ABC and nine for XYZ.
            QCOMPARE(f.l3.size(), 18);
            QCOMPARE(f.historical.size(), 2);
            QCOMPARE(f.charts.size(), 2);
            QCOMPARE(panel.chartView()->shownBars(), 0); // emptied until XYZ's bars
            // 1999 is the year the fake gives to symbols other than ABC, so the row was replaced
            // and not left over.
            QCOMPARE(overview->keyStatistics()->table()->item(0, 0)->text(),
                     QStringLiteral("1999"));
            QVERIFY(overview->shownTexts().contains(QStringLiteral("80.00")));
            QCOMPARE(depth.key(DepthPanelFeed::Detailed), QStringLiteral("REG_XYZ"));
            QCOMPARE(panel.depthView()->shown().buy.size(), 10); // blank until XYZ's book
            // Panel "3" still needs ABC: moving the Detailed depth away does not unsubscribe it.
            QVERIFY(!sent.contains(sm::unsubscribeMarketByOrder(QStringLiteral("REG_ABC"))));
            // A by-order subscription is shared by the views that show the symbol and is ended
            // when none of them needs it. XYZ has no user yet, so its subscription has to be sent.
            QVERIFY(sent.contains(sm::subscribeMarketByOrder(QStringLiteral("REG_XYZ"))));
            // The window's own by-price book of ABC is nobody else's: it goes, XYZ's comes.
            QVERIFY(sent.contains(sm::unsubscribeMarketByPrice(QStringLiteral("REG_ABC"))));
            QVERIFY(sent.contains(sm::subscribeMarketByPrice(QStringLiteral("REG_XYZ"))));
            QCOMPARE(depth.key(DepthPanelFeed::DetailedByPrice), QStringLiteral("REG_XYZ"));
            QVERIFY(panel.byPriceView()->byPrice());

#ifdef VELMORA_TEST_GRAB_DIR
            // The pictures are written when the build defines this directory. They are there to be
            // looked at; no check depends on them.
            QDir().mkpath(VELMORA_TEST_GRAB_DIR);
            panel.grab().save(QStringLiteral(VELMORA_TEST_GRAB_DIR "/detailed_window.png"));
#endif
            // A symbol without yearly rows hides the table.
            ticket.setScripText(QStringLiteral("BAD"));
            ticket.onOrderTicketSymbolChanged();
            settle();
            // The yearly request for BAD is refused, which leaves no rows, and the table is taken
            // out instead of standing there empty.
            QVERIFY(!overview->keyStatistics());
        }
        // Closing the panel ends its subscription.
        QVERIFY(!depth.isActive(DepthPanelFeed::Detailed));
    }

    // The figure table: the names stand in a part of their own that stays while the figures
    // scroll sideways; every value is shown at its place, past the last title too, "-" for an
    // empty one; names and figures of a row stand level.
    void figureTableKeepsNamesAndEveryValue() {
        // The first row has five values for three titles and the second has one. This covers
        // values beyond the last title and a row that ends early.
        const QList<ui::ScrollingFigureTable::NamedRow> rows{
            {"Earnings Per Share", {"1,234,567", "999.5", "", "n/a", "-1500"}},
            {"Dividend Per Share", {"7.5"}},
            {"Profit after taxation of the whole year and more", {"3000000000", "1", "2"}}};
        ui::ScrollingFigureTable table({"2022", "2023", "2024"}, rows);
        // The width is kept well below what five columns and a long name need, so that the figures
        // have something to scroll.
        table.resize(360, table.height());
        table.show();
        QVERIFY(QTest::qWaitForWindowExposed(&table));
        QTableWidget* names = table.names();
        QTableWidget* figures = table.figures();
        QCOMPARE(names->columnCount(), 1);
        QCOMPARE(names->item(2, 0)->text(), rows[2].first);
        // The number of columns follows the longest row, not the number of titles.
        QCOMPARE(figures->columnCount(), 5);
        QCOMPARE(figures->horizontalHeaderItem(2)->text(), QString("2024"));
        QStringList first;
        for (int c = 0; c < 5; ++c)
            first << figures->item(0, c)->text();
        // Large figures are shortened with two decimals: 1,234,567 becomes 1.23M and -1500 becomes
        // -1.50K. 999.5 is below a thousand and keeps its size, and text that is no number stays
        // as sent.
        QCOMPARE(first, (QStringList{"1.23M", "999.50", "-", "n/a", "-1.50K"}));
        // A value that was never sent has no cell at all, unlike an empty value, which has a cell
        // showing "-".
        QVERIFY(!figures->item(1, 1)); // a short row ends early
        QCOMPARE(figures->item(2, 0)->text(), QString("3.00B"));
        // Names and figures are two tables, and each reports row positions relative to its own
        // area below the header. The header height is added on both sides so that the positions
        // can be compared.
        for (int r = 0; r < rows.size(); ++r)
            QCOMPARE(names->visualItemRect(names->item(r, 0)).top() +
                         names->horizontalHeader()->height(),
                     figures->visualRect(figures->model()->index(r, 0)).top() +
                         figures->horizontalHeader()->height());
        QCOMPARE(figures->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QScrollBar* bar = figures->horizontalScrollBar();
        // If there were nothing to scroll, the checks below would pass without proving anything.
        QVERIFY2(bar->maximum() > 0, qPrintable(QString::number(bar->maximum())));
        // The position is taken before and after scrolling to the far end; the names must not move
        // with the figures.
        const QPoint before = names->mapTo(&table, QPoint(0, 0));
        bar->setValue(bar->maximum());
        QCOMPARE(names->mapTo(&table, QPoint(0, 0)), before);
        QVERIFY(names->viewport()->rect().contains(names->visualItemRect(names->item(0, 0))));
        QVERIFY(figures->columnViewportPosition(0) < 0); // the first figures went out of view
    }

    void keyStatisticsCells_data() {
        QTest::addColumn<QStringList>("given"); // year, high, low, closing, average volume
        QTest::addColumn<QStringList>("shown");
        // Prices get a separator and two decimals, and a separator already in the text, as in
        // 1,000, is accepted. The volume is cut to a whole number, so 1234.9 gives 1,234.
        QTest::newRow("figures") << QStringList{"2025", "1234.5", "0", "1,000", "1234.9"}
                                 << QStringList{"2025", "1,234.50", "0.00", "1,000.00", "1,234"};
        // A cell with just a space counts as empty and stays empty; it is not turned into 0.00.
        QTest::newRow("empty stays empty")
            << QStringList{"2024", "", " ", "5", ""} << QStringList{"2024", "", "", "5.00", ""};
        QTest::newRow("not a number as sent") << QStringList{"2023", "n/a", "1", "2", "many"}
                                              << QStringList{"2023", "n/a", "1.00", "2.00", "many"};
    }
    void keyStatisticsCells() {
        QFETCH(QStringList, given);
        QFETCH(QStringList, shown);
        // The argument order is year, high, low, closing and average volume, the same as the order
        // of the cells.
        QCOMPARE(ui::KeyStatisticsTable::rowTexts(given[0], given[1], given[2], given[3], given[4]),
                 shown);
    }

    // The Detailed window's by-order depth marks the user's working orders as panel "3" does, and
    // its pressure bar stands at the middle while the market is closed.
    void detailedDepthMarksOwnOrdersAndMarketState() {
        TicketFixture t;
        DOrderController ticket(t.ports(), "buy", std::nullopt);
        DepthPanelFeed depth([](const QString&) { return true; });
        QSet<QString> own{QStringLiteral("12345678"), QStringLiteral("777")};
        QString state = QStringLiteral("OPEN");
        ui::DetailedBuySellPanel::Details details;
        details.depth = &depth;
        // Both sources are functions that read the test's variables when they are called. Changing
        // a variable does not announce itself, so the view has to be rebuilt before the change
        // shows.
        details.depthSources.ownIds = [&own] { return own; };
        details.depthSources.marketState = [&state] { return state; };
        ui::DetailedBuySellPanel panel(ticket, &t.symbols, details);
        panel.resize(760, 620);
        panel.show();
        ticket.setScripText(QStringLiteral("ABC"));
        ticket.onOrderTicketSymbolChanged();
        settle();
        // The first row matches 12345678 despite the letters before it and the space behind it.
        // 5678 is just the tail of an own number and is not marked. 1777 ends in the own number
        // 777 but is another order, so a plain comparison of endings would be wrong; 777 itself
        // matches.
        depth.applyBook(false, byOrderBook("ABC", {{"10.50", "300", "B", "xx12345678 "},
                                                   {"10.40", "200", "B", "91"},
                                                   {"10.30", "100", "B", "5678"},
                                                   {"10.20", "100", "B", "1777"},
                                                   {"10.10", "100", "B", "777"}}));
        const ui::DepthBookView* view = panel.depthView();
        QList<bool> marked;
        for (const auto& row : view->shown().buy)
            marked << row.own;
        QCOMPARE(marked, (QList<bool>{true, false, true, false, true}));
        // With no sell orders the buy side has the whole share.
        QCOMPARE(view->pressureShare(), 1.0); // buy side only
        state = QStringLiteral("CLOSED");
        panel.depthView()->rebuild();
        // The same one-sided book now gives one half, because the closed market overrides what the
        // volumes say.
        QCOMPARE(view->pressureShare(), 0.5);
        own.clear(); // the order left the outstanding store
        panel.depthView()->rebuild();
        for (const auto& row : view->shown().buy)
            QVERIFY(!row.own);
    }

    // The ticket column: the switch and the chips of the side, and the quick fill of the plain
    // amount over the price (charges are not deducted).
    void quickFill_data() {
        QTest::addColumn<QString>("side");
        QTest::addColumn<QString>("price");
        QTest::addColumn<bool>("future");
        QTest::addColumn<int>("percent");
        QTest::addColumn<qint64>("volume"); // -1: none
        // A quarter of 1,000.00 is 250, and at a price of 10 that buys 25.
        QTest::newRow("buy 25%") << "BUY"
                                 << "10" << false << 25 << qint64(25);
        // The leveraged amount 4000 at a price of 10 gives 400.
        QTest::newRow("lbuy uses the leveraged amount") << "LBUY"
                                                        << "10" << false << 100 << qint64(400);
        // For a future a plain BUY draws on the leveraged amount as well: half of 4000 over 10
        // gives 200, where the plain amount would give 50.
        QTest::newRow("buy of a future uses it too") << "BUY"
                                                     << "10" << true << 50 << qint64(200);
        // A short sale is sized by money and not by holdings: 1,000.00 over 10 gives 100, although
        // the side belongs to the sell half.
        QTest::newRow("short sell buys power") << "SSELL"
                                               << "10" << false << 100 << qint64(100);
        // Sales are sized by the quantity held and the price plays no part: half of 1001 is 500.5,
        // which is cut to 500.
        QTest::newRow("sell 50% of 1001") << "SELL"
                                          << "10" << false << 50 << qint64(500);
        QTest::newRow("lsell") << "LSELL"
                               << "10" << false << 100 << qint64(30);
        // Without a price an amount can't be turned into a volume, so the result is empty and
        // nothing is divided by zero.
        QTest::newRow("price 0 fills nothing") << "BUY"
                                               << "0" << false << 100 << qint64(-1);
    }
    void quickFill() {
        QFETCH(QString, side);
        QFETCH(QString, price);
        QFETCH(bool, future);
        QFETCH(int, percent);
        QFETCH(qint64, volume);
        BuyingPowerEntity power;
        power.buyAmt = QStringLiteral("1,000.00");
        power.lBuyAmt = QStringLiteral("4000");
        power.sellQty = QStringLiteral("1001");
        power.lSellQty = QStringLiteral("30");
        // The two charges are set to show that they are ignored. Were they deducted, the row that
        // buys for 25% would come out below 25.
        power.expensePerc = QStringLiteral("0.001");
        power.commissionRate = QStringLiteral("0.02");
        const auto got = fillVolumeByPercent(side, power, price.toDouble(), future, percent);
        // An empty result is turned into -1, the value the rows use for no volume.
        QCOMPARE(got.value_or(-1), volume);
    }

    void ticketColumnFollowsTheSide() {
        TicketFixture t;
        DOrderController ticket(t.ports(), "buy", std::nullopt);
        // The panel is built without details here: no company data and no depth feed, just the
        // ticket.
        ui::DetailedBuySellPanel panel(ticket, &t.symbols);
        panel.resize(420, 760);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        // The buttons are read afresh on each call because a change of side gives the panel
        // another set of them.
        const auto labels = [&panel] {
            QStringList out;
            for (auto* b : panel.sideButtons())
                out << b->text();
            return out;
        };
        QCOMPARE(labels(), (QStringList{"Buy", "LBuy"}));
        QVERIFY(panel.sideSwitch()->isBuy());
        QCOMPARE(panel.buyingPowerTitle(), QStringLiteral("BUYING POWER"));
        QStringList chips;
        for (auto* c : panel.quantityChips())
            chips << c->text();
        QCOMPARE(chips, (QStringList{"25%", "50%", "75%", "100%"}));
        // A tap on the right half turns the ticket to SELL; the chips follow.
        QTest::mouseClick(panel.sideSwitch(), Qt::LeftButton, {},
                          QPoint(panel.sideSwitch()->width() * 3 / 4, 10));
        QCOMPARE(ticket.side(), QStringLiteral("SELL"));
        QVERIFY(!panel.sideSwitch()->isBuy());
        QCOMPARE(labels(), (QStringList{"Sell", "LSell", "Short Sell"}));
        // The third button of the sell half is Short Sell. It gives the ticket the side SSELL
        // while the switch stays on its sell half.
        panel.sideButtons().at(2)->click();
        QCOMPARE(ticket.side(), QStringLiteral("SSELL"));
        // The title follows the half of the switch, so a short sale reads SELLING POWER even
        // though its quick fill is worked out from the buying amount.
        QCOMPARE(panel.buyingPowerTitle(), QStringLiteral("SELLING POWER"));
        // The highlight slides to its place, so the check waits for the end position instead of
        // reading it at once.
        QTRY_COMPARE(panel.sideSwitch()->highlightPosition(), 1.0);
        QTest::mouseClick(panel.sideSwitch(), Qt::LeftButton, {}, QPoint(10, 10));
        // Going back by the switch gives the plain BUY, the first side of that half.
        QCOMPARE(ticket.side(), QStringLiteral("BUY"));
        QCOMPARE(panel.orderListTexts(), QStringList{"No records"});
    }

    void ordersTabsFilterAndCap() {
        QList<app::order_status::ActivityOrderRow> activity;
        for (int i = 0; i < 600; ++i) {
            app::order_status::ActivityOrderRow r;
            // Odd rows belong to c1 and even ones to C2, 300 each. The mixed case is there for the
            // client filter, which must not depend on it.
            r.clientCode = i % 2 ? QStringLiteral("c1") : QStringLiteral("C2");
            // Every third row, 200 of 600, has status 2, the status that tab 1 lists.
            r.status = i % 3 == 0 ? QStringLiteral("2") : QStringLiteral("0");
            r.symbol = QStringLiteral("OGDC");
            activity << r;
        }
        app::order_status::OutstandingOrderRow o;
        o.clientCode = QStringLiteral("C1");
        // The code that is typed has spaces and small letters and still finds the order of C1.
        QCOMPARE(detailedOrderCards(0, QStringLiteral(" c1 "), {o}, activity).size(), 1);
        QCOMPARE(detailedOrderCards(0, QStringLiteral("C2"), {o}, activity).size(), 0);
        // Without a client filter 600 rows qualify, and the list is cut to 500.
        QCOMPARE(detailedOrderCards(2, QString(), {o}, activity).size(), 500);
        // The filter runs before the cut. Had the first 500 rows been taken first, 250 of c1 would
        // be left instead of 300.
        QCOMPARE(detailedOrderCards(2, QStringLiteral("C1"), {o}, activity).size(), 300);
        // The same order holds for the status: 200 rows qualify among 600, but just 167 among the
        // first 500.
        QCOMPARE(detailedOrderCards(1, QString(), {o}, activity).size(), 200);
    }

    // The two handles keep the ticket column within 300..600 and the depth column 240..560.
    void columnHandlesClamp() {
        FakeResearch f;
        auto c = makeController(f);
        QCOMPARE(c->ticketColumnWidth(), 400.0);
        QCOMPARE(c->depthColumnWidth(), 330.0);
        // A positive distance is a drag to the right, which narrows the column: 400 - 500 lies
        // below the limit, so the width stops at 300.
        c->dragTicketHandle(500);
        QCOMPARE(c->ticketColumnWidth(), 300.0);
        // The next drag starts from the limited width and not from where the pointer would have
        // been: 300 + 900 is 1200, which is cut to 600.
        c->dragTicketHandle(-900);
        QCOMPARE(c->ticketColumnWidth(), 600.0);
        // The depth column follows the same rule with its own limits: 330 - 500 stops at 240, then
        // 240 + 900 stops at 560.
        c->dragDepthHandle(500);
        QCOMPARE(c->depthColumnWidth(), 240.0);
        c->dragDepthHandle(-900);
        QCOMPARE(c->depthColumnWidth(), 560.0);
    }

    // The two handles between the columns: 8 wide strips with the left-right resize cursor and
    // a thin rule down their middle (the strip around it stays bare); dragging the first one
    // right narrows the ticket column, dragging the second one left widens the depth column.
    void columnHandlesLookAndDrag() {
        TicketFixture t;
        DOrderController ticket(t.ports(), "buy", std::nullopt);
        FakeResearch f;
        auto company = makeController(f);
        ui::DetailedBuySellPanel::Details details;
        details.company = company.get();
        details.clock = &t.clock;
        ui::DetailedBuySellPanel panel(ticket, &t.symbols, details);
        // The frame is wide enough for the columns to get the widths they ask for; in a narrow one
        // the widths compared below could be squeezed.
        panel.resize(1300, 640);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        QWidget* handles[2] = {nullptr, nullptr};
        // The handles are found by their accessible names, so those texts must stay as they are
        // for this test to find them.
        for (QWidget* w : panel.findChildren<QWidget*>()) {
            if (w->accessibleName() == u"Resize the ticket column")
                handles[0] = w;
            if (w->accessibleName() == u"Resize the depth column")
                handles[1] = w;
        }
        for (QWidget* h : handles) {
            QVERIFY(h);
            QCOMPARE(h->width(), 8);
            QCOMPARE(h->cursor().shape(), Qt::SizeHorCursor);
            const QImage img = h->grab().toImage();
            // The leftmost pixel gives the bare ground. The pixel at 4 must differ from it, as the
            // rule runs there, and the last one at 7 must be bare again.
            const QColor ground = img.pixelColor(0, img.height() / 2);
            QVERIFY(img.pixelColor(4, img.height() / 2) != ground);
            QCOMPARE(img.pixelColor(7, img.height() / 2), ground);
        }
        const auto drag = [](QWidget* h, int dx) {
            const QPoint from(4, h->height() / 2);
            QTest::mousePress(h, Qt::LeftButton, {}, from);
            // The move event is built by hand so that it reports the left button as held, and it
            // is sent straight to the handle.
            QMouseEvent move(QEvent::MouseMove, QPointF(from + QPoint(dx, 0)),
                             QPointF(h->mapToGlobal(from + QPoint(dx, 0))), Qt::NoButton,
                             Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(h, &move);
            QTest::mouseRelease(h, Qt::LeftButton, {}, from + QPoint(dx, 0));
        };
        // 50 to the right takes the ticket column from 400 to 350. Both the controller's value and
        // the real width are checked, as the widget has to follow the controller.
        drag(handles[0], 50);
        QCOMPARE(company->ticketColumnWidth(), 350.0);
        QCOMPARE(panel.ticketColumn()->width(), 350);
        // 100 to the left takes the depth column from 330 to 430.
        drag(handles[1], -100);
        QCOMPARE(company->depthColumnWidth(), 430.0);
        QCOMPARE(panel.summaryColumn()->width(), 430);
    }

    // Between two candles replies the ticks of the symbol extend the newest bar, and after a
    // full bar length start a new one labelled with the time.
    void ticksExtendTheBars() {
        FakeResearch f;
        engine::FakeClock clock{QDateTime(QDate(2026, 1, 5), QTime(11, 30, 10))};
        // The ports are filled by hand because the age of a bar is measured on a clock, which
        // makeController does not set.
        DDetailedBuySellController::Ports p;
        p.sendChart = [&f](const QString& text) {
            f.charts << text;
            return true;
        };
        p.clock = &clock;
        DDetailedBuySellController c(std::move(p));
        // Without bars there is nothing to extend, and a tick does not start a series of its own.
        QVERIFY(!c.applyLastPriceToDetailedBars(QStringLiteral("10"))); // no bars yet
        c.requestDetailedCandles(QStringLiteral("ABC"));
        rs::ChartBarList bars;
        // The fields after the time are open, close, high and low: this bar opened at 10, closed
        // at 10.5 and ranged from 9.5 to 11.
        bars.bars << rs::CandleChartEntity{QStringLiteral("11:29"), "10", "10.5", "11", "9.5"};
        QVERIFY(c.takeChartBars(bars));
        QVERIFY(c.applyLastPriceToDetailedBars(QStringLiteral("12")));
        QCOMPARE(c.bars().bars.size(), 1);
        // The tick of 12 replaces the close and, being above 11, the high. The open, the low and
        // the time stay as they were.
        QCOMPARE(c.bars().bars[0], (rs::CandleChartEntity{"11:29", "10", "12", "12", "9.5"}));
        // A price of 0 or an unreadable one is refused, so it can't pull the low of the bar down.
        QVERIFY(!c.applyLastPriceToDetailedBars(QStringLiteral("0")));
        QVERIFY(!c.applyLastPriceToDetailedBars(QStringLiteral("abc")));
        // The first tick came at 11:30:10, so it is now 11:31:09. The clock minute has changed but
        // the bar is 59 seconds old, and the tick of 9 still belongs to it.
        clock.advance(59 * 1000);
        QVERIFY(c.applyLastPriceToDetailedBars(QStringLiteral("9")));
        QCOMPARE(c.bars().bars.size(), 1);
        QCOMPARE(c.bars().bars[0].low, QStringLiteral("9"));
        // The bar's length is one minute here and is counted from the first tick. At exactly 60
        // seconds the next tick opens a new bar whose open, close, high and low are all that
        // price.
        clock.advance(1000); // a whole minute after the first tick
        QVERIFY(c.applyLastPriceToDetailedBars(QStringLiteral("9.25")));
        QCOMPARE(c.bars().bars.size(), 2);
        QCOMPARE(c.bars().bars[1],
                 (rs::CandleChartEntity{"11:31", "9.25", "9.25", "9.25", "9.25"}));
        // A reload forgets where the bar began.
        c.requestDetailedCandles(QStringLiteral("ABC"));
        // With the start forgotten, the age of the next bar is counted from the first tick after
        // the new answer.
        QVERIFY(!c.barStartTime());
    }

    void chartLineAndMarkerRules_data() {
        QTest::addColumn<QStringList>("closes");
        QTest::addColumn<bool>("rises");
        // Below four bars the line counts as rising, even when the closes fall as they do here.
        QTest::newRow("three bars, falling") << QStringList{"12", "11", "10"} << true;
        QTest::newRow("four bars, falling") << QStringList{"12", "11", "10", "9"} << false;
        // From four bars on, the last close is compared with the first. 12 against 12 is level and
        // counts as rising; the dip to 10 in between does not matter.
        QTest::newRow("four bars, level") << QStringList{"12", "13", "10", "12"} << true;
        // When the first close can't be read, the line counts as rising.
        QTest::newRow("unreadable first") << QStringList{"x", "13", "10", "9"} << true;
    }
    void chartLineAndMarkerRules() {
        QFETCH(QStringList, closes);
        QTEST(detailedLineRises(closes), "rises");
        // The marker: only above 0, rising unless the change is below 0.
        QVERIFY(!detailedPriceMarker(QStringLiteral("0"), QStringLiteral("1")));
        QVERIFY(!detailedPriceMarker(QStringLiteral("abc"), QStringLiteral("1")));
        // A missing change still gives a marker, as the price alone decides whether there is one.
        QCOMPARE(detailedPriceMarker(QStringLiteral("12.5"), QString())->price, 12.5);
        QVERIFY(detailedPriceMarker(QStringLiteral("12.5"), QStringLiteral("0"))->rising);
        QVERIFY(!detailedPriceMarker(QStringLiteral("12.5"), QStringLiteral("-0.01"))->rising);
    }

    // The window's chart: bars draw in over 1500 ms, the line takes the down colour when four
    // bars or more fall, and the marker shows the ticket's last price in the colour of its
    // change. Closing the window gives the chart server's replies back.
    void chartDrawsInWithTheTicketsMarker() {
        TicketFixture t;
        DOrderController ticket(t.ports(), "buy", std::nullopt);
        FakeResearch f;
        int released = 0;
        DDetailedBuySellController::Ports p;
        p.sendChart = [&f](const QString& text) {
            f.charts << text;
            return true;
        };
        // Counts how often the chart connection is given back, which has to happen when the window
        // closes and not before.
        p.releaseChart = [&released] { ++released; };
        p.clock = &t.clock;
        DDetailedBuySellController company(std::move(p));
        ui::DetailedBuySellPanel::Details details;
        details.company = &company;
        details.clock = &t.clock;
        // The panel is held by a pointer so that the test can close it partway and then look at
        // the controller.
        auto panel = std::make_unique<ui::DetailedBuySellPanel>(ticket, &t.symbols, details);
        panel->resize(1100, 640);
        panel->show();
        QVERIFY(QTest::qWaitForWindowExposed(panel.get()));
        ticket.setScripText(QStringLiteral("ABC"));
        ticket.onOrderTicketSymbolChanged();
        OrderFormQuote q;
        q.marketCode = QStringLiteral("REG");
        q.symbolCode = QStringLiteral("ABC");
        q.lastTradePrice = QStringLiteral("10.25");
        q.netChange = QStringLiteral("-0.75");
        // The quote supplies the price and the change for the marker. The bars come from the chart
        // answer, so the two can differ.
        ticket.applySubscriptionReply(q);
        settle();
        QCOMPARE(company.chartSymbol(), QStringLiteral("ABC"));
        QCOMPARE(company.chartType(), 1); // a line at first
        // Five closes fall from 12 to 10. That is four bars or more with the last below the first,
        // so the line has to take the falling colour.
        rs::ChartBarList bars;
        for (const char* close : {"12", "11.5", "11", "10.5", "10"})
            bars.bars << rs::CandleChartEntity{QStringLiteral("10:00"), "12", close, "12", "9"};
        // Each bar gets a time of its own, from 10:00 to 10:04, after being filled with the same
        // one above.
        for (int i = 0; i < bars.bars.size(); ++i)
            bars.bars[i].dateTime = QStringLiteral("10:0%1").arg(i);
        QVERIFY(company.takeChartBars(bars));
        app::ui_kit::ui::PriceChart* chart = panel->chartView()->area()->chart();
        QVERIFY(chart);
        // The drawing-in runs on the fixture's clock. While that clock stands still the progress
        // stays at 0, however long the test itself takes.
        QCOMPARE(chart->introProgress(), 0.0);
        t.clock.advance(ui::DetailedChartView::kIntroMs);
        QCOMPARE(chart->introProgress(), 1.0);
        const auto colours = app::ui_kit::ui::ThemeColors::of(panel.get());
        QCOMPARE(chart->lineColour(), colours.falling());
        // The tag shows the ticket's 10.25 and not the last bar's close, which is 10.
        QCOMPARE(chart->priceTagText(), QStringLiteral("10.25"));
        QCOMPARE(chart->priceTagColour(), colours.falling());
        // A change of 0 is not below 0, so the marker turns to the rising colour without new bars.
        q.netChange = QStringLiteral("0");
        ticket.applySubscriptionReply(q);
        settle();
        QCOMPARE(chart->priceTagColour(), colours.rising());
        chart->repaint();
        // The tag has a position once the chart has been painted, so the test asks for a repaint
        // and waits for the result.
        QTRY_VERIFY(chart->tagPosition().has_value());
#ifdef VELMORA_TEST_GRAB_DIR
        QDir().mkpath(VELMORA_TEST_GRAB_DIR);
        panel->grab().save(QStringLiteral(VELMORA_TEST_GRAB_DIR "/detailed_chart.png"));
#endif
        // A tick extends the bars without drawing them in again.
        company.applyLastPriceToDetailedBars(QStringLiteral("10.5"));
        QCOMPARE(chart->introProgress(), 1.0);
        QCOMPARE(released, 0);
        panel.reset();
        // Exactly one release. Closing also clears the charted symbol, so the controller no longer
        // belongs to a window that is gone.
        QCOMPARE(released, 1);
        QVERIFY(company.chartSymbol().isEmpty());
    }

    void overviewColumnCharts_data() {
        QTest::addColumn<QStringList>("profit");
        QTest::addColumn<QStringList>("dividend");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QList<int>>("profitLosses"); // columns drawn red
        QTest::addColumn<int>("dividendColumns");     // -1: no dividend chart
        // Column 0 is the loss of -12.5. Of the three dividends the text "0" is dropped while
        // "0.00" and 2.5 stay, which leaves two columns.
        QTest::newRow("profit and dividend")
            << QStringList{"-12.5", "12.5"} << QStringList{"0", "0.00", "2.5"}
            << QStringList{"Annual Profit", "Dividend"} << QList<int>{0} << 2;
        // Every year pays "0", so no column is left; the title changes to "No Dividend" and there
        // is no chart.
        QTest::newRow("no dividend paid")
            << QStringList{"5", "7"} << QStringList{"0", "0"}
            << QStringList{"Annual Profit", "No Dividend"} << QList<int>{} << -1;
        // Without profit values the fake sends no such row, and the Overview shows neither the
        // chart nor its title. The negative dividend stays in as a column.
        QTest::newRow("no profit series") << QStringList{} << QStringList{"1", "-0.5"}
                                          << QStringList{"Dividend"} << QList<int>{} << 2;
    }
    // The Overview draws "Annual Profit" and the paying years of the dividend as column charts
    // 400 high (a year paying "0" is left out, "0.00" stays as a flat column); a value with "-"
    // is a red column. The columns grow in and stand whole at the end.
    void overviewColumnCharts() {
        QFETCH(QStringList, profit);
        QFETCH(QStringList, dividend);
        QFETCH(QStringList, titles);
        QFETCH(QList<int>, profitLosses);
        QFETCH(int, dividendColumns);
        FakeResearch f;
        f.profit = profit;
        f.dividend = dividend;
        auto c = makeController(f);
        engine::FakeClock clock;
        ui::DetailedCompanyTabs tabs(*c, detailedCompanyTabNames(QStringLiteral("L3")), {}, false);
        // The clock is set before the data are loaded, so that the growth of the columns runs on
        // it from the start.
        tabs.setClock(clock);
        tabs.resize(600, 900);
        tabs.show();
        c->loadDetailedCompanyData(QStringLiteral("ABC"));
        settle();
        ui::CompanyTabPanel* overview = tabs.panel(QStringLiteral("Overview"));
        const QStringList shown = overview->shownTexts();
        for (const QString& title : titles)
            QVERIFY2(shown.contains(title), qPrintable(title));
        namespace kit = app::ui_kit::ui;
        kit::SeriesColumnChart* profitChart = nullptr;
        kit::SeriesColumnChart* dividendChart = nullptr;
        // The charts are told apart by their accessible name; one that is not named "Annual
        // Profit" is taken for the dividend.
        for (auto* chart : overview->findChildren<kit::SeriesColumnChart*>()) {
            QCOMPARE(chart->height(), ui::CompanyTabPanel::kSeriesChartHeight);
            (chart->accessibleName() == u"Annual Profit" ? profitChart : dividendChart) = chart;
        }
        QCOMPARE(profitChart != nullptr, !profit.isEmpty());
        QCOMPARE(dividendChart ? dividendChart->columnCount() : -1, dividendColumns);
        const auto colours = kit::ThemeColors::of(overview);
        if (profitChart) {
            QCOMPARE(profitChart->columnCount(), int(profit.size()));
            for (int i = 0; i < profit.size(); ++i) {
                // The years have to match the periods the fake counted up from 2021.
                QCOMPARE(profitChart->columnLabel(i), QString::number(2021 + i));
                QCOMPARE(profitChart->columnColour(i),
                         profitLosses.contains(i) ? colours.falling() : colours.rising());
            }
        }
        // The colours are checked through the column's own text and not through the test row,
        // because years left out shift the column positions.
        if (dividendChart)
            for (int i = 0; i < dividendChart->columnCount(); ++i)
                QCOMPARE(dividendChart->columnColour(i),
                         dividendChart->columnValueText(i).contains(u'-') ? colours.falling()
                                                                          : colours.rising());
        clock.advance(kit::SeriesColumnChart::kGrowMs);
        for (auto* chart : overview->findChildren<kit::SeriesColumnChart*>()) {
            QCOMPARE(chart->growth(), 1.0);
            // At full growth a column has a height exactly when its value is not 0. This holds for
            // losses as well, and the "0.00" column stays flat.
            for (int i = 0; i < chart->columnCount(); ++i)
                QCOMPARE(chart->columnRect(i).height() > 0, chart->columnValue(i) != 0);
        }
#ifdef VELMORA_TEST_GRAB_DIR
        QDir().mkpath(VELMORA_TEST_GRAB_DIR);
        tabs.grab().save(QStringLiteral(VELMORA_TEST_GRAB_DIR "/detailed_overview_%1.png")
                             .arg(QTest::currentDataTag())
                             .replace(' ', '_'));
#endif
    }

    void companyTabsByLevel_data() {
        QTest::addColumn<QString>("level");
        QTest::addColumn<int>("tabs");
        // The numbers of tabs are seven for L3 and four for LP5; a level that is not known still
        // gets one tab.
        QTest::newRow("L3") << "L3" << 7;
        QTest::newRow("LP5") << "LP5" << 4;
        QTest::newRow("LX") << "LX" << 1;
    }
    void companyTabsByLevel() {
        QFETCH(QString, level);
        QTEST(int(detailedCompanyTabNames(level).size()), "tabs");
        FakeResearch f;
        f.level = level;
        auto c = makeController(f);
        // The last argument tells the tabs whether they serve LP5, so it has to agree with the
        // level the names were made for.
        ui::DetailedCompanyTabs tabs(*c, detailedCompanyTabNames(level), {}, level == u"LP5");
        QTEST(int(tabs.tabNames().size()), "tabs");
        // Nothing loaded: every tab says so.
        for (const QString& name : tabs.tabNames())
            QCOMPARE(tabs.panel(name)->placeholderText(), QStringLiteral("No data available"));
    }

    // While a new symbol's company data load, an empty tab shows the kit's 40 px spinner and no
    // text; once loading has ended, a tab still empty says "No data available".
    void placeholderSpinsWhileLoading() {
        FakeResearch f;
        auto c = makeController(f);
        // The tabs are built before the load starts, so the placeholder has to follow the
        // controller's change of state.
        ui::DetailedCompanyTabs tabs(*c, detailedCompanyTabNames(QStringLiteral("L3")), {}, false);
        f.gate.closed = true;
        c->loadDetailedCompanyData(QStringLiteral("ABC"));
        settle();
        QVERIFY(c->isLoading());
        ui::CompanyTabPanel* news = tabs.panel(QStringLiteral("News"));
        QVERIFY(news->showsPlaceholder());
        auto* placeholder = news->findChild<ui::CompanyPanelPlaceholder*>();
        QVERIFY(placeholder);
        QWidget* spinner = placeholder->spinner();
        QVERIFY(spinner);
        // The class is checked by its full name, namespace included, so renaming or moving the
        // spinner breaks this line.
        QVERIFY(spinner->inherits("app::ui_kit::ui::Spinner"));
        QCOMPARE(spinner->size(), QSize(40, 40));
        // Spinner and text exclude each other: the text is empty while loading, and the spinner is
        // gone once the text appears.
        QCOMPARE(news->placeholderText(), QString());
        f.gate.open(); // the news reply is refused: the tab stays empty
        settle();
        QVERIFY(!c->isLoading());
        QVERIFY(news->showsPlaceholder());
        QCOMPARE(news->placeholderText(), QStringLiteral("No data available"));
        QVERIFY(!placeholder->spinner());
    }

    // The Technical tab reads a fixed reply: pivot points, six indicators, seven averages.
    void technicalRatingsFromAFixedReply() {
        // Each entry has a name, its parameters and its values. Both lists can be empty, as for
        // volt, and the mixed "SMA" and "sma" show that the case of the name does not matter.
        QList<rs::TechnicalIndicator> list{{"rsi", {"14"}, {"30"}},   {"macd", {"12"}, {"-0.4"}},
                                           {"stoch", {"9"}, {"78"}},  {"roc", {}, {"70"}},
                                           {"cci", {}, {"50"}},       {"volt", {}, {}},
                                           {"SMA", {"5"}, {"101.5"}}, {"sma", {"10"}, {"99"}},
                                           {"sma", {"20"}, {"100"}},  {"sma", {"100"}, {"1234.5"}}};
        const auto names = [](const QList<rs::TechnicalRatingRow>& rows) {
            QStringList out;
            for (const auto& r : rows)
                out << r.label + u'=' + r.value + u'=' + r.rating;
            return out;
        };
        // The limits belong to the outer ratings: an RSI of exactly 30 is oversold and a ROC of
        // exactly 70 is overbought. MACD goes by its sign, so -0.4 is bearish. VOLT has no value
        // and is read as 0.
        QCOMPARE(names(rs::technicalIndicatorRows(list)),
                 (QStringList{"RSI=30.00=Oversold", "MACD(12)=-0.40=Bearish",
                              "STOCH(9)=78.00=Overbought", "ROC=70.00=Overbought",
                              "CCI=50.00=Neutral", "VOLT=0.00=Oversold"}));
        // The seven periods are fixed, and one missing from the reply is shown as 0.00. Each
        // average is compared with the price of 100: above it is overbought, below it oversold,
        // equal neutral. A missing one therefore reads as oversold.
        QCOMPARE(names(rs::movingAverageRows(list, QStringLiteral("100"))),
                 (QStringList{"SMA5=101.50=Overbought", "SMA10=99.00=Oversold",
                              "SMA15=0.00=Oversold", "SMA20=100.00=Neutral", "SMA25=0.00=Oversold",
                              "SMA50=0.00=Oversold", "SMA100=1,234.50=Overbought"}));
        rs::PivotPoints p;
        p.pp = QStringLiteral("1000");
        // The pivot itself is the fourth row and has no rating, unlike the indicators and the
        // averages.
        QCOMPARE(rs::pivotPointRows(p).at(3),
                 (rs::TechnicalRatingRow{"Pivot Point", "1,000.00", {}}));
    }

    void summaryColumn() {
        TicketFixture t;
        DOrderController ticket(t.ports(), "buy", std::nullopt);
        ui::DetailedSummaryColumn column(ticket, nullptr, {});
        QVERIFY(column.showsPrompt());
        OrderFormQuote q;
        q.marketCode = QStringLiteral("REG");
        q.symbolCode = QStringLiteral("ABC");
        q.lastTradePrice = QStringLiteral("12.5");
        q.highPrice = QStringLiteral("13");
        // A volume of zero is treated like a missing one, so the line reads "Agg Buy -". The
        // opening price is never set in this quote and also shows "-".
        q.aggregateBuyVol = QStringLiteral("0.00");
        q.aggregateSellPrice = QStringLiteral("12.6");
        q.aggregateSellVol = QStringLiteral("1500");
        q.bidPrice = QStringLiteral("12.4");
        q.bidVolume = QStringLiteral("200");
        ticket.applySubscriptionReply(q);
        QVERIFY(!column.showsPrompt());
        const QStringList shown = column.figureTexts();
        QVERIFY(shown.contains(QStringLiteral("HIGH 13.00")));
        QVERIFY(shown.contains(QStringLiteral("OPEN -")));
        QVERIFY(shown.contains(QStringLiteral("Agg Buy -")));
        QVERIFY(shown.contains(QStringLiteral("Agg Sell 12.60 \u00d7 1,500")));
        QVERIFY(shown.contains(QStringLiteral("Bid 12.40 \u00d7 200")));
        // Figures without a value still take up their place, so the number of texts does not
        // depend on what the quote contains.
        QCOMPARE(shown.size(), 15);
        // No change text: the last price in the normal text colour.
        QCOMPARE(column.lastPriceLabel()->palette().color(QPalette::WindowText),
                 app::ui_kit::ui::ThemeColors::of(&column).text);
    }

    // In a frame smaller than the columns need nothing is drawn over anything else: the chart
    // box (with its time axis) ends above the company tabs, the ticket before the summary.
    void smallFrameOverlapsNothing_data() {
        QTest::addColumn<QSize>("size");
        // The small frame has less room than the columns ask for, and the wide one checks the same
        // order where there is enough.
        QTest::newRow("small") << QSize(700, 420);
        QTest::newRow("wide") << QSize(1500, 900);
    }
    void smallFrameOverlapsNothing() {
        QFETCH(QSize, size);
        TicketFixture t;
        DOrderController ticket(t.ports(), "buy", std::nullopt);
        FakeResearch f;
        auto company = makeController(f);
        DepthPanelFeed depth([](const QString&) { return true; });
        ui::DetailedBuySellPanel::Details details;
        details.company = company.get();
        details.depth = &depth;
        details.clock = &t.clock;
        details.userLevel = QStringLiteral("L3");
        ui::DetailedBuySellPanel panel(ticket, &t.symbols, details);
        panel.resize(size);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        ticket.setScripText(QStringLiteral("ABC"));
        ticket.onOrderTicketSymbolChanged();
        settle();
        // Pending layout requests are delivered now, to every widget, because the positions read
        // below are right only after the layouts have run.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        // The widgets have different parents, so their rectangles are brought into the panel's
        // coordinates before they are compared.
        const auto rectIn = [&panel](QWidget* w) {
            return QRect(w->mapTo(&panel, QPoint()), w->size());
        };
        // QRect counts its last pixel as bottom and right, so a strict comparison still lets two
        // neighbours touch without overlapping.
        QVERIFY(rectIn(panel.chartView()).bottom() < rectIn(panel.companyTabs()).top());
        QVERIFY(rectIn(panel.ticketColumn()).right() < rectIn(panel.summaryColumn()).left());
        QVERIFY(rectIn(panel.companyTabs()).right() < rectIn(panel.ticketColumn()).left());
        QVERIFY(rectIn(panel.depthView()).bottom() < rectIn(panel.byPriceView()).top());
    }

    // At the narrowest and the default column widths, in a small frame, the ticket form fits
    // its column (nothing scrolls sideways) and the tables' headings are shown whole.
    void narrowColumnsShowEverythingWhole_data() {
        QTest::addColumn<double>("ticketWidth");
        QTest::addColumn<double>("depthWidth");
        QTest::newRow("narrowest")
            << DDetailedBuySellController::kTicketMin << DDetailedBuySellController::kDepthMin;
        QTest::newRow("default") << DDetailedBuySellController::kTicketWidth
                                 << DDetailedBuySellController::kDepthWidth;
    }
    void narrowColumnsShowEverythingWhole() {
        QFETCH(double, ticketWidth);
        QFETCH(double, depthWidth);
        TicketFixture t;
        DOrderController ticket(t.ports(), "buy", std::nullopt);
        FakeResearch f;
        auto company = makeController(f);
        // The distance is the starting width less the wanted one: 400 - 300 is a drag of 100 to
        // the right and gives 300. For the default row it is 0. The drags come before the panel is
        // built, so it opens with these widths.
        company->dragTicketHandle(DDetailedBuySellController::kTicketWidth - ticketWidth);
        company->dragDepthHandle(DDetailedBuySellController::kDepthWidth - depthWidth);
        DepthPanelFeed depth([](const QString&) { return true; });
        ui::DetailedBuySellPanel::Details details;
        details.company = company.get();
        details.depth = &depth;
        details.clock = &t.clock;
        details.userLevel = QStringLiteral("L3");
        ui::DetailedBuySellPanel panel(ticket, &t.symbols, details);
        panel.resize(900, 560);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        ticket.setScripText(QStringLiteral("ABC"));
        ticket.onOrderTicketSymbolChanged();
        settle();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCOMPARE(panel.ticketColumn()->width(), int(ticketWidth));

        QScrollArea* form = nullptr;
        for (auto* a : panel.findChildren<QScrollArea*>())
            if (a->accessibleName() == u"Order form")
                form = a;
        QVERIFY(form);
        // A maximum of 0 means the form has nothing to scroll sideways.
        QCOMPARE(form->horizontalScrollBar()->maximum(), 0);
        // The scroll range alone would miss a form that was pressed below its smallest size, so
        // the width is checked against the minimum as well.
        QVERIFY(form->widget()->width() >= form->widget()->minimumSizeHint().width());

        // Tables in tabs that are not shown are passed over, as their columns need not have been
        // laid out.
        for (auto* table : panel.findChildren<QTableWidget*>()) {
            if (!table->isVisibleTo(&panel))
                continue;
            QHeaderView* head = table->horizontalHeader();
            for (int c = 0; c < table->columnCount(); ++c) {
                const QString text = table->horizontalHeaderItem(c)
                                         ? table->horizontalHeaderItem(c)->text()
                                         : QString();
                // A heading needs the width of its text plus the style's margin on both sides; a
                // narrower column would cut it. Hidden columns are let through.
                const int room = head->fontMetrics().horizontalAdvance(text) +
                                 2 * head->style()->pixelMetric(QStyle::PM_HeaderMargin);
                QVERIFY2(head->isSectionHidden(c) || head->sectionSize(c) >= room,
                         qPrintable(table->accessibleName() + u'/' + text));
            }
        }
        // The company figures stand whole beside their names: their tab does not scroll sideways.
        for (auto* area : panel.companyTabs()->findChildren<QScrollArea*>())
            if (area->isVisibleTo(&panel))
                QVERIFY2(area->horizontalScrollBar()->maximum() == 0,
                         qPrintable(area->accessibleName()));
#ifdef VELMORA_TEST_GRAB_DIR
        QDir().mkpath(VELMORA_TEST_GRAB_DIR);
        panel.grab().save(QStringLiteral(VELMORA_TEST_GRAB_DIR "/detailed_narrow_%1.png")
                              .arg(QTest::currentDataTag()));
#endif
    }

    // Five sides in a 380-wide panel: every label is shown whole.
    void sideButtonsFitANarrowPanel() {
        TicketFixture t;
        DOrderController ticket(t.ports(), "buy", std::nullopt);
        ui::DetailedBuySellPanel panel(ticket, &t.symbols);
        panel.resize(380, 620);
        panel.show();
        // The five sides are never shown together: BUY brings two buttons and SELL three, so both
        // halves have to be tried.
        for (const char* side : {"BUY", "SELL"}) {
            ticket.applyOrderTicketSide(QString::fromLatin1(side));
            // The new buttons get their sizes in a posted layout request, which has to run before
            // they are measured.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            for (auto* b : panel.sideButtons()) {
                // A button at least as wide as its size hint shows its label uncut. The check
                // after it makes sure that the button does not reach beyond the panel.
                QVERIFY2(b->width() >= b->sizeHint().width(), qPrintable(b->text()));
                const QRect r(b->mapTo(&panel, QPoint()), b->size());
                QVERIFY2(panel.rect().contains(r), qPrintable(b->text()));
            }
        }
    }
};

// Supplies the main function with a QApplication and runs the slots. The .moc file is included
// after it because the class with Q_OBJECT is defined in a source file and its generated code has
// to see that definition.
QTEST_MAIN(TestDetailedWindow)
#include "test_detailed_window.moc"
