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

// The Index Chart panel ("1") of the signed-in workspace over the window's index chart feed.
void addIndexChartPanelBodies(workspace::ui::PanelBodyFactories& bodies, core::AppInstance& app,
                              connections::LiveConnections& live);

} // namespace app::desktop::ui
