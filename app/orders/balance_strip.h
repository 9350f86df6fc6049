#pragma once

#include "app/orders/buying_power.h"

#include <QString>
#include <optional>

namespace app::orders {

struct OrderFormQuote;

// The figures under the order form's fields. Buy sides show the balance, the maximum quantity and
// the cost estimate; sell sides the quantity available and the order's value. A figure that does
// not apply to the side is none.
struct BalanceStrip {
    std::optional<QString> balance;      // "Balance"
    std::optional<QString> maxQty;       // "Max Qty~"
    std::optional<QString> availableQty; // "Available Qty"
    QString orderAmount;                 // "Order Amount~"
    QString aggBuy;                      // "Agg Buy": price x volume, or "-"
    QString aggSell;                     // "Agg Sell"
};

// `priceText` is the price field; when it is empty the quote's last price stands in. Texts that
// are not numbers count 0. `futureSymbol` is true for a non-empty symbol of the futures list.
BalanceStrip computeBalanceStrip(const QString& side, const BuyingPowerEntity& power,
                                 const QString& priceText, const QString& volumeText,
                                 const OrderFormQuote& quote, bool futureSymbol);

} // namespace app::orders
