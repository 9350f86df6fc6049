#include "app/portfolio/portfolio_page_controller.h"
#include "app/portfolio/portfolio_repositories.h"
#include "app/portfolio/position_rows.h"
#include "app/portfolio/sector_wise.h"
#include "app/portfolio/ui/portfolio_allocation_view.h"
#include "app/portfolio/ui/portfolio_page.h"
#include "app/portfolio/ui/position_card.h"
#include "support/accessible_names.h"

#include <QHeaderView>
#include <QJsonObject>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest>

using namespace app::portfolio;

namespace {

PortfolioOpenPositionEntity position(const char* symbol, double qty, double cost,
                                     const char* price) {
    PortfolioOpenPositionEntity p;
    p.symbol = QString::fromLatin1(symbol);
    p.market = QStringLiteral("REG");
    p.currentQty = qty;
    p.avgCostEnd = cost;
    p.investmentValueWithTodayBuy = qty * cost;
    p.totalInvestment = qty * cost;
    p.currentPrice = QString::fromLatin1(price);
    return p;
}

// One fixed open-positions reply: two held symbols, one of them with a pending buy.
class FixedService final : public PortfolioService {
public:
    QCoro::Task<AccountSummaryResponse> fetchAccountSummary(app::core::ApiRequestParams) override {
        AccountSummaryResponse r;
        r.success = true;
        r.data.clientName = QStringLiteral("Client One");
        co_return r;
    }
    QCoro::Task<PortfolioPositionsResult>
    getAccountPositionReport(app::core::ApiRequestParams) override {
        PortfolioPositionsResult r;
        r.success = true;
        PortfolioOpenPositionEntity pending = position("OGDC", 100, 100, "110.00");
        pending.pendingBuyQty = QStringLiteral("50");
        r.positions = {position("HBL", 10, 200, "190.00"), pending};
        co_return r;
    }
    // "REG" two rows, "LEV" three, "FUT" none.
    QCoro::Task<AssetAllocationResult>
    fetchAssetAllocation(app::core::ApiRequestParams p) override {
        const QString market = p.body->value("mktType").toString();
        AssetAllocationResult r;
        r.success = true;
        const int rows = market == u"REG" ? 2 : market == u"LEV" ? 3 : 0;
        for (int i = 0; i < rows; ++i)
            r.rows.append({QStringLiteral("SYM%1").arg(i + 1), market.toLower(),
                           QStringLiteral("1234567.5"), QStringLiteral("2000"),
                           QStringLiteral("-15.25"), QString::number(100.0 / rows, 'f', 2)});
        co_return r;
    }
};

// A page over the fixed reply, opened on the open-positions tab.
struct OpenedPage {
    static PortfolioPageController::Deps deps() {
        PortfolioPageController::Deps d;
        d.service = std::make_shared<FixedService>();
        d.sendOnFeedServer = [](const QString&) {};
        return d;
    }
    PortfolioPageController c{deps()};
    ui::PortfolioPage page{c, {}};
    OpenedPage() {
        c.startPortfolioPage(0, QStringLiteral("CUST01"));
        c.reloadPortfolioPage();
    }
};

} // namespace

class TestPortfolioPage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // After a sale the holding's investment, its unrealised figures and its sector's
    // investment follow the shares left; the realised profit of the sale is shown where the
    // total that includes it is shown (the page-set card), so each figure follows from the
    // others. Priced at 33.00; 100 APL cost 32.90 each.
    void holdingsAfterAPartialSale_data() {
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<QString>("vol");
        QTest::addColumn<QString>("invVal");
        QTest::addColumn<QString>("mktValue");
        QTest::addColumn<QString>("unrealPL");
        QTest::addColumn<QString>("realPL");
        QTest::addColumn<QString>("totalPL");
        const auto reply = [](const char* P, const char* I, const char* BQ, const char* BA,
                              const char* SQ, const char* SA) {
            return QJsonObject{{"Symbol", "APL"},         {"Market", "REG"},
                               {"PreviousQuantity", P},   {"InvestmentValue", I},
                               {"NetBuyQty", BQ},         {"NetBuyAmt", BA},
                               {"NetSellQty", SQ},        {"NetSellAmt", SA},
                               {"CurrentPrice", "33.00"}, {"LastDayClosePrice", "32.90"}};
        };
        QTest::newRow("50 of yesterday's 100 sold")
            << reply("100", "3290.00", "0", "0.00", "50", "1648.50") << "50"
            << "1,645.00"
            << "1,650.00"
            << "5.00 (0.30%)"
            << "3.50 (0.21%)"
            << "8.50 (0.26%)";
        QTest::newRow("bought 100 today, 50 sold")
            << reply("0", "0.00", "100", "3290.00", "50", "1648.50") << "50"
            << "1,645.00"
            << "1,650.00"
            << "5.00 (0.30%)"
            << "3.50 (0.21%)"
            << "8.50 (0.26%)";
        QTest::newRow("nothing sold") << reply("100", "3290.00", "0", "0.00", "0", "0.00") << "100"
                                      << "3,290.00"
                                      << "3,300.00"
                                      << "10.00 (0.30%)"
                                      << "0.00"
                                      << "10.00 (0.30%)";
        QTest::newRow("all sold") << reply("100", "3290.00", "0", "0.00", "100", "3297.00") << "0"
                                  << "0.00"
                                  << "0.00"
                                  << "0.00"
                                  << "7.00 (0.21%)"
                                  << "7.00 (0.21%)";
    }
    void holdingsAfterAPartialSale() {
        QFETCH(QJsonObject, reply);
        QFETCH(QString, vol);
        QFETCH(QString, invVal);
        QFETCH(QString, mktValue);
        QFETCH(QString, unrealPL);
        QFETCH(QString, realPL);
        QFETCH(QString, totalPL);
        const PortfolioOpenPositionEntity e = parsePortfolioPositionRow(reply, {});
        // The desktop grid's row.
        const PositionRow row = accountPositionHoldingsRow(e, 33.0);
        QCOMPARE(row.value("vol"), vol);
        QCOMPARE(row.value("invVal"), invVal);
        QCOMPARE(row.value("mktValue"), mktValue);
        QCOMPARE(row.value("unrealPL"), unrealPL);
        QCOMPARE(row.value("realPL"), realPL);
        QCOMPARE(row.value("totalPL").section(' ', 0, 0), totalPL.section(' ', 0, 0));
        // The sector row sums what the holdings still cost.
        const QList<SectorGroup> sectors = sectorWiseSummary({}, {e}, {}, {{"APL", "Cement"}});
        QCOMPARE(sectors.size(), 1);
        QCOMPARE(sectorAmountText(sectors.at(0).investment), invVal);
        // The page-set card: its investment and, with the day's trades, the realised profit
        // that makes up the difference between its total and unrealised figures.
        const QString card = ui::positionCardText(e, 33.0);
        QVERIFY2(card.contains("Inv Val. " + invVal + "    Mkt. Value: " + mktValue),
                 qPrintable(card));
        QVERIFY2(card.contains("Unrealized P/L " + unrealPL.section(' ', 0, 0)), qPrintable(card));
        if (realPL != "0.00")
            QVERIFY2(card.contains("\nRealized P/L " + realPL), qPrintable(card));
        else
            QVERIFY2(!card.contains("Close Position"), qPrintable(card));
    }

    // The chips count over the reply and filter the cards; cards are sorted by symbol and
    // priced at the reply's price.
    void cardsAndChipsFromAFixedReply() {
        PortfolioPageController::Deps d;
        d.service = std::make_shared<FixedService>();
        d.sendOnFeedServer = [](const QString&) {};
        PortfolioPageController c(d);
        ui::PortfolioPage page(c, {});
        QVERIFY2(testing::unnamedControls(&page).isEmpty(),
                 qPrintable(testing::unnamedControls(&page).join(u", ")));
        c.startPortfolioPage(0, QStringLiteral("CUST01"));
        c.reloadPortfolioPage();

        QCOMPARE(page.chips().at(0)->text(), QStringLiteral("All (2)"));
        QCOMPARE(page.chips().at(2)->text(), QStringLiteral("Pending Buy (1)"));
        QCOMPARE(page.chips().at(4)->text(), QStringLiteral("Bought (0)"));
        QCOMPARE(page.cards()->count(), 2);
        const QString hbl = page.cards()->item(0)->text();
        QVERIFY2(hbl.startsWith(u"HBL    190.00\nVol. 10    Cost Price: 200.00"), qPrintable(hbl));
        QVERIFY2(hbl.contains(u"Mkt. Value: 1,900.00"), qPrintable(hbl));
        QVERIFY2(hbl.contains(u"Unrealized P/L -100.00 (-5.00%)"), qPrintable(hbl));

        page.chips().at(2)->click();
        QVERIFY(!page.chips().at(0)->isChecked());
        QVERIFY(page.chips().at(1)->isChecked());
        QCOMPARE(page.cards()->count(), 1);
        QVERIFY(page.cards()->item(0)->text().startsWith(u"OGDC"));
        page.chips().at(2)->click(); // nothing left selected: "All" again
        QVERIFY(page.chips().at(0)->isChecked());
        QCOMPARE(page.cards()->count(), 2);
    }

    // Each card's buttons and a tap on the card hand the card's own position over.
    void cardActionsTakeTheirPosition() {
        OpenedPage opened;
        auto& page = opened.page;
        QStringList taken;
        auto take = [&taken](const char* what) {
            return [&taken, what](const PortfolioOpenPositionEntity& e) {
                taken << QString::fromLatin1(what) + u' ' + e.symbol;
            };
        };
        page.setCardActions({take("liquidate"), take("details"), take("order"), take("open")});
        page.show();
        QVERIFY2(testing::unnamedControls(&page).isEmpty(),
                 qPrintable(testing::unnamedControls(&page).join(u", ")));
        for (const char* name : {"Liquidate OGDC", "Details HBL", "Order OGDC"}) {
            QPushButton* b = nullptr;
            for (auto* candidate : page.findChildren<QPushButton*>())
                if (candidate->accessibleName() == QLatin1String(name))
                    b = candidate;
            QVERIFY2(b, name);
            b->click();
        }
        Q_EMIT page.cards()->itemClicked(page.cards()->item(1));
        QCOMPARE(taken, (QStringList{"liquidate OGDC", "details HBL", "order OGDC", "open OGDC"}));
    }

    // Each figure of a card is drawn in the colour of its own sign, even under an application
    // sheet that colours every label grey: HBL's total is a loss, OGDC's a gain, and neither
    // card has traded today, so both days' figures are neutral.
    void cardLinesTakeTheirOwnSignColours() {
        const QString before = qApp->styleSheet();
        qApp->setStyleSheet(QStringLiteral("QLabel { color: #808080; }"));
        OpenedPage opened;
        auto& page = opened.page;
        auto none = [](const PortfolioOpenPositionEntity&) {};
        page.setCardActions({none, none, none, none});
        page.resize(700, 900);
        page.show();
        // How many drawn pixels lean clearly to green, and to red.
        auto tones = [&page](const char* symbol, const char* line) {
            QLabel* label = nullptr;
            for (auto* card : page.positionCards())
                if (card->accessibleName() == QLatin1String(symbol))
                    label = card->figure(QString::fromUtf8(line));
            const QImage img = label ? label->grab().toImage() : QImage();
            int green = 0, red = 0;
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x) {
                    const QColor px = img.pixelColor(x, y);
                    green += px.green() > px.red() + 60 && px.green() > px.blue();
                    red += px.red() > px.green() + 60 && px.red() > px.blue() + 40;
                }
            return std::make_pair(green, red);
        };
        const auto hbl = tones("HBL", "Total P/L");
        const auto ogdc = tones("OGDC", "Total P/L");
        const auto ogdcVolume = tones("OGDC", "Vol.");
        qApp->setStyleSheet(before);
        QVERIFY2(hbl.second > 20 && hbl.first == 0, qPrintable(QString::number(hbl.second)));
        QVERIFY2(ogdc.first > 20 && ogdc.second == 0, qPrintable(QString::number(ogdc.first)));
        QCOMPARE(ogdcVolume, std::make_pair(0, 0)); // a plain figure keeps the text colour
    }

    // The pie-chart icon swaps the chips and cards for the allocation block of the shown tab:
    // the "LEV"/"FUTURE" tabs only over the open positions, the block's title by tab, and no
    // chart and no grid for a reply without rows. The list icon brings the cards back.
    void graphicViewBlocks_data() {
        QTest::addColumn<int>("tab");
        QTest::addColumn<int>("allocationTab");
        QTest::addColumn<bool>("tabsShown");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("rows");
        QTest::newRow("open positions, LEV") << 0 << 0 << true << "Margin Trading" << 3;
        QTest::newRow("open positions, FUTURE") << 0 << 1 << true << "MTS/MFS Details" << 0;
        QTest::newRow("holdings") << 1 << 0 << false << "Equity Holdings" << 2;
    }
    void graphicViewBlocks() {
        QFETCH(int, tab);
        QFETCH(int, allocationTab);
        QFETCH(bool, tabsShown);
        QFETCH(QString, title);
        QFETCH(int, rows);
        OpenedPage o;
        o.page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&o.page));
        QCOMPARE(o.page.viewToggle().size(), 2);
        QCOMPARE(o.page.viewToggle().at(0)->accessibleName(), QStringLiteral("List view"));
        QVERIFY(o.page.listView()->isVisible());
        QVERIFY(!o.page.graphicView()->isVisible());
        o.page.viewToggle().at(1)->click();
        QVERIFY(!o.page.listView()->isVisible());
        QVERIFY(o.page.graphicView()->isVisible());
        if (tab == 1)
            o.c.selectPortfolioPositionsTab(1);
        ui::PortfolioAllocationView* view = o.page.graphicView();
        QCOMPARE(view->allocationTabs()->tabText(0), QStringLiteral("LEV"));
        QCOMPARE(view->allocationTabs()->tabText(1), QStringLiteral("FUTURE"));
        view->allocationTabs()->setCurrentIndex(allocationTab);
        QCOMPARE(view->allocationTabs()->isVisible(), tabsShown);
        QCOMPARE(view->ringChart()->title(), title);
        QCOMPARE(view->ringChart()->isVisible(), rows > 0);
        QCOMPARE(view->grid()->isVisible(), rows > 0);
        QCOMPARE(view->grid()->rowCount(), rows);
        if (rows > 0) {
            QCOMPARE(view->grid()->height(), (rows + 2) * 42);
            QCOMPARE(view->ringChart()->segmentLabels().first(),
                     QStringLiteral("SYM1") + QString::number(100.0 / rows, 'f', 2) + "%");
        }
        o.page.viewToggle().at(0)->click();
        QVERIFY(o.page.listView()->isVisible());
        QVERIFY(!o.page.graphicView()->isVisible());
    }

    // The grid's six columns, their widths and the cells of a row: the market in upper case,
    // the amounts formatted, every cell centred.
    void allocationGrid() {
        OpenedPage o;
        o.c.selectPortfolioPositionsTab(1);
        o.page.viewToggle().at(1)->click();
        QTableWidget* grid = o.page.graphicView()->grid();
        QStringList heads;
        for (int c = 0; c < grid->columnCount(); ++c)
            heads << grid->horizontalHeaderItem(c)->text();
        QCOMPARE(heads, (QStringList{"Symbol", "Market", "Investment", "MarketValue", "GainLoss",
                                     "Percentage"}));
        const QList<int> widths{200, 140, 200, 200, 200, 140};
        for (int c = 0; c < grid->columnCount(); ++c)
            QCOMPARE(grid->columnWidth(c), widths.at(c));
        QCOMPARE(grid->rowHeight(0), 40);
        QCOMPARE(grid->horizontalHeader()->height(), 40);
        QStringList cells;
        for (int c = 0; c < grid->columnCount(); ++c) {
            cells << grid->item(0, c)->text();
            QCOMPARE(Qt::Alignment(grid->item(0, c)->textAlignment()),
                     Qt::Alignment(Qt::AlignCenter));
        }
        QCOMPARE(cells,
                 (QStringList{"SYM1", "REG", "1,234,567.50", "2,000.00", "-15.25", "50.00"}));
    }
};

QTEST_MAIN(TestPortfolioPage)
#include "test_portfolio_page.moc"
