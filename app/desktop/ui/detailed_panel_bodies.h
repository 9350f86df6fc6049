#pragma once

namespace app::core {
class AppInstance;
}
namespace app::connections {
class LiveConnections;
}
namespace app::workspace::ui {
class PanelBodyFactories;
}

namespace app::desktop::ui {

// Adds the body of panel "35" (Symbol Wise Position: the dealer's bulk Take Up and
// Liquidation). Call after `addOrderPanelBodies`, whose order entry it sends through.
void addDetailedPanelBodies(workspace::ui::PanelBodyFactories& bodies, core::AppInstance& app,
                            connections::LiveConnections& live);

} // namespace app::desktop::ui
