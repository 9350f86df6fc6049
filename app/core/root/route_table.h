#pragma once

#include "app/core/root/route_bindings.h"

#include <QString>

#include <optional>
#include <vector>

namespace app::core {

enum class RouteTransition {
    Default,
    SlideHorizontal, // slides in from the side; only "/ForgetPassword" uses it
};

// One named route: the page it shows (by its page class, for the UI layer's page factories), its
// binding and its transition. Pages are built without arguments; what they need comes from the
// route's arguments and the service registry.
struct RouteEntry {
    QString name;
    QString pageName;
    RouteBinding binding;
    std::vector<ServiceRow> bindingRows;
    RouteTransition transition = RouteTransition::Default;
};

// The 43 named routes of a window instance, built once by the root and reused. Names are unique;
// the order only matters for lookup. Routes starting with "/D" are the desktop screens, the others
// the page-set screens; both share one table and one service registry per window.
class RouteTable {
public:
    static constexpr const char* defaultInitialRoute = "/DLogin";

    // The application's 43 routes, binding nothing.
    RouteTable()
        : RouteTable(std::vector<RouteBindingRows>{}) {}
    // The application's 43 routes, each with its rows from `bindings` (matched by name).
    explicit RouteTable(std::vector<RouteBindingRows> bindings);
    // A table of the given routes (tests and tools).
    explicit RouteTable(std::vector<RouteEntry> routes)
        : m_routes(std::move(routes)) {}

    const std::vector<RouteEntry>& routes() const { return m_routes; }
    int size() const { return static_cast<int>(m_routes.size()); }
    const RouteEntry* find(const QString& name) const;
    // One of the six desktop screens ("/DLogin" to "/DSecondary"); "/DeviceBinding" and the other
    // page-set names that happen to start with "D" are not.
    static bool isDesktopRoute(const QString& name);
    bool contains(const QString& name) const { return find(name) != nullptr; }

private:
    std::vector<RouteEntry> m_routes;
};

} // namespace app::core
