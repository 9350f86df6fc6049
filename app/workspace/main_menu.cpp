/*
 * Builds the menu bar and the profile menu as lists of rows, each pairing a label with a stored
 * command and, where one is found, the text of its shortcut key. The commands come from
 * WorkspaceCommands, and choose() later runs the one a row holds. Shortcut texts are looked up by
 * the label of the shortcut record, so those strings are what ties a row to its key. The user
 * level affects just the research rows, and through them whether their menu appears.
 */
#include "app/workspace/main_menu.h"

#include "app/session/module_gating.h"
#include "app/workspace/desktop_workspace_controller.h"
#include "app/workspace/global_shortcuts.h"

namespace app::workspace {

namespace {

using Kind = MenuRow::Kind;

// An item whose shortcut label comes from the shortcut record of the same operation, so the
// menu always names the key that works.
MenuRow item(const QString& label, WorkspaceCommands::Command command,
             const QString& activatorLabel = {}) {
    MenuRow r;
    r.label = label;
    r.command = std::move(command);
    // Rows that pass no activator label, such as "Index Chart", skip the lookup and keep an empty
    // shortcut label.
    if (!activatorLabel.isEmpty())
        r.shortcutLabel = shortcutLabelFor(activatorLabel);
    return r;
}

MenuRow disabledItem(const QString& label, const QString& activatorLabel) {
    // The empty braces give the row no command, so choose() would refuse it even if the enabled
    // flag were set.
    MenuRow r = item(label, {}, activatorLabel);
    r.enabled = false;
    return r;
}

MenuRow divider() {
    MenuRow r;
    r.kind = Kind::divider;
    return r;
}

// The flag is stored as a function and not evaluated here, so each call of checked() reads the
// state of that moment and the tick cannot go stale while the row is kept.
MenuRow check(const QString& label, std::function<bool()> flag, WorkspaceCommands::Command toggle) {
    MenuRow r;
    r.kind = Kind::check;
    r.label = label;
    r.checked = std::move(flag);
    r.command = std::move(toggle);
    return r;
}

} // namespace

bool MenuRow::choose() const {
    // Calling an empty std::function throws, so the command is tested before it is run. Check rows
    // pass through here like ordinary items.
    if (kind == Kind::divider || !enabled || !command)
        return false;
    command();
    return true;
}

QString shortcutLabelFor(const QString& activatorLabel) {
    // The comparison is exact and case-sensitive, and the first matching record wins. A changed
    // label in the shortcut records makes the key text disappear from the menu without an error.
    for (const ShortcutActivator& a : globalShortcutActivators())
        if (a.label == activatorLabel)
            return shortcutLabel(a);
    // The logout record comes from a function of its own, so it is compared after the list. The
    // "Logout" row of the profile menu asks for it by label.
    if (activatorLabel == logoutActivator().label)
        return shortcutLabel(logoutActivator());
    return {};
}

QList<MenuRow> researchMenuRows(const WorkspaceCommands& c, const QString& userLevel) {
    using session::Module;
    QList<MenuRow> rows;
    // Each module is tested separately, so a level may see one, two or all three rows. The order
    // of the tests is the order on screen.
    if (session::isModuleOpen(userLevel, Module::Analytics))
        rows.append(item(QStringLiteral("Analytics"), c.analyticsLink()));
    if (session::isModuleOpen(userLevel, Module::Screener))
        rows.append(item(QStringLiteral("Screener"), c.screenerLink()));
    if (session::isModuleOpen(userLevel, Module::ResearchPortal))
        rows.append(item(QStringLiteral("Research Portal"), c.researchPortalLink()));
    return rows;
}

QList<MenuEntry> mainMenuEntries(const WorkspaceCommands& c, const QString& userLevel) {
    // The check rows below capture this pointer by value, so the controller must outlive the
    // returned entries. The commands object itself is not captured by these lambdas.
    const DesktopWorkspaceController* ws = &c.workspace();
    const auto S = [](const char* s) { return QString::fromUtf8(s); };
    QList<MenuEntry> entries;
    entries.append(
        {S("View"),
         {check(
              S("Tool Bar"), [ws] { return ws->showToolBar(); }, c.toggleToolBar()),
          check(
              S("Indices"), [ws] { return ws->showIndices(); }, c.toggleIndicesStrip()),
          check(
              S("Status Bar"), [ws] { return ws->showStatusBar(); }, c.toggleStatusBar())},
         {}});
    // For order() the first argument is the side code and the second the title; the last argument
    // of item() is the label of the shortcut record. Short Sell has a command of its own and
    // passes no side. "Change Order" shows its key although the row cannot be chosen.
    entries.append(
        {S("Trade"),
         {item(S("Buy"), c.order(S("BUY"), S("Buy")), S("Buy")),
          item(S("Sell"), c.order(S("SELL"), S("Sell")), S("Sell")),
          item(S("Leverage Buy"), c.order(S("LBUY"), S("Leverage Buy")), S("Leverage Buy")),
          item(S("Short Sell"), c.shortSell(), S("Short Sell")),
          item(S("Leverage Sell"), c.order(S("LSELL"), S("Leverage Sell")), S("Leverage Sell")),
          divider(), disabledItem(S("Change Order"), S("Change Order")),
          item(S("Cancel Order"), c.cancelOrder(), S("Cancel Order"))},
         {}});
    // Panels are named by their catalogue id as a decimal string: "2" is Market Watch and "4" is
    // Market Depth By Price. The ids do not follow the order of the rows, so moving a row must
    // carry its id along.
    entries.append({S("Watches"),
                    {item(S("Market Watch"), c.panel(S("2")), S("Market Watch")),
                     item(S("Index Chart"), c.panel(S("1"))),
                     item(S("Message Window"), c.panel(S("5")), S("Message Window")),
                     item(S("Market Depth By Price"), c.panel(S("4")), S("Market Depth By Price")),
                     item(S("Market Depth By Order"), c.panel(S("3")), S("Market Depth By Order")),
                     divider(), item(S("Indices Summary"), c.panel(S("7")), S("Indices Summary")),
                     item(S("Net Assets Value"), c.panel(S("25"))),
                     item(S("Gainer/Looser"), c.panel(S("27")), S("Gainer/Looser"))},
                    {}});
    entries.append({S("Query"),
                    {item(S("Symbol Browse"), c.panel(S("8")), S("Symbol Browse")),
                     item(S("Top Thirty Movers"), c.panel(S("6")), S("Top Thirty Movers")),
                     item(S("Sector Performance"), c.panel(S("26")), S("Sector Performance"))},
                    {}});
    entries.append(
        {S("Account"),
         {item(S("Account Position"), c.panel(S("17")), S("Account Position")),
          item(S("Account Insights"), c.panel(S("21"))), item(S("Risk Summary"), c.panel(S("33"))),
          item(S("Account List"), c.panel(S("31")), S("Account List")),
          item(S("Symbol Wise Position"), c.panel(S("35")), S("Symbol Wise Position")),
          item(S("Future Expire"), c.panel(S("36")))},
         {}});
    // The second row's label differs from its shortcut record's ("Daily Trade Logs").
    entries.append(
        {S("Logs"),
         {item(S("Outstanding Logs"), c.logPanelOrTab(S("11")), S("Outstanding Logs")),
          item(S("Daily Trading Logs"), c.logPanelOrTab(S("9")), S("Daily Trade Logs")),
          item(S("Daily Activity Logs"), c.logPanelOrTab(S("10")), S("Daily Activity Logs")),
          item(S("Consolidated Trade Logs"), c.logPanelOrTab(S("12")),
               S("Consolidated Trade Logs")),
          item(S("Consolidated Outstanding Logs"), c.logPanelOrTab(S("18")),
               S("Consolidated Outstanding Logs"))},
         {}});
    // Both rows carry a shorter label than their shortcut record, so the record's label is passed
    // separately: "Deposit" looks up "Fund Deposit". Passing the row's own label would search for
    // a different record.
    entries.append({S("Funds"),
                    {item(S("Deposit"), c.panel(S("23")), S("Fund Deposit")),
                     item(S("Withdrawal"), c.panel(S("24")), S("Cash Withdrawal"))},
                    {}});
    // The rows are built first, so that a level with no open module gets no menu title with an
    // empty drop-down under it.
    const QList<MenuRow> research = researchMenuRows(c, userLevel);
    if (!research.isEmpty())
        entries.append({S("Research & Analytics"), research, {}});
    entries.append(
        {S("Reports"),
         {item(S("Miscellaneous Report"), c.panel(S("20"))),
          item(S("Account Statement"), c.panel(S("32")), S("Account Statement")),
          item(S("Transaction Statement"), c.panel(S("34")), S("Transaction Statement"))},
         {}});
    // With no rows and an action set, a click on this title has to run the action directly instead
    // of opening a drop-down.
    entries.append({S("Themes"), {}, c.dialog(WorkspaceDialog::themes)});
    entries.append({S("Help"),
                    {item(S("Shortcut Keys"), c.panel(S("28")), S("Shortcut Keys")),
                     item(S("About Us"), c.dialog(WorkspaceDialog::aboutUs), S("About Us")),
                     item(S("Contact Us"), c.dialog(WorkspaceDialog::contactUs), S("Contact Us"))},
                    {}});
    return entries;
}

QList<MenuRow> profileMenuRows(const WorkspaceCommands& c) {
    const auto S = [](const char* s) { return QString::fromUtf8(s); };
    QList<MenuRow> rows{
        item(S("Profile"), c.panel(S("22"))),
        item(S("Preferences"), c.dialog(WorkspaceDialog::preferences), S("Preferences")),
        item(S("Change Password"), c.dialog(WorkspaceDialog::changePassword), S("Change Password")),
        item(S("Change Pin"), c.dialog(WorkspaceDialog::changePin), S("Change Pin")),
        disabledItem(S("Forgot Pin"), S("Forgot Pin")),
        divider(),
        item(S("Logout"), c.confirmLogout(), S("Logout")),
    };
    // Icons are matched to the rows by position, and the empty string at index 5 belongs to the
    // divider. A row added or moved above needs the same change here: the loop runs over the rows,
    // so this array must hold at least as many entries.
    const char* icons[] = {"person", "sliders", "key", "pin", "lock_reset", "", "logout"};
    for (int i = 0; i < rows.size(); ++i)
        rows[i].icon = QString::fromLatin1(icons[i]);
    return rows;
}

} // namespace app::workspace
