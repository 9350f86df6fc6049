#pragma once

#include "app/ui_kit/paint_math/painter_geometry.h"

#include <QString>
#include <vector>

// The miniature of a workspace panel as a list of shapes in colour roles, so that the drawing is
// the same on every repaint and can be checked without a screen.
namespace app::ui_kit::paint_math {

enum class InkRole { accent, ink, gain, loss };

struct PreviewShape {
    enum class Kind { rect, area, line, arc };
    Kind kind = Kind::rect;
    InkRole role = InkRole::ink;
    double opacity = 1;
    Box box;               // rect: the rectangle; area: its bounds (gradient top to bottom)
    double radius = 0;     // rect corners
    std::vector<P> points; // area outline (closed through the bottom corners) or line
    double width = 0;      // line and arc stroke
    P centre;              // arc
    double diameter = 0;   // arc
    double startDeg = 0;   // arc, clockwise from three o'clock
    double sweepDeg = 0;
    bool operator==(const PreviewShape&) const = default;
};

// Shapes of panel `panelId` ("1" to "36") in a w x h preview; nothing below 6 x 6.
std::vector<PreviewShape> panelPreviewShapes(const QString& panelId, bool active, double w,
                                             double h);

struct PanelPreviewInputs {
    QString panelId;
    quint32 accent = 0;
    quint32 ink = 0;
    bool active = false;
};
bool panelPreviewNeedsRepaint(const PanelPreviewInputs& before, const PanelPreviewInputs& after);

} // namespace app::ui_kit::paint_math
