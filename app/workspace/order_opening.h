#pragma once

#include "app/orders/order_ticket.h"
#include "app/watch/market_watch_selection.h"

#include <QList>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <optional>
#include <utility>

namespace engine {
class PreferenceStore;
}

namespace app::workspace {

class DesktopWorkspaceController;

// The order commands reach the tickets and the market watch through these ports, which the order
// entry and the market watch implement below this folder.
using orders::OrderTicket;
using orders::OrderTickets;
using watch::MarketWatchSelection;

// What the order commands reach; either pointer may be absent (not registered).
struct OrderContext {
    OrderTickets* tickets = nullptr;
    MarketWatchSelection* watch = nullptr;
    std::function<bool(const QString& symbol)> isFutureSymbol;
};

using Instrument = std::pair<QString, QString>; // market, symbol

bool isDetailedBuyScreenPreferred(const engine::PreferenceStore& prefs);
// Markets an order takes unchanged: REG FUT ODL BNB SIF CSF SQR NDM.
bool isAcceptedOrderMarket(const QString& market);

void setOrderEntryInstrument(OrderTicket& ticket, const QString& market, const QString& symbol);
std::optional<Instrument> selectedMarketWatchInstrument(const MarketWatchSelection& watch);
// True when it filled the ticket from the watch's selection (the ticket then asks for the
// volume field's focus).
bool prefillOrderFromWatchSelection(const DesktopWorkspaceController& workspace,
                                    const OrderContext& context, OrderTicket& ticket);
// Opens "13" (or "19" in the detailed mode) for the side with its title.
void openOrderEntryPanel(DesktopWorkspaceController& workspace, const OrderContext& context,
                         const QString& side, const QString& title);
void openBuyPanel(DesktopWorkspaceController& workspace, const OrderContext& context,
                  const QString& market, const QString& symbol);
// The Short Sell command: "19" in the detailed mode, else "14" over the "ssell" ticket.
void openShortSellPanel(DesktopWorkspaceController& workspace, const OrderContext& context);

} // namespace app::workspace
