#pragma once

#include "app/ui_kit/columns/column_prefs.h"
#include "app/workspace/home_presets.h"
#include "app/workspace/panel_window.h"

#include "engine/api/clock.h"

#include <QHash>
#include <QJsonObject>
#include <QObject>
#include <QSet>
#include <QSizeF>

#include <functional>
#include <memory>
#include <optional>

namespace engine {
class PreferenceStore;
}

namespace app::workspace {

// What the market watch and depth sides do when their panels are shown or hidden. The watch
// and depth subsystems implement it; without it those panels have no feed side effects.
class PanelFeedHooks {
public:
    virtual ~PanelFeedHooks();
    // The watch list stops its feed: it unsubscribes the symbols that no other consumer holds.
    virtual void subscribeWatchListFeed() = 0;
    // The watch list subscribes the feed of the view it shows.
    virtual void subscribeWatchListView() = 0;
    // Unsubscribes the depth key of each flagged panel unless another holder needs it.
    virtual void resubscribeDepthPanels(bool byOrder, bool byPrice) = 0;
    virtual void subscribeDepthPanels(bool byOrder, bool byPrice) = 0;
    // Going back to Home: the watch's search text is cleared and its grid loses its current
    // cell (a reveal of the empty text).
    virtual void clearWatchSearch() {}
    // Going back to Home: the watch's quote rows are emptied and the grid rebuilt from the
    // shown tab.
    virtual void reloadWatchRows() {}
};

// What the controller is built with; everything outlives it.
struct WorkspaceEnvironment {
    engine::PreferenceStore* prefs = nullptr;
    engine::Clock* clock = nullptr;
    std::function<void(const QString&)> log;
    // The window's column store; null: the controller keeps one of its own.
    ui_kit::columns::ColumnPrefs* columns = nullptr;
};

// The single owner of the main window's workspace: the panels of the current page in stacking
// order (last on top), the focused panel, the page, the pages left earlier, the saved layouts
// and the frame flags. Menus, shortcuts, the tool bar and the panels change panels only through
// these operations. Everything runs on the UI thread; setting an equal value notifies nobody.
class DesktopWorkspaceController : public QObject {
    Q_OBJECT
public:
    static constexpr int kSaveDelayMs = 1500;

    explicit DesktopWorkspaceController(WorkspaceEnvironment env, QObject* parent = nullptr);
    ~DesktopWorkspaceController() override;

    // Registry hooks: the start reads the session user; closing cancels the pending save and
    // saves at once.
    void onStart() { loadUserSession(); }
    void onClose();
    // Reads the stored "user_entity" record and keeps its level; a missing record changes
    // nothing, an unreadable one is logged as "Error loading user session: ".
    void loadUserSession();

    // --- observable state
    const PanelList& panels() const { return m_panels; }
    void setPanels(const PanelList& panels);
    QString focusedPanelId() const { return m_focusedPanelId; }
    int currentPage() const { return m_currentPage; }
    bool workspaceInitialised() const { return m_workspaceInitialised; }
    QSizeF screenSize() const { return m_screenSize; }
    void setScreenSize(const QSizeF& size) { m_screenSize = size; }
    QSizeF workspaceArea() const { return m_workspaceArea; }
    const QHash<int, PanelList>& pageCache() const { return m_pageCache; }
    const QJsonObject& savedLayouts() const { return m_savedLayouts; }

    bool showToolBar() const { return m_showToolBar; }
    bool showIndices() const { return m_showIndices; }
    bool showStatusBar() const { return m_showStatusBar; }
    void setFrameFlags(bool toolBar, bool indices, bool statusBar);
    void toggleToolBar() { setFrameFlags(!m_showToolBar, m_showIndices, m_showStatusBar); }
    void toggleIndicesStrip() { setFrameFlags(m_showToolBar, !m_showIndices, m_showStatusBar); }
    void toggleStatusBar() { setFrameFlags(m_showToolBar, m_showIndices, !m_showStatusBar); }

    int logsTabIndex() const { return m_logsTabIndex; }
    void setLogsTabIndex(int index);

    // The signed-in user's level (the session record's csVersion) and its change counter.
    QString sessionUserLevel() const { return m_sessionUserLevel; }
    int sessionVersion() const { return m_sessionVersion; }
    void setSessionUserLevel(const QString& level);

    // --- workspace
    // workspaceArea when both sides are positive, else the screen less 13.6 % of its height.
    QSizeF workspaceSize() const;
    std::optional<QString> panelIdOfPage() const;
    PanelList buildPagePanelWindows(int page);
    // The first frame's step: builds the current page once.
    void initialiseWorkspace();

    void focusPanel(const QString& id);
    void togglePanel(const QString& id);
    void showAndFocusPanel(const QString& id);
    void setPanelTitle(const QString& id, const QString& title);
    void keepOrderPanelsOnTop();
    void keepPagePanelAtBottom();
    void updatePanelGeometry(const QString& id, const QRectF& rect);
    void rescaleWorkspace(const QSizeF& newSize);
    const PanelWindow* panel(const QString& id) const;
    bool isPanelVisible(const QString& id) const;

    // --- pages
    void selectPage(int page);
    void resetPageLayout();

    // --- home presets
    DHomeLayout currentHomePreset() const { return m_homePreset; }
    void setHomeLayout(DHomeLayout preset);
    // The current preset when `page` is Home and the preset docks its panels.
    std::optional<DHomeLayout> homePresetOfPage(int page) const;
    // Whether `id` is a tile of the current page's docked Home (tiles have no close).
    bool isDockedTile(const QString& id) const;
    double dockSplitFraction(DHomeLayout preset, const DockNode& split) const;
    void setDeskShare(DHomeLayout preset, const QString& split, double fraction);
    void resetDeskShares(DHomeLayout preset);
    DockedLayout dockedLayout(DHomeLayout preset, const QSizeF& size) const;
    const QHash<QString, double>& splitFractionOverrides() const { return m_splitOverrides; }
    std::optional<double> readStoredDouble(const QString& key) const;

    // --- persistence
    void scheduleWorkspaceSave();
    bool isSavePending() const;
    void loadWorkspaceLayout();
    void saveWorkspaceLayout();
    ui_kit::columns::ColumnPrefs& columnPrefs() { return *m_columnPrefs; }
    // The exit sequence's save: pending timer cancelled, market-watch columns stored, workspace
    // and columns written, and the store flushed so that ending the process loses nothing.
    void persistLayoutsOnExit();

    // --- feeds
    void setPanelFeedHooks(PanelFeedHooks* hooks) { m_feedHooks = hooks; }
    PanelFeedHooks* panelFeedHooks() const { return m_feedHooks; }

    // --- Funds panel
    // The share of the withdrawal pane; kept for the run only, never stored.
    static constexpr double kFundsSplitStart = 0.35;
    double fundsSplitFraction() const { return m_fundsSplit; }
    void setFundsSplitFraction(double fraction) {
        if (fraction == m_fundsSplit)
            return;
        m_fundsSplit = fraction;
        Q_EMIT fundsSplitFractionChanged();
    }

    // --- secondary windows
    // The Account List's "Dock Out". The main window's secondary-window host sets the action;
    // a window that cannot open others has none and the press does nothing.
    void setDockOutAccountList(std::function<void()> action) {
        m_dockOutAccountList = std::move(action);
    }
    void dockOutAccountList() {
        if (m_dockOutAccountList)
            m_dockOutAccountList();
    }

    engine::PreferenceStore& preferences() const { return *m_env.prefs; }
    engine::Clock& clock() const { return *m_env.clock; }

Q_SIGNALS:
    void panelsChanged();
    void focusedPanelIdChanged();
    void currentPageChanged();
    void workspaceInitialisedChanged();
    void frameFlagsChanged();
    void homePresetChanged();
    void splitFractionsChanged();
    void logsTabIndexChanged();
    void sessionChanged();
    void fundsSplitFractionChanged();

private:
    void setFocusedPanelId(const QString& id);
    void applyPanelFeedEffects(const QString& id, bool visible);
    void followDepthAndWatch(bool had2, bool had3, bool had4);
    void log(const QString& text) const;

    WorkspaceEnvironment m_env;
    std::unique_ptr<ui_kit::columns::ColumnPrefs> m_ownColumnPrefs;
    ui_kit::columns::ColumnPrefs* m_columnPrefs = nullptr;
    PanelFeedHooks* m_feedHooks = nullptr;

    PanelList m_panels;
    QString m_focusedPanelId;
    int m_currentPage = 0;
    bool m_workspaceInitialised = false;
    QSizeF m_screenSize;
    QSizeF m_workspaceArea;
    QHash<int, PanelList> m_pageCache;
    QJsonObject m_savedLayouts;
    bool m_savedLayoutsLoaded = false;
    engine::Clock::TimerId m_saveTimer = 0;
    bool m_showToolBar = true;
    bool m_showIndices = true;
    bool m_showStatusBar = true;
    int m_logsTabIndex = 0;
    QString m_sessionUserLevel;
    int m_sessionVersion = 0;

    DHomeLayout m_homePreset = DHomeLayout::classic;
    QHash<QString, double> m_splitOverrides;

    std::function<void()> m_dockOutAccountList;
    double m_fundsSplit = kFundsSplitStart;
};

} // namespace app::workspace
