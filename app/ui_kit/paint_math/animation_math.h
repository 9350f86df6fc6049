#pragma once

#include <vector>

// Numbers of the kit's small animations: skeleton rows and live-point halo.
namespace app::ui_kit::paint_math {

// Flex weights of the blocks of skeleton row `row` (pattern row mod 3).
const std::vector<int>& skeletonPattern(int row);
// Opacity of the skeleton at controller value v (0..1): 0.45 .. 1.0, linear.
double skeletonOpacity(double v);

struct DotMetrics {
    double box;      // outer box edge
    double dot;      // dot diameter
    double glowBlur; // blur of the dot's glow
    double haloGrow; // halo diameter = dot + haloGrow * v
};
DotMetrics dotMetrics(bool large);
double haloDiameter(double v, bool large);
// The halo fades as it grows: 0.35 x (1 - v).
double haloOpacity(double v);

// Cubic Bezier easing y(x) with control points (x1, y1), (x2, y2), as in CSS.
double cubicBezierEase(double x1, double y1, double x2, double y2, double t);

} // namespace app::ui_kit::paint_math
