#pragma once

#include "app/workspace/desktop_workspace_controller.h"

#include <QPointer>

#include <functional>

namespace app::orders {
class DepthPanelFeed;
}

namespace app::watch {
class WatchController;
}

namespace app::desktop {

// The workspace's feed steps for the market watch ("2") and the two depth panels ("3", "4"),
// over the same switches that the panels' own show and hide use: the watch's panel-visible
// flag and the depth slots' active flags. Each step only moves a switch towards what the
// workspace shows, so a step that comes after the panel followed its visibility itself sends
// nothing again, and the watch and depth sides keep holding what another screen still shows.
class TerminalFeedHooks final : public workspace::PanelFeedHooks {
public:
    // The market watch of the current terminal page (none until its panel body is built) and
    // the window's depth feed.
    using WatchLookup = std::function<watch::WatchController*()>;
    using DepthLookup = std::function<orders::DepthPanelFeed*()>;

    TerminalFeedHooks(const workspace::DesktopWorkspaceController& workspace, WatchLookup watch,
                      DepthLookup depth);
    Q_DISABLE_COPY_MOVE(TerminalFeedHooks)

    void subscribeWatchListFeed() override;
    void subscribeWatchListView() override;
    void resubscribeDepthPanels(bool byOrder, bool byPrice) override;
    void subscribeDepthPanels(bool byOrder, bool byPrice) override;
    void clearWatchSearch() override;
    void reloadWatchRows() override;

private:
    bool isShown(const QString& id) const;
    watch::WatchController* watch() const { return m_watch ? m_watch() : nullptr; }
    void followDepth(bool byOrder, bool byPrice, bool active);

    QPointer<const workspace::DesktopWorkspaceController> m_workspace;
    WatchLookup m_watch;
    DepthLookup m_depth;
};

} // namespace app::desktop
