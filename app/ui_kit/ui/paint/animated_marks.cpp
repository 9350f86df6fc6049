/*
 * Paints two effects: a dot whose halo spreads once on creation and once for each new key, and
 * placeholder rows that brighten and dim without end. In both, an animation writes one value and
 * asks for a repaint, and the painting derives the halo or the opacity from that value through the
 * shared maths. Setting the value by hand stops the animation and leaves a still picture.
 */
#include "app/ui_kit/ui/paint/animated_marks.h"

#include "app/ui_kit/paint_math/animation_math.h"
#include "app/ui_kit/ui/common/paint_utils.h"
#include "app/ui_kit/ui/common/theme_colors.h"

#include <QPainter>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace app::ui_kit::ui {

namespace pm = app::ui_kit::paint_math;

LivePointDot::LivePointDot(bool large, QColor colour, QWidget* parent)
    : QWidget(parent)
    , m_large(large)
    , m_colour(colour)
    , m_anim(new QVariantAnimation(this)) {
    const int box = int(pm::dotMetrics(large).box);
    setFixedSize(box, box);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_anim->setDuration(kPulseMs);
    m_anim->setStartValue(0.0);
    m_anim->setEndValue(1.0);
    connect(m_anim, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        m_value = v.toDouble();
        update();
    });
    // A new dot pulses once.
    m_value = 0;
    m_anim->start();
}

void LivePointDot::setColour(const QColor& c) {
    m_colour = c;
    update();
}

void LivePointDot::setPointKey(const QString& key) {
    if (key == m_key) {
        return;
    }
    m_key = key;
    // start() does nothing on a running animation, so it is stopped first; a key that arrives in
    // mid pulse then begins a fresh halo.
    m_anim->stop();
    m_value = 0;
    m_anim->start();
}

bool LivePointDot::isPulsing() const {
    return m_anim->state() == QAbstractAnimation::Running;
}

void LivePointDot::setHaloValue(double v) {
    m_anim->stop();
    m_value = v;
    update();
}

void LivePointDot::centreOn(QPointF p) {
    // Whole pixels: a dot 20 wide centred on x 100.4 moves to 90, from 90.4.
    move(int(std::lround(p.x() - width() / 2.0)), int(std::lround(p.y() - height() / 2.0)));
}

void LivePointDot::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const QPointF c = QRectF(rect()).center();
    const double halo = pm::haloDiameter(m_value, m_large);
    p.setBrush(withAlpha(m_colour, pm::haloOpacity(m_value)));
    p.drawEllipse(c, halo / 2, halo / 2);
    const pm::DotMetrics m = pm::dotMetrics(m_large);
    // Glow: the colour at 70 % fading out over the blur radius.
    QRadialGradient glow(c, m.dot / 2 + m.glowBlur / 2 + 1);
    glow.setColorAt(0.0, withAlpha(m_colour, 0.7));
    // The colour is gone exactly at the rim of the circle drawn below, so no edge shows.
    glow.setColorAt(1.0, withAlpha(m_colour, 0.0));
    p.setBrush(glow);
    p.drawEllipse(c, m.dot / 2 + m.glowBlur / 2 + 1, m.dot / 2 + m.glowBlur / 2 + 1);
    p.setBrush(m_colour);
    p.drawEllipse(c, m.dot / 2, m.dot / 2);
}

SkeletonTable::SkeletonTable(QWidget* parent, int rows, int rowHeight)
    : QWidget(parent)
    , m_rows(rows)
    , m_rowHeight(rowHeight)
    , m_anim(new QVariantAnimation(this)) {
    // Forward and back on every turn: dim, bright, dim every two half cycles.
    m_anim->setDuration(2 * kHalfCycleMs);
    m_anim->setKeyValueAt(0.0, 0.0);
    // The value peaks at 900 ms of the 1800 and is 0.5 at 450; equal ends keep the loop from
    // jumping.
    m_anim->setKeyValueAt(0.5, 1.0);
    m_anim->setKeyValueAt(1.0, 0.0);
    m_anim->setLoopCount(-1);
    connect(m_anim, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        m_value = v.toDouble();
        update();
    });
    m_anim->start();
    setMinimumHeight(rows * rowHeight);
}

double SkeletonTable::opacity() const {
    return pm::skeletonOpacity(m_value);
}

void SkeletonTable::setPhase(double v) {
    // Otherwise the next step of the animation would overwrite the value.
    m_anim->stop();
    m_value = v;
    update();
}

void SkeletonTable::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(opacity());
    p.setPen(Qt::NoPen);
    p.setBrush(withAlpha(palette().color(QPalette::Mid), 0.4));
    for (int row = 0; row < m_rows; ++row) {
        const auto& pattern = pm::skeletonPattern(row);
        int total = 0;
        for (int wgt : pattern) {
            total += wgt;
        }
        // Width 400 with four blocks leaves 400 - 24 - 56 = 320 to share; weights 1, 2, 2, 3 then
        // give 40, 80, 80 and 120. A gap is counted after the last block too.
        const double inner = width() - 24.0 - 14.0 * pattern.size();
        double x = 12;
        const double y = row * m_rowHeight + 10;
        const double h = m_rowHeight - 20;
        for (int wgt : pattern) {
            // Too narrow a widget makes the share negative; such blocks get width 0.
            const double bw = std::max(0.0, inner * wgt / total);
            p.drawRoundedRect(QRectF(x, y, bw, h), 4, 4);
            x += bw + 14;
        }
    }
}

} // namespace app::ui_kit::ui
