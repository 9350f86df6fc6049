#pragma once

#include "app/workspace/workspace_commands.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace app::workspace {

class DesktopWorkspaceController;

enum class ShortcutModifier { none, primary, secondary }; // none, Ctrl, Alt

struct ShortcutKey {
    int key = 0; // a Qt::Key: F1..F12, Escape or a letter (whatever the case)
    ShortcutModifier modifier = ShortcutModifier::none;
    QString keyText; // "F4", "P", "Esc"
};

struct ShortcutActivator {
    QString label;
    ShortcutKey first;
    // Listed nowhere and matched by nobody; kept with the record it belongs to.
    std::optional<ShortcutKey> second;
};

struct ShortcutTableEntry {
    ShortcutActivator activator;
    WorkspaceCommands::Command command;
};

// The modifier's prefix and the key text ("Ctrl+F12"); only the first activator is rendered.
QString shortcutLabel(const ShortcutActivator& activator);
bool matchesActivator(const ShortcutActivator& activator, int key, ShortcutModifier modifier);
// Ctrl only: primary; Alt only: secondary; neither: none; both: no value. Shift is ignored.
std::optional<ShortcutModifier> currentModifier(bool ctrl, bool alt);

// The 36 shortcut records in their order, and the two the handler tests itself.
const QList<ShortcutActivator>& globalShortcutActivators();
const ShortcutActivator& logoutActivator();            // Alt+F4 (second Ctrl+Q)
const ShortcutActivator& closeFocusedPanelActivator(); // Esc

struct ToolbarPage {
    QString icon;
    int page = 0;
    QString label;
};
// Home, Accounts, Logs, Heat Map (for user level "L3" only), Indices Summary, Symbol Browse,
// Funds; without a workspace no Heat Map.
QList<ToolbarPage> toolbarPages(const DesktopWorkspaceController* workspace);

struct ShortcutHelpGroup {
    QString title;
    QList<QPair<QString, QString>> rows; // label, key label
};
QList<ShortcutHelpGroup> shortcutHelpGroups(const DesktopWorkspaceController* workspace);

// One key event as the handler sees it.
struct GlobalKeyEvent {
    int key = 0;
    bool press = true;
    bool autoRepeat = false;
    bool ctrl = false;
    bool alt = false;
    bool keypad = false; // from the numeric keypad
};

// The terminal's global key handler: sees every key of the main window before the focused
// control does and runs the matching workspace command.
class GlobalShortcutHost {
public:
    using Log = std::function<void(const QString&)>;

    GlobalShortcutHost(WorkspaceCommands& commands, WorkspaceUi& ui, Log log = {});

    // The 36 entries, bound to the commands' workspace now.
    QList<ShortcutTableEntry> globalShortcutTable() const;
    // True when the event was consumed.
    bool handleGlobalKey(const GlobalKeyEvent& event);
    std::optional<int> toolbarPageForDigit(const GlobalKeyEvent& event) const;
    // Runs the command; a synchronous failure is logged. Always true.
    bool runShortcutAction(const WorkspaceCommands::Command& command);

private:
    WorkspaceCommands& m_commands;
    WorkspaceUi& m_ui;
    Log m_log;
};

} // namespace app::workspace
