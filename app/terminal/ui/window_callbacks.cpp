/*
 * Acts on the engine's window and multi-window plugins once a window is ready. The functions share
 * no state: the window ones do nothing without a window manager, while the id logger treats a
 * missing plugin as an error.
 */
#include "app/terminal/ui/window_callbacks.h"

#include "engine/api/plugins/multi_window.h"
#include "engine/api/plugins/window_manager.h"

#include <QDebug>
#include <stdexcept>

namespace app::terminal::ui {

void showMainWindowWhenReady(engine::WindowManagerPlugin* wm) {
    if (!wm)
        return;
    if (wm->isMinimized())
        wm->restore();
    wm->show();
    wm->focus();
    wm->centre();
    wm->setHasShadow(false);
    wm->setAsFrameless();
}

void showPageSetWindowWhenReady(engine::WindowManagerPlugin* wm) {
    if (!wm)
        return;
    if (wm->isMinimized())
        wm->restore();
    wm->show();
    wm->focus();
    wm->centre();
}

void centreSecondaryWindow(engine::WindowManagerPlugin* wm) {
    if (wm)
        wm->centre();
}

void logMainWindowId(engine::MultiWindowPlugin* multiWindow) {
    // A null plugin and an empty definition both end in nullopt, so one check covers both.
    const auto def = multiWindow ? multiWindow->currentWindowDefinition() : std::nullopt;
    if (!def)
        throw std::runtime_error("Failed to get window definition");
    qInfo().noquote() << QStringLiteral("Main Window Controller: ") +
                             QString::number(def->windowId);
}

} // namespace app::terminal::ui
