#pragma once

#include "app/core/registry/service_rows.h"

#include <vector>

namespace app::core {
class AppInstance;
}

namespace app::workspace {

// What the secondary window's rows build from: the window's application instance. Registered
// permanently by the page registration of a secondary window.
struct SecondaryWindowServices {
    app::core::AppInstance* app = nullptr;
};

// The binding of "/DSecondary", all re-create: the window's controller, the Account List's
// directory controller, its use case (no class of its own: the controller calls the repository,
// so the row stays unwired) and the repository.
std::vector<app::core::ServiceRow> secondaryWindowRows();

} // namespace app::workspace
