#pragma once

#include <QObject>
#include <functional>

namespace engine {
class Clock;
}

namespace app::ui_kit::paint_math {

// A value that eases from where it stands to a target over a fixed time, driven by the window's
// clock rather than Qt's animation timer, so that a test can step it with a fake clock and see
// the exact frame. Retargeting mid-way starts the new run from the value shown at that moment.
class ClockTween : public QObject {
    Q_OBJECT
public:
    using Curve = std::function<double(double)>;
    // One frame every 16 ms, the pace of a 60 Hz screen.
    static constexpr int kFrameMs = 16;

    ClockTween(engine::Clock& clock, int durationMs, Curve curve = {}, double initial = 0,
               QObject* parent = nullptr);
    ~ClockTween() override;

    // Eases to `target`; a target equal to the one already sought (or reached) does nothing.
    void animateTo(double target);
    // Stops where it is and shows `value` at once.
    void jumpTo(double value);
    void setClock(engine::Clock& clock);
    // Take effect from the next run.
    void setDuration(int ms) { m_duration = ms < 0 ? 0 : ms; }
    void setCurve(Curve curve) { m_curve = std::move(curve); }

    double value() const { return m_value; }
    double target() const { return m_to; }
    bool isRunning() const { return m_running; }
    int duration() const { return m_duration; }
    // The eased fraction of the run at linear progress t (0..1).
    double eased(double t) const;

    // Cubic Bezier curves as CSS writes them.
    static Curve cubic(double x1, double y1, double x2, double y2);
    static Curve easeInOutCubic(); // (0.42, 0, 0.58, 1)
    static Curve linear();

Q_SIGNALS:
    void valueChanged(double value);
    void finished();

private:
    void frame();
    void cancelFrame();

    engine::Clock* m_clock;
    int m_duration;
    Curve m_curve;
    double m_from = 0;
    double m_to = 0;
    double m_value = 0;
    qint64 m_start = 0;
    bool m_running = false;
    quint64 m_timer = 0;
};

} // namespace app::ui_kit::paint_math
