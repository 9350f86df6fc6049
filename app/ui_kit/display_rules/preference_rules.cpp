/*
 * Holds the choices of the display preferences and moves their values to and from the
 * PreferenceStore passed in. Readers supply a default when a key is absent, and nothing is cached
 * here. A key that is both read and written stands as a literal in each function, so renaming it
 * means changing both.
 */
#include "app/ui_kit/display_rules/preference_rules.h"

#include "engine/api/preference_store.h"

#include <cmath>

namespace app::ui_kit::preference_rules {

QString sectionText(Section s) {
    switch (s) {
    case Section::general:
        return QStringLiteral("_Section.general");
    case Section::buySell:
        return QStringLiteral("_Section.buySell");
    case Section::marketWatch:
        return QStringLiteral("_Section.marketWatch");
    }
    // Reached only by a value outside the enum. The switch has no default case, so a compiler can
    // warn when a new Section is left out.
    return {};
}

QString sectionLabel(Section s) {
    switch (s) {
    case Section::general:
        return QStringLiteral("General");
    case Section::buySell:
        return QStringLiteral("Buy / Sell");
    case Section::marketWatch:
        return QStringLiteral("Market Watch");
    }
    return {};
}

const std::vector<double>& watchFontScales() {
    static const std::vector<double> scales{0.6, 0.7, 0.8, 0.9, 1.0, 1.1, 1.2, 1.3, 1.4, 1.5};
    return scales;
}

// Scans from index 0 and returns an index into watchFontScales, not a scale: 0.84 gives 2 (the
// entry 0.8), anything under 0.6 gives 0 and anything over 1.5 gives 9. The 1e-9 margin keeps
// floating-point rounding from tipping a tie to the later entry.
int nearestWatchFontScale(double scale) {
    const auto& s = watchFontScales();
    int best = 0;
    for (int i = 1; i < int(s.size()); ++i) {
        // Strictly nearer only: on a tie the earlier entry stays (1.05 shows "100%").
        if (std::abs(s[size_t(i)] - scale) < std::abs(s[size_t(best)] - scale) - 1e-9) {
            best = i;
        }
    }
    return best;
}

// The match is exact and case-sensitive, so "Row" reads as "all".
QString gridBorderFromText(const QString& stored) {
    static const QStringList members{"all", "column", "row", "none"};
    return members.contains(stored) ? stored : QStringLiteral("all");
}

// The label and the stored name can differ: the default entry stores an empty text, and "Consolas
// (mono)" stores "Consolas".
const std::vector<FontEntry>& watchFontEntries() {
    static const std::vector<FontEntry> fonts{
        {"Default (Inter)", ""},         {"Roboto", "Roboto"},
        {"Segoe UI", "Segoe UI"},        {"Arial", "Arial"},
        {"Calibri", "Calibri"},          {"Tahoma", "Tahoma"},
        {"Verdana", "Verdana"},          {"Trebuchet MS", "Trebuchet MS"},
        {"Consolas (mono)", "Consolas"}, {"Lucida Console (mono)", "Lucida Console"},
    };
    return fonts;
}

bool readGlassMode(const engine::PreferenceStore& store) {
    return store.getBool(QStringLiteral("desktop_glass_mode")).value_or(true);
}

bool readBuyScreenDetailed(const engine::PreferenceStore& store) {
    return store.getBool(QStringLiteral("buy_screen_detailed")).value_or(false);
}

void saveGlassMode(engine::PreferenceStore& store, bool glass) {
    store.setBool(QStringLiteral("desktop_glass_mode"), glass);
}

void saveBuyScreenDetailed(engine::PreferenceStore& store, bool detailed) {
    store.setBool(QStringLiteral("buy_screen_detailed"), detailed);
}

void saveWatchStyle(engine::PreferenceStore& store, const QString& style) {
    store.setString(QStringLiteral("market_watch_style"), style);
}

bool saveWatchGridBorder(engine::PreferenceStore& store, const QString& border) {
    const QString key = QStringLiteral("market_watch_grid_border");
    // Compares with the mode as it reads, not with the raw text: when nothing is stored, "all"
    // counts as unchanged and is not written, while "row" is.
    if (gridBorderFromText(store.getString(key).value_or(QString())) == border) {
        return false;
    }
    store.setString(key, border);
    return true;
}

void saveHomeLayout(engine::PreferenceStore& store, const QString& layout) {
    store.setString(QStringLiteral("desktop_home_layout"), layout);
}

// The key is only the tail of the stored one: "left" is saved under "desktop_desk_share_left".
void saveDeskShare(engine::PreferenceStore& store, const QString& key, double share) {
    store.setDouble(QStringLiteral("desktop_desk_share_") + key, share);
}

} // namespace app::ui_kit::preference_rules
