#pragma once

#include <QString>
#include <functional>

class QObject;

namespace app::orders {

class DOrderController;

// Panels "13" and "19" are titled after the default ticket's side ("Buy", "Detailed Sell"), as
// the order keys title them when they open the panel. A side chosen inside a panel renames both
// at once, so that the title never names the side the ticket has left. Follows the ticket while
// `context` lives; the titles are set once at the start as well. Every title is set from the
// event loop, never inside the call that changed the side or built the panel.
using SetPanelTitle = std::function<void(const QString& panelId, const QString& title)>;
void titleOrderPanelsAfterSide(DOrderController& ticket, QObject* context, SetPanelTitle setTitle);

} // namespace app::orders
