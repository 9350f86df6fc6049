#pragma once

#include "engine/api/clock.h"

#include <QImage>
#include <QWidget>
#include <memory>

namespace rlottie {
class Animation;
}

namespace app::ui_kit::ui {

// Plays one of the packaged Lottie files through rlottie. Frames advance on the injected
// clock, so that tests step through an animation without waiting.
class LottieView : public QWidget {
    Q_OBJECT
public:
    LottieView(const QString& file, QSize size, QWidget* parent = nullptr);
    ~LottieView() override;

    bool isValid() const { return m_anim != nullptr; }
    int totalFrames() const { return m_total; }
    double frameRate() const { return m_rate; }
    int currentFrame() const { return m_frame; }
    void showFrame(int frame);
    // Loops the animation on `clock` until stop() or destruction.
    void play(engine::Clock& clock);
    void stop();
    const QImage& picture() const { return m_picture; }
    QSize sizeHint() const override { return m_size; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void scheduleNext();

    std::unique_ptr<rlottie::Animation> m_anim;
    QSize m_size;
    int m_total = 0;
    double m_rate = 30;
    int m_frame = 0;
    QImage m_picture;
    engine::Clock* m_clock = nullptr;
    engine::Clock::TimerId m_timer = 0;
};

} // namespace app::ui_kit::ui
