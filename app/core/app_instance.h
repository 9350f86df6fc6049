#pragma once

#include "app/core/startup/startup_log.h"
#include "app/core/startup/window_sizing.h"

#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <memory>
#include <optional>

namespace engine {
class AppHost;
class Clock;
class PreferenceStore;
} // namespace engine

namespace app::core {

class ThemeController;

// The firm build flavour; every firm-specific value hangs off it.
enum class FlavorTypes { orvex };
QString flavorTextForm(FlavorTypes f); // "FlavorTypes.orvex"
QString flavorCode(FlavorTypes f);     // "orvex"

// Everything of one window's application: no state is shared between windows.
class AppInstance : public QObject {
    Q_OBJECT
public:
    AppInstance(engine::AppHost* host, engine::Clock& clock, QObject* parent = nullptr);
    ~AppInstance() override;

    engine::AppHost* host() const { return m_host; }
    engine::Clock& clock() const { return m_clock; }

    // The flavour is set first thing; reading it before is a programming error.
    void setFlavor(FlavorTypes f) { m_flavor = f; }
    FlavorTypes flavor() const;

    // Opens the preference store file; when it cannot be opened, the reason goes to the start-up
    // log and the instance runs on an in-memory store.
    void openPreferenceStore(const QString& filePath);
    engine::PreferenceStore& preferences() const { return *m_prefs; }

    const StartupLog& startupLog() const { return m_startupLog; }
    void setStartupLog(StartupLog log) { m_startupLog = std::move(log); }

    ThemeController& themeController();

    void setSecondaryLaunch(const SecondaryLaunch& launch) { m_secondary = launch; }
    const std::optional<SecondaryLaunch>& secondaryLaunch() const { return m_secondary; }
    QJsonObject secondaryWindowConfig() const {
        return m_secondary ? m_secondary->config : QJsonObject();
    }
    // The "id" text of a secondary window's configuration; "" in the main window.
    QString currentWindowId() const;

    QString webViewDataFolder() const { return m_webViewFolder; }
    void setWebViewDataFolder(const QString& f) { m_webViewFolder = f; }

private:
    engine::AppHost* m_host;
    engine::Clock& m_clock;
    std::optional<FlavorTypes> m_flavor;
    engine::PreferenceStore* m_prefs = nullptr;
    StartupLog m_startupLog{QString()};
    ThemeController* m_theme = nullptr;
    std::optional<SecondaryLaunch> m_secondary;
    QString m_webViewFolder;
};

} // namespace app::core
