#pragma once

#include "app/services/use_cases.h"

#include <memory>

namespace app::core {
class AppInstance;
class ServiceRegistry;
} // namespace app::core
namespace app::session {
struct SignOutHooks;
}

// The loads over the signed-in session's API that screens of both sets share: the client list
// and the sign-out request, through the window's use cases.
namespace app::services {

// The window's client list use case: the registered one, or one over the session's API kept
// for the current route; none without a signed-in session.
std::shared_ptr<ClientListUseCase> clientListUseCaseOf(core::AppInstance& app);

// `hooks` with the sign-out request through the window's logout use case (left as it is
// without a signed-in session).
void useLogoutUseCase(core::ServiceRegistry& registry, session::SignOutHooks& hooks);

// Makes the desktop session of the signed-in page with its sign-out through the use case,
// before anything else asks for it; nothing without a signed-in session.
void registerDesktopSignOut(core::ServiceRegistry& registry);

} // namespace app::services
