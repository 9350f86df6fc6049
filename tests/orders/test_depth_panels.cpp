// The depth panels: subscriptions following the panel and its symbol, books replacing the shown
// levels, and the user's working orders marked in the by-order panel.
#include "app/connections/symbol_quote.h"
#include "app/orders/depth_panel_feed.h"
#include "app/orders/ui/depth_book_view.h"

#include <QJsonArray>
#include <QLineEdit>
#include <QtTest>

using namespace app::orders;
using app::connections::MarketDepthBook;
using app::connections::MarketDepthLevel;

namespace {

MarketDepthBook byOrderBook(const QString& symbol, const QList<QStringList>& buy,
                            const QList<QStringList>& sell) {
    QJsonArray b, s;
    for (const auto& l : buy)
        b.append(QJsonArray::fromStringList(l));
    for (const auto& l : sell)
        s.append(QJsonArray::fromStringList(l));
    return *app::connections::parseDepthBook(QJsonArray{symbol, "REG", QJsonArray{b, s}});
}

MarketDepthLevel levelWithId(const QString& id) {
    MarketDepthLevel l;
    l.orderId = id;
    return l;
}

} // namespace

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
    void headingsShowWhole_data();
    void headingsShowWhole();
};

void TestDepthPanels::subscriptionsFollowPanelAndSymbol() {
    QStringList sent;
    DepthPanelFeed feed([&sent](const QString& t) {
        sent << t;
        return true;
    });
    feed.setKey(DepthPanelFeed::ByOrder, " ogdc ");
    QCOMPARE(feed.key(DepthPanelFeed::ByOrder), QStringLiteral("REG_OGDC"));
    QVERIFY(sent.isEmpty()); // the panel is not shown
    feed.setActive(DepthPanelFeed::ByOrder, true);
    QCOMPARE(sent.size(), 1);
    QVERIFY(sent.last().contains("\"subMo\"") && sent.last().contains("REG_OGDC"));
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
    feed.resendSubscriptions();
    QCOMPARE(sent.size(), 2);
    feed.setActive(DepthPanelFeed::ByOrder, false);
    QVERIFY(sent.last().contains("\"unSubMo\"") && sent.last().contains("FUT_PPL"));
    feed.setActive(DepthPanelFeed::ByOrder, false);
    QCOMPARE(sent.size(), 3);
}

void TestDepthPanels::booksOfOtherSymbolsOrKindsAreNotShown() {
    DepthPanelFeed feed([](const QString&) { return true; });
    feed.setKey(DepthPanelFeed::ByOrder, "REG_OGDC");
    feed.setActive(DepthPanelFeed::ByOrder, true);
    QSignalSpy changed(&feed, &DepthPanelFeed::bookChanged);
    const auto book = byOrderBook("OGDC", {{"10.50", "100", "B", "OGDC-B1"}}, {});
    feed.applyBook(true, book); // a by-price book is not the by-order panel's
    feed.applyBook(false, byOrderBook("PPL", {{"1", "1", "B", "x"}}, {}));
    QCOMPARE(changed.size(), 0);
    feed.applyBook(false, book);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(feed.book(DepthPanelFeed::ByOrder).buyLevels.size(), 1);
    // A new symbol starts from a blank book.
    feed.setKey(DepthPanelFeed::ByOrder, "REG_PPL");
    QCOMPARE(feed.book(DepthPanelFeed::ByOrder).buyLevels.size(), 10);
    QCOMPARE(feed.book(DepthPanelFeed::ByOrder).buyLevels.first().price, QStringLiteral("0.0"));
}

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
    QCOMPARE(m.buy.at(1).share, 0.3);
    QCOMPARE(m.totalBuyVolume, QStringLiteral("1,000"));
    QCOMPARE(m.averageBuyPrice, QStringLiteral("10.35"));
}

void TestDepthPanels::ownLevelRule_data() {
    QTest::addColumn<QStringList>("own");
    QTest::addColumn<QString>("levelId");
    QTest::addColumn<bool>("expected");
    QTest::newRow("exact") << QStringList{"EX1"} << " ex1 " << true;
    QTest::newRow("no own orders") << QStringList{} << "EX1" << false;
    QTest::newRow("empty level id") << QStringList{"EX1"} << "" << false;
    QTest::newRow("level ends with a long own id")
        << QStringList{"12345678"} << "0012345678" << true;
    QTest::newRow("short level id ends a long own id") << QStringList{"12345678"} << "678" << true;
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

void TestDepthPanels::pressureShare_data() {
    QTest::addColumn<double>("buy");
    QTest::addColumn<double>("sell");
    QTest::addColumn<QString>("state");
    QTest::addColumn<double>("share");
    QTest::newRow("open") << 300.0 << 100.0 << "OPENED" << 0.75;
    QTest::newRow("closed") << 300.0 << 100.0 << "CLOSED" << 0.5;
    QTest::newRow("suspended") << 0.0 << 100.0 << "SUSPENDED" << 0.5;
    QTest::newRow("oho") << 0.0 << 100.0 << "OHO" << 0.5;
    QTest::newRow("no volume") << 0.0 << 0.0 << "OPENED" << 0.5;
    QTest::newRow("sell only") << 0.0 << 100.0 << "OPENED" << 0.0;
}

void TestDepthPanels::pressureShare() {
    QFETCH(double, buy);
    QFETCH(double, sell);
    QFETCH(QString, state);
    QFETCH(double, share);
    MarketDepthBook b;
    b.totalBuyVolume = buy;
    b.totalSellVolume = sell;
    QCOMPARE(depthPressureShare(b, state), share);
}

void TestDepthPanels::viewUpdatesAndMarksOwnOrders() {
    DepthPanelFeed feed([](const QString&) { return true; });
    QSet<QString> own;
    ui::DepthBookView::Sources sources;
    sources.ownIds = [&own] { return own; };
    sources.marketState = [] { return QStringLiteral("OPENED"); };
    ui::DepthPanelBody byOrder(feed, DepthPanelFeed::ByOrder, sources);
    ui::DepthPanelBody byPrice(feed, DepthPanelFeed::ByPrice, sources);
    byOrder.resize(560, 420);
    feed.setActive(DepthPanelFeed::ByOrder, true);
    feed.setActive(DepthPanelFeed::ByPrice, true);
    byOrder.searchField()->setText("ogdc");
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
    QVERIFY(!m.buy.first().own);

    // The store now holds the user's order: the next rebuild marks its level.
    own = {"EX100001"};
    byOrder.view()->rebuild();
    QVERIFY(byOrder.view()->shown().buy.first().own);
    QVERIFY(!byOrder.view()->shown().buy.at(1).own);
    // The first buy row's marker carries the hint; the second's and the prices do not.
    const int y0 = ui::DepthBookView::kHeaderHeight + int(byOrder.view()->rowHeight() / 2);
    const int y1 = y0 + int(byOrder.view()->rowHeight());
    QCOMPARE(byOrder.view()->toolTipAt(QPoint(5, y0)), QStringLiteral("Your order"));
    QCOMPARE(byOrder.view()->toolTipAt(QPoint(5, y1)), QString());
    QCOMPARE(byOrder.view()->toolTipAt(QPoint(byOrder.view()->width() / 3, y0)), QString());
    byOrder.view()->grab().save(QDir::temp().filePath("velmora_depth_by_order.png"));

    // The by-price panel never marks, whatever its levels hold.
    feed.setKey(DepthPanelFeed::ByPrice, "REG_OGDC");
    auto priceBook = byOrderBook("OGDC", {{"10.50", "100", "B", "EX100001"}}, {});
    feed.applyBook(true, priceBook);
    QCOMPARE(byPrice.view()->shown().buy.size(), 1);
    QVERIFY(!byPrice.view()->shown().buy.first().own);
    QCOMPARE(byPrice.view()->pressureShare(), 1.0);
}

QTEST_MAIN(TestDepthPanels)
// At a docked depth tile's width "Orders" stood as "Or…": the header takes a smaller font, within
// its floor, so that every heading shows whole in its cell.
void TestDepthPanels::headingsShowWhole_data() {
    QTest::addColumn<int>("width");
    QTest::newRow("analyst desk depth tile") << 400;
    QTest::newRow("detailed window") << 560;
    QTest::newRow("wide panel") << 900;
}

void TestDepthPanels::headingsShowWhole() {
    QFETCH(int, width);
    DepthPanelFeed feed([](const QString&) { return true; });
    ui::DepthPanelBody body(feed, DepthPanelFeed::ByPrice, {});
    body.resize(width + 24, 420);
    body.show();
    QVERIFY(QTest::qWaitForWindowExposed(&body));
    ui::DepthBookView* view = body.view();
    const QFont header = ui::DepthBookView::headerFontFor(view->font(), view->width());
    QVERIFY(QFontInfo(header).pixelSize() >= ui::DepthBookView::kMinHeaderPixels);
    QVERIFY(QFontInfo(header).pixelSize() <= QFontInfo(view->font()).pixelSize());
    const QFontMetrics fm(header);
    const double tenth = view->width() / 10.0;
    for (const auto& [text, share] : {std::pair{"Orders", 1}, std::pair{"Volume", 2},
                                      std::pair{"Buy", 2}, std::pair{"Sell", 2}})
        QVERIFY2(fm.horizontalAdvance(QString::fromLatin1(text)) <= tenth * share - 4,
                 qPrintable(QStringLiteral("%1 in %2 px").arg(text).arg(tenth * share)));
}

#include "test_depth_panels.moc"
