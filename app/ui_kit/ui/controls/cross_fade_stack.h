#pragma once

#include <QImage>
#include <QStackedWidget>

namespace engine {
class Clock;
}
namespace app::ui_kit::paint_math {
class ClockTween;
}

namespace app::ui_kit::ui {

// A stack whose page changes cross-fade: the page that leaves is kept as a picture over the new
// one and fades out over the given time, so the new page is live (and takes input) at once.
class CrossFadeStack : public QStackedWidget {
    Q_OBJECT
public:
    explicit CrossFadeStack(int durationMs, QWidget* parent = nullptr);
    void setClock(engine::Clock& clock);
    // Shows page `index`; a shown stack fades, a hidden one switches at once.
    void fadeTo(int index);
    // 1 while the old page still covers the new one fully, 0 when no fade runs.
    double leavingOpacity() const;
    bool isFading() const;
    int duration() const;

private:
    class Veil;
    paint_math::ClockTween* m_fade;
    Veil* m_veil;
};

} // namespace app::ui_kit::ui
