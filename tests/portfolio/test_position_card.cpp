/*
 * Checks the texts and colours of an open position's card, first from entities built by hand and
 * then on a whole page. The block and symbol tests turn an entity and an optional quote into
 * texts, build a card from them and read its labels back by name. The flash test goes the longer
 * way: a stub service supplies one holding, the controller hands it to the page, and price rows
 * are pushed into the controller while a fake clock is stepped. The controller and the clock are
 * declared before the page so that they outlive it.
 */
#include "app/portfolio/portfolio_page_controller.h"
#include "app/portfolio/portfolio_repositories.h"
#include "app/portfolio/ui/portfolio_page.h"
#include "app/portfolio/ui/position_card.h"
#include "app/ui_kit/ui/common/theme_colors.h"
#include "engine/api/clock.h"

#include <QLabel>
#include <QtTest>

using namespace app::portfolio;
using app::portfolio::ui::PositionCardTexts;

namespace {

// Baseline for the cases: 100 bought at 100 make the 10,000 invested. A test then sets just the
// fields it is about. The market is the one the flash test's stream rows carry.
PortfolioOpenPositionEntity held(const QString& symbol) {
    PortfolioOpenPositionEntity p;
    p.symbol = symbol;
    p.market = QStringLiteral("REG");
    p.currentQty = 100;
    p.avgCostEnd = 100;
    p.investmentValueWithTodayBuy = 10000;
    p.totalInvestment = 10000;
    p.currentPrice = QStringLiteral("110.00");
    return p;
}

// One open position, OGDC, as the report gives it.
class OneHolding final : public PortfolioService {
public:
    // None of these replies awaits anything, and a QCoro task starts running when it is called, so
    // the answer is ready on return. The flash test counts on this: it looks for the card straight
    // after the reload, without running an event loop.
    QCoro::Task<AccountSummaryResponse> fetchAccountSummary(app::core::ApiRequestParams) override {
        AccountSummaryResponse r;
        r.success = true;
        co_return r;
    }
    QCoro::Task<PortfolioPositionsResult>
    getAccountPositionReport(app::core::ApiRequestParams) override {
        PortfolioPositionsResult r;
        r.success = true;
        r.positions = {held(QStringLiteral("OGDC"))};
        co_return r;
    }
    QCoro::Task<AssetAllocationResult> fetchAssetAllocation(app::core::ApiRequestParams) override {
        co_return AssetAllocationResult{};
    }
};

} // namespace

class TestPositionCard : public QObject {
    Q_OBJECT
private slots:
    void closePositionBlock_data();
    void closePositionBlock();
    void quantityTimesRate_data();
    void quantityTimesRate();
    void symbolLineAndShariaMark();
    void priceBoxFlashesAmberForASecond();
};

void TestPositionCard::closePositionBlock_data() {
    // Qt Test runs this before closePositionBlock, then runs that once per row. QFETCH looks a
    // column up by name, so names and types must match on both sides.
    QTest::addColumn<PortfolioOpenPositionEntity>("e");
    QTest::addColumn<QStringList>("shown"); // the block's lines by name; empty: no block
    QTest::addColumn<QStringList>("texts");

    QTest::newRow("no activity") << held("A") << QStringList() << QStringList();
    PortfolioOpenPositionEntity realised = held("B");
    realised.totalRealizedPL = -250;
    realised.realizedPLPerc = -2.5;
    QTest::newRow("realised only") << realised << QStringList{"Close Position", "Realized P/L"}
                                   << QStringList{"Close Position", "-250.00(-2.50%)"};
    PortfolioOpenPositionEntity traded = held("C");
    // Quantities come as text with grouping and sign. 1,000.00 loses its decimals in the line and
    // gives 1,000 x 12.5 = 12,500.00; -200 keeps its sign in the line but counts as 200 in the
    // value, 200 x 13 = 2,600.00.
    traded.netBuyQty = QStringLiteral("1,000.00");
    traded.todayNetBuyPrice = 12.5;
    traded.netSellQty = QStringLiteral("-200");
    traded.todayNetSellPrice = 13;
    QTest::newRow("traded today") << traded
                                  << QStringList{"Close Position", "Bought", "Bought value", "Sold",
                                                 "Sold value"}
                                  << QStringList{"Close Position", "1,000 @ 12.50", "12,500.00",
                                                 "-200 @ 13.00", "2,600.00"};
    // An order on one side brings in both pending pairs: the buy side has no quantity and reads 0
    // @ 0.00 with a dash, while the sell side gives 40 x 115.5 = 4,620.00.
    PortfolioOpenPositionEntity pending = held("D");
    pending.pendingSellQty = QStringLiteral("40");
    pending.pendingSellRate = QStringLiteral("115.5");
    QTest::newRow("pending sell") << pending
                                  << QStringList{"Close Position", "Pending Buy",
                                                 "Pending Buy value", "Pending Sell",
                                                 "Pending Sell value"}
                                  << QStringList{"Close Position", "0 @ 0.00", "-", "40 @ 115.50",
                                                 "4,620.00"};
}

// The block shows only the parts that hold; each value is |quantity| x rate, "-" when none.
void TestPositionCard::closePositionBlock() {
    QFETCH(PortfolioOpenPositionEntity, e);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, texts);
    // The host is declared first so that the card, a child on the stack, is destroyed before it.
    // The other way round the host would delete a child that was not made with new.
    QWidget host;
    ui::PositionCard card(ui::positionCardTexts(e, 110, nullptr), Qt::gray, {}, &host);
    const QStringList blockLines{
        "Close Position",     "Bought",      "Bought value",      "Sold",
        "Sold value",         "Pending Buy", "Pending Buy value", "Pending Sell",
        "Pending Sell value", "Realized P/L"};
    // Names are tried in the order of blockLines, so the expected lists must keep that order too.
    // A null from figure means the card has no such line.
    QStringList present, read;
    for (const QString& name : blockLines)
        if (QLabel* l = card.figure(name)) {
            present << name;
            read << l->text();
        }
    QCOMPARE(present, shown);
    QCOMPARE(read, texts);
    QVERIFY(!card.figure("Realized P/L heading") == !shown.contains("Realized P/L"));
}

void TestPositionCard::quantityTimesRate_data() {
    QTest::addColumn<QString>("qty");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("value");
    QTest::newRow("grouped") << "1,500"
                             << "10.25"
                             << "15,375.00";
    QTest::newRow("short side") << "-500"
                                << "2"
                                << "1,000.00";
    QTest::newRow("zero") << "0.00"
                          << "12"
                          << "-";
    QTest::newRow("not a number") << "abc"
                                  << "12"
                                  << "-";
    // The sign of a quantity is dropped, but a negative rate yields no value at all: 10 x -3 reads
    // as a dash, not 30.00.
    QTest::newRow("negative rate") << "10"
                                   << "-3"
                                   << "-";
}

void TestPositionCard::quantityTimesRate() {
    QFETCH(QString, qty);
    QFETCH(QString, rate);
    QFETCH(QString, value);
    QCOMPARE(ui::quantityTimesRateText(qty, rate), value);
}

// The symbol line: the green mark for a Sharia symbol, the change with its percent in the
// colour of the change, the box with the last price; the figures each in their own colour.
void TestPositionCard::symbolLineAndShariaMark() {
    PortfolioOpenPositionEntity e = held("OGDC");
    e.isSharia = QStringLiteral("Y");
    e.totalRealizedPL = 0;
    const PositionQuote quote{"108.5", "-1.5", "-1.364"};
    const PositionCardTexts t = ui::positionCardTexts(e, 108.5, &quote);
    QCOMPARE(t.change, QStringLiteral("-1.50(-1.36%)"));
    QCOMPARE(t.price, QStringLiteral("108.50"));
    QWidget host;
    ui::PositionCard card(t, Qt::red, {}, &host);
    QVERIFY(card.showsShariaMark());
    const bool light = app::ui_kit::ui::ThemeColors::of(&host).light;
    QVERIFY(card.figure("Change")->styleSheet().contains(ui::signColourOf("-1.5", light).name()));
    // 850.00 gained in all: green; the unrealised figure reads from its own sign.
    QVERIFY(
        card.figure("Total P/L")->styleSheet().contains(ui::signColourOf("850.0", light).name()));
    // Guards the colour checks: if a gain shared its colour with a loss or with zero, those
    // comparisons could pass for the wrong sign.
    QVERIFY(ui::signColourOf("850.0", light) != ui::signColourOf("-1.5", light));
    QVERIFY(ui::signColourOf("0.0", light) != ui::signColourOf("850.0", light));
    e.isSharia = QStringLiteral("N");
    ui::PositionCard plain(ui::positionCardTexts(e, 108.5, &quote), Qt::red, {}, &host);
    QVERIFY(!plain.showsShariaMark());
}

// The box starts in the colour of the quote's change; a new last price turns it amber, and a
// second later it takes the colour of the new quote's change percent.
void TestPositionCard::priceBoxFlashesAmberForASecond() {
    PortfolioPageController::Deps d;
    d.service = std::make_shared<OneHolding>();
    d.sendOnFeedServer = [](const QString&) {};
    PortfolioPageController c(d);
    engine::FakeClock clock;
    ui::PortfolioPage page(c, {});
    page.setClock(&clock);
    c.startPortfolioPage(0, QStringLiteral("CUST01"));
    c.reloadPortfolioPage();
    const bool light = app::ui_kit::ui::ThemeColors::of(&page).light;
    QCOMPARE(page.positionCards().size(), 1);
    QCOMPARE(page.positionCards().first()->priceBoxColour(), ui::signColourOf("0.00", light));

    c.onShortStreamRow("REG", "OGDC", "111", "1", "0.91");
    QCOMPARE(page.positionCards().first()->priceBoxColour(), ui::priceFlashColour());
    QCOMPARE(page.positionCards().first()->priceBox()->text(), QStringLiteral("111.00"));
    // 999 ms after the price the flash must still be on; one further millisecond completes the
    // second and ends it.
    clock.advance(999);
    QCOMPARE(page.positionCards().first()->priceBoxColour(), ui::priceFlashColour());
    clock.advance(1);
    QCOMPARE(page.positionCards().first()->priceBoxColour(), ui::signColourOf("0.91", light));

    // The same price again is no news; a fall flashes and settles red.
    c.onShortStreamRow("REG", "OGDC", "111", "1", "0.91");
    QCOMPARE(page.positionCards().first()->priceBoxColour(), ui::signColourOf("0.91", light));
    c.onShortStreamRow("REG", "OGDC", "109", "-1", "-0.91");
    QCOMPARE(page.positionCards().first()->priceBoxColour(), ui::priceFlashColour());
    clock.advance(1000);
    QCOMPARE(page.positionCards().first()->priceBoxColour(), ui::signColourOf("-0.91", light));
}

// Widgets need the QApplication this main creates. The moc include after it is required because
// the Q_OBJECT class is declared in a source file, not a header.
QTEST_MAIN(TestPositionCard)
#include "test_position_card.moc"
