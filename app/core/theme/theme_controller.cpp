/*
 * Loads the appearance choice from the preferences, writes changes back and computes the full set
 * of colours from it. selectHighlightColour() and applyThemeType() store first, then update the
 * members and announce last, so a view that calls currentTheme() in response gets the new values.
 * currentTheme() hands the live state to the static buildAppTheme(), which can also work out a
 * theme for values that are not in force.
 */
#include "app/core/theme/theme_controller.h"

#include "app/core/registry/service_registry.h"
#include "engine/api/preference_store.h"

namespace app::core {

ThemeController::ThemeController(engine::PreferenceStore& prefs, QObject* parent)
    : Updatable(parent)
    , m_prefs(prefs) {
    fill();
}

const std::array<QString, 4>& ThemeController::optionNames() {
    static const std::array<QString, 4> names{
        QStringLiteral("Sunlight"), QStringLiteral("Full Moon"), QStringLiteral("Half Moon"),
        QStringLiteral("New Moon")};
    return names;
}

const std::array<Argb, 4>& ThemeController::optionCardColours() {
    static const std::array<Argb, 4> colours{0xFFFFFFFF, 0xFF233245, 0xFF192030, 0xFF0E131E};
    return colours;
}

std::array<Argb, 4> ThemeController::optionIconBackgrounds() const {
    return {m_firstIconBackground, 0xFF222E3C, 0xFF181B25, 0xFF0C0D12};
}

void ThemeController::fill() {
    m_type = readStoredThemeType(m_prefs);
    m_mode = readStoredThemeMode(m_prefs);
    m_highlight = readStoredHighlightIndex(m_prefs);
    // Relies on the enum order being the card order: halfDark is 2, and entry 2 of optionNames()
    // is "Half Moon".
    m_selectedOption = int(m_type);
    m_firstIconBackground = themeSurfaceColour(m_type);
}

void ThemeController::selectHighlightColour(int index) {
    // accent() indexes the colour array without a check, so a bad index has to stop here: 0 to 7
    // pass, while 8 returns with nothing stored or announced.
    if (index < 0 || index >= int(kHighlightColours.size()))
        return;
    m_prefs.setString(QString::fromLatin1(kCurrentColorKey), QString::number(index));
    m_highlight = index;
    refreshAppearance();
}

void ThemeController::applyThemeType(ThemeType type) {
    // The mode and the type live under separate keys that are read back separately, so both are
    // written together: halfDark stores "is_theme_dark" and "halfDark".
    const ThemeMode mode = themeModeOf(type);
    m_prefs.setString(QString::fromLatin1(kCurrentThemeKey), themeModeStoredText(mode));
    m_prefs.setString(QString::fromLatin1(kCurrentThemeTypeKey), themeTypeStoredText(type));
    // Must follow the writes above, because the mode is read back from the store and not taken
    // from `mode`.
    m_mode = readStoredThemeMode(m_prefs);
    m_type = type;
    refreshAppearance();
}

AppThemeValues ThemeController::buildAppTheme(Argb accent, bool light, ThemeType storedType) {
    AppThemeValues v;
    v.light = light;
    v.primary = accent;
    // The `light` flag outranks the stored type: with light set, a stored halfDark still gets the
    // light palette. Without it, a stored light type becomes fullDark, which keeps the white
    // heading text set below off a white surface.
    v.paletteType = light ? ThemeType::light
                          : (storedType == ThemeType::light ? ThemeType::fullDark : storedType);
    const ThemePalette p = themePalette(v.paletteType);
    v.background = p.background;
    v.surface = p.surface;
    v.border = p.border;
    v.muted = p.muted;
    if (light) {
        v.baseSurfaceShade = 0xFFFFFFFF;
        v.iconColour = accent;
        v.headingText = 0xFF06161C;
        v.bodyText = 0xFF757D8A;
        v.labelText = 0xFF757D8A;
        v.buttonLabel = 0xFFFFFFFF;
        v.selectionOff = 0x66757D8A;
    } else {
        switch (v.paletteType) {
        case ThemeType::lightDark:
            v.baseSurfaceShade = 0xFF222E3C;
            break;
        case ThemeType::halfDark:
            v.baseSurfaceShade = 0xFF181B25;
            break;
        // Only fullDark is left for this case, since the line choosing paletteType has already
        // replaced light.
        default:
            v.baseSurfaceShade = 0xFF0C0D12;
            break;
        }
        v.iconColour = 0xFF8696A0;
        v.headingText = 0xFFFFFFFF;
        v.bodyText = 0xFFE0E0E0;
        v.labelText = 0xFFFFFFFF;
        v.buttonLabel = 0xFF000000;
        v.selectionOff = 0xFF203744;
    }
    return v;
}

AppThemeValues ThemeController::currentTheme() const {
    // The accent is taken afresh at every rebuild, so buttons and selection controls follow a
    // highlight change at once.
    return buildAppTheme(accent(), m_mode == ThemeMode::light, m_type);
}

std::shared_ptr<ThemeController> findOrCreateThemeController(ServiceRegistry& registry,
                                                             engine::PreferenceStore& prefs) {
    // A registered controller is returned as it stands, without reading `prefs` again.
    if (auto existing = registry.tryFind<ThemeController>())
        return existing;
    auto created = std::make_shared<ThemeController>(prefs);
    created->fill();
    return registry.put<ThemeController>(created, {}, true);
}

} // namespace app::core
