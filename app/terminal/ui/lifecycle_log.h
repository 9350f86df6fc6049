#pragma once

namespace app::core {
class AppInstance;
}

namespace app::terminal::ui {

// The window's life-cycle events: the application's state changes (shown, hidden, suspended,
// active again), registered for the desktop home start's log listener and the page-set home.
// Lives as long as the instance.
void installDesktopLifecycleLog(core::AppInstance& instance);

} // namespace app::terminal::ui
