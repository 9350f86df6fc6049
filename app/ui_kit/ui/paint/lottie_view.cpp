/*
 * Renders one Lottie frame at a time into an image, which paintEvent() then only copies to the
 * screen. play() runs a chain of single shots on the given clock: each shot shows the next frame
 * and arms the following one, until stop() cancels the pending shot and drops the clock.
 */
#include "app/ui_kit/ui/paint/lottie_view.h"

#include <QPainter>
#include <rlottie.h>

namespace app::ui_kit::ui {

LottieView::LottieView(const QString& file, QSize size, QWidget* parent)
    : QWidget(parent)
    , m_size(size) {
    setFixedSize(size);
    m_anim = rlottie::Animation::loadFromFile(file.toStdString(), false);
    if (m_anim) {
        m_total = int(m_anim->totalFrame());
        m_rate = m_anim->frameRate() > 0 ? m_anim->frameRate() : 30;
        showFrame(0);
    }
}

LottieView::~LottieView() {
    stop();
}

void LottieView::showFrame(int frame) {
    if (!m_anim || m_total <= 0) {
        return;
    }
    // Wraps into 0..m_total-1, negative input included: with 60 frames, 60 gives 0 and -1 gives
    // 59.
    m_frame = ((frame % m_total) + m_total) % m_total;
    const qreal dpr = devicePixelRatioF();
    const QSize px = m_size * dpr;
    m_picture = QImage(px, QImage::Format_ARGB32_Premultiplied);
    m_picture.fill(Qt::transparent);
    rlottie::Surface surface(reinterpret_cast<uint32_t*>(m_picture.bits()), size_t(px.width()),
                             size_t(px.height()), size_t(m_picture.bytesPerLine()));
    m_anim->renderSync(size_t(m_frame), surface);
    // The buffer is in device pixels; with the ratio set, 150 pixels at 1.5 paint as 100 units.
    m_picture.setDevicePixelRatio(dpr);
    update();
}

// Only a pointer is kept, so the clock must live until stop() or the destructor has run.
void LottieView::play(engine::Clock& clock) {
    stop();
    m_clock = &clock;
    scheduleNext();
}

void LottieView::scheduleNext() {
    if (!m_clock || !m_anim) {
        return;
    }
    m_timer = m_clock->singleShot(int(1000.0 / m_rate), this, [this] {
        // This shot has fired, so stop() must find no id left to cancel.
        m_timer = 0;
        showFrame(m_frame + 1);
        scheduleNext();
    });
}

void LottieView::stop() {
    if (m_clock && m_timer) {
        m_clock->cancel(m_timer);
    }
    m_timer = 0;
    m_clock = nullptr;
}

void LottieView::paintEvent(QPaintEvent*) {
    if (m_picture.isNull()) {
        return;
    }
    QPainter p(this);
    p.drawImage(QPointF(0, 0), m_picture);
}

} // namespace app::ui_kit::ui
