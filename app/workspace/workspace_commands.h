#pragma once

#include "app/workspace/order_opening.h"

#include <QString>

#include <functional>

namespace app::workspace {

class DesktopWorkspaceController;

// The dialogs the commands open, each without arguments, modal over a dimmed background.
enum class WorkspaceDialog { preferences, changePassword, changePin, aboutUs, contactUs, themes };

// What the commands reach on the screen and in other subsystems; the UI layer implements it and
// tests fake it.
class WorkspaceUi {
public:
    virtual ~WorkspaceUi();
    virtual void showStatusToast(const QString& message) = 0;
    virtual void openDialog(WorkspaceDialog dialog) = 0;
    // Asks the API for a link and opens it in the browser.
    virtual void openLinkFromApi(const QString& suffix, const QString& title) = 0;
    virtual bool isDarkTheme() const = 0;
    // The logout confirmation; its "Yes" signs out and returns to the sign-in route.
    virtual void confirmLogout() = 0;
    // Whether the navigation layer has a dialog open.
    virtual bool isDialogOpen() const = 0;
    // After the next frame, focuses the log view of a Logs tab when it is attached.
    virtual void focusLogsTabAfterFrame(int tab) = 0;
    // The Cancel Order window takes the first outstanding order of the user (when its
    // controller is registered).
    virtual void prefillCancelOrderFromOutstanding() = 0;
};

// The operations offered by the menu bar, the shortcuts and the profile menu, defined once.
class WorkspaceCommands {
public:
    using Command = std::function<void()>;

    WorkspaceCommands(DesktopWorkspaceController& workspace, OrderContext orders, WorkspaceUi& ui);

    DesktopWorkspaceController& workspace() const { return m_workspace; }
    const OrderContext& orders() const { return m_orders; }

    Command panel(const QString& id) const; // showAndFocusPanel
    Command order(const QString& side, const QString& title) const;
    Command shortSell() const;
    Command logPanelOrTab(const QString& logPanelId) const;
    Command cancelOrder() const;
    Command comingSoon(const QString& feature) const;
    Command dialog(WorkspaceDialog dialog) const;
    Command resetLayout() const;
    Command closeTopPanel() const;
    Command confirmLogout() const;
    Command analyticsLink() const;
    Command screenerLink() const;
    Command researchPortalLink() const;
    Command toggleToolBar() const;
    Command toggleIndicesStrip() const;
    Command toggleStatusBar() const;

    // The operations behind them, callable directly.
    void openLogPanelOrTab(const QString& logPanelId) const;
    void selectLogsPageTab(int tab) const;
    void showComingSoon(const QString& feature) const;
    void resetWorkspaceLayout() const;
    void closeTopPanelNow() const;

    // Log panel id to its tab of the Logs panel: "11" 0, "9" 1, "10" 2, "12" 3, "18" 4.
    static int logsTabOf(const QString& logPanelId);

private:
    DesktopWorkspaceController& m_workspace;
    OrderContext m_orders;
    WorkspaceUi& m_ui;
};

} // namespace app::workspace
