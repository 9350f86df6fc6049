/*
 * Paints a rounded push button and forwards its clicks to one stored callback. The setters store a
 * look and ask for a repaint, a new layout or both; sizeHint() and paintEvent() then read the same
 * fields. Room for the shadow lies inside the widget, so the painted box is smaller than the
 * widget while a shadow is set.
 */
#include "app/ui_kit/ui/controls/app_button.h"

#include "app/ui_kit/ui/common/paint_utils.h"
#include "app/ui_kit/ui/common/theme_colors.h"

#include <QFontMetricsF>
#include <QPainter>

namespace app::ui_kit::ui {

AppButton::AppButton(const QString& label, QWidget* parent)
    : QAbstractButton(parent) {
    setText(label);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setFont(kitFont(m_fontSize, m_weight));
    // The callback is read at click time, so it can be set or replaced later, or left empty.
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (m_onTap) {
            m_onTap();
        }
    });
}

void AppButton::setBackgroundColour(std::optional<QColor> c) {
    m_background = c;
    update();
}
void AppButton::setTextColour(std::optional<QColor> c) {
    m_textColour = c;
    update();
}
void AppButton::setCornerRadius(double r) {
    m_radius = r;
    update();
}
void AppButton::setShadow(bool on) {
    m_shadow = on;
    updateGeometry();
    update();
}
void AppButton::setPadding(int horizontal, int vertical) {
    m_padH = horizontal;
    m_padV = vertical;
    updateGeometry();
}
void AppButton::setFontSpec(double pixelSize, int weight) {
    m_fontSize = pixelSize;
    m_weight = weight;
    setFont(kitFont(pixelSize, weight));
    updateGeometry();
}
void AppButton::setDisabled(bool disabled) {
    setEnabled(!disabled);
    setCursor(disabled ? Qt::ArrowCursor : Qt::PointingHandCursor);
    update();
}

QColor AppButton::effectiveFill() const {
    const ThemeColors theme = ThemeColors::of(this);
    if (!isEnabled()) {
        return withAlpha(theme.accent, 0.5);
    }
    QColor fill = m_background.value_or(theme.accent);
    if (isDown()) {
        // Pressing halves the fill's own alpha, so a colour at 0.8 drops to 0.4. It is checked
        // before hover, as a pressed button is usually hovered too.
        fill = withAlpha(fill, 0.5 * fill.alphaF());
    } else if (m_hover) {
        fill = fill.lighter(108);
    }
    return fill;
}

QSize AppButton::sizeHint() const {
    const QFontMetricsF fm(font());
    const int m = outerMargin();
    // With default padding and a shadow, a label 60 wide and 20 high gives 60 + 40 + 10 = 110 by
    // 20 + 16 + 10 = 46.
    return QSize(int(std::ceil(fm.horizontalAdvance(text()))) + 2 * m_padH + 2 * m,
                 int(std::ceil(fm.height())) + 2 * m_padV + 2 * m);
}

void AppButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The margin stays while the button is disabled and its shadow is not drawn, so the box keeps
    // its place.
    const int m = outerMargin();
    const QRectF box = QRectF(rect()).adjusted(m, m, -m, -m);
    if (shadowVisible()) {
        drawSoftShadow(p, box, m_radius, QColor(0, 0, 0, int(255 * m_shadowOpacity)), QPointF(0, 2),
                       3, 1);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(effectiveFill());
    p.drawRoundedRect(box, m_radius, m_radius);
    if (hasFocus()) {
        p.setPen(QPen(withAlpha(palette().color(QPalette::Text), 0.6), 1.2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(box.adjusted(1.5, 1.5, -1.5, -1.5), m_radius - 1, m_radius - 1);
    }
    p.setPen(m_textColour.value_or(QColor(Qt::white)));
    p.setFont(font());
    const QFontMetricsF fm(font());
    // The text may use half the padding on each side before it is cut. The rectangle and the elide
    // width both come to box.width() - m_padH and must change together.
    p.drawText(box.adjusted(m_padH / 2.0, 0, -m_padH / 2.0, 0), Qt::AlignCenter,
               fm.elidedText(text(), Qt::ElideRight, box.width() - m_padH));
}

void AppButton::enterEvent(QEnterEvent*) {
    m_hover = true;
    update();
}
void AppButton::leaveEvent(QEvent*) {
    m_hover = false;
    update();
}

} // namespace app::ui_kit::ui
