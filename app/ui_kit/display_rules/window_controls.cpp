/*
 * Turns caption actions into window manager calls. Each function does nothing when given a null
 * window manager.
 */
#include "app/ui_kit/display_rules/window_controls.h"

#include "engine/api/plugins/window_manager.h"

namespace app::ui_kit {

void toggleMaximise(engine::WindowManagerPlugin* wm) {
    if (!wm)
        return;
    // The state is asked from the window at each call, so no copy of it can go stale.
    if (wm->isMaximized())
        wm->unmaximize();
    else
        wm->maximize();
}

void startCaptionDrag(engine::WindowManagerPlugin* wm, bool fullScreen) {
    if (wm && !fullScreen)
        wm->startDragging();
}

void captionDoubleTap(engine::WindowManagerPlugin* wm, bool doubleClickToMaximise) {
    if (doubleClickToMaximise)
        toggleMaximise(wm);
}

} // namespace app::ui_kit
