#pragma once

#include <QtGlobal>
#include <cmath>

namespace app::core {

// A JSON number as a whole number, truncated toward zero as a cast would, or `fallback` when it
// is not finite or lies outside qint64: converting such a double is undefined behaviour, and a
// reply may carry any number at all.
inline qint64 truncatedOr(double value, qint64 fallback) {
    // 2^63 is exact in a double; every double below it truncates into range.
    constexpr double kLimit = 9223372036854775808.0;
    if (!std::isfinite(value) || value >= kLimit || value < -kLimit)
        return fallback;
    return qint64(value);
}

} // namespace app::core
