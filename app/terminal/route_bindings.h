#pragma once

#include "app/core/root/route_bindings.h"

#include <vector>

namespace app::terminal {

// The bindings of all 43 routes, in the order of the route table. Every row names a type with
// its registration mode; a row is wired (has a registrar) once its class exists, and the
// subsystem that builds the class wires it at its place. Where a page-set binding needs a
// repository or use case that the desktop wiring also registers, both rows must use a factory of
// the same body, so that a key means the same object whoever registered it.
std::vector<core::RouteBindingRows> routeBindingTable();

// The root application's own binding, run once when the application object starts: the
// connectivity service as a permanent ready instance.
std::vector<core::ServiceRow> appInitialBindingRows();

// Both of the above, as the root takes them (AppInstance::setRouteBindings before startRoot).
core::RouteBindingSource routeBindings();

} // namespace app::terminal
