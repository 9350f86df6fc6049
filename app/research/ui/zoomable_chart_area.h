#pragma once

#include "app/research/chart_zoom.h"
#include "app/ui_kit/ui/charts/price_chart.h"

#include <QPointer>
#include <QWidget>
#include <optional>

namespace app::research::ui {

// Wheel zoom, wheel pan and drag pan of a desktop price chart, on the zoom state of its two
// axes. The wrapper watches the chart's events: wheel, drags and pinches (touch screen pinch
// gestures and trackpad zoom gestures) are its own; presses, releases and hover still reach the
// chart unless told otherwise (its long-press crosshair keeps working). A new chart starts with
// new axes: factor 1, position 0.
class ZoomableChartArea : public QWidget {
    Q_OBJECT
public:
    explicit ZoomableChartArea(QWidget* parent = nullptr);

    // Takes the chart (owned by the area from now on); the old one is deleted.
    void setChart(ui_kit::ui::PriceChart* chart);
    ui_kit::ui::PriceChart* chart() const { return m_chart; }

    const AxisZoom& horizontal() const { return m_horizontal; }
    const AxisZoom& vertical() const { return m_vertical; }
    ChartZoomAxes axes() { return {&m_horizontal, &m_vertical}; }

    // Sets the chart's rows and shows them through the current zoom.
    void setRows(std::vector<ui_kit::chart_math::Candle> rows);
    // Shows the chart's rows through the zoom state (after any change of it).
    void applyZoom();
    // Off: presses and releases stay with the area (drag pan, double-click reset), so the
    // chart's own long press does not start.
    void setForwardPresses(bool forward) { m_forwardPresses = forward; }
    double gestureScale() const { return m_gestureScale; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<ui_kit::ui::PriceChart> m_chart;
    AxisZoom m_horizontal;
    AxisZoom m_vertical;
    PinchZoom m_pinch;
    std::optional<QPointF> m_pressAt;
    QPointF m_lastPos;
    bool m_dragging = false;
    bool m_forwarding = false;
    bool m_forwardPresses = true;
    double m_gestureScale = 1.0; // a trackpad pinch's scale since its start
};

} // namespace app::research::ui
