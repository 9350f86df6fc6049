/*
 * Derives the colours of panels and frame bars from the theme and the glass flag on each call and
 * stores none of them. FrameSurface asks again at every paint, so a changed theme shows with its
 * next repaint.
 */
#include "app/workspace/ui/panel_colours.h"

#include "app/ui_kit/ui/common/theme_colors.h"

#include <QPainter>

namespace app::workspace::ui {

using app::ui_kit::ui::ThemeColors;
using app::ui_kit::ui::withAlpha;

QColor panelSurfaceColour(const ThemeColors& theme, bool glass) {
    if (!glass)
        return theme.surface;
    return withAlpha(theme.surface, theme.light ? 0.78 : 0.55);
}

QColor panelFrameBackground(const ThemeColors& theme, bool glass) {
    if (!glass)
        return theme.surface;
    const double a = theme.light ? 0.95 : 0.9;
    const QColor& over = theme.surface;
    const QColor& under = theme.background;
    // Each channel is a weighted mean whose weights add up to 1: a surface of 0.2 over a
    // background of 0.1 at 0.9 gives 0.18 + 0.01 = 0.19. No alpha is passed, so the result is
    // opaque.
    return QColor::fromRgbF(float(over.redF() * a + under.redF() * (1 - a)),
                            float(over.greenF() * a + under.greenF() * (1 - a)),
                            float(over.blueF() * a + under.blueF() * (1 - a)));
}

QColor panelAccentColour(PanelAccent accent, const ThemeColors& theme) {
    switch (accent) {
    case PanelAccent::buy:
        return theme.rising();
    case PanelAccent::sell:
        return theme.falling();
    case PanelAccent::theme:
        break;
    }
    return theme.accent;
}

QColor panelAccentColour(const QString& id, const PanelSideSources& sides,
                         const ThemeColors& theme) {
    return panelAccentColour(panelAccent(id, sides), theme);
}

FrameSurface::FrameSurface(QWidget* parent)
    : QWidget(parent) {}

void FrameSurface::setGlass(bool glass) {
    if (glass == m_glass)
        return;
    m_glass = glass;
    update();
}

void FrameSurface::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), panelSurfaceColour(ThemeColors::of(this), m_glass));
}

} // namespace app::workspace::ui
