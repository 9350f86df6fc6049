#include "../workspace/workspace_fixture.h"
#include "app/connections/symbol_quote.h"
#include "app/portfolio/account_position_controller.h"
#include "app/portfolio/position_grid_model.h"
#include "app/portfolio/ui/account_position_panel.h"
#include "app/portfolio/ui/allocation_card.h"
#include "app/portfolio/ui/future_leverage_cards.h"
#include "app/portfolio/ui/position_grid_view.h"
#include "app/portfolio/ui/position_section.h"
#include "app/portfolio/ui/summary_cards.h"
#include "app/ui_kit/ui/desktop/symbol_suggestion_field.h"
#include "app/workspace/ui/panel_frame.h"
#include "app/workspace/ui/workspace_canvas.h"
#include "engine/api/clock.h"
#include "support/header_drag.h"

#include <QAbstractButton>
#include <QAbstractItemModelTester>
#include <QApplication>
#include <QButtonGroup>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

using namespace app::portfolio;
using app::portfolio::ui::MarketAllocationCard;

namespace {

class Service : public PortfolioService {
public:
    QList<PortfolioOpenPositionEntity> open;
    QString allocationMarket;          // the allocation rows' market; none matches no position
    QStringList allocatedTypes{"REG"}; // the market types whose allocation has rows
    AccountSummary summary = [] {
        AccountSummary s;
        s.clientName = "Ayesha Khan";
        return s;
    }();
    QCoro::Task<AccountSummaryResponse> fetchAccountSummary(app::core::ApiRequestParams) override {
        co_return AccountSummaryResponse{true, summary, {}};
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
        else
            r.positions = open;
        co_return r;
    }
    QCoro::Task<AssetAllocationResult>
    fetchAssetAllocation(app::core::ApiRequestParams p) override {
        AssetAllocationResult r{true, {}, {}};
        if (p.body && allocatedTypes.contains(p.body->value("mktType").toString()))
            for (const auto& [sym, pct, gl] :
                 {std::tuple{"ABC", "20.5", "-300"}, std::tuple{"XYZ", "79.5", "-50"}})
                r.rows.append(parseAssetAllocationRow(QJsonObject{{"Symbol", sym},
                                                                  {"Market", allocationMarket},
                                                                  {"Percentage", pct},
                                                                  {"GainLoss", gl},
                                                                  {"MarketValue", "1,000"},
                                                                  {"InvestmentValue", "900"}}));
        co_return r;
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

// The controller's ports over the fakes.
AccountPositionDeps depsOver(std::shared_ptr<Service> service,
                             app::accounts::FixedAccountSource& accounts, Feed& feed,
                             engine::FakeClock& clock) {
    AccountPositionDeps d;
    d.service = std::move(service);
    d.accounts = &accounts;
    d.feed = &feed;
    d.clock = &clock;
    d.paths = {"/p/client/position", "/p/reports/portfolio-open-position",
               "/p/reports/portfolio-collateral", "/p/reports/asset-detail-perc"};
    return d;
}

// A controller over the fakes with a panel of it on the screen, for accounts C100 and C200.
struct PanelFixture {
    explicit PanelFixture(std::shared_ptr<Service> s = std::make_shared<Service>())
        : service(std::move(s))
        , controller(deps()) {
        accounts.setList({true, {"C100", "C200"}, {}});
        panel.resize(1200, 700);
        panel.show();
    }
    AccountPositionDeps deps() { return depsOver(service, accounts, feed, clock); }
    void tick(const QString& symbol, const QString& price) {
        app::connections::SymbolQuote q;
        q.symbolCode = symbol;
        q.lastTradePrice = price;
        controller.applyTickToAccountPositionPrices(q);
        clock.advance(40);
    }
    std::shared_ptr<Service> service;
    app::accounts::FixedAccountSource accounts;
    engine::FakeClock clock;
    Feed feed;
    DAccountPosition controller;
    app::ui_kit::columns::MemoryColumnLayoutStore layout;
    ui::AccountPositionPanel panel{&controller, &layout};
};

// The panel as the workspace shows it: the body of panel "17" on a canvas, with an empty
// panel "2" that can be laid over it.
struct CanvasFixture : workspace_test::Workspace {
    std::shared_ptr<Service> service = std::make_shared<Service>();
    app::accounts::FixedAccountSource accounts;
    Feed feed;
    std::unique_ptr<DAccountPosition> controller;
    app::ui_kit::columns::MemoryColumnLayoutStore layout;
    ui::AccountPositionPanel* panel = nullptr;
    std::unique_ptr<app::workspace::ui::WorkspaceCanvas> canvas;

    CanvasFixture() {
        accounts.setList({true, {"C100", "C200"}, {}});
        controller = std::make_unique<DAccountPosition>(depsOver(service, accounts, feed, clock));
        for (const QString& id : visibleIds())
            ctl->togglePanel(id);
        app::workspace::ui::PanelBodyFactories bodies;
        bodies.add("17", [this](QWidget* parent) {
            return panel = new ui::AccountPositionPanel(controller.get(), &layout, {}, parent);
        });
        bodies.add("2", [](QWidget* parent) { return new QWidget(parent); });
        canvas = std::make_unique<app::workspace::ui::WorkspaceCanvas>(*ctl, bodies);
        canvas->resize(1600, 900);
        canvas->show();
        ctl->showAndFocusPanel("17");
        ctl->updatePanelGeometry("17", QRectF(100, 100, 700, 450));
    }
    void settle() {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }
    app::workspace::ui::PanelFrame* frame(const QString& id) const { return canvas->frameOf(id); }
};

} // namespace

class TestAccountPositionPanel : public QObject {
    Q_OBJECT
private slots:
    // A filled e-mail address shows whole at a docked tile's width: the last look-up fields and
    // "Get" take a second row rather than squeezing it; a wide panel keeps one row.
    void lookupFieldsShowTheirWholeText_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("oneRow");
        QTest::newRow("page") << 1400 << true;
        QTest::newRow("portfolio desk tile") << 700 << false;
    }
    void lookupFieldsShowTheirWholeText() {
        QFETCH(int, width);
        QFETCH(bool, oneRow);
        app::ui_kit::columns::MemoryColumnLayoutStore layout;
        ui::AccountPositionPanel panel(nullptr, &layout);
        panel.resize(width, 600);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        QLineEdit* email = panel.lookupField("email");
        email->setText("ayesha.rahman@example.com");
        panel.resize(width + 1, 600); // the panel refits on its next layout
        QTest::qWait(20);
        const int needed = email->fontMetrics().horizontalAdvance(email->text());
        QVERIFY2(email->width() > needed + 8,
                 qPrintable(QStringLiteral("%1 for %2").arg(email->width()).arg(needed)));
        const bool sameRow = panel.getButton()->mapTo(&panel, QPoint()).y() ==
                             panel.accountField()->mapTo(&panel, QPoint()).y();
        QCOMPARE(sameRow, oneRow);
        const QRect get(panel.getButton()->mapTo(&panel, QPoint()), panel.getButton()->size());
        QVERIFY(panel.rect().contains(get));
    }

    // The metric chips keep their whole labels on a card as narrow as a tile gives it, wrapping
    // instead of cutting "Allocation" to "llocatio".
    void allocationChipsShowTheirWholeLabels_data() {
        QTest::addColumn<int>("width");
        QTest::newRow("narrowest card") << 220;
        QTest::newRow("beside a grid") << 300;
        QTest::newRow("stacked under a grid") << 680;
    }
    void allocationChipsShowTheirWholeLabels() {
        QFETCH(int, width);
        // Inside a section the card takes the width it is given, below its own wish.
        QWidget section;
        section.resize(width + 40, 400);
        auto* card = new MarketAllocationCard(nullptr, 0, &section);
        card->setGeometry(0, 0, width, 400);
        section.show();
        QVERIFY(QTest::qWaitForWindowExposed(&section));
        QCoreApplication::processEvents();
        QCOMPARE(card->width(), width);
        const QList<QAbstractButton*> chips = card->chips()->buttons();
        QCOMPARE(chips.size(), 4);
        for (QAbstractButton* chip : chips) {
            const int needed = chip->fontMetrics().horizontalAdvance(chip->text());
            QVERIFY2(chip->width() >= chip->sizeHint().width() && chip->width() > needed,
                     qPrintable(QStringLiteral("%1: %2 for %3")
                                    .arg(chip->text())
                                    .arg(chip->width())
                                    .arg(chip->sizeHint().width())));
            QVERIFY(card->rect().contains(chip->geometry()));
        }
        // Wide enough, the four stay on one row.
        if (width >= 680)
            QCOMPARE(chips.first()->y(), chips.last()->y());
    }

    // A card for each market type that has an allocation; side by side 32 apart, else stacked
    // 24 apart, and no gap beside a lone card.
    void futureAndLeverageCards_data() {
        QTest::addColumn<QStringList>("types");
        QTest::addColumn<bool>("sideBySide");
        QTest::addColumn<bool>("future");
        QTest::addColumn<bool>("leverage");
        QTest::addColumn<int>("gap"); // -1: one card, 32 across, 24 down
        QTest::newRow("both beside") << QStringList{"FUT", "LEV"} << true << true << true << 32;
        QTest::newRow("both stacked") << QStringList{"FUT", "LEV"} << false << true << true << 24;
        QTest::newRow("only leverage beside") << QStringList{"LEV"} << true << false << true << -1;
        QTest::newRow("only leverage stacked")
            << QStringList{"LEV"} << false << false << true << -1;
        QTest::newRow("only future") << QStringList{"FUT"} << false << true << false << -1;
        QTest::newRow("neither") << QStringList{"REG"} << true << false << false << -1;
    }
    void futureAndLeverageCards() {
        QFETCH(QStringList, types);
        QFETCH(bool, sideBySide);
        QFETCH(bool, future);
        QFETCH(bool, leverage);
        QFETCH(int, gap);
        PanelFixture f;
        f.service->allocatedTypes = types;
        f.controller.setAccountText("C100");
        QCoro::waitFor(f.controller.fetchAccountPosition());
        ui::FutureLeverageCards cards(&f.controller);
        cards.setSideBySide(sideBySide);
        cards.resize(900, 700);
        cards.show();
        QVERIFY(QTest::qWaitForWindowExposed(&cards));
        QCOMPARE(!cards.futureCard()->isHidden(), future);
        QCOMPARE(!cards.leverageCard()->isHidden(), leverage);
        QCOMPARE(!cards.noDataCard()->isHidden(), !future && !leverage);
        QCOMPARE(cards.gap(), std::max(gap, 0));
        const QRect a = cards.futureCard()->geometry();
        const QRect b = cards.leverageCard()->geometry();
        if (gap == 32) {
            QCOMPARE(b.left() - a.right() - 1, 32);
            QCOMPARE(a.top(), b.top());
            QVERIFY(qAbs(a.width() - b.width()) <= 1); // half of the width each
        } else if (gap == 24) {
            QCOMPARE(b.top() - a.bottom() - 1, 24);
            QCOMPARE(a.left(), b.left());
        }
    }

    // The open-positions section lays its pair out side by side only in Chart mode.
    void openPositionsChartModeSetsTheCardsBeside() {
        PanelFixture f;
        f.service->allocatedTypes = {"FUT", "LEV"};
        f.service->open = {parsePortfolioPositionRow(QJsonObject{{"Symbol", "PPL-JAN"},
                                                                 {"Market", "FUT"},
                                                                 {"PreviousQuantity", "500"},
                                                                 {"InvestmentValue", "5000"},
                                                                 {"CurrentPrice", "12"}})};
        f.panel.accountField()->setText("C100");
        QTest::mouseClick(f.panel.getButton(), Qt::LeftButton);
        QTRY_COMPARE(f.panel.openPositionsModel()->rowCount(), 1);
        ui::FutureLeverageCards* cards = f.panel.futureLeverageCards();
        QVERIFY(!cards->isSideBySide());
        f.controller.setChartMode(false, true);
        QVERIFY(cards->isSideBySide());
        QCOMPARE(cards->gap(), 32);
        f.controller.setChartMode(false, false);
        QCOMPARE(cards->gap(), 24);
    }

    // The account input is the shared suggestion field over the panel's ranking; a pick with
    // the keyboard runs Get for the picked code.
    void accountPickRunsGet() {
        PanelFixture f;
        f.controller.syncAccountPositionClientList();
        f.panel.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.panel));
        app::ui_kit::ui::SymbolSuggestionField* field = f.panel.accountSuggestionField();
        QVERIFY(field && field->lineEdit() == f.panel.accountField());
        f.panel.accountField()->setFocus();
        QTest::keyClicks(f.panel.accountField(), "2");
        QTRY_VERIFY(field->isListShown());
        QCOMPARE(field->shownTitles(), QStringList{"C200"});
        QCOMPARE(f.panel.holdingsModel()->rowCount(), 0);
        QTest::keyClick(f.panel.accountField(), Qt::Key_Down);
        QTest::keyClick(f.panel.accountField(), Qt::Key_Return);
        QCOMPARE(f.panel.accountField()->text(), QString("C200"));
        QTRY_COMPARE(f.panel.holdingsModel()->rowCount(), 1);
        QCOMPARE(f.controller.shownAccount(), QString("C200"));
    }

    // After a refused Get the rows, "Liquidate" and the row's dialog stay with the account shown.
    void aRefusedGetKeepsTheShownAccount() {
        PanelFixture f;
        QStringList liquidated, opened;
        ui::PositionRowActions actions;
        actions.liquidate = [&](const QString&, const QString&, const QString&,
                                const QString& account, QWidget*) { liquidated << account; };
        actions.open = [&](const PositionRow&, const QString& account, QWidget*) {
            opened << account;
        };
        ui::AccountPositionPanel panel(&f.controller, &f.layout, actions);
        panel.accountField()->setText("c100");
        QTest::mouseClick(panel.getButton(), Qt::LeftButton);
        QTRY_COMPARE(panel.holdingsModel()->rowCount(), 1);
        panel.accountField()->setText("C999");
        QTest::mouseClick(panel.getButton(), Qt::LeftButton);
        QTRY_COMPARE(panel.errorLine()->text(), DAccountPosition::kNotValid);
        QCOMPARE(panel.holdingsModel()->rowCount(), 1);
        const PositionRow row = panel.holdingsModel()->rows().first();
        std::unique_ptr<QMenu> menu(panel.createRowMenu(row, &panel));
        QVERIFY(menu);
        menu->actions().at(1)->trigger();
        panel.openRow(row);
        QCOMPARE(liquidated, QStringList{"C100"});
        QCOMPARE(opened, QStringList{"C100"});
    }

    // The workspace closes the panel by hiding it: the held symbols go, and come back when it
    // is shown again.
    void closingThePanelLetsTheSymbolsGo() {
        PanelFixture f;
        QVERIFY(QTest::qWaitForWindowExposed(&f.panel));
        f.panel.accountField()->setText("C100");
        QTest::mouseClick(f.panel.getButton(), Qt::LeftButton);
        QTRY_COMPARE(f.panel.holdingsModel()->rowCount(), 1);
        QTRY_VERIFY(!f.feed.sent.isEmpty());
        f.feed.sent.clear();
        f.panel.hide();
        QCOMPARE(f.feed.sent, QStringList{R"({"a":"unSubMf","m":"d", "d":["REG_ABC"]})"});
        QVERIFY(f.controller.heldSymbols().isEmpty());
        f.panel.show();
        QTRY_COMPARE(f.feed.sent.size(), 2);
        QVERIFY(f.feed.sent.last().contains(R"("d":["REG_ABC"], "id":"portfolio")"));
        QCOMPARE(f.controller.heldSymbols(), QSet<QString>{"ABC"});
    }

    // A panel laid wholly over Account Position only hides it from view: the panel is still
    // open, so its held symbols stay subscribed, and nothing is asked again when it is uncovered.
    // Closing it still lets them go.
    void aCoveredAccountPositionKeepsItsSubscriptions() {
        CanvasFixture f;
        QVERIFY(QTest::qWaitForWindowExposed(f.canvas.get()));
        f.settle();
        QTRY_VERIFY(f.panel);
        f.panel->accountField()->setText("C100");
        QTest::mouseClick(f.panel->getButton(), Qt::LeftButton);
        QTRY_COMPARE(f.panel->holdingsModel()->rowCount(), 1);
        QTRY_VERIFY(!f.feed.sent.isEmpty());
        f.feed.sent.clear();

        f.ctl->showAndFocusPanel("2");
        f.ctl->updatePanelGeometry("2", QRectF(50, 50, 900, 600));
        f.settle();
        QVERIFY(f.frame("2")->geometry().contains(f.frame("17")->geometry()));
        QCOMPARE(f.feed.sent, QStringList{});
        QCOMPARE(f.controller->heldSymbols(), QSet<QString>{"ABC"});
        QVERIFY(f.frame("17")->isCovered()); // not painted under the other panel
        QVERIFY(f.frame("17")->isVisible());

        f.ctl->updatePanelGeometry("2", QRectF(900, 100, 600, 450));
        f.settle();
        QVERIFY(!f.frame("17")->isCovered());
        QCOMPARE(f.feed.sent, QStringList{});

        f.ctl->togglePanel("17"); // the user's close
        f.settle();
        QCOMPARE(f.feed.sent, QStringList{R"({"a":"unSubMf","m":"d", "d":["REG_ABC"]})"});
        QVERIFY(f.controller->heldSymbols().isEmpty());
    }

    void holdingsAreValuedLive() {
        PanelFixture f;
        DAccountPosition& controller = f.controller;
        ui::AccountPositionPanel& panel = f.panel;
        QAbstractItemModelTester tester(panel.holdingsModel(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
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

        f.tick("ABC", "55");
        QCOMPARE(ltp(), QString("55.00"));
        QCOMPARE(panel.holdingsModel()->index(0, 13).data().toString(),
                 QString("500.00 (10.00%)")); // unrealised P/L at the live price
        QVERIFY(panel.summaryLine()->text().contains("Total P/L 500.00 (10.0%)"));
        QVERIFY(!panel.grab().isNull());

        // The Equity card ranks the REG allocation; the Future card has none.
        MarketAllocationCard* equity = panel.equityCard();
        QCOMPARE(equity->bars().size(), 2);
        QCOMPARE(equity->bars().at(0).symbol, QString("XYZ")); // 79.5 % first
        QCOMPARE(equity->bars().at(0).label, QString("79.50%"));
        QVERIFY(qFuzzyCompare(equity->bars().at(1).fill, 20.5 / 79.5));
        QVERIFY(!equity->bars().at(0).labelColoured);
        QVERIFY(equity->noDataLabel()->isHidden());
        // Neither a futures nor a leverage allocation: only the card "No allocation data".
        QVERIFY(panel.futureCard()->isHidden());
        QVERIFY(!panel.futureLeverageCards()->noDataCard()->isHidden());
        QCOMPARE(panel.futureLeverageCards()->noDataCard()->text(), MarketAllocationCard::kNoData);
        // "Gain/Loss": both losses, the one closest to zero first, labels in the sign colour.
        QTest::mouseClick(equity->chips()->button(3), Qt::LeftButton);
        QCOMPARE(controller.chartFocus(0), 3);
        QCOMPARE(controller.chartFocus(1), 0);
        QCOMPARE(equity->bars().at(0).symbol, QString("XYZ"));
        QCOMPARE(equity->bars().at(0).label, QString("-50.00"));
        QVERIFY(equity->bars().at(0).negative && equity->bars().at(0).labelColoured);
        QVERIFY(equity->chips()->button(3)->isChecked());
        // The metric lives in the controller: a new card follows it.
        MarketAllocationCard again(&controller, 0);
        QCOMPARE(again.metric(), 3);
        QVERIFY(again.chips()->button(3)->isChecked());

        // The holdings section: chips with their counts, Hide/Show, Table/Chart.
        ui::PositionSection* section = panel.holdingsSection();
        QVERIFY(section->isVisible());
        QVERIFY(!panel.openPositionsSection()->isVisible()); // no open positions: no space
        QCOMPARE(section->chip(0)->text(), QString("All (1)"));
        QCOMPARE(section->chip(4)->text(), QString("Bought (1)"));
        QCOMPARE(section->chip(2)->text(), QString("Pending Buy (0)"));
        QVERIFY(section->chip(0)->isChecked());
        QTest::mouseClick(section->chip(2), Qt::LeftButton); // Pending Buy: nothing shown
        QVERIFY(section->chip(2)->isChecked() && section->chip(1)->isChecked());
        QVERIFY(!section->chip(0)->isChecked());
        QCOMPARE(panel.holdingsModel()->rowCount(), 0);
        QTest::mouseClick(section->chip(2), Qt::LeftButton); // none left: All again
        QVERIFY(section->chip(0)->isChecked());
        QCOMPARE(panel.holdingsModel()->rowCount(), 1);
        panel.grab().save(QDir::temp().filePath("account_position_panel.png"));
        // Height handle: a drag starts from the shown height (at least 140) and stops at 140;
        // a double click returns to all rows.
        QVERIFY(section->isSideBySide()); // the panel is 1200 wide
        QWidget* handle = section->heightHandle();
        QTest::mousePress(handle, Qt::LeftButton, {}, QPoint(20, 5));
        QVERIFY(controller.gridHeight(true) >= 140);
        QMouseEvent up(QEvent::MouseMove, QPointF(20, -900), handle->mapToGlobal(QPointF(20, -900)),
                       Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(handle, &up);
        QCOMPARE(controller.gridHeight(true), 140.0);
        QCOMPARE(section->findChild<ui::PositionGridView*>()->height(), 140);
        QTest::mouseRelease(handle, Qt::LeftButton, {}, QPoint(20, 5));
        QTest::mouseDClick(handle, Qt::LeftButton, {}, QPoint(20, 5));
        QCOMPARE(controller.gridHeight(true), 0.0);
        controller.setGridHeight(true, 5000);
        QCOMPARE(controller.gridHeight(true), 3000.0);
        controller.setGridHeight(true, 0);
        // Split: clamped to 0.25..0.9 of the width.
        controller.setGridSplit(true, 5);
        QCOMPARE(controller.gridSplit(true), 0.9);
        controller.setGridSplit(true, 0.1);
        QCOMPARE(controller.gridSplit(true), 0.25);
        // 720 wide and less: the chart goes under the grid.
        panel.resize(700, 700);
        QTRY_VERIFY(!section->isSideBySide());
        QVERIFY(!section->splitHandle()->isVisible());
        QTRY_VERIFY(equity->geometry().top() >
                    section->heightHandle()->parentWidget()->geometry().bottom());
        panel.resize(1200, 700);
        QTRY_VERIFY(section->isSideBySide());
        QTest::mouseClick(section->chartButton(), Qt::LeftButton);
        QVERIFY(controller.chartMode(true) && !controller.chartMode(false));
        QVERIFY(!panel.holdingsSection()->findChild<ui::PositionGridView*>()->isVisible());
        QVERIFY(equity->isVisible());
        QCOMPARE(section->visibilityButton()->toolTip(), QString("Hide Holdings / Collaterals"));
        QTest::mouseClick(section->visibilityButton(), Qt::LeftButton);
        QVERIFY(!controller.sectionVisible(true));
        QVERIFY(!equity->isVisible());
        QCOMPARE(section->visibilityButton()->toolTip(), QString("Show Holdings / Collaterals"));
        QVERIFY(section->isVisible()); // the header stays
    }

    // Every figure that the live prices move follows a tick: the Holdings and Leverage cards,
    // the net worth and the allocation bars; the reply's other figures stay as they came.
    void holdingsTotalsFollowTicks() {
        auto service = std::make_shared<Service>();
        service->summary.netWorth = "20000.00";
        service->summary.ledgerBalance = "15000.00";
        service->summary.cdcAmt = "5000.00";
        service->summary.collateralInvestment = "4000.00";
        service->summary.collateralProfit = "1000.00";
        service->summary.leverageProfit = "-20.00";
        service->allocationMarket = "REG";
        service->open = {parsePortfolioPositionRow(QJsonObject{{"Symbol", "FFC-JAN"},
                                                               {"Market", "FUT"},
                                                               {"NetBuyQty", "10"},
                                                               {"NetBuyAmt", "3020"},
                                                               {"CurrentPrice", "300"}})};
        PanelFixture f(service);
        f.panel.accountField()->setText("c100");
        QTest::mouseClick(f.panel.getButton(), Qt::LeftButton);
        QTRY_COMPARE(f.panel.holdingsModel()->rowCount(), 1);
        const ui::AccountSummaryCards* cards = f.panel.summaryCards();
        MarketAllocationCard* equity = f.panel.equityCard();
        const auto card = [cards](const char* key) { return cards->valueText(key); };
        // Before a tick: the reply's figures.
        QCOMPARE(card("Holdings/Value"), QString("5,000.00"));
        QCOMPARE(card("Net Worth"), QString("20,000.00"));
        QCOMPARE(equity->bars().at(0).label, QString("79.50%"));

        f.tick("ABC", "55");      // 100 held, priced at 50 by the reply
        f.tick("FFC-JAN", "310"); // 10 open, priced at 300
        QCOMPARE(card("Holdings/Value"), QString("5,500.00"));
        QCOMPARE(card("Holdings/P/L"), QString("1,500.00"));
        QCOMPARE(card("Leverage/P/L"), QString("80.00"));
        QCOMPARE(card("Net Worth"), QString("20,600.00"));
        QVERIFY(f.panel.summaryLine()->text().contains("Net Worth 20,600.00"));
        QCOMPARE(card("Holdings/Invest"), QString("4,000.00"));
        QCOMPARE(card("Ledger Balance"), QString("15,000.00"));
        QCOMPARE(cards->valueColour("Leverage/P/L"), QColor(0x06, 0x7A, 0x52)); // now a gain
        // ABC's allocation row: market value 1,000 + 500 of 2,500 in all.
        QCOMPARE(equity->bars().at(0).symbol, QString("ABC"));
        QCOMPARE(equity->bars().at(0).label, QString("60.00%"));
        f.controller.setChartFocus(0, 1);
        QCOMPARE(equity->bars().at(0).label, QString("1,500.00"));
        QCOMPARE(equity->bars().at(1).label, QString("1,000.00"));

        f.tick("ABC", "45"); // below the reply's price: down from it, not from the last tick
        QCOMPARE(card("Holdings/Value"), QString("4,500.00"));
        QCOMPARE(card("Holdings/P/L"), QString("500.00"));
        QCOMPARE(card("Net Worth"), QString("19,600.00"));
        QCOMPARE(equity->bars().at(0).symbol, QString("XYZ"));
        QCOMPARE(equity->bars().at(1).label, QString("500.00"));
    }

    void gridHeadersMoveAndResizeThroughTheModel() {
        app::ui_kit::columns::MemoryColumnLayoutStore layout;
        PositionGridModel model(accountPositionColumns(), "apHoldings", &layout);
        ui::PositionGridView view(&model);
        view.resize(800, 300);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // A column dropped on another lands just before it: the first on the third goes second,
        // and back, the third on the first goes first.
        view.horizontalHeader()->moveSection(0, 2);
        QCOMPARE(model.columnKeys().mid(0, 3), (QStringList{"market", "symbol", "ltp"}));
        QCOMPARE(view.horizontalHeader()->visualIndex(0), 0); // logical and visual stay one
        view.horizontalHeader()->moveSection(2, 0);
        QCOMPARE(model.columnKeys().mid(0, 3), (QStringList{"ltp", "market", "symbol"}));
        view.horizontalHeader()->moveSection(1, 0);
        view.horizontalHeader()->moveSection(1, 2); // onto its right neighbour: no move
        QCOMPARE(model.columnKeys().mid(0, 3), (QStringList{"market", "ltp", "symbol"}));
        // With the pointer: the first header let go over the left half of the third lands
        // before the third all the same.
        testing::dragHeaderCell(*view.horizontalHeader(), 0, 2, 5);
        QCOMPARE(model.columnKeys().mid(0, 3), (QStringList{"ltp", "market", "symbol"}));
        view.horizontalHeader()->resizeSection(0, 10);
        QCOMPARE(model.tableColumnWidth(0), PositionGridModel::kMinWidth);
        QCOMPARE(layout.readTableColumnOrder("apHoldings").first(), QString("ltp"));
    }
};

QTEST_MAIN(TestAccountPositionPanel)
#include "test_account_position_panel.moc"
