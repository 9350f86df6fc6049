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

// Adds the bodies of the log panels: "9" trade, "10" activity, "11" outstanding, "12"
// consolidated trade, "18" consolidated outstanding and "30" Logs (the five under a tab strip).
// Their controllers live with the signed-in page, once plain and once under "logsPage" for the
// Logs panel's tabs; the Message Window's notifications are loaded through its "Get".
void addLogPanelBodies(workspace::ui::PanelBodyFactories& bodies, core::AppInstance& app,
                       connections::LiveConnections& live);

} // namespace app::desktop::ui
