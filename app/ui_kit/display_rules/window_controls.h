#pragma once

namespace engine {
class WindowManagerPlugin;
}

namespace app::ui_kit {

// Restores a maximised window, maximises any other.
void toggleMaximise(engine::WindowManagerPlugin* wm);

// What the caption drag area does with a drag start: move the window with the pointer unless it
// is full screen.
void startCaptionDrag(engine::WindowManagerPlugin* wm, bool fullScreen);
// A double tap on the caption: toggles maximise when the area allows it.
void captionDoubleTap(engine::WindowManagerPlugin* wm, bool doubleClickToMaximise);

} // namespace app::ui_kit
