#pragma once

#include <QString>
#include <QStringList>

namespace app::core {
class ServiceRegistry;
}

namespace app::desktop {

// A symbol chosen in the market watch is shown in the window's two depth panels: both depth
// slots switch to it (the row's market, "REG" when it has none), and panels "3" and "4" are
// shown and brought to the front when the workspace holds them. An empty symbol does nothing.
// Gives false when there was nothing to do.
bool showSymbolInDepthPanels(core::ServiceRegistry& registry, const QString& market,
                             const QString& symbol);

// The symbol code the depth panels take from a watch-list key: a key kept as JSON text is decoded
// first, then the part after the last "_" is the code ("REG_OGDC" gives "OGDC").
QString depthSymbolOfWatchKey(const QString& key);

// When the master list arrives: each of the two depth slots that shows nothing yet takes the
// first key's symbol (by order first, then by price); a slot that shows a symbol keeps it.
// Gives the number of slots filled.
int seedEmptyDepthSlots(core::ServiceRegistry& registry, const QStringList& selectedKeys);

} // namespace app::desktop
