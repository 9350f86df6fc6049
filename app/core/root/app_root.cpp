#include "app/core/root/app_root.h"

#include "app/core/registry/service_registry.h"
#include "app/core/root/route_bindings.h"
#include "app/core/root/stored_locale.h"

namespace app::core {

AppRoot::AppRoot(ServiceRegistry& registry, const engine::PreferenceStore& preferences,
                 Options options, QObject* parent)
    : QObject(parent)
    , m_registry(registry)
    , m_preferences(preferences)
    , m_options(std::move(options))
    , m_routes(m_options.bindings.routes ? m_options.bindings.routes()
                                         : std::vector<RouteBindingRows>{})
    , m_navigator(new Navigator(m_routes, registry, this))
    , m_adaptation(isPageSet() ? ScreenAdaptation::forPageSet() : ScreenAdaptation()) {
    if (isSecondaryWindow())
        m_adaptation.configureSecondaryWindow(*m_options.windowSize);
}

AppRoot::~AppRoot() {
    // The navigator closes what its routes own while the table it refers to still exists.
    delete m_navigator;
    m_navigator = nullptr;
}

void AppRoot::start() {
    if (m_started)
        return;
    m_started = true;
    // The initial binding's objects (the connectivity service) are permanent and belong to no
    // route: nothing is on the stack yet.
    m_registry.setCurrentOwner(RouteOwner{});
    if (m_options.bindings.initialRows)
        runServiceRows(m_registry, m_options.bindings.initialRows());
    const QString route = initialRoute();
    if (!m_navigator->offAllNamed(route))
        m_navigator->offAllNamed(QString::fromLatin1(RouteTable::defaultInitialRoute));
}

QString AppRoot::initialRoute() const {
    if (m_options.initialRoute && !m_options.initialRoute->isEmpty())
        return *m_options.initialRoute;
    return QString::fromLatin1(RouteTable::defaultInitialRoute);
}

bool AppRoot::isPageSet() const {
    // An unknown route opens the desktop sign-in, so only a page-set route of the table counts.
    const QString route = initialRoute();
    return !isSecondaryWindow() && m_routes.contains(route) && !RouteTable::isDesktopRoute(route);
}

QLocale AppRoot::locale() const {
    return readStoredLocale(m_preferences);
}

ScreenFactors AppRoot::layout(const QSizeF& available) {
    if (isSecondaryWindow())
        return m_adaptation.configureSecondaryWindow(*m_options.windowSize);
    return m_adaptation.configureMainWindow(available);
}

} // namespace app::core
