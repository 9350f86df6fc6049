#pragma once

#include "app/workspace/home_presets.h"
#include "app/workspace/order_opening.h"

#include <QHash>
#include <QList>
#include <QRectF>
#include <QString>

namespace app::workspace {

class DesktopWorkspaceController;
class WorkspaceUi;

// The order ticket title of a side: "SELL" Sell, "LBUY" Leverage Buy, "LSELL" Leverage Sell,
// "SSELL" Short Sell, anything else Buy.
QString orderTitleOfSide(const QString& side);

// Switches between the compact ticket "13" and the detailed panel "19" and stores the choice
// ("buy_screen_detailed"). A visible source panel hands over to the target, titled by the
// ticket's side; a source docked in the Home preset stays where it is.
void switchOrderPanelMode(DesktopWorkspaceController& workspace, const OrderContext& orders,
                          bool detailed);

// The market watch style a preset works with: "modern" for Trader and Portfolio Desk, "classic"
// for Classic and Analyst Desk.
QString presetWatchStyle(DHomeLayout preset);

// One panel of a preset's miniature, as fractions of the preview (0..1).
struct PreviewCell {
    QString panelId;
    QRectF rect;
};
// Classic Desk: its five floating home panels; a docked preset: its tree laid over a square of
// 1000 with the split fractions in effect (the user's drags in `overrides`, keyed
// "<preset>.<split>").
QList<PreviewCell> previewCells(DHomeLayout preset, const QHash<QString, double>& overrides);

// A preset tile of "Select Home": the preset, its market watch style and order panel mode, Home
// rebuilt from its defaults, and the toast "<label> applied".
void applyHomePreset(DesktopWorkspaceController& workspace, const OrderContext& orders,
                     WorkspaceUi& ui, DHomeLayout preset);

} // namespace app::workspace
