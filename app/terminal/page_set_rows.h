#pragma once

#include "app/core/registry/service_rows.h"

namespace app::terminal {

// The controller rows of the page set's preferences and default-account routes.
core::ServiceRow preferencesPageRow(); // "/Preferences": "PreferencesPageController"
core::ServiceRow defaultAccountRow();  // "/DefaultAccount": "DefaultAccountController"

} // namespace app::terminal
