/*
 * Draws line icons from vector paths, straight onto a painter, into a QIcon or as a button.
 * iconPath gives the outline in a 24-unit square, and paintKitIcon scales and centres it in the
 * caller's box and strokes it in one colour. kitIcon and KitIconButton both go through
 * paintKitIcon, so a change to a path or to the pen shows in both. Nothing is filled, so shapes
 * that overlap show all their lines.
 */
#include "app/ui_kit/ui/common/kit_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace app::ui_kit::ui {

namespace {
// Coordinates run from 0 to 24 with y pointing down. Each enumerator needs a case here: one
// without a case would give an empty path and draw nothing.
QPainterPath iconPath(KitIcon icon) {
    QPainterPath p;
    switch (icon) {
    case KitIcon::info:
        p.addEllipse(QPointF(12, 12), 9, 9);
        p.moveTo(12, 11);
        p.lineTo(12, 16.5);
        // A stroke of only 0.2 units: the round caps of the 1.8-unit pen turn it into a dot.
        p.moveTo(12, 7.6);
        p.lineTo(12, 7.8);
        break;
    case KitIcon::close:
        p.moveTo(6.5, 6.5);
        p.lineTo(17.5, 17.5);
        p.moveTo(17.5, 6.5);
        p.lineTo(6.5, 17.5);
        break;
    case KitIcon::minus:
        p.moveTo(6, 12);
        p.lineTo(18, 12);
        break;
    case KitIcon::calendar:
        p.addRoundedRect(QRectF(4, 5.5, 16, 14.5), 2.5, 2.5);
        p.moveTo(4, 10);
        p.lineTo(20, 10);
        p.moveTo(8.5, 3.5);
        p.lineTo(8.5, 7);
        p.moveTo(15.5, 3.5);
        p.lineTo(15.5, 7);
        break;
    case KitIcon::lock:
        p.addRoundedRect(QRectF(5.5, 10.5, 13, 9.5), 2, 2);
        p.moveTo(8.5, 10.5);
        p.lineTo(8.5, 7.5);
        // Arc angles count anticlockwise from three o'clock, so 180 with a sweep of -180 runs from
        // the left end over the top to the right end. The line before stops at (8.5, 7.5), exactly
        // where the arc starts; otherwise arcTo would add a joining line.
        p.arcTo(QRectF(8.5, 4, 7, 7), 180, -180);
        p.lineTo(15.5, 10.5);
        break;
    case KitIcon::eye:
    // Both eyes share the outline, and the crossed one adds a diagonal stroke.
    case KitIcon::eyeOff:
        p.moveTo(2.5, 12);
        p.quadTo(12, 3, 21.5, 12);
        p.quadTo(12, 21, 2.5, 12);
        p.addEllipse(QPointF(12, 12), 3, 3);
        if (icon == KitIcon::eyeOff) {
            p.moveTo(4, 4);
            p.lineTo(20, 20);
        }
        break;
    case KitIcon::copy:
        p.addRoundedRect(QRectF(8.5, 8.5, 11, 11), 2, 2);
        // The rear sheet is an open line that starts and ends on the front sheet's edges. As
        // nothing is filled, a full second rectangle would show through the front one.
        p.moveTo(15.5, 8.5);
        p.lineTo(15.5, 6.5);
        p.arcTo(QRectF(11.5, 4.5, 4, 4), 0, 90);
        p.lineTo(6.5, 4.5);
        p.arcTo(QRectF(4.5, 4.5, 4, 4), 90, 90);
        p.lineTo(4.5, 13.5);
        p.arcTo(QRectF(4.5, 11.5, 4, 4), 180, 90);
        p.lineTo(8.5, 15.5);
        break;
    case KitIcon::errorOutline:
        p.addEllipse(QPointF(12, 12), 9, 9);
        p.moveTo(12, 7.5);
        p.lineTo(12, 13);
        p.moveTo(12, 16.3);
        p.lineTo(12, 16.5);
        break;
    case KitIcon::bellOff:
        p.moveTo(6, 17);
        p.lineTo(6, 11);
        p.cubicTo(6, 4, 18, 4, 18, 11);
        p.lineTo(18, 17);
        p.closeSubpath();
        p.moveTo(4.5, 17);
        p.lineTo(19.5, 17);
        p.moveTo(10, 20);
        p.lineTo(14, 20);
        p.moveTo(3.5, 3.5);
        p.lineTo(20.5, 20.5);
        break;
    case KitIcon::mailUnread:
    case KitIcon::email:
        p.addRoundedRect(QRectF(3.5, 6, 17, 12.5), 2, 2);
        p.moveTo(4, 7);
        p.lineTo(12, 13);
        p.lineTo(20, 7);
        // The unread mark is a small ring over the envelope's upper right corner.
        if (icon == KitIcon::mailUnread) {
            p.addEllipse(QPointF(19, 5.5), 2.2, 2.2);
        }
        break;
    case KitIcon::wallet:
        p.addRoundedRect(QRectF(3.5, 6.5, 17, 13), 2.5, 2.5);
        p.addRoundedRect(QRectF(14, 11, 6.5, 4.5), 1.5, 1.5);
        p.moveTo(5.5, 6.5);
        p.lineTo(15.5, 3.5);
        p.lineTo(17, 6.5);
        break;
    case KitIcon::search:
        p.addEllipse(QPointF(10.5, 10.5), 6, 6);
        p.moveTo(15, 15);
        p.lineTo(20, 20);
        break;
    case KitIcon::check:
        p.moveTo(5.5, 12.5);
        p.lineTo(10, 17);
        p.lineTo(18.5, 7.5);
        break;
    case KitIcon::chevronLeft:
        p.moveTo(14.5, 6);
        p.lineTo(8.5, 12);
        p.lineTo(14.5, 18);
        break;
    case KitIcon::chevronRight:
        p.moveTo(9.5, 6);
        p.lineTo(15.5, 12);
        p.lineTo(9.5, 18);
        break;
    case KitIcon::phone:
        p.moveTo(7, 3.5);
        p.lineTo(9.5, 3.5);
        p.lineTo(11, 8);
        p.lineTo(9, 9.5);
        p.cubicTo(10, 12, 12, 14, 14.5, 15);
        p.lineTo(16, 13);
        p.lineTo(20.5, 14.5);
        p.lineTo(20.5, 17);
        p.cubicTo(20.5, 19, 19, 20.5, 17, 20.5);
        p.cubicTo(10, 20, 4, 14, 3.5, 7);
        p.cubicTo(3.5, 5, 5, 3.5, 7, 3.5);
        break;
    case KitIcon::web:
        p.addEllipse(QPointF(12, 12), 9, 9);
        p.addEllipse(QPointF(12, 12), 4, 9);
        p.moveTo(3, 12);
        p.lineTo(21, 12);
        break;
    case KitIcon::place:
        p.moveTo(12, 21);
        p.cubicTo(6, 15, 5, 12, 5, 10);
        // The arc covers the upper half of a circle around (12, 10), from (5, 10) to (19, 10),
        // where the two curves down to the tip at (12, 21) begin and end.
        p.arcTo(QRectF(5, 3, 14, 14), 180, -180);
        p.cubicTo(19, 12, 18, 15, 12, 21);
        p.addEllipse(QPointF(12, 10), 2.5, 2.5);
        break;
    case KitIcon::fullscreen:
        p.moveTo(4, 9);
        p.lineTo(4, 4);
        p.lineTo(9, 4);
        p.moveTo(15, 4);
        p.lineTo(20, 4);
        p.lineTo(20, 9);
        p.moveTo(20, 15);
        p.lineTo(20, 20);
        p.lineTo(15, 20);
        p.moveTo(9, 20);
        p.lineTo(4, 20);
        p.lineTo(4, 15);
        break;
    case KitIcon::noEntry:
        p.addEllipse(QPointF(12, 12), 8, 8);
        // The ends lie about 7.8 units from the centre, just inside the circle of radius 8.
        p.moveTo(6.5, 17.5);
        p.lineTo(17.5, 6.5);
        break;
    case KitIcon::bell:
        // A dome, its rim and the clapper.
        p.moveTo(5, 17);
        p.lineTo(6, 10);
        p.cubicTo(6, 3, 18, 3, 18, 10);
        p.lineTo(19, 17);
        p.closeSubpath();
        p.moveTo(10, 21);
        p.lineTo(14, 21);
        break;
    case KitIcon::plus:
        p.moveTo(12, 5);
        p.lineTo(12, 19);
        p.moveTo(5, 12);
        p.lineTo(19, 12);
        break;
    case KitIcon::list:
        for (const double y : {6.5, 12.0, 17.5}) {
            p.addEllipse(QPointF(5, y), 0.8, 0.8);
            p.moveTo(9, y);
            p.lineTo(20, y);
        }
        break;
    case KitIcon::pieChart:
        // A disc with one slice pulled out towards the upper right.
        p.moveTo(11, 13);
        p.lineTo(11, 4);
        // Starting at the top, the arc sweeps 270 degrees anticlockwise to three o'clock, which
        // leaves the upper right quarter open. Closing the path draws the edge back to the centre
        // at (11, 13).
        p.arcTo(QRectF(2, 4, 18, 18), 90, 270);
        p.closeSubpath();
        p.moveTo(13.5, 10.5);
        p.lineTo(13.5, 2);
        p.arcTo(QRectF(5, 2, 17, 17), 90, -90);
        p.closeSubpath();
        break;
    case KitIcon::refresh:
        // Two arcs chasing each other round a circle, each ending in an arrow head.
        p.arcMoveTo(QRectF(4, 4, 16, 16), 30);
        // The sweep goes from 30 to 180 degrees, and the second arc from 210 to 360, leaving two
        // gaps of 30 degrees. The corner of the first head at (19, 8) sits on the 30-degree point
        // of the circle, which is about (18.9, 8).
        p.arcTo(QRectF(4, 4, 16, 16), 30, 150);
        p.moveTo(17.5, 3.5);
        p.lineTo(19, 8);
        p.lineTo(14.5, 8.5);
        // arcMoveTo lifts the pen to the arc's start, so no line joins it to the arrow head before
        // it.
        p.arcMoveTo(QRectF(4, 4, 16, 16), 210);
        p.arcTo(QRectF(4, 4, 16, 16), 210, 150);
        p.moveTo(6.5, 20.5);
        p.lineTo(5, 16);
        p.lineTo(9.5, 15.5);
        break;
    }
    return p;
}
} // namespace

void paintKitIcon(QPainter& p, KitIcon icon, const QRectF& box, const QColor& colour) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // The shorter side sets the scale, so the icon keeps its proportions. In a box of 48 by 24 at
    // the origin the scale is 1 and the drawing moves 12 to the right, which centres it.
    const double s = std::min(box.width(), box.height()) / 24.0;
    p.translate(box.center().x() - 12 * s, box.center().y() - 12 * s);
    p.scale(s, s);
    // The pen width is in icon units and scales along with the path: 1.8 pixels at size 24, 0.9 at
    // size 12.
    p.setPen(QPen(colour, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(iconPath(icon));
    p.restore();
}

QIcon kitIcon(KitIcon icon, const QColor& colour, int size) {
    // The pixmap has twice the pixels in each direction, and its ratio of 2 lets the painter keep
    // working in logical units: size 24 gives 48 by 48 pixels, drawn into a 24 by 24 box. The
    // ratio must be set before the painter is opened.
    QPixmap pm(size * 2, size * 2);
    pm.setDevicePixelRatio(2);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    paintKitIcon(p, icon, QRectF(0, 0, size, size), colour);
    // Painting has to end before the pixmap is handed to the icon.
    p.end();
    return QIcon(pm);
}

KitIconButton::KitIconButton(KitIcon icon, QPalette::ColorRole role, int iconSize, QWidget* parent)
    : QToolButton(parent)
    , m_icon(icon)
    , m_role(role)
    , m_size(iconSize) {
    setAutoRaise(true);
    setCursor(Qt::PointingHandCursor);
}

void KitIconButton::setKitIcon(KitIcon icon) {
    m_icon = icon;
    // The size hint depends on the icon size alone, so a repaint is enough and no new layout is
    // needed.
    update();
}

void KitIconButton::enterEvent(QEnterEvent*) {
    m_hover = true;
    update();
}

void KitIconButton::leaveEvent(QEvent*) {
    m_hover = false;
    update();
}

// The base class is not called, so text, a pressed look or a checked look set on the button does
// not appear.
void KitIconButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor c = palette().color(m_role);
    if (m_hover && isEnabled()) {
        // The tint is made on a copy, so that the icon itself keeps its full colour.
        QColor h = c;
        h.setAlphaF(0.12f);
        p.setPen(Qt::NoPen);
        p.setBrush(h);
        p.drawRoundedRect(QRectF(rect()), 4, 4);
    }
    // A disabled button drops its own role for the faded placeholder colour, whatever the hover
    // state.
    if (!isEnabled()) {
        c = palette().color(QPalette::PlaceholderText);
        c.setAlphaF(0.6f);
    }
    QRectF box(0, 0, m_size, m_size);
    box.moveCenter(QRectF(rect()).center());
    paintKitIcon(p, m_icon, box, c);
}

} // namespace app::ui_kit::ui
