#include "app/ui_kit/ui/controls/small_controls.h"

#include "app/ui_kit/paint_math/clock_tween.h"
#include "engine/api/clock.h"

#include "app/ui_kit/ui/common/kit_icons.h"
#include "app/ui_kit/ui/common/paint_utils.h"
#include "app/ui_kit/ui/common/theme_colors.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace app::ui_kit::ui {

AppCardContainer::AppCardContainer(QWidget* child, Style style, QWidget* parent)
    : QWidget(parent)
    , m_style(style) {
    auto* l = new QVBoxLayout(this);
    const int m = int(std::ceil(style.shadowBlur + style.shadowSpread + 2));
    l->setContentsMargins(style.paddingH + m, style.paddingV + m, style.paddingH + m,
                          style.paddingV + m);
    if (child) {
        l->addWidget(child);
    }
}

void AppCardContainer::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const ThemeColors t = ThemeColors::of(this);
    const int m = int(std::ceil(m_style.shadowBlur + m_style.shadowSpread + 2));
    const QRectF card = QRectF(rect()).adjusted(m, m, -m, -m);
    if (m_style.shadowOpacity > 0) {
        const QColor c(0, 0, 0, int(255 * m_style.shadowOpacity));
        drawSoftShadow(p, card, m_style.radius, c, m_style.shadowOffset, m_style.shadowBlur,
                       m_style.shadowSpread);
        if (m_style.upperShadow) {
            drawSoftShadow(p, card, m_style.radius, c, QPointF(0, -2), m_style.shadowBlur,
                           m_style.shadowSpread);
        }
    }
    p.setPen(m_style.border ? QPen(*m_style.border, 1) : Qt::NoPen);
    p.setBrush(m_style.colour.value_or(t.surface));
    p.drawRoundedRect(card, m_style.radius, m_style.radius);
}

CheckSquare::CheckSquare(int size, bool checked, std::function<void()> onTap, QWidget* parent)
    : QWidget(parent)
    , m_checked(checked)
    , m_onTap(std::move(onTap)) {
    setFixedSize(size, size);
    setCursor(Qt::PointingHandCursor);
}

void CheckSquare::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const ThemeColors t = ThemeColors::of(this);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (m_checked) {
        p.setPen(QPen(t.border, 1));
        p.setBrush(t.accent);
        p.drawRect(r);
        paintKitIcon(p, KitIcon::check, r.adjusted(1, 1, -1, -1), Qt::white);
    } else {
        p.setPen(QPen(t.text, 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(r);
    }
}

void CheckSquare::mouseReleaseEvent(QMouseEvent*) {
    if (m_onTap) {
        m_onTap();
    }
}

ToggleSwitch::ToggleSwitch(int width, int height, bool value, std::function<void(bool)> onChange,
                           QWidget* parent)
    : QWidget(parent)
    , m_value(value)
    , m_t(value ? 1 : 0)
    , m_onChange(std::move(onChange))
    , m_anim(new QVariantAnimation(this)) {
    setFixedSize(width, height);
    setCursor(Qt::PointingHandCursor);
    m_anim->setDuration(150);
    m_anim->setEasingCurve(QEasingCurve::InOutCubic);
    connect(m_anim, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        m_t = v.toDouble();
        update();
    });
}

void ToggleSwitch::setValue(bool v) {
    if (v == m_value) {
        return;
    }
    m_value = v;
    m_anim->stop();
    m_anim->setStartValue(m_t);
    m_anim->setEndValue(v ? 1.0 : 0.0);
    m_anim->start();
}

double ToggleSwitch::knobLeft() const {
    return m_t * (width() - height() - 0.3);
}

void ToggleSwitch::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const ThemeColors t = ThemeColors::of(this);
    p.setPen(Qt::NoPen);
    p.setBrush(m_value ? t.accent : t.border);
    p.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
    const double d = height() - 0.7;
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(knobLeft() + 0.35, 0.35, d, d));
}

void ToggleSwitch::mouseReleaseEvent(QMouseEvent*) {
    if (m_onChange) {
        m_onChange(!m_value);
    }
}

GridRowsBox::GridRowsBox(int dots, int current, QWidget* parent)
    : QWidget(parent)
    , m_dots(dots)
    , m_current(current)
    , m_move(new paint_math::ClockTween(engine::SystemClock::instance(), kMoveMs, {}, 1, this)) {
    setFixedHeight(10);
    connect(m_move, &paint_math::ClockTween::valueChanged, this, [this] { update(); });
}

void GridRowsBox::setClock(engine::Clock& clock) {
    m_move->setClock(clock);
}

void GridRowsBox::setCurrent(int c) {
    if (c == m_current)
        return;
    m_previous = m_current;
    m_current = c;
    if (isVisible()) {
        m_move->jumpTo(0);
        m_move->animateTo(1);
    }
    update();
}

double GridRowsBox::currentness(int i) const {
    const double v = m_move->value();
    if (i == m_current)
        return v;
    return i == m_previous ? 1 - v : 0;
}

double GridRowsBox::dotDiameter(int i) const {
    return 6 + 4 * currentness(i);
}

QSize GridRowsBox::sizeHint() const {
    return QSize(m_dots * 12 + 4, 10);
}

void GridRowsBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const ThemeColors t = ThemeColors::of(this);
    double x = 3;
    p.setPen(Qt::NoPen);
    for (int i = 0; i < m_dots; ++i) {
        const double d = dotDiameter(i);
        p.setBrush(blendColours(t.muted, t.accent, currentness(i)));
        p.drawEllipse(QRectF(x, (height() - d) / 2, d, d));
        x += d + 6;
    }
}

EmptyDataView::EmptyDataView(const ImageContext& context, QWidget* parent)
    : QWidget(parent) {
    auto* col = new QVBoxLayout(this);
    col->addStretch();
    col->addWidget(
        new AppImage(context, QStringLiteral("assets/images/empty.png"), QSize(250, 250)), 0,
        Qt::AlignHCenter);
    auto* text = new QLabel(QStringLiteral("No Data Found"), this);
    text->setAlignment(Qt::AlignCenter);
    text->setFont(kitFont(16, 600));
    col->addWidget(text);
    col->addStretch();
}

PainterView::PainterView(Paint paint, QSize hint, QWidget* parent)
    : QWidget(parent)
    , m_paint(std::move(paint))
    , m_hint(hint) {}

void PainterView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (m_paint) {
        m_paint(p, QSizeF(size()));
    }
}

} // namespace app::ui_kit::ui
