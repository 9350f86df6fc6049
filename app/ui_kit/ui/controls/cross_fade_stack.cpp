/*
 * Turns to the new page at once and lets a picture of the old one fade out above it. fadeTo grabs
 * the picture, turns the stack and starts the tween; each tween value becomes the veil's opacity,
 * and the tween's end hides the veil and frees the picture.
 */
#include "app/ui_kit/ui/controls/cross_fade_stack.h"

#include "app/ui_kit/paint_math/clock_tween.h"
#include "engine/api/clock.h"

#include <QPainter>
#include <QPixmap>

namespace app::ui_kit::ui {

// The picture of the leaving page, drawn over the stack; it never takes the mouse.
class CrossFadeStack::Veil : public QWidget {
public:
    explicit Veil(QWidget* parent)
        : QWidget(parent) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        hide();
    }
    QPixmap picture;
    double opacity = 0;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setOpacity(opacity);
        p.drawPixmap(0, 0, picture);
    }
};

CrossFadeStack::CrossFadeStack(int durationMs, QWidget* parent)
    : QStackedWidget(parent)
    , m_fade(new paint_math::ClockTween(engine::SystemClock::instance(), durationMs, {}, 0, this))
    , m_veil(new Veil(this)) {
    connect(m_fade, &paint_math::ClockTween::valueChanged, this, [this](double v) {
        m_veil->opacity = v;
        m_veil->update();
    });
    connect(m_fade, &paint_math::ClockTween::finished, this, [this] {
        m_veil->hide();
        m_veil->picture = QPixmap();
    });
}

void CrossFadeStack::setClock(engine::Clock& clock) {
    m_fade->setClock(clock);
}

int CrossFadeStack::duration() const {
    return m_fade->duration();
}

void CrossFadeStack::fadeTo(int index) {
    if (index == currentIndex() || index < 0 || index >= count())
        return;
    if (!isVisible() || !currentWidget()) {
        setCurrentIndex(index);
        return;
    }
    // A fade that is still running keeps its picture; the new page comes in under it.
    if (!m_fade->isRunning())
        m_veil->picture = currentWidget()->grab();
    // The grab above needs the old page to be current still, so the turn comes after it. The veil
    // is raised after the turn so that it lies over the page just shown.
    setCurrentIndex(index);
    m_veil->setGeometry(rect());
    m_veil->show();
    m_veil->raise();
    // Starting again from 1 means that a call during a running fade shows the kept picture at full
    // strength once more.
    m_fade->jumpTo(1.0);
    m_fade->animateTo(0.0);
}

double CrossFadeStack::leavingOpacity() const {
    return m_veil->isVisible() ? m_fade->value() : 0.0;
}

bool CrossFadeStack::isFading() const {
    return m_fade->isRunning();
}

} // namespace app::ui_kit::ui
