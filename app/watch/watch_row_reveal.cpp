/*
 * Turns a row index into a clamped scroll offset and elapsed time into a share of the scroll. The
 * two progress functions differ only in curve and duration, and each builds its curve once, on
 * first call.
 */
#include "app/watch/watch_row_reveal.h"

#include <QEasingCurve>
#include <QPointF>
#include <algorithm>

namespace app::watch {

int revealScrollTarget(int index, int rowPitch, int maxExtent) {
    // With rowPitch 30 and maxExtent 100, index 2 gives 60 and index 5 gives 100. A negative index
    // or extent gives 0.
    return std::min(std::max(index * rowPitch, 0), std::max(maxExtent, 0));
}

double revealScrollProgress(int elapsedMs) {
    // Not QEasingCurve::InOutCubic: that is a different curve from the Bezier the scroll uses.
    static const QEasingCurve curve = [] {
        QEasingCurve c(QEasingCurve::BezierSpline);
        c.addCubicBezierSegment(QPointF(0.42, 0.0), QPointF(0.58, 1.0), QPointF(1.0, 1.0));
        return c;
    }();
    const double t = std::clamp(double(elapsedMs) / kRevealScrollMs, 0.0, 1.0);
    return curve.valueForProgress(t);
}

double followScrollProgress(int elapsedMs) {
    static const QEasingCurve curve = [] {
        QEasingCurve c(QEasingCurve::BezierSpline);
        c.addCubicBezierSegment(QPointF(0.0, 0.0), QPointF(0.58, 1.0), QPointF(1.0, 1.0));
        return c;
    }();
    const double t = std::clamp(double(elapsedMs) / kFollowScrollMs, 0.0, 1.0);
    return curve.valueForProgress(t);
}

} // namespace app::watch
