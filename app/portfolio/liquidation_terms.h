#pragma once

#include <QString>

namespace app::portfolio {

// What closing one position at market sends: the side that undoes it, the day's price limit on
// that side and the whole shares held.
struct LiquidationTerms {
    QString side;     // "BUY" or "SELL"
    QString sideCode; // "1" buy, "2" sell
    QString market;   // "FUT" or "REG"
    QString quantity; // whole shares, without the sign
    QString price;    // the upper cap for a buy, the lower lock for a sell
    bool operator==(const LiquidationTerms&) const = default;
};

// A short position (below zero) is bought back, a long one sold, futures or not. A fraction of
// a share cannot be ordered and is left as it is.
LiquidationTerms liquidationTermsFor(double currentQty, bool futureSymbol, const QString& upperCap,
                                     const QString& lowerLock);

} // namespace app::portfolio
