#pragma once

#include "engine/api/preference_store.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <QStringList>
#include <array>
#include <optional>

namespace app::watch {

enum class DWatchColorSlot { background, header, border, bid, ask, positive, negative, highlight };
inline constexpr int kWatchColorSlotCount = 8;
enum class DWatchScheme { standard, dorovIzeze };
enum class DWatchFontStyle { regular, bold };
enum class DWatchStyle { classic, modern };
enum class DGridBorder { all, column, row, none };
enum class WatchBrightness { light, dark };

QString slotName(DWatchColorSlot slot);

// A preset look: font, scale, pill and the colour roles it sets (others are reset).
struct WatchSchemePreset {
    QString family;
    DWatchFontStyle style = DWatchFontStyle::regular;
    double scale = 1.0;
    std::array<std::optional<quint32>, kWatchColorSlotCount> colors{};
    bool changePill = true;
};
WatchSchemePreset watchSchemePreset(DWatchScheme scheme, WatchBrightness brightness);

// The families offered, as (label, stored value).
const QList<QPair<QString, QString>>& watchFontFamilies();

// The market watch's look, read from the preference store on construction and written back by its
// setters only when a value changes. Colours are ARGB integers; none means the role's built-in
// colour. All keys are shared by every user of the computer.
class WatchAppearance : public QObject {
    Q_OBJECT
public:
    static constexpr double kMinScale = 0.6;
    static constexpr double kMaxScale = 1.5;

    explicit WatchAppearance(engine::PreferenceStore& store, QObject* parent = nullptr);

    std::optional<quint32> slotColor(DWatchColorSlot slot) const { return m_colors[size_t(slot)]; }
    double fontScale() const { return m_scale; }
    DWatchFontStyle fontStyle() const { return m_style; }
    QString fontFamily() const { return m_family; }
    bool changePill() const { return m_changePill; }
    DWatchStyle watchStyle() const { return m_watchStyle; }
    DGridBorder gridBorder() const { return m_gridBorder; }
    std::optional<DWatchScheme> rememberedScheme() const { return m_scheme; }
    std::optional<WatchBrightness> rememberedBrightness() const { return m_brightness; }
    QStringList hiddenColumns() const { return m_hidden; }
    // The desktop glass look: a grid without a background colour of its own lets it through.
    bool glassMode() const { return m_glass; }

    void setSlotColor(DWatchColorSlot slot, std::optional<quint32> argb);
    void setFontScale(double scale);
    void setFontStyle(DWatchFontStyle style);
    void setFontFamily(const QString& family);
    void setChangePill(bool on);
    void setWatchStyle(DWatchStyle style);
    void setGridBorder(DGridBorder border);
    void setHiddenColumns(const QStringList& fields);

    void applyScheme(DWatchScheme scheme, WatchBrightness brightness);
    std::optional<DWatchScheme> matchingScheme(WatchBrightness brightness) const;
    // Follows the application theme: re-applies the remembered scheme for the new brightness when
    // the user has not changed the settings since choosing it.
    void syncSchemeToBrightness(WatchBrightness brightness);

    // The grid is rebuilt when this changes (font, weight, colours, pill; not the scale).
    QString gridIdentity() const;

Q_SIGNALS:
    void changed();

private:
    void readFromStore();
    // Every setting in one text, to tell whether a store change altered any.
    QString fullIdentity() const;

    engine::PreferenceStore& m_store;
    bool m_reading = false;
    std::array<std::optional<quint32>, kWatchColorSlotCount> m_colors{};
    double m_scale = 1.0;
    DWatchFontStyle m_style = DWatchFontStyle::regular;
    QString m_family;
    bool m_changePill = true;
    DWatchStyle m_watchStyle = DWatchStyle::classic;
    DGridBorder m_gridBorder = DGridBorder::all;
    std::optional<DWatchScheme> m_scheme;
    std::optional<WatchBrightness> m_brightness;
    QStringList m_hidden;
    bool m_glass = true;
};

} // namespace app::watch
