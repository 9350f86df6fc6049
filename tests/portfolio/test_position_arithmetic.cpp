/*
 * Pins down the portfolio figures with hand-computed numbers, from parsing reply rows to the
 * texts, sort order and chart shapes built on them. Most cases start in row(), which makes a reply
 * object that parsePortfolioPositionRow turns into an entity; live prices, chips and cell texts
 * are then applied to such entities. The class has no members, so the slots share no state and can
 * run in any order. Malformed replies are expected to throw ReplyFormatError, while zero costs and
 * absent optional parts must give zeros or empty lists.
 */
#include "app/portfolio/allocation_chart.h"
#include "app/portfolio/live_valuation.h"
#include "app/portfolio/portfolio_records.h"
#include "app/portfolio/position_rows.h"
#include "app/portfolio/reply_fields.h"

#include <QJsonArray>
#include <QtTest>

using namespace app::portfolio;

namespace {

QJsonObject row(double P, double I, double BQ, double BA, double SQ, double SA, double R = 0,
                double D = 0, double L = 0) {
    // Each figure must travel as text, because the parser refuses a row with a JSON number in it.
    // Two fixed decimals also mean that an input such as 0.005 would not survive unrounded.
    const auto t = [](double v) { return QString::number(v, 'f', 2); };
    return QJsonObject{
        {"Symbol", "ABC"},          {"Market", "REG"},          {"PreviousQuantity", t(P)},
        {"InvestmentValue", t(I)},  {"NetBuyQty", t(BQ)},       {"NetBuyAmt", t(BA)},
        {"NetSellQty", t(SQ)},      {"NetSellAmt", t(SA)},      {"RealizedP/L", t(R)},
        {"DifferenceAmount", t(D)}, {"LastDayClosePrice", t(L)}};
}

} // namespace

class TestPositionArithmetic : public QObject {
    Q_OBJECT
private slots:
    // The values streamed into each row must follow the column order declared here, and
    // positionRow() fetches them by these exact names and types.
    void positionRow_data() {
        QTest::addColumn<QJsonObject>("input");
        QTest::addColumn<double>("avgCostStart");
        QTest::addColumn<double>("avgCostEnd");
        QTest::addColumn<double>("currentQty");
        QTest::addColumn<double>("realised");
        QTest::addColumn<double>("realisedPerc");
        QTest::addColumn<double>("totalInvestment");
        QTest::addColumn<double>("withTodayBuy");
        QTest::addColumn<double>("unrealisedStart");

        // The difference amount of 7 enters the total investment (5000 + 7 = 5007) but not the
        // value with today's buy, and it leaves the average cost at 5000 / 100 = 50.
        QTest::newRow("bought today") << row(0, 0, 100, 5000, 0, 0, 0, 7) << 0.0 << 50.0 << 100.0
                                      << 0.0 << 0.0 << 5007.0 << 5000.0 << 0.0;
        // Realised gain is the proceeds less the cost of what was sold: 6000 - 100 * 50 = 1000, or
        // 20% of 5000. With no last close given, the opening unrealised figure is (0 - 50) * 100 =
        // -5000.
        QTest::newRow("sold in full") << row(100, 5000, 0, 0, 100, 6000) << 50.0 << 50.0 << 0.0
                                      << 1000.0 << 20.0 << 5000.0 << 5000.0 << -5000.0;
        // The percentage is taken on the cost of the sold part: 2400 - 40 * 50 = 400 on 2000 is
        // 20%. The opening unrealised figure uses the 100 shares held before today, not the 60
        // left: (55 - 50) * 100 = 500.
        QTest::newRow("partly sold") << row(100, 5000, 0, 0, 40, 2400, 0, 0, 55) << 50.0 << 50.0
                                     << 60.0 << 400.0 << 20.0 << 5000.0 << 5000.0 << 500.0;
        // Buying back 40 of a short at 50 for 1800 earns 2000 - 1800 = 200, and the reported
        // realised 10 is added to make 210. The average cost stays 50, so buys that cover a short
        // are not averaged into it, and the percentage stays 0.
        QTest::newRow("short covered") << row(-100, -5000, 40, 1800, 0, 0, 10) << 50.0 << 50.0
                                       << -60.0 << 210.0 << 0.0 << -3200.0 << -3200.0 << 5000.0;
        // With nothing held there is no cost to set against the sale, so the whole 600 counts as
        // realised, the quantity goes to -10 and the percentage is 0 instead of a division by
        // zero.
        QTest::newRow("futures sold without holding")
            << row(0, 0, 0, 0, 10, 600) << 0.0 << 0.0 << -10.0 << 600.0 << 0.0 << 0.0 << 0.0 << 0.0;
        QTest::newRow("zero cost")
            << row(0, 0, 0, 0, 0, 0) << 0.0 << 0.0 << 0.0 << 0.0 << 0.0 << 0.0 << 0.0 << 0.0;
    }
    void positionRow() {
        QFETCH(QJsonObject, input);
        const auto e = parsePortfolioPositionRow(input);
        QFETCH(double, avgCostStart);
        QFETCH(double, avgCostEnd);
        QFETCH(double, currentQty);
        QFETCH(double, realised);
        QFETCH(double, realisedPerc);
        QFETCH(double, totalInvestment);
        QFETCH(double, withTodayBuy);
        QFETCH(double, unrealisedStart);
        QCOMPARE(e.avgCostStart, avgCostStart);
        QCOMPARE(e.avgCostEnd, avgCostEnd);
        QCOMPARE(e.currentQty, currentQty);
        QCOMPARE(e.totalRealizedPL, realised);
        QCOMPARE(e.realizedPLPerc, realisedPerc);
        QCOMPARE(e.totalInvestment, totalInvestment);
        QCOMPARE(e.investmentValueWithTodayBuy, withTodayBuy);
        // Adding 0.0 turns a negative zero into a plain zero and leaves other figures as they are.
        QCOMPARE(e.unrealizedPLStart + 0.0, unrealisedStart);
    }

    // All 100 shares were bought today at 50, so at a price of 55 the gain since purchase and
    // today's gain are the same 500, or 10% of 5000. The position without any cost must give 0
    // percent, not a NaN.
    void pricedPosition() {
        const auto bought = parsePortfolioPositionRow(row(0, 0, 100, 5000, 0, 0));
        const PricedPosition p{55, bought};
        QCOMPARE(p.unrealisedGain(), 500.0);
        QCOMPARE(p.unrealisedGainPercent(), 10.0);
        QCOMPARE(p.todayUnrealisedGain(), 500.0);
        QCOMPARE(p.todayGain(), 500.0);
        QCOMPARE(p.todayGainPercent(), 10.0);
        const PricedPosition none{55, parsePortfolioPositionRow(row(0, 0, 0, 0, 0, 0))};
        QCOMPARE(none.todayGainPercent(), 0.0);
        QCOMPARE(none.totalGainPercent(), 0.0);
    }

    // A grouped text does not parse as a number here and silently becomes 0, so the average cost
    // is 0 / 100 and not 12.50. The account summary is stricter and throws on the same text.
    void groupedTextsInRowsCountAsZero() {
        QJsonObject r = row(0, 0, 100, 0, 0, 0);
        r["NetBuyAmt"] = "1,250.00";
        QCOMPARE(parsePortfolioPositionRow(r).avgCostEnd, 0.0);
        r["NetBuyAmt"] = 12; // a number where a text belongs refuses the row
        QVERIFY_THROWS_EXCEPTION(ReplyFormatError, parsePortfolioPositionRow(r));
    }

    void summary() {
        // A successful reply may lack its data object; the amounts then keep their default text.
        const auto empty = parseAccountSummaryResponse(QJsonObject{{"success", true}});
        QVERIFY(empty.success);
        QCOMPARE(empty.data.cdcAmt, QString("0.0"));
        const auto s = parseAccountSummaryResponse(
            QJsonObject{{"success", true},
                        {"msg", "ok"},
                        {"data", QJsonObject{{"cdcAmt", "100"},
                                             {"realizedPlAmt", "20"},
                                             {"todayProfit", "20"},
                                             {"totalProfit", "30"},
                                             {"collateralInvestment", "100"},
                                             {"leverageInvestment", "50"}}}});
        // The inputs fit 20 / (100 + 20 - 20) for today's ratio, and 30 / (100 + 50) for the total
        // ratio, whose base is the two investments.
        QCOMPARE(s.data.todayProfitRatio, 0.2);
        QCOMPARE(s.data.totalProfitRatio, 0.2);
        QCOMPARE(s.msg, QString("ok"));
        const auto zero = parseAccountSummary(
            QJsonObject{{"cdcAmt", "10"}, {"realizedPlAmt", "10"}, {"todayProfit", "20"}});
        // Here the same bases come to 10 + 10 - 20 = 0 and 0 + 0 = 0, and both ratios must fall
        // back to 0.
        QCOMPARE(zero.todayProfitRatio, 0.0);
        QCOMPARE(zero.totalProfitRatio, 0.0);
        QVERIFY_THROWS_EXCEPTION(ReplyFormatError,
                                 parseAccountSummary(QJsonObject{{"cdcAmt", "1,250.00"}}));
        // The success flag is mandatory, and data may be absent but not of another type.
        QVERIFY_THROWS_EXCEPTION(ReplyFormatError, parseAccountSummaryResponse(QJsonObject{}));
        QVERIFY_THROWS_EXCEPTION(ReplyFormatError, parseAccountSummaryResponse(QJsonObject{
                                                       {"success", true}, {"data", "x"}}));
    }

    void reports() {
        const QJsonObject reply{
            {"success", true},
            {"header", QJsonArray{"Symbol", "Market", "NetBuyQty", "NetBuyAmt"}},
            {"data", QJsonArray{QJsonArray{"ABC", "REG", "10", "100"},
                                QJsonArray{"XYZ", "FUT", "5", "50"}}}};
        // The header names the columns, and each data array is matched to it by position. The
        // callback is asked per row, with the symbol as its second argument, and its answer is
        // stored in isSharia.
        const auto r = parsePortfolioPositionsResponse(
            reply, [](const QString&, const QString& s) { return s == "ABC" ? "Y" : ""; });
        QCOMPARE(r.positions.size(), 2);
        QCOMPARE(r.positions[0].isSharia, QString("Y"));
        QCOMPARE(r.positions[1].isSharia, QString());
        // The price is derived from the row's amount and quantity: 50 / 5 = 10.
        QCOMPARE(r.positions[1].todayNetBuyPrice, 10.0);
        // A refused reply without header and data is still a valid reply: it gives no positions
        // and keeps its message for the caller.
        const auto noHeader =
            parsePortfolioPositionsResponse(QJsonObject{{"success", false}, {"msg", "m"}});
        QVERIFY(noHeader.positions.isEmpty());
        QCOMPARE(noHeader.msg, QString("m"));
        QVERIFY_THROWS_EXCEPTION(ReplyFormatError,
                                 parsePortfolioPositionsResponse(QJsonObject{
                                     {"success", true}, {"header", "x"}, {"data", QJsonArray{}}}));
        const auto assets = parseAssetAllocationResponse(
            QJsonObject{{"success", true},
                        {"header", QJsonArray{"Symbol", "Percentage"}},
                        {"data", QJsonArray{QJsonArray{"ABC", "40.5"}}}});
        QCOMPARE(assets.rows.size(), 1);
        // A column that the header does not name leaves its field at the default text.
        QCOMPARE(assets.rows[0].marketValue, QString("0.0"));
        QCOMPARE(allocationMetricLabel(assets.rows[0], 0), QString("40.50%"));
    }

    // A zero quantity becomes a dash, a zero rate or percentage is left out, and text that is no
    // number passes through unchanged. Quantities are cut to whole shares, not rounded: 1,234.9
    // shows as 1,234. Unlike the reply parser, these helpers read grouped numbers.
    void rowTexts() {
        QCOMPARE(quantityAtRateText("0.00", "1"), QString("-"));
        QCOMPARE(quantityAtRateText("500", "0"), QString("500"));
        QCOMPARE(quantityAtRateText("500", "12.5"), QString("500 @ 12.50"));
        QCOMPARE(amountWithPercentText(1250, 3.1), QString("1,250.00 (3.10%)"));
        QCOMPARE(amountWithPercentText(-5, 0), QString("-5.00"));
        QCOMPARE(formatPositionAmount("abc"), QString("abc"));
        QCOMPARE(formatPositionQuantity("1,234.9"), QString("1,234"));
        QCOMPARE(signOfCellText("250.00 (3.10%)"), 1);
        QCOMPARE(signOfCellText("-1,250.00"), -1);
        QCOMPARE(signOfCellText("-"), 0);
    }

    // The price is picked in the order live price, reported current price, last close, and a zero
    // at any step counts as no price: 55, then 52, then 48.
    void liveValuation() {
        auto e = parsePortfolioPositionRow(row(100, 5000, 0, 0, 0, 0, 0, 0, 48));
        e.currentPrice = "52";
        LivePrices live;
        QCOMPARE(livePositionPrice(e, live), 52.0);
        live.insert("ABC", 0);
        QCOMPARE(livePositionPrice(e, live), 52.0);
        live.insert("ABC", 55);
        QCOMPARE(livePositionPrice(e, live), 55.0);
        e.currentPrice = "0";
        QCOMPARE(livePositionPrice(e, {}), 48.0);

        const PositionRow r = accountPositionHoldingsRow(e, 55);
        QCOMPARE(r["mktValue"], QString("5,500.00"));
        QCOMPARE(r["unrealPL"], QString("500.00 (10.00%)"));
        QCOMPARE(r["_qty"], QString("100.0"));
        const PlTotals t = accountPositionPlTotals({}, {e}, live);
        // The current price was set to "0" above, so the live 55 drives these totals: (55 - 50) *
        // 100 = 500, and 500 / 5000 = 0.1.
        QCOMPARE(t.totalAmount, 500.0);
        QCOMPARE(t.totalRatio, 0.1);
        QCOMPARE(t.todayAmount, 700.0); // 500 - (48 - 50) * 100
    }

    // What a tick cannot move stays as the reply gave it: a figure that is no number, a row of
    // another market, and everything while no price moved.
    void liveFiguresLeaveWhatTheyCannotMove() {
        auto e = parsePortfolioPositionRow(row(100, 5000, 0, 0, 0, 0));
        e.currentPrice = "50";
        AccountSummary s;
        s.cdcAmt = "n/a";
        s.collateralProfit = "1,000.50";
        s.netWorth = "7000";
        // The live price equals the reported 50, so nothing moved and the texts must come back
        // untouched, with their grouping.
        const AccountSummary still = liveAccountSummary(s, {}, {e}, {{"ABC", 50}});
        QCOMPARE(still.collateralProfit, QString("1,000.50"));
        QCOMPARE(still.netWorth, QString("7000"));
        // A move of 2.5 on 100 shares adds 250 to both figures; changed figures are written with
        // two decimals and without grouping.
        const AccountSummary moved = liveAccountSummary(s, {}, {e}, {{"ABC", 52.5}});
        QCOMPARE(moved.cdcAmt, QString("n/a"));
        QCOMPARE(moved.collateralProfit, QString("1250.50"));
        QCOMPARE(moved.netWorth, QString("7250.00"));
        // Rows are summed one by one, even with the same symbol: twice (49 - 50) * 100 is -200.
        QCOMPARE(liveValuationChange({e, e}, {{"ABC", 49}}), -200.0);

        AssetAllocationRow same, other;
        same.symbol = other.symbol = "ABC";
        same.market = "REG";
        same.marketValue = "5000";
        same.percentage = "50";
        other.market = "ODL";
        other.marketValue = "5000";
        other.percentage = "50";
        QCOMPARE(liveAllocation({same, other}, {e}, {})[0].percentage, QString("50"));
        // The REG row gains (60 - 50) * 100 and becomes 6000, while the ODL row keeps its value.
        // Both percentages are still worked out anew on the total of 11000, so a row that did not
        // move can change its share.
        const auto rows = liveAllocation({same, other}, {e}, {{"ABC", 60}});
        QCOMPARE(rows[0].marketValue, QString("6000.00"));
        QCOMPARE(rows[1].marketValue, QString("5000"));
        QCOMPARE(rows[0].percentage, QString("54.55"));
        QCOMPARE(rows[1].percentage, QString("45.45"));
    }

    void chips() {
        PositionChips c = kDefaultChips;
        c = togglePositionChip(c, 4);
        c = togglePositionChip(c, 5);
        QVERIFY(!c[0] && c[1] && c[4] && c[5]);
        // Switching both chips off again must lead back to exactly the default set, with no flag
        // left over.
        c = togglePositionChip(c, 4);
        c = togglePositionChip(c, 5);
        QCOMPARE(c, kDefaultChips);
        // One tap can leave more flags on than the tapped one, so callers must take over the whole
        // returned set.
        c = togglePositionChip(kDefaultChips, 1);
        QVERIFY(c[1] && c[2] && c[3] && c[4] && c[5] && !c[0]);

        auto a = parsePortfolioPositionRow(row(0, 0, 10, 100, 0, 0));
        auto b = parsePortfolioPositionRow(row(10, 100, 0, 0, 0, 0));
        // row() names every position ABC, so the symbols are set by hand to make the order
        // visible. The first position was bought today, the second was held before.
        a.symbol = "ZZZ";
        b.symbol = "AAA";
        QCOMPARE(filterAndSortPositions({a, b}, kDefaultChips).first().symbol, QString("AAA"));
        // Chip 4 keeps the position with a buy today and drops the one merely held.
        const auto bought = filterAndSortPositions({a, b}, togglePositionChip(kDefaultChips, 4));
        QCOMPARE(bought.size(), 1);
        QCOMPARE(bought.first().symbol, QString("ZZZ"));
    }

    void allocationAndDonut() {
        AssetAllocationRow x, y;
        x.symbol = "X";
        x.gainLoss = "-10";
        y.symbol = "Y";
        y.gainLoss = "-40";
        // Metric 3 reads the gain or loss. Bars are ordered and scaled by its size without the
        // sign, so the -40 bar comes last and fills the full width.
        const auto bars = allocationBars({y, x}, 3);
        QCOMPARE(bars.first().symbol, QString("X")); // closest to zero first
        QVERIFY(bars.first().negative && bars.first().labelColoured);
        QCOMPARE(bars.last().fill, 1.0);
        const QList<double> one{1.0};
        // The 0.02 radian gap is taken off even when a single slice makes up the whole ring.
        QVERIFY(qAbs(donutSlices(one).first().sweep - (2 * M_PI - 0.02)) < 1e-9);
        QCOMPARE(donutSliceAt(one, 420, QPointF(0, 0)), -1); // in the hole
        // The point is measured from the centre of a ring of size 420. Of two equal slices, the
        // first covers the right side and the second the left.
        QCOMPARE(donutSliceAt({0.5, 0.5}, 420, QPointF(170, 0)), 0);
        QCOMPARE(donutSliceAt({0.5, 0.5}, 420, QPointF(-170, 0)), 1);
    }
};

// Runs the slots without a GUI application. The .moc include after it is needed because the
// Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestPositionArithmetic)
#include "test_position_arithmetic.moc"
