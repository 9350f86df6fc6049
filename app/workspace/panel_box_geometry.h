#pragma once

#include <QRectF>
#include <QSizeF>
#include <QString>

namespace app::workspace {

// Which edges a resize drags.
struct ResizeEdges {
    bool left = false;
    bool top = false;
    bool right = false;
    bool bottom = false;
    bool any() const { return left || top || right || bottom; }
};

// The limits of a floating panel box in a workspace of W x H: floating boxes stay inside
// (-1.35 W, 0, 1.35 W, 1.35 H); an order ticket ("13", "14", "16") is 0.62 W to 0.62 W + 5 wide
// and exactly 0.285 H high; any other panel at least 0.25 W - 15 wide and 0.19 H high.
struct PanelBoxRules {
    QRectF bounds;
    double minWidth = 0;
    double maxWidth = 1e9;
    double minHeight = 0;
    double maxHeight = 1e9;

    static PanelBoxRules forPanel(const QString& id, const QSizeF& area);
    // The rectangle moved by (dx, dy), kept inside the bounds.
    QRectF moved(const QRectF& rect, double dx, double dy) const;
    // The rectangle with the given edges moved by (dx, dy), within the size limits (the
    // dragged edge gives way) and the bounds.
    QRectF resized(const QRectF& rect, ResizeEdges edges, double dx, double dy) const;
    // A rectangle brought within the size limits and the bounds (keeping its top-left).
    QRectF constrained(const QRectF& rect) const;
};

// The edges under a point of a box `size` with a hit size of 8.
ResizeEdges resizeEdgesAt(const QSizeF& size, double x, double y, double hit = 8);

} // namespace app::workspace
