/*
 * Answers the account reports of the API: positions, profit, exposure, risk, client details and
 * yearly figures. registerPortfolioRoutes() ties the paths to handlers; those for a single account
 * pass the requested code through ownAccount() and refuse when it comes back empty, while the list
 * routes walk what belongs to the signed-in user. The profit figures start at accountPositions(),
 * which works back from the stored holding and today's trades to yesterday's position, and
 * PositionRow derives averages and gains from that. Nothing is cached between requests, so figures
 * follow storage, market and engine, reached through one shared context that must outlive the
 * handlers.
 */
#include "sandbox/api_server.h"
#include "sandbox/market_simulator.h"
#include "sandbox/order_engine.h"
#include "sandbox/sandbox_context.h"
#include "sandbox/seed_data.h"
#include "sandbox/storage.h"

#include <QDateTime>
#include <QJsonArray>
#include <QMap>
#include <QRegularExpression>
#include <QTimeZone>

#include <cmath>
#include <optional>

namespace sandbox {

namespace {

// Amounts travel as text with two decimals and no grouping signs. riskSummaryRow() parses such
// text back into numbers, so a thousands separator added here would break its percentages.
QString money(double v) {
    return QString::number(v, 'f', 2);
}

// One position of an account as the position reports show it: yesterday's holding (P, I) and
// today's executions (BQ, BA, SQ, SA), all taken from the sandbox's own storage.
struct PositionRow {
    QString market, symbol;
    // The quantity is negative for a short position. The investment is the average price times
    // this quantity, so it carries the same sign and dividing one by the other gives a positive
    // price again.
    qint64 previousQty = 0;
    double investment = 0;
    qint64 buyQty = 0, sellQty = 0;
    double buyAmt = 0, sellAmt = 0;
    // Both prices stay zero when the market does not list the symbol.
    double last = 0, close = 0;
    // The values are totals over the pending orders, not prices; positionReport() divides them by
    // the quantities to show a rate.
    qint64 pendingBuyQty = 0, pendingSellQty = 0;
    double pendingBuyValue = 0, pendingSellValue = 0;

    // With 100 held yesterday, 50 bought and 30 sold today, the position now stands at 120.
    qint64 currentQty() const { return previousQty + buyQty - sellQty; }
    double avgStart() const { return previousQty == 0 ? 0 : investment / double(previousQty); }
    // Today's buys are blended into the starting cost, while sells leave the average alone: 100 at
    // 10.00 plus 50 bought for 650 gives 1650 / 150 = 11.00, whatever is sold afterwards. A
    // position that was short at the start keeps its opening average, because buying back closes
    // it and does not add to its cost. The zero check covers a row with neither a starting
    // quantity nor buys.
    double avgEnd() const {
        if (previousQty >= 0 && buyQty >= 0)
            return previousQty + buyQty == 0 ? 0
                                             : (investment + buyAmt) / double(previousQty + buyQty);
        return avgStart();
    }
    // Sells are measured against the blended average: 30 sold for 360 against 11.00 realise (12 -
    // 11) * 30 = 30. Without sells, buying back part of a short position realises the gap the
    // other way round: short 100 at 20.00 with 40 bought for 720 gives (20 - 18) * 40 = 80. Buys
    // into a long or empty position realise nothing.
    double realised() const {
        if (sellQty > 0)
            return (sellAmt / double(sellQty) - avgEnd()) * double(sellQty);
        if (previousQty < 0 && buyQty > 0)
            return (avgStart() - buyAmt / double(buyQty)) * double(buyQty);
        return 0;
    }
    // The sign of the quantity makes this work for both directions: 60 still short from 20.00 with
    // the price at 17.00 gives (17 - 20) * -60 = 180.
    double unrealised() const { return (last - avgEnd()) * double(currentQty()); }
    // The whole gain since purchase, less the part that had already built up by yesterday's close.
    // Starting with 100 at 10.00, buying 50 for 650 and selling 30 for 360, with a close of 11.00
    // and a last price of 14.00, gives 30 + 360 - (11 - 10) * 100 = 290. The same figure follows
    // from the day's change in value and cash: 1680 - 1100 - 650 + 360.
    double todayGain() const {
        return realised() + unrealised() - (close - avgStart()) * double(previousQty);
    }
    double marketValue() const { return last * double(currentQty()); }
    double costOfHolding() const { return avgEnd() * double(currentQty()); }
};

// The trading day is the exchange's (Asia/Karachi); order steps are stamped in UTC.
QString todayStartUtc() {
    const QTimeZone exchange(QByteArrayLiteral("Asia/Karachi"));
    // The date has to be taken after the change of zone. At 20:30 UTC it is already 01:30 of the
    // next day in Karachi, five hours ahead, so the day being reported began at 19:00 UTC that
    // same evening; the UTC date would give the wrong midnight.
    const QDate today = QDateTime::currentDateTimeUtc().toTimeZone(exchange).date();
    return QDateTime(today, QTime(0, 0), exchange)
        .toUTC()
        .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
}

// Builds one row per market and symbol in two passes. The first loads the stored positions as they
// stand now; the second takes today's trades out of them, so previousQty and investment hold
// today's figures only until their row has been through the second loop. Prices and pending orders
// are filled in last, for the rows that are kept.
QList<PositionRow> accountPositions(SandboxContext& ctx, const QString& client) {
    QList<PositionRow> rows;
    // Maps "market_symbol" to an index into rows. An index stays valid when append() moves the
    // list's storage, which a pointer to a row would not.
    QHash<QString, int> at;
    for (const Position& p : ctx.storage.positions(client, true)) {
        PositionRow r;
        r.market = p.market;
        r.symbol = p.symbol;
        r.previousQty = p.quantity;
        r.investment = p.averagePrice * double(p.quantity);
        at.insert(p.market + QLatin1Char('_') + p.symbol, int(rows.size()));
        rows.append(r);
    }
    for (const DayTrades& t : ctx.storage.tradesSince(client, todayStartUtc())) {
        const QString key = t.market + QLatin1Char('_') + t.symbol;
        // A symbol traded today without a stored position still needs a row, so one is added with
        // zero quantity and cost.
        if (!at.contains(key)) {
            PositionRow r;
            r.market = t.market;
            r.symbol = t.symbol;
            at.insert(key, int(rows.size()));
            rows.append(r);
        }
        // The reference is taken after the possible append above; taken earlier, it could point at
        // storage the list has given up.
        PositionRow& r = rows[at.value(key)];
        // The stored quantity already holds today's fills: take them out again for yesterday's.
        const double avgNow = r.previousQty == 0 ? 0 : r.investment / double(r.previousQty);
        const qint64 now = r.previousQty;
        r.buyQty = t.boughtQty;
        r.buyAmt = t.boughtValue;
        r.sellQty = t.soldQty;
        r.sellAmt = t.soldValue;
        // Undoes the day's trades: a stored 120 with 50 bought and 30 sold was 120 - 50 + 30 = 100
        // yesterday. If the stored average is 11.00 and the buys cost 650, the cost below becomes
        // 11 * (100 + 50) - 650 = 1000, which is 100 at 10.00 again. This line must come first,
        // because the cost is worked out from the new previousQty.
        r.previousQty = now - t.boughtQty + t.soldQty;
        // Buys move the average and sells keep it, so yesterday's cost follows from today's.
        r.investment = r.previousQty > 0 && t.boughtQty > 0
                           ? avgNow * double(r.previousQty + t.boughtQty) - t.boughtValue
                           : avgNow * double(r.previousQty);
        if (r.previousQty == 0)
            r.investment = 0;
    }
    QList<PositionRow> out;
    for (PositionRow& r : rows) {
        // A position sold out today has a current quantity of zero but a non-zero sellQty, so it
        // stays in the list and its realised profit still counts.
        if (r.previousQty == 0 && r.buyQty == 0 && r.sellQty == 0)
            continue; // closed before today
        const int s = ctx.market.indexOf(r.market, r.symbol);
        if (s >= 0) {
            r.last = ctx.market.symbols()[s].last;
            r.close = ctx.market.symbols()[s].seed.previousClose;
        }
        // The engine fills the last two arguments: quantity and value of the account's pending
        // orders in this symbol, buys in this call and sells in the next.
        ctx.engine.pendingOf(client, r.market, r.symbol, true, r.pendingBuyQty, r.pendingBuyValue);
        ctx.engine.pendingOf(client, r.market, r.symbol, false, r.pendingSellQty,
                             r.pendingSellValue);
        out.append(r);
    }
    return out;
}

// Average price from a total and a quantity. Zero quantity gives "0.00", so a symbol with no
// pending orders does not lead to a division by zero.
QString rate(double value, qint64 qty) {
    return money(qty == 0 ? 0 : value / double(qty));
}

// The futures flag splits the positions in two: true keeps the "FUT" rows, false keeps the rows of
// the other markets, so no row appears in both reports. The cells are matched to the header by
// position alone, so a column added or moved in one list must be changed in the other too.
ApiReply positionReport(SandboxContext& ctx, const QString& client, bool futures) {
    QList<QJsonArray> data;
    for (const PositionRow& r : accountPositions(ctx, client)) {
        if ((r.market == QLatin1String("FUT")) != futures)
            continue;
        data.append(QJsonArray{
            r.symbol, r.market, QString::number(r.previousQty), money(r.investment),
            QString::number(r.buyQty), money(r.buyAmt), QString::number(r.sellQty),
            money(r.sellAmt), money(0), money(0), money(r.last), money(r.close),
            QString::number(r.pendingBuyQty), rate(r.pendingBuyValue, r.pendingBuyQty),
            QString::number(r.pendingSellQty), rate(r.pendingSellValue, r.pendingSellQty)});
    }
    QJsonObject body = table({QStringLiteral("Symbol"), QStringLiteral("Market"),
                              QStringLiteral("PreviousQuantity"), QStringLiteral("InvestmentValue"),
                              QStringLiteral("NetBuyQty"), QStringLiteral("NetBuyAmt"),
                              QStringLiteral("NetSellQty"), QStringLiteral("NetSellAmt"),
                              QStringLiteral("RealizedP/L"), QStringLiteral("DifferenceAmount"),
                              QStringLiteral("CurrentPrice"), QStringLiteral("LastDayClosePrice"),
                              QStringLiteral("PendingBuyQty"), QStringLiteral("PendingBuyRate"),
                              QStringLiteral("PendingSellQty"), QStringLiteral("PendingSellRate")},
                             data);
    body.insert(QStringLiteral("ledgerBalance"), money(ctx.storage.cashBalance(client)));
    return okReply(body);
}

// Sums the account's rows into one set of totals. Futures go into the leverage figures and the
// other markets into the collateral ones, while the realised and today's gains cover both.
QJsonObject accountSummary(SandboxContext& ctx, const QString& client) {
    double cdc = 0, realised = 0, today = 0, collInv = 0, collProfit = 0, levInv = 0, levProfit = 0;
    for (const PositionRow& r : accountPositions(ctx, client)) {
        realised += r.realised();
        today += r.todayGain();
        if (r.market == QLatin1String("FUT")) {
            levInv += r.costOfHolding();
            levProfit += r.unrealised();
        } else {
            cdc += r.marketValue();
            collInv += r.costOfHolding();
            collProfit += r.unrealised();
        }
    }
    const double ledger = ctx.storage.cashBalance(client);
    const double total = realised + collProfit + levProfit;
    // Today's percentage is taken against the value before today's gain: holdings worth 1100 after
    // a gain of 100 have a base of 1000 and show 10.00. The total percentage uses the cost of what
    // is still held. A base of zero is reported as 0.00 instead of being divided by.
    const double todayBase = cdc + realised - today;
    const double totalBase = collInv + levInv;
    const SeedAccount* account = ctx.seed.findAccount(client);
    // Futures add only their unrealised profit to the net worth, not their market value: a ledger
    // of 1000, holdings of 500 and a futures loss of 50 make 1450. The tradable amount is the
    // ledger less the value of pending buys; the drawable amount also takes off pending
    // withdrawals. Both stop at zero, so an overdrawn or fully committed account never shows a
    // negative amount.
    return {
        {QStringLiteral("clientName"), account ? account->title : QString()},
        {QStringLiteral("ledgerBalance"), money(ledger)},
        {QStringLiteral("cdcAmt"), money(cdc)},
        {QStringLiteral("realizedPlAmt"), money(realised)},
        {QStringLiteral("netWorth"), money(ledger + cdc + levProfit)},
        {QStringLiteral("todayProfit"), money(today)},
        {QStringLiteral("totalProfit"), money(total)},
        {QStringLiteral("tradableAmount"),
         money(std::max(0.0, ledger - ctx.engine.pendingBuyValue(client)))},
        {QStringLiteral("drawableAmount"),
         money(std::max(0.0, ledger - ctx.engine.pendingBuyValue(client) -
                                 ctx.storage.pendingWithdrawalTotal(client)))},
        {QStringLiteral("collateralInvestment"), money(collInv)},
        {QStringLiteral("collateralProfit"), money(collProfit)},
        {QStringLiteral("leverageInvestment"), money(levInv)},
        {QStringLiteral("leverageProfit"), money(levProfit)},
        {QStringLiteral("todayProfitPerc"), money(todayBase == 0 ? 0 : today / todayBase * 100)},
        {QStringLiteral("totalProfitPerc"), money(totalBase == 0 ? 0 : total / totalBase * 100)}};
}

// Directory fields the seed does not carry are derived from the account code, so they stay the
// same from run to run.
QJsonArray directoryRow(const SeedUser& owner, const SeedAccount& a, bool ownerIsDealer) {
    // The digits of the code, padded or cut to their last five, form the serial the other details
    // are built on: "AB12" gives "00012", while "1234567" gives "34567". A code without digits
    // gives "00000". Codes that end in the same five digits therefore share the derived details,
    // except for the mail address, which comes from the title.
    const QString digits = QString(a.code).remove(QRegularExpression(QStringLiteral("\\D")));
    const QString serial = digits.rightJustified(5, QLatin1Char('0')).right(5);
    // The whole title, its number included, so that "Dealer client 7" and "Dealer client 8" get
    // addresses of their own; no dot may open or close the name ("... (Joint)").
    QString mail = a.title.toLower();
    // Runs of other characters become one dot, then dots at either end are removed: "Dealer client
    // (Joint)" turns into "dealer.client.joint.", and finally "dealer.client.joint". Doing the
    // removal first would miss the dot left by the closing bracket.
    mail.replace(QRegularExpression(QStringLiteral("[^a-z0-9]+")), QStringLiteral("."));
    mail.remove(QRegularExpression(QStringLiteral("^\\.+|\\.+$")));
    // The order of these cells is relied on twice: the header of "/client/list-detail" names them
    // by position, and clientInfo() reads them by index. For serial "00012" the address is "House
    // 12, Block 2", since toInt() drops the leading zeros and reads the text as decimal.
    return {a.code,
            a.title,
            QString(mail + QStringLiteral("@example.com")),
            QStringLiteral("42101-00%1-%2").arg(serial, serial.right(1)),
            QStringLiteral("0300-00%1").arg(serial),
            ownerIsDealer ? owner.displayName : QStringLiteral("House"),
            QStringLiteral("CDC-%1").arg(serial),
            QStringLiteral("House %1, Block %2, Karachi").arg(serial.toInt()).arg(serial.right(1)),
            serial.toInt() % 3 == 0 ? QStringLiteral("Y") : QStringLiteral("N"),
            QStringLiteral("RAAST%1").arg(serial)};
}

// The profile of one account ("/client/info"), built from the same derived details as the
// client directory so both screens agree; what the seed has no word for has fixed demo values.
QJsonObject clientInfo(const SeedUser& owner, const SeedAccount& a) {
    const QJsonArray d = directoryRow(owner, a, owner.userType == 2);
    // Cell 6 is "CDC-" followed by the serial, so skipping four characters recovers the five
    // digits. A change of that prefix in directoryRow() has to be matched here.
    const QString serial = d.at(6).toString().mid(4);
    const bool joint = a.title.contains(QStringLiteral("Joint"));
    // The flags below vary with this number so that accounts differ, yet each keeps its own
    // values. For 12 the remainders give a lapsed CNIC, "Exempt", "F", filer "Y" and account type
    // "NOR"; for 13 they give a valid CNIC, "Applicable", "M" and filer "N".
    const int n = serial.toInt();
    // The serial is padded to eleven digits so that the account number keeps a fixed length of 24
    // characters. The same text goes into the profile and the bank list, which must name the same
    // account.
    const QString iban = QStringLiteral("PK36VELM00000%1").arg(serial.rightJustified(11, '0'));
    QJsonObject info{
        {QStringLiteral("CLIENT_NAME"), a.title},
        {QStringLiteral("DEALER_CODE"),
         owner.userType == 2 ? owner.userId : QStringLiteral("HOUSE")},
        {QStringLiteral("DEALER_NAME"), d.at(5)},
        {QStringLiteral("CDC_ID"), d.at(6)},
        {QStringLiteral("CNIC_NO"), d.at(3)},
        {QStringLiteral("ADDRESS"), d.at(7)},
        {QStringLiteral("MOBILE_NO"), d.at(4)},
        {QStringLiteral("LAND_LINE_NO"), QJsonValue::Null},
        {QStringLiteral("EMAIL_ADDRESS"), d.at(2)},
        {QStringLiteral("DIVIDEND_MANDATE"), QStringLiteral("Y")},
        {QStringLiteral("FILER_DATE"), QStringLiteral("30-JUN-2027")},
        {QStringLiteral("UKN_NO"), QString(QStringLiteral("UKN") + serial)},
        {QStringLiteral("CDC_STATUS"),
         a.active ? QStringLiteral("ACTIVE") : QStringLiteral("BLOCKED")},
        // Every fourth client's CNIC has lapsed, so the expiry mark has something to show.
        {QStringLiteral("CNIC_EXPIRY"),
         n % 4 == 0 ? QStringLiteral("05-MAR-24") : QStringLiteral("05-MAR-31")},
        {QStringLiteral("ZAKAT_STATUS"),
         n % 2 ? QStringLiteral("Applicable") : QStringLiteral("Exempt")},
        {QStringLiteral("JOINTHOLDER1_NAME"),
         joint ? QString(QStringLiteral("Sana ") + a.title.section(' ', 0, 0)) : QString()},
        {QStringLiteral("JOINTHOLDER1_NIC"),
         joint ? QString(QStringLiteral("42101-99") + serial) : QString()},
        {QStringLiteral("JOINTHOLDER1_NIC_EXPIRY"),
         joint ? QStringLiteral("12-AUG-30") : QString()},
        {QStringLiteral("NOMINEE_NAME"), QString(QStringLiteral("Nominee of ") + a.title)},
        {QStringLiteral("NOMINEE_NIC"), QString(QStringLiteral("42101-88") + serial)},
        {QStringLiteral("NOMINEE_NIC_EXPIRY"), QStringLiteral("01-JAN-32")},
        {QStringLiteral("TRADER_MOBILE_NO"), QStringLiteral("0300-1111111")},
        {QStringLiteral("RDA_FLAG"), n % 5 == 0 ? QStringLiteral("Y") : QStringLiteral("N")},
        {QStringLiteral("SHARIAH_FLAG"), d.at(8)},
        {QStringLiteral("RAAST_IBAN"), d.at(9)},
        {QStringLiteral("CLIENT_GENDER"), n % 2 ? QStringLiteral("M") : QStringLiteral("F")},
        {QStringLiteral("RESIDENT_STATUS"), QStringLiteral("R")},
        {QStringLiteral("FILER_STATUS"), n % 3 == 1 ? QStringLiteral("N") : QStringLiteral("Y")},
        {QStringLiteral("ZAKAT_PRINCIPAL"), n % 2 ? QStringLiteral("N") : QStringLiteral("Y")},
        {QStringLiteral("ACC_TYPE_SAH_NOR"),
         n % 7 == 0 ? QStringLiteral("SKA") : QStringLiteral("NOR")},
        {QStringLiteral("BANK_ACC_NO"), iban},
        {QStringLiteral("BANK_NAME"), QStringLiteral("Velmora Demo Bank")}};
    const QJsonArray banks{
        QJsonObject{{QStringLiteral("BANK_ACC_NO"), iban},
                    {QStringLiteral("BANK_NAME"), QStringLiteral("Velmora Demo Bank")},
                    {QStringLiteral("BANK_AC_TITLE"), a.title}}};
    return {{QStringLiteral("info"), info}, {QStringLiteral("bankDetail"), banks}};
}

// The lots of one item: the depository holding ("CDC") as one lot at its average cost, or the
// open futures position ("OPEN"); leverage is not simulated, so a ready-market item has no open
// lots.
ApiReply tradeItemReport(SandboxContext& ctx, const QString& client, const QString& type,
                         const QString& item) {
    // Rows carry the exchange's current date, not the day on which the lot was bought.
    const QString date = QDateTime::currentDateTimeUtc()
                             .toTimeZone(QTimeZone(QByteArrayLiteral("Asia/Karachi")))
                             .date()
                             .toString(QStringLiteral("yyyy-MM-dd"));
    QList<QJsonArray> data;
    QJsonObject body;
    // "OPEN" selects futures and any other type selects the remaining markets; the route lets only
    // "CDC" and "OPEN" through. Closed positions are skipped, so they leave no lot of zero shares.
    const bool open = type == QLatin1String("OPEN");
    for (const Position& p : ctx.storage.positions(client)) {
        if (p.symbol != item || p.quantity == 0)
            continue;
        const bool futures = p.market == QLatin1String("FUT");
        if (open != futures)
            continue;
        data.append(QJsonArray{p.market, date, QString::number(p.quantity), money(p.averagePrice),
                               money(p.averagePrice * double(p.quantity))});
    }
    // The wide heading is for an item that has no futures listing and no open position. A listed
    // contract the account does not hold takes the other branch and returns the short heading with
    // no rows, so a reader has to go by the headings and not assume one fixed layout.
    if (open && data.isEmpty() && ctx.market.indexOf(QStringLiteral("FUT"), item) < 0)
        body = table(
            {QStringLiteral("Market"), QStringLiteral("InitialDate"), QStringLiteral("OpenRate"),
             QStringLiteral("Quantity"), QStringLiteral("Premium%"), QStringLiteral("PremiumRate"),
             QStringLiteral("Days"), QStringLiteral("Markup"), QStringLiteral("InvestmentAmount"),
             QStringLiteral("MtmAmount"), QStringLiteral("ReleaseAmount"),
             QStringLiteral("AvgRate"), QStringLiteral("InitialRate"), QStringLiteral("FPR")},
            {});
    else
        body = table({QStringLiteral("Market"), QStringLiteral("Date"), QStringLiteral("Quantity"),
                      open ? QStringLiteral("Price") : QStringLiteral("CostPrice"),
                      open ? QStringLiteral("Value") : QStringLiteral("InvestmentValue")},
                     data);
    body.insert(QStringLiteral("market"), open ? QStringLiteral("FUT") : QStringLiteral("REG"));
    return okReply(body);
}

// The item's orders of the day: executed ("E") as today's fills summed by side at their average
// price, pending ("O") as the working orders with what is left of them.
ApiReply exposureDetail(SandboxContext& ctx, const QString& client, const QString& mode,
                        const QString& market, const QString& symbol) {
    QList<QJsonArray> data;
    // A symbol both bought and sold today gives two rows, one for each side. For example, 50
    // bought for 650 and 30 sold for 360 appear as BUY 50 at 13.00 and SELL 30 at 12.00.
    if (mode == QLatin1String("E")) {
        for (const DayTrades& t : ctx.storage.tradesSince(client, todayStartUtc())) {
            if (t.symbol != symbol || t.market != market)
                continue;
            if (t.boughtQty > 0)
                data.append(QJsonArray{t.market, QStringLiteral("BUY"),
                                       QString::number(t.boughtQty),
                                       rate(t.boughtValue, t.boughtQty)});
            if (t.soldQty > 0)
                data.append(QJsonArray{t.market, QStringLiteral("SELL"), QString::number(t.soldQty),
                                       rate(t.soldValue, t.soldQty)});
        }
    } else {
        // A partly filled order counts only with its remainder: 500 ordered and 200 filled shows
        // 300 at the order's own price. Unlike the executed rows, orders are listed one by one and
        // not summed.
        for (const Order& o : ctx.storage.ordersOfClients({client}))
            if (o.isWorking() && o.remaining() > 0 && o.symbol == symbol && o.market == market)
                data.append(QJsonArray{o.market, o.houseSide, QString::number(o.remaining()),
                                       money(o.price)});
    }
    return okReply(table({QStringLiteral("market_code"), QStringLiteral("nature_code"),
                          QStringLiteral("volume"), QStringLiteral("price")},
                         data));
}

// One row of "/client/risk-summary" for an account the user manages: the figures of the
// account's own summary, so the two screens always agree.
QJsonArray riskSummaryRow(SandboxContext& ctx, const SeedUser* manager, const QString& client,
                          double& accountPercent) {
    const QJsonObject s = accountSummary(ctx, client);
    // Reads a figure back from the summary's text, so the percentages below are worked out from
    // amounts already rounded to two decimals, the same ones the account's own screen shows.
    const auto number = [&s](const char* key) {
        return s.value(QLatin1String(key)).toString().toDouble();
    };
    const double netWorth = number("netWorth");
    const double holdings = number("cdcAmt") + number("leverageInvestment");
    qint64 openQty = 0;
    for (const PositionRow& r : accountPositions(ctx, client))
        if (r.market == QLatin1String("FUT"))
            openQty += std::abs(r.currentQty());
    // How far the account's net worth covers what it holds; 100 with nothing held.
    accountPercent = holdings == 0 ? 100 : std::round(netWorth / holdings * 10000) / 100;
    // Multiplying by 10000, rounding and dividing by 100 keeps two decimals of a percentage: 1 / 3
    // becomes 33.33. A net worth of zero gives 0 here, while an account with no holdings was given
    // 100 above. The caller receives accountPercent as a number because it filters on it.
    const double levPercent =
        netWorth == 0 ? 0 : std::round(number("leverageInvestment") / netWorth * 10000) / 100;
    // The manager may be null, so it is tested before its type is read. The agent cells stay empty
    // unless the manager is a dealer, and the dealer filter of "/client/risk-summary" compares
    // against the first of them.
    const bool dealer = manager && manager->userType == 2;
    const SeedAccount* account = ctx.seed.findAccount(client);
    return {client,
            account ? account->title : QString(),
            dealer ? manager->userId : QString(),
            dealer ? manager->displayName : QString(),
            money(ctx.storage.cashBalance(client)),
            money(netWorth),
            s.value(QStringLiteral("tradableAmount")).toString(),
            money(levPercent),
            QString::number(openQty),
            money(accountPercent)};
}

// A futures contract ("OGDC-JAN") trades until the last Friday of its month, the next such
// month from `today` on.
std::optional<QDate> lastTradingDate(const QString& symbol, const QDate& today) {
    static const QStringList months = {
        QStringLiteral("JAN"), QStringLiteral("FEB"), QStringLiteral("MAR"), QStringLiteral("APR"),
        QStringLiteral("MAY"), QStringLiteral("JUN"), QStringLiteral("JUL"), QStringLiteral("AUG"),
        QStringLiteral("SEP"), QStringLiteral("OCT"), QStringLiteral("NOV"), QStringLiteral("DEC")};
    const int dash = int(symbol.lastIndexOf(QLatin1Char('-')));
    // indexOf() gives -1 for an unknown name, which the added 1 turns into month 0. That and a
    // missing dash are refused before a date is built. The last dash is used, so a symbol with
    // dashes of its own still ends in its month.
    const int month = int(months.indexOf(symbol.mid(dash + 1).toUpper())) + 1;
    if (dash < 0 || month == 0)
        return std::nullopt;
    // The second round covers a month that has passed: in February a "-JAN" contract means next
    // January. It also covers the current month once its last Friday is over. On that Friday
    // itself the contract still counts, because the comparison includes today.
    for (int year = today.year(); year <= today.year() + 1; ++year) {
        QDate d(year, month, QDate(year, month, 1).daysInMonth());
        // Steps back from the end of the month: if the 31st is a Sunday, the result is Friday the
        // 29th. It takes at most six steps.
        while (d.dayOfWeek() != Qt::Friday)
            d = d.addDays(-1);
        if (d >= today)
            return d;
    }
    return std::nullopt;
}

QDate exchangeToday() {
    return QDateTime::currentDateTimeUtc()
        .toTimeZone(QTimeZone(QByteArrayLiteral("Asia/Karachi")))
        .date();
}

// The insights reports of one account, from the seed's ledger and today's own trades. Funds
// in/out are the ledger's deposits and withdrawals by year; trading history is the cost of the
// seed holdings (last year's buys) and today's traded volume and value; the capital gains follow
// the ledger's months (a twentieth of each movement, taxed at 15 %), with today's realised
// profit in the current month. Leverage is not simulated, so markup is zero.
QJsonObject insightsTable(const QStringList& header, const QList<QJsonArray>& rows) {
    return table(header, rows);
}

// Chooses the report by name; a name that matches none of the three tests ends up in the capital
// gains part. An account missing from the seed skips the ledger and holdings, but today's trades
// are still read from storage.
ApiReply insightsReport(SandboxContext& ctx, const QString& client, const QString& report) {
    const SeedAccount* account = ctx.seed.findAccount(client);
    const QDate today = exchangeToday();
    if (report == QLatin1String("funds")) {
        // The map keeps the years in ascending order and starts a new year with both sums at zero.
        // An amount of zero or more goes to deposits and a negative one to withdrawals, stored
        // without its sign, so -20000 appears as 20000.00 in the last column.
        QMap<int, QPair<double, double>> years;
        if (account)
            for (const SeedLedgerEntry& e : account->ledger) {
                const int y = QDate::fromString(e.date, Qt::ISODate).year();
                (e.amount >= 0 ? years[y].first : years[y].second) += std::abs(e.amount);
            }
        QList<QJsonArray> rows;
        for (auto it = years.cbegin(); it != years.cend(); ++it)
            rows.append(
                {QString::number(it.key()), money(it.value().first), money(it.value().second)});
        return okReply(insightsTable(
            {QStringLiteral("Year"), QStringLiteral("Deposits"), QStringLiteral("Withdrawals")},
            rows));
    }
    if (report == QLatin1String("traded")) {
        qint64 lastQty = 0;
        double lastValue = 0;
        if (account)
            for (const SeedHolding& h : account->holdings) {
                // Signs are dropped so that a short holding adds to the traded volume and value
                // instead of reducing them.
                lastQty += std::abs(h.quantity);
                lastValue += std::abs(double(h.quantity) * h.averagePrice);
            }
        qint64 qty = 0;
        double value = 0;
        for (const DayTrades& t : ctx.storage.tradesSince(client, todayStartUtc())) {
            qty += t.boughtQty + t.soldQty;
            value += t.boughtValue + t.soldValue;
        }
        return okReply(insightsTable(
            {QStringLiteral("Year"), QStringLiteral("Volume"), QStringLiteral("Value")},
            {{QString::number(today.year() - 1), QString::number(lastQty), money(lastValue)},
             {QString::number(today.year()), QString::number(qty), money(value)}}));
    }
    if (report == QLatin1String("markup"))
        return okReply(insightsTable({QStringLiteral("Year"), QStringLiteral("Markup")},
                                     {{QString::number(today.year() - 1), money(0)},
                                      {QString::number(today.year()), money(0)}}));
    // CGT: month by month, then the years.
    static const char* const months[12] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                           "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    // Keyed by year first and month second, so walking the map yields the months in calendar order
    // across years. Several entries of one month add up in one row.
    QMap<QPair<int, int>, double> monthly;
    if (account)
        for (const SeedLedgerEntry& e : account->ledger) {
            const QDate d = QDate::fromString(e.date, Qt::ISODate);
            // A deposit of 100000 becomes a gain of 5000 with 750.00 tax, and a withdrawal of
            // 20000 a loss of 1000 with -150.00, shown as a refund.
            monthly[{d.year(), d.month()}] += e.amount / 20;
        }
    double realised = 0;
    for (const PositionRow& r : accountPositions(ctx, client))
        realised += r.realised();
    // Without this test the lookup would create an entry for the current month, and an account
    // with nothing realised would show an extra row of zeros.
    if (realised != 0)
        monthly[{today.year(), today.month()}] += realised;
    QList<QJsonArray> monthRows;
    QMap<int, double> yearly;
    for (auto it = monthly.cbegin(); it != monthly.cend(); ++it) {
        // Months count from 1 and the array from 0. The yearly sums add the unrounded monthly
        // values, so they may differ by a cent from adding up the printed rows.
        monthRows.append({QLatin1String(months[it.key().second - 1]),
                          QString::number(it.key().first), money(it.value()),
                          money(it.value() * 0.15)});
        yearly[it.key().first] += it.value();
    }
    QList<QJsonArray> yearRows;
    for (auto it = yearly.cbegin(); it != yearly.cend(); ++it)
        yearRows.append({QString::number(it.key()), money(it.value()), money(it.value() * 0.15)});
    QJsonObject body;
    body.insert(QStringLiteral("monthWise"),
                insightsTable({QStringLiteral("Month"), QStringLiteral("Year"),
                               QStringLiteral("Gain/(Loss)"), QStringLiteral("Tax_Paid/(Refund)")},
                              monthRows));
    body.insert(QStringLiteral("yearWise"),
                insightsTable({QStringLiteral("Year"), QStringLiteral("Gain/(Loss)"),
                               QStringLiteral("Tax_Paid/(Refund)")},
                              yearRows));
    return okReply(body);
}

} // namespace

void registerPortfolioRoutes(ApiServer& api, SandboxContext& ctx) {
    // The handler runs long after this function has returned, so it keeps a reference to the
    // context rather than to a local. Later account routes follow the same order: check the
    // account first, then the other parameters.
    api.addPrivate(QStringLiteral("GET"), QStringLiteral("/client/position"),
                   [&ctx](const ApiRequest& req) {
                       const QString client =
                           ownAccount(req, ctx, req.queryValue(QStringLiteral("clientCode")));
                       if (client.isEmpty())
                           return accountRefused();
                       return okReply({{QStringLiteral("data"), accountSummary(ctx, client)}});
                   });
    // One handler body serves both paths. The flag is captured by value because the loop variable
    // is gone by the time a request arrives.
    for (const bool futures : {true, false})
        api.addPrivate(QStringLiteral("GET"),
                       futures ? QStringLiteral("/reports/portfolio-open-position")
                               : QStringLiteral("/reports/portfolio-collateral"),
                       [&ctx, futures](const ApiRequest& req) {
                           const QString client =
                               ownAccount(req, ctx, req.queryValue(QStringLiteral("clientCode")));
                           if (client.isEmpty())
                               return accountRefused();
                           return positionReport(ctx, client, futures);
                       });

    api.addPrivate(
        QStringLiteral("GET"), QStringLiteral("/reports/asset-detail-perc"),
        [&ctx](const ApiRequest& req) {
            const QString client =
                ownAccount(req, ctx, req.queryValue(QStringLiteral("clientCode")));
            if (client.isEmpty())
                return accountRefused();
            const QString market = req.queryValue(QStringLiteral("mktType")).trimmed().toUpper();
            if (market != QLatin1String("REG") && market != QLatin1String("FUT") &&
                market != QLatin1String("LEV"))
                return failReply(QStringLiteral("mktType must be REG, FUT or LEV"), 400);
            // The margin-trading book: the sandbox finances half of every regular holding of
            // at least kMarginLot shares, so "LEV" has rows wherever the account holds some.
            constexpr qint64 kMarginLot = 100;
            constexpr double kMarginShare = 0.5;
            const bool leverage = market == QLatin1String("LEV");
            struct Held {
                QString symbol;
                double investment, value, gain;
            };
            QList<Held> held;
            double totalValue = 0;
            for (const PositionRow& r : accountPositions(ctx, client)) {
                if (r.currentQty() == 0)
                    continue;
                // "LEV" is worked out from the regular holdings: 150 shares that cost 1650 and are
                // worth 2100 appear with 825.00 invested, a value of 1050.00 and a gain of 225.00.
                // A holding of 99 shares is left out. Other requests take the rows of their own
                // market at full size.
                if (leverage && r.market == QLatin1String("REG") &&
                    std::abs(r.currentQty()) >= kMarginLot)
                    held.append({r.symbol, r.costOfHolding() * kMarginShare,
                                 r.marketValue() * kMarginShare, r.unrealised() * kMarginShare});
                else if (!leverage && r.market == market)
                    held.append({r.symbol, r.costOfHolding(), r.marketValue(), r.unrealised()});
                else
                    continue;
                // The branch above that keeps nothing must leave the round early, since last()
                // here needs the row just added. The sum ignores signs, so values of 300 and -100
                // make 400 and give shares of 75.00 and 25.00. The percentages need the complete
                // sum, hence the second loop.
                totalValue += std::abs(held.last().value);
            }
            QList<QJsonArray> data;
            for (const Held& h : held)
                data.append(
                    QJsonArray{h.symbol, market, money(h.investment), money(h.value), money(h.gain),
                               money(totalValue == 0 ? 0 : std::abs(h.value) / totalValue * 100)});
            return okReply(table({QStringLiteral("Symbol"), QStringLiteral("Market"),
                                  QStringLiteral("InvestmentValue"), QStringLiteral("MarketValue"),
                                  QStringLiteral("GainLoss"), QStringLiteral("Percentage")},
                                 data));
        });

    api.addPrivate(
        QStringLiteral("GET"), QStringLiteral("/reports/trade-item"),
        [&ctx](const ApiRequest& req) {
            const QString client =
                ownAccount(req, ctx, req.queryValue(QStringLiteral("clientCode")));
            if (client.isEmpty())
                return accountRefused();
            const QString type = req.queryValue(QStringLiteral("type")).trimmed().toUpper();
            if (type != QLatin1String("CDC") && type != QLatin1String("OPEN"))
                return failReply(QStringLiteral("type must be CDC or OPEN"), 400);
            // The item is brought to upper case because tradeItemReport() compares it with the
            // stored symbol exactly; without that, a lower-case request would find nothing.
            return tradeItemReport(ctx, client, type,
                                   req.queryValue(QStringLiteral("item")).trimmed().toUpper());
        });
    api.addPrivate(
        QStringLiteral("GET"), QStringLiteral("/client/exposure-detail"),
        [&ctx](const ApiRequest& req) {
            const QString client =
                ownAccount(req, ctx, req.queryValue(QStringLiteral("clientCode")));
            if (client.isEmpty())
                return accountRefused();
            const QString mode = req.queryValue(QStringLiteral("mode")).trimmed().toUpper();
            const QString market = req.queryValue(QStringLiteral("mktType")).trimmed().toUpper();
            // exposureDetail() treats a mode other than "E" as pending orders, so this check is
            // what keeps a mistyped mode from being answered with the wrong list.
            if ((mode != QLatin1String("E") && mode != QLatin1String("O")) ||
                (market != QLatin1String("REG") && market != QLatin1String("FUT")))
                return failReply(QStringLiteral("mode must be E or O, mktType REG or FUT"), 400);
            return exposureDetail(ctx, client, mode, market,
                                  req.queryValue(QStringLiteral("symbol")).trimmed().toUpper());
        });

    api.addPrivate(QStringLiteral("GET"), QStringLiteral("/client/list-detail"),
                   [&ctx](const ApiRequest& req) {
                       QList<QJsonArray> data;
                       // A user the seed does not know gets the table with its headings and no
                       // rows, not an error.
                       if (const SeedUser* u = ctx.seed.findUser(req.userId))
                           for (const SeedAccount& a : u->accounts)
                               data.append(directoryRow(*u, a, u->userType == 2));
                       return okReply(
                           table({QStringLiteral("Client_Code"), QStringLiteral("Client_Name"),
                                  QStringLiteral("Email"), QStringLiteral("CNIC_no"),
                                  QStringLiteral("Mobile_no"), QStringLiteral("Dealer_Name"),
                                  QStringLiteral("Cdc_id"), QStringLiteral("Address"),
                                  QStringLiteral("sharia_Status"), QStringLiteral("Raast_Id")},
                                 data));
                   });

    // The four insights reports of an account the user owns or manages.
    const QList<QPair<QString, QString>> reports = {
        {QStringLiteral("/reports/client-cgt"), QStringLiteral("cgt")},
        {QStringLiteral("/reports/client-traded"), QStringLiteral("traded")},
        {QStringLiteral("/reports/client-markup"), QStringLiteral("markup")},
        {QStringLiteral("/reports/payment-receive-voucher"), QStringLiteral("funds")}};
    for (const auto& [path, report] : reports)
        api.addPrivate(QStringLiteral("GET"), path, [&ctx, report](const ApiRequest& req) {
            const QString client =
                ownAccount(req, ctx, req.queryValue(QStringLiteral("clientCode")));
            if (client.isEmpty())
                return accountRefused();
            return insightsReport(ctx, client, report);
        });

    // The profile of an account the user owns or manages; any other code is refused.
    api.addPrivate(QStringLiteral("GET"), QStringLiteral("/client/info"),
                   [&ctx](const ApiRequest& req) {
                       const QString client =
                           ownAccount(req, ctx, req.queryValue(QStringLiteral("clientCode")));
                       const SeedUser* owner = ctx.seed.ownerOfAccount(client);
                       const SeedAccount* account = ctx.seed.findAccount(client);
                       // Both pointers are tested before clientInfo() receives them as references.
                       // An empty code is refused too, whatever the two lookups returned for it.
                       if (client.isEmpty() || !owner || !account)
                           return accountRefused();
                       return okReply({{QStringLiteral("data"), clientInfo(*owner, *account)}});
                   });

    api.addPrivate(
        QStringLiteral("GET"), QStringLiteral("/client/risk-summary"),
        [&ctx](const ApiRequest& req) {
            const QString only = req.queryValue(QStringLiteral("clientCode")).trimmed().toUpper();
            const QString dealer = req.queryValue(QStringLiteral("dealerCode")).trimmed().toUpper();
            const QString percentText = req.queryValue(QStringLiteral("accountPercent")).trimmed();
            bool percentOk = true;
            // Without the parameter the conversion is skipped and percentOk stays true. The limit
            // is 0 both then and for a given "0", so the filter below tests the text and not the
            // number.
            const double atMost = percentText.isEmpty() ? 0 : percentText.toDouble(&percentOk);
            if (!percentOk)
                return failReply(QStringLiteral("accountPercent must be a number"), 400);
            const SeedUser* manager = ctx.seed.findUser(req.userId);
            QList<QJsonArray> data;
            // Starts from the user's own accounts, so a clientCode belonging to someone else leads
            // to an empty table instead of a refusal. The code filter comes before the row is
            // built, which saves the work for accounts that are not wanted; the other two filters
            // need the finished row.
            for (const QString& client : ctx.engine.accountsOf(req.userId)) {
                if (!only.isEmpty() && client != only)
                    continue;
                double accountPercent = 0;
                const QJsonArray row = riskSummaryRow(ctx, manager, client, accountPercent);
                if (!dealer.isEmpty() && row.at(2).toString().toUpper() != dealer)
                    continue;
                // The filter asks for the accounts covered at most this well.
                if (!percentText.isEmpty() && accountPercent > atMost)
                    continue;
                data.append(row);
            }
            return okReply(table({QStringLiteral("client_code"), QStringLiteral("party_name"),
                                  QStringLiteral("agent_code"), QStringLiteral("agent_name"),
                                  QStringLiteral("ledger_bal"), QStringLiteral("net_worth"),
                                  QStringLiteral("total_cash"), QStringLiteral("lev_per"),
                                  QStringLiteral("open_pos"), QStringLiteral("acc_per")},
                                 data));
        });

    api.addPrivate(
        QStringLiteral("GET"), QStringLiteral("/exchange/item-fut-expire"),
        [&ctx](const ApiRequest& req) {
            bool ok = false;
            const int days = req.queryValue(QStringLiteral("numberOfDays")).trimmed().toInt(&ok);
            // Missing or non-numeric text fails the conversion and is refused here. Zero is
            // allowed and asks for the contracts whose last trading day is today.
            if (!ok || days < 0)
                return failReply(QStringLiteral("numberOfDays must be a whole number"), 400);
            const QDate today = exchangeToday();
            QList<QJsonArray> data;
            for (const QString& client : ctx.engine.accountsOf(req.userId)) {
                for (const PositionRow& r : accountPositions(ctx, client)) {
                    if (r.market != QLatin1String("FUT") || r.currentQty() == 0)
                        continue;
                    const std::optional<QDate> last = lastTradingDate(r.symbol, today);
                    // Symbols that do not end in a month are passed over. The limit is inclusive:
                    // with 7 days asked for, a contract ending in exactly 7 days is listed.
                    if (!last || today.daysTo(*last) > days)
                        continue;
                    // The quantities are yesterday's position, today's net trades, and the current
                    // position twice: 500 held, 200 bought and 300 sold give 500, -100, 400 and
                    // 400. The days left go out as a number, the other cells as text.
                    data.append(QJsonArray{
                        client, r.symbol, int(today.daysTo(*last)),
                        last->toString(QStringLiteral("dd-MMM-yyyy")),
                        QString::number(r.previousQty), QString::number(r.buyQty - r.sellQty),
                        QString::number(r.currentQty()), QString::number(r.currentQty())});
                }
            }
            return okReply(
                table({QStringLiteral("client_code"), QStringLiteral("item_symbol"),
                       QStringLiteral("expiry_days"), QStringLiteral("last_trading_date"),
                       QStringLiteral("cdc_qty"), QStringLiteral("open_pos_qty"),
                       QStringLiteral("cur_qty"), QStringLiteral("net_qty")},
                      data));
        });
}

} // namespace sandbox
