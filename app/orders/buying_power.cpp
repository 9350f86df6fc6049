/*
 * Reads the buying-power reply into an entity of texts and derives order limits and costs from it.
 * The maximum quantities are worked out in doubles after the texts are turned into numbers, while
 * the cost estimate hands the texts on unchanged to orderCostText.
 */
#include "app/orders/buying_power.h"

#include "app/core/json/json_number.h"
#include "app/orders/number_text.h"
#include "app/orders/order_amount.h"

#include <QJsonValue>
#include <cmath>

namespace app::orders {

namespace {
// Accepts a figure sent as a string or as a number. Fifteen significant digits keep a number such
// as 0.1 readable as "0.1" without binary rounding noise. A missing key, null or any other type
// leaves the text empty and so becomes "0.00".
QString figure(const QJsonObject& o, const char* key) {
    const QJsonValue v = o.value(QLatin1String(key));
    QString t;
    if (v.isString())
        t = v.toString();
    else if (v.isDouble())
        t = QString::number(v.toDouble(), 'g', 15);
    return t.isEmpty() ? QStringLiteral("0.00") : t;
}

// With a price of 0 and no commission the divisor is 0; the infinite or undefined quotient then
// becomes 0 instead of being cast to an integer.
qint64 wholeQuotient(double amount, double perShare) {
    return core::truncatedOr(amount / perShare, 0);
}
} // namespace

// Only success and execTime decide whether the reply can be read. A reply with success false still
// gives an entity, so a caller has to look at that field as well.
std::optional<BuyingPowerEntity> parseBuyingPower(const QJsonObject& o) {
    const QJsonValue success = o.value(QLatin1String("success"));
    const QJsonValue execTime = o.value(QLatin1String("execTime"));
    if (!success.isBool() || !execTime.isDouble())
        return std::nullopt;
    BuyingPowerEntity e;
    e.success = success.toBool();
    e.sellQty = figure(o, "sellQty");
    e.lSellQty = figure(o, "lSellQty");
    e.buyAmt = figure(o, "buyAmt");
    e.lBuyAmt = figure(o, "lBuyAmt");
    // JSON keys are case-sensitive, and these four begin with capitals, unlike the members they
    // fill.
    e.expensePerc = figure(o, "ExpensePerc");
    e.commissionRate = figure(o, "CommissionRate");
    e.cdcPerc = figure(o, "CDCPerc");
    e.minCdcRate = figure(o, "MinCDCRate");
    e.execTime = execTime.toDouble();
    e.msg = o.value(QLatin1String("msg")).toString();
    const QJsonValue err = o.value(QLatin1String("errCode"));
    // An error code sent as a string counts as 0.
    e.errCode = err.isDouble() ? core::truncatedOr(err.toDouble(), 0) : 0;
    return e;
}

QString BuyingPowerEntity::toText() const {
    return QStringLiteral("BuyingPowerEntity(success: ") +
           (success ? QStringLiteral("true") : QStringLiteral("false")) +
           QStringLiteral(", sellQty: ") + sellQty + QStringLiteral(", lSellQty: ") + lSellQty +
           QStringLiteral(", buyAmt: ") + buyAmt + QStringLiteral(", lBuyAmt: ") + lBuyAmt +
           QStringLiteral(", expensePerc: ") + expensePerc + QStringLiteral(", commissionRate: ") +
           commissionRate + QStringLiteral(", cdcPerc: ") + cdcPerc +
           QStringLiteral(", minCdcRate: ") + minCdcRate + QStringLiteral(", execTime: ") +
           QString::number(execTime) + QStringLiteral(", msg: \"") + msg +
           QStringLiteral("\", errCode: ") + QString::number(errCode) + u')';
}

// With buyAmt 100000, price 100, expense 0.01, commission 0.5 and minimum charge 5, a share costs
// 101.5. The plain maximum is 99995 / 101.5, cut to 985; an lBuyAmt of 200000 gives 1970, as the
// minimum charge is not taken from it.
MaxOrderQuantity computeMaxOrderQuantity(double buyAmt, double lBuyAmt, double expensePerc,
                                         double commissionRate, double minCdcRate, double price) {
    const double perShare = price + price * expensePerc + commissionRate;
    const double spend = buyAmt <= kDepositoryThreshold ? buyAmt - minCdcRate : buyAmt;
    return {wholeQuotient(spend, perShare), wholeQuotient(lBuyAmt, perShare)};
}

MaxOrderQuantity computeMaxOrderQuantity(const BuyingPowerEntity& p, double price) {
    return computeMaxOrderQuantity(numberOr0(p.buyAmt), numberOr0(p.lBuyAmt),
                                   numberOr0(p.expensePerc), numberOr0(p.commissionRate),
                                   numberOr0(p.minCdcRate), price);
}

QString estimateOrderCost(const BuyingPowerEntity& p, const QString& priceText,
                          const QString& quantityText) {
    // The charges are matched by position, so their order must stay as orderCostText's parameter
    // expects.
    return orderCostText({p.expensePerc, p.commissionRate, p.cdcPerc, p.minCdcRate}, priceText,
                         quantityText);
}

} // namespace app::orders
