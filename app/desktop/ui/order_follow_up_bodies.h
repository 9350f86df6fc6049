#pragma once

#include "app/workspace/ui/depth_search_keys.h"

namespace app::core {
class AppInstance;
class ServiceRegistry;
} // namespace app::core
namespace app::connections {
class LiveConnections;
}
namespace app::workspace::ui {
class PanelBodyFactories;
class TerminalWorkspaceUi;
} // namespace app::workspace::ui

namespace app::desktop::ui {

// The order follow-up panels of the terminal page: "5" Message Window, "16" Cancel Order, "3"
// Market Depth By Order and "4" Market Depth By Price. Makes (once per signed-in session) the
// window's order stores and message-window queue fed by the message socket, the cancel-order
// controller and the depth books, and ties the depth subscriptions and the cancel window's
// prefill to the panels being shown.
void addOrderFollowUpPanelBodies(app::workspace::ui::PanelBodyFactories& bodies,
                                 app::core::AppInstance& app,
                                 app::connections::LiveConnections& live);

// The Cancel Order command's prefill (F11, the menus): the window takes the user's first
// cancellable order each time, also when its panel is open already. Does nothing before the
// bodies above were added.
void plugCancelOrderPrefill(app::workspace::ui::TerminalWorkspaceUi& ui,
                            app::core::ServiceRegistry& registry);

// The Tab hooks of a depth panel's search box: its recent-symbol tabs take the focus.
app::workspace::ui::DepthSearchTabKeys::Hooks depthPanelSearchHooks(QWidget* body);

} // namespace app::desktop::ui
