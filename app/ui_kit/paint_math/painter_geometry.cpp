/*
 * Computes coordinates, angles and widths for small graphics from plain numbers, leaving the
 * drawing to the caller. The layout functions hold no state between calls, and inputs that would
 * divide by zero or give nothing to draw are caught before the arithmetic. Two comparison
 * functions tell a painter whether its new inputs call for another paint.
 */
#include "app/ui_kit/paint_math/painter_geometry.h"

#include <algorithm>
#include <cmath>

namespace app::ui_kit::paint_math {

double previewHash(double k, double s) {
    const double u = std::sin(k * 12.9898 + s * 78.233) * 43758.5453;
    // Subtracting the floor, not the truncated value, keeps the result from going below 0 when the
    // sine is negative.
    return u - std::floor(u);
}

const std::vector<quint32>& donutPalette() {
    static const std::vector<quint32> colours{0xFF4E8DF5, 0xFF34C38F, 0xFFF1B44C, 0xFFEF6767,
                                              0xFF9B7EDE, 0xFF50C8E8, 0xFFF08BBB, 0xFF8AC926,
                                              0xFFFF9F45, 0xFF6A7BD8, 0xFF2EC4B6, 0xFFC97B63};
    return colours;
}

DonutLayout donutLayout(const std::vector<double>& values, int selectedIndex, double w, double h) {
    DonutLayout d;
    const double a = 0.15 * std::min(w, h);
    d.strokeWidth = a;
    // Half the stroke plus 1 keeps an ordinary arc inside the box: 100 x 100 gives a stroke of 15,
    // an inset of 8.5 and an ellipse 83 wide.
    const double inset = a / 2 + 1;
    d.ellipse = {inset, inset, w - 2 * inset, h - 2 * inset};
    double theta = -M_PI / 2;
    for (size_t j = 0; j < values.size(); ++j) {
        const double s = 2 * M_PI * values[j];
        if (s > 0) {
            // Values are fractions of a full turn. Each arc gives up 0.02 radians as a gap, but a
            // thin slice keeps at least 0.005 so that it stays visible. The colour follows the
            // position in the list, so a skipped zero does not shift later colours.
            d.arcs.push_back({theta, std::max(s - 0.02, 0.005), int(j % 12),
                              int(j) == selectedIndex ? 1.18 * a : a});
        }
        // Advances by the full share, not the shortened arc, so the gaps do not accumulate.
        theta += s;
    }
    return d;
}

RingLayout progressRingLayout(double value, double w, double h, double stroke) {
    RingLayout r;
    r.strokeWidth = stroke;
    const double d = std::min(w, h) - stroke;
    r.circle = {(w - d) / 2, (h - d) / 2, d, d};
    // std::clamp would pass NaN through, so non-finite values become 0 first; infinity thus gives
    // an empty ring, not a full one.
    const double p = std::clamp(std::isfinite(value) ? value : 0.0, 0.0, 1.0);
    r.sweep = p > 0 ? 2 * M_PI * p : 0;
    return r;
}

std::vector<P> sparklinePoints(const std::vector<double>& v, double w, double h) {
    std::vector<P> out;
    const size_t n = v.size();
    if (n < 2) {
        return out;
    }
    const auto [lo, hi] = std::minmax_element(v.begin(), v.end());
    double span = *hi - *lo;
    // A flat series would divide by zero; with a span of 1 each point gets height 0 above the
    // bottom.
    if (std::abs(span) < 1e-9) {
        span = 1;
    }
    for (size_t j = 0; j < n; ++j) {
        out.push_back({double(j) * w / double(n - 1), h - (v[j] - *lo) / span * h});
    }
    return out;
}

SplitBarLayout splitBarLayout(double f, double w, double h, double g, double e) {
    SplitBarLayout s;
    if (f >= 1) {
        s.fullShare = true;
        return s;
    }
    if (f > 0) {
        const double x = f * w;
        // The dividing edge leans: for f = 0.5, w = 200 and g = 10 it runs from x = 100 at the top
        // to 90 at the bottom.
        s.share = {{0, 0}, {x, 0}, {x - g, h}, {0, h}};
        s.divider = {{x, 0}, {x + e, 0}, {x + e - g, h}, {x - g, h}};
    }
    return s;
}

PerspectiveGrid perspectiveGrid(double w, double h, int n, int m) {
    PerspectiveGrid g;
    if (w <= 0 || h <= 0) {
        return g;
    }
    g.vanishingPoint = {w / 2, -2.4 * h};
    const double t = h / (3.4 * h); // fraction of the way up to the vanishing point at y = 0
    for (int j = 0; j < n; ++j) {
        // Bottom ends spread from -0.25 w to 1.25 w, past both sides, so the converging lines
        // still cover the upper corners better.
        const double bx = n > 1 ? double(j) / (n - 1) * 1.5 * w - 0.25 * w : w / 2;
        const P bottom{bx, h};
        const P top{bx + (g.vanishingPoint.x - bx) * t, 0};
        g.verticals.push_back({bottom, top, 0.9, 1});
    }
    for (int j = 0; j <= m; ++j) {
        const double r = m > 0 ? double(j) / m : 1;
        // The power crowds lines towards the top as if they were far away: the halfway line, r =
        // 0.5, lies at about 0.31 h.
        const double y = std::pow(r, 1.7) * h;
        g.horizontals.push_back({{0, y}, {w, y}, 0.7 + 0.5 * r, 0.05 + 0.22 * r});
    }
    return g;
}

std::vector<std::pair<double, double>> dashSegments(double w, double dash, double gap) {
    std::vector<std::pair<double, double>> out;
    if (w <= 0 || dash <= 0) {
        return out;
    }
    for (double x = 0; x < w; x += dash + gap) {
        // For w = 10 with the default sizes this gives (0, 4) and (7, 10).
        out.emplace_back(x, std::min(x + dash, w));
    }
    return out;
}

bool donutNeedsRepaint(const DonutInputs& a, const DonutInputs& b) {
    // Compares the list pointers, so a new list with equal contents repaints, while editing the
    // same list in place does not.
    return a.values != b.values || a.track != b.track || a.selected != b.selected;
}

bool sparklineNeedsRepaint(const std::vector<double>& a, quint32 ca, const std::vector<double>& b,
                           quint32 cb) {
    if (ca != cb || a.size() != b.size()) {
        return true;
    }
    return !b.empty() && a.back() != b.back();
}

} // namespace app::ui_kit::paint_math
