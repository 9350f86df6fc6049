#pragma once

#include "app/ui_kit/screen_scale.h"

#include <QSize>

class QWidget;

namespace app::ui_kit::ui {

// Every length of a screen is given in design units of the 1920 x 1080 design; the window that
// shows it brings them to its own factors here, once for the whole program. Widths follow the
// width factor, heights the height factor, icons the text factor (as texts do).

// The factors of the window that shows `widget`: the ones its root set on that window, or those
// of the window it opens over (a dialog, a popup); the identity where none are set.
ScreenScale windowScale(const QWidget* widget);

// Sets the factors of the top-level `window`: its texts follow the text factor
// (setWindowTextFactor) and, in every widget under it, the fixed, minimum and maximum sizes, the
// layouts' margins and spacing, the icon sizes and the grids' row heights follow the width and
// height factors. Sizes given later follow when their widget is first shown, or moved into the
// window; a change of the factors brings them all over again from their design sizes.
void setWindowScale(QWidget* window, const ScreenScale& scale);

// A design length at the factors of `widget`'s window, never below `minimum` (a design length of
// 0 stays 0). For sizes that are not a widget's own constraint: a dialog's first size, a
// delegate's row, a painted box.
int scaledWidth(const QWidget* widget, double designUnits, int minimum = 1);
int scaledHeight(const QWidget* widget, double designUnits, int minimum = 1);
QSize scaledSize(const QWidget* widget, QSize designUnits);

// Brings `widget` and everything under it to its window's factors once more: for a screen that
// sets design sizes again while it is shown (a layout that changes with the room it has), which
// would otherwise follow only at the window's next change of factors.
void applyWindowScale(QWidget* widget);

// For a widget that works its own sizes out in window pixels (from its texts, which already
// follow the text factor, or from the room it is given): its own fixed, minimum and maximum
// sizes are left as they are. Its children and its layout still follow the factors.
void keepWindowPixels(QWidget* widget);

} // namespace app::ui_kit::ui
