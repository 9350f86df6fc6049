/*
 * Computes where a floating panel box may sit and how far it can be dragged or resized. forPanel
 * derives the limits from the workspace size and leaves the neighbours for the caller to fill in.
 * The other methods return a new rectangle and leave the rules unchanged; resized first passes its
 * input through constrained, which ends in moved.
 */
#include "app/workspace/panel_box_geometry.h"

#include "app/workspace/panel_catalogue.h"

#include <algorithm>

namespace app::workspace {

namespace {

// std::clamp needs lo <= hi; near the bounds the limits can cross, and the lower one (the size
// minimum or the near bound) then wins.
double clampTo(double v, double lo, double hi) {
    return std::max(lo, std::min(v, hi));
}

bool overlapsAlong(double a0, double a1, double b0, double b1) {
    // Strict comparisons: boxes that merely touch, such as 0 to 10 and 10 to 20, do not overlap.
    return a0 < b1 && b0 < a1;
}

} // namespace

PanelBoxRules PanelBoxRules::forPanel(const QString& id, const QSizeF& area) {
    // Negative sizes count as zero. In a 1000 x 800 area a ticket is 620 to 625 wide and 228 high,
    // and another panel at least 235 wide and 152 high.
    const double w = std::max(0.0, area.width());
    const double h = std::max(0.0, area.height());
    PanelBoxRules r;
    r.bounds = QRectF(0, 0, w, h);
    if (isOrderKindPanel(id)) {
        r.minWidth = 0.62 * w;
        r.maxWidth = 0.62 * w + 5;
        r.minHeight = r.maxHeight = 0.285 * h;
    } else {
        r.minWidth = std::max(0.0, 0.25 * w - 15);
        r.maxWidth = w;
        r.minHeight = 0.19 * h;
        r.maxHeight = h;
    }
    return r;
}

QRectF PanelBoxRules::moved(const QRectF& rect, double dx, double dy) const {
    const double left = clampTo(rect.left() + dx, bounds.left(), bounds.right() - rect.width());
    const double top = clampTo(rect.top() + dy, bounds.top(), bounds.bottom() - rect.height());
    return QRectF(left, top, rect.width(), rect.height());
}

QRectF PanelBoxRules::resized(const QRectF& start, ResizeEdges edges, double dx, double dy) const {
    const QRectF rect = constrained(start);
    double l = rect.left(), t = rect.top(), r = rect.right(), b = rect.bottom();
    // The nearest neighbour edge each dragged edge would run into.
    double leftStop = bounds.left(), rightStop = bounds.right();
    double topStop = bounds.top(), bottomStop = bounds.bottom();
    for (const QRectF& n : neighbours) {
        if (n.intersects(rect))
            continue; // already under or over it: no edge to stop at
        // A neighbour blocks a side edge only if the two share some vertical range, and the top or
        // bottom only if they share some horizontal range.
        if (overlapsAlong(t, b, n.top(), n.bottom())) {
            if (n.right() <= l)
                leftStop = std::max(leftStop, n.right());
            if (n.left() >= r)
                rightStop = std::min(rightStop, n.left());
        }
        if (overlapsAlong(l, r, n.left(), n.right())) {
            if (n.bottom() <= t)
                topStop = std::max(topStop, n.bottom());
            if (n.top() >= b)
                bottomStop = std::min(bottomStop, n.top());
        }
    }
    // The opposite edge stays put. With l = 100, r = 400 and a minimum width of 235, dragging by
    // 100 stops at 165.
    if (edges.left)
        l = clampTo(l + dx, std::max(leftStop, r - maxWidth), r - minWidth);
    if (edges.right)
        r = clampTo(r + dx, l + minWidth, std::min(rightStop, l + maxWidth));
    if (edges.top)
        t = clampTo(t + dy, std::max(topStop, b - maxHeight), b - minHeight);
    if (edges.bottom)
        b = clampTo(b + dy, t + minHeight, std::min(bottomStop, t + maxHeight));
    return QRectF(QPointF(l, t), QPointF(r, b));
}

QRectF PanelBoxRules::constrained(const QRectF& rect) const {
    const double w = clampTo(rect.width(), minWidth, maxWidth);
    const double h = clampTo(rect.height(), minHeight, maxHeight);
    return moved(QRectF(rect.left(), rect.top(), w, h), 0, 0);
}

ResizeEdges resizeEdgesAt(const QSizeF& size, double x, double y, double hit) {
    ResizeEdges e;
    // On a box narrower than twice the hit size, both left and right can be set.
    e.left = x < hit;
    e.right = x > size.width() - hit;
    e.top = y < hit;
    e.bottom = y > size.height() - hit;
    return e;
}

} // namespace app::workspace
