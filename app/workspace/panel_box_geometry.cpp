#include "app/workspace/panel_box_geometry.h"

#include "app/workspace/panel_catalogue.h"

#include <algorithm>

namespace app::workspace {

PanelBoxRules PanelBoxRules::forPanel(const QString& id, const QSizeF& area) {
    const double w = area.width();
    const double h = area.height();
    PanelBoxRules r;
    r.bounds = QRectF(QPointF(-1.35 * w, 0), QPointF(1.35 * w, 1.35 * h));
    if (isOrderKindPanel(id)) {
        r.minWidth = 0.62 * w;
        r.maxWidth = 0.62 * w + 5;
        r.minHeight = r.maxHeight = 0.285 * h;
    } else {
        r.minWidth = std::max(0.0, 0.25 * w - 15);
        r.minHeight = 0.19 * h;
    }
    return r;
}

QRectF PanelBoxRules::moved(const QRectF& rect, double dx, double dy) const {
    const double left = std::clamp(rect.left() + dx, bounds.left(),
                                   std::max(bounds.left(), bounds.right() - rect.width()));
    const double top = std::clamp(rect.top() + dy, bounds.top(),
                                  std::max(bounds.top(), bounds.bottom() - rect.height()));
    return QRectF(left, top, rect.width(), rect.height());
}

QRectF PanelBoxRules::resized(const QRectF& rect, ResizeEdges edges, double dx, double dy) const {
    double l = rect.left(), t = rect.top(), r = rect.right(), b = rect.bottom();
    if (edges.left)
        l = std::clamp(l + dx, std::max(bounds.left(), r - maxWidth), r - minWidth);
    if (edges.right)
        r = std::clamp(r + dx, l + minWidth, std::min(bounds.right(), l + maxWidth));
    if (edges.top)
        t = std::clamp(t + dy, std::max(bounds.top(), b - maxHeight), b - minHeight);
    if (edges.bottom)
        b = std::clamp(b + dy, t + minHeight, std::min(bounds.bottom(), t + maxHeight));
    return QRectF(QPointF(l, t), QPointF(r, b));
}

QRectF PanelBoxRules::constrained(const QRectF& rect) const {
    const double w = std::clamp(rect.width(), minWidth, maxWidth);
    const double h = std::clamp(rect.height(), minHeight, maxHeight);
    return moved(QRectF(rect.left(), rect.top(), w, h), 0, 0);
}

ResizeEdges resizeEdgesAt(const QSizeF& size, double x, double y, double hit) {
    ResizeEdges e;
    e.left = x < hit;
    e.right = x > size.width() - hit;
    e.top = y < hit;
    e.bottom = y > size.height() - hit;
    return e;
}

} // namespace app::workspace
