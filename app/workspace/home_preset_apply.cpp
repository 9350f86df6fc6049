/*
 * Applies a Home preset as a whole and draws its miniature. Applying stores the preset, then
 * brings the watch style and the order panel mode in line with it, and finally rebuilds Home and
 * shows a toast. The miniature runs the same layout calculation as docked panels, on a fixed
 * square, and scales the result to fractions.
 */
#include "app/workspace/home_preset_apply.h"

#include "app/workspace/desktop_workspace_controller.h"
#include "app/workspace/workspace_commands.h"
#include "engine/api/preference_store.h"

namespace app::workspace {

namespace {
const QString kWatchStyleKey = QStringLiteral("market_watch_style");
const QString kDetailedKey = QStringLiteral("buy_screen_detailed");
} // namespace

QString orderTitleOfSide(const QString& side) {
    if (side == QLatin1String("SELL"))
        return QStringLiteral("Sell");
    if (side == QLatin1String("LBUY"))
        return QStringLiteral("Leverage Buy");
    if (side == QLatin1String("LSELL"))
        return QStringLiteral("Leverage Sell");
    if (side == QLatin1String("SSELL"))
        return QStringLiteral("Short Sell");
    return QStringLiteral("Buy");
}

// Source is the panel of the mode being left: switching to detailed goes from "13" to "19". The
// preference is stored before the visibility test, so the choice is kept even when no panel is
// open.
void switchOrderPanelMode(DesktopWorkspaceController& ws, const OrderContext& orders,
                          bool detailed) {
    ws.preferences().setBool(kDetailedKey, detailed);
    const QString source = detailed ? QStringLiteral("13") : QStringLiteral("19");
    const QString target = detailed ? QStringLiteral("19") : QStringLiteral("13");
    if (!ws.isPanelVisible(source))
        return;
    // Only a source outside the docked preset is toggled away; hiding a docked one would leave its
    // place in the tree empty.
    const auto preset = ws.homePresetOfPage(ws.currentPage());
    if (!preset || !presetDockedPanels(*preset).contains(source))
        ws.togglePanel(source);
    // Without tickets the side is empty and the title falls back to "Buy"; a "SELL" ticket in
    // detailed mode gives "Detailed Sell".
    const QString side = orders.tickets ? orders.tickets->defaultTicket().side() : QString();
    QString title = orderTitleOfSide(side);
    if (detailed)
        title.prepend(QStringLiteral("Detailed "));
    ws.setPanelTitle(target, title);
    ws.showAndFocusPanel(target);
}

QString presetWatchStyle(DHomeLayout preset) {
    return preset == DHomeLayout::trader || preset == DHomeLayout::portfolio
               ? QStringLiteral("modern")
               : QStringLiteral("classic");
}

QList<PreviewCell> previewCells(DHomeLayout preset, const QHash<QString, double>& overrides) {
    const DockTree tree = homePresetTree(preset);
    // Classic has no tree, so its cells are written out as corner points: panel "3" runs from
    // (0.75, 0) to (1, 0.4).
    if (!tree)
        return {{QStringLiteral("1"), QRectF(QPointF(0, 0), QPointF(0.75, 0.5))},
                {QStringLiteral("2"), QRectF(QPointF(0, 0.5), QPointF(0.75, 1))},
                {QStringLiteral("3"), QRectF(QPointF(0.75, 0), QPointF(1, 0.4))},
                {QStringLiteral("4"), QRectF(QPointF(0.75, 0.4), QPointF(1, 0.8))},
                {QStringLiteral("5"), QRectF(QPointF(0.75, 0.8), QPointF(1, 1))}};
    // The 4-pixel gaps scale along. For trader without overrides the "col" split falls at 380 and
    // "row" at 760, so panel "2" measures 376 by 756 and becomes 0.376 by 0.756.
    const DockedLayout layout =
        computeDockedLayout(tree, QSizeF(1000, 1000), [&](const DockNode& node) {
            return overrides.value(deskShareKey(preset, node.name), node.fraction);
        });
    QList<PreviewCell> cells;
    // In the tree's leaf order, so a preview always draws the same way.
    for (const QString& id : presetDockedPanels(preset)) {
        const QRectF r = layout.rects.value(id);
        cells.append({id, QRectF(r.x() / 1000, r.y() / 1000, r.width() / 1000, r.height() / 1000)});
    }
    return cells;
}

void applyHomePreset(DesktopWorkspaceController& ws, const OrderContext& orders, WorkspaceUi& ui,
                     DHomeLayout preset) {
    ws.setHomeLayout(preset);
    const QString style = presetWatchStyle(preset);
    engine::PreferenceStore& prefs = ws.preferences();
    // An unset style counts as classic, so applying a classic-style preset to it writes nothing.
    if (prefs.getString(kWatchStyleKey).value_or(QStringLiteral("classic")) != style)
        prefs.setString(kWatchStyleKey, style);
    switchOrderPanelMode(ws, orders, preset == DHomeLayout::trader);
    // Home has to be the current page before the reset, which is given no page.
    if (ws.currentPage() != 0)
        ws.selectPage(0);
    ws.resetPageLayout();
    ui.showStatusToast(homeLayoutLabel(preset) + QStringLiteral(" applied"));
}

} // namespace app::workspace
