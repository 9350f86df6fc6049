#pragma once

#include "app/core/root/route_bindings.h"

#include <vector>

namespace app::terminal {

// The bindings of all 43 routes, in the order of the route table. Every row of a page-set route
// registers the type it names; a route whose page builds its own services has no rows. Where a
// page-set binding needs a repository or use case that the desktop wiring also registers, both rows
// must use a factory of the same body, so that a key means the same object whoever registered it.
std::vector<core::RouteBindingRows> routeBindingTable();

// The root application's own binding, run once when the application object starts: empty, the
// application instance builds its connectivity service itself.
std::vector<core::ServiceRow> appInitialBindingRows();

// Both of the above, as the root takes them (AppInstance::setRouteBindings before startRoot).
core::RouteBindingSource routeBindings();

} // namespace app::terminal
