#include "app/desktop/desktop_feed_hooks.h"

#include "app/orders/depth_panel_feed.h"
#include "app/watch/watch_controller.h"

namespace app::desktop {

using namespace app::watch;

namespace {
const QString kWatchPanel = QStringLiteral("2");
const QString kByOrderPanel = QStringLiteral("3");
const QString kByPricePanel = QStringLiteral("4");
} // namespace

TerminalFeedHooks::TerminalFeedHooks(const workspace::DesktopWorkspaceController& workspace,
                                     WatchLookup watch, DepthLookup depth)
    : m_workspace(&workspace)
    , m_watch(std::move(watch))
    , m_depth(std::move(depth)) {}

bool TerminalFeedHooks::isShown(const QString& id) const {
    return m_workspace && m_workspace->isPanelVisible(id);
}

void TerminalFeedHooks::subscribeWatchListFeed() {
    // Only a watch whose panel is gone lets go of its rows; a shown one keeps them.
    if (WatchController* w = watch(); w && !isShown(kWatchPanel))
        w->setPanelVisible(false);
}

void TerminalFeedHooks::subscribeWatchListView() {
    if (WatchController* w = watch(); w && isShown(kWatchPanel))
        w->setPanelVisible(true);
}

void TerminalFeedHooks::followDepth(bool byOrder, bool byPrice, bool active) {
    orders::DepthPanelFeed* depth = m_depth ? m_depth() : nullptr;
    if (!depth)
        return;
    const auto follow = [&](bool flagged, orders::DepthPanelFeed::Slot slot, const QString& id) {
        // A flagged slot moves only when the workspace agrees, so a stale flag changes nothing.
        if (flagged && isShown(id) == active)
            depth->setActive(slot, active);
    };
    follow(byOrder, orders::DepthPanelFeed::ByOrder, kByOrderPanel);
    follow(byPrice, orders::DepthPanelFeed::ByPrice, kByPricePanel);
}

void TerminalFeedHooks::resubscribeDepthPanels(bool byOrder, bool byPrice) {
    followDepth(byOrder, byPrice, false);
}

void TerminalFeedHooks::subscribeDepthPanels(bool byOrder, bool byPrice) {
    followDepth(byOrder, byPrice, true);
}

void TerminalFeedHooks::clearWatchSearch() {
    // An empty search also clears the grid's current cell.
    if (WatchController* w = watch())
        w->searchWatchGrid(QString());
}

void TerminalFeedHooks::reloadWatchRows() {
    if (WatchController* w = watch())
        w->reloadWatchRows();
}

} // namespace app::desktop
