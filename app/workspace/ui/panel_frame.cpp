/*
 * Draws one panel box by hand and turns pointer drags into proposed rectangles. State changes, a
 * late body and resizes all lead to layoutChildren, which places the title, the close button and
 * the body; paintEvent draws the shadow, fills, mark and outline around them from the same state
 * and margins. A left press records the starting rectangle, and each later move emits
 * geometryEdited with one worked out from it. The frame does not move itself: the receiver has to
 * set its geometry and its panel rectangle.
 */
#include "app/workspace/ui/panel_frame.h"

#include "app/ui_kit/ui/common/material_icons.h"
#include "app/ui_kit/ui/common/theme_colors.h"
#include "app/workspace/panel_catalogue.h"
#include "app/workspace/ui/panel_colours.h"

#include <QLabel>

#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <algorithm>

namespace app::workspace::ui {

using app::ui_kit::ui::MaterialIcons;
using app::ui_kit::ui::ThemeColors;
using app::ui_kit::ui::withAlpha;

namespace {

// Weights the two colours by `alpha` alone: an alpha they carry themselves is ignored and the
// result is opaque. The top of an active title bar is 0.34 accent plus 0.66 surface.
QColor blend(const QColor& over, const QColor& under, double alpha) {
    return QColor::fromRgbF(over.redF() * alpha + under.redF() * (1 - alpha),
                            over.greenF() * alpha + under.greenF() * (1 - alpha),
                            over.blueF() * alpha + under.blueF() * (1 - alpha));
}

constexpr int kMargin = 6; // room for the shadow and the resize handles

} // namespace

PanelFrame::PanelFrame(const QString& panelId, QWidget* body, QWidget* parent)
    : QWidget(parent)
    , m_id(panelId)
    , m_body(body)
    , m_titleLabel(new QLabel(this))
    , m_close(new QToolButton(this)) {
    setObjectName(QStringLiteral("panelFrame_") + panelId);
    // Without tracking, move events come only while a button is held, and the hover cursors would
    // not change.
    setMouseTracking(true);
    QFont f = m_titleLabel->font();
    f.setWeight(QFont::DemiBold);
    m_titleLabel->setFont(f);
    m_titleLabel->setObjectName(QStringLiteral("panelTitle"));
    // The label lies over most of the title bar. Letting the mouse through it is what allows the
    // bar to be dragged and the frame to see the pointer there.
    m_titleLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_close->setObjectName(QStringLiteral("panelClose"));
    m_close->setText(QStringLiteral("\u2715"));
    m_close->setAutoRaise(true);
    // A child without a cursor of its own takes its parent's, and the frame's changes to the move
    // and resize shapes.
    m_close->setCursor(Qt::ArrowCursor);
    m_close->setFocusPolicy(Qt::NoFocus);
    connect(m_close, &QToolButton::clicked, this, [this] { Q_EMIT closeClicked(m_id); });
    if (m_body)
        m_body->setParent(this);
}

void PanelFrame::setBody(QWidget* body) {
    // Only an empty frame takes a body. The pointer is a QPointer, so a frame whose body was
    // destroyed counts as empty again.
    if (m_body || !body)
        return;
    m_body = body;
    m_body->setParent(this);
    // The body gets its geometry before it is shown, so it does not appear at a wrong size first.
    // A child given to a parent already on screen stays hidden until show().
    layoutChildren();
    m_body->show();
    update();
}

void PanelFrame::setCovered(bool covered) {
    if (covered == m_covered)
        return;
    m_covered = covered;
    // Disabled updates skip the frame and everything in it when the canvas paints; enabling
    // them again repaints the frame whole.
    setUpdatesEnabled(!covered);
}

void PanelFrame::setState(const PanelFrameState& state) {
    // The label holds the elided text, so while a title is shortened the two differ and even an
    // equal state is laid out again.
    if (state == m_state && m_titleLabel->text() == state.title)
        return;
    m_state = state;
    // A screen reader names the frame by its title, and its close button by what it closes.
    setAccessibleName(state.title);
    m_close->setAccessibleName(QStringLiteral("Close ") + state.title);
    // Visibility is settled before layoutChildren, which lets the title run on into the button's
    // place when the button is hidden.
    m_titleLabel->setVisible(!state.pagePanel);
    m_close->setVisible(!state.pagePanel && !state.docked);
    setCursor(isMovable() ? Qt::ArrowCursor : Qt::ArrowCursor);
    layoutChildren();
    update();
}

// The area left for the body, in the frame's coordinates. A 300 x 200 frame has its box from 6 to
// 294 and 6 to 194; less the title bar and 2 px at the other sides, the body is 284 x 156 at (8,
// 36). A page panel gives its body everything.
QRectF PanelFrame::bodyRect() const {
    if (m_state.pagePanel)
        return QRectF(rect());
    const QRectF box = QRectF(rect()).adjusted(kMargin, kMargin, -kMargin, -kMargin);
    return box.adjusted(2, kTitleBarHeight, -2, -2);
}

void PanelFrame::layoutChildren() {
    const QRectF box = QRectF(rect()).adjusted(kMargin, kMargin, -kMargin, -kMargin);
    const int closeSize = kTitleBarHeight - 8;
    m_close->setGeometry(int(box.right()) - closeSize - 6, int(box.top()) + 4, closeSize,
                         closeSize);
    // Leaves 12 + 15 + 8 = 35 px for the mark. In a frame 300 wide the text starts at 41; a
    // visible close button starts at 266, so the text ends at 260 and is 219 wide. The max keeps a
    // very narrow frame from giving a negative width.
    const int textLeft = int(box.left()) + 12 + 15 + 8;
    const int textRight = m_close->isVisible() ? m_close->x() - 6 : int(box.right()) - 10;
    const QRect textRect(textLeft, int(box.top()), std::max(0, textRight - textLeft),
                         kTitleBarHeight);
    m_titleLabel->setGeometry(textRect);
    // Elides from the title in the state, not from the label's text, so that widening the frame
    // brings the full title back.
    m_titleLabel->setText(
        m_titleLabel->fontMetrics().elidedText(m_state.title, Qt::ElideRight, textRect.width()));
    if (m_body)
        m_body->setGeometry(bodyRect().toAlignedRect());
}

void PanelFrame::resizeEvent(QResizeEvent*) {
    layoutChildren();
}

namespace {

// Fills the part of a rounded rectangle between `top` and `bottom` (both inside it) with plain
// rectangles and antialiased quarter discs at the corners the band touches. Large antialiased
// paths are slow in the raster engine, and a page of 36 open panels must repaint quickly.
void fillRoundedBand(QPainter& p, const QRectF& box, double r, double top, double bottom,
                     const QBrush& brush) {
    // A band that reaches into a corner zone gets that zone filled to its full depth r, wherever
    // the band itself ends. Callers must therefore pass bands that cover a corner zone wholly or
    // stay out of it: here r is 12 and the title bar ends 30 below the top.
    const double bandTop = std::max(top, box.top());
    const double bandBottom = std::min(bottom, box.bottom());
    const double innerTop = std::max(bandTop, box.top() + r);
    const double innerBottom = std::min(bandBottom, box.bottom() - r);
    p.setRenderHint(QPainter::Antialiasing, false);
    if (innerBottom > innerTop)
        p.fillRect(QRectF(box.left(), innerTop, box.width(), innerBottom - innerTop), brush);
    if (bandTop < box.top() + r) {
        p.fillRect(QRectF(box.left() + r, box.top(), box.width() - 2 * r, r), brush);
    }
    if (bandBottom > box.bottom() - r) {
        p.fillRect(QRectF(box.left() + r, box.bottom() - r, box.width() - 2 * r, r), brush);
    }
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.setBrush(brush);
    if (bandTop < box.top() + r) {
        // Qt counts pie angles in sixteenths of a degree, counter-clockwise from three o'clock, so
        // a start of 90 * 16 with a span of 90 * 16 is the top left quarter.
        p.drawPie(QRectF(box.left(), box.top(), 2 * r, 2 * r), 90 * 16, 90 * 16);
        p.drawPie(QRectF(box.right() - 2 * r, box.top(), 2 * r, 2 * r), 0, 90 * 16);
    }
    if (bandBottom > box.bottom() - r) {
        p.drawPie(QRectF(box.left(), box.bottom() - 2 * r, 2 * r, 2 * r), 180 * 16, 90 * 16);
        p.drawPie(QRectF(box.right() - 2 * r, box.bottom() - 2 * r, 2 * r, 2 * r), 270 * 16,
                  90 * 16);
    }
}

// The outline of a rounded rectangle: straight edges unsmoothed, arcs antialiased.
void strokeRounded(QPainter& p, const QRectF& box, double r, const QPen& pen) {
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.drawLine(QPointF(box.left() + r, box.top()), QPointF(box.right() - r, box.top()));
    p.drawLine(QPointF(box.left() + r, box.bottom()), QPointF(box.right() - r, box.bottom()));
    p.drawLine(QPointF(box.left(), box.top() + r), QPointF(box.left(), box.bottom() - r));
    p.drawLine(QPointF(box.right(), box.top() + r), QPointF(box.right(), box.bottom() - r));
    p.setRenderHint(QPainter::Antialiasing, true);
    p.drawArc(QRectF(box.left(), box.top(), 2 * r, 2 * r), 90 * 16, 90 * 16);
    p.drawArc(QRectF(box.right() - 2 * r, box.top(), 2 * r, 2 * r), 0, 90 * 16);
    p.drawArc(QRectF(box.left(), box.bottom() - 2 * r, 2 * r, 2 * r), 180 * 16, 90 * 16);
    p.drawArc(QRectF(box.right() - 2 * r, box.bottom() - 2 * r, 2 * r, 2 * r), 270 * 16, 90 * 16);
}

} // namespace

void PanelFrame::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const ThemeColors c = ThemeColors::of(this);
    const QColor surface = panelFrameBackground(c, m_state.glass);
    // A page panel has no margin, shadow or bar, so one plain fill is its whole painting.
    if (m_state.pagePanel) {
        p.fillRect(rect(), surface);
        return;
    }
    const QRectF box = QRectF(rect()).adjusted(kMargin, kMargin, -kMargin, -kMargin);
    const double radius = 12;
    // Shadow: thin translucent bands below and beside the box, deeper for the active panel.
    const int layers = m_state.active ? 5 : 3;
    const double strength = m_state.active ? (c.light ? 0.1 : 0.22) : 0.12;
    // The strength is shared out among the layers: an active panel in a dark theme gets int(255 *
    // 0.22 / 5) = 11 of 255 per layer, an inactive one int(255 * 0.12 / 3) = 10.
    const QColor shade(0, 0, 0, int(255 * strength / layers));
    for (int i = 1; i <= layers; ++i) {
        const QRectF s = box.adjusted(-i, -i + 3, i, i + 3);
        p.fillRect(QRectF(s.left() + radius, s.bottom() - 1, s.width() - 2 * radius, 1), shade);
        p.fillRect(QRectF(s.left(), s.top() + radius, 1, s.height() - 2 * radius), shade);
        p.fillRect(QRectF(s.right() - 1, s.top() + radius, 1, s.height() - 2 * radius), shade);
    }

    // Body with its tint folded in, then the title bar.
    const QColor tint = withAlpha(c.background, 0.1);
    const QColor body = blend(tint, surface, tint.alphaF());
    const double barBottom = box.top() + kTitleBarHeight;
    // The body and the title bar meet at barBottom, which is a whole pixel because the box comes
    // from the widget's integer rect. The unsmoothed fills thus leave neither a gap nor an
    // overlap.
    fillRoundedBand(p, box, radius, barBottom, box.bottom(), body);
    const QRectF bar(box.left(), box.top(), box.width(), kTitleBarHeight);
    if (m_state.glass) {
        fillRoundedBand(p, box, radius, box.top(), barBottom, surface);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QPen(withAlpha(c.border, 0.5), 0.5));
        p.drawLine(bar.bottomLeft(), bar.bottomRight());
    } else {
        // The gradient is laid in widget coordinates, so the rectangles and corner pies of the
        // band share one unbroken ramp.
        QLinearGradient g(bar.topLeft(), bar.bottomLeft());
        g.setColorAt(0, blend(m_state.accent, c.surface, m_state.active ? 0.34 : 0.16));
        g.setColorAt(1, blend(m_state.accent, c.surface, m_state.active ? 0.1 : 0.04));
        fillRoundedBand(p, box, radius, box.top(), barBottom, g);
    }

    // Glass: an accent dot; otherwise the panel's mark in its accent.
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.setBrush(m_state.accent);
    if (m_state.glass) {
        p.drawRoundedRect(QRectF(box.left() + 12, bar.center().y() - 5.5, 11, 11), 3, 3);
    } else {
        const QRectF mark(box.left() + 10, bar.center().y() - 9, 18, 18);
        // When no icon is painted, a disc of 18 - 3 = 15 px in the accent stands in, using the pen
        // and brush set above.
        if (!MaterialIcons::paint(p, mark, panelIcon(m_id), m_state.accent))
            p.drawEllipse(mark.adjusted(1.5, 1.5, -1.5, -1.5));
    }

    QColor border;
    if (m_state.orderKind)
        border = withAlpha(m_state.accent, m_state.active ? 0.9 : 0.5);
    else
        border = m_state.active ? c.accent : withAlpha(c.border, 0.7);
    // The outline comes after both fills, which would otherwise cover its inner half.
    strokeRounded(p, box, radius, QPen(border, m_state.glass ? 2.0 : 1.4));

    if (!m_body) {
        p.setPen(c.muted);
        p.drawText(bodyRect().adjusted(12, 12, -12, -12), Qt::AlignCenter, m_state.title);
    }
}

void PanelFrame::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton || !isMovable()) {
        QWidget::mousePressEvent(e);
        return;
    }
    const QPointF pos = e->position();
    // The hit distance is 6 + 8 / 2 = 10 px from the widget's edge: the whole margin and 4 px of
    // the box itself.
    m_edges = resizeEdgesAt(QSizeF(size()), pos.x(), pos.y(), kMargin + kResizeHit / 2.0);
    const bool onTitle = pos.y() < kMargin + kTitleBarHeight;
    // A press in the body area away from the edges is not a gesture of the frame. Edges win over
    // the title bar, so a press at its very top resizes instead of moving.
    if (!m_edges.any() && !onTitle) {
        QWidget::mousePressEvent(e);
        return;
    }
    m_dragging = true;
    // Global positions, because the frame itself moves under the pointer during the drag and local
    // ones would shift with it.
    m_pressGlobal = e->globalPosition();
    m_pressRect = m_panelRect;
    e->accept();
}

void PanelFrame::mouseMoveEvent(QMouseEvent* e) {
    if (!m_dragging) {
        if (isMovable()) {
            const QPointF pos = e->position();
            const ResizeEdges edges =
                resizeEdgesAt(QSizeF(size()), pos.x(), pos.y(), kMargin + kResizeHit / 2.0);
            // Corners come before sides: a corner sets two flags and would otherwise be taken for
            // a plain side.
            if ((edges.left && edges.top) || (edges.right && edges.bottom))
                setCursor(Qt::SizeFDiagCursor);
            else if ((edges.left && edges.bottom) || (edges.right && edges.top))
                setCursor(Qt::SizeBDiagCursor);
            else if (edges.left || edges.right)
                setCursor(Qt::SizeHorCursor);
            else if (edges.top || edges.bottom)
                setCursor(Qt::SizeVerCursor);
            else if (pos.y() < kMargin + kTitleBarHeight)
                setCursor(Qt::SizeAllCursor);
            else
                unsetCursor();
        }
        QWidget::mouseMoveEvent(e);
        return;
    }
    // The offset is the whole way from the press, applied to the rectangle of the press, so the
    // rounding or limiting of earlier steps does not add up. Pressed at x 100 and now at 140,
    // d.x() is 40 however many moves came between.
    const QPointF d = e->globalPosition() - m_pressGlobal;
    const QRectF next = m_edges.any() ? m_rules.resized(m_pressRect, m_edges, d.x(), d.y())
                                      : m_rules.moved(m_pressRect, d.x(), d.y());
    Q_EMIT geometryEdited(m_id, next);
    e->accept();
}

void PanelFrame::mouseReleaseEvent(QMouseEvent* e) {
    // Nothing is emitted here: the last move has already reported the final rectangle.
    m_dragging = false;
    QWidget::mouseReleaseEvent(e);
}

} // namespace app::workspace::ui
