#pragma once

#include "app/core/registry/service_rows.h"

#include <optional>

namespace app::terminal {

// The rows of the desktop table served by the repositories and use cases not wired with their
// subsystem's panels: 3 and 4 (the cap watch), the repositories of rows 37 to 76 that
// positionServiceRow does not give, and the use cases of rows 77 to 121. Every repository is built
// over the window's one shared HTTP client (or the signed-in session's API over it); every use
// case over the one repository it looks up. None for any other row.
std::optional<core::ServiceRow> dataServiceRow(int row);

} // namespace app::terminal
