/*
 * Carries a symbol from the market watch into the two slots of the depth feed, either because the
 * user picked it or to fill slots that are still empty. Both paths look the feed up in the
 * registry on each call and leave the slots alone when it is not registered.
 */
#include "app/desktop/watch_depth_link.h"

#include "app/core/registry/service_registry.h"
#include "app/orders/depth_panel_feed.h"
#include "app/workspace/desktop_workspace_controller.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>

namespace app::desktop {

bool showSymbolInDepthPanels(core::ServiceRegistry& registry, const QString& market,
                             const QString& symbol) {
    const QString s = symbol.trimmed().toUpper();
    if (s.isEmpty())
        return false;
    const QString m = market.trimmed().toUpper();
    // The parts are trimmed and upper-cased first, so " ogdc " with a blank market becomes
    // "REG_OGDC".
    const QString key = (m.isEmpty() ? QStringLiteral("REG") : m) + u'_' + s;
    auto depth = registry.tryFind<orders::DepthPanelFeed>();
    if (depth) {
        // A pick from the watch goes to the front of both panels' tabs.
        depth->selectSymbol(orders::DepthPanelFeed::ByOrder, key, true);
        depth->selectSymbol(orders::DepthPanelFeed::ByPrice, key, true);
    }
    if (auto ws = registry.tryFind<workspace::DesktopWorkspaceController>()) {
        for (const char* id : {"3", "4"}) {
            if (ws->panel(QLatin1String(id)))
                ws->showAndFocusPanel(QLatin1String(id));
        }
    }
    return depth != nullptr;
}

QString depthSymbolOfWatchKey(const QString& key) {
    QString text = key.trimmed();
    if (text.startsWith(u'"')) {
        // QJsonDocument takes an array or object at its top level, so the quoted text is wrapped
        // in brackets and read back as element 0. Text that does not parse gives no string there
        // and ends as an empty symbol.
        const QJsonValue decoded = QJsonDocument::fromJson("[" + text.toUtf8() + "]").array().at(0);
        text = decoded.isString() ? decoded.toString() : QString();
    }
    // A key without "_" is its own last section and comes back whole.
    return text.section(u'_', -1).trimmed();
}

int seedEmptyDepthSlots(core::ServiceRegistry& registry, const QStringList& selectedKeys) {
    if (selectedKeys.isEmpty())
        return 0;
    const QString symbol = depthSymbolOfWatchKey(selectedKeys.first());
    auto depth = registry.tryFind<orders::DepthPanelFeed>();
    if (symbol.isEmpty() || !depth)
        return 0;
    int filled = 0;
    for (auto slot : {orders::DepthPanelFeed::ByOrder, orders::DepthPanelFeed::ByPrice}) {
        if (!depth->key(slot).isEmpty())
            continue;
        depth->selectSymbol(slot, symbol, false);
        ++filled;
    }
    return filled;
}

} // namespace app::desktop
