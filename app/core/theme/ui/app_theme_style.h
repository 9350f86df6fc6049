#pragma once

#include "app/core/theme/theme_controller.h"

#include <QColor>
#include <QPalette>
#include <QString>

class QWidget;

namespace app::core::ui {

inline QColor toColor(Argb argb) {
    return QColor::fromRgba(argb);
}

// One QPalette and one style sheet per theme. Painters read the palette (Window background, Base
// surface, Mid border, PlaceholderText muted, Highlight accent, WindowText heading, Text body).
QPalette paletteFor(const AppThemeValues& theme);
QString styleSheetFor(const AppThemeValues& theme, double textFactor = 1.0,
                      double heightFactor = 1.0);

// Applies the theme to a window's root view; every screen below it follows.
void applyTheme(QWidget* root, const AppThemeValues& theme, double textFactor = 1.0,
                double heightFactor = 1.0);

} // namespace app::core::ui
