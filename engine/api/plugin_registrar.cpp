/*
 * Owns plugins in a hash for lookup by name, with a separate list because a hash keeps no order;
 * registerPlugin() must extend both together.
 */
#include "engine/api/plugin_registrar.h"

namespace engine {

PluginRegistrar::PluginRegistrar(QObject* view, QObject* parent)
    : QObject(parent)
    , m_view(view) {}

PluginRegistrar::~PluginRegistrar() {
    // Plugins go in the reverse order of their registration.
    for (auto it = m_order.crbegin(); it != m_order.crend(); ++it)
        delete m_plugins.value(*it);
}

bool PluginRegistrar::registerPlugin(const QString& name, QObject* plugin) {
    if (!plugin)
        return false;
    if (m_plugins.contains(name)) {
        // The rejected object is gone once this returns false, so the caller must drop its
        // pointer.
        delete plugin;
        return false;
    }
    m_plugins.insert(name, plugin);
    m_order.append(name);
    return true;
}

QObject* PluginRegistrar::plugin(const QString& name) const {
    return m_plugins.value(name);
}

} // namespace engine
