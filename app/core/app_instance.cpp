/*
 * Owns the services of one window and builds most of them on first use. The HTTP client,
 * connectivity service and theme controller are put into the registry and also held here by shared
 * pointer, so later calls return the same object. The preference store and the root are raw
 * pointers that this class deletes itself. The order matters at both ends: the store must exist
 * before startRoot(), and the destructor takes things down from the views to the store.
 */
#include "app/core/app_instance.h"

#include "app/core/connectivity/connectivity_service.h"
#include "app/core/connectivity/internet_probe.h"
#include "app/core/net/shared_http_client.h"
#include "app/core/registry/service_registry.h"
#include "app/core/root/app_root.h"
#include "app/core/theme/theme_controller.h"
#include "engine/api/app_host.h"
#include "engine/api/clock.h"
#include "engine/api/plugin_registrar.h"
#include "engine/api/plugins/connectivity.h"
#include "engine/api/plugins/plugin_names.h"
#include "engine/api/preference_store.h"
#include "engine/api/services.h"
#include "platform/services/json_preference_store.h"

#include <stdexcept>

namespace app::core {

QString flavorTextForm(FlavorTypes f) {
    return QStringLiteral("FlavorTypes.") + flavorCode(f);
}
// With a single flavour the argument is not looked at; a second enum value would need a real
// choice here, and flavorTextForm() would follow it.
QString flavorCode(FlavorTypes) {
    return QStringLiteral("orvex");
}

AppInstance::AppInstance(engine::AppHost* host, engine::Clock& clock, QObject* parent)
    : QObject(parent)
    , m_host(host)
    , m_clock(clock)
    , m_sessionMemory(std::make_unique<engine::PreferenceStore>())
    , m_registry(std::make_unique<ServiceRegistry>()) {
    // The window's clock, for the wiring factories that only see the registry. Not owned here.
    m_registry->put<engine::Clock>(std::shared_ptr<engine::Clock>(&m_clock, [](engine::Clock*) {}),
                                   {}, true);
}

AppInstance::~AppInstance() {
    // The list is moved out before it runs, so the functions run in the order they were added, and
    // one added meanwhile is not run by this loop.
    for (const auto& fn : std::exchange(m_teardown, {}))
        fn();
    // The root's navigator closes what its routes own, then the registry closes the rest; both
    // before the preference store they may still write to.
    delete m_root;
    m_root = nullptr;
    // Dropping the registry releases only its share of a service; those also held in members end
    // at the resets below. The probe is a plain member destroyed after this body, so it outlives
    // the connectivity service that refers to it.
    m_registry.reset();
    m_connectivity.reset();
    m_http.reset();
    m_theme.reset();
    delete m_prefs;
}

// Only the first call builds the root; later calls return it and ignore their arguments. A
// preference store must already be there, since preferences() dereferences the pointer.
AppRoot& AppInstance::startRoot(const QString& initialRoute,
                                const std::optional<QSizeF>& windowSize) {
    if (!m_root) {
        AppRoot::Options options;
        if (!initialRoute.isEmpty())
            options.initialRoute = initialRoute;
        options.windowSize = windowSize;
        options.bindings = m_routeBindings;
        // Stored before start() runs, so code reached from there already finds the root through
        // root() and does not build a second one.
        m_root = new AppRoot(*m_registry, preferences(), options);
        m_root->start();
    }
    return *m_root;
}

FlavorTypes AppInstance::flavor() const {
    if (!m_flavor)
        throw std::logic_error("flavour read before it was set");
    return *m_flavor;
}

// Deletes the store in use, so it has to run before the theme controller or the root is made, as
// both are handed a reference to it.
void AppInstance::openPreferenceStore(const QString& filePath) {
    delete m_prefs;
    // Cleared so that the destructor cannot delete the old store again if an exception not caught
    // here leaves this function.
    m_prefs = nullptr;
    try {
        m_prefs = platform::JsonPreferenceStore::open(filePath);
    } catch (const std::exception& e) {
        m_startupLog.append(QStringLiteral("openPreferenceStore failed: ") +
                            QString::fromUtf8(e.what()));
        m_prefs = new engine::PreferenceStore;
    }
}

ThemeController& AppInstance::themeController() {
    if (!m_theme) {
        if (!m_prefs)
            m_prefs = new engine::PreferenceStore;
        // A controller already registered stays; the new one is dropped.
        m_theme =
            m_registry->put<ThemeController>(std::make_shared<ThemeController>(*m_prefs), {}, true);
    }
    return *m_theme;
}

// A failed load leaves the previous configuration in place and records the reason; a later
// successful one replaces it and clears the error.
void AppInstance::loadConfig(const QString& defaultFile) {
    const AppConfigLoad loaded = AppConfig::load(defaultFile);
    if (loaded.ok()) {
        m_config = *loaded.config;
        m_configError.clear();
    } else {
        m_configError = loaded.error;
        m_startupLog.append(QStringLiteral("loadConfig failed: ") + loaded.error);
    }
}

void AppInstance::copySignInCookiesTo(const QString& path) {
    // For "/auth/pin?x=1" the question mark is at index 9, so left(9) passes on "/auth/pin"; a
    // path without one goes through whole.
    const qsizetype query = path.indexOf(QLatin1Char('?'));
    http().copyCookiesToPath(m_config.publicPath(QStringLiteral("/auth")),
                             query < 0 ? path : path.left(query));
}

SharedHttpClient& AppInstance::http() {
    if (!m_http) {
        engine::AppHost* host = m_host;
        // Looks the name up at each call instead of once, and gives an empty text when there is no
        // host or no device information service.
        auto computerName = [host]() -> QString {
            const auto& info = host ? host->services().deviceInfo : nullptr;
            return info ? info->deviceInfo().computerName : QString();
        };
        m_http = m_registry->put<SharedHttpClient>(
            std::make_shared<SharedHttpClient>(m_config, m_log, computerName, &m_clock), {}, true);
    }
    return *m_http;
}

ConnectivityService* AppInstance::connectivity() {
    if (!m_connectivity && m_host) {
        auto* plugin = m_host->registrar().get<engine::ConnectivityPlugin>(
            QString(engine::plugins::kConnectivity));
        // Nothing is stored on this return, so the next call looks for the plugin again.
        if (!plugin)
            return nullptr;
        m_probe = std::make_unique<TcpInternetProbe>(m_config.internetProbeHost,
                                                     m_config.internetProbePort, &m_clock);
        m_connectivity = m_registry->put<ConnectivityService>(
            std::make_shared<ConnectivityService>(*plugin, *m_probe, m_log), {}, true);
        m_connectivity->start();
    }
    return m_connectivity.get();
}

// A configuration with "id": "w2" gives "w2"; a missing id, or a number such as 2, gives an empty
// text, the same as in the main window.
QString AppInstance::currentWindowId() const {
    if (!m_secondary)
        return QString();
    const QJsonValue id = m_secondary->config.value(QStringLiteral("id"));
    return id.isString() ? id.toString() : QString();
}

} // namespace app::core
