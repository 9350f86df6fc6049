#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace engine {
class PreferenceStore;
}

namespace app::core {

// The four themes, in the order the appearance screens list them (option i is member i).
enum class ThemeType { light, lightDark, halfDark, fullDark };

enum class ThemeMode { light, dark };

using Argb = quint32;

struct ThemePalette {
    Argb background;
    Argb surface;
    Argb border;
    Argb muted;
};

inline constexpr std::array<ThemeType, 4> kThemeTypes{ThemeType::light, ThemeType::lightDark,
                                                      ThemeType::halfDark, ThemeType::fullDark};
inline constexpr std::array<Argb, 8> kHighlightColours{
    0xFFF37922, 0xFF0077B6, 0xFF16A34A, 0xFFFFCC00, 0xFF5856D6, 0xFFFF2D55, 0xFFAF52DE, 0xFFFF3B30};

// Preference keys of the appearance.
inline constexpr auto kCurrentThemeTypeKey = "current_theme_type";
inline constexpr auto kCurrentThemeKey = "current_theme";
inline constexpr auto kCurrentColorKey = "current_color";

QString themeTypeStoredText(ThemeType t);  // "light", "lightDark", ...
QString themeTypeDisplayName(ThemeType t); // "Sunlight", "Full Moon", ...
QString themeTypeTextForm(ThemeType t);    // "ThemeType.light"
std::optional<ThemeType> themeTypeByName(const QString& stored);
ThemeMode themeModeOf(ThemeType t);
std::optional<ThemeMode>
themeModeByName(const QString& stored); // "is_theme_light" / "is_theme_dark"
QString themeModeStoredText(ThemeMode m);
std::optional<int> highlightIndexByText(const QString& text); // "0".."7"

ThemePalette themePalette(ThemeType t);
Argb themeWindowBackground(ThemeType t);
Argb themeSurfaceColour(ThemeType t);

// Readers of the stored keys. A missing or unknown type gives fullDark; a missing mode follows the
// stored type (so a fresh install is dark throughout); a missing highlight gives 0.
ThemeType readStoredThemeType(const engine::PreferenceStore& prefs);
ThemeMode readStoredThemeMode(const engine::PreferenceStore& prefs);
int readStoredHighlightIndex(const engine::PreferenceStore& prefs);

// One position of the text scale: size and spacing before the text factor is applied.
enum class TextColourRole { heading, body, label };
struct TextStyle {
    bool defined = false;
    double size = 0;
    int weight = 400;
    double lineHeight = 1.0;
    double letterSpacingFraction = 0; // times the scaled size
    TextColourRole colour = TextColourRole::body;
};
// Positions 1..15; position 4 is left undefined.
TextStyle textStyle(int position);

} // namespace app::core
