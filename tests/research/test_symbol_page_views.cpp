// The symbol page's depth books, header card, trade bar and company tabs as a user sees them.
#include "app/research/symbol_page_data_controller.h"
#include "app/research/ui/symbol_company_tabs.h"
#include "app/research/ui/symbol_depth_views.h"
#include "app/research/ui/symbol_header_card.h"
#include "app/research/ui/symbol_page.h"
#include "app/ui_kit/ui/common/kit_icons.h"
#include "app/ui_kit/ui/common/success_dialog.h"
#include "app/ui_kit/ui/common/theme_colors.h"
#include "app/ui_kit/ui/controls/app_button.h"
#include "engine/api/clock.h"
#include <QVariantAnimation>

#include <QAbstractButton>
#include <QLabel>
#include <QTableWidget>
#include <QtTest>

using namespace app::research;
using app::connections::MarketDepthBook;
using app::connections::MarketDepthLevel;

namespace {

// Prices and volumes travel as text, and the rows do the formatting: a level priced "10" is later
// expected to read "10.00". The other fields of the level keep their defaults.
MarketDepthLevel level(const QString& price, const QString& volume) {
    MarketDepthLevel l;
    l.price = price;
    l.volume = volume;
    return l;
}

// Reads the shown price of each row in list order, so one comparison covers the number of rows,
// their order and the price format together.
QStringList prices(const QList<ui::DepthLevelRow*>& rows) {
    QStringList out;
    for (auto* r : rows)
        out << r->priceText();
    return out;
}

// findChildren searches the whole subtree and also returns hidden labels, so a text missing from
// this list was not put in a label at all. Text painted without a QLabel is not seen here.
QStringList labelTexts(QWidget* w) {
    QStringList out;
    for (QLabel* l : w->findChildren<QLabel*>())
        out << l->text();
    return out;
}

} // namespace

// QtTest runs the private slots as tests and feeds a slot from the one with the same name plus
// "_data". The test slots build their own widgets, so none relies on what an earlier one left
// behind.
class TestSymbolPageViews : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void depthRowsShowEverySide_data() {
        QTest::addColumn<int>("buys");
        QTest::addColumn<int>("sells");
        QTest::addColumn<int>("buyRows");
        QTest::addColumn<int>("sellRows");
        // -1 means that showBook is not called at all, so this row checks how the section looks
        // straight after construction: ten placeholder rows on both sides.
        QTest::newRow("before any book") << -1 << -1 << 10 << 10;
        // An empty side falls back to ten placeholders while the other side shows just its three
        // levels. The two sides are filled independently and a short side is not padded.
        QTest::newRow("one-sided, buyers only") << 3 << 0 << 3 << 10;
        QTest::newRow("unequal") << 2 << 5 << 2 << 5;
        // Ten is the number of placeholders, not a limit: twelve levels give twelve rows.
        QTest::newRow("longer than ten") << 12 << 1 << 12 << 1;
    }
    void depthRowsShowEverySide() {
        QFETCH(int, buys);
        QFETCH(int, sells);
        QFETCH(int, buyRows);
        QFETCH(int, sellRows);
        ui::MarketDepthSection section(QStringLiteral("Market Depth By Order"));
        if (buys >= 0) {
            MarketDepthBook book;
            // Clearing first makes the number of levels depend on the loops alone, whatever a
            // default book holds.
            book.buyLevels.clear();
            book.sellLevels.clear();
            // Buy prices fall from 100 and sell prices rise from 101, so the best price of both
            // sides comes first. With three buys the list is 100, 99, 98, and the first row must
            // read "100.00".
            for (int i = 0; i < buys; ++i)
                book.buyLevels << level(QString::number(100 - i), QStringLiteral("10"));
            for (int i = 0; i < sells; ++i)
                book.sellLevels << level(QString::number(101 + i), QStringLiteral("10"));
            // The levels carry a volume of 10 each, so these totals agree with them: three buys
            // make 30. A side without levels gets a total of zero.
            book.totalBuyVolume = 10 * buys;
            book.totalSellVolume = 10 * sells;
            section.showBook(book, QStringLiteral("OPENED"));
        }
        QCOMPARE(section.rows(true).size(), buyRows);
        QCOMPARE(section.rows(false).size(), sellRows);
        if (buys > 0)
            QCOMPARE(section.rows(true).first()->priceText(), QStringLiteral("100.00"));
        // Holds for the one-sided case alone, as -1 is not zero. A placeholder goes through the
        // same price format as a real level, hence "0.00", while its volume is a plain "0".
        if (sells == 0) {
            QCOMPARE(section.rows(false).first()->priceText(), QStringLiteral("0.00"));
            QCOMPARE(section.rows(false).first()->volumeText(), QStringLiteral("0"));
        }
    }

    // Shows two books in the same section. The second has one buy level where the first had three,
    // so rows that were appended or left over would make the price list too long.
    void aNewBookReplacesTheRows() {
        ui::MarketDepthSection section(QStringLiteral("Market Depth By Price"));
        MarketDepthBook book;
        book.buyLevels = {level("10", "5"), level("9", "5"), level("8", "5")};
        book.sellLevels = {level("11", "2")};
        book.totalBuyVolume = 15;
        book.totalSellVolume = 2;
        book.averageBuyPrice = 9;
        book.averageSellPrice = 11;
        section.showBook(book, {});
        QCOMPARE(prices(section.rows(true)), (QStringList{"10.00", "9.00", "8.00"}));
        // The totals run from the buy side to the sell side with the volumes on the outside: buy
        // volume, average buy price, average sell price, sell volume. Prices get two decimals and
        // volumes none.
        QCOMPARE(section.totals()->texts(), (QStringList{"15", "9.00", "11.00", "2"}));
        book.buyLevels = {level("12", "1")};
        section.showBook(book, {});
        QCOMPARE(prices(section.rows(true)), (QStringList{"12.00"}));
        QCOMPARE(section.heading()->title(), QStringLiteral("Market Depth By Price"));
    }

    void depthBarsGrowFromTheMiddle_data() {
        QTest::addColumn<bool>("buy");
        QTest::addColumn<QString>("volume");
        QTest::addColumn<double>("total");
        QTest::addColumn<double>("left");
        QTest::addColumn<double>("width");
        // The expected numbers belong to a row 400 wide. A volume of 600 out of 2400 is a share of
        // 0.25, so the bar is 100 wide. A sell bar starts at the left edge; a buy bar ends at the
        // right edge, so its left is 400 - 100 = 300.
        QTest::newRow("sell quarter from the left") << false << "600" << 2400.0 << 0.0 << 100.0;
        QTest::newRow("buy quarter from the right") << true << "600" << 2400.0 << 300.0 << 100.0;
        // With a total of zero there is nothing to divide by, and the bar takes half the row: 200
        // wide, starting at 400 - 200 = 200 for a buy row.
        QTest::newRow("side without volume: half") << true << "0" << 0.0 << 200.0 << 200.0;
    }
    void depthBarsGrowFromTheMiddle() {
        QFETCH(bool, buy);
        QFETCH(QString, volume);
        QFETCH(double, total);
        QFETCH(double, left);
        QFETCH(double, width);
        ui::DepthLevelRow row(buy);
        // The bar is measured against the width of the row, so the size has to be fixed for the
        // expected pixel values to hold.
        row.resize(400, ui::DepthLevelRow::kHeight);
        row.setLevel(level("10", volume), total);
        QCOMPARE(row.barRect().left(), left);
        QCOMPARE(row.barRect().width(), width);
        // The expected colours are read from the theme of the widget under test, not written as
        // literals, so the check still holds when the palette changes.
        const auto t = app::ui_kit::ui::ThemeColors::of(&row);
        QCOMPARE(row.inkColour(), buy ? t.rising() : t.falling());
    }

    void headerCardTexts_data() {
        QTest::addColumn<QString>("percent");
        QTest::addColumn<QString>("sharia");
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("tone");
        QTest::addColumn<bool>("mark");
        // The net change is shown as received and the percentage is cut to two decimals, so
        // "1.234" becomes "(1.23%)". The tone is the expected sign, 1, 0 or -1, and the mark is
        // expected for "Y" but not for "N" or an empty text.
        QTest::newRow("rise") << "1.234"
                              << "Y"
                              << "2.5 (1.23%)" << 1 << true;
        QTest::newRow("zero is neutral") << "0.00"
                                         << "N"
                                         << "2.5 (0.00%)" << 0 << false;
        // The net change stays at "2.5" in all three cases, so a falling colour here can come only
        // from the sign of the percentage.
        QTest::newRow("fall") << "-0.01"
                              << ""
                              << "2.5 (-0.01%)" << -1 << false;
    }
    void headerCardTexts() {
        QFETCH(QString, percent);
        QFETCH(QString, sharia);
        QFETCH(QString, change);
        QFETCH(int, tone);
        QFETCH(bool, mark);
        ui::SymbolHeaderCard card;
        app::connections::SymbolQuote q;
        q.marketCode = "REG";
        q.symbolCode = "OGDC";
        q.netChange = "2.5";
        q.netChangePercentage = percent;
        q.isSharia = sharia;
        q.lastTradePrice = "1234.5";
        q.totalTrades = "12";
        q.lowerPrice = "90";
        card.showQuote(q, {});
        QCOMPARE(card.changeText(), change);
        QCOMPARE(card.showsIslamicMark(), mark);
        QCOMPARE(card.priceBox()->text(), QStringLiteral("1,234.50"));
        QCOMPARE(card.priceBox()->width(), 160);
        const auto t = app::ui_kit::ui::ThemeColors::of(&card);
        QCOMPARE(card.signColour(), tone > 0 ? t.rising() : (tone < 0 ? t.falling() : t.neutral()));
        const QStringList texts = card.texts();
        // contains compares whole strings, so spaces and colons count. The trade count appears as
        // received, while the floor price gets two decimals. The last-volume field was never set,
        // and its caption must still be there with nothing after it.
        QVERIFY(texts.contains("TT: 12"));
        QVERIFY(texts.contains("Floor : 90.00"));
        QVERIFY(texts.contains("Lt-Vol: "));
    }

    // The callback receives the position of the caption in the list given to the bar: 0 for Buy, 1
    // for Sell. The buttons are found by object name, which equals the caption.
    void tradeBarColoursAndTaps() {
        QList<int> taps;
        ui::TradeButtonBar bar({"Buy", "Sell"}, [&taps](int i) { taps << i; });
        auto* buy = bar.findChild<app::ui_kit::ui::AppButton*>("Buy");
        auto* sell = bar.findChild<app::ui_kit::ui::AppButton*>("Sell");
        // A failed QVERIFY leaves the test function, so the pointers below are not used when a
        // button is missing.
        QVERIFY(buy && sell);
        const auto t = app::ui_kit::ui::ThemeColors::of(&bar);
        QCOMPARE(buy->effectiveFill(), t.rising());
        QCOMPARE(sell->effectiveFill(), t.falling());
        QCOMPARE(buy->font().weight(), QFont::Bold);
        // Sell is clicked first so that the expected {1, 0} tells the button's index apart from a
        // mere count of clicks.
        sell->click();
        buy->click();
        QCOMPARE(taps, (QList<int>{1, 0}));
    }

    // Takes one tab through a full statement, then key metrics, then an empty statement. The later
    // calls must replace what the earlier ones put there.
    void fundamentalsTabByLevel() {
        ui::FundamentalsTabView tab;
        FundamentalsStatement s;
        s.periods = {{"2021", {}, {}, {}}, {"2022", {}, {}, {}}, {"2023", {}, {}, {}}};
        FieldEntity roe;
        // The spaces and lower case check two things at once: the label still finds its group, and
        // the cell shows it in upper case with its spaces kept.
        roe.label = " return on equity ";
        roe.values = {"1", "2", "3000"};
        FieldEntity odd;
        odd.label = "Odd Ratio";
        odd.values = {"0", "0", "0"};
        s.rows = {roe, odd};
        tab.showFundamentals(s);
        // The six named groups appear even where no row belongs to them. "Others" follows because
        // "Odd Ratio" fits none of them.
        QCOMPARE(tab.sectionTitles(),
                 (QStringList{"Profitability", "Investors", "Valuation", "Capital Structure",
                              "Liquidity", "Efficiency", "Others"}));
        QTableWidget* first = tab.findChild<QTableWidget*>();
        QVERIFY(first);
        // Column 0 holds the labels, so the third period and its value "3000" are in column 3.
        QCOMPARE(first->horizontalHeaderItem(3)->text(), QString("2023"));
        QCOMPARE(first->item(0, 0)->text(), QString(" RETURN ON EQUITY "));
        QCOMPARE(first->item(0, 3)->text(), QString("3,000.00"));
        KeyMetrics m;
        m.periods = {"FY23"};
        // A lone "Price Earnings Ratio" is not enough to open a Valuation section for key metrics,
        // so the seven earlier titles must go and no new one appears.
        m.rows = {{"Price Earnings Ratio", {"5"}}};
        tab.showKeyMetrics(m);
        QVERIFY(tab.sectionTitles().isEmpty());
        tab.showFundamentals({});
        // No event loop runs between the call and this check, so a table merely handed to
        // deleteLater would still be found as a child of the body.
        QVERIFY(tab.body()->findChildren<QTableWidget*>().isEmpty());
    }

    void newsAndProfileTabs() {
        ui::NewsTabView news;
        // The current time is passed in, which keeps the age text independent of the real clock:
        // 15:07 less 14:07 gives "1 hrs ago".
        const QDateTime now(QDate(2024, 3, 5), QTime(15, 7));
        news.showNews({{"2024-03-05T14:07:00", "Profit up", "not shown", "", "Wire"}}, now);
        const QStringList texts = labelTexts(news.body());
        QVERIFY(texts.contains("05:03:2024"));
        QVERIFY(texts.contains("02:07 PM"));
        QVERIFY(texts.contains("1 hrs ago"));
        QVERIFY(!texts.contains("not shown"));
        QVERIFY(!texts.contains("Wire"));
        ui::CompanyProfileTabView profile;
        CompanyProfile p;
        p.description = "About us";
        profile.showProfile(p);
        // A description alone shows nothing. Adding a person below is what makes the description
        // and the other profile rows appear.
        QVERIFY(labelTexts(profile.body()).isEmpty());
        p.people = {{"Ann", "Chair"}};
        p.registrar = "Reg Co";
        profile.showProfile(p);
        const QStringList shown = labelTexts(profile.body());
        QVERIFY(shown.contains("Description"));
        // The registrar is shown under the caption "Register". The comparison is on whole label
        // texts, so "Registrar" is tested as a separate caption.
        QVERIFY(shown.contains("Register"));
        QVERIFY(shown.contains("Chair"));
        QVERIFY(!shown.contains("Registrar"));
    }

    void technicalTabByLevel_data() {
        QTest::addColumn<QString>("level");
        QTest::addColumn<QStringList>("sections");
        const QStringList rated{"Technical Indicators", "Simple Moving Average (SMA)"};
        // Pivot points come first and are left out for LP5. Both rated sections are expected
        // although a single rating is passed in.
        QTest::newRow("L3") << "L3" << (QStringList{"Pivot Points"} + rated);
        QTest::newRow("LX") << "LX" << (QStringList{"Pivot Points"} + rated);
        QTest::newRow("LP5") << "LP5" << rated;
    }
    void technicalTabByLevel() {
        QFETCH(QString, level);
        QFETCH(QStringList, sections);
        ui::TechnicalRatingsView view;
        PivotPoints pivots;
        pivots.r3 = "1234.5";
        view.showRatings({{"rsi", {}, {"30"}}}, pivots, "100", level);
        QCOMPARE(view.sectionTitles(), sections);
        QStringList chips = labelTexts(view.body());
        // The rsi value of 30 is expected to read as oversold already, so the limit itself counts.
        QVERIFY(chips.contains("Oversold"));
        if (level != QLatin1String("LP5")) {
            auto* pivotsGrid =
                view.body()->findChild<QTableWidget*>("", Qt::FindChildrenRecursively);
            QVERIFY(pivotsGrid);
            // Row 0 is the r3 level and column 1 its value. The page shows pivots as received, so
            // this is "1234.5" and not "1,234.50".
            QCOMPARE(pivotsGrid->item(0, 1)->text(), QString("1234.5"));
        }
        // Without ratings the view stays empty, even though pivot points are still passed in.
        view.showRatings({}, pivots, "100", level);
        QVERIFY(view.sectionTitles().isEmpty());
    }

    // The app bar's actions are drawn icons, not characters; the bell opens the notifications.
    void appBarActionsAreIcons() {
        // The clock, the controller and the list are declared before the page. Locals are
        // destroyed in reverse order, so they outlive the page and the callback that refers to the
        // list.
        engine::FakeClock clock;
        SymbolPageDataController::Ports p;
        auto c = std::make_shared<SymbolPageDataController>(std::move(p));
        c->start("REG_OGDC");
        QList<QString> opened;
        ui::SymbolPage page(c, clock,
                            [&opened](const QString& r, const QVariant&) { opened << r; });
        auto* plus = page.findChild<app::ui_kit::ui::KitIconButton*>("addToFavourites");
        auto* bell = page.findChild<app::ui_kit::ui::KitIconButton*>("notifications");
        QVERIFY(plus && bell);
        QVERIFY(plus->text().isEmpty() && bell->text().isEmpty());
        QCOMPARE(plus->kitIconShown(), app::ui_kit::ui::KitIcon::plus);
        QCOMPARE(bell->kitIconShown(), app::ui_kit::ui::KitIcon::bell);
        bell->click();
        QCOMPARE(opened, (QList<QString>{"/AppNotification"}));
    }

    // The success picture plays once when shown: the ring, then the check, then it holds.
    void successMarkPlaysOnce() {
        // The window is really shown because the mark starts to play when it becomes visible.
        QWidget window;
        window.resize(480, 800);
        window.show();
        auto* dialog = app::ui_kit::ui::SuccessDialog::open(&window, "REG OGDC Added Successfully");
        app::ui_kit::ui::SuccessMark* mark = dialog->mark();
        QCOMPARE(mark->size(), QSize(200, 200));
        QVERIFY(dialog->findChildren<QLabel*>().size() == 1);
        // Waits with the event loop running, which the animation needs to advance, and allows a
        // second beyond its playing time for slow machines.
        QTRY_COMPARE_WITH_TIMEOUT(mark->progress(), 1.0,
                                  app::ui_kit::ui::SuccessMark::kPlayMs + 1000);
        QCOMPARE(mark->animation()->loopCount(), 1);
        // Hiding and showing again brings a second show event. The animation must not start over:
        // it stays stopped and the finished picture stays at 1.0.
        mark->hide();
        mark->show();
        QCOMPARE(mark->animation()->state(), QAbstractAnimation::Stopped);
        QCOMPARE(mark->progress(), 1.0);
    }

    void fullScreenChartOpensTradingView() {
        engine::FakeClock clock;
        SymbolPageDataController::Ports p;
        // The data level must be set before the ports are moved into the controller.
        p.dataLevel = "LX";
        auto c = std::make_shared<SymbolPageDataController>(std::move(p));
        c->start("REG_OGDC");
        QList<QPair<QString, QVariant>> opened;
        ui::SymbolPage page(c, clock, [&opened](const QString& r, const QVariant& a) {
            opened.append({r, a});
        });
        // findChild matches object names, while this button is known by its accessible name, so
        // the buttons are searched by hand.
        QAbstractButton* full = nullptr;
        for (auto* b : page.findChildren<QAbstractButton*>())
            if (b->accessibleName() == QLatin1String("Full screen chart"))
                full = b;
        QVERIFY(full);
        full->click();
        // The list records from the construction of the page on, so a size of one also shows that
        // building the page opened no route by itself.
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened.first().first, QString("/TradingView"));
        // The chart gets the bare symbol, without the "REG_" part the controller was started with.
        QCOMPARE(opened.first().second.toString(), QString("OGDC"));
    }
};

// Widgets need a QApplication, which this macro creates before it runs the slots.
QTEST_MAIN(TestSymbolPageViews)
#include "test_symbol_page_views.moc"
