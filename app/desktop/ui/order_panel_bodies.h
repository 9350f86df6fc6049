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

// Registers the window's order entry (the tickets the order commands fill, under
// `workspace::OrderTickets`) and adds the bodies of panels "13" (Buy / Sell), "14" (Short Sell)
// and "19" (Detailed Buy / Sell). Call before the workspace page reads its order tickets.
void addOrderPanelBodies(workspace::ui::PanelBodyFactories& bodies, core::AppInstance& app,
                         connections::LiveConnections& live);

} // namespace app::desktop::ui
