#pragma once

#include "app/ui_kit/screen_scale.h"

#include <QColor>
#include <QWidget>
#include <optional>
#include <vector>

namespace engine {
class Clock;
}

namespace app::ui_kit::paint_math {
class ClockTween;
}

namespace app::ui_kit::ui {

// The kit's painted graphics as widgets, for the screens that show one: each holds the inputs of
// its painter and repaints only when the painter's repaint rule says the picture changed.

// A progress ring (paintProgressRing) over the whole widget; progress defaults to the theme's
// accent and the track to the accent at 25 %.
class ProgressRingView : public QWidget {
    Q_OBJECT
public:
    explicit ProgressRingView(QWidget* parent = nullptr);
    void setValue(double value);
    double value() const { return m_value; }
    void setColours(std::optional<QColor> progress, std::optional<QColor> track);
    QColor progressColour() const;
    QColor trackColour() const;
    // The value as its users show it beside the ring: one decimal and "%" (0.125 -> "12.5%").
    static QString percentText(double value);
    QSize sizeHint() const override { return QSize(72, 72); }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    double m_value = 0;
    std::optional<QColor> m_progress;
    std::optional<QColor> m_track;
};

// A two-colour split bar (paintSplitBar): 4 high, slant and divider 4 wide, all by the screen
// factors, with the theme's surface as divider. A new ratio slides over 350 ms on the curve
// (0.42, 0, 0.58, 1) from the ratio shown at that moment.
class SplitBarView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSlideMs = 350;
    explicit SplitBarView(QWidget* parent = nullptr, ScreenScale scale = {});
    void setRatio(double ratio);
    // The ratio the bar is heading for, and the one drawn now.
    double ratio() const;
    double shownRatio() const;
    void setClock(engine::Clock& clock);
    double slant() const { return m_scale.w(4); }
    double dividerWidth() const { return m_scale.w(4); }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    ScreenScale m_scale;
    paint_math::ClockTween* m_slide;
};

// A sparkline (paintSparkline) across the widget; fewer than two values give the faint flat line.
class SparklineView : public QWidget {
    Q_OBJECT
public:
    explicit SparklineView(QWidget* parent = nullptr);
    // Repaints only when the colour, the number of values or the last value changed.
    void setValues(const std::vector<double>& values, const QColor& line);
    const std::vector<double>& values() const { return m_values; }
    QColor lineColour() const { return m_line; }
    int repaintsAsked() const { return m_repaints; }
    QSize sizeHint() const override { return QSize(260, 56); }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    std::vector<double> m_values;
    QColor m_line;
    int m_repaints = 0;
};

// The miniature of one workspace panel (paintPanelPreview) over the whole widget.
class PanelPreviewView : public QWidget {
    Q_OBJECT
public:
    PanelPreviewView(const QString& panelId, const QColor& accent, const QColor& ink, bool active,
                     QWidget* parent = nullptr);
    void setLook(const QColor& accent, const QColor& ink, bool active);
    QString panelId() const { return m_id; }
    QColor accent() const { return m_accent; }
    bool isActive() const { return m_active; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString m_id;
    QColor m_accent;
    QColor m_ink;
    bool m_active;
};

} // namespace app::ui_kit::ui
