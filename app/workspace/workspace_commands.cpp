/*
 * Turns user actions into commands: each factory returns a lambda that holds `this` and copies of
 * its arguments and has no effect until called. A call then goes to the workspace controller for
 * panels, bars and layout, or to the UI interface for dialogs, links and toasts. Both are held by
 * reference, so they must outlive this object, which in turn must outlive the commands it hands
 * out.
 */
#include "app/workspace/workspace_commands.h"

#include "app/workspace/desktop_workspace_controller.h"
#include "app/workspace/panel_catalogue.h"

namespace app::workspace {

WorkspaceUi::~WorkspaceUi() = default;

WorkspaceCommands::WorkspaceCommands(DesktopWorkspaceController& workspace, OrderContext orders,
                                     WorkspaceUi& ui)
    : m_workspace(workspace)
    , m_orders(std::move(orders))
    , m_ui(ui) {}

WorkspaceCommands::Command WorkspaceCommands::panel(const QString& id) const {
    return [this, id] { m_workspace.showAndFocusPanel(id); };
}

WorkspaceCommands::Command WorkspaceCommands::order(const QString& side,
                                                    const QString& title) const {
    // The order context is read when the command runs; the side and title are fixed at creation.
    return [this, side, title] { openOrderEntryPanel(m_workspace, m_orders, side, title); };
}

WorkspaceCommands::Command WorkspaceCommands::shortSell() const {
    return [this] { openShortSellPanel(m_workspace, m_orders); };
}

WorkspaceCommands::Command WorkspaceCommands::logPanelOrTab(const QString& logPanelId) const {
    return [this, logPanelId] { openLogPanelOrTab(logPanelId); };
}

WorkspaceCommands::Command WorkspaceCommands::cancelOrder() const {
    return [this] {
        // The prefill needs the window's controller to be registered, so the panel is opened
        // first.
        m_workspace.showAndFocusPanel(QStringLiteral("16"));
        m_ui.prefillCancelOrderFromOutstanding();
    };
}

WorkspaceCommands::Command WorkspaceCommands::comingSoon(const QString& feature) const {
    return [this, feature] { showComingSoon(feature); };
}

WorkspaceCommands::Command WorkspaceCommands::dialog(WorkspaceDialog dialog) const {
    return [this, dialog] { m_ui.openDialog(dialog); };
}

WorkspaceCommands::Command WorkspaceCommands::resetLayout() const {
    return [this] { resetWorkspaceLayout(); };
}

WorkspaceCommands::Command WorkspaceCommands::closeTopPanel() const {
    return [this] { closeTopPanelNow(); };
}

WorkspaceCommands::Command WorkspaceCommands::confirmLogout() const {
    return [this] { m_ui.confirmLogout(); };
}

WorkspaceCommands::Command WorkspaceCommands::analyticsLink() const {
    return [this] { m_ui.openLinkFromApi(QString(), QStringLiteral("Analytics")); };
}

WorkspaceCommands::Command WorkspaceCommands::screenerLink() const {
    return [this] {
        // The theme is asked for on each call, so a command built under the light theme sends
        // `theme=dark` after a switch.
        m_ui.openLinkFromApi(
            QStringLiteral("?page=screener&theme=") +
                (m_ui.isDarkTheme() ? QStringLiteral("dark") : QStringLiteral("light")),
            QStringLiteral("Screener"));
    };
}

WorkspaceCommands::Command WorkspaceCommands::researchPortalLink() const {
    return [this] {
        m_ui.openLinkFromApi(
            QStringLiteral("?page=client-research&theme=") +
                (m_ui.isDarkTheme() ? QStringLiteral("dark") : QStringLiteral("light")),
            QStringLiteral("Research Portal"));
    };
}

WorkspaceCommands::Command WorkspaceCommands::toggleToolBar() const {
    return [this] { m_workspace.toggleToolBar(); };
}

WorkspaceCommands::Command WorkspaceCommands::toggleIndicesStrip() const {
    return [this] { m_workspace.toggleIndicesStrip(); };
}

WorkspaceCommands::Command WorkspaceCommands::toggleStatusBar() const {
    return [this] { m_workspace.toggleStatusBar(); };
}

int WorkspaceCommands::logsTabOf(const QString& id) {
    if (id == QLatin1String("11"))
        return 0;
    if (id == QLatin1String("9"))
        return 1;
    if (id == QLatin1String("10"))
        return 2;
    if (id == QLatin1String("12"))
        return 3;
    // Ids that match none of the above, "18" among them, land here.
    return 4;
}

void WorkspaceCommands::openLogPanelOrTab(const QString& logPanelId) const {
    // A page without a panel of its own gives no id and takes the second branch. For "9", page
    // "30" switches to tab 1, while other pages open panel "9".
    if (m_workspace.panelIdOfPage() == QStringLiteral("30"))
        selectLogsPageTab(logsTabOf(logPanelId));
    else
        m_workspace.showAndFocusPanel(logPanelId);
}

void WorkspaceCommands::selectLogsPageTab(int tab) const {
    // The index changes at once, but the focus waits for the next frame, when the newly selected
    // tab can be attached.
    m_workspace.setLogsTabIndex(tab);
    m_ui.focusLogsTabAfterFrame(tab);
}

void WorkspaceCommands::showComingSoon(const QString& feature) const {
    m_ui.showStatusToast(feature + QStringLiteral(" \u2014 coming soon"));
}

void WorkspaceCommands::resetWorkspaceLayout() const {
    m_workspace.setFrameFlags(true, true, true);
    m_workspace.resetPageLayout();
    // Page 0 has named presets, so its toast tells which one came back.
    if (m_workspace.currentPage() == 0)
        m_ui.showStatusToast(homeLayoutLabel(m_workspace.currentHomePreset()) +
                             QStringLiteral(" restored"));
    else
        m_ui.showStatusToast(QStringLiteral("Default layout restored"));
}

void WorkspaceCommands::closeTopPanelNow() const {
    const auto own = m_workspace.panelIdOfPage();
    const PanelWindow* target = nullptr;
    const PanelWindow* focused = nullptr;
    for (const PanelWindow& p : m_workspace.panels()) {
        if (!p.isVisible || (own && p.id == *own))
            continue;
        // Each match overwrites the one before, so the last visible panel in the list wins unless
        // the focused one qualifies. With A, B and C visible, focus on B picks B; focus on a
        // hidden panel picks C.
        target = &p;
        if (p.id == m_workspace.focusedPanelId())
            focused = &p;
    }
    if (focused)
        target = focused;
    if (!target)
        return;
    // A copy: toggling replaces the list the pointer points into.
    const QString id = target->id;
    // Escape never closes the Market Watch, nor a tile of a docked Home.
    if (id == QLatin1String("2"))
        return;
    if (m_workspace.isDockedTile(id))
        return;
    // The target was visible when chosen, so toggling hides it.
    m_workspace.togglePanel(id);
}

} // namespace app::workspace
