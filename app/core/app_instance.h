#pragma once

#include "app/core/config/app_config.h"
#include "app/core/log/dev_log.h"
#include "app/core/root/route_bindings.h"
#include "app/core/startup/startup_log.h"
#include "app/core/startup/window_sizing.h"

#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

namespace engine {
class AppHost;
class Clock;
class PreferenceStore;
} // namespace engine

namespace app::core {

class AppRoot;
class ConnectivityService;
class InternetProbe;
class ServiceRegistry;
class SharedHttpClient;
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
    // An in-memory store for values of the session that must never reach the preference file
    // (the socket token and its fetch time). Emptied at sign-out by its owners.
    engine::PreferenceStore& sessionMemory() const { return *m_sessionMemory; }

    const StartupLog& startupLog() const { return m_startupLog; }
    void setStartupLog(StartupLog log) { m_startupLog = std::move(log); }

    // The deployment settings: data/velmora.json beside the program, overridden by the file in
    // VELMORA_CONFIG. When they cannot be read, configError() says why and calls fail clearly.
    void loadConfig(const QString& defaultFile);
    const AppConfig& config() const { return m_config; }
    QString configError() const { return m_configError; }

    const DevLog& log() const { return m_log; }
    void setLog(DevLog log) { m_log = std::move(log); }

    // The shared HTTP client of this window, made on first use.
    SharedHttpClient& http();
    // The session cookie is kept for the sign-in path: a request to `path` (its query left off)
    // gets a copy of it first.
    void copySignInCookiesTo(const QString& path);
    // The connectivity service over the window's connectivity plugin, registered for the life of
    // the instance; null when the engine has no connectivity plugin.
    ConnectivityService* connectivity();

    // The window's service registry; controllers and repositories live in it.
    ServiceRegistry& registry() const { return *m_registry; }
    // The theme controller, made at the first call and registered for the life of the instance.
    ThemeController& themeController();
    // The root application (routes, navigator, screen adaptation), made by startRoot().
    AppRoot* root() const { return m_root; }
    AppRoot& startRoot(const QString& initialRoute, const std::optional<QSizeF>& windowSize);
    // What the root binds its routes with; set by the composition root before startRoot().
    void setRouteBindings(RouteBindingSource bindings) { m_routeBindings = std::move(bindings); }

    // Runs first when the instance ends, before its services go (views that refer to them leave
    // here).
    void addTeardown(std::function<void()> fn) { m_teardown.append(std::move(fn)); }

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
    std::unique_ptr<engine::PreferenceStore> m_sessionMemory;
    StartupLog m_startupLog{QString()};
    AppConfig m_config;
    QString m_configError;
    DevLog m_log;
    std::unique_ptr<ServiceRegistry> m_registry;
    std::shared_ptr<SharedHttpClient> m_http;
    std::unique_ptr<InternetProbe> m_probe;
    std::shared_ptr<ConnectivityService> m_connectivity;
    std::shared_ptr<ThemeController> m_theme;
    AppRoot* m_root = nullptr;
    RouteBindingSource m_routeBindings;
    QList<std::function<void()>> m_teardown;
    std::optional<SecondaryLaunch> m_secondary;
    QString m_webViewFolder;
};

} // namespace app::core
