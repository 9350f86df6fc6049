/*
 * Turns Qt's current screens into display descriptions, read afresh on each call so that plugging
 * in a monitor needs no tracking here.
 */
#include "platform/plugins/screen_retriever/qt_screen_retriever.h"

#include <QGuiApplication>
#include <QScreen>

namespace platform {

namespace {
engine::DisplayInfo describe(const QScreen* s) {
    engine::DisplayInfo d;
    d.id = s->name();
    d.name = s->model().isEmpty() ? s->name() : s->model();
    // Sizes are in device-independent pixels: a width of 1920 at scale factor 2 covers 3840
    // physical pixels.
    d.size = s->geometry().size().toSizeF();
    d.visibleArea = QRectF(s->availableGeometry());
    d.scaleFactor = s->devicePixelRatio();
    return d;
}
} // namespace

QList<engine::DisplayInfo> QtScreenRetriever::getAllDisplays() const {
    QList<engine::DisplayInfo> out;
    // The primary screen comes first.
    if (const QScreen* p = QGuiApplication::primaryScreen())
        out.append(describe(p));
    for (const QScreen* s : QGuiApplication::screens()) {
        if (s != QGuiApplication::primaryScreen())
            out.append(describe(s));
    }
    return out;
}

engine::DisplayInfo QtScreenRetriever::primaryDisplay() const {
    const QScreen* p = QGuiApplication::primaryScreen();
    // With no screen at all the caller gets a default description.
    return p ? describe(p) : engine::DisplayInfo{};
}

} // namespace platform
