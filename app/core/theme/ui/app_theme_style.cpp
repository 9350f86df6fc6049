/*
 * Turns theme values into a QPalette and, with a font, puts it on a root widget; it also derives
 * the variant for selected rows. paletteFor() stores the full accent as Highlight, and
 * withRowSelection() expects such a palette, replacing that accent with a blend. The conversion is
 * meant for one pass: run on its own result, it would blend the tint with the surface again and
 * come out fainter.
 */
#include "app/core/theme/ui/app_theme_style.h"

#include <QFont>
#include <QWidget>

namespace app::core::ui {

QPalette paletteFor(const AppThemeValues& t) {
    QPalette p;
    const QColor bg = toColor(t.background), surface = toColor(t.surface),
                 border = toColor(t.border), muted = toColor(t.muted), accent = toColor(t.primary);
    // setColor() with a group changes that group alone, so the roles are written for all three.
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(group, QPalette::Window, bg);
        p.setColor(group, QPalette::Base, surface);
        p.setColor(group, QPalette::AlternateBase, toColor(t.baseSurfaceShade));
        p.setColor(group, QPalette::Button, surface);
        p.setColor(group, QPalette::Mid, border);
        // The style's bevels and etched text read these; left unset they are the default
        // palette's white.
        p.setColor(group, QPalette::Light, border);
        p.setColor(group, QPalette::Midlight, border);
        p.setColor(group, QPalette::Dark, toColor(t.baseSurfaceShade));
        p.setColor(group, QPalette::Shadow, border);
        p.setColor(group, QPalette::PlaceholderText, muted);
        p.setColor(group, QPalette::Highlight, accent);
        p.setColor(group, QPalette::HighlightedText, toColor(t.buttonLabel));
        p.setColor(group, QPalette::Link, accent);
        p.setColor(group, QPalette::WindowText, toColor(t.headingText));
        p.setColor(group, QPalette::Text, toColor(t.bodyText));
        p.setColor(group, QPalette::ButtonText, toColor(t.labelText));
        p.setColor(group, QPalette::BrightText, toColor(t.headingText));
        p.setColor(group, QPalette::ToolTipBase, surface);
        p.setColor(group, QPalette::ToolTipText, toColor(t.bodyText));
    }
    // These have to stay after the loop, which writes the same roles for the Disabled group and
    // would overwrite them.
    p.setColor(QPalette::Disabled, QPalette::Text, muted);
    p.setColor(QPalette::Disabled, QPalette::WindowText, muted);
    p.setColor(QPalette::Disabled, QPalette::ButtonText, muted);
    // Disabled texts are drawn plainly in the muted colour: an etched shadow under them would
    // make them look stronger than the enabled ones on a dark surface.
    p.setColor(QPalette::Disabled, QPalette::Light, Qt::transparent);
    return p;
}

QColor rowSelectionFill(const QPalette& theme) {
    const QColor accent = theme.color(QPalette::Active, QPalette::Highlight);
    const QColor under = theme.color(QPalette::Active, QPalette::Base);
    constexpr double k = kRowSelectionStrength;
    // Mixes each channel as 30 % accent and 70 % surface, and the result is opaque. Accent F37922
    // on a white surface gives red 243 x 0.3 + 255 x 0.7, about 251, with green about 215 and blue
    // about 189.
    return QColor::fromRgbF(float(accent.redF() * k + under.redF() * (1 - k)),
                            float(accent.greenF() * k + under.greenF() * (1 - k)),
                            float(accent.blueF() * k + under.blueF() * (1 - k)));
}

QPalette withRowSelection(QPalette palette) {
    // Both colours are read before the loop, because the fill is computed from the Highlight that
    // the loop replaces. The palette came by value, so the caller's own keeps its accent.
    const QColor fill = rowSelectionFill(palette);
    const QColor text = palette.color(QPalette::Active, QPalette::WindowText);
    // The Disabled group is left out and keeps the Highlight it came with.
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Highlight, fill);
        palette.setColor(group, QPalette::HighlightedText, text);
    }
    return palette;
}

void applyTheme(QWidget* root, const AppThemeValues& theme) {
    if (!root)
        return;
    QFont f(QStringLiteral("Inter"));
    // Qt tries the families in order, so a machine without Inter uses Segoe UI, then Roboto and so
    // on.
    f.setFamilies({QStringLiteral("Inter"), QStringLiteral("Segoe UI"), QStringLiteral("Roboto"),
                   QStringLiteral("Helvetica Neue"), QStringLiteral("Arial")});
    root->setFont(f);
    root->setPalette(paletteFor(theme));
    // A child widget does not paint its own background by default; this makes Qt fill it with the
    // palette's Window colour.
    root->setAutoFillBackground(true);
}

} // namespace app::core::ui
