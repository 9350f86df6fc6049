#pragma once

#include "app/portfolio/ui/account_position_panel.h"

namespace engine {
class Clock;
}
namespace app::core {
class AppInstance;
class ServiceRegistry;
} // namespace app::core
namespace app::connections {
class LiveConnections;
}
namespace app::workspace::ui {
class PanelBodyFactories;
}

namespace app::desktop::ui {

// The Account Position ("17") and Account List ("31") panels of the signed-in workspace, over
// the window's session, REST client and live feed. Called by the signed-in page while it is
// built: the controllers belong to that route and end with it (sign-out).
void addAccountPanelBodies(workspace::ui::PanelBodyFactories& bodies, core::AppInstance& app,
                           connections::LiveConnections& live);

// The position rows' "Order" (buy ticket), "Liquidate" (the confirmation of a market order that
// closes the position) and row opening (the symbol position dialog) over the window's workspace,
// order entry and item details, looked up in the registry when chosen (they are registered after
// the panel bodies); nothing happens while what an action needs is missing. `clock` stamps the
// liquidation orders.
portfolio::ui::PositionRowActions positionRowActions(core::ServiceRegistry& registry,
                                                     engine::Clock* clock = nullptr);

} // namespace app::desktop::ui
