#pragma once

namespace app::core {
class ServiceRegistry;
}
namespace app::order_status {
class LogWindowController;
}
namespace app::workspace::ui {
class TerminalWorkspaceUi;
class WorkspaceCanvas;
} // namespace app::workspace::ui

namespace app::desktop::ui {

// The Logs tab commands' focus step: once the tab is chosen, the keyboard goes to the Logs panel
// ("30") when it is on screen: to the grid of the log view of `tab` (its controller is the one
// under the Logs tag) when that view is shown, else to the panel's body (or its frame when it has
// none).
void focusLogsPanel(const workspace::ui::WorkspaceCanvas& canvas,
                    const order_status::LogWindowController* tab = nullptr);
// Without a registry the tab's view is not looked for.
void plugLogsTabFocus(workspace::ui::TerminalWorkspaceUi& ui,
                      workspace::ui::WorkspaceCanvas& canvas,
                      core::ServiceRegistry* registry = nullptr);

} // namespace app::desktop::ui
