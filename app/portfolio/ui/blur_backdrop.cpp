/*
 * Paints a blurred, rounded crop of the window behind a card. `captureBackdrop` has to run before
 * any blur appears: it grabs and blurs the whole window, and `paintEvent` then cuts out the part
 * under the widget's current position. Without a picture, or when the widget is itself the window,
 * no backdrop is painted.
 */
#include "app/portfolio/ui/blur_backdrop.h"

#include "app/ui_kit/ui/common/paint_utils.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace app::portfolio::ui {

BlurBackdrop::BlurBackdrop(QWidget* view, double sigma, QWidget* parent)
    : QWidget(parent)
    , m_view(view)
    , m_sigma(sigma) {
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(view);
}

void BlurBackdrop::captureBackdrop() {
    QWidget* top = window();
    if (!top || top == this) {
        m_backdrop = {};
        return;
    }
    const bool wasVisible = isVisible();
    if (wasVisible)
        hide(); // the picture is of what lies behind, never of the card itself
    const QImage shot = top->grab().toImage();
    if (wasVisible)
        show();
    m_backdrop = ui_kit::ui::blurredImage(shot, m_sigma);
    m_backdrop.setDevicePixelRatio(shot.devicePixelRatio());
}

void BlurBackdrop::paintEvent(QPaintEvent*) {
    if (m_backdrop.isNull())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect()), m_radius, m_radius);
    p.setClipPath(clip);
    const QPoint at = mapTo(window(), QPoint(0, 0));
    const double dpr = m_backdrop.devicePixelRatio();
    // The source is in image pixels: at ratio 2 a 300 by 200 card at (100, 50) reads 600 by 400
    // pixels from (200, 100).
    const QRectF source(at.x() * dpr, at.y() * dpr, width() * dpr, height() * dpr);
    p.drawImage(QRectF(rect()), m_backdrop, source);
}

QWidget* wrapInBlur(QWidget* view, double sigma, bool disabled) {
    if (disabled)
        return view;
    return new BlurBackdrop(view, sigma);
}

} // namespace app::portfolio::ui
