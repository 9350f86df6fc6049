// The depth panels: subscriptions following the panel and its symbol, books replacing the shown
// levels, and the user's working orders marked in the by-order panel.
#include "app/connections/socket_messages.h"
#include "app/connections/symbol_quote.h"
#include "app/orders/depth_panel_feed.h"
#include "app/orders/ui/depth_book_view.h"
#include "app/orders/ui/depth_symbol_tabs.h"
#include "app/ui_kit/ui/common/share_motion.h"

#include <QAbstractButton>
#include <QJsonArray>
#include <QLineEdit>
#include <QVariantAnimation>
#include <QtTest>

using namespace app::orders;
namespace sm = app::connections::socket_messages;
using app::connections::MarketDepthBook;
using app::connections::MarketDepthLevel;

namespace {

// Builds the book through the app's own parser, from an array of symbol, market and a buy/sell
// pair of row lists, so the tests exercise real parsing. By-price tests use it too: the flag given
// to applyBook picks the panel, not this helper. The result is dereferenced directly, so the rows
// must be ones the parser accepts.
MarketDepthBook byOrderBook(const QString& symbol, const QList<QStringList>& buy,
                            const QList<QStringList>& sell) {
    // A side given no rows stays an empty array but still takes its place in the pair, so a sell
    // list can't slip into the buy position.
    QJsonArray b, s;
    for (const auto& l : buy)
        b.append(QJsonArray::fromStringList(l));
    for (const auto& l : sell)
        s.append(QJsonArray::fromStringList(l));
    // The market is fixed to REG, so a book built for "OGDC" belongs to the key REG_OGDC and to no
    // FUT_ key.
    return *app::connections::parseDepthBook(QJsonArray{symbol, "REG", QJsonArray{b, s}});
}

// A feed send that keeps every text.
DepthPanelFeed::FeedSend recordInto(QStringList& sent) {
    // The list is captured by reference and must outlive the feed; the tests that use this declare
    // it before the feed. Returning true reports each send as successful.
    return [&sent](const QString& t) {
        sent << t;
        return true;
    };
}

// Everything but the id keeps its default, so the own-order cases differ in the id alone.
MarketDepthLevel levelWithId(const QString& id) {
    MarketDepthLevel l;
    l.orderId = id;
    return l;
}

} // namespace

// Qt Test runs each private slot as a test, feeding it the rows of the slot with the same name
// plus _data where there is one. The class holds no fields, and each test that needs a feed builds
// its own, so no state passes between them. Q_OBJECT in a .cpp file is why the .moc include has to
// stand at the end.
class TestDepthPanels : public QObject {
    Q_OBJECT
private slots:
    void subscriptionsFollowPanelAndSymbol();
    void booksOfOtherSymbolsOrKindsAreNotShown();
    void emptySideShowsTenBlankLevels();
    void ownLevelRule_data();
    void ownLevelRule();
    void pressureShare_data();
    void pressureShare();
    void viewUpdatesAndMarksOwnOrders();
    void barsMoveToEachNewBook();
    void headingsShowWhole_data();
    void headingsShowWhole();
    void totalsStayInAShortView_data();
    void totalsStayInAShortView();
    void marketPrefixedSymbol_data();
    void marketPrefixedSymbol();
    void reselectingTheShownSymbolSubscribesAgain();
    void pushRecentSymbol_data();
    void pushRecentSymbol();
    void tabsSelectAndClose();
    void tabStripFollowsClicksAndKeys();
};

// A message goes out only while a panel is both active and has a key. The test changes one of the
// two at a time and counts the messages, so a stray or missing send shows up as a wrong size.
void TestDepthPanels::subscriptionsFollowPanelAndSymbol() {
    QStringList sent;
    DepthPanelFeed feed(recordInto(sent));
    // The key is stored trimmed, in upper case and with a market prefix; with no future check
    // installed a bare symbol becomes a REG_ one.
    feed.setKey(DepthPanelFeed::ByOrder, " ogdc ");
    QCOMPARE(feed.key(DepthPanelFeed::ByOrder), QStringLiteral("REG_OGDC"));
    QVERIFY(sent.isEmpty()); // the panel is not shown
    feed.setActive(DepthPanelFeed::ByOrder, true);
    QCOMPARE(sent.size(), 1);
    QVERIFY(sent.last().contains("\"subMo\"") && sent.last().contains("REG_OGDC"));
    // Changing the key of an active panel sends two messages, taking the count from 1 to 3: the
    // old key is dropped before the new one is asked for.
    feed.setKey(DepthPanelFeed::ByOrder, "FUT_PPL");
    QCOMPARE(sent.size(), 3);
    QVERIFY(sent.at(1).contains("\"unSubMo\"") && sent.at(1).contains("REG_OGDC"));
    QVERIFY(sent.at(2).contains("\"subMo\"") && sent.at(2).contains("FUT_PPL"));
    feed.setActive(DepthPanelFeed::ByPrice, true); // no symbol yet: nothing to ask for
    QCOMPARE(sent.size(), 3);
    feed.setKey(DepthPanelFeed::ByPrice, "REG_HUBC");
    QVERIFY(sent.last().contains("\"subMp\"") && sent.last().contains("REG_HUBC"));
    // After a reconnect both shown keys are asked for again.
    sent.clear();
    // The keys are kept by the feed, not by the connection, so one call repeats a subscription for
    // each of the two active panels.
    feed.resendSubscriptions();
    QCOMPARE(sent.size(), 2);
    feed.setActive(DepthPanelFeed::ByOrder, false);
    QVERIFY(sent.last().contains("\"unSubMo\"") && sent.last().contains("FUT_PPL"));
    // Hiding a panel that is already hidden must not unsubscribe twice: the count stays at the two
    // resent messages plus the one unsubscribe above.
    feed.setActive(DepthPanelFeed::ByOrder, false);
    QCOMPARE(sent.size(), 3);
}

void TestDepthPanels::booksOfOtherSymbolsOrKindsAreNotShown() {
    DepthPanelFeed feed([](const QString&) { return true; });
    feed.setKey(DepthPanelFeed::ByOrder, "REG_OGDC");
    feed.setActive(DepthPanelFeed::ByOrder, true);
    // The spy is made after the key and the active state are set, so it counts only what applyBook
    // causes.
    QSignalSpy changed(&feed, &DepthPanelFeed::bookChanged);
    const auto book = byOrderBook("OGDC", {{"10.50", "100", "B", "OGDC-B1"}}, {});
    feed.applyBook(true, book); // a by-price book is not the by-order panel's
    // Right kind but wrong symbol: both must match before the book is stored and bookChanged is
    // emitted.
    feed.applyBook(false, byOrderBook("PPL", {{"1", "1", "B", "x"}}, {}));
    QCOMPARE(changed.size(), 0);
    feed.applyBook(false, book);
    QCOMPARE(changed.size(), 1);
    // A side that has levels is not padded: one row in gives one level, unlike the ten of a blank
    // book.
    QCOMPARE(feed.book(DepthPanelFeed::ByOrder).buyLevels.size(), 1);
    // A new symbol starts from a blank book.
    feed.setKey(DepthPanelFeed::ByOrder, "REG_PPL");
    QCOMPARE(feed.book(DepthPanelFeed::ByOrder).buyLevels.size(), 10);
    // The stored blank level carries the raw text "0.0"; the two-decimal form is made later, in
    // the view model.
    QCOMPARE(feed.book(DepthPanelFeed::ByOrder).buyLevels.first().price, QStringLiteral("0.0"));
}

// Checks the step from a parsed book to displayed text: a side with levels keeps its own count, an
// empty one is filled with blanks, and prices and volumes are formatted for display.
void TestDepthPanels::emptySideShowsTenBlankLevels() {
    const auto book = byOrderBook(
        "OGDC", {{"10.5", "100", "B", "a"}, {"10.4", "300", "B", "b"}, {"10.3", "600", "B", "c"}},
        {});
    const DepthViewModel m = depthViewModel(book, false, true, {});
    QCOMPARE(m.buy.size(), 3);
    QCOMPARE(m.sell.size(), 10);
    QCOMPARE(m.sell.first().price, QStringLiteral("0.00"));
    QCOMPARE(m.sell.first().volume, QStringLiteral("0"));
    QCOMPARE(m.buy.at(1).price, QStringLiteral("10.40"));
    QCOMPARE(m.buy.at(1).marker, QStringLiteral("B"));
    // A level's share is its volume over the total of its own side: 300 / (100 + 300 + 600) = 0.3.
    QCOMPARE(m.buy.at(1).share, 0.3);
    QCOMPARE(m.totalBuyVolume, QStringLiteral("1,000"));
    // The average is weighted by volume: (10.5 x 100 + 10.4 x 300 + 10.3 x 600) / 1000 = 10.35. A
    // plain mean of the three prices would give 10.40, so these volumes tell the two apart.
    QCOMPARE(m.averageBuyPrice, QStringLiteral("10.35"));
}

void TestDepthPanels::ownLevelRule_data() {
    QTest::addColumn<QStringList>("own");
    QTest::addColumn<QString>("levelId");
    QTest::addColumn<bool>("expected");
    // Ids are compared without regard to case or surrounding spaces.
    QTest::newRow("exact") << QStringList{"EX1"} << " ex1 " << true;
    QTest::newRow("no own orders") << QStringList{} << "EX1" << false;
    // An empty string is a suffix of every string, so the ending rule needs this case ruled out on
    // its own.
    QTest::newRow("empty level id") << QStringList{"EX1"} << "" << false;
    QTest::newRow("level ends with a long own id")
        << QStringList{"12345678"} << "0012345678" << true;
    // The ending rule works in both directions, but only where the user's own id is long: here the
    // level shows just the tail "678" of the eight-character id.
    QTest::newRow("short level id ends a long own id") << QStringList{"12345678"} << "678" << true;
    // A four-character own id is too likely to end someone else's id, so it matches only in full:
    // "5678" does not claim "12345678".
    QTest::newRow("short own id only exact") << QStringList{"5678"} << "12345678" << false;
    QTest::newRow("unrelated") << QStringList{"12345678"} << "87654321" << false;
}

void TestDepthPanels::ownLevelRule() {
    QFETCH(QStringList, own);
    QFETCH(QString, levelId);
    QFETCH(bool, expected);
    const QSet<QString> set(own.begin(), own.end());
    QCOMPARE(isOwnDepthLevel(levelWithId(levelId), set), expected);
}

// With the market open the share is buy / (buy + sell), as in 300 / 400 = 0.75. The closed,
// suspended and OHO rows give an even 0.5 whatever the volumes are.
void TestDepthPanels::pressureShare_data() {
    QTest::addColumn<double>("buy");
    QTest::addColumn<double>("sell");
    QTest::addColumn<QString>("state");
    QTest::addColumn<double>("share");
    QTest::newRow("open") << 300.0 << 100.0 << "OPENED" << 0.75;
    QTest::newRow("closed") << 300.0 << 100.0 << "CLOSED" << 0.5;
    QTest::newRow("suspended") << 0.0 << 100.0 << "SUSPENDED" << 0.5;
    QTest::newRow("oho") << 0.0 << 100.0 << "OHO" << 0.5;
    // With both totals at zero the quotient has no value, so the bar rests at the middle.
    QTest::newRow("no volume") << 0.0 << 0.0 << "OPENED" << 0.5;
    // Buy volume of zero against real sell volume must reach 0.0 and not fall back to the middle
    // as the row above does.
    QTest::newRow("sell only") << 0.0 << 100.0 << "OPENED" << 0.0;
}

void TestDepthPanels::pressureShare() {
    QFETCH(double, buy);
    QFETCH(double, sell);
    QFETCH(QString, state);
    QFETCH(double, share);
    // The book has totals but no levels, which shows that the share is taken from the total fields
    // and not summed from the rows.
    MarketDepthBook b;
    b.totalBuyVolume = buy;
    b.totalSellVolume = sell;
    QCOMPARE(depthPressureShare(b, state), share);
}

// Runs both panels on one feed, from typed symbol to shown rows. Each body reads only its own
// slot, so a book for one must leave the other as it was.
void TestDepthPanels::viewUpdatesAndMarksOwnOrders() {
    DepthPanelFeed feed([](const QString&) { return true; });
    QSet<QString> own;
    ui::DepthBookView::Sources sources;
    // The set is captured by reference and read again when the view rebuilds, which is what lets
    // the test add an order later by assigning to it.
    sources.ownIds = [&own] { return own; };
    sources.marketState = [] { return QStringLiteral("OPENED"); };
    ui::DepthPanelBody byOrder(feed, DepthPanelFeed::ByOrder, sources);
    ui::DepthPanelBody byPrice(feed, DepthPanelFeed::ByPrice, sources);
    byOrder.resize(560, 420);
    feed.setActive(DepthPanelFeed::ByOrder, true);
    feed.setActive(DepthPanelFeed::ByPrice, true);
    byOrder.searchField()->setText("ogdc");
    // Setting the text alone selects nothing here; the Return key submits it, and the feed then
    // turns "ogdc" into REG_OGDC.
    QTest::keyClick(byOrder.searchField(), Qt::Key_Return);
    QCOMPARE(feed.key(DepthPanelFeed::ByOrder), QStringLiteral("REG_OGDC"));
    QCOMPARE(byOrder.view()->shown().buy.size(), 10);

    feed.applyBook(
        false,
        byOrderBook("OGDC", {{"10.50", "100", "B", "EX100001"}, {"10.40", "2500", "B", "OGDC-B2"}},
                    {{"10.60", "700", "S", "OGDC-S1"}}));
    const DepthViewModel& m = byOrder.view()->shown();
    QCOMPARE(m.buy.size(), 2);
    QCOMPARE(m.buy.at(1).volume, QStringLiteral("2,500"));
    QCOMPARE(m.sell.first().price, QStringLiteral("10.60"));
    // The level already carries the id EX100001, but the user's set was still empty when this book
    // was applied.
    QVERIFY(!m.buy.first().own);

    // The store now holds the user's order: the next rebuild marks its level.
    own = {"EX100001"};
    // Assigning to the set notifies nobody, so the view has to be told to rebuild before the mark
    // can appear.
    byOrder.view()->rebuild();
    QVERIFY(byOrder.view()->shown().buy.first().own);
    QVERIFY(!byOrder.view()->shown().buy.at(1).own);
    // The first buy row's marker carries the hint; the second's and the prices do not.
    const int y0 = int(byOrder.view()->metrics().header + byOrder.view()->rowHeight() / 2);
    const int y1 = y0 + int(byOrder.view()->rowHeight());
    QCOMPARE(byOrder.view()->toolTipAt(QPoint(5, y0)), QStringLiteral("Your order"));
    QCOMPARE(byOrder.view()->toolTipAt(QPoint(5, y1)), QString());
    // Same row as the marked order, but a third of the way across, outside the marker column: the
    // hint belongs to the marker and not to the whole row.
    QCOMPARE(byOrder.view()->toolTipAt(QPoint(byOrder.view()->width() / 3, y0)), QString());
    // Writes a picture of the panel to the temp folder. The result of the save is not checked, so
    // a folder that can't be written does not fail the test.
    byOrder.view()->grab().save(QDir::temp().filePath("velmora_depth_by_order.png"));

    // The by-price panel never marks, whatever its levels hold.
    feed.setKey(DepthPanelFeed::ByPrice, "REG_OGDC");
    auto priceBook = byOrderBook("OGDC", {{"10.50", "100", "B", "EX100001"}}, {});
    // The id in this book is in the user's set at this point, so the missing mark comes from the
    // kind of panel and not from the data.
    feed.applyBook(true, priceBook);
    QCOMPARE(byPrice.view()->shown().buy.size(), 1);
    QVERIFY(!byPrice.view()->shown().buy.first().own);
    // 100 bought against an empty sell side in an open market: 100 / (100 + 0) = 1.0.
    QCOMPARE(byPrice.view()->pressureShare(), 1.0);
}

// The level bars (500 ms) and the pressure bar (350 ms) move to each new book; a book that
// comes while they move takes them from where they stand to its own lengths.
void TestDepthPanels::barsMoveToEachNewBook() {
    using app::ui_kit::ui::ShareMotion;
    DepthPanelFeed feed([](const QString&) { return true; });
    ui::DepthBookView::Sources sources;
    // The state has to be OPENED, or the pressure share would stay at 0.5 and that bar would have
    // nowhere to move.
    sources.marketState = [] { return QStringLiteral("OPENED"); };
    ui::DepthBookView view(feed, DepthPanelFeed::ByPrice, sources);
    feed.setActive(DepthPanelFeed::ByPrice, true);
    feed.setKey(DepthPanelFeed::ByPrice, "REG_OGDC");
    const ShareMotion& levels = view.levelBars();
    const ShareMotion& pressure = view.pressureBar();
    QCOMPARE(levels.animation()->duration(), ui::DepthBookView::kLevelBarMs);
    QCOMPARE(pressure.animation()->duration(), ui::DepthBookView::kPressureBarMs);
    QCOMPARE(pressure.animation()->easingCurve(), ShareMotion::easeInOut());
    QCOMPARE(pressure.shown(), QList<double>{0.5});
    // Sets the animation's clock directly, so the test waits for no real time. The event loop does
    // not run between the steps, so nothing else advances the bars.
    const auto runTo = [](const ShareMotion& m, int ms) { m.animation()->setCurrentTime(ms); };
    // Lists the shares with the buy rows first and the sell rows after them, the order in which
    // the view hands them to its bars.
    const auto modelShares = [&view] {
        QList<double> out;
        for (const auto* side : {&view.shown().buy, &view.shown().sell})
            for (const DepthViewRow& r : *side)
                out << r.share;
        return out;
    };

    // By-price rows hold the volume second and the price third, unlike the by-order rows, which
    // begin with the price.
    feed.applyBook(true, byOrderBook("OGDC", {{"1", "100", "10.50"}, {"2", "300", "10.40"}},
                                     {{"1", "200", "10.60"}}));
    QCOMPARE(levels.targets(), modelShares());
    // Each side adds up to 1 by itself: 100 / 400, 300 / 400, then 200 / 200 for the only sell
    // level.
    QCOMPARE(levels.targets(), (QList<double>{0.25, 0.75, 1.0}));
    // The bars start from the blank levels' half lengths.
    QCOMPARE(levels.shown(), (QList<double>{0.5, 0.5, 0.5}));
    QCOMPARE(pressure.targets(), QList<double>{view.pressureShare()});
    runTo(levels, 500);
    runTo(pressure, 350);
    QCOMPARE(levels.shown(), levels.targets());
    QCOMPARE(pressure.shownAt(0), view.pressureShare());

    // Half way to the second book, the third arrives.
    feed.applyBook(true, byOrderBook("OGDC", {{"1", "300", "10.50"}, {"2", "100", "10.40"}},
                                     {{"1", "1200", "10.60"}}));
    // Half of 500 ms and half of 350 ms, so both bars are caught between two books.
    runTo(levels, 250);
    runTo(pressure, 175);
    const QList<double> midway = levels.shown();
    const double pressureMidway = pressure.shownAt(0);
    // The first buy level is on its way from 100 / 400 = 0.25 to 300 / 400 = 0.75. Strict bounds
    // prove that it has left the start and not yet arrived.
    QVERIFY(midway.at(0) > 0.25 && midway.at(0) < 0.75);
    // The pressure bar moves the other way, from 400 / 600 down to 400 / 1600 = 0.25.
    QVERIFY(pressureMidway > 0.25 && pressureMidway < 400.0 / 600.0);
    feed.applyBook(true, byOrderBook("OGDC", {{"1", "150", "10.50"}}, {{"1", "50", "10.60"}}));
    // Bars are carried over by position in the flat list. The third book has two levels where the
    // second had three, so its sell bar starts from where the second buy bar stood, and the third
    // bar is dropped.
    QCOMPARE(levels.shown(), midway.mid(0, 2));
    QCOMPARE(pressure.shownAt(0), pressureMidway);
    runTo(levels, 500);
    runTo(pressure, 350);
    QCOMPARE(levels.shown(), (QList<double>{1.0, 1.0}));
    QCOMPARE(levels.shown(), modelShares());
    // 150 / (150 + 50) = 0.75.
    QCOMPARE(pressure.shownAt(0), 0.75);
    QVERIFY(!view.grab().isNull());
}

void TestDepthPanels::marketPrefixedSymbol_data() {
    QTest::addColumn<bool>("listLoaded");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("future");
    QTest::newRow("bare regular") << true << " ogdc "
                                  << "REG_OGDC" << false;
    // The future check knows PPL-JAN, so the bare code gets the FUT_ prefix.
    QTest::newRow("bare future") << true << "ppl-jan"
                                 << "FUT_PPL-JAN" << true;
    // Without a check no symbol counts as a future, and the same code falls back to REG_.
    QTest::newRow("future, no list yet") << false << "PPL-JAN"
                                         << "REG_PPL-JAN" << false;
    QTest::newRow("market given") << true << "fut_hubc-jan"
                                  << "FUT_HUBC-JAN" << true;
    // A market typed by the user wins over the check: the key stays REG_, though the code without
    // its prefix is still recognised as a future.
    QTest::newRow("regular market kept") << true << "REG_PPL-JAN"
                                         << "REG_PPL-JAN" << true;
    QTest::newRow("empty") << true << "  "
                           << "" << false;
}

void TestDepthPanels::marketPrefixedSymbol() {
    QFETCH(bool, listLoaded);
    QFETCH(QString, typed);
    QFETCH(QString, key);
    QFETCH(bool, future);
    QStringList sent;
    DepthPanelFeed feed(recordInto(sent));
    // Leaving the check unset stands for a symbol list that has not arrived yet.
    if (listLoaded)
        feed.setFutureCheck(
            [](const QString& code) { return code == "PPL-JAN" || code == "HUBC-JAN"; });
    QCOMPARE(feed.marketPrefixedSymbol(typed), key);
    // isFutureSymbol is given text already trimmed and in upper case; it looks past a market
    // prefix, since the check itself knows only bare codes.
    QCOMPARE(feed.isFutureSymbol(typed.trimmed().toUpper()), future);
    // A symbol typed into the panel's box is asked for under that key.
    ui::DepthPanelBody body(feed, DepthPanelFeed::ByOrder, {});
    // The panel is activated while it has no key, which sends nothing, so the whole list can be
    // compared with the one message that the typed symbol causes.
    feed.setActive(DepthPanelFeed::ByOrder, true);
    body.searchField()->setText(typed);
    QTest::keyClick(body.searchField(), Qt::Key_Return);
    QCOMPARE(feed.key(DepthPanelFeed::ByOrder), key);
    QCOMPARE(sent, key.isEmpty() ? QStringList() : QStringList{sm::subscribeMarketByOrder(key)});
}

void TestDepthPanels::reselectingTheShownSymbolSubscribesAgain() {
    QStringList sent;
    DepthPanelFeed feed(recordInto(sent));
    feed.setActive(DepthPanelFeed::ByPrice, true);
    feed.selectSymbol(DepthPanelFeed::ByPrice, "OGDC", false);
    // " ogdc" resolves to the key already shown. That sends the subscription a second time with no
    // unsubscribe between, and adds no second entry to the recent list.
    feed.selectSymbol(DepthPanelFeed::ByPrice, " ogdc", true);
    QCOMPARE(sent, QStringList(2, sm::subscribeMarketByPrice("REG_OGDC")));
    QCOMPARE(feed.recentSymbols(DepthPanelFeed::ByPrice), QStringList{"REG_OGDC"});
    // A hidden panel asks for nothing; an empty text leaves the slot alone.
    feed.setActive(DepthPanelFeed::ByPrice, false);
    sent.clear();
    feed.selectSymbol(DepthPanelFeed::ByPrice, "OGDC", false);
    feed.selectSymbol(DepthPanelFeed::ByPrice, "", false);
    QVERIFY(sent.isEmpty());
    QCOMPARE(feed.key(DepthPanelFeed::ByPrice), QStringLiteral("REG_OGDC"));
}

// The return value tells whether the list changed. Moving to the front reorders a symbol already
// present, while adding at the end leaves it where it is, so "B" in A, B, C reports false.
void TestDepthPanels::pushRecentSymbol_data() {
    QTest::addColumn<QStringList>("list");
    QTest::addColumn<QString>("symbol");
    QTest::addColumn<bool>("moveToFront");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<bool>("changed");
    const QStringList abc{"A", "B", "C"};
    QTest::newRow("front, empty list") << QStringList() << "A" << true << QStringList{"A"} << true;
    QTest::newRow("front, already first") << abc << "A" << true << abc << false;
    QTest::newRow("front, further down")
        << abc << "C" << true << QStringList{"C", "A", "B"} << true;
    QTest::newRow("front, new") << abc << "D" << true << QStringList{"D", "A", "B", "C"} << true;
    QTest::newRow("end, present") << abc << "B" << false << abc << false;
    QTest::newRow("end, new") << abc << "D" << false << QStringList{"A", "B", "C", "D"} << true;
    const QStringList six{"A", "B", "C", "D", "E", "F"};
    // A seventh symbol is kept and nothing falls off the front: the list is not capped at six.
    QTest::newRow("end, new after six") << six << "G" << false << (six + QStringList{"G"}) << true;
}

void TestDepthPanels::pushRecentSymbol() {
    QFETCH(QStringList, list);
    QFETCH(QString, symbol);
    QFETCH(bool, moveToFront);
    QFETCH(QStringList, after);
    QFETCH(bool, changed);
    // The list is changed in place; QFETCH made it a local copy, so the row's data is not touched.
    QCOMPARE(DepthPanelFeed::pushRecentSymbol(list, symbol, moveToFront), changed);
    QCOMPARE(list, after);
}

// Follows one slot's list through adding, picking and closing tabs. The slot is left inactive at
// first, which shows that the list is kept without any subscription.
void TestDepthPanels::tabsSelectAndClose() {
    QStringList sent;
    DepthPanelFeed feed(recordInto(sent));
    const auto slot = DepthPanelFeed::ByPrice;
    QSignalSpy listChanged(&feed, &DepthPanelFeed::recentSymbolsChanged);
    feed.selectSymbol(slot, "OGDC", false);
    feed.closeTab(slot, 0); // the last tab stays
    QCOMPARE(feed.recentSymbols(slot), QStringList{"REG_OGDC"});
    feed.selectSymbol(slot, "PPL", false);
    feed.selectSymbol(slot, "HUBC", false);
    QCOMPARE(feed.recentSymbols(slot), (QStringList{"REG_OGDC", "REG_PPL", "REG_HUBC"}));
    // One signal for each of the three symbols added; the refused close of the only tab emits
    // none.
    QCOMPARE(listChanged.size(), 3);
    feed.setActive(slot, true);
    // The shown symbol was REG_HUBC, the last one added. Its unsubscribe and the new subscribe are
    // cleared from the record before the real check.
    feed.selectTab(slot, 0);
    sent.clear();
    // Picking the tab already shown asks for nothing.
    feed.selectTab(slot, 0);
    QVERIFY(sent.isEmpty());
    // Closing a tab that is not shown keeps the symbol and its subscription.
    feed.closeTab(slot, 1);
    QCOMPARE(feed.recentSymbols(slot), (QStringList{"REG_OGDC", "REG_HUBC"}));
    QCOMPARE(feed.key(slot), QStringLiteral("REG_OGDC"));
    QVERIFY(sent.isEmpty());
    // Closing the shown first tab hands the slot to the new first one.
    feed.selectSymbol(slot, "PPL", true);
    QCOMPARE(feed.recentSymbols(slot), (QStringList{"REG_PPL", "REG_OGDC", "REG_HUBC"}));
    sent.clear();
    feed.closeTab(slot, 0);
    QCOMPARE(feed.recentSymbols(slot), (QStringList{"REG_OGDC", "REG_HUBC"}));
    QCOMPARE(feed.key(slot), QStringLiteral("REG_OGDC"));
    // The closed symbol is unsubscribed before its successor is asked for, the same order as in a
    // plain change of key.
    QCOMPARE(sent, (QStringList{sm::unsubscribeMarketByPrice("REG_PPL"),
                                sm::subscribeMarketByPrice("REG_OGDC")}));
    // Closing the shown last tab hands the slot to the one on its left.
    feed.selectTab(slot, 1);
    // Index 1 is the end of a two-tab list, so no tab slides into its place and the choice falls
    // on index 0.
    feed.closeTab(slot, 1);
    QCOMPARE(feed.key(slot), QStringLiteral("REG_OGDC"));
    // The by-order panel keeps a list of its own.
    QVERIFY(feed.recentSymbols(DepthPanelFeed::ByOrder).isEmpty());
}

// The strip and the feed must agree in both directions: symbols selected on the feed create and
// check chips, while clicks and keys on the strip change the feed's key.
void TestDepthPanels::tabStripFollowsClicksAndKeys() {
    QStringList sent;
    DepthPanelFeed feed(recordInto(sent));
    const auto slot = DepthPanelFeed::ByOrder;
    ui::DepthPanelBody body(feed, slot, {});
    ui::DepthSymbolTabs* tabs = body.tabs();
    QCOMPARE(tabs->chipCount(), 0);
    QCOMPARE(tabs->focusPolicy(), Qt::NoFocus); // an empty strip is skipped
    for (const char* symbol : {"OGDC", "PPL", "HUBC"})
        feed.selectSymbol(slot, symbol, false);
    QCOMPARE(tabs->chipCount(), 3);
    // The chip leaves out the market prefix: the key behind it is REG_HUBC.
    QCOMPARE(tabs->chip(2)->text(), QStringLiteral("HUBC"));
    QCOMPARE(tabs->selectedIndex(), 2);
    QVERIFY(tabs->chip(2)->isChecked() && !tabs->chip(0)->isChecked());
    QVERIFY(tabs->focusPolicy() != Qt::NoFocus);

    body.show();
    QVERIFY(QTest::qWaitForWindowExposed(&body));
    tabs->setFocus();
    // Focus is granted by the window system some time after the request, so the check is retried
    // until it holds; the key presses below depend on it.
    QTRY_VERIFY(tabs->hasFocus());
    // Right on the last chip is consumed and changes nothing; Left walks back.
    QTest::keyClick(tabs, Qt::Key_Right);
    QCOMPARE(feed.key(slot), QStringLiteral("REG_HUBC"));
    QTest::keyClick(tabs, Qt::Key_Left);
    QCOMPARE(feed.key(slot), QStringLiteral("REG_PPL"));
    QTest::mouseClick(tabs->chip(0), Qt::LeftButton);
    QCOMPARE(feed.key(slot), QStringLiteral("REG_OGDC"));
    QVERIFY(tabs->chip(0)->isChecked());
    // The first chip is already selected, and Left does not wrap round to the last one.
    QTest::keyClick(tabs, Qt::Key_Left);
    QCOMPARE(feed.key(slot), QStringLiteral("REG_OGDC"));
    // The clear button of the shown first chip hands the slot to the new first chip.
    QTest::mouseClick(tabs->clearButton(0), Qt::LeftButton);
    QCOMPARE(tabs->chipCount(), 2);
    // After a removal the remaining chips and their clear buttons must still be visible, and not
    // only counted.
    QVERIFY(tabs->chip(0)->isVisible() && tabs->clearButton(1)->isVisible());
    QCOMPARE(feed.key(slot), QStringLiteral("REG_PPL"));
    QCOMPARE(tabs->selectedIndex(), 0);
    // Tab hands the focus back to the search box, its text selected.
    body.searchField()->setText("PPL");
    QTest::keyClick(tabs, Qt::Key_Tab);
    QTRY_VERIFY(body.searchField()->hasFocus());
    QCOMPARE(body.searchField()->selectedText(), QStringLiteral("PPL"));
}

// Supplies main and runs the class. The test bodies defined below it still run, because their
// slots are declared in the class above.
QTEST_MAIN(TestDepthPanels)
// At a docked depth tile's width "Orders" stood as "Or…": the header takes a smaller font, within
// its floor, so that every heading shows whole in its cell.
void TestDepthPanels::headingsShowWhole_data() {
    QTest::addColumn<int>("width");
    QTest::newRow("analyst desk depth tile") << 400;
    QTest::newRow("detailed window, default column") << 330;
    QTest::newRow("detailed window") << 560;
    QTest::newRow("wide panel") << 900;
    QTest::newRow("classic desk at 1280 x 720") << 262;
}

void TestDepthPanels::headingsShowWhole() {
    QFETCH(int, width);
    DepthPanelFeed feed([](const QString&) { return true; });
    ui::DepthPanelBody body(feed, DepthPanelFeed::ByPrice, {});
    // The extra 24 px make room around the view inside the body. The checks read the view's real
    // width, so they don't depend on this figure being exact.
    body.resize(width + 24, 420);
    body.show();
    QVERIFY(QTest::qWaitForWindowExposed(&body));
    ui::DepthBookView* view = body.view();
    const QFont header = ui::DepthBookView::headerFontFor(view->font(), view->width());
    // QFontInfo reports the pixel size really in use, also for a font that was set in points, so
    // the floor and the ceiling are compared in the same unit.
    QVERIFY(QFontInfo(header).pixelSize() >= ui::DepthBookView::kMinHeaderPixels);
    QVERIFY(QFontInfo(header).pixelSize() <= QFontInfo(view->font()).pixelSize());
    const QFontMetrics fm(header);
    // The header cells stand over the body's columns: sixteenths of the width less the gap.
    const double unit = (view->width() - 10) / 16.0;
    for (const auto& [text, share] : {std::pair{"Orders", 2}, std::pair{"Volume", 3},
                                      std::pair{"Buy", 3}, std::pair{"Sell", 3}})
        QVERIFY2(fm.horizontalAdvance(QString::fromLatin1(text)) <= unit * share - 4,
                 qPrintable(QStringLiteral("%1 in %2 px").arg(text).arg(unit * share)));
}

// fullBands tells whether the header keeps its full height: at 170 px shrinking the rows is
// enough, at 132 px the bands have to give way too.
void TestDepthPanels::totalsStayInAShortView_data() {
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("fullBands");
    QTest::newRow("roomy") << 420 << true;
    QTest::newRow("classic desk at 1536 x 864") << 170 << true;
    QTest::newRow("classic desk at 1280 x 720") << 132 << false;
}

// The header, the five levels, the pressure bar and the totals all fit the view: in a short one
// the rows shrink, then the header and totals with them.
void TestDepthPanels::totalsStayInAShortView() {
    QFETCH(int, height);
    QFETCH(bool, fullBands);
    DepthPanelFeed feed([](const QString&) { return true; });
    ui::DepthBookView view(feed, DepthPanelFeed::ByPrice, {});
    feed.setActive(DepthPanelFeed::ByPrice, true);
    feed.setKey(DepthPanelFeed::ByPrice, "REG_OGDC");
    QList<QStringList> buy, sell;
    for (int i = 0; i < 5; ++i) {
        // Prices step away from the middle, from 10.50 down to 10.10 for buys and from 10.60 up to
        // 11.00 for sells, with two decimals fixed so that rounding noise stays out of the text.
        buy.append({QString::number(i + 1), "100", QString::number(10.5 - i * 0.1, 'f', 2)});
        sell.append({QString::number(i + 1), "100", QString::number(10.6 + i * 0.1, 'f', 2)});
    }
    feed.applyBook(true, byOrderBook("OGDC", buy, sell));
    QCOMPARE(view.shown().buy.size(), 5);
    // The view is never shown: resize sets a hidden widget's size at once, and the metrics are
    // worked out from that.
    view.resize(262, height);
    const ui::DepthBookView::Metrics m = view.metrics();
    // Adds up the bands from top to bottom, with a fixed 8 px of spacing; the sum must not pass
    // the view's height, or the totals would be cut off.
    const double used = m.header + 5 * m.row + ui::DepthBookView::kPressureHeight + 8 + m.totals;
    QVERIFY2(used <= height, qPrintable(QStringLiteral("%1 of %2").arg(used).arg(height)));
    QCOMPARE(m.header == ui::DepthBookView::kHeaderHeight, fullBands);
    // The rows and the totals may shrink only down to these floors, so a fit can't be won by
    // making them unreadably thin.
    QVERIFY(m.row >= ui::DepthBookView::kCompactRowHeight);
    QVERIFY(m.totals >= ui::DepthBookView::kCompactBandHeight);
    // The totals' figures fit their strip.
    QFont bold = view.font();
    // Bold is measured at the view's own font size, so the strip must hold that height even in the
    // shortest row of the data.
    bold.setWeight(QFont::Bold);
    QVERIFY(QFontMetrics(bold).height() <= m.totals);
}

#include "test_depth_panels.moc"
