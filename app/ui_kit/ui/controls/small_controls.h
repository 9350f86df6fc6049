#pragma once

#include "app/ui_kit/ui/controls/app_image.h"

#include <QColor>
#include <QGradient>
#include <QWidget>
#include <functional>
#include <optional>

class QPainter;
class QVariantAnimation;

namespace engine {
class Clock;
}
namespace app::ui_kit::paint_math {
class ClockTween;
}

namespace app::ui_kit::ui {

// A rounded card with a drop shadow (opacity 0 shows none) and optional upper shadow. A new
// style eases its size, colour, corner radius and padding over the style's animation time
// (linear), on the window's clock.
class AppCardContainer : public QWidget {
    Q_OBJECT
public:
    static constexpr int kAnimationMs = 500;
    struct Style {
        double radius = 10;
        std::optional<QColor> colour; // default: the theme's surface
        double shadowOpacity = 0;
        double shadowBlur = 0;
        double shadowSpread = 0;
        QPointF shadowOffset = QPointF(0, 2);
        bool upperShadow = false;
        std::optional<QColor> border;
        // Empty: the plain colour; else the fill runs through these stops from the top-left
        // corner to the bottom-right one.
        QGradientStops gradient;
        int paddingH = 10;
        int paddingV = 8;
        std::optional<QSize> size; // the card's fixed size, shadow room included
        int animationMs = kAnimationMs;
    };
    AppCardContainer(QWidget* child, Style style, QWidget* parent = nullptr);
    ~AppCardContainer() override;
    // The style asked for last, and the one on screen at this frame.
    const Style& style() const { return m_style; }
    Style shownStyle() const;
    void setStyle(const Style& style);
    void setClock(engine::Clock& clock);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void applyShown();

    Style m_style;
    Style m_from;
    paint_math::ClockTween* m_move;
};

// A track with a sliding knob; a tap asks for the negated value.
class ToggleSwitch : public QWidget {
    Q_OBJECT
public:
    ToggleSwitch(int width, int height, bool value, std::function<void(bool)> onChange,
                 QWidget* parent = nullptr);
    void setValue(bool v);
    bool value() const { return m_value; }
    double knobLeft() const;

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;

private:
    bool m_value;
    double m_t;
    std::function<void(bool)> m_onChange;
    QVariantAnimation* m_anim;
};

// Page-indicator dots: the current one larger and in the accent.
class GridRowsBox : public QWidget {
    Q_OBJECT
public:
    // A change of the current dot grows and colours the new one (and shrinks the old) in 700 ms.
    static constexpr int kMoveMs = 700;
    GridRowsBox(int dots, int current, QWidget* parent = nullptr);
    void setCurrent(int c);
    int current() const { return m_current; }
    int dotCount() const { return m_dots; }
    void setClock(engine::Clock& clock);
    // The diameter dot `i` shows now: 10 for the current one, 6 for the others.
    double dotDiameter(int i) const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    double currentness(int i) const;
    int m_dots;
    int m_current;
    int m_previous = -1;
    paint_math::ClockTween* m_move;
};

// The shared "No Data Found" view.
class EmptyDataView : public QWidget {
    Q_OBJECT
public:
    explicit EmptyDataView(const ImageContext& context, QWidget* parent = nullptr);
};

// Hosts one of the painter functions, for screens that show a painted graphic as a widget.
class PainterView : public QWidget {
    Q_OBJECT
public:
    using Paint = std::function<void(QPainter&, QSizeF)>;
    PainterView(Paint paint, QSize hint, QWidget* parent = nullptr);
    QSize sizeHint() const override { return m_hint; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    Paint m_paint;
    QSize m_hint;
};

} // namespace app::ui_kit::ui
