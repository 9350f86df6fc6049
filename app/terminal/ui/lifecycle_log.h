#pragma once

namespace app::core {

class AppInstance;

// The desktop window's life-cycle listener: the application's state changes (shown, hidden,
// suspended, active again) go to the instance's developer log, and the events are registered
// for the page-set home. Lives as long as the instance.
void installDesktopLifecycleLog(AppInstance& instance);

} // namespace app::core
