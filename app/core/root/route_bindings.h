#pragma once

#include "app/core/registry/service_rows.h"

#include <QString>

#include <functional>
#include <vector>

namespace app::core {

// A route's binding: its dependencies step registers what the route's page looks up. It runs
// each time the route is entered, before the page is built, and only registers.
using RouteBinding = std::function<void(ServiceRegistry&)>;

// The registrations of one route's binding, in table form.
struct RouteBindingRows {
    QString route;
    std::vector<ServiceRow> rows;
};

// Where the root gets its bindings. The rows name classes of every subsystem, so only the
// composition root can write them; it hands them down when it starts the root. Either function
// may be empty: a route then binds nothing, and the application runs no initial rows.
struct RouteBindingSource {
    // The bindings of the routes, by route name (routes without rows bind nothing).
    std::function<std::vector<RouteBindingRows>()> routes;
    // The root application's own binding, run once when the application object starts.
    std::function<std::vector<ServiceRow>()> initialRows;
};

// A binding that runs the wired rows in order.
RouteBinding bindingFromRows(std::vector<ServiceRow> rows);

} // namespace app::core
