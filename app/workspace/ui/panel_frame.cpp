#include "app/workspace/ui/panel_frame.h"

#include "app/ui_kit/ui/common/theme_colors.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>

namespace app::workspace::ui {

using app::ui_kit::ui::ThemeColors;
using app::ui_kit::ui::withAlpha;

namespace {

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
    setMouseTracking(true);
    QFont f = m_titleLabel->font();
    f.setWeight(QFont::DemiBold);
    m_titleLabel->setFont(f);
    m_titleLabel->setObjectName(QStringLiteral("panelTitle"));
    m_titleLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_close->setObjectName(QStringLiteral("panelClose"));
    m_close->setText(QStringLiteral("\u2715"));
    m_close->setAutoRaise(true);
    m_close->setCursor(Qt::ArrowCursor);
    m_close->setFocusPolicy(Qt::NoFocus);
    connect(m_close, &QToolButton::clicked, this, [this] { Q_EMIT closeClicked(m_id); });
    if (m_body)
        m_body->setParent(this);
}

void PanelFrame::setState(const PanelFrameState& state) {
    if (state == m_state && m_titleLabel->text() == state.title)
        return;
    m_state = state;
    m_titleLabel->setVisible(!state.pagePanel);
    m_close->setVisible(!state.pagePanel && !state.docked);
    setCursor(isMovable() ? Qt::ArrowCursor : Qt::ArrowCursor);
    layoutChildren();
    update();
}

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
    const int textLeft = int(box.left()) + 12 + 15 + 8;
    const int textRight = m_close->isVisible() ? m_close->x() - 6 : int(box.right()) - 10;
    const QRect textRect(textLeft, int(box.top()), std::max(0, textRight - textLeft),
                         kTitleBarHeight);
    m_titleLabel->setGeometry(textRect);
    m_titleLabel->setText(
        m_titleLabel->fontMetrics().elidedText(m_state.title, Qt::ElideRight, textRect.width()));
    if (m_body)
        m_body->setGeometry(bodyRect().toAlignedRect());
}

void PanelFrame::resizeEvent(QResizeEvent*) {
    layoutChildren();
}

void PanelFrame::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const ThemeColors c = ThemeColors::of(this);
    QColor surface = c.surface;
    if (m_state.glass)
        surface = withAlpha(surface, c.light ? 0.95 : 0.9);
    if (m_state.pagePanel) {
        p.fillRect(rect(), surface);
        return;
    }
    const QRectF box = QRectF(rect()).adjusted(kMargin, kMargin, -kMargin, -kMargin);
    const double radius = 12;
    // Shadow: a few widening translucent outlines, deeper for the active panel.
    const int layers = m_state.active ? 5 : 3;
    const double strength = m_state.active ? (c.light ? 0.1 : 0.22) : 0.12;
    for (int i = layers; i >= 1; --i) {
        QPainterPath s;
        s.addRoundedRect(box.adjusted(-i, -i + 3, i, i + 3), radius + i, radius + i);
        p.fillPath(s, QColor(0, 0, 0, int(255 * strength / layers)));
    }
    QColor border;
    if (m_state.orderKind)
        border = withAlpha(m_state.accent, m_state.active ? 0.9 : 0.5);
    else
        border = m_state.active ? c.accent : withAlpha(c.border, 0.7);
    QPainterPath frame;
    frame.addRoundedRect(box, radius, radius);
    p.fillPath(frame, surface);

    // Title bar.
    const QRectF bar(box.left(), box.top(), box.width(), kTitleBarHeight);
    p.save();
    p.setClipPath(frame);
    if (m_state.glass) {
        p.setPen(QPen(withAlpha(c.border, 0.5), 0.5));
        p.drawLine(bar.bottomLeft(), bar.bottomRight());
    } else {
        QLinearGradient g(bar.topLeft(), bar.bottomLeft());
        g.setColorAt(0, blend(m_state.accent, c.surface, m_state.active ? 0.34 : 0.16));
        g.setColorAt(1, withAlpha(m_state.accent, m_state.active ? 0.1 : 0.04));
        p.fillRect(bar, g);
    }
    // Body tint.
    p.fillRect(QRectF(box.left(), bar.bottom(), box.width(), box.bottom() - bar.bottom()),
               withAlpha(c.background, 0.1));
    p.restore();

    // Glass: an accent dot; otherwise the panel's mark in its accent.
    p.setPen(Qt::NoPen);
    p.setBrush(m_state.accent);
    if (m_state.glass)
        p.drawRoundedRect(QRectF(box.left() + 12, bar.center().y() - 5.5, 11, 11), 3, 3);
    else
        p.drawEllipse(QRectF(box.left() + 12, bar.center().y() - 7.5, 15, 15));

    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(border, m_state.glass ? 2.0 : 1.4));
    p.drawPath(frame);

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
    m_edges = resizeEdgesAt(QSizeF(size()), pos.x(), pos.y(), kMargin + kResizeHit / 2.0);
    const bool onTitle = pos.y() < kMargin + kTitleBarHeight;
    if (!m_edges.any() && !onTitle) {
        QWidget::mousePressEvent(e);
        return;
    }
    m_dragging = true;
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
    const QPointF d = e->globalPosition() - m_pressGlobal;
    const QRectF next = m_edges.any() ? m_rules.resized(m_pressRect, m_edges, d.x(), d.y())
                                      : m_rules.moved(m_pressRect, d.x(), d.y());
    Q_EMIT geometryEdited(m_id, next);
    e->accept();
}

void PanelFrame::mouseReleaseEvent(QMouseEvent* e) {
    m_dragging = false;
    QWidget::mouseReleaseEvent(e);
}

} // namespace app::workspace::ui
