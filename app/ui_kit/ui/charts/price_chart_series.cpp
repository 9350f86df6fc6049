// The line chart's series: its floor, its line and area, and the redrawing of only its newest
// stretch when a tick moves the last close.
#include "app/ui_kit/ui/charts/price_chart.h"

#include "app/ui_kit/ui/common/paint_utils.h"
#include "app/ui_kit/ui/common/theme_colors.h"
#include "app/ui_kit/ui/paint/animated_marks.h"
#include "app/ui_kit/ui/paint/painters.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <cstring>

namespace app::ui_kit::ui {

namespace cm = app::ui_kit::chart_math;

void PriceChart::paintLineFloor(QPainter& p) {
    // The floor of perspective lines under the series.
    if (m_builtInMarks) {
        const double bandH = height() * 0.24;
        p.save();
        p.translate(0, height() - 2 - bandH);
        paintPerspectiveGrid(p, QSizeF(std::max(0.0, width() - 40.0), bandH), m_line, 9, 4);
        p.restore();
    }
}

bool PriceChart::redrawNewestOnly(const QRectF& plot) {
    const double dpr = devicePixelRatioF();
    if (m_layer.isNull() || m_layerBase.size() != m_layer.size() ||
        m_layer.devicePixelRatio() != dpr || m_layer.format() != m_layerBase.format())
        return false;
    std::vector<cm::Pt> pts;
    closesPath(plot, pts);
    // The spline's last two segments lean on the newest close; a stroke reaches 2 px to the
    // side, so the stretch begins 2 px before them and the path a point or two earlier still.
    if (pts.size() < 4)
        return false;
    const double left = pts[pts.size() - 3].x - 2;
    size_t from = pts.size() - 3;
    while (from > 0 && pts[from].x > left - 3)
        --from;
    if (pts[from].x > left - 3)
        return false;
    // The stretch in whole device pixels, so that the copy and the drawing meet exactly.
    const QRect device =
        QRect(QPoint(int(std::floor(left * dpr)), int(std::floor(plot.top() * dpr))),
              QPoint(int(std::ceil(plot.right() * dpr)), int(std::ceil(plot.bottom() * dpr))))
            .intersected(m_layer.rect());
    if (device.isEmpty())
        return true;
    const qsizetype bytes = qsizetype(device.width()) * 4;
    for (int y = device.top(); y <= device.bottom(); ++y)
        std::memcpy(m_layer.scanLine(y) + device.left() * 4,
                    m_layerBase.constScanLine(y) + device.left() * 4, size_t(bytes));
    QPainter p(&m_layer);
    p.setClipRect(QRectF(device.left() / dpr, device.top() / dpr, device.width() / dpr,
                         device.height() / dpr));
    paintLineArea(p, plot, from);
    return true;
}

void PriceChart::paintLineArea(QPainter& p, const QRectF& plot, size_t from) {
    std::vector<cm::Pt> pts;
    const QPainterPath line = closesPath(plot, pts, from);
    if (pts.empty()) {
        return;
    }
    p.save();
    p.setClipRect(plot, Qt::IntersectClip);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath area = line;
    area.lineTo(pts.back().x, plot.bottom());
    area.lineTo(pts[std::min(from, pts.size() - 1)].x, plot.bottom());
    area.closeSubpath();
    QLinearGradient g(0, plot.top(), 0, plot.bottom());
    if (!m_look.glowLine) {
        // A line of the closes at 16 %, over it the area fading from 30 % at the top to 0 at the
        // bottom, and its top edge drawn in the line colour (the sides and floor stay open).
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(withAlpha(m_line, 0.16), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(line);
        g.setColorAt(0, withAlpha(m_area, 0.30));
        g.setColorAt(1, withAlpha(m_area, 0.0));
        p.fillPath(area, g);
        p.setPen(QPen(m_line, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(line);
        p.restore();
        return;
    }
    static const double stops[11] = {0.34, 0.28,  0.23,  0.18,  0.14, 0.11,
                                     0.08, 0.055, 0.035, 0.015, 0.0};
    for (int i = 0; i < 11; ++i) {
        g.setColorAt(i / 10.0, withAlpha(m_area, stops[i]));
    }
    p.fillPath(area, g);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(withAlpha(m_line, 0.10), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(line);
    p.setPen(QPen(m_line, 1.1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(line);
    p.restore();
}

} // namespace app::ui_kit::ui
