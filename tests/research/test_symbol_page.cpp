// The symbol page's widgets over a controller fed fixed replies: the tabs of each package, the
// Key Statistics table (order, colours, height), the statement period switch and the Buy and
// Sell buttons that open the order form for the page's symbol.
#include "app/research/symbol_page_data_controller.h"
#include "app/research/ui/symbol_company_tabs.h"
#include "app/research/ui/symbol_depth_views.h"
#include "app/research/ui/symbol_header_card.h"
#include "app/research/ui/symbol_overview_blocks.h"
#include "app/research/ui/symbol_page.h"
#include "app/ui_kit/ui/charts/price_chart.h"
#include "app/ui_kit/ui/common/theme_colors.h"
#include "app/ui_kit/ui/controls/titled_page_bar.h"
#include "app/ui_kit/ui/paint/painter_views.h"
#include "engine/api/clock.h"

#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest>

using namespace app::research;

namespace {

// Answers company data requests from fixed values, chosen by path, without awaiting anything. A
// path with no branch here still gets a successful reply with default contents. The request is
// taken by value, so the coroutine holds no reference to an object of its caller.
QCoro::Task<CompanyDataResponse> l3Reply(CompanyDataRequest r) {
    CompanyDataResponse out;
    out.success = true;
    if (r.path == QLatin1String("market/stocks")) {
        // The figures are picked for the overview tests: 1,000,000 free of 4,000,000 shares makes
        // 25 percent, and the three returns are below, at and above 0, one for each colour.
        StockQuote stock;
        stock.listedIn = {QStringLiteral("KSE100")};
        stock.shares = QStringLiteral("4000000");
        stock.freeFloat = QStringLiteral("1000000");
        stock.marketCap = QStringLiteral("2500000000");
        stock.high52 = QStringLiteral("300.5");
        stock.returns.oneWeek = QStringLiteral("-3.25");
        stock.returns.oneMonth = QStringLiteral("0.0");
        stock.returns.oneYear = QStringLiteral("12");
        out.stocks << stock;
    }
    if (r.path == QLatin1String("company/financials/income/quarterly"))
        out.financialStatement = {{{QStringLiteral("2026"), QStringLiteral("Q1")}},
                                  {{QStringLiteral("Sales"), {QStringLiteral("10")}, {}}}};
    // Two periods and three rows, against one and one for the quarter, so a grid that was not
    // rebuilt after the switch is noticed. The profit is the last row on purpose of the bold
    // check, and its values of both signs give the profit chart both colours.
    if (r.path == QLatin1String("company/financials/income/annual"))
        out.financialStatement = {
            {{QStringLiteral("2025"), {}}, {QStringLiteral("2026"), {}}},
            {{QStringLiteral("Sales"), {QStringLiteral("30"), QStringLiteral("40")}, {}},
             {QStringLiteral("Other"), {QStringLiteral("1"), {}}, {}},
             {QStringLiteral("Profit after taxation"),
              {QStringLiteral("-5.5"), QStringLiteral("7")},
              {}}}};
    // One year pays nothing and the other 2.5; a single year above 0 is enough for the dividend
    // chart to be shown.
    if (r.path == QLatin1String("company/financials/fundamentals/annual"))
        out.fundamentals = {
            {{QStringLiteral("2025"), {}, {}, {}}, {QStringLiteral("2026"), {}, {}, {}}},
            {{QStringLiteral("Dividend Per Share"),
              {QStringLiteral("0"), QStringLiteral("2.5")},
              false,
              {},
              {},
              {}}}};
    co_return out;
}

// Members are filled in the struct's order, Low before High, while the table shows High first. The
// two years mirror each other: 2026 has a Low of 0 and a High above 0, 2025 the reverse, so both
// columns are seen in both colours.
QCoro::Task<HistoricalPricesResponse> prices(HistoricalPricesRequest) {
    HistoricalPricesResponse out;
    out.success = true;
    out.rows = {YearlyPriceRange{QStringLiteral("2026"), QStringLiteral("0.00"),
                                 QStringLiteral("1234.5"), QStringLiteral("100"),
                                 QStringLiteral("1500000.7")},
                YearlyPriceRange{QStringLiteral("2025"), QStringLiteral("80"), QStringLiteral("0"),
                                 QStringLiteral("90"), QStringLiteral("10")}};
    co_return out;
}

// Holds a page, its controller and the state both read through the ports. The lambdas capture
// this, so a fixture has to stay where it was built. Members are destroyed in reverse order: the
// page goes first, and the clock, phase and time it relies on go last, so the order of declaration
// matters.
struct PageFixture {
    // Time on this clock passes only when a test advances it, so a timeout can be checked to the
    // millisecond without waiting.
    engine::FakeClock clock;
    QString phase = QStringLiteral("OPENED");
    // The time lies inside the minute 10:01, the last bar in ticksDrawOnlyTheShownChart. Moving it
    // to another minute would make the first tick there open a new bar.
    QDateTime now{QDate(2026, 3, 2), QTime(10, 1, 30)};
    // Routes the page asks to open, with their arguments; they are recorded here and nothing is
    // opened.
    QList<QPair<QString, QVariant>> opened;
    std::shared_ptr<SymbolPageDataController> controller;
    std::unique_ptr<ui::SymbolPage> page;

    PageFixture(const QString& key, const QString& level) {
        SymbolPageDataController::Ports p;
        p.dataLevel = level;
        p.fetchL3 = l3Reply;
        p.fetchHistorical = prices;
        p.marketPhase = [this] { return phase; };
        p.now = [this] { return now; };
        controller = std::make_shared<SymbolPageDataController>(std::move(p));
        // The controller runs before the page exists, so whatever arrives in between must be read
        // from the controller when the page is built; the page cannot have been notified of it.
        controller->start(key);
        page = std::make_unique<ui::SymbolPage>(controller, clock,
                                                [this](const QString& route, const QVariant& args) {
                                                    opened.append({route, args});
                                                });
        page->resize(480, 900);
    }
    // Looks through the whole widget tree below the page and returns null when no widget has this
    // type and object name.
    template <class T> T* child(const char* name) const { return page->findChild<T*>(name); }
};

QStringList tabTitles(QTabBar* bar) {
    QStringList out;
    for (int i = 0; i < bar->count(); ++i)
        out << bar->tabText(i);
    return out;
}

} // namespace

// Tests that need a page build their own fixture, so quotes, books and toggles of one test do not
// reach another.
class TestSymbolPage : public QObject {
    Q_OBJECT
private slots:
    // Both parts of the input count: the futures key gets two tabs even with the L3 package, which
    // gives eight to a key of the regular market.
    void tabsFollowThePackage_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("level");
        QTest::addColumn<int>("tabs");
        QTest::newRow("future") << "FUT_OGDC-JAN"
                                << "L3" << 2;
        QTest::newRow("LP5") << "REG_OGDC"
                             << "LP5" << 5;
        QTest::newRow("L3") << "REG_OGDC"
                            << "L3" << 8;
    }
    void tabsFollowThePackage() {
        QFETCH(QString, key);
        QFETCH(QString, level);
        QFETCH(int, tabs);
        PageFixture f(key, level);
        auto* bar = f.child<QTabBar>("symbolTabs");
        // The titles are compared with the rule's own list, and the number of tabs with a literal;
        // without the literal, a rule that lost a tab would still agree with itself.
        QCOMPARE(tabTitles(bar), symbolTabsFor(key, level));
        QCOMPARE(bar->count(), tabs);
    }

    void keyStatisticsTable() {
        // The yearly prices come through a port of their own, so the table is filled also at a
        // level for which no company data is loaded.
        PageFixture f("REG_OGDC", "LX");
        auto* t = f.child<QTableWidget>("Key Statistics");
        QVERIFY(t);
        QCOMPARE(t->rowCount(), 2);
        QCOMPARE(t->horizontalHeaderItem(1)->text(), QString("High"));
        QCOMPARE(t->horizontalHeaderItem(2)->text(), QString("Low"));
        QCOMPARE(t->horizontalHeaderItem(4)->text(), QString("Avg-Vol"));
        QCOMPARE(t->item(0, 1)->text(), QString("1,234.50"));
        QCOMPARE(t->item(0, 4)->text(), QString("1,500,000"));
        QCOMPARE(t->height(), 3 * 45);
        // Colours are taken from the page's own theme and not written out, so the checks hold
        // whichever theme is active.
        const auto colours = app::ui_kit::ui::ThemeColors::of(f.page.get());
        // A High above 0 is green, a High of 0 red; a Low of 0 green, a Low above 0 red.
        QCOMPARE(t->item(0, 1)->foreground().color(), colours.rising());
        QCOMPARE(t->item(1, 1)->foreground().color(), colours.falling());
        QCOMPARE(t->item(0, 2)->foreground().color(), colours.rising());
        QCOMPARE(t->item(1, 2)->foreground().color(), colours.falling());
    }

    void statementPeriodSwitches() {
        PageFixture f("REG_OGDC", "L3");
        auto* tab = f.child<ui::StatementTabView>("Income Statement");
        QVERIFY(tab);
        // Events are processed until the grid exists; the lines below dereference it.
        QTRY_VERIFY(tab->grid());
        QCOMPARE(tab->grid()->rowCount(), 1);
        // The quarter first, then the year; the first column is "Period".
        QCOMPARE(tab->grid()->horizontalHeaderItem(0)->text(), QString("Period"));
        QCOMPARE(tab->grid()->horizontalHeaderItem(1)->text(), QString("Q1/2026"));
        // The switch is found by its accessible name, so a change of that text has to be made here
        // too.
        QAbstractButton* annually = nullptr;
        for (QAbstractButton* b : tab->findChildren<QAbstractButton*>())
            if (b->accessibleName() == QLatin1String("Annually"))
                annually = b;
        QVERIFY(annually);
        annually->click();
        QCOMPARE(f.controller->incomePeriodIndex(), 1);
        // The grid is asked for again after the click, because changing the period can replace the
        // widget and leave an older pointer dangling.
        QTableWidget* t = tab->grid();
        QCOMPARE(t->rowCount(), 3);
        // Column 0 holds the label, so column 2 is the second year: "40" is shown as 40.00.
        QCOMPARE(t->item(0, 2)->text(), QString("40.00"));
        QCOMPARE(t->item(2, 0)->text(), QString("PROFIT AFTER TAXATION"));
        // Only "Profit after taxation" matches; the other two texts take the last row, the same.
        QVERIFY(t->item(2, 1)->font().bold());
        QVERIFY(!t->item(0, 1)->font().bold());
        // The balance sheet keeps its own toggle.
        QCOMPARE(f.controller->balancePeriodIndex(), 0);
    }

    // In the statement tables the label column takes the spare width; the period columns are
    // alike, so the last period's heading stands over its own figures.
    void statementHeadingsStayOverTheirFigures_data() {
        QTest::addColumn<QString>("table");
        QTest::newRow("income") << "Income Statement";
        QTest::newRow("fundamental") << "Fundamental";
    }
    void statementHeadingsStayOverTheirFigures() {
        QFETCH(QString, table);
        PageFixture f("REG_OGDC", "L3");
        // The page has to be shown, since the column widths compared below are settled by the
        // layout of a visible table.
        f.page->show();
        const auto bars = f.page->findChildren<QTabBar*>();
        // Goes through every tab bar and does two jobs: it sets a period switch that is a tab bar
        // to annual, and it selects the tab titled like the wanted table. Without the second, the
        // tab would stay hidden and the wait below would fail.
        for (QTabBar* b : bars) {
            if (b->accessibleName() == table + " period")
                b->setCurrentIndex(1); // annual: two periods
            for (int i = 0; i < b->count(); ++i)
                if (b->tabText(i) == table)
                    b->setCurrentIndex(i);
        }
        // The tab's own figure grid (the first one: Fundamental holds one per group), found once
        // the switches above have rebuilt it.
        auto* tab = f.page->findChild<QWidget*>(table);
        QVERIFY(tab);
        QTRY_VERIFY(tab->isVisible());
        const QList<QWidget*> segments = tab->findChildren<QWidget*>();
        // Covers a period switch that is not a tab bar. The first widget of this name is enough,
        // and the loop stops there because the click may rebuild the widgets in the list.
        for (QWidget* w : segments)
            if (w->accessibleName() == u"Annually") {
                QTest::mouseClick(w, Qt::LeftButton);
                break;
            }
        auto* t = tab->findChild<QTableWidget*>();
        QVERIFY(t);
        QTRY_VERIFY(t->isVisible());
        QHeaderView* header = t->horizontalHeader();
        // One label column and two periods are needed. With a single period, column 1 would also
        // be the last one, and the width check below would compare it with itself.
        QVERIFY(t->columnCount() >= 3);
        const int last = t->columnCount() - 1;
        // A stretched last section would take the spare width that belongs to the label column,
        // and the last period would no longer be as wide as the others.
        QVERIFY(!header->stretchLastSection());
        QCOMPARE(header->sectionSize(last), header->sectionSize(1));
        QVERIFY(header->sectionSize(0) > header->sectionSize(last));
    }

    void sidesOpenTheOrderForm_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("side");
        QTest::newRow("buy") << "Buy" << 0;
        QTest::newRow("sell") << "Sell" << 1;
    }
    void sidesOpenTheOrderForm() {
        QFETCH(QString, button);
        QFETCH(int, side);
        PageFixture f("REG_OGDC", "LX");
        auto* pressed = f.page->findChild<QAbstractButton*>(button);
        QVERIFY(pressed);
        pressed->click();
        QCOMPARE(f.opened.size(), 1);
        QCOMPARE(f.opened.at(0).first, QString("/OrderDetails"));
        // The arguments are the side, 0 for buy and 1 for sell, followed by the full market key
        // and not the bare code, so the order form also learns the market.
        QCOMPARE(f.opened.at(0).second.toList(), (QVariantList{side, "REG_OGDC"}));
    }

    void plusButtonAddsToFavourites_data() {
        QTest::addColumn<QStringList>("held");
        QTest::addColumn<QString>("shown");
        QTest::newRow("new") << QStringList{"REG_HBL"} << "REG OGDC Added Successfully";
        QTest::newRow("held") << QStringList{"REG_OGDC"} << "REG OGDC Already Exist";
    }
    // The plus button hands the shown quote's market and code to the favourites rule, shows
    // the rule's text in the success dialog and closes that dialog 3.1 seconds later.
    void plusButtonAddsToFavourites() {
        QFETCH(QStringList, held);
        QFETCH(QString, shown);
        PageFixture f("REG_OGDC", "LX");
        QStringList favourites = held;
        // The rule receives market and code apart and joins them to "REG_OGDC", the form in which
        // favourites are held. The text it returns is what the dialog must show, whether or not
        // something was added.
        f.page->setAddToFavourites(
            [&favourites](const QString& market, const QString& code) -> QString {
                const QString key = market + u'_' + code;
                if (favourites.contains(key))
                    return market + u' ' + code + QStringLiteral(" Already Exist");
                favourites << key;
                return market + u' ' + code + QStringLiteral(" Added Successfully");
            });
        auto* plus = f.child<QToolButton>("addToFavourites");
        QVERIFY(plus);
        QVERIFY(!plus->accessibleName().isEmpty());
        plus->click();
        // One entry is right in both cases: the new key was added, and the held one was not
        // doubled.
        QCOMPARE(favourites.count(QStringLiteral("REG_OGDC")), 1);
        // The note stands inside the window, over the page, and leaves the keyboard alone.
        QPointer<QWidget> dialog = f.page->window()->findChild<QWidget*>("successDialog");
        QVERIFY(dialog && !dialog->isHidden() && !dialog->isWindow());
        QCOMPARE(dialog->findChild<QLabel*>("successMessage")->text(), shown);
        // One millisecond before the limit the note must still stand, and the next one ends it,
        // which pins the delay from both sides.
        f.clock.advance(ui::SymbolPage::kSuccessDialogMs - 1);
        QVERIFY(dialog && !dialog->isHidden());
        f.clock.advance(1);
        // The dialog's deletion is deferred to the event loop. Sending the pending deletions here
        // carries it out, so that the QPointer turns null before it is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!dialog);
    }

    void backArrowShowsOnceSet() {
        PageFixture f("REG_OGDC", "LX");
        // The page set's shared back button, hidden until the page is given a way back.
        auto* back = f.page->findChild<app::ui_kit::ui::BackArrowButton*>();
        // isHidden() tells whether the widget itself was hidden. The page is never shown in this
        // test, so isVisible() would be false before and after setBack and prove nothing.
        QVERIFY(back && back->isHidden() && back->accessibleName() == QLatin1String("Back"));
        int backs = 0;
        f.page->setBack([&backs] { ++backs; });
        QVERIFY(!back->isHidden());
        back->click();
        QCOMPARE(backs, 1);
    }

    // The title already shows the bare code before any quote. The tick is then looked for in the
    // header card's price box, with separator and two decimals.
    void quoteTicksRetitleThePage() {
        PageFixture f("REG_OGDC", "LX");
        auto* title = f.child<QLabel>("symbolTitle");
        QCOMPARE(title->text(), QString("OGDC"));
        app::connections::SymbolQuote q;
        q.marketCode = "REG";
        q.symbolCode = "OGDC";
        q.lastTradePrice = "1234.5";
        f.controller->takeQuote(q);
        QCOMPARE(f.page->findChild<ui::SymbolHeaderCard*>()->priceBox()->text(),
                 QString("1,234.50"));
    }

    // A tick moves only the chart in view, by its newest bar (a bar of the minute before stays
    // as it was); the hidden chart takes the whole series, tick included, once it is shown.
    void ticksDrawOnlyTheShownChart() {
        PageFixture f("REG_OGDC", "LX");
        using app::ui_kit::ui::PriceChart;
        PriceChart* line = nullptr;
        PriceChart* candles = nullptr;
        // The charts are told apart by kind and not by their order among the children.
        for (PriceChart* c : f.page->findChildren<PriceChart*>())
            (c->kind() == PriceChart::Kind::lineArea ? line : candles) = c;
        QVERIFY(line && candles);
        ChartBarList bars;
        // The second figure of a bar is its close: the middle bar, which no tick touches, must
        // still read 101 further down.
        for (const char* minute : {"09:59AM", "10:00AM", "10:01AM"})
            bars.bars << CandleChartEntity{QString::fromLatin1(minute), "100", "101", "102", "99"};
        f.controller->takeChartBars(bars);
        QCOMPARE(line->rows().size(), size_t(3));
        QVERIFY(candles->rows().empty());
        app::connections::SymbolQuote q;
        q.marketCode = "REG";
        q.symbolCode = "OGDC";
        q.lastTradePrice = "105";
        // The fixture's time is 10:01:30, so this tick belongs to the 10:01 bar. The number of
        // bars stays 3, the close goes from 101 to 105, and the high follows because 105 is above
        // the bar's earlier figures.
        f.controller->takeQuote(q);
        QCOMPARE(line->rows().size(), size_t(3));
        QCOMPARE(line->rows().back().close, 105.0);
        QCOMPARE(line->rows().back().high, 105.0);
        QCOMPARE(line->rows().at(1).close, 101.0);
        f.now = f.now.addSecs(60); // the next minute: a bar of its own
        q.lastTradePrice = "98";
        f.controller->takeQuote(q);
        // At 10:02:30 the price of 98 opens a fourth bar, and the 10:01 bar keeps its close of
        // 105.
        QCOMPARE(line->rows().size(), size_t(4));
        QCOMPARE(line->rows().back().close, 98.0);
        QCOMPARE(line->rows().at(2).close, 105.0);
        QVERIFY(candles->rows().empty());

        // Changing the time frame is what brings the candles into view. Their four bars must then
        // carry the results of both ticks, although neither was drawn there at the time.
        f.controller->setTimeFrameIndex(1); // candles
        QCOMPARE(candles->rows().size(), size_t(4));
        QCOMPARE(candles->rows().at(2).close, 105.0);
        QCOMPARE(candles->rows().back().close, 98.0);
    }

    void bestBidOfferFollowsTheQuote() {
        PageFixture f("REG_OGDC", "LX");
        auto* card = f.page->findChild<ui::BestBidOfferCard*>();
        QVERIFY(card);
        app::connections::SymbolQuote q;
        q.marketCode = "REG";
        q.symbolCode = "OGDC";
        q.bidPrice = "1234.5";
        // Prices get two decimals, while a volume loses its fraction without rounding: 1500.9
        // becomes 1,500.
        q.bidVolume = "1500.9";
        q.askPrice = "1235";
        q.askVolume = "700";
        f.controller->takeQuote(q);
        QCOMPARE(card->bidPrice()->text(), QString("1,234.50"));
        QCOMPARE(card->bidVolume()->text(), QString("1,500"));
        QCOMPARE(card->askPrice()->text(), QString("1,235.00"));
        QCOMPARE(card->askVolume()->text(), QString("700"));
        const auto colours = app::ui_kit::ui::ThemeColors::of(card);
        QCOMPARE(card->bidPrice()->palette().color(QPalette::WindowText), colours.neutral());
        QCOMPARE(card->askVolume()->palette().color(QPalette::WindowText), colours.falling());
        // Another symbol's tick leaves the card alone.
        q.symbolCode = "PPL";
        q.bidPrice = "9";
        f.controller->takeQuote(q);
        QCOMPARE(card->bidPrice()->text(), QString("1,234.50"));
    }

    // While the phase is OPENED, POST-CLOSE, PRE-CLOSE or HALT the bar shows the bid share, kept
    // within 0 and 1: 1.4 becomes 1.0 and -0.2 becomes 0.0. In CLOSED, SUSPENDED and OHO it stands
    // at 0.5 whatever the share.
    void pressureFollowsPhaseAndShare_data() {
        QTest::addColumn<QString>("phase");
        QTest::addColumn<double>("share");
        QTest::addColumn<double>("shown");
        QTest::newRow("open") << "OPENED" << 0.25 << 0.25;
        QTest::newRow("post-close") << "POST-CLOSE" << 0.25 << 0.25;
        QTest::newRow("pre-close") << "PRE-CLOSE" << 0.7 << 0.7;
        QTest::newRow("halt") << "HALT" << 0.7 << 0.7;
        QTest::newRow("closed") << "CLOSED" << 0.25 << 0.5;
        QTest::newRow("suspended") << "SUSPENDED" << 0.9 << 0.5;
        QTest::newRow("oho") << "OHO" << 0.1 << 0.5;
        QTest::newRow("above one") << "OPENED" << 1.4 << 1.0;
        QTest::newRow("negative") << "OPENED" << -0.2 << 0.0;
    }
    void pressureFollowsPhaseAndShare() {
        QFETCH(QString, phase);
        QFETCH(double, share);
        QFETCH(double, shown);
        QCOMPARE(ui::shownPressure(phase, share), shown);
    }

    void depthBookMovesThePressureBar() {
        PageFixture f("REG_OGDC", "LX");
        ui::MarketDepthSection* byPrice = nullptr;
        ui::MarketDepthSection* byOrder = nullptr;
        // The two sections are told apart by the end of their accessible names; one that does not
        // end in "By Price" is taken as the book by order.
        for (auto* s : f.page->findChildren<ui::MarketDepthSection*>())
            (s->accessibleName().endsWith("By Price") ? byPrice : byOrder) = s;
        QVERIFY(byPrice && byOrder);
        app::ui_kit::ui::SplitBarView* bar = byPrice->pressure();
        // The pressure is the kit's slanted split bar with its divider.
        QCOMPARE(byPrice->findChildren<app::ui_kit::ui::SplitBarView*>(),
                 QList<app::ui_kit::ui::SplitBarView*>{bar});
        QCOMPARE(bar->accessibleName(), QStringLiteral("Bid and ask pressure"));
        QCOMPARE(bar->slant(), 4.0);
        QCOMPARE(bar->dividerWidth(), 4.0);
        app::connections::MarketDepthBook book;
        // The bar shows the buyers' part of the total volume: 600 / (600 + 1800) = 0.25.
        book.totalBuyVolume = 600;
        book.totalSellVolume = 1800;
        f.controller->takeDepth(true, book);
        QCOMPARE(bar->ratio(), 0.25);
        // Each book moves its own bar.
        book.totalBuyVolume = 1800;
        book.totalSellVolume = 600;
        // The first argument names the book: true is by price, false by order. The new book gives
        // 1800 / 2400 = 0.75 on its own bar, while the other bar keeps its 0.25.
        f.controller->takeDepth(false, book);
        QCOMPARE(bar->ratio(), 0.25);
        QCOMPARE(byOrder->pressure()->ratio(), 0.75);
        // The page learns the phase through the marketPhase port. The book sent next has a share
        // of 0.75, but in a closed market the bar goes to the middle.
        f.phase = "CLOSED";
        f.controller->takeDepth(true, book);
        QCOMPARE(bar->ratio(), 0.5);
        // With no volume on either side the share would be 0 / 0, so the middle is returned.
        QCOMPARE(ui::bidShareOf(0, 0), 0.5);
    }

    void overviewShowsReturnsAndEquityProfile() {
        PageFixture f("REG_OGDC", "L3");
        // Finds a label by its accessible name, or gives null. The cast in the last return is
        // needed because both returns of the lambda must have the same type.
        auto text = [&f](const QString& name) {
            const auto labels = f.page->findChildren<QLabel*>();
            for (QLabel* l : labels)
                if (l->accessibleName() == name)
                    return l;
            return static_cast<QLabel*>(nullptr);
        };
        // The labels may appear only after events are processed. The checks below dereference what
        // text() returns, so they depend on this wait.
        QTRY_VERIFY(text("7 Days return"));
        QCOMPARE(text("7 Days return")->text(), QString("-3.25%"));
        const auto colours = app::ui_kit::ui::ThemeColors::of(f.page.get());
        QCOMPARE(text("7 Days return")->palette().color(QPalette::WindowText), colours.falling());
        // A return of exactly 0 counts as neither a gain nor a loss.
        QCOMPARE(text("30 Days return")->palette().color(QPalette::WindowText), colours.neutral());
        QCOMPARE(text("1 Year return")->text(), QString("12.00%"));
        QCOMPARE(text("1 Year return")->palette().color(QPalette::WindowText), colours.rising());
        // Large figures are shortened, 4,000,000 to 4.00M and 2,500,000,000 to 2.50B. The free
        // float is 1,000,000 / 4,000,000 = 25.00%. The 52 week high is shown as it was received,
        // without a second decimal.
        QCOMPARE(text("Total Shares value")->text(), QString("4.00M"));
        QCOMPARE(text("Free Float % value")->text(), QString("25.00%"));
        QCOMPARE(text("Market Cap value")->text(), QString("2.50B"));
        QCOMPARE(text("52 Week High value")->text(), QString("300.5"));
    }

    void overviewIsEmptyBeforeTheStockRecord() {
        // No package level: no company data is loaded, so neither block shows a row.
        PageFixture f("REG_OGDC", "LX");
        QVERIFY(f.page->findChild<ui::ReturnsStrip*>());
        QVERIFY(f.page->findChild<ui::ReturnsStrip*>()->findChildren<QLabel*>().isEmpty());
        QVERIFY(f.page->findChild<ui::EquityProfileCard*>()->findChildren<QLabel*>().isEmpty());
        // The free float is the first argument and all shares the second: 1 / 3 gives 33.33%.
        QCOMPARE(ui::freeFloatPercentText("1", "3"), QString("33.33%"));
    }

    // Every block of the page takes the page's width, the tab pages and their tables too.
    void contentsSpanThePageWidth() {
        PageFixture f("REG_OGDC", "L3");
        f.page->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.page.get()));
        // The stock record must be there before measuring, because the equity profile has no rows
        // without it.
        QTRY_VERIFY(!f.controller->stockQuote().listedIn.isEmpty());
        // When this variable holds a file name, a picture of the page is saved there for a look by
        // eye; the outcome of the test does not depend on it.
        if (qEnvironmentVariableIsSet("SYMBOL_PAGE_GRAB"))
            f.page->grab().save(qEnvironmentVariable("SYMBOL_PAGE_GRAB"));
        // Margins and the scroll bar aside, each block fills the width.
        const int wide = f.page->width() * 8 / 10;
        const QStringList names{"Symbol quote",   "Best bid and offer", "Chart",
                                "Equity Profile", "Key Statistics",     "Symbol tabs"};
        for (const QString& name : names) {
            QWidget* w = nullptr;
            // Hidden widgets of the same name are passed over, since their size need not have been
            // laid out.
            for (QWidget* c : f.page->findChildren<QWidget*>())
                if (c->accessibleName() == name && c->isVisible())
                    w = c;
            QVERIFY2(w, qPrintable(name));
            QVERIFY2(w->width() >= wide, qPrintable(name + ": " + QString::number(w->width())));
        }
        auto* tabs = f.child<QTabBar>("symbolTabs");
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            // Lets pending events run, so the newly chosen tab is laid out before its width is
            // read.
            QTest::qWait(1);
            // The search is limited to direct children, so a stack nested inside a tab cannot be
            // taken for the page's own.
            QWidget* shown =
                f.page->findChild<QStackedWidget*>(QString(), Qt::FindDirectChildrenOnly)
                    ->currentWidget();
            QVERIFY2(shown->width() >= wide, qPrintable(tabs->tabText(i)));
        }
    }

    void yearlyChartsOfTheL3Package() {
        PageFixture f("REG_OGDC", "L3");
        const auto charts = f.page->findChildren<ui::ColumnChartCard*>();
        QCOMPARE(charts.size(), 2);
        // The charts are taken in the order findChildren returns them; the title checks below
        // confirm which is which.
        ui::ColumnChartCard* profit = charts.at(0);
        ui::ColumnChartCard* dividend = charts.at(1);
        // Waits for the annual statement; its "Profit after taxation" row supplies the columns,
        // -5.5 for 2025 and 7 for 2026.
        QTRY_COMPARE(profit->columnCount(), 2);
        QCOMPARE(profit->title(), QString("Annual Profit"));
        QCOMPARE(profit->columnValue(0), -5.5);
        QCOMPARE(profit->columnLabel(1), QString("7"));
        const auto colours = app::ui_kit::ui::ThemeColors::of(f.page.get());
        QCOMPARE(profit->columnColour(0), colours.falling());
        QCOMPARE(profit->columnColour(1), colours.rising());
        QTRY_COMPARE(dividend->title(), QString("Dividend"));
        QVERIFY(dividend->chartShown());
        // A year without a dividend is a column of height 0, green like the others.
        QCOMPARE(dividend->columnCount(), 2);
        QCOMPARE(dividend->columnValue(0), 0.0);
        QCOMPARE(dividend->columnColour(0), colours.rising());
        // When no year is above 0 the title changes and the chart is hidden, unlike the series
        // before it, where 2.5 in one year kept it shown.
        dividend->showSeries({{"2025", "0"}, {"2026", "0"}});
        QCOMPARE(dividend->title(), QString("No Dividend"));
        QVERIFY(!dividend->chartShown());
        // Other packages show neither chart; "L3" shows both also outside the regular market.
        QVERIFY(
            PageFixture("REG_OGDC", "LP5").page->findChildren<ui::ColumnChartCard*>().isEmpty());
        QCOMPARE(
            PageFixture("FUT_OGDC-JAN", "L3").page->findChildren<ui::ColumnChartCard*>().size(), 2);
    }
};

// Widgets need a QApplication, which this macro creates; QTEST_GUILESS_MAIN would not do here.
QTEST_MAIN(TestSymbolPage)
#include "test_symbol_page.moc"
