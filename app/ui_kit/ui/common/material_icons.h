#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>

class QPainter;

namespace app::ui_kit::ui {

// The Material Design icon font, drawn by ligature name ("show_chart", "receipt_long"). The font
// is the system's (Debian's fonts-material-design-icons-iconfont); it carries the filled style
// only, so the outlined and rounded names fall back to their filled glyph.
class MaterialIcons {
public:
    // Whether the font is installed (loaded on the first call).
    static bool available();
    // The icon font at a pixel size.
    static QFont font(double pixelSize);
    // The ligature the font knows for an icon name: aliases of the names the program uses for
    // the few glyphs the font spells otherwise ("cancel_outlined" is "cancel").
    static QString ligature(const QString& name);
    // True when the font draws the name as one glyph (a name it does not know would be drawn
    // as its letters).
    static bool hasIcon(const QString& name);
    // Paints the icon centred in `box`, sized to the box's smaller side; false (and nothing
    // painted) when the font or the glyph is missing, so the caller can draw its fallback.
    static bool paint(QPainter& p, const QRectF& box, const QString& name, const QColor& colour);
};

} // namespace app::ui_kit::ui
