#include "app/research/chart_zoom.h"

#include <algorithm>
#include <cmath>

namespace app::research {

bool zoomAxisAround(AxisZoom* axis, double g, double d) {
    if (!axis || !(g > 0) || !std::isfinite(g))
        return false;
    const double f = axis->factor;
    const double p = axis->position;
    const double next = std::clamp(f / g, kMinZoomFactor, 1.0);
    if (next == f)
        return false;
    const double share = std::clamp(std::isfinite(d) ? d : 0.0, 0.0, 1.0);
    axis->factor = next;
    axis->position = std::clamp(p + f * share - next * share, 0.0, 1.0 - next);
    return true;
}

bool panAxisBy(AxisZoom* axis, double x) {
    if (!axis || x == 0 || !std::isfinite(x))
        return false;
    const double f = axis->factor;
    if (f >= 1)
        return false;
    axis->position = std::clamp(axis->position + x * f, 0.0, 1.0 - f);
    return true;
}

void panChartBy(ChartZoomAxes axes, QPointF offset, QSizeF size) {
    if (size.width() <= 0 || size.height() <= 0)
        return;
    panAxisBy(axes.horizontal, -offset.x() / size.width());
    panAxisBy(axes.vertical, offset.y() / size.height());
}

void zoomChartAround(ChartZoomAxes axes, QPointF focal, QSizeF size, double g) {
    if (size.width() <= 0 || size.height() <= 0)
        return;
    zoomAxisAround(axes.horizontal, g, focal.x() / size.width());
    zoomAxisAround(axes.vertical, g, 1 - focal.y() / size.height());
}

void chartWheelZoom(ChartZoomAxes axes, QSizeF area, const WheelInput& wheel) {
    const double w = area.width();
    const double h = area.height();
    if (w <= 0 || h <= 0)
        return;
    if (wheel.shift || wheel.dx != 0) {
        const double amount = wheel.dx != 0 ? wheel.dx : wheel.dy;
        panAxisBy(axes.horizontal, amount / w);
        return;
    }
    if (wheel.dy == 0)
        return;
    const double g = wheel.dy < 0 ? kWheelZoomStep : 1 / kWheelZoomStep;
    zoomAxisAround(axes.horizontal, g, wheel.position.x() / w);
}

void PinchZoom::update(ChartZoomAxes axes, QSizeF area, double scale, QPointF focal,
                       QPointF focalDelta) {
    if (area.width() <= 0 || area.height() <= 0)
        return;
    if (m_lastScale > 0 && scale != m_lastScale)
        zoomChartAround(axes, focal, area, scale / m_lastScale);
    m_lastScale = scale;
    panChartBy(axes, focalDelta, area);
}

bool markerMoved(const std::optional<QPointF>& known, QPointF next) {
    if (!known)
        return true;
    const QPointF d = next - *known;
    return std::hypot(d.x(), d.y()) > 0.5;
}

} // namespace app::research
