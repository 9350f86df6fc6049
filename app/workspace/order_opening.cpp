/*
 * Opens the order panels and fills the ticket behind them from the market watch or from a given
 * instrument. The usual path applies the side to the ticket, takes over the watch's selection if
 * there is a usable one, then titles and shows the panel. The side has to come first, because both
 * the prefill and the choice of market read it back from the ticket. Without registered tickets
 * the panel still opens, just unfilled.
 */
#include "app/workspace/order_opening.h"

#include "app/workspace/desktop_workspace_controller.h"
#include "engine/api/preference_store.h"

#include <exception>

namespace app::workspace {

namespace {

bool isLeverageOrShort(const QString& side) {
    return side == QLatin1String("LBUY") || side == QLatin1String("LSELL") ||
           side == QLatin1String("SSELL");
}

QString marketCodeOfRow(const MarketWatchSelection& watch, const QVariantMap& row,
                        const QString& symbol) {
    // The row's own market wins; the watch's preferred market is asked for when that cell is
    // missing or blank.
    const QString market = row.value(QStringLiteral("marketCode")).toString().trimmed();
    return market.isEmpty() ? watch.preferredMarketOfSymbol(symbol) : market;
}

// No current row, a blank symbol and a std::exception thrown while reading the grid all give the
// same answer, no selection, so an order key still opens its panel.
std::optional<Instrument> gridSelection(const MarketWatchSelection& watch,
                                        MarketWatchSelection::Grid grid) {
    try {
        const auto row = watch.currentGridRow(grid);
        if (!row)
            return std::nullopt;
        const QString symbol =
            row->value(QStringLiteral("symbolCode")).toString().trimmed().toUpper();
        if (symbol.isEmpty())
            return std::nullopt;
        return Instrument{marketCodeOfRow(watch, *row, symbol), symbol};
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace

bool isDetailedBuyScreenPreferred(const engine::PreferenceStore& prefs) {
    // A preference that was never set counts as false, which selects the ordinary panels.
    return prefs.getBool(QStringLiteral("buy_screen_detailed")).value_or(false);
}

bool isAcceptedOrderMarket(const QString& market) {
    static const QStringList accepted{"REG", "FUT", "ODL", "BNB", "SIF", "CSF", "SQR", "NDM"};
    // The match is case-sensitive, so callers pass the code trimmed and in upper case, as
    // setOrderEntryInstrument does.
    return accepted.contains(market);
}

void setOrderEntryInstrument(OrderTicket& ticket, const QString& market, const QString& symbol) {
    QString m = market.trimmed().toUpper();
    const QString side = ticket.side();
    // The side overrides the market given: "SSELL" with "REG" becomes FUT, and "LBUY" with "FUT"
    // becomes REG. For other sides " odl " stays ODL after trimming, while an unlisted or empty
    // market becomes REG.
    if (isLeverageOrShort(side))
        m = side == QLatin1String("SSELL") ? QStringLiteral("FUT") : QStringLiteral("REG");
    else if (!isAcceptedOrderMarket(m))
        m = QStringLiteral("REG");
    ticket.setMarket(m);
    ticket.setSymbolText(symbol.trimmed().toUpper());
    // Called after both setters, so that the ticket reacts to the new market and symbol together
    // and not to a mix of old and new.
    ticket.onOrderTicketSymbolChanged();
    ticket.focusTicketVolumeAfterFrame();
}

std::optional<Instrument> selectedMarketWatchInstrument(const MarketWatchSelection& watch) {
    using Grid = MarketWatchSelection::Grid;
    if (watch.tabIndex() == MarketWatchSelection::kCapwatchTab) {
        // This tab has two grids, and a selection in the upper one hides a selection in the lower
        // one.
        if (auto upper = gridSelection(watch, Grid::upperCapped))
            return upper;
        return gridSelection(watch, Grid::lowerLocked);
    }
    if (!watch.isCardStyle())
        return gridSelection(watch, Grid::main);
    const QString s = watch.selectedSymbol();
    if (s.isEmpty())
        return std::nullopt;
    const QString market = watch.selectedMarket();
    // With no selected market, the first quote row of the symbol decides. If no row matches, the
    // symbol is returned with an empty market, which prefillOrderFromWatchSelection then fills in.
    for (const auto& row : watch.quoteRows())
        if (row.symbolCode == s && (market.isEmpty() || row.marketCode == market))
            return Instrument{row.marketCode, row.symbolCode};
    return Instrument{QString(), s};
}

bool prefillOrderFromWatchSelection(const DesktopWorkspaceController& workspace,
                                    const OrderContext& context, OrderTicket& ticket) {
    if (!workspace.isPanelVisible(QStringLiteral("2")) || !context.watch)
        return false;
    const auto sel = selectedMarketWatchInstrument(*context.watch);
    if (!sel)
        return false;
    // Without an isFutureSymbol function no symbol counts as a future, so a short sell is then
    // never prefilled.
    const bool fut = context.isFutureSymbol && context.isFutureSymbol(sel->second);
    // A short sell takes futures only. Leaving here, before the ticket is touched, keeps whatever
    // instrument it already had.
    if (ticket.side() == QLatin1String("SSELL") && !fut)
        return false;
    QString market = sel->first;
    if (market.isEmpty())
        market = fut ? QStringLiteral("FUT") : QStringLiteral("REG");
    setOrderEntryInstrument(ticket, market, sel->second);
    return true;
}

namespace {

// The order keys put the keyboard in the ticket they open, with or without a selection to fill
// it from: otherwise the keys typed next went to the control that had the focus before, behind
// the ticket.
void focusTicketUnlessPrefilled(const DesktopWorkspaceController& workspace,
                                const OrderContext& context, OrderTicket& ticket) {
    // A successful prefill has already asked for the focus through setOrderEntryInstrument, so it
    // is requested here only when the prefill did nothing.
    if (!prefillOrderFromWatchSelection(workspace, context, ticket))
        ticket.focusTicketVolumeAfterFrame();
}

} // namespace

void openOrderEntryPanel(DesktopWorkspaceController& workspace, const OrderContext& context,
                         const QString& side, const QString& title) {
    if (context.tickets) {
        OrderTicket& ticket = context.tickets->defaultTicket();
        ticket.applyOrderTicketSide(side);
        focusTicketUnlessPrefilled(workspace, context, ticket);
    }
    // Both modes work on the same default ticket; the preference changes just the panel and its
    // title, for example "Detailed Buy" on "19" against "Buy" on "13".
    if (isDetailedBuyScreenPreferred(workspace.preferences())) {
        workspace.setPanelTitle(QStringLiteral("19"), QStringLiteral("Detailed ") + title);
        workspace.showAndFocusPanel(QStringLiteral("19"));
    } else {
        workspace.setPanelTitle(QStringLiteral("13"), title);
        workspace.showAndFocusPanel(QStringLiteral("13"));
    }
}

void openBuyPanel(DesktopWorkspaceController& workspace, const OrderContext& context,
                  const QString& market, const QString& symbol) {
    openOrderEntryPanel(workspace, context, QStringLiteral("BUY"), QStringLiteral("Buy"));
    // Must follow the opening, which may have prefilled the ticket from the watch: the instrument
    // given by the caller then replaces that selection.
    if (context.tickets)
        setOrderEntryInstrument(context.tickets->defaultTicket(), market, symbol);
}

void openShortSellPanel(DesktopWorkspaceController& workspace, const OrderContext& context) {
    // The detailed panel works on the default ticket, whereas the ordinary short sell has a ticket
    // of its own, so an order being typed in panel "13" is left alone.
    if (isDetailedBuyScreenPreferred(workspace.preferences())) {
        openOrderEntryPanel(workspace, context, QStringLiteral("SSELL"),
                            QStringLiteral("Short Sell"));
        return;
    }
    if (context.tickets) {
        OrderTicket& ticket = context.tickets->shortSellTicket();
        ticket.applyOrderTicketSide(QStringLiteral("SSELL"));
        focusTicketUnlessPrefilled(workspace, context, ticket);
    }
    workspace.setPanelTitle(QStringLiteral("14"), QStringLiteral("Short Sell"));
    workspace.showAndFocusPanel(QStringLiteral("14"));
}

} // namespace app::workspace
