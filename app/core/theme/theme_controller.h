#pragma once

#include "app/core/state/updatable.h"
#include "app/core/theme/theme_type.h"

#include <array>
#include <memory>

namespace engine {
class PreferenceStore;
}

namespace app::core {

inline constexpr auto kAppearanceChangeTheme = "AppearanceChangeTheme";

// The colours a theme gives the application's screens, before they are mapped onto QPalette.
struct AppThemeValues {
    bool light = false;
    ThemeType paletteType = ThemeType::fullDark; // whose palette the values come from
    Argb primary = 0;                            // the accent
    Argb background = 0;
    Argb surface = 0; // both surface slots
    Argb border = 0;  // also the separator colour
    Argb muted = 0;
    Argb baseSurfaceShade = 0;
    Argb iconColour = 0;
    Argb headingText = 0;
    Argb bodyText = 0;
    Argb labelText = 0;
    Argb buttonDisabled = 0xFF9E9E9E;
    Argb buttonLabel = 0;
    Argb selectionOff = 0; // selection controls when not selected
};

// Holds the appearance choice of one window instance and announces "AppearanceChangeTheme"
// when it changes, so the whole screen tree follows at once.
class ThemeController : public Updatable {
    Q_OBJECT
public:
    explicit ThemeController(engine::PreferenceStore& prefs, QObject* parent = nullptr);

    static const std::array<QString, 4>& optionNames();
    static const std::array<Argb, 4>& optionCardColours();
    std::array<Argb, 4> optionIconBackgrounds() const;

    int selectedOption() const { return m_selectedOption; }
    void setSelectedOption(int i) { m_selectedOption = qBound(0, i, 3); }
    ThemeMode themeMode() const { return m_mode; }
    ThemeType themeType() const { return m_type; }
    int highlightIndex() const { return m_highlight; }
    Argb accent() const { return kHighlightColours[size_t(m_highlight)]; }
    bool isLightTheme() const { return m_type == ThemeType::light; }

    // Re-reads the stored keys (what a new controller starts with).
    void fill();
    void selectHighlightColour(int index);
    void applyThemeType(ThemeType type);
    void refreshAppearance() { update({QString::fromLatin1(kAppearanceChangeTheme)}); }

    // The application theme in force: light values for the light mode, otherwise the dark values
    // with the stored type's palette (fullDark's when the stored type is light).
    AppThemeValues currentTheme() const;
    static AppThemeValues buildAppTheme(Argb accent, bool light, ThemeType storedType);

private:
    engine::PreferenceStore& m_prefs;
    int m_selectedOption = 3;
    ThemeMode m_mode = ThemeMode::dark;
    ThemeType m_type = ThemeType::fullDark;
    int m_highlight = 0;
    Argb m_firstIconBackground = 0xFFFFFFFF;
};

class ServiceRegistry;

// The registered theme controller, or a new one filled from the stored keys and registered (a
// screen opened on its own, before any window built one).
std::shared_ptr<ThemeController> findOrCreateThemeController(ServiceRegistry& registry,
                                                             engine::PreferenceStore& prefs);

} // namespace app::core
