#pragma once

#include "app/core/theme/theme_controller.h"

#include <QColor>
#include <QPalette>

class QWidget;

namespace app::core::ui {

inline QColor toColor(Argb argb) {
    return QColor::fromRgba(argb);
}

// One QPalette per theme. Painters and controls read it (Window background, Base surface, Mid
// border, PlaceholderText muted, Highlight accent, HighlightedText label on accent, WindowText
// heading, Text body, AlternateBase the base surface shade). There is deliberately no style sheet
// at the root: in Qt 6.4 a style sheet on an ancestor stops the palette from reaching its children,
// which then fall back to the application palette. Filled buttons and tab indicators are painted
// by the UI kit's own controls from this palette instead.
QPalette paletteFor(const AppThemeValues& theme);

// Selected rows and highlighted menu rows: the accent as a tint over the surface, with the
// heading text on it. A full-strength accent under the text (orange, yellow) leaves dark or light
// text hard to read on one theme or another, and a price flash drawn over it turns muddy; the
// tint keeps the text of the row readable on every theme and highlight colour.
inline constexpr double kRowSelectionStrength = 0.3;
QColor rowSelectionFill(const QPalette& theme);
// `palette` with Highlight and HighlightedText turned into the row selection. Only for item
// views and menus: everywhere else Highlight is the accent the kit paints with.
QPalette withRowSelection(QPalette palette);

// Applies the theme to a window's root view; every screen below it follows.
void applyTheme(QWidget* root, const AppThemeValues& theme);

} // namespace app::core::ui
