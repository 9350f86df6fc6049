#pragma once

namespace engine {
class MultiWindowPlugin;
class WindowManagerPlugin;
} // namespace engine

namespace app::terminal::ui {

// The main window's ready callback: restore when minimised, then show, focus, centre, drop the
// shadow and the frame, in this order.
void showMainWindowWhenReady(engine::WindowManagerPlugin* wm);

// The page set's window keeps its title bar: its pages have no caption strip of their own.
void showPageSetWindowWhenReady(engine::WindowManagerPlugin* wm);

// A secondary window's ready callback: centre it once more.
void centreSecondaryWindow(engine::WindowManagerPlugin* wm);

// Writes "Main Window Controller: " and the window id to the developer log; throws
// "Failed to get window definition" when the plugin has none.
void logMainWindowId(engine::MultiWindowPlugin* multiWindow);

} // namespace app::terminal::ui
