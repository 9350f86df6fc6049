#pragma once

#include "app/workspace/global_shortcuts.h"
#include "app/workspace/order_opening.h"
#include "app/workspace/ui/panel_bodies.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class QButtonGroup;
class QHBoxLayout;
class QKeyEvent;
class QVBoxLayout;

namespace engine {
class Clock;
class WindowManagerPlugin;
} // namespace engine

namespace app::core {
struct ScreenFactors;
}

namespace app::ui_kit::ui {
class WorkspaceBackground;
}

namespace app::workspace {
class DesktopWorkspaceController;
class PanelFeedHooks;
} // namespace app::workspace

namespace app::workspace::ui {

class MainWindowToolbar;
class TerminalWorkspaceUi;
class WorkspaceCanvas;

// What the terminal page is built over.
struct TerminalPageDeps {
    DesktopWorkspaceController* workspace = nullptr;
    // Keeps the registry's controller alive as long as the page, whatever order they go in.
    std::shared_ptr<DesktopWorkspaceController> keepAlive;
    engine::Clock* clock = nullptr;
    engine::WindowManagerPlugin* windowManager = nullptr;
    OrderContext orders;
    // Owners of what `orders` and the workspace's feed hooks point at, when taken from the
    // registry.
    std::shared_ptr<OrderTickets> tickets;
    std::shared_ptr<MarketWatchSelection> watch;
    std::shared_ptr<PanelFeedHooks> feedHooks;
    PanelBodyFactories bodies;
    QString logoPath; // assets/images/orvex_logo.png under the asset folder
};

// The "/DBase" page: the frameless main window's frame (top bar with logo, menu slot, caption
// drag area, "Select Home", window buttons), the main window toolbar under it, the indices
// strip, the page tool bar, the workspace canvas and the status bar. The main window toolbar
// goes with the page tool bar: the View menu's "Tool Bar" shows and hides both. It hosts the global
// shortcuts while it is in its window.
class DesktopTerminalPage : public QWidget {
    Q_OBJECT
public:
    explicit DesktopTerminalPage(TerminalPageDeps deps, QWidget* parent = nullptr);
    ~DesktopTerminalPage() override;

    DesktopWorkspaceController& workspace() const { return *m_deps.workspace; }
    WorkspaceCanvas* canvas() const { return m_canvas; }
    // The kit's workspace background behind the canvas: the surface, or the lit glass look.
    app::ui_kit::ui::WorkspaceBackground* background() const { return m_background; }
    TerminalWorkspaceUi& workspaceUi() const { return *m_ui; }
    WorkspaceCommands& commands() const { return *m_commands; }
    GlobalShortcutHost& shortcuts() const { return *m_shortcuts; }
    // The row under the top bar: "Search Symbol", "Orders" and the panel tabs.
    MainWindowToolbar* mainToolbar() const { return m_mainToolbar; }

    // The glass look ("Aurora (Glass)") of the frame bars and the panel frames.
    void setGlassMode(bool glass);
    bool glassMode() const { return m_glass; }

    // The slots other subsystems fill: the menu bar, the indices strip, the status bar.
    void setMenuBar(QWidget* menu);
    void setIndicesStrip(QWidget* strip);
    void setStatusBar(QWidget* bar);

    // The frame's design sizes (1920 x 1080 design) scaled to the window: the rail, its page
    // cells and icons. The page follows its root's factors once it is in a window.
    void applyScreenFactors(const app::core::ScreenFactors& factors);

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool isThisWindowOrItsDialog(QWidget* w) const;

private:
    QWidget* buildTopBar();
    void rebuildToolBar();
    void applyFrameFlags();
    // Notes an Escape press that began while a popup was open.
    void notePopupEscape(const QKeyEvent& key);
    void followRootScale();

    TerminalPageDeps m_deps;
    std::unique_ptr<TerminalWorkspaceUi> m_ui;
    std::unique_ptr<WorkspaceCommands> m_commands;
    std::unique_ptr<GlobalShortcutHost> m_shortcuts;
    WorkspaceCanvas* m_canvas = nullptr;
    app::ui_kit::ui::WorkspaceBackground* m_background = nullptr;
    QWidget* m_menuSlot = nullptr;
    QWidget* m_indices = nullptr;
    QWidget* m_mainToolbarRow = nullptr;
    MainWindowToolbar* m_mainToolbar = nullptr;
    QWidget* m_toolBar = nullptr;
    QVBoxLayout* m_toolBarLayout = nullptr;
    QButtonGroup* m_pageButtons = nullptr;
    QWidget* m_statusBar = nullptr;
    QVBoxLayout* m_column = nullptr;
    QPointer<QObject> m_scaleSource;
    int m_railCell = 72;
    int m_railIcon = 32;
    bool m_glass = true;
    // The Escape press in delivery began at a popup (by its timestamp).
    bool m_popupEscape = false;
    quint64 m_popupEscapeStamp = 0;
};

// Converts a key event for the shortcut host.
GlobalKeyEvent globalKeyEventFrom(const QKeyEvent& event);

} // namespace app::workspace::ui
