#pragma once

#include "app/core/registry/service_rows.h"

#include <optional>

namespace app::accounts {

// The desktop wiring of the repositories of positions, research, cash and the client directory
// (each over the instance's shared HTTP client): the row of `row` of the desktop table when it
// is one of them (48, 49, 50, 51, 60, 71, 76), else none.
std::optional<core::ServiceRow> positionServiceRow(int row);

} // namespace app::accounts
