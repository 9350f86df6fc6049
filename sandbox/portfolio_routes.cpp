#include "sandbox/api_server.h"
#include "sandbox/market_simulator.h"
#include "sandbox/order_engine.h"
#include "sandbox/sandbox_context.h"
#include "sandbox/seed_data.h"
#include "sandbox/storage.h"

#include <QDateTime>
#include <QJsonArray>
#include <QRegularExpression>
#include <QTimeZone>

namespace sandbox {

namespace {

QString money(double v) {
    return QString::number(v, 'f', 2);
}

// One position of an account as the position reports show it: yesterday's holding (P, I) and
// today's executions (BQ, BA, SQ, SA), all taken from the sandbox's own storage.
struct PositionRow {
    QString market, symbol;
    qint64 previousQty = 0;
    double investment = 0;
    qint64 buyQty = 0, sellQty = 0;
    double buyAmt = 0, sellAmt = 0;
    double last = 0, close = 0;
    qint64 pendingBuyQty = 0, pendingSellQty = 0;
    double pendingBuyValue = 0, pendingSellValue = 0;

    qint64 currentQty() const { return previousQty + buyQty - sellQty; }
    double avgStart() const { return previousQty == 0 ? 0 : investment / double(previousQty); }
    double avgEnd() const {
        if (previousQty >= 0 && buyQty >= 0)
            return previousQty + buyQty == 0 ? 0
                                             : (investment + buyAmt) / double(previousQty + buyQty);
        return avgStart();
    }
    double realised() const {
        if (sellQty > 0)
            return (sellAmt / double(sellQty) - avgEnd()) * double(sellQty);
        if (previousQty < 0 && buyQty > 0)
            return (avgStart() - buyAmt / double(buyQty)) * double(buyQty);
        return 0;
    }
    double unrealised() const { return (last - avgEnd()) * double(currentQty()); }
    double todayGain() const {
        return realised() + unrealised() - (close - avgStart()) * double(previousQty);
    }
    double marketValue() const { return last * double(currentQty()); }
    double costOfHolding() const { return avgEnd() * double(currentQty()); }
};

// The trading day is the exchange's (Asia/Karachi); order steps are stamped in UTC.
QString todayStartUtc() {
    const QTimeZone exchange(QByteArrayLiteral("Asia/Karachi"));
    const QDate today = QDateTime::currentDateTimeUtc().toTimeZone(exchange).date();
    return QDateTime(today, QTime(0, 0), exchange)
        .toUTC()
        .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
}

QList<PositionRow> accountPositions(SandboxContext& ctx, const QString& client) {
    QList<PositionRow> rows;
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
        if (!at.contains(key)) {
            PositionRow r;
            r.market = t.market;
            r.symbol = t.symbol;
            at.insert(key, int(rows.size()));
            rows.append(r);
        }
        PositionRow& r = rows[at.value(key)];
        // The stored quantity already holds today's fills: take them out again for yesterday's.
        const double avgNow = r.previousQty == 0 ? 0 : r.investment / double(r.previousQty);
        const qint64 now = r.previousQty;
        r.buyQty = t.boughtQty;
        r.buyAmt = t.boughtValue;
        r.sellQty = t.soldQty;
        r.sellAmt = t.soldValue;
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
        if (r.previousQty == 0 && r.buyQty == 0 && r.sellQty == 0)
            continue; // closed before today
        const int s = ctx.market.indexOf(r.market, r.symbol);
        if (s >= 0) {
            r.last = ctx.market.symbols()[s].last;
            r.close = ctx.market.symbols()[s].seed.previousClose;
        }
        ctx.engine.pendingOf(client, r.market, r.symbol, true, r.pendingBuyQty, r.pendingBuyValue);
        ctx.engine.pendingOf(client, r.market, r.symbol, false, r.pendingSellQty,
                             r.pendingSellValue);
        out.append(r);
    }
    return out;
}

QString rate(double value, qint64 qty) {
    return money(qty == 0 ? 0 : value / double(qty));
}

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
    const double todayBase = cdc + realised - today;
    const double totalBase = collInv + levInv;
    const SeedAccount* account = ctx.seed.findAccount(client);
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
    const QString digits = QString(a.code).remove(QRegularExpression(QStringLiteral("\\D")));
    const QString serial = digits.rightJustified(5, QLatin1Char('0')).right(5);
    // The whole title, its number included, so that "Dealer client 7" and "Dealer client 8" get
    // addresses of their own; no dot may open or close the name ("... (Joint)").
    QString mail = a.title.toLower();
    mail.replace(QRegularExpression(QStringLiteral("[^a-z0-9]+")), QStringLiteral("."));
    mail.remove(QRegularExpression(QStringLiteral("^\\.+|\\.+$")));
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

// The lots of one item: the depository holding ("CDC") as one lot at its average cost, or the
// open futures position ("OPEN"); leverage is not simulated, so a ready-market item has no open
// lots.
ApiReply tradeItemReport(SandboxContext& ctx, const QString& client, const QString& type,
                         const QString& item) {
    const QString date = QDateTime::currentDateTimeUtc()
                             .toTimeZone(QTimeZone(QByteArrayLiteral("Asia/Karachi")))
                             .date()
                             .toString(QStringLiteral("yyyy-MM-dd"));
    QList<QJsonArray> data;
    QJsonObject body;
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
        for (const Order& o : ctx.storage.ordersOfClients({client}))
            if (o.isWorking() && o.remaining() > 0 && o.symbol == symbol && o.market == market)
                data.append(QJsonArray{o.market, o.houseSide, QString::number(o.remaining()),
                                       money(o.price)});
    }
    return okReply(table({QStringLiteral("market_code"), QStringLiteral("nature_code"),
                          QStringLiteral("volume"), QStringLiteral("price")},
                         data));
}

} // namespace

void registerPortfolioRoutes(ApiServer& api, SandboxContext& ctx) {
    api.addPrivate(QStringLiteral("GET"), QStringLiteral("/client/position"),
                   [&ctx](const ApiRequest& req) {
                       const QString client =
                           ownAccount(req, ctx, req.queryValue(QStringLiteral("clientCode")));
                       if (client.isEmpty())
                           return accountRefused();
                       return okReply({{QStringLiteral("data"), accountSummary(ctx, client)}});
                   });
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
            QList<PositionRow> held;
            double totalValue = 0;
            // Leverage positions are not simulated, so "LEV" has no rows.
            for (const PositionRow& r : accountPositions(ctx, client))
                if (r.market == market && r.currentQty() != 0) {
                    held.append(r);
                    totalValue += std::abs(r.marketValue());
                }
            QList<QJsonArray> data;
            for (const PositionRow& r : held)
                data.append(QJsonArray{
                    r.symbol, r.market, money(r.costOfHolding()), money(r.marketValue()),
                    money(r.unrealised()),
                    money(totalValue == 0 ? 0 : std::abs(r.marketValue()) / totalValue * 100)});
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
            if ((mode != QLatin1String("E") && mode != QLatin1String("O")) ||
                (market != QLatin1String("REG") && market != QLatin1String("FUT")))
                return failReply(QStringLiteral("mode must be E or O, mktType REG or FUT"), 400);
            return exposureDetail(ctx, client, mode, market,
                                  req.queryValue(QStringLiteral("symbol")).trimmed().toUpper());
        });

    api.addPrivate(QStringLiteral("GET"), QStringLiteral("/client/list-detail"),
                   [&ctx](const ApiRequest& req) {
                       QList<QJsonArray> data;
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
}

} // namespace sandbox
