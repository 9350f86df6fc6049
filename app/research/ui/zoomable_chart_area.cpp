#include "app/research/ui/zoomable_chart_area.h"

#include <QCoreApplication>
#include <QGestureEvent>
#include <QLineF>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace app::research::ui {

namespace cm = ui_kit::chart_math;

namespace {
constexpr double kDragSlop = 4;
}

ZoomableChartArea::ZoomableChartArea(QWidget* parent)
    : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

void ZoomableChartArea::setChart(ui_kit::ui::PriceChart* chart) {
    if (m_chart == chart)
        return;
    delete m_chart.data();
    m_chart = chart;
    m_horizontal = {};
    m_vertical = {};
    m_pinch.reset();
    m_pressAt.reset();
    m_dragging = false;
    if (!chart)
        return;
    chart->setParent(this);
    layout()->addWidget(chart);
    chart->installEventFilter(this);
    chart->grabGesture(Qt::PinchGesture);
    chart->show();
}

void ZoomableChartArea::setRows(std::vector<cm::Candle> rows) {
    if (!m_chart)
        return;
    m_chart->setRows(std::move(rows));
    applyZoom();
}

void ZoomableChartArea::applyZoom() {
    if (!m_chart || m_chart->rows().empty())
        return;
    const auto& rows = m_chart->rows();
    const bool closeOnly = m_chart->kind() == ui_kit::ui::PriceChart::Kind::lineArea;
    cm::ChartViewport view = cm::ChartViewport::fitAll(rows, closeOnly);
    const double n = double(rows.size());
    view.x = {m_horizontal.position * n, (m_horizontal.position + m_horizontal.factor) * n};
    if (m_vertical.factor >= 1) {
        view.autoY = true;
        view.refitY(rows, closeOnly);
    } else {
        // The vertical window counts from the bottom of the whole price range.
        const cm::Range full = view.y;
        const double span = full.max - full.min;
        view.autoY = false;
        view.y = {full.min + m_vertical.position * span,
                  full.min + (m_vertical.position + m_vertical.factor) * span};
    }
    m_chart->setViewport(view);
}

bool ZoomableChartArea::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_chart || m_forwarding)
        return QWidget::eventFilter(watched, event);
    const QSizeF size = m_chart->size();
    switch (event->type()) {
    case QEvent::Wheel: {
        auto* e = static_cast<QWheelEvent*>(event);
        WheelInput input;
        input.position = e->position();
        input.dx = -e->angleDelta().x();
        input.dy = -e->angleDelta().y();
        input.shift = e->modifiers() & Qt::ShiftModifier;
        // Qt's positive y delta is the wheel turned away from the user, the zoom-in direction.
        chartWheelZoom(axes(), size, input);
        applyZoom();
        e->accept();
        return true;
    }
    case QEvent::MouseButtonPress: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (e->button() == Qt::LeftButton) {
            m_pressAt = e->position();
            m_lastPos = e->position();
            m_dragging = false;
            m_pinch.reset();
        }
        return !m_forwardPresses; // else the chart starts its long press
    }
    case QEvent::MouseMove: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (!m_pressAt || m_chart->crosshairVisible())
            return false;
        if (!m_dragging) {
            if (QLineF(*m_pressAt, e->position()).length() < kDragSlop)
                return false;
            // A drag, not a press: the chart lets go of its long press.
            m_dragging = true;
            QMouseEvent release(QEvent::MouseButtonRelease, e->position(), e->globalPosition(),
                                Qt::LeftButton, Qt::NoButton, e->modifiers());
            m_forwarding = true;
            QCoreApplication::sendEvent(m_chart, &release);
            m_forwarding = false;
        }
        // One pointer: the scale stays 1, so both axes only pan.
        m_pinch.update(axes(), size, 1.0, e->position(), e->position() - m_lastPos);
        m_lastPos = e->position();
        applyZoom();
        return true;
    }
    case QEvent::MouseButtonRelease: {
        const bool dragged = m_dragging;
        m_pressAt.reset();
        m_dragging = false;
        m_pinch.reset();
        return dragged || !m_forwardPresses; // after a drag the chart already had its release
    }
    case QEvent::NativeGesture: {
        // A trackpad pinch: its values are steps of the scale, summed from its start.
        auto* e = static_cast<QNativeGestureEvent*>(event);
        switch (e->gestureType()) {
        case Qt::BeginNativeGesture:
        case Qt::EndNativeGesture:
            m_pinch.reset();
            m_gestureScale = 1.0;
            break;
        case Qt::ZoomNativeGesture:
            m_gestureScale *= 1.0 + e->value();
            m_pinch.update(axes(), size, m_gestureScale, e->position(), QPointF());
            applyZoom();
            break;
        default:
            return false;
        }
        e->accept();
        return true;
    }
    case QEvent::Gesture: {
        auto* e = static_cast<QGestureEvent*>(event);
        auto* pinch = static_cast<QPinchGesture*>(e->gesture(Qt::PinchGesture));
        if (!pinch)
            return false;
        if (pinch->state() == Qt::GestureStarted || pinch->state() == Qt::GestureFinished ||
            pinch->state() == Qt::GestureCanceled) {
            m_pinch.reset();
        } else {
            const QPointF centre = m_chart->mapFromGlobal(pinch->centerPoint());
            const QPointF moved = pinch->centerPoint() - pinch->lastCenterPoint();
            m_pinch.update(axes(), size, pinch->totalScaleFactor(), centre, moved);
            applyZoom();
        }
        e->accept(pinch);
        return true;
    }
    case QEvent::MouseButtonDblClick:
        m_horizontal = {};
        m_vertical = {};
        applyZoom();
        return true;
    default:
        return QWidget::eventFilter(watched, event);
    }
}

} // namespace app::research::ui
