#pragma once

#include "app/core/registry/service_rows.h"

#include <optional>

namespace app::terminal {

// The desktop wiring of the repositories of positions, research, cash, risk and the client
// directory (each over the instance's shared HTTP client), and of the password and PIN change
// (over the session's API): the row of `row` of the desktop table when it is one of them (45,
// 46, 48 to 52, 54, 60, 61, 69, 71 to 73, 75, 76), else none.
std::optional<core::ServiceRow> positionServiceRow(int row);

} // namespace app::terminal
