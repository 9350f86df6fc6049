#pragma once

#include <QString>

namespace app::orders {

// The money figures of an order ticket, worked out on whole units of 10^-8 and rounded once, to
// the paisa, at the end. A double gives "29,017,999,999,999,712.00" for a value that ends in .82;
// these give every figure the fields can hold exactly.
//
// Texts are read as the desktop reads figures (trimmed, "," removed; a text that is not a number
// counts 0); the volume counts by its whole part. An order without a volume above 0 is empty
// and costs "0.00". Results are formatted "###,###,##0.00"; "-" for a figure too large to
// work out, which the bounded fields never reach.

// volume x price.
QString orderValueText(const QString& priceText, const QString& volumeText);

// The charges that the cost of a buy adds to its value (Buying power reply fields).
struct OrderCharges {
    QString expensePerc, commissionRate, cdcPerc, minCdcRate;
};

// volume x (price + price x expense + commission), plus price x CDC when the value is above
// 125,000, else the minimum CDC.
QString orderCostText(const OrderCharges& charges, const QString& priceText,
                      const QString& volumeText);

} // namespace app::orders
