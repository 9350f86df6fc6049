#pragma once

#include "app/workspace/ui/depth_search_keys.h"

namespace app::core {
class AppInstance;
}
namespace app::connections {
class LiveConnections;
}
namespace app::workspace::ui {
class PanelBodyFactories;
}

namespace app::order_status::ui {

// The order follow-up panels of the terminal page: "5" Message Window, "16" Cancel Order, "3"
// Market Depth By Order and "4" Market Depth By Price. Makes (once per signed-in session) the
// window's order stores and message-window queue fed by the message socket, the cancel-order
// controller and the depth books, and ties the depth subscriptions and the cancel window's
// prefill to the panels being shown.
void addOrderFollowUpPanelBodies(app::workspace::ui::PanelBodyFactories& bodies,
                                 app::core::AppInstance& app,
                                 app::connections::LiveConnections& live);

// The Tab hooks of a depth panel's search box: its recent-symbol tabs take the focus.
app::workspace::ui::DepthSearchTabKeys::Hooks depthPanelSearchHooks(QWidget* body);

} // namespace app::order_status::ui
