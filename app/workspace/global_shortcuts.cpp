/*
 * Turns key events of the main window into workspace commands and supplies the texts of the
 * shortcut help from the same records. An event is reduced to one modifier, then tried in order
 * against Escape, logout, the table of 36 activators and finally Alt with a digit for the tool bar
 * pages. The activators, the commands and the numbers in the help groups are tied together by
 * position alone, so a record added, removed or moved in one of them needs the same change in the
 * others.
 */
#include "app/workspace/global_shortcuts.h"

#include "app/workspace/desktop_workspace_controller.h"

#include <QtGlobal>

#include <exception>

namespace app::workspace {

namespace {

using M = ShortcutModifier;

// Relies on the function keys being consecutive in Qt::Key: n = 4 gives Key_F1 + 3, which is
// Key_F4, and the text "F4". n counts from 1.
ShortcutKey fkey(int n, M m = M::none) {
    return {Qt::Key_F1 + (n - 1), m, QStringLiteral("F%1").arg(n)};
}

// Expects an upper-case letter, because the offset is taken from 'A': 'C' gives Key_A + 2. The
// modifier is not part of the text; shortcutLabel adds it.
ShortcutKey letter(char c, M m) {
    return {Qt::Key_A + (c - 'A'), m, QString(QLatin1Char(c))};
}

ShortcutActivator rec(const char* label, ShortcutKey first,
                      std::optional<ShortcutKey> second = std::nullopt) {
    return {QString::fromUtf8(label), std::move(first), std::move(second)};
}

} // namespace

QString shortcutLabel(const ShortcutActivator& a) {
    switch (a.first.modifier) {
    case M::none:
        return a.first.keyText;
    case M::primary:
        return QStringLiteral("Ctrl+") + a.first.keyText;
    case M::secondary:
        return QStringLiteral("Alt+") + a.first.keyText;
    }
    return a.first.keyText;
}

// Compares the first key only, so F4 matches "Buy" while its second key, Alt+B, does not.
bool matchesActivator(const ShortcutActivator& a, int key, ShortcutModifier modifier) {
    return a.first.key == key && a.first.modifier == modifier;
}

// No value means that no shortcut may match, which differs from M::none, the value for plain keys
// such as F4. On Windows AltGr is reported as Ctrl+Alt, so characters typed with it are left to
// the focused control.
std::optional<ShortcutModifier> currentModifier(bool ctrl, bool alt) {
    if (ctrl && alt)
        return std::nullopt;
    if (ctrl)
        return M::primary;
    if (alt)
        return M::secondary;
    return M::none;
}

// The position in this list is the record's identity: index 0 is number 1 in shortcutHelpGroups
// and pairs with the first command in globalShortcutTable. The first keys are all different, so at
// most one record matches an event. Built once, so the returned reference stays valid between
// calls.
const QList<ShortcutActivator>& globalShortcutActivators() {
    static const QList<ShortcutActivator> table{
        rec("Preferences", letter('P', M::primary)),
        rec("Change Password", letter('P', M::secondary)),
        rec("Change Pin", letter('C', M::secondary)),
        rec("Forgot Pin", letter('F', M::primary)),
        rec("Reset Layout", letter('R', M::primary)),
        rec("Buy", fkey(4), letter('B', M::secondary)),
        rec("Sell", fkey(5), letter('S', M::secondary)),
        rec("Leverage Buy", fkey(7), letter('L', M::secondary)),
        rec("Short Sell", fkey(8), letter('H', M::secondary)),
        rec("Leverage Sell", fkey(9), letter('K', M::secondary)),
        rec("Change Order", fkey(10)),
        rec("Cancel Order", fkey(11), letter('X', M::secondary)),
        rec("Market Watch", fkey(12), letter('M', M::secondary)),
        rec("Message Window", fkey(12, M::primary)),
        rec("Market Depth By Price", fkey(2, M::primary)),
        rec("Market Depth By Order", fkey(3, M::primary)),
        rec("Indices Summary", letter('E', M::primary)),
        rec("Gainer/Looser", letter('G', M::primary)),
        rec("Symbol Browse", fkey(3)),
        rec("Top Thirty Movers", letter('T', M::primary)),
        rec("Sector Performance", letter('S', M::primary)),
        rec("Account Position", fkey(2)),
        rec("Account List", letter('L', M::primary)),
        rec("Symbol Wise Position", letter('W', M::primary)),
        rec("Outstanding Logs", fkey(5, M::primary)),
        rec("Daily Trade Logs", fkey(6, M::primary)),
        rec("Daily Activity Logs", fkey(7, M::primary)),
        rec("Consolidated Trade Logs", fkey(8, M::primary)),
        rec("Consolidated Outstanding Logs", fkey(9, M::primary)),
        rec("Account Statement", letter('A', M::secondary)),
        rec("Transaction Statement", letter('T', M::secondary)),
        rec("Fund Deposit", letter('D', M::primary)),
        rec("Cash Withdrawal", letter('W', M::secondary)),
        rec("Shortcut Keys", fkey(1)),
        rec("About Us", fkey(1, M::primary)),
        rec("Contact Us", fkey(1, M::secondary)),
    };
    return table;
}

const ShortcutActivator& logoutActivator() {
    static const ShortcutActivator a =
        rec("Logout", fkey(4, M::secondary), letter('Q', M::primary));
    return a;
}

// Used for the help text only; handleGlobalKey tests Escape directly, so another key here has to
// be changed there as well.
const ShortcutActivator& closeFocusedPanelActivator() {
    static const ShortcutActivator a =
        rec("Close Focused Panel", ShortcutKey{Qt::Key_Escape, M::none, QStringLiteral("Esc")});
    return a;
}

// The place in the list decides the Alt digit, while the page member is what gets selected, and
// the two can differ. For level "L3" Alt+3 opens Heat Map, page 6, and Alt+4 opens page 3; for
// other levels Alt+3 opens page 3.
QList<ToolbarPage> toolbarPages(const DesktopWorkspaceController* workspace) {
    QList<ToolbarPage> pages{{QStringLiteral("house"), 0, QStringLiteral("Home")},
                             {QStringLiteral("bank"), 1, QStringLiteral("Accounts")},
                             {QStringLiteral("receipt_long"), 2, QStringLiteral("Logs")}};
    if (workspace && workspace->sessionUserLevel() == QLatin1String("L3"))
        pages << ToolbarPage{QStringLiteral("grid_view"), 6, QStringLiteral("Heat Map")};
    pages << ToolbarPage{QStringLiteral("query_stats"), 3, QStringLiteral("Indices Summary")}
          << ToolbarPage{QStringLiteral("search"), 4, QStringLiteral("Symbol Browse")}
          << ToolbarPage{QStringLiteral("wallet"), 5, QStringLiteral("Funds")};
    return pages;
}

// Numbers passed to rows count from 1, hence the n - 1: number 6 reads index 5 and gives "Buy"
// with "F4". Logout and Escape are not in the table and are appended by hand between the numbered
// rows.
QList<ShortcutHelpGroup> shortcutHelpGroups(const DesktopWorkspaceController* workspace) {
    const auto& t = globalShortcutActivators();
    const auto rows = [&t](std::initializer_list<int> numbers) {
        QList<QPair<QString, QString>> out;
        for (int n : numbers)
            out.append({t[n - 1].label, shortcutLabel(t[n - 1])});
        return out;
    };
    QList<ShortcutHelpGroup> groups;
    auto general = rows({1, 2, 3, 4});
    general.append({logoutActivator().label, shortcutLabel(logoutActivator())});
    general.append(rows({5}));
    general.append(
        {closeFocusedPanelActivator().label, shortcutLabel(closeFocusedPanelActivator())});
    groups << ShortcutHelpGroup{QStringLiteral("General"), general}
           << ShortcutHelpGroup{QStringLiteral("Trade"), rows({6, 7, 8, 9, 10, 11, 12})}
           << ShortcutHelpGroup{QStringLiteral("Watches"), rows({13, 14, 15, 16, 17, 18})}
           << ShortcutHelpGroup{QStringLiteral("Query & Account"), rows({19, 20, 21, 22, 23, 24})}
           << ShortcutHelpGroup{QStringLiteral("Logs & Reports"),
                                rows({25, 26, 27, 28, 29, 30, 31})}
           << ShortcutHelpGroup{QStringLiteral("Funds & Help"), rows({32, 33, 34, 35, 36})};
    ShortcutHelpGroup pages{QStringLiteral("Tool Bar Pages (Alt + digit, top to bottom)"), {}};
    // Uses the same list as toolbarPageForDigit, so the digits shown here are the ones that work
    // for this user.
    const auto list = toolbarPages(workspace);
    for (int i = 0; i < list.size(); ++i)
        pages.rows.append({list[i].label, QStringLiteral("Alt+%1").arg(i)});
    groups << pages;
    return groups;
}

GlobalShortcutHost::GlobalShortcutHost(WorkspaceCommands& commands, WorkspaceUi& ui, Log log)
    : m_commands(commands)
    , m_ui(ui)
    , m_log(std::move(log)) {}

// The commands stand in exactly the order of globalShortcutActivators, and nothing but the index
// joins them. Inserting one in the middle shifts every later shortcut to its neighbour's action.
QList<ShortcutTableEntry> GlobalShortcutHost::globalShortcutTable() const {
    const WorkspaceCommands& c = m_commands;
    const QList<WorkspaceCommands::Command> commands{
        c.dialog(WorkspaceDialog::preferences),
        c.dialog(WorkspaceDialog::changePassword),
        c.dialog(WorkspaceDialog::changePin),
        c.comingSoon(QStringLiteral("Forgot Pin")),
        c.resetLayout(),
        c.order(QStringLiteral("BUY"), QStringLiteral("Buy")),
        c.order(QStringLiteral("SELL"), QStringLiteral("Sell")),
        c.order(QStringLiteral("LBUY"), QStringLiteral("Leverage Buy")),
        c.shortSell(),
        c.order(QStringLiteral("LSELL"), QStringLiteral("Leverage Sell")),
        c.comingSoon(QStringLiteral("Change Order")),
        c.cancelOrder(),
        c.panel(QStringLiteral("2")),
        c.panel(QStringLiteral("5")),
        c.panel(QStringLiteral("4")),
        c.panel(QStringLiteral("3")),
        c.panel(QStringLiteral("7")),
        c.panel(QStringLiteral("27")),
        c.panel(QStringLiteral("8")),
        c.panel(QStringLiteral("6")),
        c.panel(QStringLiteral("26")),
        c.panel(QStringLiteral("17")),
        c.panel(QStringLiteral("31")),
        c.panel(QStringLiteral("35")),
        c.logPanelOrTab(QStringLiteral("11")),
        c.logPanelOrTab(QStringLiteral("9")),
        c.logPanelOrTab(QStringLiteral("10")),
        c.logPanelOrTab(QStringLiteral("12")),
        c.logPanelOrTab(QStringLiteral("18")),
        c.panel(QStringLiteral("32")),
        c.panel(QStringLiteral("34")),
        c.panel(QStringLiteral("23")),
        c.panel(QStringLiteral("24")),
        c.panel(QStringLiteral("28")),
        c.dialog(WorkspaceDialog::aboutUs),
        c.dialog(WorkspaceDialog::contactUs),
    };
    QList<ShortcutTableEntry> table;
    const auto& activators = globalShortcutActivators();
    // Runs to the number of activators, so the command list must have at least as many entries.
    for (int i = 0; i < activators.size(); ++i)
        table.append({activators[i], commands[i]});
    return table;
}

// Keypad digits are refused, so Alt with a keypad digit opens no page. The digit is an index into
// the current list: with six pages Alt+5 gives page 5 and Alt+6 gives no value.
std::optional<int> GlobalShortcutHost::toolbarPageForDigit(const GlobalKeyEvent& event) const {
    if (event.keypad || event.key < Qt::Key_0 || event.key > Qt::Key_9)
        return std::nullopt;
    const int digit = event.key - Qt::Key_0;
    const auto pages = toolbarPages(&m_commands.workspace());
    if (digit >= pages.size())
        return std::nullopt;
    return pages[digit].page;
}

// Keeps exceptions from leaving the key handler. A failed command still counts as handled, so its
// key does not go on to the focused control. The log is optional and is tested before use, because
// calling an empty std::function throws.
bool GlobalShortcutHost::runShortcutAction(const WorkspaceCommands::Command& command) {
    try {
        command();
    } catch (const std::exception& e) {
        if (m_log)
            m_log(QStringLiteral("Shortcut action failed: ") + QString::fromUtf8(e.what()));
    } catch (...) {
        if (m_log)
            m_log(QStringLiteral("Shortcut action failed: unknown error"));
    }
    return true;
}

bool GlobalShortcutHost::handleGlobalKey(const GlobalKeyEvent& event) {
    // Releases and repeats are not consumed, so holding a key down runs its command once.
    if (!event.press || event.autoRepeat)
        return false;
    const auto modifier = currentModifier(event.ctrl, event.alt);
    if (!modifier)
        return false;
    // With a dialog open Escape is passed on, so that it can reach the dialog instead of closing a
    // panel behind it.
    if (*modifier == M::none && event.key == Qt::Key_Escape) {
        if (m_ui.isDialogOpen())
            return false;
        return runShortcutAction(m_commands.closeTopPanel());
    }
    // Unlike Escape, the logout key is swallowed while a dialog is open: it neither starts a
    // second confirmation nor goes further as a plain Alt+F4.
    if (matchesActivator(logoutActivator(), event.key, *modifier)) {
        if (m_ui.isDialogOpen())
            return true;
        return runShortcutAction(m_commands.confirmLogout());
    }
    // The table is built anew for each key that gets this far, which binds the commands to the
    // workspace of the moment.
    for (const ShortcutTableEntry& entry : globalShortcutTable())
        if (matchesActivator(entry.activator, event.key, *modifier))
            return runShortcutAction(entry.command);
    // Comes last, so a table record would win over a page. An Alt key that is no digit, or a digit
    // beyond the list, ends in false and stays unconsumed.
    if (*modifier == M::secondary) {
        if (const auto page = toolbarPageForDigit(event)) {
            DesktopWorkspaceController& ws = m_commands.workspace();
            const int target = *page;
            return runShortcutAction([&ws, target] { ws.selectPage(target); });
        }
    }
    return false;
}

} // namespace app::workspace
