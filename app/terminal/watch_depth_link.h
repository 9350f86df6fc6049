#pragma once

#include <QString>

namespace app::core {
class ServiceRegistry;
}

namespace app::watch {

// A symbol chosen in the market watch is shown in the window's two depth panels: both depth
// slots switch to it (the row's market, "REG" when it has none), and panels "3" and "4" are
// shown and brought to the front when the workspace holds them. An empty symbol does nothing.
// Gives false when there was nothing to do.
bool showSymbolInDepthPanels(core::ServiceRegistry& registry, const QString& market,
                             const QString& symbol);

} // namespace app::watch
