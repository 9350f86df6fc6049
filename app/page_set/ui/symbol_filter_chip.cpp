/*
 * Paints a checkable chip whose look blends between an unselected and a selected state. A toggle
 * starts an animation over 0 to 1, its steps request repaints, and the paint code reads the
 * current step back as the blend factor for fill, outline, icon and text. The size hint and the
 * painting share one label offset, so the measured width and the drawn text agree.
 */
#include "app/page_set/ui/symbol_filter_chip.h"

#include "app/ui_kit/ui/common/theme_colors.h"

#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

namespace app::page_set::ui {

namespace kit = app::ui_kit::ui;

namespace {
// Blends linearly per channel, alpha included: t = 0 gives a and t = 1 gives b. From alpha 0 to
// alpha 0.15, t = 0.5 gives 0.075.
QColor mix(const QColor& a, const QColor& b, double t) {
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t),
                            float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t),
                            float(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

QFont semiBold(QFont f) {
    f.setWeight(QFont::DemiBold);
    return f;
}
} // namespace

SymbolFilterChip::SymbolFilterChip(const QString& label, const QIcon& icon, QWidget* parent)
    : QAbstractButton(parent) {
    setText(label);
    setIcon(icon);
    setAccessibleName(label);
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFont(semiBold(font()));
    m_blend = new QVariantAnimation(this);
    m_blend->setDuration(kAnimationMs);
    m_blend->setStartValue(0.0);
    m_blend->setEndValue(1.0);
    connect(m_blend, &QVariantAnimation::valueChanged, this, [this] { update(); });
    // Stopping first makes start() begin at the end that belongs to the direction, so a chip
    // toggled halfway through runs the full 200 ms again.
    connect(this, &QAbstractButton::toggled, this, [this](bool on) {
        m_blend->stop();
        m_blend->setDirection(on ? QAbstractAnimation::Forward : QAbstractAnimation::Backward);
        m_blend->start();
    });
}

int SymbolFilterChip::labelLeft() const {
    return kPadding + (icon().isNull() ? 0 : kIconSize + kIconGap);
}

QColor SymbolFilterChip::borderColor() const {
    const kit::ThemeColors c = kit::ThemeColors::of(this);
    return isChecked() ? c.accent : c.border;
}

QColor SymbolFilterChip::fillColor() const {
    const kit::ThemeColors c = kit::ThemeColors::of(this);
    return isChecked() ? kit::withAlpha(c.accent, 0.15) : QColor(Qt::transparent);
}

QColor SymbolFilterChip::labelColor() const {
    const kit::ThemeColors c = kit::ThemeColors::of(this);
    return isChecked() ? c.text : c.muted;
}

QColor SymbolFilterChip::iconColor() const {
    const kit::ThemeColors c = kit::ThemeColors::of(this);
    return isChecked() ? c.rising() : c.muted;
}

QSize SymbolFilterChip::sizeHint() const {
    const QFontMetrics m(font());
    // With an icon and a font lower than 26 pixels the height is 26 + 16 = 42, and the label
    // starts at 14 + 26 + 12 = 52.
    const int h = qMax(m.height(), icon().isNull() ? 0 : kIconSize) + 2 * 8;
    return {labelLeft() + m.horizontalAdvance(text()) + kPadding, h};
}

void SymbolFilterChip::paintEvent(QPaintEvent*) {
    const kit::ThemeColors c = kit::ThemeColors::of(this);
    // t runs from the unselected look (0) to the selected one (1) while the state changes.
    const bool running = m_blend->state() == QAbstractAnimation::Running;
    const double t = running ? m_blend->currentValue().toDouble() : (isChecked() ? 1.0 : 0.0);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset centres the one-pixel pen on whole pixels; without it the outline would
    // blur and be cut at the widget's edge.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath outline;
    outline.addRoundedRect(box, kRadius, kRadius);
    p.fillPath(outline, mix(QColor(Qt::transparent), kit::withAlpha(c.accent, 0.15), t));
    p.setPen(QPen(mix(c.border, c.accent, t), 1));
    p.drawPath(outline);
    if (!icon().isNull()) {
        const QRect iconBox(kPadding, (height() - kIconSize) / 2, kIconSize, kIconSize);
        QPixmap glyph = icon().pixmap(kIconSize, kIconSize);
        QPainter tint(&glyph);
        // SourceIn keeps the glyph's alpha and replaces its colour, so the icon's shape takes the
        // blended tint.
        tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
        tint.fillRect(glyph.rect(), mix(c.muted, c.rising(), t));
        tint.end();
        p.drawPixmap(iconBox, glyph);
    }
    p.setPen(mix(c.muted, c.text, t));
    p.setFont(font());
    p.drawText(QRect(labelLeft(), 0, width() - labelLeft() - kPadding, height()),
               int(Qt::AlignLeft | Qt::AlignVCenter), text());
}

} // namespace app::page_set::ui
