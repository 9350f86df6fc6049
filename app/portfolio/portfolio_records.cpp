/*
 * Turns the JSON replies for the account summary, the position reports and the asset allocation
 * into records, and computes the profit figures of a position. The response parsers read the
 * envelope's flag and message and pass the payload to a data or row parser. Position arithmetic
 * has two stages: parsePortfolioPositionRow derives averages, quantities and realised profit
 * without a live price, then PricedPosition combines them with one price. The second stage trusts
 * the derived fields and never recomputes them, so an entity filled by hand must have them set.
 */
#include "app/portfolio/portfolio_records.h"

#include "app/core/format/number_format.h"
#include "app/portfolio/reply_fields.h"

namespace app::portfolio {

namespace {

// These fallbacks repeat the default member values of the records: two decimals for position rows,
// one for the summary and allocation. Change both places together.
const QString kZero2 = QStringLiteral("0.00");
const QString kZero1 = QStringLiteral("0.0");

// A summary figure: absent counts as 0, a present text must be a plain decimal number.
double summaryNumber(const QJsonObject& data, const QString& key) {
    const QJsonValue v = data.value(key);
    if (v.isUndefined() || v.isNull())
        return 0;
    // A JSON number such as 12.5 is refused here too, since figures are expected as text; the
    // exception carries the key so the log can tell which field was bad.
    if (!v.isString())
        throw ReplyFormatError(QStringLiteral("\"%1\" is not a text").arg(key));
    const auto d = core::parseDecimalStrict(v.toString());
    if (!d)
        throw ReplyFormatError(QStringLiteral("\"%1\" is not a number").arg(key));
    return *d;
}

// A report figure: not a number counts as 0 and never fails.
double rowNumber(const QString& text) {
    // Unlike summaryNumber, an unreadable figure such as "abc" becomes 0, so one odd cell does not
    // cost the user the whole position list.
    return core::parseDecimalStrict(text).value_or(0.0);
}

// A zero divisor gives 0 instead of infinity or NaN, so an empty position or account shows a zero
// average or percentage.
double ratio(double a, double b) {
    return b == 0 ? 0 : a / b;
}

} // namespace

AccountSummary parseAccountSummary(const QJsonObject& d) {
    using reply::text;
    AccountSummary s;
    s.clientName = text(d, QStringLiteral("clientName"));
    s.ledgerBalance = text(d, QStringLiteral("ledgerBalance"), kZero1);
    s.cdcAmt = text(d, QStringLiteral("cdcAmt"), kZero1);
    s.realizedPlAmt = text(d, QStringLiteral("realizedPlAmt"), kZero1);
    s.netWorth = text(d, QStringLiteral("netWorth"), kZero1);
    s.todayProfit = text(d, QStringLiteral("todayProfit"), kZero1);
    s.totalProfit = text(d, QStringLiteral("totalProfit"), kZero1);
    s.tradableAmount = text(d, QStringLiteral("tradableAmount"), kZero1);
    s.drawableAmount = text(d, QStringLiteral("drawableAmount"), kZero1);
    s.collateralInvestment = text(d, QStringLiteral("collateralInvestment"), kZero1);
    s.collateralProfit = text(d, QStringLiteral("collateralProfit"), kZero1);
    s.leverageInvestment = text(d, QStringLiteral("leverageInvestment"), kZero1);
    s.leverageProfit = text(d, QStringLiteral("leverageProfit"), kZero1);
    // These two values are read but not kept; the ratios stored in the record are computed below
    // from the amounts.
    text(d, QStringLiteral("todayProfitPerc"));
    text(d, QStringLiteral("totalProfitPerc"));

    // The six figures behind the ratios go through the strict parser, so one that is not numeric
    // throws and the half-filled record is dropped.
    const double cdc = summaryNumber(d, QStringLiteral("cdcAmt"));
    const double realised = summaryNumber(d, QStringLiteral("realizedPlAmt"));
    const double today = summaryNumber(d, QStringLiteral("todayProfit"));
    const double collateral = summaryNumber(d, QStringLiteral("collateralInvestment"));
    const double leverage = summaryNumber(d, QStringLiteral("leverageInvestment"));
    const double total = summaryNumber(d, QStringLiteral("totalProfit"));
    // Today's profit is taken out of the divisor to get the value before it was earned: with cdc
    // 1000, realised 50 and today 50 the ratio is 50 / 1000 = 0.05, a fraction and not 5.
    s.todayProfitRatio = ratio(today, cdc + realised - today);
    s.totalProfitRatio = ratio(total, collateral + leverage);
    return s;
}

AccountSummaryResponse parseAccountSummaryResponse(const QJsonObject& r) {
    AccountSummaryResponse out;
    out.success = reply::requiredBool(r, QStringLiteral("success"));
    // Without a data object the summary keeps its "0.0" defaults, so callers should look at
    // success before trusting the zeros.
    if (auto data = reply::optObject(r, QStringLiteral("data")))
        out.data = parseAccountSummary(*data);
    out.msg = reply::envelopeMsg(r);
    return out;
}

PortfolioOpenPositionEntity parsePortfolioPositionRow(const QJsonObject& row,
                                                      const ShariaLookup& sharia) {
    using reply::text;
    PortfolioOpenPositionEntity e;
    e.symbol = text(row, QStringLiteral("Symbol"));
    e.market = text(row, QStringLiteral("Market"));
    e.previousQuantity = text(row, QStringLiteral("PreviousQuantity"), kZero2);
    e.investmentValue = text(row, QStringLiteral("InvestmentValue"), kZero2);
    e.netBuyQty = text(row, QStringLiteral("NetBuyQty"), kZero2);
    e.netBuyAmt = text(row, QStringLiteral("NetBuyAmt"), kZero2);
    e.netSellQty = text(row, QStringLiteral("NetSellQty"), kZero2);
    e.netSellAmt = text(row, QStringLiteral("NetSellAmt"), kZero2);
    e.dayTradeValue = text(row, QStringLiteral("RealizedP/L"), kZero2);
    e.dayTradeAmount = text(row, QStringLiteral("DifferenceAmount"), kZero2);
    e.currentPrice = text(row, QStringLiteral("CurrentPrice"), kZero2);
    e.lastDayClosePrice = text(row, QStringLiteral("LastDayClosePrice"), kZero2);
    e.pendingBuyQty = text(row, QStringLiteral("PendingBuyQty"), kZero2);
    e.pendingBuyRate = text(row, QStringLiteral("PendingBuyRate"), kZero2);
    e.pendingSellQty = text(row, QStringLiteral("PendingSellQty"), kZero2);
    e.pendingSellRate = text(row, QStringLiteral("PendingSellRate"), kZero2);

    // Short names for the formulas below. The examples that follow use P 100, I 1000, BQ 50, BA
    // 650, SQ 30, SA 390, L 12, with R and D 0.
    const double P = rowNumber(e.previousQuantity);
    const double I = rowNumber(e.investmentValue);
    const double BQ = rowNumber(e.netBuyQty);
    const double BA = rowNumber(e.netBuyAmt);
    const double SQ = rowNumber(e.netSellQty);
    const double SA = rowNumber(e.netSellAmt);
    const double R = rowNumber(e.dayTradeValue);
    const double D = rowNumber(e.dayTradeAmount);
    const double L = rowNumber(e.lastDayClosePrice);

    e.avgCostStart = ratio(I, P);
    // Buys blend into the average only for a position that is not short: (1000 + 650) / 150 = 11,
    // against 10 at the start. For a short position buys close shares, so the opening average
    // stays.
    if (P >= 0 && BQ >= 0)
        e.avgCostEnd = ratio(I + BA, P + BQ);
    else
        e.avgCostEnd = e.avgCostStart;
    // Sold shares are measured against the average after today's buys, so avgCostEnd must be set
    // first: (390 / 30 - 11) * 30 = 60. For a short of P -100 and I -1000, buying 40 for 360 earns
    // (10 - 9) * 40 = 40.
    if (SQ > 0)
        e.totalRealizedPL = R + (SA / SQ - e.avgCostEnd) * SQ;
    else if (P < 0 && BQ > 0) // a short position covered today
        e.totalRealizedPL = R + (e.avgCostStart - BA / BQ) * BQ;
    else
        e.totalRealizedPL = R;
    e.todayNetBuyPrice = ratio(BA, BQ);
    e.todayNetSellPrice = ratio(SA, SQ);
    e.currentQty = P + BQ - SQ;
    // Profit already present at the previous close, (12 - 10) * 100 = 200; todayUnrealisedGain
    // subtracts it to leave today's part.
    e.unrealizedPLStart = (L - e.avgCostStart) * P;
    e.totalInvestment = I + D + BA;
    e.investmentAmtOfPreviousDay = P * L;
    // The day's base values the opening shares at the previous close, 1200 + 650 = 1850, whereas
    // totalInvestment uses their cost, 1650.
    e.toDayTotalInvestment = P * L + D + BA;
    e.realizedPLPerc = ratio(e.totalRealizedPL, D + SQ * e.avgCostEnd) * 100;
    e.investmentValueWithTodayBuy = I + BA;
    // The lookup is optional, and calling an empty std::function would throw, so it is tested
    // first.
    e.isSharia = sharia ? sharia(e.market, e.symbol) : QString();
    return e;
}

PortfolioPositionsResult parsePortfolioPositionsResponse(const QJsonObject& r,
                                                         const ShariaLookup& sharia) {
    PortfolioPositionsResult out;
    out.success = reply::requiredBool(r, QStringLiteral("success"));
    // Rows keep the reply's order and are not merged by symbol; an exception from one row abandons
    // the whole result.
    for (const QJsonObject& row : reply::tabularRows(r))
        out.positions.append(parsePortfolioPositionRow(row, sharia));
    reply::text(r, QStringLiteral("ledgerBalance"));
    out.msg = reply::envelopeMsg(r);
    return out;
}

AssetAllocationRow parseAssetAllocationRow(const QJsonObject& row) {
    using reply::text;
    AssetAllocationRow a;
    a.symbol = text(row, QStringLiteral("Symbol"));
    a.market = text(row, QStringLiteral("Market"));
    a.investmentValue = text(row, QStringLiteral("InvestmentValue"), kZero1);
    a.marketValue = text(row, QStringLiteral("MarketValue"), kZero1);
    a.gainLoss = text(row, QStringLiteral("GainLoss"), kZero1);
    a.percentage = text(row, QStringLiteral("Percentage"), kZero1);
    return a;
}

AssetAllocationResult parseAssetAllocationResponse(const QJsonObject& r) {
    AssetAllocationResult out;
    out.success = reply::requiredBool(r, QStringLiteral("success"));
    for (const QJsonObject& row : reply::tabularRows(r))
        out.rows.append(parseAssetAllocationRow(row));
    out.msg = reply::envelopeMsg(r);
    return out;
}

QJsonObject portfolioRequestBody(const QString& accountText) {
    // " ab12 " is sent as "AB12". An empty account is not refused here, so callers must check it.
    return QJsonObject{{QStringLiteral("clientCode"), accountText.trimmed().toUpper()}};
}

QString PortfolioOpenPositionEntity::toString() const {
    // The list is kept by hand: a new field of the entity appears in the log only when added here.
    // QString::number keeps six significant digits, so 1234567 prints as 1.23457e+06.
    const QList<QPair<const char*, QString>> fields{
        {"symbol", symbol},
        {"market", market},
        {"previousQuantity", previousQuantity},
        {"investmentValue", investmentValue},
        {"netBuyQty", netBuyQty},
        {"netBuyAmt", netBuyAmt},
        {"netSellQty", netSellQty},
        {"netSellAmt", netSellAmt},
        {"dayTradeValue", dayTradeValue},
        {"dayTradeAmount", dayTradeAmount},
        {"currentPrice", currentPrice},
        {"lastDayClosePrice", lastDayClosePrice},
        {"pendingBuyQty", pendingBuyQty},
        {"pendingBuyRate", pendingBuyRate},
        {"pendingSellQty", pendingSellQty},
        {"pendingSellRate", pendingSellRate},
        {"isSharia", isSharia},
        {"avgCostStart", QString::number(avgCostStart)},
        {"avgCostEnd", QString::number(avgCostEnd)},
        {"currentQty", QString::number(currentQty)},
        {"totalRealizedPL", QString::number(totalRealizedPL)},
        {"unrealizedPLStart", QString::number(unrealizedPLStart)},
        {"todayNetBuyPrice", QString::number(todayNetBuyPrice)},
        {"todayNetSellPrice", QString::number(todayNetSellPrice)},
        {"totalInvestment", QString::number(totalInvestment)},
        {"investmentAmtOfPreviousDay", QString::number(investmentAmtOfPreviousDay)},
        {"toDayTotalInvestment", QString::number(toDayTotalInvestment)},
        {"realizedPLPerc", QString::number(realizedPLPerc)},
        {"investmentValueWithTodayBuy", QString::number(investmentValueWithTodayBuy)},
    };
    QStringList parts;
    for (const auto& [name, value] : fields)
        parts.append(QStringLiteral("\n  ") + QLatin1String(name) + QStringLiteral(": ") + value);
    return QStringLiteral("PortfolioOpenPositionEntity(") + parts.join(QLatin1Char(',')) +
           QStringLiteral("\n)\n");
}

double heldInvestment(const PortfolioOpenPositionEntity& e) {
    // With 120 shares left at an average of 11 this is 1320, not the 1650 that still includes the
    // 30 sold.
    return e.avgCostEnd * e.currentQty;
}

double PricedPosition::unrealisedGain() const {
    // At a price of 14 the example gives (14 - 11) * 120 = 360.
    return (price - position.avgCostEnd) * position.currentQty;
}
double PricedPosition::unrealisedGainPercent() const {
    return ratio(unrealisedGain(), heldInvestment(position)) * 100;
}
double PricedPosition::totalGain() const {
    return position.totalRealizedPL + unrealisedGain();
}
double PricedPosition::totalGainPercent() const {
    return ratio(totalGain(), position.totalInvestment) * 100;
}
double PricedPosition::todayUnrealisedGain() const {
    return unrealisedGain() - position.unrealizedPLStart;
}
double PricedPosition::todayGain() const {
    // Realised 60 plus today's unrealised 360 - 200 = 160 makes 220, which todayGainPercent
    // divides by 1850 for about 11.9.
    return position.totalRealizedPL + todayUnrealisedGain();
}
double PricedPosition::todayGainPercent() const {
    return ratio(todayGain(), position.toDayTotalInvestment) * 100;
}

} // namespace app::portfolio
