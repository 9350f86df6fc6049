#pragma once

#include <QEasingCurve>
#include <QList>
#include <QObject>

class QVariantAnimation;

namespace app::ui_kit::ui {

// Bar lengths, as shares of their full length, that move to new values over a fixed time. New
// values while a move runs start from what is shown at that moment, so the bars always end at
// the latest values.
class ShareMotion final : public QObject {
    Q_OBJECT
public:
    ShareMotion(int durationMs, const QEasingCurve& curve, QObject* parent = nullptr);

    // The ease-in-out curve (cubic 0.42, 0, 0.58, 1) of the pressure bars.
    static QEasingCurve easeInOut();

    // Starts the move to `shares`; bars that were not there before grow from 0. Without
    // `animate` the bars stand at the new values at once.
    void setTargets(const QList<double>& shares, bool animate = true);
    // What is drawn now; a bar past the end of the list is 0.
    const QList<double>& shown() const { return m_shown; }
    double shownAt(int i) const { return m_shown.value(i); }
    const QList<double>& targets() const { return m_to; }
    // The running move, for views that jump it to an end.
    QVariantAnimation* animation() const { return m_move; }

Q_SIGNALS:
    void changed();

private:
    QVariantAnimation* m_move;
    QList<double> m_from, m_to, m_shown;
};

} // namespace app::ui_kit::ui
