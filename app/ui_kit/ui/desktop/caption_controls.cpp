/*
 * Gives a custom title bar its maximise button and its drag area. Both widgets turn mouse input
 * into calls to shared window functions and hold the window manager weakly, as it may go first.
 * The button does not change its own state on a click: the manager's signals come back through
 * setMaximisedFlag, which picks the icon and the accessible name.
 */
#include "app/ui_kit/ui/desktop/caption_controls.h"

#include "app/ui_kit/display_rules/window_controls.h"
#include "app/ui_kit/ui/common/theme_colors.h"
#include "engine/api/plugins/window_manager.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

namespace app::ui_kit::ui {

CaptionMaximiseButton::CaptionMaximiseButton(engine::WindowManagerPlugin* wm, int width, int height,
                                             QWidget* parent)
    : QWidget(parent)
    , m_wm(wm) {
    setObjectName(QStringLiteral("captionMaximise"));
    setAccessibleName(QStringLiteral("Maximise"));
    setFixedSize(width, height);
    setCursor(Qt::PointingHandCursor);
    if (wm) {
        connect(wm, &engine::WindowManagerPlugin::maximized, this,
                [this] { setMaximisedFlag(true); });
        connect(wm, &engine::WindowManagerPlugin::unmaximized, this,
                [this] { setMaximisedFlag(false); });
        // The signals report only later changes, so a window already maximised would show the
        // wrong icon without this query. Without a manager the button stays in its unmaximised
        // form.
        setMaximisedFlag(wm->isMaximized());
    }
}

void CaptionMaximiseButton::setMaximisedFlag(bool maximised) {
    if (maximised == m_maximised)
        return;
    m_maximised = maximised;
    setAccessibleName(maximised ? QStringLiteral("Restore") : QStringLiteral("Maximise"));
    update();
}

void CaptionMaximiseButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool light = app::ui_kit::ui::ThemeColors::of(this).light;
    if (m_hovered) {
        p.setPen(Qt::NoPen);
        p.setBrush(light ? QColor(0, 0, 0, 20) : QColor(255, 255, 255, 31));
        p.drawRoundedRect(QRectF(rect()), 8, 8);
    }
    const QColor ink = light ? QColor(0, 0, 0, 222) : QColor(255, 255, 255, 178);
    p.setPen(QPen(ink, 1.3));
    p.setBrush(Qt::NoBrush);
    // The icon scales with the shorter side: a 46 x 32 button gives 32 * 0.68 * 0.6, a square of
    // about 13 pixels.
    const double side = std::min(width(), height()) * 0.68 * 0.6;
    const QPointF c = QRectF(rect()).center();
    if (!m_maximised) {
        p.drawRect(QRectF(c.x() - side / 2, c.y() - side / 2, side, side));
    } else {
        // The front square moves 2 left and 2 down, and the polyline adds only the top and right
        // edges of the one behind, so no hidden edge shows through. With s = 10, measured from the
        // centre, the square runs from (-7, -3) to (3, 7) and the line goes (-4, -6), (7, -6), (7,
        // 3).
        const double s = side * 0.8;
        p.drawRect(QRectF(c.x() - s / 2 - 2, c.y() - s / 2 + 2, s, s));
        p.drawPolyline(QPolygonF{QPointF(c.x() - s / 2 + 1, c.y() - s / 2 - 1),
                                 QPointF(c.x() + s / 2 + 2, c.y() - s / 2 - 1),
                                 QPointF(c.x() + s / 2 + 2, c.y() + s / 2 - 2)});
    }
}

void CaptionMaximiseButton::enterEvent(QEnterEvent*) {
    m_hovered = true;
    update();
}

void CaptionMaximiseButton::leaveEvent(QEvent*) {
    m_hovered = false;
    update();
}

void CaptionMaximiseButton::mouseReleaseEvent(QMouseEvent* e) {
    // Sliding off the button before letting go cancels the click.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        toggleMaximise(m_wm);
}

CaptionDragArea::CaptionDragArea(engine::WindowManagerPlugin* wm, bool doubleClickToMaximise,
                                 QWidget* parent)
    : QWidget(parent)
    , m_wm(wm)
    , m_doubleClick(doubleClickToMaximise) {
    setObjectName(QStringLiteral("captionDragArea"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

void CaptionDragArea::mousePressEvent(QMouseEvent* e) {
    m_pressed = e->button() == Qt::LeftButton;
    m_pressPos = e->position();
    e->ignore(); // views behind still see the press
}

void CaptionDragArea::mouseMoveEvent(QMouseEvent* e) {
    // No release handler clears m_pressed, so the buttons held now are checked as well.
    if (!m_pressed || !(e->buttons() & Qt::LeftButton))
        return;
    // With a drag distance of 10, a move of 6 across and 3 down still counts as a click; 6 and 4
    // starts the drag.
    if ((e->position() - m_pressPos).manhattanLength() < QApplication::startDragDistance())
        return;
    // Cleared first, so one press starts at most one drag.
    m_pressed = false;
    startCaptionDrag(m_wm, window() && window()->isFullScreen());
}

void CaptionDragArea::mouseDoubleClickEvent(QMouseEvent*) {
    // The first click of the pair left this set; clearing it keeps a small move during the second
    // click from starting a drag.
    m_pressed = false;
    captionDoubleTap(m_wm, m_doubleClick);
}

} // namespace app::ui_kit::ui
