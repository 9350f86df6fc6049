#include "app/core/app_instance.h"

#include "app/core/theme/theme_controller.h"
#include "engine/api/preference_store.h"
#include "platform/services/json_preference_store.h"

#include <stdexcept>

namespace app::core {

QString flavorTextForm(FlavorTypes f) {
    return QStringLiteral("FlavorTypes.") + flavorCode(f);
}
QString flavorCode(FlavorTypes) {
    return QStringLiteral("orvex");
}

AppInstance::AppInstance(engine::AppHost* host, engine::Clock& clock, QObject* parent)
    : QObject(parent)
    , m_host(host)
    , m_clock(clock) {}

AppInstance::~AppInstance() {
    // Controllers that hold the store go first.
    delete m_theme;
    delete m_prefs;
}

FlavorTypes AppInstance::flavor() const {
    if (!m_flavor)
        throw std::logic_error("flavour read before it was set");
    return *m_flavor;
}

void AppInstance::openPreferenceStore(const QString& filePath) {
    delete m_prefs;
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
        m_theme = new ThemeController(*m_prefs);
    }
    return *m_theme;
}

QString AppInstance::currentWindowId() const {
    if (!m_secondary)
        return QString();
    const QJsonValue id = m_secondary->config.value(QStringLiteral("id"));
    return id.isString() ? id.toString() : QString();
}

} // namespace app::core
