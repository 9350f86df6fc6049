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

namespace app::accounts::ui {

// The Account Position ("17") and Account List ("31") panels of the signed-in workspace, over
// the window's session, REST client and live feed. Called by the signed-in page while it is
// built: the controllers belong to that route and end with it (sign-out).
void addAccountPanelBodies(workspace::ui::PanelBodyFactories& bodies, core::AppInstance& app,
                           connections::LiveConnections& live);

} // namespace app::accounts::ui
