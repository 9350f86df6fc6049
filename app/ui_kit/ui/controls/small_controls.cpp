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
#include <cmath>

namespace app::ui_kit::ui {

AppCardContainer::AppCardContainer(QWidget* child, Style style, QWidget* parent)
    : QWidget(parent)
    , m_style(style)
    , m_from(style)
    , m_move(new paint_math::ClockTween(engine::SystemClock::instance(), style.animationMs, {}, 1,
                                        this)) {
    auto* l = new QVBoxLayout(this);
    if (child) {
        l->addWidget(child);
    }
    connect(m_move, &paint_math::ClockTween::valueChanged, this, [this] { applyShown(); });
    applyShown();
}

AppCardContainer::~AppCardContainer() = default;

void AppCardContainer::setClock(engine::Clock& clock) {
    m_move->setClock(clock);
}

namespace {
double lerp(double a, double b, double t) {
    return a + (b - a) * t;
}
int lerpInt(int a, int b, double t) {
    return int(std::lround(lerp(a, b, t)));
}
} // namespace

AppCardContainer::Style AppCardContainer::shownStyle() const {
    const double t = m_move->value();
    if (t >= 1)
        return m_style;
    Style s = m_style;
    const QColor surface = ThemeColors::of(this).surface;
    s.colour = blendColours(m_from.colour.value_or(surface), m_style.colour.value_or(surface), t);
    s.radius = lerp(m_from.radius, m_style.radius, t);
    s.paddingH = lerpInt(m_from.paddingH, m_style.paddingH, t);
    s.paddingV = lerpInt(m_from.paddingV, m_style.paddingV, t);
    if (m_from.size && m_style.size)
        s.size = QSize(lerpInt(m_from.size->width(), m_style.size->width(), t),
                       lerpInt(m_from.size->height(), m_style.size->height(), t));
    return s;
}

void AppCardContainer::setStyle(const Style& style) {
    // A run in progress continues from what is on screen.
    m_from = shownStyle();
    m_style = style;
    m_move->setDuration(style.animationMs);
    if (isVisible()) {
        m_move->jumpTo(0);
        m_move->animateTo(1);
    } else {
        m_move->jumpTo(1);
    }
    applyShown();
}

void AppCardContainer::applyShown() {
    const Style s = shownStyle();
    const int m = int(std::ceil(s.shadowBlur + s.shadowSpread + 2));
    layout()->setContentsMargins(s.paddingH + m, s.paddingV + m, s.paddingH + m, s.paddingV + m);
    if (s.size)
        setFixedSize(*s.size);
    else if (m_from.size) {
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    update();
}

void AppCardContainer::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const ThemeColors t = ThemeColors::of(this);
    const Style s = shownStyle();
    const int m = int(std::ceil(s.shadowBlur + s.shadowSpread + 2));
    const QRectF card = QRectF(rect()).adjusted(m, m, -m, -m);
    if (s.shadowOpacity > 0) {
        const QColor c(0, 0, 0, int(255 * s.shadowOpacity));
        drawSoftShadow(p, card, s.radius, c, s.shadowOffset, s.shadowBlur, s.shadowSpread);
        if (s.upperShadow) {
            drawSoftShadow(p, card, s.radius, c, QPointF(0, -2), s.shadowBlur, s.shadowSpread);
        }
    }
    p.setPen(s.border ? QPen(*s.border, 1) : Qt::NoPen);
    if (s.gradient.isEmpty()) {
        p.setBrush(s.colour.value_or(t.surface));
    } else {
        QLinearGradient fill(card.topLeft(), card.bottomRight());
        fill.setStops(s.gradient);
        p.setBrush(fill);
    }
    p.drawRoundedRect(card, s.radius, s.radius);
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
