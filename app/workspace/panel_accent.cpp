/*
 * Chooses a panel's accent by mapping its id to one side source and asking that source at the time
 * of the call.
 */
#include "app/workspace/panel_accent.h"

namespace app::workspace {

bool isBuySide(const QString& side) {
    return side == u"BUY" || side == u"LBUY";
}

PanelAccent panelAccent(const QString& id, const PanelSideSources& sides) {
    const std::function<std::optional<QString>()>* source = nullptr;
    if (id == u"13")
        source = &sides.ticket;
    else if (id == u"14")
        source = &sides.shortSellTicket;
    else if (id == u"16")
        source = &sides.cancelOrder;
    // Covers ids without a source and sources left unset, since calling an empty std::function
    // throws.
    if (!source || !*source)
        return PanelAccent::theme;
    const std::optional<QString> side = (*source)();
    if (!side)
        return PanelAccent::theme;
    return isBuySide(*side) ? PanelAccent::buy : PanelAccent::sell;
}

} // namespace app::workspace
