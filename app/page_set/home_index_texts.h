#pragma once

#include <QString>

namespace app::page_set {

// The index card's texts and shares, from the row's numbers.

// "+" before a change of 0 or more, then the amount with thousands separators.
QString formatSignedAmount(double change);
// Two decimals and "%"; "0.0%" for a value that is not a number (a change over a zero close).
QString formatPercentBadge(double changePercent);
// The change bar's filled share: |changePercent| / 10, a change of 10 % or more fills it.
double changeBarFill(double changePercent);
// +1 above zero, -1 below, 0 for zero and for a value that is not a number (the neutral colour).
int changeDirection(double value);

} // namespace app::page_set
