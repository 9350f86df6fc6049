/*
 * Checks the market data parsers, the two holders of their results and the request texts for top
 * movers. Replies and pipe-separated index rows are parsed straight from literals, and malformed
 * ones must throw ReplyFormatError. IndexRowStore and MarketFeedState take the same kinds of input
 * but answer false instead, keeping what they had. The two differ in the index they put forward,
 * which the store and feed tests pin down.
 */
#include "app/market/market_breadth.h"
#include "app/market/market_feed_state.h"
#include "app/market/top_movers.h"
#include "app/portfolio/reply_fields.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QtTest>
#include <cmath>

using namespace app::market;
using app::portfolio::ReplyFormatError;

class TestMarketBreadth : public QObject {
    Q_OBJECT
private slots:
    void breadth() {
        const auto b = parseMarketBreadth(
            QJsonObject{{"adv", 120},
                        {"dec", 80},
                        {"unc", 10},
                        {"totalSymbols", 210},
                        {"exchVolume", 5000000},
                        {"totalVolumeByMkt",
                         QJsonArray{QJsonObject{
                             {"mkt", "REG"}, {"volume", 10}, {"value", 20}, {"trades", 3}}}}});
        QCOMPARE(b.advanced, 120);
        QCOMPARE(b.exchVolume, 5000000);
        QCOMPARE(b.totalVolumeByMkt.size(), 1);
        QCOMPARE(b.totalVolumeByMkt[0].trades, 3);
        // The market list may be empty but has to be present; counts that are absent read as 0.
        const auto sparse = parseMarketBreadth(QJsonObject{{"totalVolumeByMkt", QJsonArray{}}});
        QCOMPARE(sparse.advanced, 0);
        QVERIFY(sparse.totalVolumeByMkt.isEmpty());
    }

    // Each row after the first includes the market list, so the refusal comes from the one defect
    // its name tells.
    void breadthRefusals_data() {
        QTest::addColumn<QJsonObject>("d");
        QTest::newRow("no list") << QJsonObject{{"adv", 1}};
        QTest::newRow("text count")
            << QJsonObject{{"adv", "1"}, {"totalVolumeByMkt", QJsonArray{}}};
        QTest::newRow("fraction") << QJsonObject{{"adv", 1.5}, {"totalVolumeByMkt", QJsonArray{}}};
        QTest::newRow("not objects") << QJsonObject{{"totalVolumeByMkt", QJsonArray{1}}};
        // "trades" is absent. Inside a market entry a lacking key is refused, whereas a lacking
        // count at the top level becomes 0.
        QTest::newRow("market lacks a key")
            << QJsonObject{{"totalVolumeByMkt",
                            QJsonArray{QJsonObject{{"mkt", "REG"}, {"volume", 1}, {"value", 2}}}}};
    }
    void breadthRefusals() {
        QFETCH(QJsonObject, d);
        QVERIFY_THROWS_EXCEPTION(ReplyFormatError, parseMarketBreadth(d));
    }

    void indexRowArithmetic() {
        // The change is 110 - 100 = 10, or 10 % of 100. The distances are also taken from 100, but
        // their percentages are relative to the high and the low: 120 - 100 = 20 and 20 / 120 =
        // 16.6667 %, 90 - 100 = -10 and -10 / 90 = -11.1111 %.
        const auto r = parseIndexSliderRow("KSE100|110|100|120|90|5|7");
        QCOMPARE(r.code, QString("KSE100"));
        QCOMPARE(r.change, 10.0);
        QCOMPARE(r.changePercent, 10.0);
        QCOMPARE(r.highDistance, 20.0);
        QVERIFY(qAbs(r.highDistancePercent - 16.6667) < 1e-3);
        QCOMPARE(r.lowDistance, -10.0);
        QVERIFY(qAbs(r.lowDistancePercent + 11.1111) < 1e-3);
        QCOMPARE(r.volume, 5);
        QCOMPARE(r.value, 7.0);
        // The empty field between two bars is dropped and does not shift the later ones, so this
        // reads like the row above.
        const auto blank = parseIndexSliderRow("KSE100||110|100|120|90|5|7");
        QCOMPARE(blank.changePercent, r.changePercent);
        // With 0 as the base the percentage is 10 / 0, which gives infinity and no exception.
        QVERIFY(std::isinf(parseIndexSliderRow("X|10|0|12|9|1|1").changePercent));
        // A text of blanks and bars gives a row with an empty code, while a row with a code but
        // too few numbers throws.
        QCOMPARE(parseIndexSliderRow(" | ").code, QString());
        QVERIFY_THROWS_EXCEPTION(ReplyFormatError, parseIndexSliderRow("X|1|2|3"));
        QVERIFY_THROWS_EXCEPTION(ReplyFormatError, parseIndexSliderRow("X|a|2|3|4|5|6"));
    }

    void indexStoreKeepsFirstArrivalOrder() {
        IndexRowStore s;
        QVERIFY(s.applyIndexText("KMIALLSHR|10|9|11|8|1|1"));
        // KMIALLSHR is the default only while KSE100 is absent; at the end KSE100 is the default
        // though it stands second in the rows.
        QCOMPARE(s.defaultIndexCode(), QString("KMIALLSHR"));
        QVERIFY(s.applyIndexText("KSE100|110|100|120|90|5|7"));
        QVERIFY(!s.applyIndexText("KSE100|bad|100|120|90|5|7"));
        QVERIFY(!s.applyIndexText(""));
        // A known code is updated in place: there are still two rows, and the first now has 12 as
        // its current value.
        QVERIFY(s.applyIndexText("KMIALLSHR|12|9|12|8|1|1"));
        QCOMPARE(s.rows().size(), 2);
        QCOMPARE(s.rows()[0].current, 12.0);
        QCOMPARE(s.rowOf("KSE100").current, 110.0);
        QCOMPARE(s.defaultIndexCode(), QString("KSE100"));
    }

    void feedHandOver() {
        MarketFeedState st;
        // Attached before the first message, so that its signal is counted.
        QSignalSpy breadth(&st, &MarketFeedState::breadthChanged);
        QVERIFY(st.applyFeedMessage(
            QJsonObject{{"t", "mktSummary"},
                        {"d", QJsonObject{{"adv", 3}, {"totalVolumeByMkt", QJsonArray{}}}}}));
        // Refused because the market list is absent. The count of 1 below shows that a refused
        // message sends no signal.
        QVERIFY(
            !st.applyFeedMessage(QJsonObject{{"t", "mktSummary"}, {"d", QJsonObject{{"adv", 9}}}}));
        QCOMPARE(st.breadth().advanced, 3); // the malformed message left it alone
        QCOMPARE(breadth.count(), 1);
        // An "es" message carries its row as text in "d", where "mktSummary" carries an object.
        QVERIFY(st.applyFeedMessage(QJsonObject{{"t", "es"}, {"d", "KMIALLSHR|10|9|11|8|1|1"}}));
        QVERIFY(st.applyFeedMessage(QJsonObject{{"t", "es"}, {"d", "KSE100|110|100|120|90|5|7"}}));
        // The first update decides: KSE100 arriving later does not take over.
        QCOMPARE(st.chartIndexCode(), QString("KMIALLSHR"));
        QCOMPARE(st.indexRows().size(), 2);
    }

    // The texts are compared whole, so spacing and key order count too. The three builders differ
    // in their tail: top30 has an id and no feed, home asks for 10 rows with a feed, and the third
    // for 30 with a feed.
    void requestTexts_data() {
        QTest::addColumn<QString>("actual");
        QTest::addColumn<QString>("expected");
        QTest::newRow("desktop leaders")
            << topMoversRequestTop30(topMoversTypeForCategory("Leaders"))
            << R"({"a":"topMovers","m":"g", "d":{"type": "byVol", "limit": 30},"id":"top30"})";
        // A label that is not known falls back to byVol, as does tab -1 in the last row.
        QTest::newRow("desktop unknown label")
            << topMoversRequestTop30(topMoversTypeForCategory("Volume"))
            << R"({"a":"topMovers","m":"g", "d":{"type": "byVol", "limit": 30},"id":"top30"})";
        QTest::newRow("desktop decliners %")
            << topMoversRequestTop30(topMoversTypeForCategory("Decliners %"))
            << R"({"a":"topMovers","m":"g", "d":{"type": "byPerDec", "limit": 30},"id":"top30"})";
        QTest::newRow("home tab 4")
            << topMoversRequestHome(topMoversTypeForTab(4))
            << R"({"a":"topMovers","m":"g", "d":{"type": "byPerDec", "limit": 10, "feed": "mf2"}})";
        QTest::newRow("top thirty page tab 1")
            << topMoversRequestWithFeed(topMoversTypeForTab(1))
            << R"({"a":"topMovers","m":"g", "d":{"type": "byPrcInc", "limit": 30, "feed": "mf2"}})";
        QTest::newRow("page without a tab")
            << topMoversRequestWithFeed(topMoversTypeForTab(-1))
            << R"({"a":"topMovers","m":"g", "d":{"type": "byVol", "limit": 30, "feed": "mf2"}})";
    }
    void requestTexts() {
        QFETCH(QString, actual);
        QFETCH(QString, expected);
        QCOMPARE(actual, expected);
    }

    void replyKinds() {
        // These numbers line up with the tabs: list 4 is byPerDec, the type that tab 4 requests
        // above.
        QCOMPARE(homeListForTopMoversKind("topMoversByVol"), 0);
        QCOMPARE(homeListForTopMoversKind("topMoversByPrcDec"), 3);
        QCOMPARE(homeListForTopMoversKind("topMoversByPerDec"), 4);
    }
};

QTEST_GUILESS_MAIN(TestMarketBreadth)
#include "test_market_breadth.moc"
