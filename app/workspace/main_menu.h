#pragma once

#include "app/workspace/workspace_commands.h"

#include <QList>
#include <QString>

#include <functional>

namespace app::workspace {

class DesktopWorkspaceController;

// One row of a drop-down menu of the terminal's menu bar or profile menu.
struct MenuRow {
    enum class Kind { item, check, divider };
    Kind kind = Kind::item;
    QString label;
    // The label of the key that runs the same command ("" when the row has no shortcut).
    QString shortcutLabel;
    WorkspaceCommands::Command command; // empty for a divider and for a disabled row
    bool enabled = true;
    // Check rows: whether the frame flag they toggle is on.
    std::function<bool()> checked;
    QString icon; // profile menu rows only

    // Runs the row's command when it can be chosen. True when it ran.
    bool choose() const;
    // A check row leaves its menu open; every other chosen row closes it.
    bool closesMenu() const { return kind != Kind::check; }
};

// A menu of the bar; an entry with `action` set has no drop-down ("Themes").
struct MenuEntry {
    QString title;
    QList<MenuRow> rows;
    WorkspaceCommands::Command action;
};

// The key label of a shortcut record by its label ("" when no record has that label).
QString shortcutLabelFor(const QString& activatorLabel);

// The rows of "Research & Analytics" for a user level, in their order; empty when the level
// opens none of its modules.
QList<MenuRow> researchMenuRows(const WorkspaceCommands& commands, const QString& userLevel);

// The entries of the menu bar from left to right: View, Trade, Watches, Query, Account, Logs,
// Funds, Research & Analytics (only when it has a row), Reports, Themes, Help.
QList<MenuEntry> mainMenuEntries(const WorkspaceCommands& commands, const QString& userLevel);

// The profile menu's rows: Profile, Preferences, Change Password, Change Pin, Forgot Pin
// (disabled), a divider, Logout.
QList<MenuRow> profileMenuRows(const WorkspaceCommands& commands);

} // namespace app::workspace
