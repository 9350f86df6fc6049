#pragma once

#include <QtGlobal>
#include <vector>

// Geometry of the kit's small painted graphics (donut, progress ring, sparkline, split bar,
// perspective grid, dashed rule) and their repaint rules, in plain numbers. Angles are radians,
// clockwise from three o'clock as on screen (y down).
namespace app::ui_kit::paint_math {

struct P {
    double x = 0;
    double y = 0;
    bool operator==(const P&) const = default;
};

struct Box {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    bool operator==(const Box&) const = default;
};

// The stable pseudo-random value of the previews: fract(sin(k * 12.9898 + s * 78.233) *
// 43758.5453).
double previewHash(double k, double s);

// The 12 colours of donut slices, ARGB.
const std::vector<quint32>& donutPalette();

struct DonutArc {
    double start = 0; // radians
    double sweep = 0; // radians, clockwise
    int colourIndex = 0;
    double width = 0;
};
struct DonutLayout {
    Box ellipse; // the arcs' ellipse
    double strokeWidth = 0;
    std::vector<DonutArc> arcs;
};
DonutLayout donutLayout(const std::vector<double>& values, int selectedIndex, double w, double h);

struct RingLayout {
    Box circle;
    double strokeWidth = 3;
    double sweep = 0; // 0 when nothing is drawn over the track
};
// `stroke` is the ring's line width (the kit's 3 unless a screen gives its own); the circle sits
// inside the box by it.
RingLayout progressRingLayout(double value, double w, double h, double stroke = 3);

// Points of a sparkline across w x h; an all-equal series lies on the bottom edge.
std::vector<P> sparklinePoints(const std::vector<double>& values, double w, double h);

struct SplitBarLayout {
    bool fullShare = false; // ratio >= 1: everything in the share colour
    std::vector<P> share;   // empty when ratio <= 0
    std::vector<P> divider;
};
SplitBarLayout splitBarLayout(double ratio, double w, double h, double slant, double dividerWidth);

struct GridLine {
    P a;
    P b;
    double width = 1;
    double opacity = 1; // for horizontal lines; vertical ones use a gradient 0 -> 0.3
};
struct PerspectiveGrid {
    P vanishingPoint;
    std::vector<GridLine> verticals;
    std::vector<GridLine> horizontals;
};
PerspectiveGrid perspectiveGrid(double w, double h, int verticalCount, int horizontalCount);

// Dashes 4 long, gaps 3, from x = 0; the last one is cut at w. Pairs of (from, to).
std::vector<std::pair<double, double>> dashSegments(double w, double dash = 4, double gap = 3);

// Repaint tests of the painters.
struct DonutInputs {
    const std::vector<double>* values = nullptr; // identity counts, as for the list object
    quint32 track = 0;
    int selected = -1;
};
bool donutNeedsRepaint(const DonutInputs& before, const DonutInputs& after);
bool sparklineNeedsRepaint(const std::vector<double>& before, quint32 colourBefore,
                           const std::vector<double>& after, quint32 colourAfter);

} // namespace app::ui_kit::paint_math
