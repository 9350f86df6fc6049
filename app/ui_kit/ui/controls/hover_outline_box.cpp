/*
 * Paints an outline around one child, with an opacity that follows the mouse. Enter and leave
 * events go through setOutlineBoxHovered, which starts a fade; its steps store m_shown, from which
 * both the drawn colour and the decision to paint at all are taken.
 */
#include "app/ui_kit/ui/controls/hover_outline_box.h"

#include "app/ui_kit/ui/common/theme_colors.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace app::ui_kit::ui {

HoverOutlineBox::HoverOutlineBox(QWidget* child, double radius, int padding, QWidget* parent)
    : QWidget(parent)
    , m_child(child)
    , m_radius(radius) {
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(padding, padding, padding, padding);
    // From here on the box owns the child and deletes it along with itself.
    child->setParent(this);
    box->addWidget(child);
    setAttribute(Qt::WA_Hover);
}

void HoverOutlineBox::setOutlineBoxHovered(bool hovered) {
    if (hovered == m_hovered)
        return;
    m_hovered = hovered;
    // A fade deletes itself once stopped. m_fade is a QPointer and turns null by then, so an old
    // fade is not touched again.
    if (m_fade)
        m_fade->stop();
    // From where a running fade left the outline, so a quick pass over the box ends right.
    m_fade = new QVariantAnimation(this);
    m_fade->setDuration(kFadeMs);
    m_fade->setStartValue(m_shown);
    m_fade->setEndValue(hovered ? 1.0 : 0.0);
    connect(m_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        m_shown = v.toDouble();
        update();
    });
    m_fade->start(QAbstractAnimation::DeleteWhenStopped);
}

QColor HoverOutlineBox::outlineColour() const {
    return withAlpha(ThemeColors::of(this).accent, m_shown);
}

void HoverOutlineBox::enterEvent(QEnterEvent* e) {
    QWidget::enterEvent(e);
    setOutlineBoxHovered(true);
}

void HoverOutlineBox::leaveEvent(QEvent* e) {
    QWidget::leaveEvent(e);
    setOutlineBoxHovered(false);
}

void HoverOutlineBox::paintEvent(QPaintEvent*) {
    if (m_shown <= 0)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(outlineColour(), kOutlineWidth));
    p.setBrush(Qt::NoBrush);
    // Half the stroke, 0.9, puts the line's outer edge on the widget's edge instead of cutting it
    // off.
    const double inset = kOutlineWidth / 2;
    p.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), m_radius, m_radius);
}

} // namespace app::ui_kit::ui
