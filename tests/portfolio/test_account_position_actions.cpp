/*
 * Tests the widgets around the account position: summary cards, position grid, totals table,
 * sector shares, and the row actions that open order tickets, the liquidation dialog and the
 * symbol dialog. The layout and figure tests build one widget or call the calculations directly.
 * The two row tests assemble a whole panel over a real controller, load an account through its
 * button, and follow a row to the ticket, the order message or the detail requests. Fakes answer
 * at once and record what reached them. A registry hands the shared objects to the row actions,
 * and the objects registered without ownership must outlive the panel.
 */
#include "app/core/registry/service_registry.h"
#include "app/desktop/ui/account_panels.h"
#include "app/orders/liquidation.h"
#include "app/orders/order_message_builder.h"
#include "app/orders/remembered_pin.h"
#include "app/orders/ui/liquidate_dialog.h"
#include "app/portfolio/account_position_controller.h"
#include "app/portfolio/portfolio_item_details.h"
#include "app/portfolio/position_grid_model.h"
#include "app/portfolio/ui/account_position_panel.h"
#include "app/portfolio/ui/position_grid_view.h"
#include "app/portfolio/ui/resizable_text_table.h"
#include "app/portfolio/ui/sector_wise_section.h"
#include "app/portfolio/ui/summary_cards.h"
#include "app/portfolio/ui/symbol_position_dialog.h"
#include "app/ui_kit/ui/common/window_scale.h"
#include "app/workspace/order_opening.h"
#include "tests/orders/fake_credential_store.h"
#include "tests/orders/fake_order_ports.h"
#include "tests/orders/fake_order_sender.h"
#include "tests/workspace/workspace_fixture.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

using namespace app::portfolio;
using app::portfolio::ui::AccountSummaryCards;

namespace {

// The amount is 5000 whatever the quantity, so the row with quantity 0 is still a row that the
// grid shows.
PortfolioOpenPositionEntity position(const char* symbol, const char* market, const char* qty) {
    return parsePortfolioPositionRow(QJsonObject{{"Symbol", symbol},
                                                 {"Market", market},
                                                 {"NetBuyQty", qty},
                                                 {"NetBuyAmt", "5000"},
                                                 {"CurrentPrice", "50"}});
}

// Replies without waiting and never fails. A test that needs delays or errors has to add them
// here.
class Service : public PortfolioService {
public:
    QCoro::Task<AccountSummaryResponse> fetchAccountSummary(app::core::ApiRequestParams) override {
        co_return AccountSummaryResponse{true, {}, {}};
    }
    QCoro::Task<PortfolioPositionsResult>
    getAccountPositionReport(app::core::ApiRequestParams p) override {
        ++reportCalls;
        PortfolioPositionsResult r;
        r.success = true;
        // One row for each case of the row menu: ABC in the ODL market, ZERO without a volume to
        // sell, and FFC-JAN, a future that comes without a market.
        if (p.path.endsWith("collateral"))
            r.positions = {position("ABC", "ODL", "100"), position("ZERO", "REG", "0"),
                           position("FFC-JAN", "", "10")};
        co_return r;
    }
    QCoro::Task<AssetAllocationResult> fetchAssetAllocation(app::core::ApiRequestParams) override {
        co_return AssetAllocationResult{true, {}, {}};
    }
    // Counts both position reports, so one load of the account raises it by more than one. Tests
    // compare it with an earlier value instead of a fixed number.
    int reportCalls = 0;
};

// The holding's detail: one lot and three orders; every request is kept.
class Details : public PortfolioItemDetailsService {
public:
    // The body is copied before the reply is made, so the test can compare just what was asked.
    // The lot is 1,000 at 12.5, which gives the value 12,500.
    QCoro::Task<TradeItemReport> fetchPortfolioItemDetails(app::core::ApiRequestParams p) override {
        requests << *p.body;
        co_return parseTradeItemResponse(QJsonObject{
            {"success", true},
            {"header", QJsonArray{"Market", "Date", "Quantity", "CostPrice", "InvestmentValue"}},
            {"data", QJsonArray{QJsonArray{"REG", "2026-12-30", 1000, 12.5, 12500}}}});
    }
    // Two buys around one short sale, so the dialog has to sort the orders into sections and
    // cannot rely on the order of the reply.
    QCoro::Task<ExposureDetailResult> fetchExposureDetail(app::core::ApiRequestParams p) override {
        requests << *p.body;
        co_return parseExposureDetailResponse(
            QJsonObject{{"success", true},
                        {"header", QJsonArray{"market_code", "nature_code", "volume", "price"}},
                        {"data", QJsonArray{QJsonArray{"REG", "BUY", 100, 10},
                                            QJsonArray{"REG", "SHORT SELL", 50, 12},
                                            QJsonArray{"REG", "BUY", 300, 14}}}});
    }
    // In order of arrival: the tests take entry 0 for the first table and entry 1 for the executed
    // orders.
    QList<QJsonObject> requests;
};

// Accepts each message and drops it; the subscriptions are not the subject here.
class Feed : public FeedSender {
public:
    bool sendFeed(const QString&) override { return true; }
};

class Symbols : public SymbolDirectory {
public:
    bool isFutureSymbol(const QString& s) const override { return s.endsWith("-JAN"); }
    QString shariaStatus(const QString&, const QString&) const override { return {}; }
    bool isKnownSymbol(const QString&) const override { return true; }
    // FFC-JAN has no entry of its own, so its sector must be found through FFC. ZERO has an empty
    // sector, which counts as Other.
    QHash<QString, QString> sectorBySymbol() const override {
        return {{"ABC", "Cement"}, {"FFC", "Fertilizer"}, {"ZERO", ""}};
    }
};

// Sets the fields that the sector summary is tested with. The price is text, as in a reply, and
// the realised profit is zero unless given.
PortfolioOpenPositionEntity held(const char* symbol, double investment, double qty, double avg,
                                 const char* price, double realised = 0) {
    PortfolioOpenPositionEntity e;
    e.symbol = symbol;
    e.investmentValueWithTodayBuy = investment;
    e.currentQty = qty;
    e.avgCostEnd = avg;
    e.currentPrice = price;
    e.totalRealizedPL = realised;
    return e;
}

// Keeps what is written to it. It starts as BUY with no market and no symbol, so a test can see
// which of them an action filled in.
class Ticket : public app::workspace::OrderTicket {
public:
    QString m_side = "BUY", m_market, m_symbol;
    // Raised by each announced symbol change. Comparing it before and after an action shows
    // whether the ticket was touched.
    int symbolChanges = 0;
    QString side() const override { return m_side; }
    void applyOrderTicketSide(const QString& s) override { m_side = s; }
    QString market() const override { return m_market; }
    void setMarket(const QString& m) override { m_market = m; }
    QString symbolText() const override { return m_symbol; }
    void setSymbolText(const QString& s) override { m_symbol = s; }
    void onOrderTicketSymbolChanged() override { ++symbolChanges; }
    void focusTicketVolumeAfterFrame() override {}
};

// Returns references to its own members, so the object has to live as long as anything that uses
// the tickets.
class Tickets : public app::workspace::OrderTickets {
public:
    Ticket buy, shortSell;
    Ticket& defaultTicket() override { return buy; }
    Ticket& shortSellTicket() override { return shortSell; }
};

} // namespace

class TestAccountPositionActions : public QObject {
    Q_OBJECT
private slots:
    // The columns share the width the table is given; a dragged width stays while that width
    // does, and a new width shares it out again over every column.
    void totalsTableWidthsFollowItsRoom() {
        QWidget room;
        room.resize(800, 300);
        // Dragged widths are written here under the table's key. The table keeps a pointer to the
        // map, so the map is declared first and outlives it.
        QHash<QString, QList<int>> widths;
        const PositionTable table{
            "inventory", {"Date", "Qty", "Rate", "Value"}, {{"d", "1", "2", "3"}}, 1, {}};
        // A child of room but on the stack: declared after its parent, it is destroyed first, and
        // the parent does not delete it a second time.
        ui::ResizableTextTable t(table, &widths, &room);
        room.show();
        QVERIFY(QTest::qWaitForWindowExposed(&room));
        // Four columns share 800, so each gets 200.
        QCOMPARE(t.columnWidth(0), 200);
        t.setColumnWidth(1, 333); // dragged by the user
        QCOMPARE(widths.value("inventory").value(1), 333);
        // The same width again is not a change, so the dragged 333 must survive. Treating each
        // call as a new width would undo the user's drag.
        t.setAvailableWidth(800);
        QCOMPARE(t.columnWidth(1), 333);
        room.resize(400, 300); // the dialog narrowed
        for (int c = 0; c < 4; ++c)
            QCOMPARE(t.columnWidth(c), 100);
        // An equal share would be 1,000 each, and the limit of 400 cuts it.
        room.resize(4000, 300);
        QCOMPARE(t.columnWidth(2), 400); // at most 400 each
        // An equal share would be 30. The lower limit wins, so the columns together take 240 and
        // are wider than the room.
        room.resize(120, 300);
        QCOMPARE(t.columnWidth(3), 60); // at least 60
    }

    // The cards wrap, 20 apart, as many on a line as the width holds (value cards at least 360
    // wide, ring cards 400); they never push the panel wider than it is.
    void summaryCardsWrapToTheWidth() {
        QWidget host;
        auto* cards = new AccountSummaryCards(&host);
        // Finds a card through its title label and returns the label's parent. The title must
        // match exactly, and an unknown one gives null, which is why the three cards are checked
        // before they are used.
        const auto cardOf = [cards](const QString& title) -> QWidget* {
            for (auto* l : cards->findChildren<QLabel*>())
                if (l->text() == title)
                    return l->parentWidget();
            return nullptr;
        };
        // Four value cards need 4 x 360 + 3 x 20 = 1,500, so at 1,700 they stand on one line; a
        // fifth would need 1,880.
        host.resize(1700, 600);
        cards->setGeometry(0, 0, 1700, 600);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QVERIFY(cardOf("Net Worth") && cardOf("Drawable") && cardOf("Holdings"));
        QCOMPARE(cardOf("Drawable")->y(), cardOf("Net Worth")->y());
        // The second card begins where the first ends plus the gap of 20.
        QCOMPARE(cardOf("Ledger Balance")->x(), cardOf("Net Worth")->width() + 20);
        QVERIFY(cardOf("Holdings")->y() > cardOf("Net Worth")->y());
        QVERIFY(cardOf("Net Worth")->width() >= AccountSummaryCards::kValueCardMinWidth);
        QVERIFY(cards->ring("Total P/L")->parentWidget()->width() >=
                AccountSummaryCards::kRingCardMinWidth);
        // The hint has to stay below the width of a full line, or the layout around it could not
        // narrow the cards far enough to make them wrap.
        QVERIFY(cards->minimumSizeHint().width() < 800);

        // Two value cards need 740 and three need 1,120, so 800 holds two. The height is asked for
        // the same width that is set; another width would give another number of lines.
        cards->setGeometry(0, 0, 800, cards->heightForWidth(800));
        QCOMPARE(cardOf("Ledger Balance")->y(), cardOf("Net Worth")->y());
        QVERIFY(cardOf("Tradable")->y() > cardOf("Net Worth")->y()); // two a line
        QVERIFY(cardOf("Tradable")->geometry().bottom() < cards->height());
        // Its minimum height follows the wrapped lines, so a column holding it never cuts one.
        QTRY_COMPARE(cards->minimumHeight(), cards->heightForWidth(800));
        // The ring cards come after the value cards, so their lower edge tells whether the last
        // line still fits.
        QVERIFY(cards->minimumHeight() >
                cards->ring("Total P/L")->parentWidget()->geometry().bottom());
        // Cards of one line stand at its top.
        QCOMPARE(cardOf("Holdings")->y(), cardOf("Leverage")->y());
    }

    // Rows 60 and the header 68 design units high, in the window's height scale.
    void gridRowAndHeaderHeights() {
        app::ui_kit::columns::MemoryColumnLayoutStore layout;
        // Declared before the window, so it outlives the grid that shows it.
        PositionGridModel model(accountPositionColumns(), "apHoldings", &layout);
        QWidget window;
        auto* grid = new ui::PositionGridView(&model, &window);
        QCOMPARE(grid->verticalHeader()->defaultSectionSize(), 60);
        QCOMPARE(grid->horizontalHeader()->height(), 68);
        // All four factors are 0.8, so the test does not show which one the grid reads; its name
        // says height.
        app::ui_kit::ScreenScale scale;
        scale.width = scale.height = scale.text = scale.radius = 0.8;
        // Set on the window, not on the grid: the grid must follow the scale of the window it is
        // in. 60 x 0.8 = 48, and 68 x 0.8 = 54.4 becomes 54.
        app::ui_kit::ui::setWindowScale(&window, scale);
        QCOMPARE(grid->verticalHeader()->defaultSectionSize(), 48);
        QCOMPARE(grid->horizontalHeader()->height(), 54);
    }

    void summaryCardsShowTheFixture() {
        AccountSummary s;
        s.netWorth = "1250000.5";
        // A grouping comma is accepted on input, and the value comes back as -2,500.00.
        s.ledgerBalance = "-2,500";
        s.tradableAmount = "300";
        s.drawableAmount = "0";
        s.cdcAmt = "900000";
        s.collateralInvestment = "n/a";
        s.collateralProfit = "1500";
        s.realizedPlAmt = "12";
        s.leverageProfit = "-7.5";
        AccountSummaryCards cards;
        // Before a fetch: zeros, empty neutral rings.
        QCOMPARE(cards.valueText("Net Worth"), QString("0.00"));
        QCOMPARE(cards.ring("Total P/L")->centreText(), QString("0.0%"));
        QCOMPARE(cards.ring("Total P/L")->fillFraction(), 0.0);
        // Taken before any values are set, so that the coloured ring can be compared with it
        // later.
        const QColor neutral = cards.ring("Today's P/L")->colour();

        // The pairs are amount and fraction, first for today, then in total. A fraction of 0.125
        // is shown as 12.5%.
        cards.setValues(s, PlTotals{250, 0.125, -900, -1.4});
        QCOMPARE(cards.valueText("Net Worth"), QString("1,250,000.50"));
        // An invalid colour means that the card sets none of its own and the text keeps its normal
        // one.
        QVERIFY(!cards.valueColour("Net Worth").isValid()); // never coloured
        QCOMPARE(cards.valueText("Ledger Balance"), QString("-2,500.00"));
        // A loss is red and a gain is green. The same two colours are used for the rings.
        QCOMPARE(cards.valueColour("Ledger Balance"), QColor(0xBE, 0x22, 0x33));
        QCOMPARE(cards.valueText("Drawable"), QString("0.00"));
        QCOMPARE(cards.valueText("Holdings/Value"), QString("900,000.00"));
        QVERIFY(!cards.valueColour("Holdings/Value").isValid());
        QCOMPARE(cards.valueText("Holdings/Invest"), QString("n/a")); // not a number: unchanged
        QCOMPARE(cards.valueColour("Holdings/P/L"), QColor(0x06, 0x7A, 0x52));
        QCOMPARE(cards.valueText("Leverage/M2M"), QString("12.00"));
        QCOMPARE(cards.valueColour("Leverage/P/L"), QColor(0xBE, 0x22, 0x33));

        QCOMPARE(cards.valueText("Today's P/L"), QString("250.00"));
        QCOMPARE(cards.ring("Today's P/L")->centreText(), QString("12.5%"));
        QCOMPARE(cards.ring("Today's P/L")->fillFraction(), 0.125);
        QCOMPARE(cards.ring("Today's P/L")->colour(), QColor(0x06, 0x7A, 0x52));
        QVERIFY(cards.ring("Today's P/L")->colour() != neutral);
        QCOMPARE(cards.valueText("Total P/L"), QString("-900.00"));
        QCOMPARE(cards.ring("Total P/L")->centreText(), QString("-140.0%"));
        // The fraction is -1.4. The ring fills by its size and stops at a full circle, while the
        // text still says -140.0%.
        QCOMPARE(cards.ring("Total P/L")->fillFraction(), 1.0);
        QCOMPARE(cards.ring("Total P/L")->colour(), QColor(0xBE, 0x22, 0x33));
        // Draws the cards into an image, so the paint code runs as well and not just the getters.
        QVERIFY(!cards.grab().isNull());
    }

    void sectorSharesFollowLivePrices() {
        // XYZ is missing on purpose: a symbol without a sector goes to Other.
        const QHash<QString, QString> sectors{{"ABC", "Cement"}, {"FFC", "Fertilizer"}};
        const QList<PortfolioOpenPositionEntity> open = {
            held("FFC-JAN", 3000, 10, 300, "280", 50), // the underlying's sector
            held("ABC", 1000, 10, 100, "90")};
        // The second ABC holds 5 left of a sale that lost 50: it counts what those 5 cost.
        const QList<PortfolioOpenPositionEntity> holdings = {held("XYZ", 1500, 10, 150, "150"),
                                                             held("ABC", 500, 5, 100, "0", -50)};
        // The live price replaces the row's own for both ABC rows, even for the one whose own
        // price is "0".
        const LivePrices live{{"ABC", 110}};
        const QList<SectorGroup> groups = sectorWiseSummary(open, holdings, live, sectors);
        QCOMPARE(groups.size(), 3);
        // Largest investment first; Cement and Other tie and keep their first-met order.
        QCOMPARE(groups[0].sectorName, QString("Fertilizer"));
        QCOMPARE(groups[1].sectorName, QString("Cement"));
        QCOMPARE(groups[2].sectorName, QString("Other"));
        QCOMPARE(groups[0].totalPL, -150.0); // (280 - 300) x 10 + 50
        // The open row gives (110 - 100) x 10 = 100. The holding gives (110 - 100) x 5 = 50, less
        // the 50 lost on the sale, so it adds nothing.
        QCOMPARE(groups[1].totalPL, 100.0);  // live 110, not the reply's 90; 50 - 50
        QCOMPARE(groups[1].investment, 1500.0);
        // Both ABC rows come together in one entry: 1,000 + 500.
        QCOMPARE(groups[1].symbolInvestments, (QList<std::pair<QString, double>>{{"ABC", 1500.0}}));
        const SectorFigures f = sectorFigures(groups);
        // Each investment over the base: 3,000 of 6,000 and twice 1,500 of 6,000.
        QCOMPARE(f.shares, (QList<double>{0.5, 0.25, 0.25}));
        QCOMPARE(f.base, 6000.0);
        // The largest profit or loss by size, here the 150 lost in Fertilizer.
        QCOMPARE(f.plScale, 150.0);
        // The sum keeps the signs: -150 + 100 + 0.
        QCOMPARE(f.totalPLSum, -50.0);
        QCOMPARE(sectorShareText(f.shares[0]), QString("50.00%"));
        // Profit or loss over the sector's investment: -150 of 3,000.
        QCOMPARE(sectorPlPercentText(groups[0]), QString("-5.00%"));
        QCOMPARE(sectorAmountText(groups[1].investment), QString("1,500.00"));

        // Zero investments: shares 0.00%, P/L % "-", no positions: no groups.
        const QList<SectorGroup> zero =
            sectorWiseSummary({held("ABC", 0, 0, 0, "0")}, {}, {}, sectors);
        // The fallback of -1 keeps a missing share apart from a share of zero. With a base of zero
        // the share must be 0 and not the result of a division by zero.
        QCOMPARE(sectorShareText(sectorFigures(zero).shares.value(0, -1)), QString("0.00%"));
        QCOMPARE(sectorPlPercentText(zero[0]), QString("-"));
        QVERIFY(sectorWiseSummary({}, {}, live, sectors).isEmpty());
    }

    void rowMenuOpensTheTickets() {
        app::accounts::FixedAccountSource accounts;
        accounts.setList({true, {"C100"}, {}});
        engine::FakeClock clock;
        Feed feed;
        Symbols symbols;
        AccountPositionDeps d;
        auto service = std::make_shared<Service>();
        d.service = service;
        d.accounts = &accounts;
        d.feed = &feed;
        d.symbols = &symbols;
        d.clock = &clock;
        d.paths = {"/p/client/position", "/p/reports/portfolio-open-position",
                   "/p/reports/portfolio-collateral", "/p/reports/asset-detail-perc"};
        DAccountPosition controller(d);

        workspace_test::Workspace ws;
        app::core::ServiceRegistry registry;
        // The workspace fixture owns this controller, so the shared pointer gets a deleter that
        // does nothing. An ordinary one would delete it twice. The account controller below is on
        // the stack and is registered the same way.
        registry.put<app::workspace::DesktopWorkspaceController>(
            std::shared_ptr<app::workspace::DesktopWorkspaceController>(ws.ctl.get(),
                                                                        [](auto*) {}));
        auto tickets = std::make_shared<Tickets>();
        registry.put<app::workspace::OrderTickets>(tickets);
        registry.put<DAccountPosition>(
            std::shared_ptr<DAccountPosition>(&controller, [](DAccountPosition*) {}));
        // The window's order entry as the liquidation reaches it.
        FakeOrderSender sender;
        // The order side has its own symbol data, apart from the directory of the panel. The
        // future must be known here as well, with a price band under its feed key.
        FakeSymbolDirectory orderSymbols;
        orderSymbols.futures = {"FFC-JAN"};
        orderSymbols.bands.insert("FUT_FFC-JAN", {"60.00", "40.00", {}});
        FakeCredentialStore keyring;
        app::orders::RememberedPin pin(keyring, [] { return QStringLiteral("cust01"); });
        auto ports = std::make_shared<app::orders::LiquidationPorts>();
        // The sender is asked for when it is needed, through a function, and stays owned by the
        // test.
        ports->sender = [&sender]() -> app::orders::OrderSender* { return &sender; };
        ports->symbols = &orderSymbols;
        ports->rememberedPin = &pin;
        ports->clock = &clock;
        registry.put<app::orders::LiquidationPorts>(ports);

        app::ui_kit::columns::MemoryColumnLayoutStore layout;
        ui::AccountPositionPanel panel(&controller, &layout,
                                       app::desktop::ui::positionRowActions(registry, &clock));
        // Checks the model's signals and indexes at each change and reports a breach as a test
        // failure. It is attached before the load, so the arrival of the rows is checked too.
        QAbstractItemModelTester tester(panel.holdingsModel(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        panel.accountField()->setText("c100");
        QTest::mouseClick(panel.getButton(), Qt::LeftButton);
        QTRY_COMPARE(panel.holdingsModel()->rowCount(), 3);
        // Returns a copy, so the row stays valid when the model changes. An unknown symbol gives
        // an empty row.
        const auto rowOf = [&](const QString& symbol) {
            for (const PositionRow& r : panel.holdingsModel()->rows())
                if (r.value("symbol") == symbol)
                    return r;
            return PositionRow{};
        };
        const auto entries = [](QMenu* m) {
            QStringList out;
            for (QAction* a : m->actions())
                out << a->text();
            return out;
        };
        // A symbol of blanks counts as none, and such a row gets no menu.
        QVERIFY(!panel.createRowMenu(PositionRow{{"symbol", " "}}, &panel));
        // Sector Wise over the same rows: FFC-JAN under its underlying's sector.
        ui::SectorWiseSection* sectors = panel.sectorWiseSection();
        QCOMPARE(sectors->tableTexts().size(), 3);
        QStringList names;
        for (const QStringList& row : sectors->tableTexts())
            names << row.at(0);
        // Sorted because this test is about which sectors appear; their order is checked in the
        // sector test.
        names.sort();
        QCOMPARE(names, (QStringList{"Cement", "Fertilizer", "Other"}));
        QVERIFY(!sectors->isHidden());
        sectors->visibilityButton()->click();
        QVERIFY(!controller.sectorWiseVisible());

        // "Order": the buy ticket with the row's market, shown as panel "13".
        std::unique_ptr<QMenu> menu(panel.createRowMenu(rowOf("ABC"), &panel));
        QVERIFY(menu);
        QCOMPARE(entries(menu.get()), (QStringList{"Order", "Liquidate"}));
        // Set to SELL first, so the BUY below shows that the action sets the side and does not
        // merely find it there.
        tickets->buy.m_side = "SELL";
        menu->actions().at(0)->trigger();
        QCOMPARE(tickets->buy.side(), QString("BUY"));
        QCOMPARE(tickets->buy.market(), QString("ODL"));
        QCOMPARE(tickets->buy.symbolText(), QString("ABC"));
        QVERIFY(ws.ctl->isPanelVisible("13"));
        QCOMPARE(ws.ctl->focusedPanelId(), QString("13"));

        // "Liquidate" asks for the PIN over the panel; a futures position is bought back.
        const int reportsBefore = service->reportCalls;
        // Resetting deletes the menu before it. The menu may have the panel as its parent, but a
        // deleted child leaves its parent, so it is not deleted again.
        menu.reset(panel.createRowMenu(rowOf("FFC-JAN"), &panel));
        menu->actions().at(1)->trigger();
        auto* dialog = panel.findChild<app::orders::ui::LiquidateDialog*>();
        QVERIFY(dialog);
        QVERIFY(dialog->isModal());
        QCOMPARE(dialog->orderRows().at(0), std::make_pair(QString("Client Id"), QString("C100")));
        QCOMPARE(dialog->orderRows().at(1), std::make_pair(QString("Order Type"), QString("BUY")));
        // The row came without a market; FUT follows from the symbol being a future.
        QCOMPARE(dialog->orderRows().at(2), std::make_pair(QString("Market"), QString("FUT")));
        // Shown as 10, while the message below is built from the quantity text "10.0".
        QCOMPARE(dialog->orderRows().at(4), std::make_pair(QString("Order Qty"), QString("10")));
        QCOMPARE(tickets->buy.symbolText(), QString("ABC")); // the tickets stay as they were
        QTest::keyClicks(dialog->pinField(), "1234");
        dialog->sideButton()->click();
        QCOMPARE(sender.texts.size(), 1);
        // The expected text comes from the same builder and ports, so it shows that the account,
        // quantity, PIN and symbol arrived unchanged. The check after it does not depend on the
        // builder: this BUY must carry 60.00 from the band.
        QCOMPARE(sender.texts[0],
                 app::orders::OrderMessageBuilder::newOrder(
                     app::orders::liquidationOrder(*ports, "C100", "10.0", "1234", "FFC-JAN"))
                     .text);
        QVERIFY(sender.texts[0].contains("\"60.00\""));
        // Once sent the dialog goes and the panel loads the account again.
        QTRY_VERIFY(!panel.findChild<app::orders::ui::LiquidateDialog*>());
        QTRY_VERIFY(service->reportCalls > reportsBefore);
        QVERIFY(panel.errorLine()->isHidden());

        // A zero volume is refused on the error line and leaves the ticket alone.
        const int changes = tickets->buy.symbolChanges;
        // The zero quantity is caught before a dialog exists. The count of sent texts stays at
        // one, the order sent above.
        menu.reset(panel.createRowMenu(rowOf("ZERO"), &panel));
        menu->actions().at(1)->trigger();
        QCOMPARE(panel.errorLine()->text(), DAccountPosition::kVolumeZero);
        QCOMPARE(tickets->buy.symbolChanges, changes);
        QVERIFY(!panel.findChild<app::orders::ui::LiquidateDialog*>());
        QCOMPARE(sender.texts.size(), 1);
    }

    void rowOpensTheSymbolPosition() {
        app::accounts::FixedAccountSource accounts;
        accounts.setList({true, {"C100"}, {}});
        engine::FakeClock clock;
        Feed feed;
        Symbols symbols;
        AccountPositionDeps d;
        d.service = std::make_shared<Service>();
        d.accounts = &accounts;
        d.feed = &feed;
        d.symbols = &symbols;
        d.clock = &clock;
        d.paths = {"/p/client/position", "/p/reports/portfolio-open-position",
                   "/p/reports/portfolio-collateral", "/p/reports/asset-detail-perc"};
        DAccountPosition controller(d);
        auto details = std::make_shared<Details>();
        PortfolioDetailsDeps dd;
        dd.service = details;
        dd.symbols = &symbols;
        // The two requests use different paths, but the fake service does not look at them; the
        // test tells the requests apart by their bodies.
        dd.tradeItemPath = "/p/reports/trade-item";
        dd.exposurePath = "/p/client/exposure-detail";
        app::core::ServiceRegistry registry;
        registry.put<DPortfolioDetails>(std::make_shared<DPortfolioDetails>(dd));

        app::ui_kit::columns::MemoryColumnLayoutStore layout;
        ui::AccountPositionPanel panel(&controller, &layout,
                                       app::desktop::ui::positionRowActions(registry, &clock));
        // Nothing opens before an account is loaded.
        panel.openRow(PositionRow{{"symbol", "ABC"}});
        // The row has a symbol, but as no account is shown there is nobody to ask the details for.
        QVERIFY(!panel.findChild<ui::SymbolPositionDialog*>());
        panel.show();
        panel.accountField()->setText(" c100 ");
        QTest::mouseClick(panel.getButton(), Qt::LeftButton);
        QTRY_COMPARE(panel.holdingsModel()->rowCount(), 3);

        // Enter (or a double click) on the holdings row opens the dialog for its symbol.
        ui::PositionGridView* grid = nullptr;
        // The panel may hold several grids of this type, so the right one is found by its model.
        for (auto* v : panel.findChildren<ui::PositionGridView*>())
            if (v->model() == panel.holdingsModel())
                grid = v;
        QVERIFY(grid);
        // The model decides the order of the rows, so the row is looked up instead of assumed.
        int abc = -1;
        for (int r = 0; r < panel.holdingsModel()->rows().size(); ++r)
            if (panel.holdingsModel()->rows()[r].value("symbol") == "ABC")
                abc = r;
        grid->setCurrentIndex(panel.holdingsModel()->index(abc, 0));
        QTest::keyClick(grid, Qt::Key_Return);
        auto* dialog = panel.findChild<ui::SymbolPositionDialog*>();
        QVERIFY(dialog);
        QVERIFY(dialog->isModal());
        QCOMPARE(dialog->symbolLabel()->text(), QString("ABC"));
        // The row itself is in ODL, yet the dialog shows REG, and the request for executed orders
        // below also asks for REG.
        QCOMPARE(dialog->marketPill()->text(), QString("REG"));
        QCOMPARE(dialog->accountLabel()->text(), QString("C100"));
        // Taking the entry with value() gives an empty object when no request was made, so the
        // comparison fails cleanly instead of stopping the program.
        QCOMPARE(details->requests.value(0),
                 (QJsonObject{{"clientCode", "C100"}, {"type", "CDC"}, {"item", "ABC"}}));
        QTRY_COMPARE(dialog->tables().size(), 1);
        ui::ResizableTextTable* t = dialog->tables().at(0);
        QCOMPARE(t->key(), QString("inventory"));
        // The reply has five columns and the table four: the market is left out, as the dialog
        // already shows it. Numbers are grouped on the way.
        QCOMPARE(t->rowTexts(0), (QStringList{"2026-12-30", "1,000", "12.50", "12,500.00"}));
        // The total rate is the value over the quantity: 12,500 / 1,000.
        QCOMPARE(t->rowTexts(1), (QStringList{"Total", "1,000", "12.50", "12,500.00"}));

        // "Executed": the orders of the holding split into Buy and Sell, each with totals.
        dialog->chips().at(2)->click();
        QCOMPARE(
            details->requests.value(1),
            (QJsonObject{
                {"clientCode", "C100"}, {"mode", "E"}, {"mktType", "REG"}, {"symbol", "ABC"}}));
        QTRY_COMPARE(dialog->tables().size(), 2);
        QCOMPARE(dialog->sectionTitles(), (QStringList{"Buy", "Sell"}));
        // Two buys and the line of totals.
        QCOMPARE(dialog->tables().at(0)->rowCount(), 3);
        // 100 x 10 + 300 x 14 = 5,200 over 400 units gives 13.00. The plain mean of the two prices
        // would be 12.00, so the rate must be weighted by quantity.
        QCOMPARE(dialog->tables().at(0)->rowTexts(2),
                 (QStringList{"Total", "", "400", "13.00", "5,200.00"}));
        // A short sale belongs under Sell, and its value is worked out from the order: 50 x 12.
        QCOMPARE(dialog->tables().at(1)->rowTexts(0),
                 (QStringList{"REG", "SHORT SELL", "50", "12.00", "600.00"}));
        // Choosing a chip must clear the one chosen before.
        QVERIFY(dialog->chips().at(2)->isChecked());
        QVERIFY(!dialog->chips().at(0)->isChecked());

        dialog->closeButton()->click();
        // Polled, since the closed dialog may go away only when the event loop runs again.
        QTRY_VERIFY(!panel.findChild<ui::SymbolPositionDialog*>());
        // A row without a symbol opens nothing.
        panel.openRow(PositionRow{{"symbol", "  "}});
        QVERIFY(!panel.findChild<ui::SymbolPositionDialog*>());
        // The two requests are those of the one dialog; the rows that opened nothing asked for
        // nothing either.
        QCOMPARE(details->requests.size(), 2);
    }
};

// Unlike the controller tests, this one needs a full application object, as it creates and shows
// widgets.
QTEST_MAIN(TestAccountPositionActions)
#include "test_account_position_actions.moc"
