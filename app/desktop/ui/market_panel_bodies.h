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

// The market panels of the signed-in workspace: Top Thirty Movers ("6"), Indices Summary ("7"),
// Symbol Browse ("8"), Heat Map ("15"), Net Assets Value ("25"), Sector Performance ("26") and
// Gainer/Looser ("27"), over the window's REST client, feed and master list. Their controllers
// belong to the signed-in route and end with it.
void addMarketPanelBodies(workspace::ui::PanelBodyFactories& bodies, core::AppInstance& app,
                          connections::LiveConnections& live);

} // namespace app::desktop::ui
