#include "app/connections/symbol_quote.h"
#include "app/portfolio/account_position_controller.h"
#include "app/portfolio/position_grid_model.h"
#include "app/portfolio/ui/account_position_panel.h"
#include "app/portfolio/ui/position_grid_view.h"
#include "engine/api/clock.h"

#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace app::portfolio;

namespace {

class Service : public PortfolioService {
public:
    QCoro::Task<AccountSummaryResponse> fetchAccountSummary(app::core::ApiRequestParams) override {
        AccountSummaryResponse r;
        r.success = true;
        r.data.clientName = "Ayesha Khan";
        co_return r;
    }
    QCoro::Task<PortfolioPositionsResult>
    getAccountPositionReport(app::core::ApiRequestParams p) override {
        PortfolioPositionsResult r;
        r.success = true;
        if (p.path.endsWith("collateral"))
            r.positions = {parsePortfolioPositionRow(QJsonObject{{"Symbol", "ABC"},
                                                                 {"Market", "REG"},
                                                                 {"NetBuyQty", "100"},
                                                                 {"NetBuyAmt", "5000"},
                                                                 {"CurrentPrice", "50"}})};
        co_return r;
    }
    QCoro::Task<AssetAllocationResult> fetchAssetAllocation(app::core::ApiRequestParams) override {
        co_return AssetAllocationResult{true, {}, {}};
    }
};

class Feed : public FeedSender {
public:
    QStringList sent;
    bool sendFeed(const QString& t) override {
        sent.append(t);
        return true;
    }
};

} // namespace

class TestAccountPositionPanel : public QObject {
    Q_OBJECT
private slots:
    void holdingsAreValuedLive() {
        app::accounts::FixedAccountSource accounts;
        accounts.setList({true, {"C100", "C200"}, {}});
        engine::FakeClock clock;
        Feed feed;
        AccountPositionDeps d;
        d.service = std::make_shared<Service>();
        d.accounts = &accounts;
        d.feed = &feed;
        d.clock = &clock;
        d.paths = {"/p/client/position", "/p/reports/portfolio-open-position",
                   "/p/reports/portfolio-collateral", "/p/reports/asset-detail-perc"};
        DAccountPosition controller(d);
        MemoryColumnLayoutStore layout;
        ui::AccountPositionPanel panel(&controller, &layout);
        QAbstractItemModelTester tester(panel.holdingsModel(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        panel.resize(1200, 700);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));

        panel.accountField()->setText("c999");
        QTest::mouseClick(panel.getButton(), Qt::LeftButton);
        QTRY_COMPARE(panel.errorLine()->text(), DAccountPosition::kNotValid);

        panel.accountField()->setText("c100");
        QTest::mouseClick(panel.getButton(), Qt::LeftButton);
        QTRY_COMPARE(panel.holdingsModel()->rowCount(), 1);
        QVERIFY(panel.summaryLine()->text().contains("Ayesha Khan"));
        const auto ltp = [&] { return panel.holdingsModel()->index(0, 2).data().toString(); };
        QCOMPARE(ltp(), QString("50.00"));

        app::connections::SymbolQuote q;
        q.symbolCode = "ABC";
        q.lastTradePrice = "55";
        controller.applyTickToAccountPositionPrices(q);
        clock.advance(40);
        QCOMPARE(ltp(), QString("55.00"));
        QCOMPARE(panel.holdingsModel()->index(0, 13).data().toString(),
                 QString("500.00 (10.00%)")); // unrealised P/L at the live price
        QVERIFY(panel.summaryLine()->text().contains("Total P/L 500.00 (10.0%)"));
        QVERIFY(!panel.grab().isNull());
    }

    void gridHeadersMoveAndResizeThroughTheModel() {
        MemoryColumnLayoutStore layout;
        PositionGridModel model(accountPositionColumns(), "apHoldings", &layout);
        ui::PositionGridView view(&model);
        view.resize(800, 300);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        view.horizontalHeader()->moveSection(0, 2);
        QCOMPARE(model.columnKeys().mid(0, 3), (QStringList{"market", "ltp", "symbol"}));
        QCOMPARE(view.horizontalHeader()->visualIndex(0), 0); // logical and visual stay one
        view.horizontalHeader()->resizeSection(0, 10);
        QCOMPARE(model.tableColumnWidth(0), PositionGridModel::kMinWidth);
        QCOMPARE(layout.readTableColumnOrder("apHoldings").first(), QString("market"));
    }
};

QTEST_MAIN(TestAccountPositionPanel)
#include "test_account_position_panel.moc"
