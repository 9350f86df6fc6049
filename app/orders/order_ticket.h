#pragma once

#include <QString>

namespace app::orders {

// What the workspace's order commands need of an order ticket's state; the ticket implements it
// over its order controller.
class OrderTicket {
public:
    virtual ~OrderTicket() = default;
    virtual QString side() const = 0;
    // A side outside the five becomes "BUY"; resets the order type; leverage and short sides
    // take their market. A ticket with a fixed side keeps it.
    virtual void applyOrderTicketSide(const QString& side) = 0;
    virtual QString market() const = 0;
    virtual void setMarket(const QString& market) = 0;
    virtual QString symbolText() const = 0;
    virtual void setSymbolText(const QString& symbol) = 0;
    // The ticket re-subscribes its quote.
    virtual void onOrderTicketSymbolChanged() = 0;
    virtual void focusTicketVolumeAfterFrame() = 0;
};

// The tickets of the window: the default one (panels "13" and "19") and the short-sell one
// (panel "14", tag "ssell").
class OrderTickets {
public:
    virtual ~OrderTickets() = default;
    // Creates and registers the default ticket when none is registered.
    virtual OrderTicket& defaultTicket() = 0;
    // Creates the "ssell" ticket with the fixed side "SSELL" once, registered permanently.
    virtual OrderTicket& shortSellTicket() = 0;
};

} // namespace app::orders
