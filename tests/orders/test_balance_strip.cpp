/*
 * Checks the figures a ticket shows beside an order: balance, maximum or available quantity, order
 * amount and the two aggregate lines. Each data function fills a table of inputs and expected
 * texts, and the test function of the same name runs once per row, building its own charges and
 * quote before it calls computeBalanceStrip. No state passes between rows, so a row can be added
 * or moved freely. The expected values are display texts, which makes grouping and decimals part
 * of the comparison.
 */
#include "app/orders/balance_strip.h"
#include "app/orders/d_order_controller.h"

#include <QtTest>

using namespace app::orders;

class TestBalanceStrip : public QObject {
    Q_OBJECT
private slots:
    void bySide_data();
    void bySide();
    void aggregates();
    void exactAmounts_data();
    void exactAmounts();
};

// An empty balance, maxQty or available cell means the strip gives no such figure for that side.
// The amounts are for 10 shares: the buys and the short sell cost 10 x 10.06 = 100.60 plus the
// minimum charge 5, so 105.60, while the sells are plainly 10 x 10 = 100.00 without charges.
void TestBalanceStrip::bySide_data() {
    QTest::addColumn<QString>("side");
    QTest::addColumn<bool>("future");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("balance");
    QTest::addColumn<QString>("maxQty");
    QTest::addColumn<QString>("available");
    QTest::addColumn<QString>("amount");
    // buyAmt 1000, lBuyAmt 2012, sellQty 40, lSellQty 70; 10 shares; 10.06 per share at 10.
    QTest::newRow("buy") << "BUY" << false << "10"
                         << "1,000.00"
                         << "98"
                         << ""
                         << "105.60";
    // The future flag moves a plain buy to the leverage figures: the balance is lBuyAmt and the
    // quantity 2012 / 10.06 = 200. The minimum charge is not taken off here; with it the result
    // would be 199.
    QTest::newRow("buy of a future") << "BUY" << true << "10"
                                     << "2,012.00"
                                     << "200"
                                     << ""
                                     << "105.60";
    QTest::newRow("leverage buy") << "LBUY" << false << "10"
                                  << "2,012.00"
                                  << "200"
                                  << ""
                                  << "105.60";
    // A short sell mixes two sources: the balance is buyAmt, but the quantity comes from lBuyAmt,
    // so 200 and not the 98 that (1000 - 5) / 10.06 gives the plain buy.
    QTest::newRow("short sell") << "SSELL" << false << "10"
                                << "1,000.00"
                                << "200"
                                << ""
                                << "105.60";
    QTest::newRow("sell") << "SELL" << false << "10"
                          << ""
                          << ""
                          << "40.00"
                          << "100.00";
    // For a future the quantity on hand is lSellQty, the same 70 as for a leverage sell, instead
    // of sellQty.
    QTest::newRow("sell of a future") << "SELL" << true << "10"
                                      << ""
                                      << ""
                                      << "70.00"
                                      << "100.00";
    QTest::newRow("leverage sell") << "LSELL" << false << "10"
                                   << ""
                                   << ""
                                   << "70.00"
                                   << "100.00";
    // With no price typed the amount uses lastTradePrice: 10 x 12.5 = 125.00.
    QTest::newRow("empty price takes the last") << "SELL" << false << ""
                                                << ""
                                                << ""
                                                << "40.00"
                                                << "125.00";
}

void TestBalanceStrip::bySide() {
    QFETCH(QString, side);
    QFETCH(bool, future);
    QFETCH(QString, price);
    QFETCH(QString, balance);
    QFETCH(QString, maxQty);
    QFETCH(QString, available);
    QFETCH(QString, amount);
    BuyingPowerEntity p;
    p.buyAmt = "1000";
    p.lBuyAmt = "2012";
    p.sellQty = "40";
    p.lSellQty = "70";
    p.expensePerc = "0.001";
    p.commissionRate = "0.05";
    p.minCdcRate = "5";
    OrderFormQuote q;
    q.lastTradePrice = "12.5";
    const BalanceStrip s = computeBalanceStrip(side, p, price, "10", q, future);
    // An absent optional turns into empty text here, so one text column can hold both a figure and
    // its absence.
    QCOMPARE(s.balance.value_or(""), balance);
    QCOMPARE(s.maxQty.value_or(""), maxQty);
    QCOMPARE(s.availableQty.value_or(""), available);
    QCOMPARE(s.orderAmount, amount);
}

void TestBalanceStrip::aggregates() {
    OrderFormQuote q;
    q.aggregateBuyPrice = "10.5";
    q.aggregateBuyVol = "1,200";
    q.aggregateSellPrice = "11";
    q.aggregateSellVol = "0.00";
    // Price "x" is no number and counts as 0, and the default entity has zero rates, so a share
    // costs 0. The quantity must then be 0 and not the result of a division by zero.
    const BalanceStrip s = computeBalanceStrip("BUY", BuyingPowerEntity{}, "x", "", q, false);
    QCOMPARE(s.aggBuy, QString::fromUtf8("10.50 \u00d7 1,200"));
    // A zero volume replaces the whole line by a dash, although the price 11 is present.
    QCOMPARE(s.aggSell, QStringLiteral("-"));
    QCOMPARE(s.balance.value_or(""), QStringLiteral("0.00"));
    QCOMPARE(s.maxQty.value_or(""), QStringLiteral("0")); // price 0: not a number of shares
}

void TestBalanceStrip::exactAmounts_data() {
    QTest::addColumn<QString>("side");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("volume");
    QTest::addColumn<QString>("last");
    QTest::addColumn<QString>("amount");
    // Charges: expense 0.001, commission 0.05, CDC 0.0002, minimum 5.
    QTest::newRow("empty buy ticket costs nothing") << "BUY"
                                                    << ""
                                                    << ""
                                                    << ""
                                                    << "0.00";
    // A price alone makes no order: neither the commission nor the minimum charge of 5 may show up
    // before there is a volume.
    QTest::newRow("buy without a volume, with the last price") << "BUY"
                                                               << ""
                                                               << ""
                                                               << "32.97"
                                                               << "0.00";
    QTest::newRow("empty sell ticket") << "SELL"
                                       << ""
                                       << ""
                                       << ""
                                       << "0.00";
    // The product is 29,018,000,000,000,000 less 290.18. Doubles of this size lie 4 apart, so the
    // decimals survive only in exact arithmetic.
    QTest::newRow("huge sell to the paisa") << "SELL"
                                            << "290.18"
                                            << "99999999999999"
                                            << ""
                                            << "29,017,999,999,999,709.82";
    // 99999999999999 x 290.52018 + 290.18 x 0.0002 = ...709.537856
    QTest::newRow("huge buy to the paisa") << "BUY"
                                           << "290.18"
                                           << "99999999999999"
                                           << ""
                                           << "29,052,017,999,999,709.54";
    // 1.005 has no exact double: a double product prints 1.00.
    QTest::newRow("half a paisa rounds up") << "SELL"
                                            << ""
                                            << "1"
                                            << "1.005"
                                            << "1.01";
    // The thousands comma belongs to the number: 3 x 1,000.10 = 3,000.30, whereas reading up to
    // the comma would give 3.00.
    QTest::newRow("grouped last price") << "SELL"
                                        << ""
                                        << "3"
                                        << "1,000.10"
                                        << "3,000.30";
}

void TestBalanceStrip::exactAmounts() {
    QFETCH(QString, side);
    QFETCH(QString, price);
    QFETCH(QString, volume);
    QFETCH(QString, last);
    QFETCH(QString, amount);
    BuyingPowerEntity p;
    p.expensePerc = "0.001";
    p.commissionRate = "0.05";
    p.cdcPerc = "0.0002";
    p.minCdcRate = "5";
    OrderFormQuote q;
    q.lastTradePrice = last;
    QCOMPARE(computeBalanceStrip(side, p, price, volume, q, false).orderAmount, amount);
}

// This main starts a QCoreApplication only, so the test runs without a display; a test that
// creates widgets could not use it.
QTEST_GUILESS_MAIN(TestBalanceStrip)
#include "test_balance_strip.moc"
