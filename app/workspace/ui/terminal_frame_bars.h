#pragma once

namespace app::core {
class AppInstance;
}
namespace app::connections {
class LiveConnections;
}

namespace app::workspace::ui {

class DesktopTerminalPage;

// Fills the terminal frame's live parts for one window: the indices strip over the window's
// market state (fed with the feed's "mktSummary" and "es"), the status bar over its server
// links, and the logout of the profile menu and Alt+F4 through the desktop session.
void installTerminalFrameBars(DesktopTerminalPage& page, app::core::AppInstance& instance,
                              app::connections::LiveConnections& live);

} // namespace app::workspace::ui
