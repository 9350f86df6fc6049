#pragma once

#include "app/ui_kit/feedback/toast_presenter.h"
#include "engine/api/clock.h"

#include <QColor>
#include <QPointer>
#include <QWidget>
#include <deque>
#include <functional>

class QFontMetricsF;
class QVariantAnimation;

namespace app::ui_kit::ui {

// The painted card of one notice. Its geometry includes room for the shadow; cardRect() is the
// card itself.
class ToastWidget : public QWidget {
    Q_OBJECT
    Q_CLASSINFO("accessibleRole", "alert")
public:
    // `area`, when given, is the free room of the window (in its coordinates) the card rests in,
    // so that it covers no control; a notice whose text does not fit there takes the corner.
    ToastWidget(const ToastRequest& request, const QColor& colour, QWidget* window,
                std::function<QRect()> area = {}, bool aboveBottom = false);

    // Places the card for the window's current width and lays its text out.
    void place();
    QRect cardGeometry() const; // in the window's coordinates
    QString shownTitle() const { return m_title; }
    QStringList shownLines() const { return m_lines; }
    QColor colour() const { return m_colour; }
    // 0 while off screen, 1 fully in place.
    void setProgress(double t);
    double progress() const { return m_progress; }

Q_SIGNALS:
    void tapped();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    bool placeInArea(const QFontMetricsF& body, double titleHeight);
    void setRestingGeometry(int left, int restY);

    static constexpr int kShadowSide = 18;
    static constexpr int kShadowTop = 12;
    static constexpr int kShadowBottom = 24;
    QString m_title;
    QString m_message;
    QStringList m_lines;
    QColor m_colour;
    std::function<QRect()> m_area;
    bool m_aboveBottom = false;
    int m_padding;
    int m_iconBox = 0;
    QSize m_card;
    double m_progress = 0;
};

// The window's toast queue: one notice at a time, in the order requested, each entering for 1 s,
// shown for its duration and leaving for 1 s. Phases run on the injected clock.
class ToastHost : public QObject, public ToastPresenter {
    Q_OBJECT
public:
    enum class Phase { Idle, Entering, Shown, Leaving };
    static constexpr int kTransitionMs = 1000;

    ToastHost(QWidget* window, engine::Clock& clock, QObject* parent = nullptr);
    ~ToastHost() override;

    void showToast(const ToastRequest& request) override;
    // The tap action: the shown notice leaves, and what waits in the queue is dropped once it
    // has closed.
    void closeToast() override;
    bool isToastShowing() const override;
    // The back action's use: the shown notice leaves; the queue stays.
    void dismissShownToast();
    // The free room of the window where the notices rest (see ToastWidget).
    void setPlacementArea(std::function<QRect()> area) { m_area = std::move(area); }
    // Notices rest centred above the bottom edge (toastPlacementAboveBottom) instead of the top
    // right corner, and slide in from below.
    void setRestAboveBottom(bool on) { m_aboveBottom = on; }

    Phase phase() const { return m_phase; }
    int queuedCount() const { return int(m_queue.size()); }
    ToastWidget* currentWidget() const { return m_widget; }

Q_SIGNALS:
    void toastShown(const QString& message);
    void toastClosed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showNext();
    void beginLeaving();
    void finishClosing();
    void animateTo(double target);
    void cancelTimer();

    QPointer<QWidget> m_window;
    engine::Clock& m_clock;
    std::function<QRect()> m_area;
    bool m_aboveBottom = false;
    std::deque<ToastRequest> m_queue;
    QPointer<ToastWidget> m_widget;
    QVariantAnimation* m_anim = nullptr;
    Phase m_phase = Phase::Idle;
    engine::Clock::TimerId m_timer = 0;
    int m_currentDuration = 3000;
    bool m_discardQueue = false;
};

} // namespace app::ui_kit::ui
