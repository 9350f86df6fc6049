#pragma once

#include "app/workspace/ui/main_window_toolbar.h"

namespace app::core {
class ServiceRegistry;
}

namespace app::desktop::ui {

// The "Search Symbol" box of the main window toolbar over the window's services: the offers are
// the session's symbol master list ranked as the market watch's add-symbol picker ranks them,
// and a pick is revealed in the market watch panel of this window.
workspace::ui::ToolbarSymbolSearch marketWatchSymbolSearch(core::ServiceRegistry& registry);

} // namespace app::desktop::ui
