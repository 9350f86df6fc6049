/*
 * Builds a new workspace controller on each call, from a copy of the environment found in the
 * registry.
 */
#include "app/workspace/workspace_services.h"

#include "app/core/registry/service_registry.h"

namespace app::workspace {

std::shared_ptr<DesktopWorkspaceController>
makeDesktopWorkspaceController(app::core::ServiceRegistry& registry) {
    WorkspaceEnvironment env = registry.find<WorkspaceServices>()->env;
    return std::make_shared<DesktopWorkspaceController>(env);
}

} // namespace app::workspace
