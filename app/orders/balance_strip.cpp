/*
 * Works out the texts under the order form from the side, the buying power, the typed price and
 * volume, and the quote. It keeps no state, so it has to be called again whenever one of these
 * changes.
 */
#include "app/orders/balance_strip.h"

#include "app/orders/d_order_controller.h"
#include "app/orders/number_text.h"
#include "app/orders/order_amount.h"

namespace app::orders {

namespace {
QString aggregate(const QString& price, const QString& volume) {
    // A volume that is zero, negative or unreadable gives "-", whatever the price.
    if (numberOr0(volume) <= 0)
        return QStringLiteral("-");
    return formatAmount(numberOr0(price)) + QStringLiteral(" \u00d7 ") +
           formatQuantity(numberOr0(volume));
}
} // namespace

BalanceStrip computeBalanceStrip(const QString& side, const BuyingPowerEntity& power,
                                 const QString& priceText, const QString& volumeText,
                                 const OrderFormQuote& quote, bool futureSymbol) {
    // Only a blank price falls back to the last trade; a typed "0" is kept and counts as 0.
    const QString priceFigure = priceText.trimmed().isEmpty() ? quote.lastTradePrice : priceText;
    const double price = numberOr0(priceFigure);
    const MaxOrderQuantity estimate = computeMaxOrderQuantity(power, price);

    BalanceStrip s;
    const bool leverageBuy = side == u"LBUY";
    if (side == u"BUY" || leverageBuy || side == u"SSELL") {
        // BUY uses the plain figures, LBUY and futures the leverage ones. SSELL mixes them outside
        // futures: its balance is buyAmt but its maximum is the leverage quantity.
        const bool fromLeverage = leverageBuy || futureSymbol;
        s.balance = formatAmount(numberOr0(fromLeverage ? power.lBuyAmt : power.buyAmt));
        const bool maxFromLeverage = fromLeverage || side == u"SSELL";
        s.maxQty =
            formatQuantity(double(maxFromLeverage ? estimate.maxLeverageQty : estimate.maxQty));
        s.orderAmount = estimateOrderCost(power, priceFigure, volumeText);
    } else {
        // Any side not named above lands here, not just the sell codes; balance and maxQty then
        // stay none.
        const bool leverage = side == u"LSELL" || futureSymbol;
        s.availableQty = formatAmount(numberOr0(leverage ? power.lSellQty : power.sellQty));
        s.orderAmount = orderValueText(priceFigure, volumeText);
    }
    s.aggBuy = aggregate(quote.aggregateBuyPrice, quote.aggregateBuyVol);
    s.aggSell = aggregate(quote.aggregateSellPrice, quote.aggregateSellVol);
    return s;
}

} // namespace app::orders
