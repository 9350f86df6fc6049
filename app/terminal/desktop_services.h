#pragma once

#include "app/core/registry/service_rows.h"

#include <vector>

namespace app::terminal {

// The dependencies step of the desktop terminal route "/DBase": 121 rows in their order, 120
// effective registrations (one row repeats ProfileRepositoryImpl). Only the socket manager row
// builds anything when the step runs; everything else is a factory built at first lookup.
std::vector<core::ServiceRow> desktopServiceRows();

// Runs the wired rows of `rows` (the desktop table by default) in order.
void registerDesktopServices(core::ServiceRegistry& registry);
void registerDesktopServices(core::ServiceRegistry& registry,
                             const std::vector<core::ServiceRow>& rows);

} // namespace app::terminal
