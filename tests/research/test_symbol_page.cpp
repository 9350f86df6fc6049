// The symbol page's widgets over a controller fed fixed replies: the tabs of each package, the
// Key Statistics table (order, colours, height), the statement period switch and the Buy and
// Sell buttons that open the order form for the page's symbol.
#include "app/research/ui/symbol_page.h"
#include "app/research/vozirod_izize_controller.h"
#include "app/ui_kit/ui/common/theme_colors.h"
#include "engine/api/clock.h"

#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <QtTest>

using namespace app::research;

namespace {

QCoro::Task<VozirodIzizeResponse> l3Reply(VozirodIzizeRequest r) {
    VozirodIzizeResponse out;
    out.success = true;
    if (r.path == QLatin1String("market/stocks"))
        out.stocks << StockQuote{};
    if (r.path == QLatin1String("company/financials/income/quarterly"))
        out.financialStatement = {{{QStringLiteral("2026"), QStringLiteral("Q1")}},
                                  {{QStringLiteral("Sales"), {QStringLiteral("10")}, {}}}};
    if (r.path == QLatin1String("company/financials/income/annual"))
        out.financialStatement = {
            {{QStringLiteral("2025"), {}}, {QStringLiteral("2026"), {}}},
            {{QStringLiteral("Sales"), {QStringLiteral("30"), QStringLiteral("40")}, {}},
             {QStringLiteral("Other"), {QStringLiteral("1"), {}}, {}}}};
    co_return out;
}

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

struct PageFixture {
    engine::FakeClock clock;
    QList<QPair<QString, QVariant>> opened;
    std::shared_ptr<VozirodIzizeController> controller;
    std::unique_ptr<ui::SymbolPage> page;

    PageFixture(const QString& key, const QString& level) {
        VozirodIzizeController::Ports p;
        p.dataLevel = level;
        p.fetchL3 = l3Reply;
        p.fetchHistorical = prices;
        controller = std::make_shared<VozirodIzizeController>(std::move(p));
        controller->start(key);
        page = std::make_unique<ui::SymbolPage>(controller, clock,
                                                [this](const QString& route, const QVariant& args) {
                                                    opened.append({route, args});
                                                });
        page->resize(480, 900);
    }
    template <class T> T* child(const char* name) const { return page->findChild<T*>(name); }
};

QStringList tabTitles(QTabBar* bar) {
    QStringList out;
    for (int i = 0; i < bar->count(); ++i)
        out << bar->tabText(i);
    return out;
}

} // namespace

class TestSymbolPage : public QObject {
    Q_OBJECT
private slots:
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
        QCOMPARE(tabTitles(bar), symbolTabsFor(key, level));
        QCOMPARE(bar->count(), tabs);
    }

    void keyStatisticsTable() {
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
        const auto colours = app::ui_kit::ui::ThemeColors::of(f.page.get());
        // A High above 0 is green, a High of 0 red; a Low of 0 green, a Low above 0 red.
        QCOMPARE(t->item(0, 1)->foreground().color(), colours.rising());
        QCOMPARE(t->item(1, 1)->foreground().color(), colours.falling());
        QCOMPARE(t->item(0, 2)->foreground().color(), colours.rising());
        QCOMPARE(t->item(1, 2)->foreground().color(), colours.falling());
    }

    void statementPeriodSwitches() {
        PageFixture f("REG_OGDC", "L3");
        auto* t = f.child<QTableWidget>("Income Statement");
        QVERIFY(t);
        QCOMPARE(t->rowCount(), 1);
        QCOMPARE(t->horizontalHeaderItem(1)->text(), QString("Q1 2026"));
        const auto bars = f.page->findChildren<QTabBar*>();
        auto it = std::find_if(bars.begin(), bars.end(), [](QTabBar* b) {
            return b->accessibleName() == QLatin1String("Income Statement period");
        });
        QVERIFY(it != bars.end());
        (*it)->setCurrentIndex(1);
        QCOMPARE(t->rowCount(), 2);
        QCOMPARE(t->item(0, 2)->text(), QString("40"));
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
        f.page->findChild<QPushButton*>(button)->click();
        QCOMPARE(f.opened.size(), 1);
        QCOMPARE(f.opened.at(0).first, QString("/OrderDetails"));
        QCOMPARE(f.opened.at(0).second.toList(), (QVariantList{side, "REG_OGDC"}));
    }

    void quoteTicksRetitleThePage() {
        PageFixture f("REG_OGDC", "LX");
        auto* title = f.child<QLabel>("symbolTitle");
        QCOMPARE(title->text(), QString("OGDC"));
        app::connections::SymbolQuote q;
        q.marketCode = "REG";
        q.symbolCode = "OGDC";
        q.lastTradePrice = "1234.5";
        f.controller->takeQuote(q);
        QVERIFY(f.child<QLabel>("Symbol quote")->text().contains("1,234.50"));
    }
};

QTEST_MAIN(TestSymbolPage)
#include "test_symbol_page.moc"
