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

// The dealer's "Risk Summary" ("33") and "Future Expire" ("36") panels over the window's REST
// client. Their controllers are made at the first opening and end with the signed-in route.
void addRiskPanelBodies(workspace::ui::PanelBodyFactories& bodies, core::AppInstance& app,
                        connections::LiveConnections& live);

} // namespace app::desktop::ui
