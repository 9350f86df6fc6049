#include "app/connections/socket_messages.h"
#include "app/portfolio/liquidation_terms.h"
#include "app/portfolio/portfolio_page_controller.h"
#include "app/portfolio/portfolio_repositories.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QtTest>
#include <qcoro/qcorosignal.h>

using namespace app::portfolio;
namespace sm = app::connections::socket_messages;

namespace {

PortfolioOpenPositionEntity position(const char* symbol) {
    PortfolioOpenPositionEntity p;
    p.symbol = QString::fromLatin1(symbol);
    p.market = QStringLiteral("REG");
    return p;
}

// Lets a held summary reply go.
class Gate : public QObject {
    Q_OBJECT
Q_SIGNALS:
    void opened();
};

// Answers at once with the positions it holds for each report path; a held summary answers
// only when its gate opens.
class ScriptedService final : public PortfolioService {
public:
    Gate summaryGate;
    bool holdSummary = false;
    QStringList paths;
    QList<PortfolioOpenPositionEntity> open{position("OGDC"), position("FUTX"), position("OGDC")};
    QList<PortfolioOpenPositionEntity> collateral{position("FUTX"), position("HBL")};
    bool fail = false;

    QCoro::Task<AccountSummaryResponse>
    fetchAccountSummary(app::core::ApiRequestParams p) override {
        paths << p.path;
        if (holdSummary)
            co_await qCoro(&summaryGate, &Gate::opened);
        AccountSummaryResponse r;
        r.success = true;
        r.data.netWorth = QStringLiteral("1000.0");
        co_return r;
    }
    QCoro::Task<PortfolioPositionsResult>
    getAccountPositionReport(app::core::ApiRequestParams p) override {
        paths << p.path + QLatin1Char(' ') + p.body->value("clientCode").toString();
        if (fail)
            throw std::runtime_error("Portfolio refused");
        PortfolioPositionsResult r;
        r.success = true;
        r.positions = p.path == QLatin1String("/open") ? open : collateral;
        co_return r;
    }
    // One row per market type asked for, named after it; a text in allocationMsg refuses.
    QString allocationMsg;
    bool allocationFail = false;
    QCoro::Task<AssetAllocationResult>
    fetchAssetAllocation(app::core::ApiRequestParams p) override {
        const QString market = p.body->value("mktType").toString();
        paths << p.path + QLatin1Char(' ') + p.body->value("clientCode").toString() +
                     QLatin1Char(' ') + market;
        if (allocationFail)
            throw std::runtime_error("Assets refused");
        AssetAllocationResult r;
        r.success = allocationMsg.isEmpty();
        r.msg = allocationMsg;
        if (r.success)
            r.rows.append(AssetAllocationRow{market + QStringLiteral("X"), market,
                                             QStringLiteral("10.0"), QStringLiteral("12.0"),
                                             QStringLiteral("2.0"), QStringLiteral("100.0")});
        co_return r;
    }
};

struct PageFixture {
    std::shared_ptr<ScriptedService> service = std::make_shared<ScriptedService>();
    QStringList feed, toasts, logs;
    bool online = true;
    bool overlay = false;
    PortfolioPageController page{deps()};

    PortfolioPageController::Deps deps() {
        PortfolioPageController::Deps d;
        d.service = service;
        d.summaryPath = QStringLiteral("/summary");
        d.openPositionsPath = QStringLiteral("/open");
        d.collateralPath = QStringLiteral("/collateral");
        d.assetsPath = QStringLiteral("/assets");
        d.log = [this](const QString& t) { logs << t; };
        d.isOnline = [this] { return online; };
        d.isOwnAccount = [](const QString& c) { return c == QLatin1String("CUST01"); };
        d.isFutureSymbol = [](const QString& s) { return s == QLatin1String("FUTX"); };
        d.sendOnFeedServer = [this](const QString& t) { feed << t; };
        d.toast = [this](const QString& t) { toasts << t; };
        d.showLoading = [this](bool on) { overlay = on; };
        return d;
    }
};

} // namespace

class TestPortfolioPageController : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The route's tab picks the first report; its symbols are subscribed once each, holdings
    // always as regular-market keys.
    void startsOnTheRoutesTab_data() {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("keys");
        QTest::newRow("open positions")
            << 0 << "/open CUST01" << QStringList{"REG_OGDC", "FUT_FUTX"};
        QTest::newRow("holdings") << 1 << "/collateral CUST01"
                                  << QStringList{"REG_FUTX", "REG_HBL"};
    }
    void startsOnTheRoutesTab() {
        QFETCH(int, tab);
        QFETCH(QString, path);
        QFETCH(QStringList, keys);
        PageFixture f;
        f.page.startPortfolioPage(tab, QStringLiteral("cust01"));
        f.page.reloadPortfolioPage();
        QCOMPARE(f.service->paths, (QStringList{"/summary", path}));
        QCOMPARE(f.feed, QStringList{sm::subscribeMarketFeed2(keys)});
        QCOMPARE(f.page.shownFeedKeys(), keys);
        QCOMPARE(f.page.shownPositions().positions.size(), tab == 0 ? 3 : 2);
        QCOMPARE(f.page.summary().data.netWorth, QStringLiteral("1000.0"));
        QVERIFY(!f.overlay);
    }

    // Opened without an account (several accounts, no default) the page asks nothing and says
    // nothing; the user's Get with the field still empty is told why.
    void openingWithoutAnAccountWaitsQuietly_data() {
        QTest::addColumn<int>("tab");
        QTest::newRow("open positions") << 0;
        QTest::newRow("holdings") << 1;
    }
    void openingWithoutAnAccountWaitsQuietly() {
        QFETCH(int, tab);
        PageFixture f;
        f.page.startPortfolioPage(tab, QString());
        QCoro::waitFor(f.page.reloadPortfolioPage());
        QVERIFY(f.service->paths.isEmpty());
        QCOMPARE(f.toasts, QStringList{});
        QVERIFY(!f.overlay);
        f.page.refreshPortfolioFromAccountRow();
        QCOMPARE(f.toasts, QStringList{"Account Number is required."});
        // Once an account is typed, Get loads the tab the page opened on.
        f.page.accountInput = QStringLiteral("CUST01");
        f.page.refreshPortfolioFromAccountRow();
        QCOMPARE(f.service->paths.last(),
                 tab == 0 ? QStringLiteral("/open CUST01") : QStringLiteral("/collateral CUST01"));
    }

    // Tapping the shown tab asks nothing; "Get" always asks for the shown tab's list again.
    void tabsAndGet() {
        PageFixture f;
        f.page.startPortfolioPage(0, QStringLiteral("CUST01"));
        f.page.reloadPortfolioPage();
        f.service->paths.clear();
        f.page.selectPortfolioPositionsTab(0);
        QVERIFY(f.service->paths.isEmpty());
        f.page.refreshPortfolioFromAccountRow();
        QCOMPARE(f.service->paths, (QStringList{"/summary", "/open CUST01"}));
        f.page.selectPortfolioPositionsTab(1);
        QCOMPARE(f.service->paths.last(), QStringLiteral("/collateral CUST01"));
        QCOMPARE(f.page.positionsTab(), 1);
    }

    // "Get" pressed while the opening load still waits for its summary asks for the shown
    // tab's list; the opening load then asks nothing more.
    void getRightAfterOpening_data() {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("path");
        QTest::newRow("open positions") << 0 << "/open CUST01";
        QTest::newRow("holdings") << 1 << "/collateral CUST01";
    }
    void getRightAfterOpening() {
        QFETCH(int, tab);
        QFETCH(QString, path);
        PageFixture f;
        f.service->holdSummary = true;
        f.page.startPortfolioPage(tab, QStringLiteral("CUST01"));
        f.page.reloadPortfolioPage();
        f.page.refreshPortfolioFromAccountRow();
        QCOMPARE(f.service->paths, (QStringList{"/summary", "/summary", path}));
        QCOMPARE(f.page.shownPositions().positions.size(), tab == 0 ? 3 : 2);
        Q_EMIT f.service->summaryGate.opened();
        QCOMPARE(f.service->paths, (QStringList{"/summary", "/summary", path}));
        f.page.selectPortfolioPositionsTab(1 - tab);
        QCOMPARE(f.service->paths.size(), 4);
    }

    // Offline nothing is asked or said; a missing or foreign account stops the lists with
    // a toast and the summary silently; a failure keeps the old list.
    void guardsAndFailures() {
        PageFixture f;
        f.online = false;
        f.page.startPortfolioPage(0, QStringLiteral("CUST01"));
        f.page.reloadPortfolioPage();
        QVERIFY(f.service->paths.isEmpty());
        QVERIFY(f.toasts.isEmpty());

        f.online = true;
        f.page.accountInput = QStringLiteral("OTHER9");
        f.page.refreshPortfolioFromAccountRow();
        QVERIFY(f.service->paths.isEmpty());
        QCOMPARE(f.toasts, QStringList{"Account Number is required."});

        f.page.accountInput = QStringLiteral("CUST01");
        f.page.refreshPortfolioFromAccountRow();
        QCOMPARE(f.page.openPositions().positions.size(), 3);
        f.service->fail = true;
        f.page.refreshPortfolioFromAccountRow();
        QCOMPARE(f.toasts.last(), QStringLiteral("OpenPosition Portfolio refused"));
        QCOMPARE(f.page.openPositions().positions.size(), 3);
        QVERIFY(!f.overlay);
    }

    // The graphic view asks for the allocation of the shown tab: "LEV" or "FUT" by the allocation
    // tab on the open positions, "REG" on the holdings; it asks for no position list. Back in the
    // list view only a tab whose list was not the last one loaded is asked for.
    void graphicViewLoads_data() {
        QTest::addColumn<int>("startTab");
        QTest::addColumn<QString>("step");
        QTest::addColumn<QStringList>("asked");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("back");
        QTest::newRow("open positions")
            << 0 << "" << QStringList{"/assets CUST01 LEV"} << "Margin Trading" << QStringList{};
        QTest::newRow("holdings") << 1 << "" << QStringList{"/assets CUST01 REG"}
                                  << "Equity Holdings" << QStringList{};
        QTest::newRow("future tab")
            << 0 << "future" << QStringList{"/assets CUST01 LEV", "/assets CUST01 FUT"}
            << "MTS/MFS Details" << QStringList{};
        QTest::newRow("same allocation tab")
            << 0 << "lev" << QStringList{"/assets CUST01 LEV"} << "Margin Trading" << QStringList{};
        QTest::newRow("to holdings")
            << 0 << "holdings" << QStringList{"/assets CUST01 LEV", "/assets CUST01 REG"}
            << "Equity Holdings" << QStringList{"/collateral CUST01"};
        QTest::newRow("get") << 1 << "get"
                             << QStringList{"/assets CUST01 REG", "/summary", "/assets CUST01 REG"}
                             << "Equity Holdings" << QStringList{};
    }
    void graphicViewLoads() {
        QFETCH(int, startTab);
        QFETCH(QString, step);
        QFETCH(QStringList, asked);
        QFETCH(QString, title);
        QFETCH(QStringList, back);
        PageFixture f;
        f.page.startPortfolioPage(startTab, QStringLiteral("CUST01"));
        f.page.reloadPortfolioPage();
        f.service->paths.clear();
        QSignalSpy views(&f.page, &PortfolioPageController::updated);
        f.page.setPortfolioGraphicView(1);
        QCOMPARE(f.page.graphicView(), 1);
        QVERIFY(views.first().first().toStringList().contains(u"PortfolioPageGraphicViewToggle"));
        if (step == u"future")
            f.page.onAllocationTabChanged(PortfolioPageController::FutureTab);
        else if (step == u"lev")
            f.page.onAllocationTabChanged(PortfolioPageController::LeverageTab);
        else if (step == u"holdings")
            f.page.selectPortfolioPositionsTab(PortfolioPageController::Holdings);
        else if (step == u"get")
            f.page.refreshPortfolioFromAccountRow();
        QCOMPARE(f.service->paths, asked);
        QCOMPARE(PortfolioPageController::allocationTitle(f.page.currentAllocationKind()), title);
        QVERIFY(!f.overlay);
        f.service->paths.clear();
        f.page.setPortfolioGraphicView(0);
        QCOMPARE(f.page.graphicView(), 0);
        QCOMPARE(f.service->paths, back);
    }

    // A change notification of the allocation tabs empties the block at once, even when it
    // asks nothing; the new rows come with the reply.
    void allocationTabEmptiesTheBlock() {
        PageFixture f;
        f.page.startPortfolioPage(0, QStringLiteral("CUST01"));
        f.page.setPortfolioGraphicView(1);
        QCOMPARE(f.page.allocation().rows.size(), 1);
        QSignalSpy views(&f.page, &PortfolioPageController::updated);
        f.page.onAllocationTabChanged(PortfolioPageController::LeverageTab);
        QVERIFY(f.page.allocation().rows.isEmpty());
        QCOMPARE(views.first().first().toStringList(), QStringList{"PortfolioAssetsDetails"});
        f.page.onAllocationTabChanged(PortfolioPageController::FutureTab);
        QCOMPARE(f.page.allocation().rows.first().symbol, QStringLiteral("FUTX"));
    }

    // Refusals and failures of the allocation keep the last rows and say why.
    void allocationFailures_data() {
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("msg");
        QTest::addColumn<bool>("fail");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<QString>("log");
        QTest::newRow("refused") << "CUST01"
                                 << "no data" << false << "ClientAssetsDetails no data"
                                 << "";
        QTest::newRow("failed") << "CUST01"
                                << "" << true << "ClientAssetsDetails Assets refused"
                                << "ClientAssetsDetailsController Assets refused";
        QTest::newRow("empty account") << " "
                                       << "" << false << "Account Number is required."
                                       << "";
        QTest::newRow("foreign account") << "OTHER9"
                                         << "" << false << "Account Number is required."
                                         << "";
    }
    void allocationFailures() {
        QFETCH(QString, account);
        QFETCH(QString, msg);
        QFETCH(bool, fail);
        QFETCH(QString, toast);
        QFETCH(QString, log);
        PageFixture f;
        f.page.startPortfolioPage(1, QStringLiteral("CUST01"));
        f.page.loadPortfolioAssetsDetails(PortfolioPageController::RegularAllocation);
        QCOMPARE(f.page.allocation().rows.size(), 1);
        f.page.accountInput = account;
        f.service->allocationMsg = msg;
        f.service->allocationFail = fail;
        f.page.loadPortfolioAssetsDetails(PortfolioPageController::RegularAllocation);
        QCOMPARE(f.toasts, QStringList{toast});
        QCOMPARE(f.logs, log.isEmpty() ? QStringList{} : QStringList{log});
        QCOMPARE(f.page.allocation().rows.size(), 1);
        QVERIFY(!f.overlay);
    }

    // The cards stand in natural order of their symbols.
    void cardsInNaturalOrder() {
        PageFixture f;
        f.service->collateral = {position("A10"), position("B2"), position("A9"), position("A09"),
                                 position("a1")};
        f.page.startPortfolioPage(1, QStringLiteral("CUST01"));
        f.page.reloadPortfolioPage();
        QStringList symbols;
        for (const auto& e : f.page.visiblePositions())
            symbols << e.symbol;
        QCOMPARE(symbols, (QStringList{"A9", "A09", "A10", "B2", "a1"}));
    }

    // The side undoes the position, the price is the day's limit on that side, whole shares.
    void liquidationTerms_data() {
        QTest::addColumn<double>("qty");
        QTest::addColumn<bool>("future");
        QTest::addColumn<QString>("side");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("market");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("price");
        QTest::newRow("long") << 500.0 << false << "SELL"
                              << "2"
                              << "REG"
                              << "500"
                              << "90.00";
        QTest::newRow("short") << -500.0 << false << "BUY"
                               << "1"
                               << "REG"
                               << "500"
                               << "110.00";
        QTest::newRow("futures long") << 40.0 << true << "SELL"
                                      << "2"
                                      << "FUT"
                                      << "40"
                                      << "90.00";
        QTest::newRow("futures short") << -40.0 << true << "BUY"
                                       << "1"
                                       << "FUT"
                                       << "40"
                                       << "110.00";
        QTest::newRow("fraction dropped") << 10.75 << false << "SELL"
                                          << "2"
                                          << "REG"
                                          << "10"
                                          << "90.00";
    }
    void liquidationTerms() {
        QFETCH(double, qty);
        QFETCH(bool, future);
        QFETCH(QString, side);
        QFETCH(QString, code);
        QFETCH(QString, market);
        QFETCH(QString, quantity);
        QFETCH(QString, price);
        const LiquidationTerms t =
            liquidationTermsFor(qty, future, QStringLiteral("110.00"), QStringLiteral("90.00"));
        QCOMPARE(t, (LiquidationTerms{side, code, market, quantity, price}));
    }

    // The page's close gives back the short-quote keys it subscribed, both tabs' and only
    // those: an empty "unSubMf2" would also stop the rows of the page below it (the home's
    // movers or watch list share this feed kind). Nothing is sent twice or after the close.
    void closingThePageGivesBackItsRows() {
        PageFixture f;
        auto page = std::make_unique<PortfolioPageController>(f.deps());
        page->startPortfolioPage(0, QStringLiteral("CUST01"));
        page->reloadPortfolioPage();
        page->selectPortfolioPositionsTab(1);
        QCOMPARE(f.feed.size(), 2);
        const QStringList held{"REG_OGDC", "FUT_FUTX", "REG_FUTX", "REG_HBL"};
        QCOMPARE(page->streamKeys(), held);
        page->releaseFeed();
        QCOMPARE(f.feed.mid(2), QStringList{sm::unsubscribeMarketFeed2(held)});
        QVERIFY(!f.feed.contains(sm::unsubscribeAllMarketFeed2()));
        page->resubscribePortfolio(); // a late reconnect of a closed page asks for nothing
        page.reset();
        QCOMPARE(f.feed.size(), 3);

        // A page closed before any list came holds nothing and sends nothing.
        PageFixture empty;
        auto unused = std::make_unique<PortfolioPageController>(empty.deps());
        unused.reset();
        QVERIFY(empty.feed.isEmpty());
    }

    // Cards take the feed's last price over the report's; a tick of a symbol the shown list does
    // not hold is left alone, a new load forgets the live prices, and after a reconnect the
    // shown list is subscribed again with regular-market keys.
    void liveQuotesAndResubscribe() {
        PageFixture f;
        f.service->open = {position("OGDC"), position("FUTX")};
        f.service->open[0].currentPrice = QStringLiteral("100.00");
        f.service->open[1].lastDayClosePrice = QStringLiteral("55.50");
        f.page.startPortfolioPage(0, QStringLiteral("CUST01"));
        f.page.reloadPortfolioPage();
        const auto& shown = f.page.shownPositions().positions;
        QCOMPARE(f.page.positionPrice(shown.at(0)), 100.0);
        QCOMPARE(f.page.positionPrice(shown.at(1)), 55.5);

        QSignalSpy updates(&f.page, &PortfolioPageController::updated);
        f.page.onShortRows(QJsonArray{QJsonArray{"OGDC", "REG", "1200", "1.50", "101.25"},
                                      QJsonArray{"FUTX", "FUT", "10", "0", "bad"}});
        QCOMPARE(updates.size(), 1);
        QCOMPARE(updates.at(0).at(0).toStringList(), QStringList{"PortfolioOpenPositionList"});
        QCOMPARE(f.page.positionPrice(shown.at(0)), 101.25);
        QCOMPARE(f.page.positionPrice(shown.at(1)), 55.5);
        // Single rows come from the short-stream holder; a card follows its symbol's regular
        // market row only (the page subscribes "REG_" keys).
        f.page.onShortStreamRow("REG", "FUTX", "56");
        QCOMPARE(f.page.positionPrice(shown.at(1)), 56.0);
        QCOMPARE(updates.size(), 2);
        f.page.onShortStreamRow("FUT", "FUTX", "57");
        f.page.onShortStreamRow("REG", "FUTX", "bad");
        f.page.onShortStreamRow("REG", "HBL", "99");
        QCOMPARE(f.page.positionPrice(shown.at(1)), 56.0);
        QCOMPARE(updates.size(), 2);
        // The card's change line reads the quote's change and its percent on the price before.
        QCOMPARE(f.page.positionQuote(shown.at(0))->netChange, QStringLiteral("1.50"));
        QCOMPARE(f.page.positionQuote(shown.at(0))->netChangePercentage, QStringLiteral("1.50"));
        f.page.onShortStreamRow("REG", "FUTX", "0", "0.00", "0.00");
        QCOMPARE(f.page.positionPrice(shown.at(1)), 55.5); // no trade today: the previous close
        QCOMPARE(f.page.positionQuote(shown.at(1))->lastTradePrice, QStringLiteral("0"));

        f.feed.clear();
        f.page.resubscribePortfolio();
        QCOMPARE(f.feed, QStringList{sm::subscribeMarketFeed2({"REG_OGDC", "REG_FUTX"})});

        f.page.refreshPortfolioFromAccountRow();
        QCOMPARE(f.page.positionPrice(f.page.shownPositions().positions.at(0)), 100.0);
    }

    void emptyReportStillSubscribes() {
        PageFixture f;
        f.service->open.clear();
        f.page.startPortfolioPage(0, QStringLiteral("CUST01"));
        f.page.reloadPortfolioPage();
        QCOMPARE(f.feed, QStringList{sm::subscribeMarketFeed2({})});
    }
};

QTEST_GUILESS_MAIN(TestPortfolioPageController)
#include "test_portfolio_page_controller.moc"
