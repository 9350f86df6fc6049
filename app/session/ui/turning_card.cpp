#include "app/session/ui/turning_card.h"

#include "app/ui_kit/paint_math/clock_tween.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QTransform>
#include <algorithm>
#include <cmath>

namespace app::session::ui {

namespace pm = app::ui_kit::paint_math;

namespace {
// The eye sits 1000 logical pixels in front of the card.
constexpr double kPerspectiveDistance = 1000.0;
} // namespace

TurningCard::TurningCard(QWidget* front, QWidget* back, engine::Clock& clock, int radius,
                         QWidget* parent)
    : QWidget(parent)
    , m_front(front)
    , m_back(back)
    , m_flip(new pm::ClockTween(clock, kTurnMs, pm::ClockTween::easeInOutCubic(), 0, this))
    , m_radius(radius) {
    m_front->setParent(this);
    m_back->setParent(this);
    m_back->hide();
    connect(m_flip, &pm::ClockTween::valueChanged, this, [this](double v) {
        Q_EMIT flipValueChanged(v);
        update();
    });
    connect(m_flip, &pm::ClockTween::finished, this, &TurningCard::settle);
}

double TurningCard::flipValue() const {
    return m_flip->value();
}

bool TurningCard::isTurning() const {
    return m_flip->isRunning();
}

int TurningCard::sideFor(double value) {
    return std::isnan(value) || value >= 0.5 ? 1 : 0;
}

QTransform TurningCard::turnTransform(QSizeF size, double value) {
    // The back is turned by a further half turn so that it reads the right way round.
    const double turns = sideFor(value) == 1 ? (std::isnan(value) ? 0.0 : value - 1.0) : value;
    QTransform t;
    t.translate(size.width() / 2, size.height() / 2);
    // A turn about the vertical axis seen from kPerspectiveDistance in front of the card.
    const double a = turns * M_PI;
    const QTransform turn(std::cos(a), 0, -std::sin(a) / kPerspectiveDistance, 0, 1, 0, 0, 0, 1);
    t = turn * t;
    t.translate(-size.width() / 2, -size.height() / 2);
    // The near edge grows towards the eye; shrink the whole turn about the centre just enough to
    // stay inside the card's box, so nothing of it is cut off.
    const QRectF box(QPointF(0, 0), size);
    const QRectF shown = t.map(QPolygonF(box)).boundingRect();
    const double fit = std::min({1.0, box.width() / std::max(1.0, shown.width()),
                                 box.height() / std::max(1.0, shown.height())});
    if (fit < 1.0) {
        QTransform shrink;
        shrink.translate(size.width() / 2, size.height() / 2);
        shrink.scale(fit, fit);
        shrink.translate(-size.width() / 2, -size.height() / 2);
        t = t * shrink;
    }
    return t;
}

QSize TurningCard::sizeHint() const {
    return m_front->sizeHint().expandedTo(m_back->sizeHint());
}

QSize TurningCard::minimumSizeHint() const {
    return m_front->minimumSizeHint().expandedTo(m_back->minimumSizeHint());
}

void TurningCard::turnTo(bool back) {
    const double target = back ? 1.0 : 0.0;
    if (m_flip->target() == target)
        return;
    if (!isVisible()) {
        m_flip->jumpTo(target);
        settle();
        return;
    }
    // Pictures of both sides at the card's size; the live forms hide while the card turns.
    if (!m_flip->isRunning()) {
        m_frontPicture = m_front->grab();
        m_backPicture = m_back->grab();
    }
    // Both forms stay alive (so the focus can move into the side coming up) but stand outside
    // the card while its pictures turn; the rounded clip is off so the near edge can grow.
    clearMask();
    for (QWidget* side : {m_front, m_back}) {
        side->move(-10 * std::max(1, width()), 0);
        side->show();
    }
    m_flip->animateTo(target);
    update();
}

void TurningCard::applyMask() {
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), m_radius, m_radius);
    setMask(QRegion(path.toFillPolygon().toPolygon()));
}

void TurningCard::settle() {
    const bool back = m_flip->value() >= 0.5;
    m_front->setGeometry(rect());
    m_back->setGeometry(rect());
    m_front->setVisible(!back);
    m_back->setVisible(back);
    applyMask();
    m_frontPicture = QPixmap();
    m_backPicture = QPixmap();
    update();
}

void TurningCard::resizeEvent(QResizeEvent* event) {
    m_front->resize(size());
    m_back->resize(size());
    if (!m_flip->isRunning())
        applyMask();
    QWidget::resizeEvent(event);
}

void TurningCard::paintEvent(QPaintEvent*) {
    if (!m_flip->isRunning())
        return;
    const double v = m_flip->value();
    const QPixmap& picture = sideFor(v) == 1 ? m_backPicture : m_frontPicture;
    if (picture.isNull())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setRenderHint(QPainter::Antialiasing);
    p.setTransform(turnTransform(QSizeF(size()), v));
    QPainterPath rounded;
    rounded.addRoundedRect(QRectF(rect()), m_radius, m_radius);
    p.setClipPath(rounded);
    p.drawPixmap(QRectF(rect()), picture, QRectF(picture.rect()));
}

} // namespace app::session::ui
