#pragma once

#include <QList>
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

// The limits of a floating panel box in a workspace of W x H: an order ticket ("13", "14", "16")
// is 0.62 W to 0.62 W + 5 wide and exactly 0.285 H high; any other panel at least 0.25 W - 15
// wide and 0.19 H high, and never larger than the workspace. A box stays wholly inside the
// workspace, so its title bar with the close button and the body's own buttons can always be
// reached; a box that could leave it was lost from view with no way to drag it back.
struct PanelBoxRules {
    QRectF bounds;
    double minWidth = 0;
    double maxWidth = 1e9;
    double minHeight = 0;
    double maxHeight = 1e9;
    // The other floating boxes of the page: an edge dragged towards one stops at it, so enlarging
    // a panel never buries the one beside it (moving a box over another stays possible).
    QList<QRectF> neighbours;

    static PanelBoxRules forPanel(const QString& id, const QSizeF& area);
    // The rectangle moved by (dx, dy), kept inside the bounds.
    QRectF moved(const QRectF& rect, double dx, double dy) const;
    // The rectangle (first brought within the rules) with the given edges moved by (dx, dy),
    // within the size limits (the dragged edge gives way), the bounds and the neighbours.
    QRectF resized(const QRectF& rect, ResizeEdges edges, double dx, double dy) const;
    // A rectangle brought within the size limits and the bounds (keeping its top-left).
    QRectF constrained(const QRectF& rect) const;
};

// The edges under a point of a box `size` with a hit size of 8.
ResizeEdges resizeEdgesAt(const QSizeF& size, double x, double y, double hit = 8);

} // namespace app::workspace
