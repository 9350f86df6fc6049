#pragma once

#include <QColor>
#include <QPalette>

#include <functional>

class QWidget;

namespace app::ui_kit::ui {

// A colour with its opacity set to `fraction` (0..1).
QColor withAlpha(const QColor& c, double fraction);

// The contrast of two opaque colours by their relative luminance: 1 (the same) to 21 (black on
// white). Body text wants kReadableContrast at least.
double contrastRatio(const QColor& a, const QColor& b);
inline constexpr double kReadableContrast = 4.5;
// `ink` as it reads on `ground`: unchanged when it already stands out by kReadableContrast, else
// mixed toward white (on a dark ground) or black (on a light one) just far enough that it does.
// Fixed colours (order notices, price tones) keep their hue on every theme yet stay legible.
QColor readableOn(const QColor& ink, const QColor& ground);

// The theme roles the kit paints with, read from a widget's palette. The theme subsystem sets one
// palette per theme: Window background, Base surface, Mid border, PlaceholderText muted,
// Highlight accent, Text and WindowText.
struct ThemeColors {
    QColor background;
    QColor surface;
    QColor border;
    QColor muted;
    QColor accent;
    QColor text;
    QColor heading;
    bool light = false;

    bool operator==(const ThemeColors&) const = default;

    static ThemeColors fromPalette(const QPalette& palette);
    static ThemeColors of(const QWidget* widget);

    // The fixed price colours, by light or dark theme.
    QColor rising() const { return light ? QColor(0xFF067A52) : QColor(0xFF26A474); }
    QColor falling() const { return light ? QColor(0xFFBE2233) : QColor(0xFFDD5F60); }
    QColor neutral() const { return light ? QColor(0xFF1A6B87) : QColor(0xFF288AAF); }
    QColor transitional() const { return QColor(0xFFDF8805); }
    // The red of a desktop error line, the same in every theme.
    QColor errorLine() const { return QColor(0xFFF44336); }
    // The thin divider of table cells: the border at 35 %.
    QColor gridLine() const { return withAlpha(border, 0.35); }
    // A fixed colour as text on this theme's surfaces (see readableOn).
    QColor readable(const QColor& ink) const { return readableOn(ink, background); }
    // The theme's ink for figures on a coloured fill (a flash, a badge): its heading, text or
    // background colour, whichever stands out most on that fill. A pastel flash of a light
    // theme takes the dark heading, a deep flash of a dark one the light text.
    QColor inkOn(const QColor& fill) const;
    // Hairline outline of glass and dialog cards.
    QColor cardOutline() const { return light ? QColor(0, 0, 0, 20) : QColor(255, 255, 255, 26); }
};

bool isLightPalette(const QPalette& palette);

// Line edits that draw their own box: their Base turns transparent so that the style's panel
// does not cover the box, and their theme colours are read from the parent instead.
void makeEditTransparent(QWidget* edit);
ThemeColors themeAround(const QWidget* edit);

// Runs `follow` on the widget now and whenever its palette may have changed: a theme switch,
// a new parent, its first polish. `follow` may set the widget's palette; it must leave it alone
// once it is as wanted, or it would run on.
void onPaletteChanges(QWidget* widget, std::function<void(QWidget*)> follow);

// The style outlines a check box's box in a shade of the window colour, which on the dark
// themes is as dark as the surface under it: only the tick would show. The box is kept outlined
// in the theme's muted colour, through theme switches.
void keepCheckBoxOutlined(QWidget* box);

} // namespace app::ui_kit::ui
