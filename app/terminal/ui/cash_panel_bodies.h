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

namespace app::cash_reports::ui {

// The cash and report panels of the signed-in workspace: "20" Miscellaneous Reports, "24" Cash
// Withdrawal, "32" Account Statement and "34" Transaction Statement. The deposit page's panels
// ("23", "29") wait for the embedded browser to run in the catalogue's tests. Their controllers
// belong to the signed-in route and end with it (sign-out).
void addCashPanelBodies(workspace::ui::PanelBodyFactories& bodies, core::AppInstance& app,
                        connections::LiveConnections& live);

} // namespace app::cash_reports::ui
