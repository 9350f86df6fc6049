/*
 * Keeps the watch's look in memory as a mirror of the preference store. Setters compare, update
 * the member, write the store and then emit changed; changes made elsewhere come back through the
 * store's signal and a full re-read. Text identities decide whether a re-read altered anything.
 * Schemes are presets applied through the same setters, and the remembered scheme and brightness
 * let the look follow the theme until the user departs from the preset.
 */
#include "app/watch/watch_appearance.h"

#include "app/ui_kit/display_rules/preference_rules.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <cmath>

namespace app::watch {

namespace {
// Indexed by the enum value, so the order must match DWatchColorSlot. The names also end the
// stored keys: slot 3 gives "market_watch_color_bid", and renaming one would lose the saved
// colour.
const char* const kSlotNames[] = {"background", "header",   "border",   "bid",
                                  "ask",        "positive", "negative", "highlight"};
// The store listener in the constructor follows keys by their "market_watch_" prefix, so a new key
// needs it too.
const QString kScale = QStringLiteral("market_watch_font_scale");
const QString kStyle = QStringLiteral("market_watch_font_style");
const QString kFamily = QStringLiteral("market_watch_font_family");
const QString kPill = QStringLiteral("market_watch_change_pill");
const QString kScheme = QStringLiteral("market_watch_scheme");
const QString kBrightness = QStringLiteral("market_watch_scheme_brightness");
const QString kHidden = QStringLiteral("market_watch_hidden_columns");
const QString kWatchStyle = QStringLiteral("market_watch_style");
const QString kBorder = QStringLiteral("market_watch_grid_border");

QString colorKey(DWatchColorSlot s) {
    return QStringLiteral("market_watch_color_") + slotName(s);
}
double clampScale(double s) {
    // NaN and infinity cannot be clamped to a meaningful size, so they fall back to 1.0; finite
    // values are bounded, so 2.0 becomes 1.5.
    if (!std::isfinite(s))
        return 1.0;
    return qBound(WatchAppearance::kMinScale, s, WatchAppearance::kMaxScale);
}
} // namespace

QString slotName(DWatchColorSlot slot) {
    return QString::fromLatin1(kSlotNames[int(slot)]);
}

// The second value of each pair is what the store holds, and readFromStore accepts no other
// family. The empty value stands for the default font.
const QList<QPair<QString, QString>>& watchFontFamilies() {
    static const QList<QPair<QString, QString>> families{
        {"Default (Inter)", ""},         {"Roboto", "Roboto"},
        {"Segoe UI", "Segoe UI"},        {"Arial", "Arial"},
        {"Calibri", "Calibri"},          {"Tahoma", "Tahoma"},
        {"Verdana", "Verdana"},          {"Trebuchet MS", "Trebuchet MS"},
        {"Consolas (mono)", "Consolas"}, {"Lucida Console (mono)", "Lucida Console"}};
    return families;
}

WatchSchemePreset watchSchemePreset(DWatchScheme scheme, WatchBrightness brightness) {
    WatchSchemePreset p;
    // The standard scheme is the struct's defaults in either brightness: empty family, scale 1.0,
    // pill on and no colours set.
    if (scheme == DWatchScheme::standard)
        return p;
    p.family = QStringLiteral("Tahoma");
    p.scale = 0.9;
    p.changePill = false;
    using S = DWatchColorSlot;
    const bool dark = brightness == WatchBrightness::dark;
    // Positive, negative and highlight are left unset, so applying this preset removes any stored
    // colours for them.
    p.colors[size_t(S::background)] = dark ? 0xFF2A2F36u : 0xFFC9C9C9u;
    p.colors[size_t(S::header)] = dark ? 0xFF1C1F24u : 0xFFD4D4D4u;
    p.colors[size_t(S::border)] = dark ? 0xFF4B5563u : 0xFF646464u;
    p.colors[size_t(S::bid)] = dark ? 0xFF38BDF8u : 0xFF1E40AFu;
    p.colors[size_t(S::ask)] = dark ? 0xFFF5A3E0u : 0xFFD500AFu;
    return p;
}

WatchAppearance::WatchAppearance(engine::PreferenceStore& store, QObject* parent)
    : QObject(parent)
    , m_store(store) {
    // Read before connecting, so values that the read itself rewrites in the store do not come
    // back as change notices.
    readFromStore();
    // Another view of the same settings (the Preferences dialog, a second watch) writes the
    // store: this look follows, and tells its views only when something it shows changed.
    connect(&m_store, &engine::PreferenceStore::changed, this, [this](const QString& key) {
        // readFromStore can write migrated values; m_reading keeps the notices of those writes
        // from starting a nested read.
        if (m_reading || (!key.startsWith(QLatin1String("market_watch_")) &&
                          key != QLatin1String("desktop_glass_mode")))
            return;
        const QString before = fullIdentity();
        readFromStore();
        if (fullIdentity() != before)
            Q_EMIT changed();
    });
}

// A setting missing from this text would be re-read but never announced when another view changes
// it. Unset optionals give an empty part, which differs from "0" for the first enum value.
QString WatchAppearance::fullIdentity() const {
    QString id = gridIdentity() + u'|' + QString::number(m_scale, 'g', 12) + u'|' +
                 QString::number(int(m_watchStyle)) + u'|' + QString::number(int(m_gridBorder)) +
                 u'|' + m_hidden.join(u',') + u'|' +
                 (m_scheme ? QString::number(int(*m_scheme)) : QString()) + u'|' +
                 (m_brightness ? QString::number(int(*m_brightness)) : QString()) + u'|' +
                 (m_glass ? u'g' : u'-');
    return id;
}

void WatchAppearance::readFromStore() {
    m_reading = true;
    m_glass = ui_kit::preference_rules::readGlassMode(m_store);
    // Cleared first because the code below assigns these only when a usable value is stored;
    // otherwise a removed key would leave its old value behind.
    m_colors = {};
    m_family.clear();
    m_scheme.reset();
    m_brightness.reset();
    m_hidden.clear();
    for (int i = 0; i < kWatchColorSlotCount; ++i) {
        const auto slot = DWatchColorSlot(i);
        auto v = m_store.getInt(colorKey(slot));
        if (!v)
            continue;
        // The cast keeps the low 32 bits, so a colour stored as a negative number still reads
        // correctly: -1 becomes 0xFFFFFFFF.
        quint32 argb = quint32(*v);
        // Retired greys of earlier versions.
        quint32 replaced = argb;
        if (argb == 0xFFCFCFCFu || argb == 0xFFC0C0C0u)
            replaced = 0xFFC9C9C9u;
        else if (argb == 0xFF6C6C6Cu)
            replaced = 0xFF646464u;
        // The store is written only for a replaced grey, and the replacements are not themselves
        // retired values, so each colour is migrated once.
        if (replaced != argb)
            m_store.setInt(colorKey(slot), qint64(replaced));
        m_colors[size_t(i)] = replaced;
    }
    m_scale = clampScale(m_store.getDouble(kScale).value_or(1.0));
    const QString style = m_store.getString(kStyle).value_or(QString());
    // A stored "boldItalic" is read as bold; setFontStyle writes only "bold" or "regular".
    m_style = (style == u"bold" || style == u"boldItalic") ? DWatchFontStyle::bold
                                                           : DWatchFontStyle::regular;
    const QString family = m_store.getString(kFamily).value_or(QString());
    // A family that is not on offer leaves m_family empty, which selects the default font.
    for (const auto& f : watchFontFamilies()) {
        if (f.second == family)
            m_family = family;
    }
    m_changePill = m_store.getBool(kPill).value_or(true);
    // Unknown or missing text leaves the scheme unset, and syncSchemeToBrightness then does
    // nothing.
    const QString scheme = m_store.getString(kScheme).value_or(QString());
    if (scheme == u"standard")
        m_scheme = DWatchScheme::standard;
    else if (scheme == u"dorovIzeze")
        m_scheme = DWatchScheme::dorovIzeze;
    const QString brightness = m_store.getString(kBrightness).value_or(QString());
    if (brightness == u"light")
        m_brightness = WatchBrightness::light;
    else if (brightness == u"dark")
        m_brightness = WatchBrightness::dark;
    m_watchStyle = m_store.getString(kWatchStyle).value_or(QString()) == u"modern"
                       ? DWatchStyle::modern
                       : DWatchStyle::classic;
    const QString border = m_store.getString(kBorder).value_or(QString());
    // Unknown or missing text falls back to all borders, the same as the member's default.
    m_gridBorder = border == u"column" ? DGridBorder::column
                   : border == u"row"  ? DGridBorder::row
                   : border == u"none" ? DGridBorder::none
                                       : DGridBorder::all;
    if (const auto hidden = m_store.getStringList(kHidden)) {
        m_hidden = *hidden;
    } else if (const auto older = m_store.getString(kHidden)) {
        // Earlier builds kept the list as a JSON text; it is read once and kept as a list.
        for (const QJsonValue& v : QJsonDocument::fromJson(older->toUtf8()).array()) {
            // Entries that are not strings are skipped. Text that is not a JSON array yields no
            // entries, so an empty list is stored in its place.
            if (v.isString())
                m_hidden.append(v.toString());
        }
        m_store.setStringList(kHidden, m_hidden);
    }
    m_reading = false;
}

void WatchAppearance::setSlotColor(DWatchColorSlot slot, std::optional<quint32> argb) {
    if (m_colors[size_t(slot)] == argb)
        return;
    // The member changes before the store is written, so if the store reports the write at once,
    // the listener finds the same identity before and after its read and emits nothing extra.
    m_colors[size_t(slot)] = argb;
    // Widening keeps opaque colours positive: 0xFFC9C9C9 does not fit a signed 32-bit integer. An
    // unset colour removes its key, so the next read finds the built-in colour again.
    if (argb)
        m_store.setInt(colorKey(slot), qint64(*argb));
    else
        m_store.remove(colorKey(slot));
    Q_EMIT changed();
}

void WatchAppearance::setFontScale(double scale) {
    // Clamped before the comparison, so asking for 2.0 and then 3.0 changes the scale to 1.5 once
    // and does nothing the second time.
    const double s = clampScale(scale);
    if (std::fabs(s - m_scale) < 1e-9)
        return;
    m_scale = s;
    m_store.setDouble(kScale, s);
    Q_EMIT changed();
}

void WatchAppearance::setFontStyle(DWatchFontStyle style) {
    if (style == m_style)
        return;
    m_style = style;
    m_store.setString(kStyle, style == DWatchFontStyle::bold ? QStringLiteral("bold")
                                                             : QStringLiteral("regular"));
    Q_EMIT changed();
}

// Expects a stored value from watchFontFamilies; any other text would be kept only until the next
// read from the store.
void WatchAppearance::setFontFamily(const QString& family) {
    if (family == m_family)
        return;
    m_family = family;
    m_store.setString(kFamily, family);
    Q_EMIT changed();
}

void WatchAppearance::setChangePill(bool on) {
    if (on == m_changePill)
        return;
    m_changePill = on;
    m_store.setBool(kPill, on);
    Q_EMIT changed();
}

void WatchAppearance::setWatchStyle(DWatchStyle style) {
    if (style == m_watchStyle)
        return;
    m_watchStyle = style;
    m_store.setString(kWatchStyle, style == DWatchStyle::modern ? QStringLiteral("modern")
                                                                : QStringLiteral("classic"));
    Q_EMIT changed();
}

void WatchAppearance::setGridBorder(DGridBorder border) {
    if (border == m_gridBorder)
        return;
    m_gridBorder = border;
    // Indexed by the enum value, so the order must match DGridBorder, and the words must match
    // those readFromStore compares.
    static const char* const names[] = {"all", "column", "row", "none"};
    m_store.setString(kBorder, QString::fromLatin1(names[int(border)]));
    Q_EMIT changed();
}

void WatchAppearance::setHiddenColumns(const QStringList& fields) {
    // Order counts: the same fields in another sequence are a change and are written.
    if (fields == m_hidden)
        return;
    m_hidden = fields;
    m_store.setStringList(kHidden, fields);
    Q_EMIT changed();
}

void WatchAppearance::applyScheme(DWatchScheme scheme, WatchBrightness brightness) {
    const WatchSchemePreset p = watchSchemePreset(scheme, brightness);
    {
        const QSignalBlocker block(this); // one change notice for the whole preset
        setFontFamily(p.family);
        setFontStyle(DWatchFontStyle::regular);
        setFontScale(p.scale);
        setChangePill(p.changePill);
        for (int i = 0; i < kWatchColorSlotCount; ++i)
            setSlotColor(DWatchColorSlot(i), p.colors[size_t(i)]);
        // Remembered even when the setters above found nothing to change, so that a later theme
        // switch knows which preset to follow.
        m_scheme = scheme;
        m_brightness = brightness;
        m_store.setString(kScheme, scheme == DWatchScheme::standard ? QStringLiteral("standard")
                                                                    : QStringLiteral("dorovIzeze"));
        m_store.setString(kBrightness, brightness == WatchBrightness::dark
                                           ? QStringLiteral("dark")
                                           : QStringLiteral("light"));
    }
    // Emitted after the blocker's scope has ended, since it would be swallowed inside, and emitted
    // even when the preset equals the current look.
    Q_EMIT changed();
}

// Compares just what a preset sets; watch style, grid borders and hidden columns play no part.
// Colours must match exactly, unset ones included, so changing one colour after choosing a scheme
// gives no match. The scale has a small tolerance for rounding.
std::optional<DWatchScheme> WatchAppearance::matchingScheme(WatchBrightness brightness) const {
    for (DWatchScheme s : {DWatchScheme::standard, DWatchScheme::dorovIzeze}) {
        const WatchSchemePreset p = watchSchemePreset(s, brightness);
        if (p.family == m_family && m_style == DWatchFontStyle::regular &&
            p.changePill == m_changePill && std::fabs(p.scale - m_scale) <= 0.001 &&
            p.colors == m_colors)
            return s;
    }
    return std::nullopt;
}

void WatchAppearance::syncSchemeToBrightness(WatchBrightness brightness) {
    if (!m_scheme || m_brightness == brightness)
        return;
    // With no remembered brightness, or with settings that still equal the preset for the old one,
    // the scheme is applied again. Otherwise the user's own changes stay and just the brightness
    // is noted, so repeated calls return early.
    if (!m_brightness || matchingScheme(*m_brightness) == m_scheme)
        applyScheme(*m_scheme, brightness);
    else
        m_brightness = brightness;
}

// With default settings the text is "watchGridFont__regular_", eight "null" parts joined by
// underscores, then "__true". The scale is left out so that resizing the font does not rebuild the
// grid.
QString WatchAppearance::gridIdentity() const {
    QStringList colors;
    for (const auto& c : m_colors)
        colors.append(c ? QString::number(*c) : QStringLiteral("null"));
    return QStringLiteral("watchGridFont_") + m_family + u'_' +
           (m_style == DWatchFontStyle::bold ? QStringLiteral("bold") : QStringLiteral("regular")) +
           u'_' + colors.join(u'_') + QStringLiteral("__") +
           (m_changePill ? QStringLiteral("true") : QStringLiteral("false"));
}

} // namespace app::watch
