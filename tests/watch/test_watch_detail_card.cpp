/*
 * Checks how a selected symbol's price change is written out, and that the detail card of a wide
 * watch card view follows the controller's selection. The text check is table-driven. The view
 * check is one long scenario on a single fixture: quotes and selections enter through the
 * controller, and the results are read back from the card by label. Its steps build on each other,
 * so the placeholder, first quote, tick, order click and resize have to stay in that order.
 */
#include "app/ui_kit/ui/controls/app_button.h"
#include "app/ui_kit/ui/paint/painter_views.h"
#include "app/watch/ui/selected_symbol_card.h"
#include "app/watch/ui/watch_card_view.h"
#include "app/watch/ui/watch_cell_delegate.h"
#include "engine/api/preference_store.h"
#include "watch_menu_fixture.h"

#include <QAbstractItemModelTester>
#include <QtTest>

using namespace app::watch;

class TestWatchDetailCard : public QObject {
    Q_OBJECT
private slots:
    void changeText_data();
    void changeText();
    void wideCardViewShowsTheSelectedRow();
};

void TestWatchDetailCard::changeText_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("percent");
    QTest::addColumn<QString>("text");
    // The inputs carry no plus sign and three decimals; the function adds the sign and rounds, so
    // 2.314 becomes +2.31%.
    QTest::newRow("rise") << "1.5"
                          << "2.314" << QString::fromUtf8("↗ +1.50 (+2.31%)");
    // A comma in the input is accepted: -1,250.5 is read as a number, then grouped again and
    // padded to two decimals.
    QTest::newRow("fall keeps its own signs")
        << "-1,250.5"
        << "-3.1" << QString::fromUtf8("↘ -1,250.50 (-3.10%)");
    QTest::newRow("unchanged: no arrow, no sign") << "0"
                                                  << "0.00" << QString("0.00 (0.00%)");
}

void TestWatchDetailCard::changeText() {
    QFETCH(QString, change);
    QFETCH(QString, percent);
    QFETCH(QString, text);
    QCOMPARE(selectedChangeText(change, percent), text);
}

void TestWatchDetailCard::wideCardViewShowsTheSelectedRow() {
    MenuFixture f;
    engine::PreferenceStore prefs;
    WatchAppearance appearance(prefs);
    f.lists({{"Watchlist 1", {"REG_OGDC", "FUT_LUCK"}}});
    f.controller.setModernStyle(true);
    WatchCardModel model(f.controller, f.clock);
    // Checks the model's signals and indexes on every change below. Declared after the model so
    // that it is destroyed first.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    WatchCardView view(f.controller, model, appearance);
    view.resize(1200, 600);
    view.show();
    QVERIFY(view.detail().isVisible());
    QVERIFY(view.detail().showsPlaceholder()); // nothing selected yet

    QuoteTick q = pricedQuote("REG", "OGDC", "100.00", "-2.00", "12500");
    q.set(QuoteField::netChangePercentage, "-1.96");
    q.set(QuoteField::bidPrice, "99.50");
    q.set(QuoteField::bidVolume, "1500");
    q.set(QuoteField::upperPrice, "110.00");
    q.set(QuoteField::symbolName, "Oil and Gas");
    f.controller.mergeWatchListQuotes({q});
    f.controller.selectWatchRow("REG", "OGDC");
    QVERIFY(!view.detail().showsPlaceholder());
    QCOMPARE(view.detail().text("symbol"), QString("OGDC"));
    QCOMPARE(view.detail().text("market"), QString("REG"));
    QCOMPARE(view.detail().text("name"), QString("Oil and Gas"));
    QCOMPARE(view.detail().text("last"), QString("100.00"));
    QCOMPARE(view.detail().text("change"), QString::fromUtf8("↘ -2.00 (-1.96%)"));
    QCOMPARE(view.detail().text("Bid price"), QString("99.50"));
    QCOMPARE(view.detail().text("Bid volume"), QString("1,500"));
    QCOMPARE(view.detail().text("Upper cap"), QString("110.00"));
    QCOMPARE(view.detail().text("Traded volume"), QString("12,500"));

    // A tick that moves the price adds the old and the new point; the card follows.
    QuoteTick up = q;
    // The copy keeps the change of -2.00, so the sparkline is expected in the negative colour
    // although the price rose from 100.00 to 100.50.
    up.set(QuoteField::lastTradePrice, "100.50");
    f.controller.applyTick(up);
    QCOMPARE(f.controller.sparkline("OGDC"), (QList<double>{100.0, 100.5}));
    // Makes the card read the new tick before the next line checks it.
    view.refreshDetail();
    QCOMPARE(view.detail().text("last"), QString("100.50"));
    // The card draws them with the kit's sparkline, in the change colour.
    QCOMPARE(view.detail().findChildren<app::ui_kit::ui::SparklineView*>(),
             QList<app::ui_kit::ui::SparklineView*>{&view.detail().sparkline()});
    QCOMPARE(view.detail().sparkline().values(), (std::vector<double>{100.0, 100.5}));
    QCOMPARE(view.detail().sparkline().lineColour(),
             WatchCellColours::from(view.detail().palette(), appearance).negative);

    QSignalSpy order(&view, &WatchCardView::orderTicketRequested);
    QTest::mouseClick(&view.detail().orderButton(), Qt::LeftButton);
    QCOMPARE(order.size(), 1);
    QCOMPARE(order.first().at(0).toString(), QString("REG"));
    QCOMPARE(order.first().at(1).toString(), QString("OGDC"));

    // A selection no row matches shows the placeholder; a narrow view has no column.
    f.controller.selectWatchRow("FUT", "OGDC");
    // OGDC is listed under REG only, so the market has to match as well as the symbol.
    QVERIFY(view.detail().showsPlaceholder());
    // The card is shown at a width of 1200 and hidden at 800.
    view.resize(800, 600);
    QVERIFY(!view.detail().isVisible());
}

// Widgets are shown and clicked, so a full QApplication is needed.
QTEST_MAIN(TestWatchDetailCard)
#include "test_watch_detail_card.moc"
