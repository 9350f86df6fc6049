/*
 * Gives widget tests a ready palette for each theme without a theme controller or stored
 * preferences. A test can loop over allThemes(), label its cases or pictures with themeName(), and
 * call applyTheme() on the widget under test. The colours are written out here, so they do not
 * follow a change made in the application's own theme code.
 */
#pragma once

#include <QApplication>
#include <QColor>
#include <QPalette>
#include <QString>
#include <QWidget>
#include <array>

// The four theme palettes of the application, as the theme subsystem sets them, for the kit's
// tests: background, surface, border and muted by theme type, with the default orange accent.
namespace ui_kit_test {

enum class Theme { light, lightDark, halfDark, fullDark };

// One array, built on the first call and shared by reference. A new Theme value has to be added
// here by hand as well as to the switches below.
inline const std::array<Theme, 4>& allThemes() {
    static const std::array<Theme, 4> all{Theme::light, Theme::lightDark, Theme::halfDark,
                                          Theme::fullDark};
    return all;
}

inline QString themeName(Theme t) {
    switch (t) {
    case Theme::light:
        return QStringLiteral("light");
    case Theme::lightDark:
        return QStringLiteral("lightDark");
    case Theme::halfDark:
        return QStringLiteral("halfDark");
    case Theme::fullDark:
        return QStringLiteral("fullDark");
    }
    // Reached just by a value outside the enum. The switch has no default, so a compiler can warn
    // when a new theme is left out.
    return {};
}

// QColor's constructor from a number ignores the top byte and gives an opaque colour, whereas
// fromRgba below keeps the alpha it is given.
inline QPalette themePalette(Theme t, QColor accent = QColor(0xFFF37922)) {
    struct Four {
        quint32 background, surface, border, muted;
    };
    // Zeroed, so a value that matches no case gives transparent black rather than unset memory.
    Four f{};
    switch (t) {
    case Theme::light:
        f = {0xFFEDEFF2, 0xFFFFFFFF, 0xFFDEE2E7, 0xFF6B7280};
        break;
    case Theme::lightDark:
        f = {0xFF111318, 0xFF1C1F25, 0xFF2C3037, 0xFF9199A5};
        break;
    case Theme::halfDark:
        f = {0xFF090B0E, 0xFF131519, 0xFF212429, 0xFF8A919D};
        break;
    case Theme::fullDark:
        f = {0xFF030406, 0xFF0A0C0F, 0xFF191C21, 0xFF838B97};
        break;
    }
    // Text colours depend on light or dark alone, so the three dark themes share them.
    const bool light = t == Theme::light;
    QPalette p;
    p.setColor(QPalette::Window, QColor::fromRgba(f.background));
    p.setColor(QPalette::Base, QColor::fromRgba(f.surface));
    p.setColor(QPalette::AlternateBase, QColor::fromRgba(f.surface));
    p.setColor(QPalette::Button, QColor::fromRgba(f.surface));
    p.setColor(QPalette::Mid, QColor::fromRgba(f.border));
    p.setColor(QPalette::PlaceholderText, QColor::fromRgba(f.muted));
    p.setColor(QPalette::Highlight, accent);
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Text, light ? QColor(0xFF757D8A) : QColor(0xFFE0E0E0));
    p.setColor(QPalette::WindowText, light ? QColor(0xFF06161C) : QColor(0xFFFFFFFF));
    p.setColor(QPalette::ButtonText, light ? QColor(0xFF06161C) : QColor(0xFFFFFFFF));
    return p;
}

inline void applyTheme(QWidget* w, Theme t) {
    w->setPalette(themePalette(t));
    // A child widget does not paint its Window colour by default; without this its parent would
    // show through.
    w->setAutoFillBackground(true);
}

} // namespace ui_kit_test
