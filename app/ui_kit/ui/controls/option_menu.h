#pragma once

#include "app/ui_kit/screen_scale.h"

#include <QMenu>
#include <QStringList>
#include <functional>

namespace app::ui_kit::ui {

// The market choice of a market-watch row: one entry per market listing the symbol, a check
// mark on the row's current market; picking calls back with (current, picked).
QMenu* buildMarketOptionMenu(const QStringList& markets, const QString& current,
                             std::function<void(const QString& from, const QString& to)> onPick,
                             ScreenScale scale = {}, QWidget* parent = nullptr);
// Where the menu of a cell opens: the global position of the cell's bottom-left corner, the
// cell given in `host`'s coordinates (a painted cell has no widget of its own).
QPoint optionMenuAnchor(const QWidget& host, const QRect& cell);
// Opens that menu at the cell's bottom-left corner and returns it (it deletes itself on close);
// nothing when the host is gone or hidden, or the cell has no box.
QMenu* optionPopupMenu(QWidget* host, const QRect& cell, const QStringList& markets,
                       const QString& current,
                       std::function<void(const QString& from, const QString& to)> onPick,
                       ScreenScale scale = {});

// Markets in menu order: "REG" first, then alphabetical.
QStringList orderedMarkets(QStringList markets);

} // namespace app::ui_kit::ui
