#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace engine {
class PreferenceStore;
}

// The desktop display preferences: their keys, defaults and writers.
namespace app::ui_kit::preference_rules {

enum class Section { general, buySell, marketWatch };
QString sectionText(Section s);  // "_Section.general"
QString sectionLabel(Section s); // "General", "Buy / Sell", "Market Watch"

// The font-size entries (0.6 .. 1.5) and the one nearest a scale (the first of two equally
// near entries wins).
const std::vector<double>& watchFontScales();
int nearestWatchFontScale(double scale);

// "all", "column", "row", "none"; anything else reads as "all".
QString gridBorderFromText(const QString& stored);

struct FontEntry {
    QString label;
    QString stored;
};
const std::vector<FontEntry>& watchFontEntries();

// Readers with their defaults.
bool readGlassMode(const engine::PreferenceStore& store);     // absent: true
bool readBuyScreenDetailed(const engine::PreferenceStore& s); // absent: false

// Writers.
void saveGlassMode(engine::PreferenceStore& store, bool glass);
void saveBuyScreenDetailed(engine::PreferenceStore& store, bool detailed);
void saveWatchStyle(engine::PreferenceStore& store, const QString& style);
// Writes nothing when the mode is already the stored one; true when it wrote.
bool saveWatchGridBorder(engine::PreferenceStore& store, const QString& border);
void saveHomeLayout(engine::PreferenceStore& store, const QString& layout);
void saveDeskShare(engine::PreferenceStore& store, const QString& key, double share);

} // namespace app::ui_kit::preference_rules
