#pragma once

#include "app/workspace/panel_accent.h"

#include <QColor>
#include <QWidget>

namespace app::ui_kit::ui {
struct ThemeColors;
}

namespace app::workspace::ui {

// The surface of the terminal's frame bars (top bar, indices strip, status bar): the theme's
// surface, translucent in the glass look (0.55 in a dark theme, 0.78 in a light one) so the
// window's background shows through.
QColor panelSurfaceColour(const app::ui_kit::ui::ThemeColors& theme, bool glass);

// The background of a panel frame. In the glass look it is the surface at 0.9 (dark) or 0.95
// (light) over the workspace's background, flattened into one opaque colour: panels overlap, and
// a translucent frame would let the text of the panel beneath show through its own.
QColor panelFrameBackground(const app::ui_kit::ui::ThemeColors& theme, bool glass);

// The colour of an accent: the theme's accent, or the buy or sell colour of the theme.
QColor panelAccentColour(PanelAccent accent, const app::ui_kit::ui::ThemeColors& theme);
// The accent of a panel's frame and title bar by its id.
QColor panelAccentColour(const QString& id, const PanelSideSources& sides,
                         const app::ui_kit::ui::ThemeColors& theme);

// A bar of the terminal's frame, painted in the panel surface colour of its theme and look.
class FrameSurface : public QWidget {
    Q_OBJECT
public:
    explicit FrameSurface(QWidget* parent = nullptr);
    void setGlass(bool glass);
    bool glass() const { return m_glass; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    bool m_glass = true;
};

} // namespace app::workspace::ui
