/*
 * Keeps the panels of the workspace pages as lists in stacking order and stores them per user in
 * the preference store. Changes to the current page work on a copy of the list and hand it to
 * setPanels, which notifies when something differs; moving, showing or restacking a panel also
 * restarts a delayed save. A page is built from defaults, a docked preset and the saved layout,
 * and goes into a cache when another page is selected. Rectangles are absolute in memory and
 * relative to the workspace area in the store. Optional feed hooks hear about the watch and depth
 * panels.
 */
#include "app/workspace/desktop_workspace_controller.h"

#include "app/session/user_entity.h"
#include "app/workspace/panel_catalogue.h"
#include "app/workspace/workspace_layout.h"
#include "engine/api/preference_store.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>
#include <cmath>
#include <exception>

namespace app::workspace {

namespace {

// The order-kind panels (the two tickets and Cancel Order) share one box in the middle of the
// canvas and stay above every other panel. Cancel Order is one of them: kept below a ticket, the
// panel that F11 had just shown and focused sat hidden under it, and Escape closed it unseen.
bool isTopOrderTicket(const PanelWindow& p) {
    // A hidden order panel does not count; it keeps its place in the stack until it is shown.
    return p.isVisible && isOrderKindPanel(p.id);
}

// Lists the inner nodes, each parent before its children. The pointers are borrowed, so the caller
// must hold the tree for as long as it uses them.
void collectSplits(const DockTree& node, QList<const DockNode*>& out) {
    if (!node || node->isLeaf())
        return;
    out << node.get();
    collectSplits(node->first, out);
    collectSplits(node->second, out);
}

} // namespace

PanelFeedHooks::~PanelFeedHooks() = default;

DesktopWorkspaceController::DesktopWorkspaceController(WorkspaceEnvironment env, QObject* parent)
    : QObject(parent)
    , m_env(std::move(env)) {
    // Both are required: the code below dereferences them without another check.
    Q_ASSERT(m_env.prefs && m_env.clock);
    m_columnPrefs = m_env.columns;
    if (!m_columnPrefs) {
        m_ownColumnPrefs =
            std::make_unique<ui_kit::columns::ColumnPrefs>(*m_env.prefs, *m_env.clock, m_env.log);
        m_columnPrefs = m_ownColumnPrefs.get();
    }
    // Assigned directly, because setHomeLayout would write the value just read back to the store
    // and emit a signal.
    m_homePreset = homeLayoutFromName(
        m_env.prefs->getString(QStringLiteral("desktop_home_layout")).value_or(QString()));
}

// A save still waiting is dropped here, not carried out. onClose or persistLayoutsOnExit must run
// earlier for the last changes to be kept.
DesktopWorkspaceController::~DesktopWorkspaceController() {
    if (m_saveTimer)
        m_env.clock->cancel(m_saveTimer);
}

void DesktopWorkspaceController::onClose() {
    if (m_saveTimer) {
        m_env.clock->cancel(m_saveTimer);
        m_saveTimer = 0;
    }
    saveWorkspaceLayout();
    m_columnPrefs->saveColumnPrefsNow();
}

void DesktopWorkspaceController::loadUserSession() {
    const auto text = m_env.prefs->getString(QStringLiteral("user_entity"));
    if (!text)
        return;
    try {
        // The parse finishes before the setter is entered, so a record that throws leaves the
        // former level and counter as they were.
        setSessionUserLevel(app::session::parseUserEntityText(*text).csVersion);
    } catch (const std::exception& e) {
        log(QStringLiteral("Error loading user session: ") + QString::fromUtf8(e.what()));
    }
}

void DesktopWorkspaceController::log(const QString& text) const {
    if (m_env.log)
        m_env.log(text);
    else
        qDebug().noquote() << text;
}

void DesktopWorkspaceController::setPanels(const PanelList& panels) {
    // This comparison is why callers edit a copy: after an edit in place both lists would be equal
    // and no signal would go out. Order counts too, so a mere restack notifies.
    if (panels == m_panels)
        return;
    m_panels = panels;
    Q_EMIT panelsChanged();
}

void DesktopWorkspaceController::setFocusedPanelId(const QString& id) {
    if (id == m_focusedPanelId)
        return;
    m_focusedPanelId = id;
    Q_EMIT focusedPanelIdChanged();
}

void DesktopWorkspaceController::setFrameFlags(bool toolBar, bool indices, bool statusBar) {
    if (toolBar == m_showToolBar && indices == m_showIndices && statusBar == m_showStatusBar)
        return;
    m_showToolBar = toolBar;
    m_showIndices = indices;
    m_showStatusBar = statusBar;
    Q_EMIT frameFlagsChanged();
}

void DesktopWorkspaceController::setLogsTabIndex(int index) {
    if (index == m_logsTabIndex)
        return;
    m_logsTabIndex = index;
    Q_EMIT logsTabIndexChanged();
}

// There is no equality check here: setting the same level twice raises the counter twice and emits
// twice.
void DesktopWorkspaceController::setSessionUserLevel(const QString& level) {
    m_sessionUserLevel = level;
    ++m_sessionVersion;
    Q_EMIT sessionChanged();
}

// Before a workspace area is known, a screen of 1920 x 1080 gives 1920 x 933.12. With no screen
// size either, the result is not positive, which is why callers test both sides before dividing by
// them.
QSizeF DesktopWorkspaceController::workspaceSize() const {
    if (m_workspaceArea.width() > 0 && m_workspaceArea.height() > 0)
        return m_workspaceArea;
    return QSizeF(m_screenSize.width(), m_screenSize.height() * 0.864);
}

std::optional<QString> DesktopWorkspaceController::panelIdOfPage() const {
    return app::workspace::panelIdOfPage(m_currentPage);
}

// The pointer leads into m_panels and is valid only until the list is next changed; do not keep it
// across a call that may reach setPanels.
const PanelWindow* DesktopWorkspaceController::panel(const QString& id) const {
    const int i = indexOfPanel(m_panels, id);
    return i < 0 ? nullptr : &m_panels[i];
}

bool DesktopWorkspaceController::isPanelVisible(const QString& id) const {
    const PanelWindow* p = panel(id);
    return p && p->isVisible;
}

// Builds a page in layers, each overriding the one before: default windows, then either the page's
// own panel over the full area or the preset's tiles, then the saved layout. It returns the list
// without making it current, so callers pass it to setPanels.
PanelList DesktopWorkspaceController::buildPagePanelWindows(int page) {
    const QSizeF area = workspaceSize();
    PanelList list = defaultPanelWindows(page, area);
    const auto own = app::workspace::panelIdOfPage(page);
    const DockTree tree = homePresetTree(m_homePreset);
    if (own) {
        const int i = indexOfPanel(list, *own);
        list[i].left = 0;
        list[i].top = 0;
        list[i].width = area.width();
        list[i].height = area.height();
        list[i].isVisible = true;
    } else if (tree) {
        // Hide everything first, so that only panels with a tile in the preset start out visible.
        for (PanelWindow& p : list)
            p.isVisible = false;
        const DockedLayout layout = dockedLayout(m_homePreset, area);
        for (auto it = layout.rects.cbegin(); it != layout.rects.cend(); ++it) {
            const int i = indexOfPanel(list, it.key());
            if (i < 0)
                continue;
            const QRectF& r = it.value();
            list[i].left = r.left();
            list[i].top = r.top();
            list[i].width = r.width();
            list[i].height = r.height();
            list[i].isVisible = true;
        }
    }
    // Must come before m_savedLayouts is read. After the first call it returns at once.
    loadWorkspaceLayout();
    const QJsonValue saved = m_savedLayouts.value(QString::number(page));
    if (saved.isArray())
        list = applySavedLayout(list, saved.toArray(), area, own);
    if (page == 0 && tree) {
        // A saved layout may have a tile marked hidden. Docked tiles are forced visible again,
        // since a hidden one would leave a gap in the tiling.
        const QStringList docked = presetDockedPanels(m_homePreset);
        for (PanelWindow& p : list)
            if (docked.contains(p.id))
                p.isVisible = true;
    }
    return list;
}

void DesktopWorkspaceController::initialiseWorkspace() {
    if (m_workspaceInitialised)
        return;
    setPanels(buildPagePanelWindows(m_currentPage));
    // Set after the panels, so a panelsChanged listener still sees false during the first build.
    m_workspaceInitialised = true;
    Q_EMIT workspaceInitialisedChanged();
}

// Raises a panel by moving it to the end of the list, then restores the two stacking rules. With
// A, B and a visible ticket T, focusing A gives B, T, A and then B, A, T: A has the focus but
// stays below the ticket.
void DesktopWorkspaceController::focusPanel(const QString& id) {
    const int i = indexOfPanel(m_panels, id);
    const auto own = panelIdOfPage();
    // The page's own panel can take the focus but is not raised, as it fills the area and would
    // cover the others.
    if (i != -1 && i != m_panels.size() - 1 && !(own && *own == id)) {
        PanelList list = m_panels;
        list.append(list.takeAt(i));
        setPanels(list);
    }
    if (i != -1)
        setFocusedPanelId(id);
    keepOrderPanelsOnTop();
    keepPagePanelAtBottom();
    scheduleWorkspaceSave();
}

void DesktopWorkspaceController::togglePanel(const QString& id) {
    const int i = indexOfPanel(m_panels, id);
    if (i == -1)
        return;
    PanelList list = m_panels;
    list[i].isVisible = !list[i].isVisible;
    const bool visible = list[i].isVisible;
    setPanels(list);
    // Hiding the focused panel clears the focus, so it never stays on a panel that this call has
    // hidden.
    if (!visible && m_focusedPanelId == id)
        setFocusedPanelId(QString());
    keepOrderPanelsOnTop();
    scheduleWorkspaceSave();
    // Comes last, so the hooks find the new visibility already in the panel list.
    applyPanelFeedEffects(id, visible);
}

void DesktopWorkspaceController::applyPanelFeedEffects(const QString& id, bool visible) {
    if (id == QLatin1String("2")) {
        if (!m_feedHooks)
            return;
        if (visible)
            m_feedHooks->subscribeWatchListView();
        else
            m_feedHooks->subscribeWatchListFeed();
    } else if (id == QLatin1String("3") || id == QLatin1String("4")) {
        if (!m_feedHooks)
            return;
        // Panel 3 maps to the flags (true, false) and panel 4 to (false, true), so toggling one
        // depth panel leaves the other's subscription alone.
        const bool byOrder = id == QLatin1String("3");
        if (visible)
            m_feedHooks->subscribeDepthPanels(byOrder, !byOrder);
        else
            m_feedHooks->resubscribeDepthPanels(byOrder, !byOrder);
    }
}

void DesktopWorkspaceController::showAndFocusPanel(const QString& id) {
    const int i = indexOfPanel(m_panels, id);
    if (i == -1)
        return;
    // togglePanel flips the state, so it may be called only for a hidden panel. Going through it
    // also starts the panel's feed.
    if (!m_panels[i].isVisible)
        togglePanel(id);
    focusPanel(id);
}

void DesktopWorkspaceController::setPanelTitle(const QString& id, const QString& title) {
    const int i = indexOfPanel(m_panels, id);
    if (i == -1 || m_panels[i].title == title)
        return;
    PanelList list = m_panels;
    list[i].title = title;
    setPanels(list);
}

// Moves the visible order panels to the end and keeps the relative order within both groups. For
// A, T1, B, T2 the last two entries are B and T2, not T1 and T2, so the list becomes A, B, T1, T2.
void DesktopWorkspaceController::keepOrderPanelsOnTop() {
    PanelList tickets;
    for (const PanelWindow& p : m_panels)
        if (isTopOrderTicket(p))
            tickets << p;
    if (tickets.isEmpty())
        return;
    const int n = static_cast<int>(tickets.size());
    bool inPlace = m_panels.size() >= n;
    for (int k = 0; inPlace && k < n; ++k)
        inPlace = m_panels[m_panels.size() - n + k].id == tickets[k].id;
    if (inPlace)
        return;
    PanelList list;
    for (const PanelWindow& p : m_panels)
        if (!isTopOrderTicket(p))
            list << p;
    list << tickets;
    setPanels(list);
}

void DesktopWorkspaceController::keepPagePanelAtBottom() {
    const auto own = panelIdOfPage();
    if (!own)
        return;
    const int i = indexOfPanel(m_panels, *own);
    // Covers both a missing panel (-1) and one already at the bottom (0).
    if (i <= 0)
        return;
    PanelList list = m_panels;
    list.prepend(list.takeAt(i));
    setPanels(list);
}

// The rectangle is taken as given, without limits. A drag may call this many times; the delayed
// save merges those calls into one write.
void DesktopWorkspaceController::updatePanelGeometry(const QString& id, const QRectF& rect) {
    const int i = indexOfPanel(m_panels, id);
    if (i == -1)
        return;
    PanelList list = m_panels;
    list[i].left = rect.left();
    list[i].top = rect.top();
    list[i].width = rect.width();
    list[i].height = rect.height();
    setPanels(list);
    scheduleWorkspaceSave();
}

void DesktopWorkspaceController::rescaleWorkspace(const QSizeF& newSize) {
    // Written as a negated "greater than" so that NaN is rejected along with zero and negative
    // sizes.
    if (!(newSize.width() > 0) || !(newSize.height() > 0))
        return;
    // The old size must be read before m_workspaceArea is replaced, as both ratios depend on it.
    // Going from 1000 x 800 to 1500 x 400 gives 1.5 and 0.5, so a panel at left 200, top 100 moves
    // to 300, 50.
    const QSizeF old = workspaceSize();
    m_workspaceArea = newSize;
    if (!(old.width() > 0) || !(old.height() > 0))
        return;
    const double rx = newSize.width() / old.width();
    const double ry = newSize.height() / old.height();
    // A change under 0.1 % on both axes records the new area but leaves the panels alone and
    // schedules no save.
    if (std::abs(rx - 1) < 0.001 && std::abs(ry - 1) < 0.001)
        return;
    const auto scale = [rx, ry](PanelList& list) {
        for (PanelWindow& p : list) {
            p.left *= rx;
            p.width *= rx;
            p.top *= ry;
            p.height *= ry;
        }
    };
    if (!m_panels.isEmpty()) {
        PanelList list = m_panels;
        scale(list);
        setPanels(list);
    }
    // Cached pages are scaled as well: saveWorkspaceLayout converts them all with the one current
    // area, so a page left at the old scale would be stored with wrong proportions.
    for (auto it = m_pageCache.begin(); it != m_pageCache.end(); ++it)
        scale(it.value());
    scheduleWorkspaceSave();
}

// Compares visibility before and after a rebuild and tells the hooks about the differences only.
// If panel 3 vanished and panel 4 stayed, the depth calls are (true, false) to release and (false,
// false) to subscribe.
void DesktopWorkspaceController::followDepthAndWatch(bool had2, bool had3, bool had4) {
    if (!m_feedHooks)
        return;
    const bool now2 = isPanelVisible(QStringLiteral("2"));
    const bool now3 = isPanelVisible(QStringLiteral("3"));
    const bool now4 = isPanelVisible(QStringLiteral("4"));
    if (now2 && !had2)
        m_feedHooks->subscribeWatchListView();
    else if (had2 && !now2)
        m_feedHooks->subscribeWatchListFeed();
    m_feedHooks->resubscribeDepthPanels(had3 && !now3, had4 && !now4);
    m_feedHooks->subscribeDepthPanels(now3 && !had3, now4 && !had4);
}

void DesktopWorkspaceController::selectPage(int page) {
    if (page == m_currentPage)
        return;
    // Store the old page before m_currentPage changes, since that is its key. The lookup below
    // must also follow this insert, which can invalidate iterators into the hash.
    m_pageCache.insert(m_currentPage, m_panels);
    m_currentPage = page;
    setFocusedPanelId(QString());
    const auto cached = m_pageCache.constFind(page);
    setPanels(cached != m_pageCache.constEnd() ? *cached : buildPagePanelWindows(page));
    Q_EMIT currentPageChanged();
    keepPagePanelAtBottom();
    scheduleWorkspaceSave();
    if (m_feedHooks) {
        m_feedHooks->subscribeWatchListFeed();
        const bool v3 = isPanelVisible(QStringLiteral("3"));
        const bool v4 = isPanelVisible(QStringLiteral("4"));
        // Goes by what is visible now, not by a difference: with panel 3 shown and panel 4 hidden
        // it releases (false, true) and then subscribes (true, false).
        m_feedHooks->resubscribeDepthPanels(!v3, !v4);
        m_feedHooks->subscribeDepthPanels(v3, v4);
        if (page == 0) {
            // Home shows the watch afresh: no search left over, rows rebuilt and subscribed.
            m_feedHooks->clearWatchSearch();
            m_feedHooks->subscribeWatchListFeed();
            m_feedHooks->reloadWatchRows();
            m_feedHooks->subscribeWatchListView();
        }
    }
}

void DesktopWorkspaceController::resetPageLayout() {
    setFocusedPanelId(QString());
    // Visibility is noted before the rebuild replaces the list; followDepthAndWatch needs it to
    // find what changed.
    const bool had2 = isPanelVisible(QStringLiteral("2"));
    const bool had3 = isPanelVisible(QStringLiteral("3"));
    const bool had4 = isPanelVisible(QStringLiteral("4"));
    m_pageCache.remove(m_currentPage);
    m_savedLayouts.remove(QString::number(m_currentPage));
    // The shares go back first, because the rebuild computes the tile rectangles from them.
    if (const auto preset = homePresetOfPage(m_currentPage))
        resetDeskShares(*preset);
    setPanels(buildPagePanelWindows(m_currentPage));
    keepPagePanelAtBottom();
    followDepthAndWatch(had2, had3, had4);
    // The reset is written at once, so a pending delayed save has nothing left to do.
    if (m_saveTimer) {
        m_env.clock->cancel(m_saveTimer);
        m_saveTimer = 0;
    }
    saveWorkspaceLayout();
}

// Stores the choice and notifies, but does not rebuild the panels here. isDockedTile answers for
// the new preset immediately, while the list keeps its geometry until the page is built again.
void DesktopWorkspaceController::setHomeLayout(DHomeLayout preset) {
    if (preset == m_homePreset)
        return;
    m_homePreset = preset;
    m_env.prefs->setString(QStringLiteral("desktop_home_layout"), homeLayoutName(preset));
    Q_EMIT homePresetChanged();
}

std::optional<DHomeLayout> DesktopWorkspaceController::homePresetOfPage(int page) const {
    if (page != 0 || !homePresetTree(m_homePreset))
        return std::nullopt;
    return m_homePreset;
}

bool DesktopWorkspaceController::isDockedTile(const QString& id) const {
    const auto preset = homePresetOfPage(m_currentPage);
    return preset && presetDockedPanels(*preset).contains(id);
}

std::optional<double> DesktopWorkspaceController::readStoredDouble(const QString& key) const {
    return m_env.prefs->getDouble(key);
}

// A share set during this run wins over the stored one, and that over the tree's default. With a
// default of 0.6 and a stored 0.7 the result is 0.7; after setDeskShare with 0.5 it is 0.5.
double DesktopWorkspaceController::dockSplitFraction(DHomeLayout preset,
                                                     const DockNode& split) const {
    const QString key = deskShareKey(preset, split.name);
    if (const auto it = m_splitOverrides.constFind(key); it != m_splitOverrides.constEnd())
        return *it;
    if (const auto stored = readStoredDouble(QStringLiteral("desktop_desk_share_") + key))
        return *stored;
    return split.fraction;
}

void DesktopWorkspaceController::setDeskShare(DHomeLayout preset, const QString& split,
                                              double fraction) {
    // Neither side of a split can shrink below 15 %: a request for 0.05 becomes 0.15. The
    // comparison below uses the clamped value, so dragging on past the limit writes and notifies
    // nothing more.
    const double f = std::clamp(fraction, 0.15, 0.85);
    const QString key = deskShareKey(preset, split);
    const auto it = m_splitOverrides.constFind(key);
    if (it != m_splitOverrides.constEnd() && *it == f)
        return;
    m_splitOverrides.insert(key, f);
    m_env.prefs->setDouble(QStringLiteral("desktop_desk_share_") + key, f);
    Q_EMIT splitFractionsChanged();
}

// Writes the default fractions as new overrides instead of removing entries, so the store is
// overwritten too. They pass through the same clamp, and each share that changes emits its own
// signal.
void DesktopWorkspaceController::resetDeskShares(DHomeLayout preset) {
    QList<const DockNode*> splits;
    // This local must stay in scope for the loop, because the collected pointers lead into its
    // nodes.
    const DockTree tree = homePresetTree(preset);
    collectSplits(tree, splits);
    for (const DockNode* s : splits)
        setDeskShare(preset, s->name, s->fraction);
}

DockedLayout DesktopWorkspaceController::dockedLayout(DHomeLayout preset,
                                                      const QSizeF& size) const {
    const DockTree tree = homePresetTree(preset);
    return computeDockedLayout(tree, size, [this, preset](const DockNode& split) {
        return dockSplitFraction(preset, split);
    });
}

// Each call restarts the wait, so a burst of changes ends in one write: calls at 0 and 1000 ms
// save at 2500 ms.
void DesktopWorkspaceController::scheduleWorkspaceSave() {
    if (m_saveTimer)
        m_env.clock->cancel(m_saveTimer);
    m_saveTimer = m_env.clock->singleShot(kSaveDelayMs, this, [this] {
        // Zero means that no save is waiting. Clearing it first keeps later calls from cancelling
        // a timer that has already fired.
        m_saveTimer = 0;
        saveWorkspaceLayout();
    });
}

bool DesktopWorkspaceController::isSavePending() const {
    return m_saveTimer && m_env.clock->isActive(m_saveTimer);
}

void DesktopWorkspaceController::loadWorkspaceLayout() {
    if (m_savedLayoutsLoaded)
        return;
    // Set before the read, so the store is read at most once and text that cannot be parsed is
    // logged once.
    m_savedLayoutsLoaded = true;
    const auto uid = currentUserId(*m_env.prefs);
    if (!uid)
        return;
    const QString text = m_env.prefs->getString(workspaceLayoutKey(*uid)).value_or(QString());
    QString error;
    const auto pages = parseWorkspaceLayout(text, &error);
    if (pages)
        m_savedLayouts = *pages;
    else if (!error.isEmpty())
        log(QStringLiteral("workspace load ") + error);
}

// Merges the pages into the saved set and writes it under the current user's key. Without a user
// or a positive area it writes nothing, as there would be no key or nothing to relate the
// rectangles to.
void DesktopWorkspaceController::saveWorkspaceLayout() {
    const auto uid = currentUserId(*m_env.prefs);
    if (!uid)
        return;
    const QSizeF area = workspaceSize();
    if (!(area.width() > 0) || !(area.height() > 0))
        return;
    // Pages never built here keep what the store held; read it first so a save before the
    // first page build cannot drop them.
    loadWorkspaceLayout();
    // Later inserts win: stored pages, then cached ones, then the current page. The cache can
    // still hold an older copy of the current page from when it was last left, so the live panels
    // must go in last.
    QJsonObject pages = m_savedLayouts;
    for (auto it = m_pageCache.cbegin(); it != m_pageCache.cend(); ++it)
        pages.insert(QString::number(it.key()), panelLayoutToRelative(it.value(), area));
    // Before the first page is built there is nothing of the current page to store, and an
    // empty list would wipe its saved layout.
    if (!m_panels.isEmpty())
        pages.insert(QString::number(m_currentPage), panelLayoutToRelative(m_panels, area));
    m_savedLayouts = pages;
    m_env.prefs->setString(workspaceLayoutKey(*uid), encodeWorkspaceLayout(pages));
}

void DesktopWorkspaceController::persistLayoutsOnExit() {
    if (m_saveTimer) {
        m_env.clock->cancel(m_saveTimer);
        m_saveTimer = 0;
    }
    // The open grids store their current columns (the market watch's even when untouched).
    m_columnPrefs->storeOpenLayouts();
    saveWorkspaceLayout();
    // Must follow storeOpenLayouts, which supplies the open grids' columns. The flush comes after
    // all writes, since the process may end right afterwards without any clean-up.
    m_columnPrefs->saveColumnPrefsNow();
    if (!m_env.prefs->flush())
        log(QStringLiteral("workspace save the preference file could not be written"));
}

} // namespace app::workspace
