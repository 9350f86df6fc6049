/*
 * Draws the kit's small graphics with QPainter. The layouts, points and shapes mostly come from
 * paint_math as plain numbers; the code here turns them into Qt rectangles, paths, pens and
 * brushes. Each painter saves the painter's state first and restores it before returning, so pens,
 * clips and render hints do not leak into the caller's drawing. The perspective grid alone goes
 * through an image of its own before it reaches the target.
 */
#include "app/ui_kit/ui/paint/painters.h"

#include "app/ui_kit/paint_math/painter_geometry.h"
#include "app/ui_kit/ui/common/theme_colors.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace app::ui_kit::ui {

namespace pm = app::ui_kit::paint_math;

namespace {
QRectF toRect(const pm::Box& b) {
    return QRectF(b.left, b.top, b.width, b.height);
}
// QPainter angles: 1/16 degree, counter-clockwise positive.
int qtAngle(double radiansClockwise) {
    // Flips the sign and scales: -pi/2, twelve o'clock when counting clockwise from three, becomes
    // +90 degrees and so 1440.
    return int(std::lround(-radiansClockwise * 180 / M_PI * 16));
}
} // namespace

// The track is a full ellipse under the arcs, so it shows wherever no arc covers it. Each arc
// brings its own width, which lets the layout set one apart from the others.
void paintDonut(QPainter& p, QSizeF size, const std::vector<double>& values, int selectedIndex,
                const QColor& track) {
    const pm::DonutLayout d = pm::donutLayout(values, selectedIndex, size.width(), size.height());
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(track, d.strokeWidth));
    p.drawEllipse(toRect(d.ellipse));
    const auto& palette = pm::donutPalette();
    for (const pm::DonutArc& a : d.arcs) {
        // Flat caps end an arc exactly at its angle; round ones would reach into the neighbouring
        // arcs.
        p.setPen(
            QPen(QColor::fromRgba(palette[a.colourIndex]), a.width, Qt::SolidLine, Qt::FlatCap));
        p.drawArc(toRect(d.ellipse), qtAngle(a.start), qtAngle(a.sweep));
    }
    p.restore();
}

void paintProgressRing(QPainter& p, QSizeF size, double value, const QColor& progress,
                       const QColor& track, double stroke) {
    const pm::RingLayout r = pm::progressRingLayout(value, size.width(), size.height(), stroke);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(track, r.strokeWidth));
    p.drawEllipse(toRect(r.circle));
    // With a round cap even an arc of no length could leave a dot, so a sweep of zero draws the
    // track alone.
    if (r.sweep > 0) {
        p.setPen(QPen(progress, r.strokeWidth, Qt::SolidLine, Qt::RoundCap));
        // Starts at twelve o'clock and runs clockwise: a quarter, pi/2, becomes a span of -1440.
        p.drawArc(toRect(r.circle), qtAngle(-M_PI / 2), qtAngle(r.sweep));
    }
    p.restore();
}

void paintSparkline(QPainter& p, QSizeF size, const std::vector<double>& values,
                    const QColor& line) {
    const auto pts = pm::sparklinePoints(values, size.width(), size.height());
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    if (pts.size() < 2) {
        // Fewer than two values: a flat line 1 high at 35 %.
        p.fillRect(QRectF(0, size.height() / 2 - 0.5, size.width(), 1), withAlpha(line, 0.35));
        p.restore();
        return;
    }
    QPainterPath path(QPointF(pts[0].x, pts[0].y));
    for (size_t i = 1; i < pts.size(); ++i) {
        path.lineTo(pts[i].x, pts[i].y);
    }
    p.setPen(QPen(line, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    p.restore();
}

void paintFillBar(QPainter& p, QSizeF size, double fill, const QColor& bar, const QColor& track) {
    // Non-finite input gives an empty bar; clamp() alone would let NaN through into the
    // rectangle's width.
    const double share = std::isfinite(fill) ? std::clamp(fill, 0.0, 1.0) : 0.0;
    const double radius = size.height() / 2;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(QPointF(0, 0), size), radius, radius);
    // Clipping to the pill shape rounds the outer ends only, so the leading edge of the fill stays
    // straight. At 200 wide a fill of 0.25 ends at x = 50, and a very short fill still follows the
    // curve of the left end.
    p.setClipPath(clip);
    p.fillRect(QRectF(QPointF(0, 0), size), track);
    p.fillRect(QRectF(0, 0, size.width() * share, size.height()), bar);
    p.restore();
}

void paintSplitBar(QPainter& p, QSizeF size, double ratio, const QColor& divider, double slant,
                   double dividerWidth, double cornerRadius, const QColor& base,
                   const QColor& share) {
    const auto s = pm::splitBarLayout(ratio, size.width(), size.height(), slant, dividerWidth);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(QPointF(0, 0), size), cornerRadius, cornerRadius);
    p.setClipPath(clip);
    // The whole bar is laid down first, in the share colour when the layout reports a full share.
    // The share polygon and its divider then go on top, and when the share polygon is empty this
    // fill is the entire picture.
    p.fillRect(QRectF(QPointF(0, 0), size), s.fullShare ? share : base);
    auto poly = [](const std::vector<pm::P>& pts) {
        QPolygonF out;
        for (const auto& q : pts) {
            out << QPointF(q.x, q.y);
        }
        return out;
    };
    // A pen would add an outline and make the slanted pieces wider than the layout says.
    p.setPen(Qt::NoPen);
    if (!s.share.empty()) {
        p.setBrush(share);
        p.drawPolygon(poly(s.share));
        p.setBrush(divider);
        p.drawPolygon(poly(s.divider));
    }
    p.restore();
}

void paintPerspectiveGrid(QPainter& p, QSizeF size, const QColor& c, int n, int m) {
    const double w = size.width(), h = size.height();
    // Leaves early because an image without width or height cannot be painted on.
    if (w <= 0 || h <= 0) {
        return;
    }
    const pm::PerspectiveGrid g = pm::perspectiveGrid(w, h, n, m);
    // A layer of its own, so that the edge fade only touches the grid.
    QImage layer(QSize(int(std::ceil(w)), int(std::ceil(h))), QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    {
        QPainter lp(&layer);
        lp.setRenderHint(QPainter::Antialiasing);
        // Fades the vertical lines from clear at the top to 30 % at the bottom. The horizontal
        // lines carry an opacity of their own instead.
        QLinearGradient vg(0, 0, 0, h);
        vg.setColorAt(0, withAlpha(c, 0));
        vg.setColorAt(1, withAlpha(c, 0.30));
        for (const auto& l : g.verticals) {
            lp.setPen(QPen(QBrush(vg), l.width));
            lp.drawLine(QPointF(l.a.x, l.a.y), QPointF(l.b.x, l.b.y));
        }
        for (const auto& l : g.horizontals) {
            lp.setPen(QPen(withAlpha(c, l.opacity), l.width));
            lp.drawLine(QPointF(l.a.x, l.a.y), QPointF(l.b.x, l.b.y));
        }
        QLinearGradient mask(0, 0, w, 0);
        mask.setColorAt(0, QColor(0, 0, 0, 0));
        mask.setColorAt(0.14, QColor(0, 0, 0, 255));
        mask.setColorAt(0.86, QColor(0, 0, 0, 255));
        mask.setColorAt(1, QColor(0, 0, 0, 0));
        // DestinationIn keeps what is already on the layer, multiplied by the mask's alpha; the
        // mask's black never shows. At 100 wide the grid is at full strength from 14 to 86 and
        // fades to nothing at both sides. Done directly on the target, this would also fade
        // whatever lies beneath.
        lp.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        lp.fillRect(layer.rect(), mask);
    }
    p.save();
    // Cuts off the part of the layer that the rounding up added beyond the real size.
    p.setClipRect(QRectF(0, 0, w, h));
    p.drawImage(QPointF(0, 0), layer);
    p.restore();
}

void paintDashedLine(QPainter& p, QSizeF size, const QColor& colour) {
    p.save();
    // Without antialiasing the 1 high dashes do not get blurred edges.
    p.setRenderHint(QPainter::Antialiasing, false);
    for (const auto& [a, b] : pm::dashSegments(size.width())) {
        p.fillRect(QRectF(a, 0, b - a, 1), colour);
    }
    p.restore();
}

} // namespace app::ui_kit::ui

#include "app/ui_kit/paint_math/panel_preview.h"

namespace app::ui_kit::ui {

void paintPanelPreview(QPainter& p, QSizeF size, const QString& panelId, const QColor& accent,
                       const QColor& ink, bool active, bool lightTheme) {
    // The gain and loss colours are darker on the light theme, so they stand out against a light
    // surface.
    const QColor gain = lightTheme ? QColor(0xFF067A52) : QColor(0xFF26A474);
    const QColor loss = lightTheme ? QColor(0xFFBE2233) : QColor(0xFFDD5F60);
    auto colour = [&](pm::InkRole r, double opacity) {
        switch (r) {
        case pm::InkRole::accent:
            return withAlpha(accent, opacity);
        case pm::InkRole::ink:
            return withAlpha(ink, opacity);
        case pm::InkRole::gain:
            return withAlpha(gain, opacity);
        case pm::InkRole::loss:
            return withAlpha(loss, opacity);
        }
        // Reached only by a role value outside the cases above, which then draws in ink.
        return withAlpha(ink, opacity);
    };
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // Shapes are drawn in list order, so a later one covers an earlier one. Each case sets the pen
    // and brush it relies on, because those of the previous shape are still in place.
    for (const pm::PreviewShape& s :
         pm::panelPreviewShapes(panelId, active, size.width(), size.height())) {
        switch (s.kind) {
        case pm::PreviewShape::Kind::rect:
            p.setPen(Qt::NoPen);
            p.setBrush(colour(s.role, s.opacity));
            p.drawRoundedRect(toRect(s.box), s.radius, s.radius);
            break;
        case pm::PreviewShape::Kind::area: {
            // Needs at least one point, since front() on an empty list is undefined.
            QPainterPath path(QPointF(s.points.front().x, s.points.front().y));
            for (const auto& q : s.points) {
                path.lineTo(q.x, q.y);
            }
            // The outline follows the points, then runs to the box's bottom right and bottom left
            // corners and closes. The fill fades from the shape's opacity at the top of the box to
            // clear at this bottom edge.
            const double bottom = s.box.top + s.box.height;
            path.lineTo(s.box.left + s.box.width, bottom);
            path.lineTo(s.box.left, bottom);
            path.closeSubpath();
            QLinearGradient g(0, s.box.top, 0, bottom);
            g.setColorAt(0, colour(s.role, s.opacity));
            g.setColorAt(1, colour(s.role, 0));
            p.fillPath(path, g);
            break;
        }
        case pm::PreviewShape::Kind::line: {
            QPolygonF poly;
            for (const auto& q : s.points) {
                poly << QPointF(q.x, q.y);
            }
            p.setPen(QPen(colour(s.role, s.opacity), s.width));
            p.setBrush(Qt::NoBrush);
            p.drawPolyline(poly);
            break;
        }
        case pm::PreviewShape::Kind::arc: {
            QRectF r(0, 0, s.diameter, s.diameter);
            r.moveCenter(QPointF(s.centre.x, s.centre.y));
            p.setPen(QPen(colour(s.role, s.opacity), s.width, Qt::SolidLine, Qt::FlatCap));
            p.setBrush(Qt::NoBrush);
            // Qt counts sixteenths of a degree counter-clockwise, hence the minus: a start of -90
            // becomes 1440, the top of the circle.
            p.drawArc(r, int(-s.startDeg * 16), int(-s.sweepDeg * 16));
            break;
        }
        }
    }
    p.restore();
}

} // namespace app::ui_kit::ui
