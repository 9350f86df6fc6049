#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace app::workspace {

// True for the buying sides of an order ("BUY", "LBUY"); every other side sells.
bool isBuySide(const QString& side);

// Which colour a panel's frame and title bar take.
enum class PanelAccent { theme, buy, sell };

// The sides the order panels show, each none while there is nothing to show: the default
// ticket's ("13"), the short-sell ticket's ("14") and the side text of the order the cancel
// window has looked up ("16").
struct PanelSideSources {
    std::function<std::optional<QString>()> ticket;
    std::function<std::optional<QString>()> shortSellTicket;
    std::function<std::optional<QString>()> cancelOrder;
};

// The order panels take the buy or sell colour of what they show; every other panel, and an
// order panel with nothing to show yet, takes the theme's accent.
PanelAccent panelAccent(const QString& id, const PanelSideSources& sides);

} // namespace app::workspace
