#include "app/watch/ui/market_watch_grid_view.h"
#include "engine/api/preference_store.h"
#include "fake_watch_api.h"
#include "watch_fixtures.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QtTest>

using namespace app::watch;
using app::ui_kit::columns::ColumnPrefs;
using F = QuoteField;

namespace {
struct GridFixture {
    FakeWatchApi api;
    FakeNotifier notifier;
    engine::FakeClock clock;
    FakeFeed feed;
    engine::PreferenceStore prefs;
    SymbolMaster master;
    WatchListStore store{
        api, notifier, clock, {"/pub", "/priv", ""}, nullptr, [](const QString&) {}};
    WatchController controller{clock, store, master, feed, [](const QString&) {}};
    ColumnPrefs columnPrefs{signedIn(prefs, "u1"), clock};
    WatchAppearance appearance{prefs};
    WatchColumnSettings columns{columnPrefs, appearance};
    QAbstractItemModelTester tester{&controller.model(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest};
    std::unique_ptr<MarketWatchGridView> view;

    explicit GridFixture(int rows) {
        loadServerLists(store, api);
        QStringList keys;
        for (int i = 0; i < rows; ++i)
            keys.append(QStringLiteral("REG_S%1").arg(i));
        store.setGroups({{"Watchlist 1", keys}});
        controller.showSelectedList();
        QList<QuoteTick> quotes;
        for (int i = 0; i < rows; ++i)
            quotes.append(pricedQuote("REG", QStringLiteral("S%1").arg(i), "100.00", "-1.25"));
        controller.mergeWatchListQuotes(quotes);
        view = std::make_unique<MarketWatchGridView>(controller, columns, appearance);
        view->resize(900, 400);
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
    }
    QPoint cellCorner(int row, F field) const {
        const QRect r = view->visualRect(view->model()->index(row, watchColumnOf(field)));
        return view->viewport()->mapTo(view.get(), r.topLeft() + QPoint(3, 3));
    }
};
} // namespace

class TestWatchGridView : public QObject {
    Q_OBJECT
private slots:
    void showsRowsAtFixedHeight();
    void flashBackgroundComesAndGoes();
    void columnLayoutAppliedAndSaved();
    void rowDragReordersTheList();
    void columnMenuHidesOnlyFreeColumns();
    void enterEditsSymbolAndClicksLinkTheSymbol();
};

void TestWatchGridView::showsRowsAtFixedHeight() {
    GridFixture f(20);
    QCOMPARE(f.view->model()->rowCount(), 21);
    QCOMPARE(f.view->rowHeight(0), MarketWatchGridView::kRowHeight);
    QCOMPARE(f.view->rowHeight(20), MarketWatchGridView::kRowHeight);
    f.controller.applyTick(pricedQuote("REG", "S2", "101.00", "1.50", "2500"));
    f.clock.advance(40);
    const QImage shot = f.view->grab().toImage();
    QVERIFY(!shot.isNull());
    if (qEnvironmentVariableIsSet("VELMORA_WATCH_GRAB")) // look at it by hand
        shot.save(qEnvironmentVariable("VELMORA_WATCH_GRAB"));
    f.view->horizontalScrollBar()->setValue(700);
    if (qEnvironmentVariableIsSet("VELMORA_WATCH_GRAB"))
        f.view->grab().save(qEnvironmentVariable("VELMORA_WATCH_GRAB") + ".right.png");
    QCOMPARE(shot.size(), QSize(900, 400) * f.view->devicePixelRatioF());
    // The texts shown are the model's cached ones.
    QCOMPARE(
        f.view->model()->data(f.view->model()->index(0, watchColumnOf(F::netChange))).toString(),
        QString("-1.25"));
    QVERIFY(!f.view->verticalHeader()->isHidden());
    QCOMPARE(f.controller.model().sortColumn(), -1); // the list keeps its own order at first
    QCOMPARE(f.controller.model().rowKey(0), QString("REG_S0"));
    f.controller.setSelectedTab(WatchController::Shariah);
    QVERIFY(f.view->verticalHeader()->isHidden());
}

void TestWatchGridView::flashBackgroundComesAndGoes() {
    GridFixture f(5);
    const QPoint corner = f.cellCorner(1, F::lastTradePrice);
    const QColor before = f.view->grab().toImage().pixelColor(corner);
    f.controller.applyTick(pricedQuote("REG", "S1", "101.00", "-1.25"));
    f.clock.advance(40);
    const QColor up = f.view->grab().toImage().pixelColor(corner);
    QVERIFY2(up.green() > up.red() + 30, qPrintable(up.name()));
    f.controller.applyTick(pricedQuote("REG", "S1", "99.00", "-1.25"));
    f.clock.advance(40);
    const QColor down = f.view->grab().toImage().pixelColor(corner);
    QVERIFY2(down.red() > down.green() + 30, qPrintable(down.name()));
    f.clock.advance(3200);
    QCOMPARE(f.view->grab().toImage().pixelColor(corner), before);
}

void TestWatchGridView::columnLayoutAppliedAndSaved() {
    GridFixture f(3);
    QHeaderView* h = f.view->horizontalHeader();
    QVERIFY(f.columns.setColumnHidden(F::openPrice, true));
    QVERIFY(h->isSectionHidden(watchColumnOf(F::openPrice)));
    QCOMPARE(h->sectionSize(watchColumnOf(F::marketCode)), 85);
    h->moveSection(h->visualIndex(watchColumnOf(F::avgPrice)), 0);
    h->resizeSection(watchColumnOf(F::volume), 180);
    f.clock.advance(1200);
    ColumnPrefs reread(f.prefs, f.clock);
    QCOMPARE(reread.readTableColumnOrder("marketWatch").first(), QString("avgPrice"));
    QCOMPARE(reread.readTableColumnWidths("marketWatch").value("volume"), 180.0);
    // A second grid starts with the saved layout.
    WatchColumnSettings columns2(reread, f.appearance);
    MarketWatchGridView second(f.controller, columns2, f.appearance);
    QCOMPARE(second.horizontalHeader()->logicalIndex(0), watchColumnOf(F::avgPrice));
    QCOMPARE(second.horizontalHeader()->sectionSize(watchColumnOf(F::volume)), 180);
    QVERIFY(second.horizontalHeader()->isSectionHidden(watchColumnOf(F::openPrice)));
}

void TestWatchGridView::rowDragReordersTheList() {
    GridFixture f(3);
    f.api.puts.clear();
    f.view->verticalHeader()->moveSection(0, 2); // drag the first row below the third
    QCOMPARE(f.store.selectedKeys(), QStringList({"REG_S1", "REG_S2", "REG_S0"}));
    QCOMPARE(f.controller.model().rowKeys(), QStringList({"REG_S1", "REG_S2", "REG_S0"}));
    QCOMPARE(f.view->verticalHeader()->visualIndex(0), 0); // the header itself is not moved
    QCOMPARE(f.api.puts.size(), 1);
}

void TestWatchGridView::columnMenuHidesOnlyFreeColumns() {
    GridFixture f(3);
    std::unique_ptr<QMenu> menu(f.view->buildColumnMenu());
    QStringList titles;
    QAction* openPrice = nullptr;
    for (QAction* a : menu->actions()) {
        titles.append(a->text());
        if (a->text() == "Open Price")
            openPrice = a;
    }
    QCOMPARE(titles.size(), 24 - 8 + 3); // free columns, divider, "Show All", "Default"
    QVERIFY(!titles.contains("Bid") && !titles.contains("Symbol"));
    QCOMPARE(titles.mid(titles.size() - 2), QStringList({"Show All", "Default"}));
    QVERIFY(openPrice && openPrice->isChecked());
    openPrice->trigger();
    QVERIFY(f.view->horizontalHeader()->isSectionHidden(watchColumnOf(F::openPrice)));
    QCOMPARE(*f.prefs.getStringList("market_watch_hidden_columns"), QStringList{"openPrice"});
    f.view->horizontalHeader()->resizeSection(watchColumnOf(F::volume), 300);
    menu->actions().last()->trigger(); // "Default"
    QVERIFY(!f.view->horizontalHeader()->isSectionHidden(watchColumnOf(F::openPrice)));
    QCOMPARE(f.view->horizontalHeader()->sectionSize(watchColumnOf(F::volume)), 115);
    QCOMPARE(*f.prefs.getStringList("market_watch_hidden_columns"), QStringList());
}

void TestWatchGridView::enterEditsSymbolAndClicksLinkTheSymbol() {
    GridFixture f(3);
    QSignalSpy linked(f.view.get(), &MarketWatchGridView::symbolActivated);
    const QModelIndex bid = f.view->model()->index(1, watchColumnOf(F::bidPrice));
    QTest::mouseClick(f.view->viewport(), Qt::LeftButton, {}, f.view->visualRect(bid).center());
    QCOMPARE(linked.size(), 1);
    QCOMPARE(linked.at(0).at(0).toString(), QString("REG"));
    QCOMPARE(linked.at(0).at(1).toString(), QString("S1"));
    QVERIFY(!f.view->findChild<QLineEdit*>());
    QTest::keyClick(f.view.get(), Qt::Key_Return);
    QCOMPARE(f.view->currentIndex().column(), watchColumnOf(F::symbolCode));
    QVERIFY(f.view->findChild<QLineEdit*>() != nullptr); // the Symbol editor is open
    // Off the Favourite tab the Symbol cell is read-only.
    f.controller.setSelectedTab(WatchController::Shariah);
    QVERIFY(!(f.view->model()->flags(f.view->model()->index(0, watchColumnOf(F::symbolCode))) &
              Qt::ItemIsEditable));
}

QTEST_MAIN(TestWatchGridView)
#include "test_watch_grid_view.moc"
