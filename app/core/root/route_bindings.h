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

// The bindings of all 43 routes, in the order of the route table. Every row names a type with
// its registration mode; a row is wired (has a registrar) once its class exists, and the
// subsystem that builds the class wires it at its place. Where a page-set binding needs a
// repository or use case that the desktop wiring also registers, both rows must use a factory of
// the same body, so that a key means the same object whoever registered it.
std::vector<RouteBindingRows> routeBindingTable();

// The root application's own binding, run once when the application object starts: the
// connectivity service as a permanent ready instance.
std::vector<ServiceRow> appInitialBindingRows();

// A binding that runs the wired rows in order.
RouteBinding bindingFromRows(std::vector<ServiceRow> rows);

} // namespace app::core
