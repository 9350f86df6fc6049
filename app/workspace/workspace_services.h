#pragma once

#include "app/workspace/desktop_workspace_controller.h"

#include <memory>

namespace app::core {
class ServiceRegistry;
}

namespace app::workspace {

// The instance-wide things the workspace controller is built with, registered permanently in
// the window's registry by the page registration so that the "/DBase" wiring row can build the
// controller from the registry alone.
struct WorkspaceServices {
    WorkspaceEnvironment env;
};

// The factory of the controller's wiring row. Throws ServiceNotFound when the workspace services
// were never registered.
std::shared_ptr<DesktopWorkspaceController>
makeDesktopWorkspaceController(app::core::ServiceRegistry& registry);

} // namespace app::workspace
