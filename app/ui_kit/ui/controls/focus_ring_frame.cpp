/*
 * Follows the application's focus changes and paints a ring whose opacity runs between 0 and 1.
 * onFocusChanged turns a move across the frame's border into one animation and one focusedChanged
 * signal, and the animation's steps store the opacity and repaint.
 */
#include "app/ui_kit/ui/controls/focus_ring_frame.h"

#include "app/ui_kit/ui/common/theme_colors.h"

#include <QApplication>
#include <QPainter>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace app::ui_kit::ui {

FocusRingFrame::FocusRingFrame(QWidget* content, double radius, int spacing, QWidget* parent)
    : QWidget(parent)
    , m_content(content)
    , m_radius(radius)
    , m_spacing(spacing)
    , m_anim(new QVariantAnimation(this)) {
    auto* layout = new QVBoxLayout(this);
    const int pad = spacing + 2; // room for the ring itself
    layout->setContentsMargins(pad, pad, pad, pad);
    layout->addWidget(content);
    m_anim->setDuration(kFadeMs);
    connect(m_anim, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        m_opacity = v.toDouble();
        update();
    });
    // Focus events go to the focused widget and not to the frame around it, so the frame listens
    // to the application instead.
    connect(qApp, &QApplication::focusChanged, this, &FocusRingFrame::onFocusChanged);
}

bool FocusRingFrame::isFading() const {
    return m_anim->state() == QAbstractAnimation::Running;
}

void FocusRingFrame::onFocusChanged(QWidget*, QWidget* now) {
    // When no widget has focus, now is null and counts as outside.
    const bool inside = now && (now == m_content || m_content->isAncestorOf(now));
    if (inside == m_focused) {
        return;
    }
    m_focused = inside;
    m_anim->stop();
    m_anim->setStartValue(m_opacity);
    m_anim->setEndValue(inside ? 1.0 : 0.0);
    m_anim->start();
    Q_EMIT focusedChanged(inside);
}

void FocusRingFrame::paintEvent(QPaintEvent*) {
    if (m_opacity <= 0) {
        return;
    }
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(withAlpha(palette().color(QPalette::Highlight), m_opacity), kRingWidth));
    p.setBrush(Qt::NoBrush);
    // A stroke is centred on its path, so 0.9 + 0.5 = 1.4 keeps its full width inside the widget.
    const double h = kRingWidth / 2 + 0.5;
    p.drawRoundedRect(QRectF(rect()).adjusted(h, h, -h, -h), m_radius, m_radius);
}

} // namespace app::ui_kit::ui
