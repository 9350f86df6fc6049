#pragma once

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

// What opening an order needs of an order ticket's state; the order entry side implements it
// over its order controller.
class OrderTicket {
public:
    virtual ~OrderTicket();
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
    virtual ~OrderTickets();
    // Creates and registers the default ticket when none is registered.
    virtual OrderTicket& defaultTicket() = 0;
    // Creates the "ssell" ticket with the fixed side "SSELL" once, registered permanently.
    virtual OrderTicket& shortSellTicket() = 0;
};

// The market watch as order opening reads it; the watch side implements it.
class MarketWatchSelection {
public:
    enum class Grid { main, upperCapped, lowerLocked };
    struct QuoteRow {
        QString marketCode;
        QString symbolCode;
    };
    static constexpr int kCapwatchTab = 7;

    virtual ~MarketWatchSelection();
    virtual int tabIndex() const = 0;
    // The card style ("modern") instead of the column grid.
    virtual bool isCardStyle() const = 0;
    // The cells of the grid's current row by field name; none without a current cell. May
    // throw when the row cannot be read.
    virtual std::optional<QVariantMap> currentGridRow(Grid grid) const = 0;
    virtual QString selectedSymbol() const = 0;
    virtual QString selectedMarket() const = 0;
    virtual QList<QuoteRow> quoteRows() const = 0;
    // "REG" when listed there, else the first market listing it, else "REG".
    virtual QString preferredMarketOfSymbol(const QString& symbol) const = 0;
};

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
void prefillOrderFromWatchSelection(const DesktopWorkspaceController& workspace,
                                    const OrderContext& context, OrderTicket& ticket);
// Opens "13" (or "19" in the detailed mode) for the side with its title.
void openOrderEntryPanel(DesktopWorkspaceController& workspace, const OrderContext& context,
                         const QString& side, const QString& title);
void openBuyPanel(DesktopWorkspaceController& workspace, const OrderContext& context,
                  const QString& market, const QString& symbol);
// The Short Sell command: "19" in the detailed mode, else "14" over the "ssell" ticket.
void openShortSellPanel(DesktopWorkspaceController& workspace, const OrderContext& context);

} // namespace app::workspace
