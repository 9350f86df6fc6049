#pragma once

namespace app::core {
class AppInstance;
}
namespace app::core::ui {
class PageFactories;
}
namespace app::workspace::ui {
class DesktopTerminalPage;
}

namespace app::desktop::ui {

// The terminal's settings windows over its page: Themes, Change Password, Change Pin, About Us
// and Contact Us as dialogs of the menus and shortcuts, and the self-update over the whole frame,
// run once per window instance when the terminal first opens (main window only).
void addSettingsPanelBodies(workspace::ui::DesktopTerminalPage& page, core::AppInstance& instance);

// The page-set routes of this group: "/Appearance", "/Analytics", "/TradingView", "/UpdateKYC"
// and "/AccountOpening".
void addSettingsPages(core::ui::PageFactories& pages, core::AppInstance& instance);

} // namespace app::desktop::ui
