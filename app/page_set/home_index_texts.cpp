/*
 * Stateless helpers that turn an index row's numbers into its card's texts, bar fill and colour
 * direction.
 */
#include "app/page_set/home_index_texts.h"

#include "app/core/format/number_format.h"

#include <algorithm>
#include <cmath>

namespace app::page_set {

QString formatSignedAmount(double change) {
    return (change >= 0 ? QStringLiteral("+") : QString()) + core::formatAmountValue(change);
}

QString formatPercentBadge(double changePercent) {
    // Infinities are caught here as well as NaN.
    if (!std::isfinite(changePercent))
        return QStringLiteral("0.0%");
    return QString::number(changePercent, 'f', 2) + QLatin1Char('%');
}

double changeBarFill(double changePercent) {
    if (!std::isfinite(changePercent))
        return 0;
    // The sign is dropped: -2.5 fills 0.25 of the bar, and 14 gives 1.4, cut to 1.
    return std::min(std::abs(changePercent) / 10.0, 1.0);
}

int changeDirection(double value) {
    if (std::isnan(value) || value == 0)
        return 0;
    return value > 0 ? 1 : -1;
}

} // namespace app::page_set
