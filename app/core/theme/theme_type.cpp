/*
 * Translates between the theme enums, their stored texts and their colours, and reads the stored
 * choice. The parsers return an empty optional for a text they do not know, and the readStored
 * functions turn that into a default, so their callers get a usable value whatever the store
 * holds. Stored texts are compared exactly, so renaming one here makes choices saved earlier fall
 * back to the default. Palettes and text styles come from fixed tables.
 */
#include "app/core/theme/theme_type.h"

#include "engine/api/preference_store.h"

namespace app::core {

// The switch has no default, so a compiler can warn when a new enum member lacks a case. The last
// return serves a value outside the enum.
QString themeTypeStoredText(ThemeType t) {
    switch (t) {
    case ThemeType::light:
        return QStringLiteral("light");
    case ThemeType::lightDark:
        return QStringLiteral("lightDark");
    case ThemeType::halfDark:
        return QStringLiteral("halfDark");
    case ThemeType::fullDark:
        return QStringLiteral("fullDark");
    }
    return QStringLiteral("fullDark");
}

// For display only; no parser here reads these names. ThemeController::optionNames() lists the
// same four, so a rename has to be made in both places.
QString themeTypeDisplayName(ThemeType t) {
    switch (t) {
    case ThemeType::light:
        return QStringLiteral("Sunlight");
    case ThemeType::lightDark:
        return QStringLiteral("Full Moon");
    case ThemeType::halfDark:
        return QStringLiteral("Half Moon");
    case ThemeType::fullDark:
        return QStringLiteral("New Moon");
    }
    return {};
}

QString themeTypeTextForm(ThemeType t) {
    return QStringLiteral("ThemeType.") + themeTypeStoredText(t);
}

// Searches by producing each type's stored text, so reading and writing share one table. A new
// type has to be added to kThemeTypes to be found. Case matters: "lightdark" gives nothing.
std::optional<ThemeType> themeTypeByName(const QString& stored) {
    for (ThemeType t : kThemeTypes) {
        if (themeTypeStoredText(t) == stored)
            return t;
    }
    return std::nullopt;
}

// Three types share the dark mode, so a type cannot be recovered from a mode.
ThemeMode themeModeOf(ThemeType t) {
    return t == ThemeType::light ? ThemeMode::light : ThemeMode::dark;
}

std::optional<ThemeMode> themeModeByName(const QString& stored) {
    if (stored == QLatin1String("is_theme_light"))
        return ThemeMode::light;
    if (stored == QLatin1String("is_theme_dark"))
        return ThemeMode::dark;
    return std::nullopt;
}

QString themeModeStoredText(ThemeMode m) {
    return m == ThemeMode::light ? QStringLiteral("is_theme_light")
                                 : QStringLiteral("is_theme_dark");
}

std::optional<int> highlightIndexByText(const QString& text) {
    bool ok = false;
    const int i = text.toInt(&ok);
    // Converting back to text admits only the plain form that is written on saving. "7" passes,
    // "07" and "+7" parse as 7 but differ from its text, and "8" is out of range.
    if (!ok || i < 0 || i >= int(kHighlightColours.size()) || QString::number(i) != text)
        return std::nullopt;
    return i;
}

// The values in each row follow the member order of ThemePalette: background, surface, border,
// muted. fullDark breaks out to the last row, which also serves a value outside the enum.
ThemePalette themePalette(ThemeType t) {
    switch (t) {
    case ThemeType::light:
        return {0xFFEDEFF2, 0xFFFFFFFF, 0xFFDEE2E7, 0xFF6B7280};
    case ThemeType::lightDark:
        return {0xFF111318, 0xFF1C1F25, 0xFF2C3037, 0xFF9199A5};
    case ThemeType::halfDark:
        return {0xFF090B0E, 0xFF131519, 0xFF212429, 0xFF8A919D};
    case ThemeType::fullDark:
        break;
    }
    return {0xFF030406, 0xFF0A0C0F, 0xFF191C21, 0xFF838B97};
}

Argb themeWindowBackground(ThemeType t) {
    return themePalette(t).background;
}
Argb themeSurfaceColour(ThemeType t) {
    return themePalette(t).surface;
}

ThemeType readStoredThemeType(const engine::PreferenceStore& prefs) {
    const auto stored = prefs.getString(QString::fromLatin1(kCurrentThemeTypeKey));
    if (!stored)
        return ThemeType::fullDark;
    return themeTypeByName(*stored).value_or(ThemeType::fullDark);
}

ThemeMode readStoredThemeMode(const engine::PreferenceStore& prefs) {
    if (const auto stored = prefs.getString(QString::fromLatin1(kCurrentThemeKey))) {
        if (const auto mode = themeModeByName(*stored))
            return *mode;
    }
    // An unknown mode text ends up here just as a missing one does, so a stored type of light
    // still gives the light mode.
    return themeModeOf(readStoredThemeType(prefs));
}

int readStoredHighlightIndex(const engine::PreferenceStore& prefs) {
    const auto stored = prefs.getString(QString::fromLatin1(kCurrentColorKey));
    if (!stored)
        return 0;
    return highlightIndexByText(*stored).value_or(0);
}

TextStyle textStyle(int position) {
    using R = TextColourRole;
    struct Row {
        double size;
        int weight;
        double line;
        double spacing;
        R colour;
    };
    // Position n is row n - 1. The zero row only holds the place of position 4, so that later
    // positions keep their index.
    static constexpr Row rows[15] = {
        {28, 700, 1.1, -0.02, R::heading}, {24, 700, 1.2, -0.02, R::heading},
        {20, 600, 1.3, -0.01, R::heading}, {0, 0, 0, 0, R::body},
        {18, 600, 1.3, -0.01, R::heading}, {16, 600, 1.4, -0.01, R::heading},
        {14, 600, 1.4, -0.01, R::heading}, {14, 600, 1.4, -0.01, R::heading},
        {12, 600, 1.4, -0.01, R::heading}, {16, 600, 1.5, 0, R::body},
        {14, 400, 1.5, 0, R::body},        {12, 400, 1.4, 0, R::body},
        {16, 600, 1.4, 0, R::label},       {14, 500, 1.4, 0.01, R::label},
        {12, 500, 1.4, 0.01, R::label},
    };
    // A refused position gives a default TextStyle with `defined` false, which callers have to
    // test before using the size of 0.
    if (position < 1 || position > 15 || position == 4)
        return {};
    const Row& r = rows[position - 1];
    // Filled in the member order of TextStyle, so its fields cannot be reordered alone. The
    // spacing stays a fraction: position 1 has size 28 and -0.02, which is -0.56 before scaling.
    return {true, r.size, r.weight, r.line, r.spacing, r.colour};
}

} // namespace app::core
