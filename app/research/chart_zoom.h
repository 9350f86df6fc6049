#pragma once

#include <QPointF>
#include <QSizeF>
#include <optional>

namespace app::research {

// The zoom state of one chart axis: the visible share f (0.02..1) of the axis range and where
// the visible window begins, p (0..1 - f).
struct AxisZoom {
    double factor = 1;
    double position = 0;
    bool operator==(const AxisZoom&) const = default;
};

inline constexpr double kMinZoomFactor = 0.02;
inline constexpr double kWheelZoomStep = 1.15;

// Zooms by the divisor g around the share d of the visible window. False (nothing changed) for
// a missing axis, a bad divisor, or a step at a limit.
bool zoomAxisAround(AxisZoom* axis, double g, double d);
// Moves the window by x visible widths. False at factor 1, for x 0 or not finite.
bool panAxisBy(AxisZoom* axis, double x);

// The two axes of a chart; either may be missing until the chart created it.
struct ChartZoomAxes {
    AxisZoom* horizontal = nullptr;
    AxisZoom* vertical = nullptr;
};

// Dragging right shows earlier bars; dragging down shows higher prices.
void panChartBy(ChartZoomAxes axes, QPointF offset, QSizeF size);
void zoomChartAround(ChartZoomAxes axes, QPointF focal, QSizeF size, double g);

// A wheel event: a horizontal delta or Shift pans the time axis, a vertical one zooms it about
// the pointer.
struct WheelInput {
    QPointF position; // in the area
    double dx = 0;
    double dy = 0;
    bool shift = false;
};
void chartWheelZoom(ChartZoomAxes axes, QSizeF area, const WheelInput& wheel);

// Pinch and one-pointer drag: the scale relative to the gesture start and the focal point.
class PinchZoom {
public:
    void reset() { m_lastScale = 1.0; } // at the start and the end of every gesture
    void update(ChartZoomAxes axes, QSizeF area, double scale, QPointF focal, QPointF focalDelta);
    double lastScale() const { return m_lastScale; }

private:
    double m_lastScale = 1.0;
};

// The last-price marker: a new position is taken (and the view rebuilt) only when it moved
// more than 0.5 px from the one known.
bool markerMoved(const std::optional<QPointF>& known, QPointF next);

} // namespace app::research
