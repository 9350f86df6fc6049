/*
 * Turns one signed position into the texts of the order that closes it; the sign alone decides
 * side, code and price limit.
 */
#include "app/portfolio/liquidation_terms.h"

#include <cmath>

namespace app::portfolio {

LiquidationTerms liquidationTermsFor(double currentQty, bool futureSymbol, const QString& upperCap,
                                     const QString& lowerLock) {
    const bool buyBack = currentQty < 0;
    LiquidationTerms t;
    t.side = buyBack ? QStringLiteral("BUY") : QStringLiteral("SELL");
    t.sideCode = buyBack ? QStringLiteral("1") : QStringLiteral("2");
    t.market = futureSymbol ? QStringLiteral("FUT") : QStringLiteral("REG");
    // The quantity -12.7 becomes "12"; anything below one share gives "0".
    t.quantity = QString::number(std::floor(std::fabs(currentQty)), 'f', 0);
    t.price = buyBack ? upperCap : lowerLock;
    return t;
}

} // namespace app::portfolio
