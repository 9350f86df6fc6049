#pragma once

#include "app/core/root/navigator.h"
#include "app/core/root/route_table.h"
#include "app/core/root/screen_adaptation.h"

#include <QLocale>
#include <QObject>
#include <QSizeF>
#include <QString>

#include <optional>

namespace engine {
class PreferenceStore;
}

namespace app::core {

class ServiceRegistry;

// The root of one window's application: its route table, its navigator, its screen adaptation
// and the application object's settings. One per window instance; a secondary window has its own.
class AppRoot : public QObject {
    Q_OBJECT
public:
    static constexpr const char* applicationName = "orvex";

    struct Options {
        // None opens "/DLogin".
        std::optional<QString> initialRoute;
        // Set only for a secondary window, which is laid out unscaled at this size.
        std::optional<QSizeF> windowSize;
        // The routes' bindings and the initial rows, from the composition root.
        RouteBindingSource bindings;
    };

    AppRoot(ServiceRegistry& registry, const engine::PreferenceStore& preferences, Options options,
            QObject* parent = nullptr);
    ~AppRoot() override;

    // Runs the application's initial binding (once) and opens the initial route. Objects the root
    // itself registers before this (the theme controller) belong to no route and stay.
    void start();
    bool isStarted() const { return m_started; }

    QString initialRoute() const;
    bool isSecondaryWindow() const { return m_options.windowSize.has_value(); }
    // The window opened on a page-set screen ("/Login"): laid out over the page set's design.
    bool isPageSet() const;
    // The locale of the application object, read from the preferences each time it is built.
    QLocale locale() const;

    // Reconfigures the adaptation for a layout that allows `available` (main window), or for the
    // window size (secondary window, `available` ignored).
    ScreenFactors layout(const QSizeF& available);

    const RouteTable& routes() const { return m_routes; }
    Navigator& navigator() { return *m_navigator; }
    const ScreenAdaptation& adaptation() const { return m_adaptation; }
    ServiceRegistry& registry() { return m_registry; }

private:
    ServiceRegistry& m_registry;
    const engine::PreferenceStore& m_preferences;
    Options m_options;
    RouteTable m_routes;
    Navigator* m_navigator = nullptr;
    ScreenAdaptation m_adaptation;
    bool m_started = false;
};

} // namespace app::core
