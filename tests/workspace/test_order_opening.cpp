/*
 * Checks how the buy, sell, leverage and short-sell commands open an order panel and fill its
 * ticket from the market watch. Each command test builds its own Commands fixture, sets the
 * preference, watch row or futures flag, runs the callable that the command returns, and then
 * reads the panels and fake tickets back. The rules for reading and applying a selection are also
 * checked directly, through prefillOrderFromWatchSelection and selectedMarketWatchInstrument,
 * where no panel needs to open.
 */
#include "commands_fixture.h"

#include <QTest>

using namespace app::workspace;
using workspace_test::Commands;

class TestOrderOpening : public QObject {
    Q_OBJECT
private slots:
    // Qt Test pairs this slot with the one of the same name without "_data" and runs that one once
    // per row; the QFETCH names and types there must match the columns added here.
    void sidesOpenTheirPanel_data();
    void sidesOpenTheirPanel();
    void marketRulesOfTheSelection_data();
    void marketRulesOfTheSelection();
    void hiddenWatchOrUnreadableRowKeepsTheOrder();
    void capwatchAndCardStyleSelections();
    void shortSellTicketCreatedOnce();
    void buyPanelWithInstrument();
};

void TestOrderOpening::sidesOpenTheirPanel_data() {
    QTest::addColumn<bool>("detailed");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("side");
    const QList<QStringList> sides{
        {"BUY", "Buy"}, {"SELL", "Sell"}, {"LBUY", "Leverage Buy"}, {"LSELL", "Leverage Sell"}};
    // Two modes times four sides give eight rows; detailed LBUY, for instance, expects panel 19
    // titled "Detailed Leverage Buy".
    for (bool detailed : {false, true})
        for (const auto& s : sides)
            QTest::addRow("%s %s", detailed ? "detailed" : "simple", qPrintable(s[0]))
                << detailed << s[0] << (detailed ? "19" : "13")
                << (detailed ? "Detailed " + s[1] : s[1]) << s[0];
    // Short sell stays out of the loop because its simple form has a panel of its own, 14 instead
    // of 13, while its detailed form shares 19 with the other sides.
    QTest::newRow("simple SSELL") << false << "SSELL"
                                  << "14"
                                  << "Short Sell"
                                  << "SSELL";
    QTest::newRow("detailed SSELL") << true << "SSELL"
                                    << "19"
                                    << "Detailed Short Sell"
                                    << "SSELL";
}

void TestOrderOpening::sidesOpenTheirPanel() {
    QFETCH(bool, detailed);
    QFETCH(QString, command);
    QFETCH(QString, panel);
    QFETCH(QString, title);
    QFETCH(QString, side);
    Commands c;
    c.prefs.setBool("buy_screen_detailed", detailed);
    // The panel that must stay closed: 13 when 19 is expected, 19 when 13 or 14 is. Its title is
    // read before the command runs, so the later comparison shows that the command left it alone.
    const QString other = panel == "19" ? "13" : "19";
    const QString otherTitle = c.panel(other).title;
    // The position of the side in the second list picks the label from the first, so both lists
    // must keep the same order. The trailing () runs the callable that the command returned.
    if (command == "SSELL")
        c.commands->shortSell()();
    else
        c.commands->order(
            command,
            QStringList{
                "Buy", "Sell", "Leverage Buy",
                "Leverage Sell"}[QStringList{"BUY", "SELL", "LBUY", "LSELL"}.indexOf(command)])();
    QCOMPARE(c.panel(panel).title, title);
    QVERIFY(c.panel(panel).isVisible);
    QCOMPARE(c.ctl->focusedPanelId(), panel);
    QCOMPARE(c.order().last(), panel);
    QVERIFY(!c.panel(other).isVisible);
    QCOMPARE(c.panel(other).title, otherTitle);
    // Panels 13 and 19 share the main ticket and only 14 has the short-sell one, so a detailed
    // short sell must put SSELL on the main ticket.
    const workspace_test::FakeTicket* ticket =
        panel == "14" ? c.tickets.ssell.get() : c.tickets.main.get();
    // A ticket can still be null if nothing created it; a failed QVERIFY leaves the test before
    // the pointer is used.
    QVERIFY(ticket);
    QCOMPARE(ticket->side(), side);
    // Nothing selected in the watch: the keyboard still goes to the ticket's volume field.
    QCOMPARE(ticket->volumeFocus, 1);
}

void TestOrderOpening::marketRulesOfTheSelection_data() {
    QTest::addColumn<QString>("side");
    QTest::addColumn<QString>("rowMarket");
    QTest::addColumn<QString>("rowSymbol");
    QTest::addColumn<bool>("future");
    QTest::addColumn<QString>("market");
    QTest::addColumn<QString>("symbol");
    QTest::newRow("trimmed and upper") << "BUY"
                                       << "reg"
                                       << "ogdc " << false << "REG"
                                       << "OGDC";
    // An unknown market falls back to REG, but the symbol is still taken.
    QTest::newRow("unknown market") << "BUY"
                                    << "XYZ"
                                    << "OGDC" << false << "REG"
                                    << "OGDC";
    QTest::newRow("odd lot kept") << "SELL"
                                  << "ODL"
                                  << "HBL" << false << "ODL"
                                  << "HBL";
    // A leverage side overrides the row: FUT becomes REG even though the symbol is a future.
    QTest::newRow("leverage takes REG") << "LBUY"
                                        << "FUT"
                                        << "PPL" << true << "REG"
                                        << "PPL";
    // In a table row an empty market gives REG even for a future, unlike a card selection, which
    // takes FUT.
    QTest::newRow("empty market: preferred") << "BUY"
                                             << ""
                                             << "PPL-JAN" << true << "REG"
                                             << "PPL-JAN";
    QTest::newRow("no market cell") << "BUY" << QString() << "HBL" << false << "REG"
                                    << "HBL";
    // Short sell goes the other way from leverage: a future listed under REG is opened in FUT.
    QTest::newRow("short sell future") << "SSELL"
                                       << "REG"
                                       << "PPL-JAN" << true << "FUT"
                                       << "PPL-JAN";
    // Not a future, so short sell takes nothing from the row and the ticket keeps its earlier
    // symbol, OLD.
    QTest::newRow("short sell ready market skipped") << "SSELL"
                                                     << "REG"
                                                     << "OGDC" << false << "REG"
                                                     << "OLD";
}

void TestOrderOpening::marketRulesOfTheSelection() {
    QFETCH(QString, side);
    QFETCH(QString, rowMarket);
    QFETCH(QString, rowSymbol);
    QFETCH(bool, future);
    QFETCH(QString, market);
    QFETCH(QString, symbol);
    Commands c;
    c.futures = future;
    c.selectWatchRow(rowMarket, rowSymbol);
    workspace_test::FakeTicket ticket;
    ticket.m_symbol = "OLD";
    // The side has to be on the ticket before the prefill, since it decides the market: LBUY
    // forces REG and SSELL asks for FUT.
    ticket.applyOrderTicketSide(side);
    prefillOrderFromWatchSelection(*c.ctl, c.commands->orders(), ticket);
    QCOMPARE(ticket.market(), market);
    QCOMPARE(ticket.symbolText(), symbol);
}

void TestOrderOpening::hiddenWatchOrUnreadableRowKeepsTheOrder() {
    Commands c;
    c.selectWatchRow("REG", "OGDC");
    // Hides the watch while its row stays selected, so the empty symbol below comes from the
    // hidden panel and not from a missing selection. The second toggle shows it again.
    c.ctl->togglePanel("2");
    c.commands->order("BUY", "Buy")();
    QCOMPARE(c.tickets.main->symbolText(), QString());
    c.ctl->togglePanel("2");
    // A read that throws must not escape the command: the ticket still opens, only unfilled. The
    // last open, with reading restored, fills OGDC from the same row.
    c.watch.throwOnRead = true;
    c.commands->order("BUY", "Buy")();
    QCOMPARE(c.tickets.main->symbolText(), QString());
    c.watch.throwOnRead = false;
    c.commands->order("BUY", "Buy")();
    QCOMPARE(c.tickets.main->symbolText(), QString("OGDC"));
    // Each of the three opens put the keyboard in the ticket, filled or not.
    QCOMPARE(c.tickets.main->volumeFocus, 3);
}

void TestOrderOpening::capwatchAndCardStyleSelections() {
    using Grid = MarketWatchSelection::Grid;
    workspace_test::FakeWatch w;
    w.tab = MarketWatchSelection::kCapwatchTab;
    w.rows[Grid::lowerLocked] = QVariantMap{{"symbolCode", "luck"}, {"marketCode", "REG"}};
    QCOMPARE(selectedMarketWatchInstrument(w), std::optional<Instrument>({"REG", "LUCK"}));
    // Both grids now have a selected row and the upper one wins: HBL is returned although LUCK is
    // still selected.
    w.rows[Grid::upperCapped] = QVariantMap{{"symbolCode", "HBL"}, {"marketCode", "REG"}};
    QCOMPARE(selectedMarketWatchInstrument(w), std::optional<Instrument>({"REG", "HBL"}));

    w.tab = 0;
    w.card = true;
    w.symbol = "OGDC";
    // The symbol is quoted in two markets. With no market set the result is FUT, the first quote
    // listed; setting REG picks the second.
    w.quotes = {{"FUT", "OGDC"}, {"REG", "OGDC"}};
    QCOMPARE(selectedMarketWatchInstrument(w), std::optional<Instrument>({"FUT", "OGDC"}));
    w.market = "REG";
    QCOMPARE(selectedMarketWatchInstrument(w), std::optional<Instrument>({"REG", "OGDC"}));
    // A symbol without a quote is still returned, but with an empty market, even though the
    // watch's market is REG. Only an empty symbol gives no instrument.
    w.symbol = "NONE";
    QCOMPARE(selectedMarketWatchInstrument(w), std::optional<Instrument>({"", "NONE"}));
    w.symbol.clear();
    QVERIFY(!selectedMarketWatchInstrument(w));

    // A card selection without a market takes FUT for a future, REG otherwise.
    Commands c;
    c.watch.card = true;
    c.watch.symbol = "PPL-JAN";
    c.futures = true;
    c.commands->order("BUY", "Buy")();
    QCOMPARE(c.tickets.main->market(), QString("FUT"));
    // The same ticket is opened again, so the prefill has to replace the FUT left by the first
    // open.
    c.futures = false;
    c.commands->order("BUY", "Buy")();
    QCOMPARE(c.tickets.main->market(), QString("REG"));
}

void TestOrderOpening::shortSellTicketCreatedOnce() {
    Commands c;
    c.futures = true;
    c.selectWatchRow("", "PPL-JAN");
    c.commands->shortSell()();
    // A marker that would be lost if the second command built a new ticket or filled this one
    // again.
    c.tickets.ssell->m_symbol = "KEPT";
    // A blank row yields no instrument, so the second open has nothing to write over the marker.
    c.selectWatchRow("", "");
    c.commands->shortSell()();
    QCOMPARE(c.tickets.shortSellCreated, 1);
    QCOMPARE(c.tickets.ssell->symbolText(), QString("KEPT"));
    // One creation but two side applications: reopening reuses the ticket and still sets its side.
    QCOMPARE(c.tickets.ssell->sideApplied, 2);
    QVERIFY(!c.tickets.main); // the default ticket is not touched
}

void TestOrderOpening::buyPanelWithInstrument() {
    Commands c;
    // No watch row is selected, so the values can come only from the arguments, market first and
    // then symbol; both are trimmed and upper-cased.
    openBuyPanel(*c.ctl, c.commands->orders(), " sif ", "meezan ");
    QCOMPARE(c.tickets.main->market(), QString("SIF"));
    QCOMPARE(c.tickets.main->symbolText(), QString("MEEZAN"));
    QCOMPARE(c.panel("13").title, QString("Buy"));
}

// The test class is declared in this .cpp, so the moc output has to be included after it. The
// guiless main needs no display.
QTEST_GUILESS_MAIN(TestOrderOpening)
#include "test_order_opening.moc"
