#pragma once

#include "app/ui_kit/display_rules/preference_rules.h"
#include "app/ui_kit/screen_scale.h"

#include <QDialog>
#include <QHash>
#include <functional>
#include <optional>

class QComboBox;
class QListWidget;
class QStackedWidget;
class QLabel;

namespace engine {
class Clock;
class PreferenceStore;
} // namespace engine
namespace app::watch {
enum class DWatchScheme;
enum class WatchBrightness;
class WatchAppearance;
} // namespace app::watch
namespace app::ui_kit::paint_math {
class ClockTween;
}

namespace app::workspace::ui {

// What the Preferences dialog leaves to the window's owners of a value.
struct DesktopPreferencesHooks {
    std::function<void(bool detailed)> switchOrderPanelMode; // else stored directly
    std::function<void(bool glass)> glassModeChanged;
    // Schemes through the window's shared market-watch look (else `appearance`, else a
    // temporary look over the store).
    std::function<void(watch::DWatchScheme)> applyWatchScheme;
    std::function<std::optional<watch::DWatchScheme>()> matchingWatchScheme;
    // The window's shared look, used for schemes when the two hooks above are not given,
    // so that open watches follow at once.
    watch::WatchAppearance* appearance = nullptr;
};

// The desktop "Preferences" dialog: General, Buy / Sell and Market Watch. Every choice takes
// effect at once through the store (and the hooks, where another subsystem owns the value);
// there is no OK button. It fades in over 100 ms when it opens.
class DesktopPreferencesDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kOpenMs = 100;
    using Hooks = DesktopPreferencesHooks;
    DesktopPreferencesDialog(engine::PreferenceStore& store, Hooks hooks = {},
                             ui_kit::ScreenScale scale = {}, QWidget* parent = nullptr);

    ui_kit::preference_rules::Section section() const;
    void selectSection(ui_kit::preference_rules::Section s);
    QComboBox* row(const QString& title) const;
    QString description(const QString& title) const;
    void setClock(engine::Clock& clock);
    // How far the opening fade has come (1 when done).
    double openingProgress() const;

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void styleSections();
    QWidget* buildSection(ui_kit::preference_rules::Section s);
    QComboBox* addRow(QWidget* page, const QString& title, const QStringList& items, int current);
    void setDescription(const QString& title, const QString& text);
    watch::WatchBrightness brightness() const;
    std::optional<watch::DWatchScheme> matchingScheme() const;
    void applyScheme(watch::DWatchScheme scheme);
    void refreshSchemeRow();

    engine::PreferenceStore& m_store;
    Hooks m_hooks;
    QListWidget* m_sections = nullptr;
    QStackedWidget* m_pages;
    QHash<QString, QLabel*> m_descriptions;
    QHash<QString, QComboBox*> m_rows;
    QWidget* m_marketWatchPage = nullptr;
    ui_kit::paint_math::ClockTween* m_open;
    bool m_opened = false;
};

} // namespace app::workspace::ui
