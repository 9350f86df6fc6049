/*
 * Maps an animation's progress to opacities, sizes and eased progress through functions that keep
 * no state beyond a constant table. Progress outside 0 to 1 is clamped, so an overshooting caller
 * gets the end value.
 */
#include "app/ui_kit/paint_math/animation_math.h"

#include <algorithm>
#include <cmath>

namespace app::ui_kit::paint_math {

const std::vector<int>& skeletonPattern(int row) {
    static const std::vector<int> patterns[3] = {{2, 3, 2, 4, 2}, {3, 2, 4, 2, 3}, {2, 4, 2, 3, 2}};
    // C++ remainders keep the sign, so row -1 gives -1 first; adding 3 and reducing again makes it
    // 2, a valid index.
    return patterns[((row % 3) + 3) % 3];
}

double skeletonOpacity(double v) {
    return 0.45 + 0.55 * std::clamp(v, 0.0, 1.0);
}

DotMetrics dotMetrics(bool large) {
    return large ? DotMetrics{22, 8, 6, 14} : DotMetrics{18, 7, 5, 11};
}

double haloDiameter(double v, bool large) {
    const DotMetrics m = dotMetrics(large);
    return m.dot + m.haloGrow * std::clamp(v, 0.0, 1.0);
}

double haloOpacity(double v) {
    return 0.35 * (1.0 - std::clamp(v, 0.0, 1.0));
}

double cubicBezierEase(double x1, double y1, double x2, double y2, double t) {
    t = std::clamp(t, 0.0, 1.0);
    auto bez = [](double a, double b, double s) {
        const double u = 1 - s;
        return 3 * u * u * s * a + 3 * u * s * s * b + s * s * s;
    };
    // Solve x(s) = t by bisection (x is monotone for control x in [0, 1]).
    double lo = 0, hi = 1, s = t;
    // Fifty halvings shrink the interval below 1e-15, so no tolerance test is needed.
    for (int i = 0; i < 50; ++i) {
        s = (lo + hi) / 2;
        if (bez(x1, x2, s) < t) {
            lo = s;
        } else {
            hi = s;
        }
    }
    return bez(y1, y2, s);
}

} // namespace app::ui_kit::paint_math
