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

// The cash and report panels of the signed-in workspace: "20" Miscellaneous Reports, "23" Fund
// Deposit, "24" Cash Withdrawal, "29" Funds (withdrawal and deposit side by side), "32" Account
// Statement and "34" Transaction Statement. Their controllers belong to the signed-in route and
// end with it (sign-out).
void addCashPanelBodies(workspace::ui::PanelBodyFactories& bodies, core::AppInstance& app,
                        connections::LiveConnections& live);

} // namespace app::desktop::ui
