/*
 * Interpolates a list of shares with one animation that runs from 0 to 1. setTargets fixes the
 * start and end lists, and each tick recomputes the shown list and emits changed().
 */
#include "app/ui_kit/ui/common/share_motion.h"

#include <QPointF>
#include <QVariantAnimation>

namespace app::ui_kit::ui {

ShareMotion::ShareMotion(int durationMs, const QEasingCurve& curve, QObject* parent)
    : QObject(parent)
    , m_move(new QVariantAnimation(this)) {
    m_move->setDuration(durationMs);
    m_move->setEasingCurve(curve);
    m_move->setStartValue(0.0);
    m_move->setEndValue(1.0);
    connect(m_move, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        const double t = v.toDouble();
        // Relies on setTargets keeping all three lists the same length.
        for (int i = 0; i < m_shown.size(); ++i)
            m_shown[i] = m_from.at(i) + (m_to.at(i) - m_from.at(i)) * t;
        Q_EMIT changed();
    });
}

QEasingCurve ShareMotion::easeInOut() {
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment({0.42, 0.0}, {0.58, 1.0}, {1.0, 1.0});
    return curve;
}

void ShareMotion::setTargets(const QList<double>& shares, bool animate) {
    // Repeating the targets does not restart a running move, but a call without `animate` still
    // cuts it short.
    if (shares == m_to && (animate || m_shown == m_to))
        return;
    m_move->stop();
    // A bar moving from 0.2 to 0.6 and retargeted halfway continues from 0.4.
    m_from = m_shown;
    m_from.resize(shares.size(), 0.0);
    m_to = shares;
    m_shown = animate ? m_from : m_to;
    if (animate)
        m_move->start();
    Q_EMIT changed();
}

} // namespace app::ui_kit::ui
