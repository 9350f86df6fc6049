#pragma once

#include <QColor>
#include <QSizeF>
#include <QString>
#include <vector>

class QPainter;

namespace app::ui_kit::ui {

// The kit's small graphics. Each draws into (0, 0)-(size) of the painter's current
// transformation; the geometry comes from paint_math.
void paintDonut(QPainter& p, QSizeF size, const std::vector<double>& values, int selectedIndex,
                const QColor& track);
void paintProgressRing(QPainter& p, QSizeF size, double value, const QColor& progress,
                       const QColor& track, double stroke = 3);
void paintSparkline(QPainter& p, QSizeF size, const std::vector<double>& values,
                    const QColor& line);
// Base red #FFF44336 and share green #FF4CAF50 unless given otherwise.
void paintSplitBar(QPainter& p, QSizeF size, double ratio, const QColor& divider, double slant,
                   double dividerWidth, double cornerRadius = 2,
                   const QColor& base = QColor(0xFFF44336),
                   const QColor& share = QColor(0xFF4CAF50));
// A rounded bar on its track, filled from the left to `fill` (0..1, clamped) of its width.
void paintFillBar(QPainter& p, QSizeF size, double fill, const QColor& bar, const QColor& track);
void paintPerspectiveGrid(QPainter& p, QSizeF size, const QColor& colour, int verticalLines,
                          int horizontalLines);
void paintDashedLine(QPainter& p, QSizeF size, const QColor& colour);

} // namespace app::ui_kit::ui

namespace app::ui_kit::ui {
// The workspace panel miniature: header, title placeholder and the body drawing of the panel id,
// in the accent and ink colours and the theme's gain and loss.
void paintPanelPreview(QPainter& p, QSizeF size, const QString& panelId, const QColor& accent,
                       const QColor& ink, bool active, bool lightTheme);
} // namespace app::ui_kit::ui
