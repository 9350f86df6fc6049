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
class PreferenceStore;
}
namespace app::watch {
enum class DWatchScheme;
enum class WatchBrightness;
} // namespace app::watch

namespace app::ui_kit::ui {

// The desktop "Preferences" dialog: General, Buy / Sell and Market Watch. Every choice takes
// effect at once through the store (and the hooks, where another subsystem owns the value);
// there is no OK button.
class DesktopPreferencesDialog : public QDialog {
    Q_OBJECT
public:
    struct Hooks {
        std::function<void(bool detailed)> switchOrderPanelMode; // else stored directly
        std::function<void(bool glass)> glassModeChanged;
        // The window's shared market-watch look; without them a look over the store is used.
        std::function<void(watch::DWatchScheme)> applyWatchScheme;
        std::function<std::optional<watch::DWatchScheme>()> matchingWatchScheme;
    };
    DesktopPreferencesDialog(engine::PreferenceStore& store, Hooks hooks = {},
                             ScreenScale scale = {}, QWidget* parent = nullptr);

    preference_rules::Section section() const;
    void selectSection(preference_rules::Section s);
    QComboBox* row(const QString& title) const;
    QString description(const QString& title) const;

protected:
    void changeEvent(QEvent* event) override;

private:
    void styleSections();
    QWidget* buildSection(preference_rules::Section s);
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
};

} // namespace app::ui_kit::ui
