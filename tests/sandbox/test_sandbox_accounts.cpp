// Account data over real loopback HTTP and WebSocket: positions that follow the sandbox's own
// fills, market breadth, index rows and top movers, the market lists, company data, the ledger,
// cash withdrawals, PDF reports, the dealer's client directory, and the refusal of accounts that
// are not the session's.
#include "sandbox_harness.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

using namespace sandboxtest;

namespace {
const QString kPriv = QStringLiteral("/api/v1/private");
const QString kPub = QStringLiteral("/api/v1/public");

// The first text on a new socket. The tests send it right after open() and wait for the
// "authStatus" answer before asking for anything else.
QString authText(const QString& token) {
    return "{\"a\":\"authStatus\",\"m\":\"u\",\"d\":{\"token\": \"" + token + "\"}}";
}

QByteArray json(const QJsonObject& o) {
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

// Gives the column names in their order, so comparing with a list checks both names and order. A
// reply without a header gives an empty list.
QStringList headerOf(const QJsonObject& reply) {
    QStringList out;
    for (const QJsonValue& v : reply.value("header").toArray())
        out << v.toString();
    return out;
}

// Also true for a table with no rows, so a test that needs rows checks for them separately.
bool allTexts(const QJsonObject& tableReply) {
    for (const QJsonValue& row : tableReply.value("data").toArray())
        for (const QJsonValue& cell : row.toArray())
            if (!cell.isString())
                return false;
    return true;
}
} // namespace

// The slots share one sandbox process, one data folder and the CUST01 session, and Qt Test runs
// them in the order they are declared, so their effects add up. Fills stay in C10001 and C10002,
// and the request canceled in withdrawalRequestPendingAndCancel is the row
// withdrawalsKeptAcrossRestart looks for. That restart also ends the process feed_ is connected
// to, so a test that uses feed_ belongs before it. cookie_ goes on being used after it.
class TestSandboxAccounts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // If a check here fails, Qt Test skips the remaining tests. The cookie comes first because
    // both the socket's opening request and the token call need it.
    void initTestCase() {
        QVERIFY2(sandbox_.start(dir_.path()), qPrintable(sandbox_.error()));
        cookie_ = sandbox_.signIn("CUST01", "Velmora#2026");
        QVERIFY(!cookie_.isEmpty());
        QVERIFY(feed_.open(QString("ws://127.0.0.1:%1").arg(sandbox_.feedPort()), cookie_));
        feed_.send(authText(sandbox_.socketToken(cookie_)));
        QVERIFY(feed_.waitFor("authStatus").value("d").toObject().value("success").toBool());
    }
    // Catches a sandbox that died during the last tests, even when none of them noticed.
    void cleanupTestCase() { QVERIFY(sandbox_.isRunning()); }

    // Opens a new position with one buy and then follows it through the reports: the holding row,
    // the summary's ledger balance, the allocation, the depository lot and the executed orders
    // must all tell the same quantity and price.
    void positionsFollowAFill() {
        // A cheap symbol the account does not hold yet.
        const QList<QJsonObject> bands = rowsOf(get(kPub + "/exchange/cap-lock-rs").body);
        // The price comes first in the pair, so the sort below puts the cheapest symbol first and
        // breaks ties by symbol.
        QList<QPair<double, QString>> cheap;
        for (const QJsonObject& b : bands)
            if (b.value("market_code").toString() == "01")
                cheap.append(
                    {b.value("uval").toString().toDouble(), b.value("symbol_code").toString()});
        std::sort(cheap.begin(), cheap.end());
        QString sym, cap;
        // Takes the cheapest symbol without a holding row. A held one would break the later checks
        // for a previous quantity of 0 and a single lot. Each step costs one HTTP call, so the
        // search ends at the first hit.
        for (const auto& c : cheap)
            if (collateralRow("C10001", c.second).isEmpty()) {
                sym = c.second;
                cap = QString::number(c.first, 'f', 2);
                break;
            }
        // Fails here if the account already holds each candidate, instead of sending an order with
        // no symbol.
        QVERIFY(!sym.isEmpty());
        // Must be read before the order is sent, because the balance check below measures the fall
        // from it.
        const double ledgerBefore = summary("C10001").value("ledgerBalance").toString().toDouble();

        FrameClient message;
        QVERIFY(message.open(QString("ws://127.0.0.1:%1").arg(sandbox_.messagePort()), cookie_));
        message.send(authText(sandbox_.socketToken(cookie_)));
        QVERIFY(message.waitFor("authStatus").value("d").toObject().value("success").toBool());
        // Taken before the subscription, so the "mmf" frame found next is one that arrived after
        // it, not an older one for another symbol.
        const int from = feed_.count();
        feed_.send("{\"a\":\"subMf\",\"m\":\"c\", \"d\":[\"REG_" + sym + "\"]}");
        const QString askVolume =
            feed_.waitFor("mmf", {}, from).value("d").toArray().at(0).toArray().at(7).toString();
        // Buys exactly the volume read from the feed row, with the upper lock as the price. That
        // is meant to let one fill complete the order, as the check of tag 39 below requires.
        message.send(newOrderText("C10001", askVolume, "2", cap, "1", sym, "0", "REG", "1234",
                                  "BUY", freshHash()));
        const QJsonObject fill = message.waitFor(
            "pm", [](const QJsonObject& f) { return pmFields(f).value("150") == "F"; });
        const QHash<QString, QString> pm = pmFields(fill);
        QCOMPARE(pm.value("39"), QStringLiteral("2"));
        // Tag 31 is used as the fill's price here, and the amounts below are worked out from it
        // rather than from the order's own price.
        const double price = pm.value("31").toDouble();

        const QJsonObject row = collateralRow("C10001", sym);
        QCOMPARE(row.value("Market").toString(), QStringLiteral("REG"));
        QCOMPARE(row.value("PreviousQuantity").toString(), QStringLiteral("0"));
        QCOMPARE(row.value("NetBuyQty").toString(), askVolume);
        QCOMPARE(row.value("NetSellQty").toString(), QStringLiteral("0"));
        // The report rounds amounts to two decimals, so the expected value is rounded the same
        // way: 251 shares at 4.333 are 1087.583, compared as 1087.58.
        QCOMPARE(row.value("NetBuyAmt").toString().toDouble(),
                 std::round(askVolume.toDouble() * price * 100) / 100);
        QVERIFY(row.value("CurrentPrice").toString().toDouble() > 0);
        QVERIFY(row.value("LastDayClosePrice").toString().toDouble() > 0);
        // Counts the columns, so one that is added or dropped shows up even though most are not
        // checked by name.
        QCOMPARE(row.size(), 16);

        const QJsonObject s = summary("C10001");
        QCOMPARE(s.value("clientName").toString(), QStringLiteral("Ayesha Rahman"));
        for (auto it = s.begin(); it != s.end(); ++it)
            QVERIFY2(it.value().isString(), qPrintable(it.key()));
        // The balance falls by quantity times price and nothing else: 10000.00 less 100 shares at
        // 12.50 leaves 8750.00. A charge taken at the fill would break this check.
        QCOMPARE(s.value("ledgerBalance").toString().toDouble(),
                 std::round((ledgerBefore - askVolume.toDouble() * price) * 100) / 100);

        // Futures positions are the open-position report's; this account holds none.
        const HttpResult open = get(kPriv + "/reports/portfolio-open-position?clientCode=C10001");
        QVERIFY(open.body.value("success").toBool());
        // The header must be there even when the table has no rows, and it must match that of the
        // holdings report.
        QCOMPARE(headerOf(open.body), headerOf(collateral("C10001")));
        QVERIFY(rowsOf(open.body).isEmpty());

        // Two things are gathered in one pass: whether the new symbol is among the rows, and the
        // sum of the percentages.
        bool allocated = false;
        double share = 0;
        const HttpResult alloc =
            get(kPriv + "/reports/asset-detail-perc?clientCode=C10001&mktType=REG");
        QVERIFY(allTexts(alloc.body));
        for (const QJsonObject& a : rowsOf(alloc.body)) {
            allocated = allocated || a.value("Symbol").toString() == sym;
            share += a.value("Percentage").toString().toDouble();
        }
        QVERIFY(allocated);
        // The slack covers percentages rounded one by one; three equal shares of 33.33 add up to
        // 99.99.
        QVERIFY(std::abs(share - 100) < 0.1);

        // The holding's detail: its depository lot, today's fill as one executed buy, nothing
        // pending and no open lots of a regular symbol.
        const HttpResult lots =
            get(kPriv + "/reports/trade-item?clientCode=C10001&type=CDC&item=" + sym);
        QVERIFY(lots.body.value("success").toBool());
        QCOMPARE(headerOf(lots.body),
                 (QStringList{"Market", "Date", "Quantity", "CostPrice", "InvestmentValue"}));
        // One lot is expected because the account held none of this symbol before the buy.
        QCOMPARE(rowsOf(lots.body).size(), 1);
        QCOMPARE(rowsOf(lots.body).at(0).value("Quantity").toString(), askVolume);
        const HttpResult openLots =
            get(kPriv + "/reports/trade-item?clientCode=C10001&type=OPEN&item=" + sym);
        QVERIFY(rowsOf(openLots.body).isEmpty());
        QCOMPARE(headerOf(openLots.body).size(), 14);
        const QString exposure =
            kPriv + "/client/exposure-detail?clientCode=C10001&mktType=REG&symbol=" + sym;
        // Mode E lists the executed orders and mode O the pending ones. An unknown mode such as X
        // has to be refused, not answered with an empty table.
        const QList<QJsonObject> executed = rowsOf(get(exposure + "&mode=E").body);
        QCOMPARE(executed.size(), 1);
        QCOMPARE(executed.at(0).value("nature_code").toString(), QStringLiteral("BUY"));
        QCOMPARE(executed.at(0).value("volume").toString(), askVolume);
        QCOMPARE(executed.at(0).value("price").toString().toDouble(), price);
        QVERIFY(rowsOf(get(exposure + "&mode=O").body).isEmpty());
        QCOMPARE(get(exposure + "&mode=X").body.value("success").toBool(), false);
    }

    void partSaleKeepsYesterdaysHolding() {
        // C10001 holds 2000 ISL from the seed; selling 300 today leaves the previous quantity and
        // its cost as they were and reports the sale.
        const QJsonObject before = collateralRow("C10001", "ISL");
        QCOMPARE(before.value("PreviousQuantity").toString(), QStringLiteral("2000"));
        // The lower lock is the lowest price of the symbol's band, so a sell limit placed there
        // can match any bid inside the band.
        const QString lock = bandOf("ISL").first;
        FrameClient message;
        QVERIFY(message.open(QString("ws://127.0.0.1:%1").arg(sandbox_.messagePort()), cookie_));
        message.send(authText(sandbox_.socketToken(cookie_)));
        QVERIFY(message.waitFor("authStatus").value("d").toObject().value("success").toBool());
        message.send(newOrderText("C10001", "300", "2", lock, "2", "ISL", "0", "REG", "1234",
                                  "SELL", freshHash()));
        qint64 sold = 0;
        int from = 0;
        // The sale may come in several fills, so quantities are added up from tag 32 until 300 are
        // sold. Moving from past each match keeps a fill from being counted twice: matches at 3
        // and 5 move it to 4 and then 6.
        while (sold < 300) {
            int at = -1;
            const QJsonObject pm = message.waitFor(
                "pm", [](const QJsonObject& f) { return pmFields(f).value("150") == "F"; }, from,
                &at);
            // Ends the test on a time-out; without it an empty frame would add 0 and the loop
            // would go on.
            QVERIFY(!pm.isEmpty());
            sold += pmFields(pm).value("32").toLongLong();
            from = at + 1;
        }
        const QJsonObject after = collateralRow("C10001", "ISL");
        QCOMPARE(after.value("PreviousQuantity").toString(), QStringLiteral("2000"));
        QCOMPARE(after.value("InvestmentValue").toString(),
                 before.value("InvestmentValue").toString());
        QCOMPARE(after.value("NetSellQty").toString(), QStringLiteral("300"));
        // A limit sell cannot trade below its limit, so 300 times the lock is the least it can
        // bring. The 0.01 allows for rounding.
        QVERIFY(after.value("NetSellAmt").toString().toDouble() >= 300 * lock.toDouble() - 0.01);
        QCOMPARE(after.value("NetBuyQty").toString(), QStringLiteral("0"));
        // The summary's realised profit is this sale's: proceeds less the holding's cost.
        const double cost = after.value("InvestmentValue").toString().toDouble() / 2000 * 300;
        // InvestmentValue still covers all 2000 shares, so 300 of them carry 300/2000 of it. With
        // 100000 invested that is 15000, and proceeds of 15600 give a profit of 600.
        QVERIFY(std::abs(summary("C10001").value("realizedPlAmt").toString().toDouble() -
                         (after.value("NetSellAmt").toString().toDouble() - cost)) < 0.02);
    }

    // A market sell of 50 of the 100 APL C10001 holds from the seed: the transaction statement
    // prices the row at what it traded at (the fills' average), not at the order's price, which
    // for a market order is the lower lock that protects it; the holding's figures follow the
    // 50 shares left.
    void marketSellStatementAtItsFillPrice() {
        const QJsonObject before = collateralRow("C10001", "APL");
        QCOMPARE(before.value("PreviousQuantity").toString(), QStringLiteral("100"));
        // Cost per share, from the value of the 100 shares held. It is taken before the sale and
        // used below to value the 50 that remain.
        const double cost = before.value("InvestmentValue").toString().toDouble() / 100;
        const QString lock = bandOf("APL").first;
        FrameClient message;
        QVERIFY(message.open(QString("ws://127.0.0.1:%1").arg(sandbox_.messagePort()), cookie_));
        message.send(authText(sandbox_.socketToken(cookie_)));
        QVERIFY(message.waitFor("authStatus").value("d").toObject().value("success").toBool());
        // Type "1" makes this the market order, where the other tests send "2". The lower lock
        // still goes along in the price field.
        message.send(newOrderText("C10001", "50", "1", lock, "2", "APL", "0", "REG", "1234", "SELL",
                                  freshHash()));
        qint64 sold = 0;
        double value = 0;
        int from = 0;
        while (sold < 50) {
            int at = -1;
            const QJsonObject pm = message.waitFor(
                "pm", [](const QJsonObject& f) { return pmFields(f).value("150") == "F"; }, from,
                &at);
            QVERIFY(!pm.isEmpty());
            const auto f = pmFields(pm);
            sold += f.value("32").toLongLong();
            // Sums quantity times price over the fills, so the average is weighted: 30 at 400.10
            // and 20 at 400.05 make 20004.00, or 400.08 a share.
            value += f.value("32").toDouble() * f.value("31").toDouble();
            from = at + 1;
        }
        const double average = value / 50;
        // The book's bids stand above the lock, so the two prices differ.
        QVERIFY2(average > lock.toDouble() + 0.005, qPrintable(QString::number(average)));

        // The statement takes its dates in the form 05-Mar-27; ledgerRows_data shows another date
        // form being refused by the ledger.
        const QString today = QDate::currentDate().toString("dd-MMM-yy");
        const QList<QJsonObject> rows =
            rowsOf(get(kPriv + "/exchange/trade-detail?fromDate=" + today + "&toDate=" + today +
                       "&clientsCode=C10001&symbol=APL&nature=SELL&formatNo=")
                       .body);
        // One row is expected for the order, however many fills it took.
        QCOMPARE(rows.size(), 1);
        const QJsonObject row = rows.at(0);
        QCOMPARE(row.value("sell_qty").toString(), QStringLiteral("50"));
        // Compares texts, so the two decimals are part of what is checked.
        QCOMPARE(row.value("rate").toString(), QString::number(average, 'f', 2));
        QCOMPARE(row.value("sell_amt").toString(), QString::number(value, 'f', 2));
        // The charges are on the traded value, the net is that value less them.
        QVERIFY(std::abs(row.value("tax_chrg").toString().toDouble() - value * 0.0015) < 0.006);
        // With a value of 20004.00 the charges are 30.006 and the net 19973.994, shown as 30.01
        // and 19973.99. The 0.006 covers that rounding to the nearest hundredth.
        QVERIFY(std::abs(row.value("net_amt").toString().toDouble() - value * (1 - 0.0015)) <
                0.006);

        // The holding: yesterday's 100 and today's sale as the report gives them; what is left
        // is valued at its own cost wherever the back office sums a holding.
        const QJsonObject after = collateralRow("C10001", "APL");
        QCOMPARE(after.value("PreviousQuantity").toString(), QStringLiteral("100"));
        QCOMPARE(after.value("NetSellQty").toString(), QStringLiteral("50"));
        QCOMPARE(after.value("NetSellAmt").toString(), QString::number(value, 'f', 2));
        // Stays empty when no row of the symbol is found, and the comparison below then fails.
        QJsonObject allocated;
        for (const QJsonObject& a :
             rowsOf(get(kPriv + "/reports/asset-detail-perc?clientCode=C10001&mktType=REG").body))
            if (a.value("Symbol").toString() == "APL")
                allocated = a;
        // The remaining value follows the cost, not the sale price: 100 shares bought for 40000
        // leave 20000.00 after 50 are sold.
        QCOMPARE(allocated.value("InvestmentValue").toString(), QString::number(cost * 50, 'f', 2));
        const QList<QJsonObject> lots =
            rowsOf(get(kPriv + "/reports/trade-item?clientCode=C10001&type=CDC&item=APL").body);
        QCOMPARE(lots.size(), 1);
        // The lot shows what is left after today's sale, while PreviousQuantity above still shows
        // 100.
        QCOMPARE(lots.at(0).value("Quantity").toString(), QStringLiteral("50"));
        QCOMPARE(lots.at(0).value("InvestmentValue").toString(),
                 QString::number(cost * 50, 'f', 2));
    }

    // This year's row of the yearly prices holds the day: its range takes in the day's, and on
    // the year's first trading day it is the day's.
    void yearlyRowAgreesWithTheDay() {
        // Reads the day's high and low, in that order, from the company data. The data may be an
        // array or a single object, so both forms are accepted.
        const auto dayRange = [this] {
            const QJsonValue data =
                companyDataRequest(sandbox_, cookie_, "market/stocks", "SYS").body.value("data");
            const QJsonObject q =
                data.isArray() ? data.toArray().at(0).toObject() : data.toObject();
            return qMakePair(q.value("high").toString().toDouble(),
                             q.value("low").toString().toDouble());
        };
        // The yearly row is fetched between two readings of the day's range, since prices can move
        // during the test. It must cover the earlier range and, on the first trading day, stay
        // within the later one.
        const auto before = dayRange();
        QVERIFY(before.first > 0 && before.second > 0);
        const QList<QJsonObject> years =
            rowsOf(get(kPriv + "/reports/client-price-list?symbol=SYS").body);
        const auto after = dayRange(); // the day's range only widens in between
        QVERIFY(!years.isEmpty());
        // The current year is expected in the first row.
        const QJsonObject now = years.at(0);
        QCOMPARE(now.value("Year").toString(), QString::number(QDate::currentDate().year()));
        const double high = now.value("High").toDouble();
        const double low = now.value("Low").toDouble();
        // If the day ran from 98.00 to 100.00, a yearly row of 97 to 105 passes and one with a
        // high of 99.50 fails. Half a hundredth is allowed for rounding.
        QVERIFY2(high >= before.first - 0.005 && low <= before.second + 0.005,
                 qPrintable(QString("%1 %2").arg(high).arg(low)));
        bool firstTradingDay = true;
        // Looks at the days from 1 January up to yesterday, and one weekday among them clears the
        // flag. If 1 January is a Saturday, the flag still holds on Monday the 3rd. On 1 January
        // itself the loop does not run and the flag stays set.
        for (QDate d(QDate::currentDate().year(), 1, 1); d < QDate::currentDate(); d = d.addDays(1))
            firstTradingDay = firstTradingDay && d.dayOfWeek() > 5;
        if (firstTradingDay) {
            // The second reading is the right upper bound, as the range may have widened after the
            // first.
            QVERIFY2(high <= after.first + 0.005, qPrintable(QString::number(high)));
            QVERIFY2(low >= after.second - 0.005, qPrintable(QString::number(low)));
        }
    }

    // Asks for candles twice on an own chart socket: interval 5 must bring bars with text values
    // and a low no higher than the high, interval 7 an "error" frame.
    void chartBars() {
        FrameClient chart;
        QVERIFY(chart.open(QString("ws://127.0.0.1:%1").arg(sandbox_.chartPort()), cookie_));
        chart.send(authText(sandbox_.socketToken(cookie_)));
        QVERIFY(chart.waitFor("authStatus").value("d").toObject().value("success").toBool());
        chart.send(
            "{\"a\":\"candles\",\"m\":\"g\", \"d\":{\"symbol\":\"KSE100\",\"interval\":\"5\"}}");
        const QJsonArray bars = chart.waitFor("cr").value("d").toArray();
        QVERIFY(bars.size() > 1);
        for (const QJsonValue& b : bars) {
            const QJsonObject bar = b.toObject();
            for (const char* key : {"candle_time", "open", "high", "low", "close"})
                QVERIFY(bar.value(key).isString());
            QVERIFY(bar.value("low").toString().toDouble() <=
                    bar.value("high").toString().toDouble());
        }
        // Marks the place before the second request, so an error frame that arrived earlier cannot
        // satisfy the wait.
        const int from = chart.count();
        chart.send(
            "{\"a\":\"candles\",\"m\":\"g\", \"d\":{\"symbol\":\"KSE100\",\"interval\":\"7\"}}");
        QVERIFY(!chart.waitFor("error", {}, from).isEmpty());
    }

    // Uses C10002, and the checks below expect this buy to be its one futures position: one
    // open-position row and the whole of the futures allocation. A futures order for that account
    // in an earlier test would break both.
    void futuresFillIsAnOpenPosition() {
        QString sym, cap;
        // Any futures symbol will do, so the first row of market "03" is taken with its upper lock
        // as the buying price.
        for (const QJsonObject& b : rowsOf(get(kPub + "/exchange/cap-lock-rs").body))
            if (b.value("market_code").toString() == "03") {
                sym = b.value("symbol_code").toString();
                cap = b.value("uval").toString();
                break;
            }
        QVERIFY(!sym.isEmpty());
        FrameClient message;
        QVERIFY(message.open(QString("ws://127.0.0.1:%1").arg(sandbox_.messagePort()), cookie_));
        message.send(authText(sandbox_.socketToken(cookie_)));
        QVERIFY(message.waitFor("authStatus").value("d").toObject().value("success").toBool());
        message.send(newOrderText("C10002", "500", "2", cap, "1", sym, "0", "FUT", "1234", "BUY",
                                  freshHash()));
        QVERIFY(!message
                     .waitFor("pm",
                              [](const QJsonObject& f) { return pmFields(f).value("150") == "F"; })
                     .isEmpty());
        const QList<QJsonObject> open =
            rowsOf(get(kPriv + "/reports/portfolio-open-position?clientCode=C10002").body);
        QCOMPARE(open.size(), 1);
        QCOMPARE(open.first().value("Symbol").toString(), sym);
        QCOMPARE(open.first().value("Market").toString(), QStringLiteral("FUT"));
        QCOMPARE(open.first().value("NetBuyQty").toString(), QStringLiteral("500"));
        // Futures must stay out of the holdings report, which positionsFollowAFill checks from the
        // other side with a regular symbol.
        for (const QJsonObject& row : rowsOf(collateral("C10002")))
            QVERIFY(row.value("Market").toString() != "FUT");
        const QList<QJsonObject> fut =
            rowsOf(get(kPriv + "/reports/asset-detail-perc?clientCode=C10002&mktType=FUT").body);
        // With a single position its share is the whole, written with two decimals.
        QCOMPARE(fut.size(), 1);
        QCOMPARE(fut.first().value("Percentage").toString(), QStringLiteral("100.00"));
    }

    void breadthIndexRowsAndTopMovers() {
        // Searches from the first frame kept, so a summary that came during earlier tests is good
        // enough.
        const QJsonObject breadth = feed_.waitFor("mktSummary").value("d").toObject();
        QVERIFY(breadth.value("totalSymbols").toInt() > 100);
        // The three counts must cover each symbol once: 60 up, 40 down and 20 unchanged need a
        // total of 120.
        QCOMPARE(breadth.value("adv").toInt() + breadth.value("dec").toInt() +
                     breadth.value("unc").toInt(),
                 breadth.value("totalSymbols").toInt());
        const QJsonArray markets = breadth.value("totalVolumeByMkt").toArray();
        QVERIFY(!markets.isEmpty());
        // Here the figures are JSON numbers, unlike the table replies, where allTexts() expects
        // strings.
        for (const QJsonValue& m : markets)
            for (const char* key : {"volume", "value", "trades"})
                QVERIFY(m.toObject().value(key).isDouble());

        // Other indices arrive under the same "t", so the predicate picks the frame by the index
        // name before the first bar.
        const QJsonObject es = feed_.waitFor("es", [](const QJsonObject& f) {
            return f.value("d").toString().startsWith("KSE100|");
        });
        const QStringList fields = es.value("d").toString().split('|');
        // The name and six figures. The loop starts at 1 to pass over the name.
        QCOMPARE(fields.size(), 7);
        for (int i = 1; i < 7; ++i) {
            bool ok = false;
            fields[i].toDouble(&ok);
            QVERIFY(ok);
        }

        const int from = feed_.count();
        feed_.send("{\"a\":\"topMovers\",\"m\":\"g\", \"d\":{\"type\": \"byPerDec\", \"limit\": "
                   "10, \"feed\": \"mf2\"}}");
        int at = 0;
        // The answer comes in two frames, first the ranked keys and then the rows. Searching for
        // the rows from at + 1 makes sure that they follow this list of keys.
        const QJsonArray keys =
            feed_.waitFor("topMoversByPerDec", {}, from, &at).value("d").toArray();
        QCOMPARE(keys.size(), 10);
        const QJsonArray rows = feed_.waitFor("mmf2", {}, at + 1).value("d").toArray();
        QCOMPARE(rows.size(), 10);
        // The biggest percentage loss comes first: the ranked change percentages never fall.
        double previous = -1e9;
        for (const QJsonValue& r : rows) {
            // Cell 4 is the last price and cell 3 the change, so their difference is the reference
            // price. A last price of 95 with a change of -5 gives -5/100, or -0.05, and a
            // following row at -0.03 keeps the order.
            const QJsonArray row = r.toArray();
            const double last = row.at(4).toString().toDouble();
            const double change = row.at(3).toString().toDouble();
            const double pct = change / (last - change);
            QVERIFY(pct >= previous - 1e-9);
            previous = pct;
        }
    }

    // Each row gives a public path, the exact header in order, and the fewest rows that count as a
    // filled list.
    void marketLists_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("header");
        QTest::addColumn<int>("minimum");
        QTest::newRow("gainers and losers")
            << "/exchange/gainers-losers?marketCode=REG"
            << QStringList{"symbol_code", "last_day_close_price", "last_trade_price", "net_change"}
            << 20;
        QTest::newRow("net asset values")
            << "/exchange/ind-net-assets" << QStringList{"etf_code", "volume", "rate", "nav"} << 1;
        QTest::newRow("previous indices")
            << "/exchange/exchange-statistics"
            << QStringList{"index_code", "current_index", "high_index",  "low_index",
                           "net_change", "volume_traded", "value_traded"}
            << 7;
        QTest::newRow("sector performance")
            << "/exchange/sector-performance"
            << QStringList{"sector_name", "tot_vol", "item_name", "max_vol"} << 5;
        QTest::newRow("single statistic")
            << "/exchange/single-exst"
            << QStringList{"current_index", "net_change", "volume_traded"} << 1;
        QTest::newRow("top leaders")
            << "/exchange/top-leaders" << QStringList{"symbol", "price", "volume", "net_change"}
            << 10;
    }
    void marketLists() {
        QFETCH(QString, path);
        QFETCH(QStringList, header);
        QFETCH(int, minimum);
        const HttpResult r = get(kPub + path);
        QVERIFY(r.body.value("success").toBool());
        // execTime has to be a number, although the cells of the table have to be texts.
        QVERIFY(r.body.value("execTime").isDouble());
        QCOMPARE(headerOf(r.body), header);
        // A lower bound, so the lists may grow without touching the test.
        QVERIFY(r.body.value("data").toArray().size() >= minimum);
        QVERIFY(allTexts(r.body));
    }

    // The heat map opens the analytics page on the sandbox's own origin and finds its treemap
    // page at "/map", a page the browser opens without the client's channel header.
    void heatMapPages() {
        const QString url = get(kPriv + "/third-party/analytics-info").body.value("url").toString();
        // The port is part of the check, so an address on another server or on one of the
        // sandbox's other ports fails.
        QVERIFY2(url.contains(QStringLiteral(":%1/pages/analytics").arg(sandbox_.httpPort())),
                 qPrintable(url));
        // The empty cookie argument means these pages must also be served without a session.
        QCOMPARE(sandbox_.request("GET", "/map", {}, {}, false).status, 200);
        QCOMPARE(sandbox_.request("GET", "/heatmap", {}, {}, false).status, 200);
    }

    // An empty member column stands for a refusal, so one column tells both whether the call
    // succeeds and what to look for. The same path can be right for one user and wrong for
    // another: "news" is served to CUST01 and refused to USERLP5.
    void companyData_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<QString>("member"); // a key the reader requires; "" for a refusal
        QTest::newRow("stocks") << "CUST01"
                                << "market/stocks"
                                << "OGDC"
                                << "pivot_points";
        QTest::newRow("company") << "CUST01"
                                 << "market/company"
                                 << "OGDC"
                                 << "people";
        QTest::newRow("fundamentals") << "CUST01"
                                      << "company/financials/fundamentals/annual"
                                      << "HBL"
                                      << "fields";
        QTest::newRow("income quarterly") << "CUST01"
                                          << "company/financials/income/quarterly"
                                          << "HBL"
                                          << "periods";
        QTest::newRow("technicals") << "CUST01"
                                    << "market/technicals"
                                    << "LUCK"
                                    << "values";
        QTest::newRow("news") << "CUST01"
                              << "news"
                              << "OGDC"
                              << "title";
        QTest::newRow("key metrics LP5") << "USERLP5"
                                         << "company/fundamentals/key-metrics/annual"
                                         << "OGDC"
                                         << "fundamentals";
        QTest::newRow("LP5 path for an L3 user") << "CUST01"
                                                 << "company/profile/overview"
                                                 << "OGDC"
                                                 << "";
        QTest::newRow("L3 path for an LP5 user") << "USERLP5"
                                                 << "news"
                                                 << "OGDC"
                                                 << "";
        QTest::newRow("unknown symbol") << "CUST01"
                                        << "market/stocks"
                                        << "NOPE1"
                                        << "";
        // A path outside the known sets must be refused with a message like the other refusals.
        QTest::newRow("unknown path") << "CUST01"
                                      << "../etc/passwd"
                                      << "OGDC"
                                      << "";
    }
    void companyData() {
        QFETCH(QString, user);
        QFETCH(QString, path);
        QFETCH(QString, symbol);
        QFETCH(QString, member);
        // CUST01 reuses the shared session; the other user signs in afresh for each of its rows.
        const QByteArray cookie =
            user == "CUST01" ? cookie_ : sandbox_.signIn(user, "Velmora#2026");
        QVERIFY(!cookie.isEmpty());
        const HttpResult r = companyDataRequest(sandbox_, cookie, path, symbol);
        // Success is expected exactly when a member is named, so a refusal row fails if data is
        // served.
        QCOMPARE(r.body.value("success").toBool(), !member.isEmpty());
        if (member.isEmpty()) {
            QVERIFY(!r.body.value("msg").toString().isEmpty());
            return;
        }
        // Some sets answer with an array and others with an object. An empty array gives an empty
        // object here, and the check for the member then fails.
        const QJsonValue data = r.body.value("data");
        const QJsonObject first =
            data.isArray() ? data.toArray().at(0).toObject() : data.toObject();
        QVERIFY2(first.contains(member), qPrintable(QJsonDocument(first).toJson()));
        // Each field holds one value per period, so four periods need four values in each field; a
        // shorter list would shift figures against their dates.
        if (path.startsWith("company/financials/")) {
            const int periods = first.value("periods").toArray().size();
            for (const QJsonValue& f : first.value("fields").toArray())
                QCOMPARE(f.toObject().value("values").toArray().size(), periods);
        }
    }

    // The refused rows cover the date form, a date that does not exist, a nature outside the known
    // ones, and text added to the nature. An empty toDate or nature is accepted.
    void ledgerRows_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("narration"); // every row's, when set
        QTest::newRow("all natures") << "fromDate=01-Nov-26&toDate=&nature=" << true << "";
        QTest::newRow("withdrawals only")
            << "fromDate=01-Nov-26&toDate=&nature=2" << true << "Cash withdrawal";
        QTest::newRow("deposits in a range")
            << "fromDate=02-Dec-26&toDate=10-Dec-26&nature=1" << true << "Cash deposit";
        QTest::newRow("date not dd-MMM-yy") << "fromDate=2026-12-01&toDate=&nature=" << false << "";
        QTest::newRow("impossible date") << "fromDate=31-Feb-26&toDate=&nature=" << false << "";
        QTest::newRow("unknown nature") << "fromDate=01-Nov-26&toDate=&nature=9" << false << "";
        // Percent-decoded, the nature reads 1' OR 1=1, so it has to be turned down as a whole and
        // not cut down to its leading 1.
        QTest::newRow("SQL in nature")
            << "fromDate=01-Nov-26&toDate=&nature=1%27%20OR%201=1" << false << "";
    }
    void ledgerRows() {
        QFETCH(QString, query);
        QFETCH(bool, ok);
        QFETCH(QString, narration);
        const HttpResult r = get(kPriv + "/client/ledger-nature-rs?clientCode=C10001&" + query);
        QCOMPARE(r.body.value("success").toBool(), ok);
        if (!ok)
            return;
        QCOMPARE(headerOf(r.body),
                 (QStringList{"Voucher_no", "Voucher_Date", "Narration", "Cheque_no", "Debit",
                              "Credit", "Balance", "Ref_no", "client_code"}));
        QVERIFY(allTexts(r.body));
        const QList<QJsonObject> rows = rowsOf(r.body);
        // An accepted query must also find rows, so the dates above have to cover vouchers that
        // are in the data.
        QVERIFY(!rows.isEmpty());
        for (const QJsonObject& row : rows) {
            QCOMPARE(row.value("client_code").toString(), QStringLiteral("C10001"));
            if (!narration.isEmpty())
                QCOMPARE(row.value("Narration").toString(), narration);
            // A voucher is a debit or a credit, never both.
            QVERIFY(row.value("Debit").toString() == "0.00" ||
                    row.value("Credit").toString() == "0.00");
        }
    }

    // The dates are today's, so the accepted queries cover the fills made by the earlier tests.
    void tradeDetail_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<bool>("ok");
        const QString today = QDate::currentDate().toString("dd-MMM-yy");
        const QString range = "fromDate=" + today + "&toDate=" + today;
        QTest::newRow("both sides")
            << range + "&clientsCode=C10001&symbol=&nature=&formatNo=" << true;
        // The lower-case account code must be accepted as the same account.
        QTest::newRow("bought only")
            << range + "&clientsCode=c10001&symbol=&nature=BUY&formatNo=" << true;
        // D20001 does not belong to the signed-in customer. An account left empty has to be
        // refused as well, not read as all accounts.
        QTest::newRow("another user's account")
            << range + "&clientsCode=D20001&symbol=&nature=&formatNo=" << false;
        QTest::newRow("no account") << range + "&clientsCode=&symbol=&nature=&formatNo=" << false;
        QTest::newRow("unknown side")
            << range + "&clientsCode=C10001&symbol=&nature=X&formatNo=" << false;
        QTest::newRow("From after To")
            << "fromDate=02-Jan-27&toDate=01-Jan-27&clientsCode=C10001&symbol=&nature=" << false;
    }
    void tradeDetail() {
        QFETCH(QString, query);
        QFETCH(bool, ok);
        const HttpResult r = get(kPriv + "/exchange/trade-detail?" + query);
        QCOMPARE(r.body.value("success").toBool(), ok);
        if (!ok)
            return;
        QCOMPARE(headerOf(r.body),
                 (QStringList{"trade_date", "clearing_type", "scrip", "buy_qty", "sell_qty", "rate",
                              "buy_amt", "sell_amt", "tax_chrg", "net_amt"}));
        QVERIFY(allTexts(r.body));
        // The loop may have nothing to check; the filter matters when rows are there, and a
        // bought-only statement must show 0 sold in each.
        for (const QJsonObject& row : rowsOf(r.body)) {
            if (query.contains("nature=BUY"))
                QCOMPARE(row.value("sell_qty").toString(), QString("0"));
        }
    }

    void fundDepositPage() {
        const HttpResult r = get(kPriv + "/common/fds-url");
        QVERIFY(r.body.value("success").toBool());
        QVERIFY(r.body.contains("errorCode"));
        const QUrl page(r.body.value("url").toString());
        QCOMPARE(page.host(), QString("127.0.0.1"));
        QCOMPARE(r.body.value("userType").toString(), QString("C"));
        // The embedded browser sends no channel header: the page is served without one.
        QNetworkAccessManager nam;
        std::unique_ptr<QNetworkReply> reply(nam.get(QNetworkRequest(page)));
        // The reply finishes through the event loop, which first runs inside wait(), so a spy
        // created after the request still sees the signal.
        QSignalSpy done(reply.get(), &QNetworkReply::finished);
        QVERIFY(done.wait(5000));
        QVERIFY(
            reply->header(QNetworkRequest::ContentTypeHeader).toString().startsWith("text/html"));
        const QString html = QString::fromUtf8(reply->readAll());
        QVERIFY(html.contains("function loginWebView("));
        // What a customer needs to pay in: the firm's bank, account title and IBAN from the
        // seed, and the reference to quote, which the page asks for once it is signed in.
        QFile seedFile(QFileInfo(sandboxBinary()).dir().filePath("sandbox_seed.json"));
        // The seed file is read from the folder of the sandbox binary, so the page is compared
        // with the data installed beside it and not with copied values.
        QVERIFY(seedFile.open(QIODevice::ReadOnly));
        const QJsonObject deposit =
            QJsonDocument::fromJson(seedFile.readAll()).object().value("depositAccount").toObject();
        // A page contains the empty text in any case, so each value is first checked not to be
        // empty. The page shows values HTML-escaped, hence the escaped comparison.
        for (const char* key : {"bank", "title", "iban"}) {
            QVERIFY2(!deposit.value(key).toString().isEmpty(), key);
            QVERIFY2(html.contains(deposit.value(key).toString().toHtmlEscaped()), key);
        }
        QVERIFY(!html.contains("Signed in as ' + userId + ' ('"));
        // Takes the address out of the page's own script, from between the quotes of its first
        // fetch('...'). The calls below therefore go where the page itself would send them; with
        // no match the text is empty and the comparison fails.
        const QRegularExpression fetchPath("fetch\\('([^']+)'");
        const QString referencesPath = fetchPath.match(html).captured(1);
        QCOMPARE(referencesPath, kPub + "/fund-deposit/references");
        const auto references = [&](const QString& user, const QString& password) {
            QNetworkRequest post(
                QUrl(page.toString(QUrl::RemovePath | QUrl::RemoveQuery) + referencesPath));
            post.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
            std::unique_ptr<QNetworkReply> r(
                nam.post(post, json({{"userId", user}, {"password", password}})));
            QSignalSpy finished(r.get(), &QNetworkReply::finished);
            finished.wait(5000);
            return QJsonDocument::fromJson(r->readAll()).object();
        };
        // The user id is given in lower case, as a customer might type it, and must still be
        // found.
        const QJsonObject mine = references("cust01", "Velmora#2026");
        QVERIFY(mine.value("success").toBool());
        QStringList codes, refs;
        for (const QJsonValue& a : mine.value("accounts").toArray()) {
            codes << a.toObject().value("code").toString();
            refs << a.toObject().value("reference").toString();
        }
        // Compares whole lists, so an additional account or another order fails too.
        QCOMPARE(codes, (QStringList{"C10001", "C10002"}));
        QCOMPARE(refs, (QStringList{"DEP-C10001", "DEP-C10002"}));
        // A wrong password learns nothing of the user's accounts.
        const QJsonObject refused = references("CUST01", "wrong");
        QCOMPARE(refused.value("success").toBool(), false);
        QVERIFY(!refused.contains("accounts"));
        // An empty password is refused just like a wrong one.
        QCOMPARE(references("CUST01", "").value("success").toBool(), false);
    }

    // Follows one request from the cash it holds back to its cancellation, then looks for the PIN
    // in the request log. The canceled row is left behind on purpose, because
    // withdrawalsKeptAcrossRestart expects it.
    void withdrawalRequestPendingAndCancel() {
        const QString base = kPriv + "/account/balance/";
        const HttpResult cash = get(base + "available-cash?client=C10002&pin=1234");
        QVERIFY(cash.body.value("success").toBool());
        const double available = cash.body.value("availableCash").toString().toDouble();
        QVERIFY(available > 1000);
        // The accounts come as one comma-separated text. Splitting an empty text still gives one
        // empty entry, so first() can be called and the next check catches it.
        const QStringList ibans = cash.body.value("iban").toString().split(',');
        QVERIFY(!ibans.first().isEmpty());

        const HttpResult pay = post(base + "pay-request", {{"client", "C10002"},
                                                           {"pin", "1234"},
                                                           {"amount", "1000.50"},
                                                           {"method", "delivery"},
                                                           {"bankAccNumber", ibans.first()}});
        QVERIFY2(pay.body.value("success").toBool(), qPrintable(pay.body.value("msg").toString()));
        // The serial number is the link between this reply, the pending row and the cancellation.
        const QString serial = pay.body.value("serialNumber").toString();
        QVERIFY(!serial.isEmpty());
        // The amount is held back as soon as the request is stored: 50000.00 less 1000.50 leaves
        // 48999.50 available.
        QCOMPARE(get(base + "available-cash?client=C10002&pin=1234")
                     .body.value("availableCash")
                     .toString()
                     .toDouble(),
                 std::round((available - 1000.50) * 100) / 100);

        QJsonObject row = pendingRow(serial);
        QCOMPARE(row.value("amount_requested").toString(), QStringLiteral("1000.50"));
        QCOMPARE(row.value("status").toString(), QStringLiteral("Not Review"));
        QCOMPARE(row.value("client_code").toString(), QStringLiteral("C10002"));
        // Counts the columns of the pending table, most of which are not named here.
        QCOMPARE(row.size(), 9);

        // The same body is sent twice. The first call cancels the request, and the second must be
        // refused because it is already canceled.
        const QJsonObject cancel{{"client", "C10002"}, {"pin", "1234"}, {"serialNumber", serial}};
        QVERIFY(post(base + "cancel-pay-request", cancel).body.value("success").toBool());
        // A canceled request stays in the list and changes its status; it is not removed.
        QCOMPARE(pendingRow(serial).value("status").toString(), QStringLiteral("Canceled"));
        QVERIFY(!post(base + "cancel-pay-request", cancel).body.value("success").toBool(true));

        // The PIN travels in the query string; the request log never shows it.
        QFile log(sandbox_.logFile());
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QByteArray text = log.readAll();
        // Shows first that the call was logged, so the missing PIN below cannot come from an empty
        // log. Both forms are searched, the query string of the GET calls and the JSON body of the
        // POST calls.
        QVERIFY(text.contains("available-cash"));
        QVERIFY(!text.contains("pin=1234"));
        QVERIFY(!text.contains("\"pin\":\"1234\""));
    }

    void withdrawalRefusalsStoreNothing_data() {
        QTest::addColumn<QJsonObject>("body");
        const QJsonObject good{{"client", "C10002"},
                               {"pin", "1234"},
                               {"amount", "10"},
                               {"method", "delivery"},
                               {"bankAccNumber", ""}};
        // Copies the base request and replaces one value, so each row differs from it in a single
        // field and the refusal can be put down to that field.
        auto with = [&](const char* key, const QJsonValue& v) {
            QJsonObject o = good;
            o.insert(key, v);
            return o;
        };
        QTest::newRow("wrong PIN") << with("pin", "9999");
        QTest::newRow("another user's account") << with("client", "D20001");
        QTest::newRow("amount above the cash") << with("amount", "999999999");
        QTest::newRow("negative amount") << with("amount", "-5");
        QTest::newRow("grouped amount") << with("amount", "1,000");
        // The amount has to be a text; the same 10 sent as a JSON number is refused.
        QTest::newRow("amount as a number") << with("amount", 10);
        QTest::newRow("bank account not on file") << with("bankAccNumber", "PK00XXXX1");
        QTest::newRow("other method") << with("method", "cheque");
    }
    void withdrawalRefusalsStoreNothing() {
        QFETCH(QJsonObject, body);
        // The count is compared with the one after the call, so a request that is refused but
        // stored all the same is caught.
        const int before = pendingRows().size();
        const HttpResult r = post(kPriv + "/account/balance/pay-request", body);
        // The default of true makes a reply without "success" fail as well; only an explicit false
        // passes.
        QCOMPARE(r.body.value("success").toBool(true), false);
        QVERIFY(!r.body.value("msg").toString().isEmpty());
        QCOMPARE(pendingRows().size(), before);
    }

    // One row sends a wrong PIN and the other an empty one, and both must get the same message.
    void wrongPinRefusedOnEveryWithdrawalCall_data() {
        QTest::addColumn<QString>("path");
        QTest::newRow("available cash") << "available-cash?client=C10001&pin=0000";
        QTest::newRow("pending requests") << "pending-withdrawal-request?client=C10001&pin=";
    }
    void wrongPinRefusedOnEveryWithdrawalCall() {
        QFETCH(QString, path);
        const HttpResult r = get(kPriv + "/account/balance/" + path);
        QCOMPARE(r.body.value("success").toBool(true), false);
        QCOMPARE(r.body.value("msg").toString(), QStringLiteral("Invalid PIN"));
        // A refusal must carry neither the cash figure nor a table next to its message.
        QVERIFY(!r.body.contains("availableCash") && !r.body.contains("data"));
    }

    // produced tells whether a PDF is expected. The payload is copied into the row when it is
    // added, so statement can be given another Symbol for the next row without changing earlier
    // ones.
    void reports_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QJsonObject>("payload");
        QTest::addColumn<bool>("produced");
        const QJsonObject range{{"FromDate", "01-Nov-26"}, {"ToDate", "31-Dec-26"}, {"Mode", "Z"}};
        QJsonObject statement = range;
        // A percent sign at the end of the symbol is accepted and takes in its futures; the row
        // with one in the middle must be refused.
        statement.insert("Symbol", "OGDC%");
        QTest::newRow("ledger") << "get-ledger-report" << range << true;
        QTest::newRow("deposits and withdrawals") << "get-vouchers-report" << range << true;
        QTest::newRow("statement with futures") << "get-transaction-report" << statement << true;
        QTest::newRow("CGT monthly")
            << "get-cgt-report" << QJsonObject{{"MonthYear", "1126"}, {"Mode", "M"}} << true;
        QTest::newRow("CGT certificate")
            << "get-cgt-certificate" << QJsonObject{{"FiscalYear", "2026"}, {"Mode", "F"}} << true;
        QTest::newRow("inventory") << "get-inventory-report" << QJsonObject{} << true;
        QTest::newRow("client profile") << "get-client-profile-report" << QJsonObject{} << true;
        statement.insert("Symbol", "OGDC-JAN");
        QTest::newRow("statement of a futures symbol")
            << "get-transaction-report" << statement << true;
        statement.insert("Symbol", "NOSUCH");
        QTest::newRow("unlisted symbol") << "get-transaction-report" << statement << false;
        statement.insert("Symbol", "O%DC");
        QTest::newRow("pattern inside the symbol")
            << "get-transaction-report" << statement << false;
        QTest::newRow("ledger without dates")
            << "get-ledger-report" << QJsonObject{{"Mode", "Z"}} << false;
        // Month 13 of year 26, next to the accepted 1126, which is month 11.
        QTest::newRow("month out of range")
            << "get-cgt-report" << QJsonObject{{"MonthYear", "1326"}, {"Mode", "M"}} << false;
    }
    void reports() {
        QFETCH(QString, name);
        QFETCH(QJsonObject, payload);
        QFETCH(bool, produced);
        const HttpResult r = post(
            kPriv + "/third-party/eapi",
            {{"path", name}, {"method", "GET"}, {"clientCode", "C10001"}, {"payload", payload}});
        // Two levels of success are checked. The outer one says that the call was passed on and
        // stays true even for a refused report; the inner one in "data" says whether the report
        // was made.
        QVERIFY(r.body.value("success").toBool());
        const QJsonObject data = r.body.value("data").toObject();
        QCOMPARE(data.value("success").toBool(), produced);
        QVERIFY(data.value("is-client").isBool());
        QVERIFY(data.value("response-code").isString());
        QVERIFY(data.value("response-text").isString());
        const QJsonArray attachments = data.value("attachments").toArray();
        // A refused report has no attachment at all, so the checks of the file below are skipped
        // for it.
        QCOMPARE(attachments.size(), produced ? 1 : 0);
        if (!produced)
            return;
        const QJsonObject file = attachments.at(0).toObject();
        QVERIFY(file.value("file-name").toString().endsWith(".pdf"));
        // With this option bad base64 gives an empty array instead of a partly decoded one, so a
        // damaged file fails the next check.
        const QByteArray pdf =
            QByteArray::fromBase64(file.value("file-content").toString().toLatin1(),
                                   QByteArray::AbortOnBase64DecodingErrors);
        QVERIFY(pdf.startsWith("%PDF"));
        // A PDF may end with a line break after its end mark, so white space is trimmed first.
        QVERIFY(pdf.trimmed().endsWith("%%EOF"));
    }

    void dealerDirectory() {
        const QByteArray dealer = sandbox_.signIn("DEALER01", "Velmora#2026");
        QVERIFY(!dealer.isEmpty());
        const HttpResult r = sandbox_.request("GET", kPriv + "/client/list-detail", {}, dealer);
        QVERIFY(r.body.value("success").toBool());
        QCOMPARE(headerOf(r.body),
                 (QStringList{"Client_Code", "Client_Name", "Email", "CNIC_no", "Mobile_no",
                              "Dealer_Name", "Cdc_id", "Address", "sharia_Status", "Raast_Id"}));
        QVERIFY(allTexts(r.body));
        const QList<QJsonObject> rows = rowsOf(r.body);
        // The exact number comes from the seeded directory, so adding a client for this dealer
        // means changing it here and in the risk summary test.
        QCOMPARE(rows.size(), 24);
        QCOMPARE(rows.first().value("Client_Code").toString(), QStringLiteral("D20001"));
        QSet<QString> cnics;
        for (const QJsonObject& row : rows) {
            QVERIFY(!row.value("Client_Name").toString().isEmpty());
            QVERIFY(row.value("Email").toString().contains('@'));
            cnics.insert(row.value("CNIC_no").toString());
        }
        // The set drops repeats, so a size of 24 proves that no two clients share a number.
        QCOMPARE(cnics.size(), 24);
        // The dealer reads its client's positions; a customer sees only its own accounts.
        QVERIFY(sandbox_.request("GET", kPriv + "/client/position?clientCode=d20003", {}, dealer)
                    .body.value("success")
                    .toBool());
        // The shared customer session gets its own two accounts from the same path that gives the
        // dealer 24.
        QCOMPARE(rowsOf(get(kPriv + "/client/list-detail").body).size(), 2);
    }

    // The dealer's risk summary and futures near expiry cover its own clients only, in the
    // tabular form with every value a text.
    void dealerRiskSummaryAndFutureExpiry() {
        const QByteArray dealer = sandbox_.signIn("DEALER01", "Velmora#2026");
        // Uses the dealer's cookie; get() would ask as the customer.
        const auto risk = [&](const QString& query) {
            return sandbox_.request("GET", kPriv + "/client/risk-summary" + query, {}, dealer).body;
        };
        const QJsonObject all = risk("");
        QVERIFY(all.value("success").toBool());
        QCOMPARE(headerOf(all),
                 (QStringList{"client_code", "party_name", "agent_code", "agent_name", "ledger_bal",
                              "net_worth", "total_cash", "lev_per", "open_pos", "acc_per"}));
        QVERIFY(allTexts(all));
        const QList<QJsonObject> rows = rowsOf(all);
        QCOMPARE(rows.size(), 24);
        QCOMPARE(rows.first().value("agent_code").toString(), QStringLiteral("DEALER01"));
        const QList<QJsonObject> one = rowsOf(risk("?clientCode=D20003"));
        QCOMPARE(one.size(), 1);
        QCOMPARE(one.first().value("client_code").toString(), QStringLiteral("D20003"));
        // An unknown dealer gives an empty table rather than another dealer's rows, and the next
        // check shows that the code matches in either letter case.
        QVERIFY(rowsOf(risk("?dealerCode=someone")).isEmpty());
        QCOMPARE(rowsOf(risk("?dealerCode=dealer01")).size(), 24);
        // The account-% filter keeps the accounts covered at most that well.
        for (const QJsonObject& r : rowsOf(risk("?accountPercent=150")))
            QVERIFY(r.value("acc_per").toString().toDouble() <= 150);
        // A filter that is not a number must be refused, not ignored.
        QCOMPARE(risk("?accountPercent=x").value("success").toBool(true), false);
        // A customer sees its own accounts only.
        QCOMPARE(rowsOf(get(kPriv + "/client/risk-summary").body).size(), 2);

        const QJsonObject expiry =
            sandbox_.request("GET", kPriv + "/exchange/item-fut-expire?numberOfDays=10", {}, dealer)
                .body;
        QVERIFY(expiry.value("success").toBool());
        QCOMPARE(headerOf(expiry),
                 (QStringList{"client_code", "item_symbol", "expiry_days", "last_trading_date",
                              "cdc_qty", "open_pos_qty", "cur_qty", "net_qty"}));
        for (const QJsonObject& r : rowsOf(expiry))
            QVERIFY(r.value("expiry_days").toInt() <= 10);
        // The number of days is required: leaving it out is refused and not replaced by a default.
        QCOMPARE(sandbox_.request("GET", kPriv + "/exchange/item-fut-expire", {}, dealer)
                     .body.value("success")
                     .toBool(true),
                 false);
    }

    void profileOfAnOwnAccount() {
        const QJsonObject r = get(kPriv + "/client/info?clientCode=c10001").body;
        QVERIFY(r.value("success").toBool());
        const QJsonObject info = r.value("data").toObject().value("info").toObject();
        QVERIFY(!info.value("CLIENT_NAME").toString().isEmpty());
        // Two digits, three capitals, two digits: 05-MAR-27 matches and 05-Mar-27 does not.
        QVERIFY(info.value("CNIC_EXPIRY")
                    .toString()
                    .contains(QRegularExpression("^\\d\\d-[A-Z]{3}-\\d\\d$")));
        // A value that is not known may be null, but a number or a nested object is not accepted.
        for (const QJsonValue& v : info)
            QVERIFY(v.isString() || v.isNull());
        const QJsonArray banks = r.value("data").toObject().value("bankDetail").toArray();
        QCOMPARE(banks.size(), 1);
        // The bank account appears in both parts of the reply, and the two must agree.
        QCOMPARE(banks.first().toObject().value("BANK_ACC_NO"), info.value("BANK_ACC_NO"));
    }

    // The insights reports in the tabular form, every value a text; funds in/out follow the
    // account's ledger.
    void insightsReports() {
        const QJsonObject funds =
            get(kPriv + "/reports/payment-receive-voucher?clientCode=C10001").body;
        QVERIFY(funds.value("success").toBool());
        QCOMPARE(headerOf(funds), (QStringList{"Year", "Deposits", "Withdrawals"}));
        QVERIFY(allTexts(funds));
        QVERIFY(!rowsOf(funds).isEmpty());
        const QJsonObject cgt = get(kPriv + "/reports/client-cgt?clientCode=C10001").body;
        // This reply holds two tables, each with its own header and rows, so the helpers are given
        // the inner objects and not the reply itself.
        QCOMPARE(headerOf(cgt.value("monthWise").toObject()),
                 (QStringList{"Month", "Year", "Gain/(Loss)", "Tax_Paid/(Refund)"}));
        QCOMPARE(headerOf(cgt.value("yearWise").toObject()),
                 (QStringList{"Year", "Gain/(Loss)", "Tax_Paid/(Refund)"}));
        QVERIFY(allTexts(cgt.value("monthWise").toObject()));
        for (const char* path : {"/reports/client-traded", "/reports/client-markup"}) {
            const QJsonObject r = get(kPriv + path + QString("?clientCode=C10001")).body;
            QVERIFY(r.value("success").toBool());
            // Both reports are expected to have two rows for this account.
            QCOMPARE(rowsOf(r).size(), 2);
            QVERIFY(allTexts(r));
        }
    }

    void withdrawalsKeptAcrossRestart() {
        const int before = pendingRows().size();
        // Needs the request left by withdrawalRequestPendingAndCancel; run on its own, this test
        // stops here.
        QVERIFY(before > 0);
        sandbox_.stop();
        // The same folder is what carries the data over. The session cookie is not renewed, so
        // pendingRows() below also relies on the session outliving the restart.
        QVERIFY2(sandbox_.start(dir_.path()), qPrintable(sandbox_.error()));
        const QList<QJsonObject> rows = pendingRows();
        QCOMPARE(rows.size(), before);
        QCOMPARE(rows.first().value("status").toString(), QStringLiteral("Canceled"));
    }

    // Each row is a call CUST01 may make for its own accounts, here aimed at a dealer's client, so
    // the account is the reason for the refusal. A new call that takes an account code needs a row
    // here.
    void otherUsersAccountRefused_data() {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QJsonObject>("body");
        QTest::newRow("summary") << QByteArray("GET") << "/client/position?clientCode=D20001"
                                 << QJsonObject{};
        QTest::newRow("holdings") << QByteArray("GET")
                                  << "/reports/portfolio-collateral?clientCode=D20001"
                                  << QJsonObject{};
        QTest::newRow("open positions")
            << QByteArray("GET") << "/reports/portfolio-open-position?clientCode=D20001"
            << QJsonObject{};
        QTest::newRow("allocation")
            << QByteArray("GET") << "/reports/asset-detail-perc?clientCode=D20001&mktType=REG"
            << QJsonObject{};
        QTest::newRow("holding lots")
            << QByteArray("GET") << "/reports/trade-item?clientCode=D20001&type=CDC&item=ISL"
            << QJsonObject{};
        QTest::newRow("holding orders")
            << QByteArray("GET")
            << "/client/exposure-detail?clientCode=D20001&mode=E&mktType=REG&symbol=ISL"
            << QJsonObject{};
        // An empty code must get the same answer as a foreign one.
        QTest::newRow("empty account")
            << QByteArray("GET") << "/client/position?clientCode=" << QJsonObject{};
        QTest::newRow("profile") << QByteArray("GET") << "/client/info?clientCode=D20001"
                                 << QJsonObject{};
        QTest::newRow("cgt") << QByteArray("GET") << "/reports/client-cgt?clientCode=D20001"
                             << QJsonObject{};
        QTest::newRow("funds in/out")
            << QByteArray("GET") << "/reports/payment-receive-voucher?clientCode=D20001"
            << QJsonObject{};
        QTest::newRow("ledger")
            << QByteArray("GET")
            << "/client/ledger-nature-rs?clientCode=D20001&fromDate=01-Nov-26&toDate=&nature="
            << QJsonObject{};
        QTest::newRow("available cash")
            << QByteArray("GET") << "/account/balance/available-cash?client=D20001&pin=1234"
            << QJsonObject{};
        QTest::newRow("pending requests")
            << QByteArray("GET")
            << "/account/balance/pending-withdrawal-request?client=D20001&pin=1234"
            << QJsonObject{};
        QTest::newRow("cancel") << QByteArray("POST") << "/account/balance/cancel-pay-request"
                                << QJsonObject{{"client", "D20001"},
                                               {"pin", "1234"},
                                               {"serialNumber", "1"}};
        QTest::newRow("report") << QByteArray("POST") << "/third-party/eapi"
                                << QJsonObject{{"path", "get-inventory-report"},
                                               {"method", "GET"},
                                               {"clientCode", "D20001"},
                                               {"payload", QJsonObject{}}};
    }
    void otherUsersAccountRefused() {
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(QJsonObject, body);
        // An empty body object stands for a request without a body, as the GET rows need; json()
        // would turn it into a pair of braces.
        const HttpResult r = sandbox_.request(method, kPriv + path,
                                              body.isEmpty() ? QByteArray() : json(body), cookie_);
        QCOMPARE(r.body.value("success").toBool(true), false);
        // The text is the same for all rows, so the reply does not tell whether the account
        // exists.
        QCOMPARE(r.body.value("msg").toString(), QStringLiteral("Account Number is Invalid."));
        QVERIFY(!r.body.contains("data"));
    }

private:
    // Gives the lower and upper lock of a symbol in the regular market, market code "01". An
    // unknown symbol gives two empty texts, which a caller would read as a price of 0.
    QPair<QString, QString> bandOf(const QString& symbol) {
        for (const QJsonObject& b : rowsOf(get(kPub + "/exchange/cap-lock-rs").body))
            if (b.value("symbol_code").toString() == symbol &&
                b.value("market_code").toString() == "01")
                return {b.value("lval").toString(), b.value("uval").toString()};
        return {};
    }
    // Asks with the CUST01 cookie; tests for other users call sandbox_.request() with their own.
    HttpResult get(const QString& path) { return sandbox_.request("GET", path, {}, cookie_); }
    HttpResult post(const QString& path, const QJsonObject& body) {
        return sandbox_.request("POST", path, json(body), cookie_);
    }
    // Fetched anew on each call, so a test can read it before and after an order. A refused call
    // gives an empty object, whose figures read as 0.
    QJsonObject summary(const QString& client) {
        return get(kPriv + "/client/position?clientCode=" + client).body.value("data").toObject();
    }
    QJsonObject collateral(const QString& client) {
        return get(kPriv + "/reports/portfolio-collateral?clientCode=" + client).body;
    }
    // An empty object means that the account has no row for the symbol; positionsFollowAFill uses
    // that to find one it does not hold.
    QJsonObject collateralRow(const QString& client, const QString& symbol) {
        for (const QJsonObject& row : rowsOf(collateral(client)))
            if (row.value("Symbol").toString() == symbol)
                return row;
        return {};
    }
    // Lists the requests of C10002 only, the account the withdrawal tests use, in whatever status
    // they are.
    QList<QJsonObject> pendingRows() {
        return rowsOf(
            get(kPriv + "/account/balance/pending-withdrawal-request?client=C10002&pin=1234").body);
    }
    QJsonObject pendingRow(const QString& serial) {
        for (const QJsonObject& row : pendingRows())
            if (row.value("serial_no").toString() == serial)
                return row;
        return {};
    }

    // Members are destroyed in reverse order, so the sandbox is stopped before its data folder is
    // removed. Keep dir_ above sandbox_.
    QTemporaryDir dir_;
    SandboxProcess sandbox_{{"--market-open", "--speed", "0.001"}};
    QByteArray cookie_;
    FrameClient feed_;
};

// Creates a core application without a GUI, which is enough for the event loop that the sockets
// and HTTP calls need.
QTEST_GUILESS_MAIN(TestSandboxAccounts)
#include "test_sandbox_accounts.moc"
