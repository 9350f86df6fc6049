/*
 * Turns frame requests into at most one pending draw and tells the engine when a frame is done. A
 * request comes from the engine or from a child widget being added, and drawFrame() runs on a
 * later turn of the event loop.
 */
#include "engine/host/engine_view.h"

#include "engine/host/engine.h"

#include <QChildEvent>
#include <QImage>
#include <QPainter>
#include <QTimer>

namespace engine {

EngineView::EngineView(QWidget* parent)
    : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setFocusPolicy(Qt::StrongFocus);
}

bool EngineView::hasContent() const {
    for (QObject* child : children()) {
        if (child->isWidgetType())
            return true;
    }
    return false;
}

void EngineView::requestFrame() {
    if (m_framePending)
        return;
    m_framePending = true;
    QTimer::singleShot(0, this, [this] {
        // Reset before drawing, so a frame callback can request the next frame.
        m_framePending = false;
        drawFrame();
    });
}

void EngineView::drawFrame() {
    // An application that never puts anything on screen never draws a frame.
    if (!hasContent())
        return;
    if (isVisible()) {
        repaint();
    } else {
        // Render into an image so the first frame exists before the window is shown.
        QImage image(qMax(1, width()), qMax(1, height()), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        render(&image);
    }
    ++m_frames;
    if (m_engine)
        m_engine->frameDrawn();
}

void EngineView::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    if (hasContent() && m_engine) {
        ++m_frames;
        // Posted, so that the engine's callbacks run outside painting; the first one may show the
        // window.
        QTimer::singleShot(0, m_engine, [e = m_engine] {
            if (e)
                e->frameDrawn();
        });
    }
}

void EngineView::childEvent(QChildEvent* event) {
    QWidget::childEvent(event);
    // The child may still be under construction here, which the deferred draw allows for.
    if (event->added() && event->child()->isWidgetType())
        requestFrame();
}

} // namespace engine
