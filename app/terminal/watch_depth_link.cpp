/*
 * Points the depth feed and the workspace's depth panels at one symbol. The two services are
 * optional and handled separately, so either step runs without the other.
 */
#include "app/terminal/watch_depth_link.h"

#include "app/core/registry/service_registry.h"
#include "app/orders/depth_panel_feed.h"
#include "app/workspace/desktop_workspace_controller.h"

namespace app::watch {

bool showSymbolInDepthPanels(core::ServiceRegistry& registry, const QString& market,
                             const QString& symbol) {
    const QString s = symbol.trimmed().toUpper();
    if (s.isEmpty())
        return false;
    const QString m = market.trimmed().toUpper();
    // An empty market with " abc " gives "REG_ABC".
    const QString key = (m.isEmpty() ? QStringLiteral("REG") : m) + u'_' + s;
    auto depth = registry.tryFind<orders::DepthPanelFeed>();
    if (depth) {
        depth->setKey(orders::DepthPanelFeed::ByOrder, key);
        depth->setKey(orders::DepthPanelFeed::ByPrice, key);
    }
    if (auto ws = registry.tryFind<workspace::DesktopWorkspaceController>()) {
        for (const char* id : {"3", "4"}) {
            if (ws->panel(QLatin1String(id)))
                ws->showAndFocusPanel(QLatin1String(id));
        }
    }
    // Tells only whether the feed was found; panels may have been shown even when this is false.
    return depth != nullptr;
}

} // namespace app::watch
