#pragma once

#include "app/workspace/ui/panel_bodies.h"

namespace app::core {
class AppInstance;
}
namespace app::core::ui {
class PageFactories;
}

namespace app::workspace {
class DesktopWorkspaceController;
}

namespace app::desktop::ui {

// The bodies the workspace itself provides ("28" Shortcut Keys); every other panel shows an
// empty body until its subsystem adds a builder.
workspace::ui::PanelBodyFactories
workspacePanelBodies(const workspace::DesktopWorkspaceController& workspace);

// Registers the "/DBase" page builder and the instance's workspace services (preference store,
// clock) that the controller's wiring row builds from.
void registerWorkspacePages(app::core::ui::PageFactories& pages, app::core::AppInstance& instance);

} // namespace app::desktop::ui
