#pragma once

namespace app::workspace::ui {
class TerminalWorkspaceUi;
class WorkspaceCanvas;
} // namespace app::workspace::ui

namespace app::workspace::ui {

// The Logs tab commands' focus step: once the tab is chosen, the keyboard goes to the Logs panel
// ("30") when it is on screen. The panel shows no log views of its own yet, so its body (or its
// frame when it has none) takes the focus whichever tab was chosen.
void focusLogsPanel(const WorkspaceCanvas& canvas);
void plugLogsTabFocus(TerminalWorkspaceUi& ui, WorkspaceCanvas& canvas);

} // namespace app::workspace::ui
