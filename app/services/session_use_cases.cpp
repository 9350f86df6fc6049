/*
 * Connects the signed-in session's API to the window's client list and logout use cases. Each
 * function first looks for the session context in the registry and does nothing, or returns null,
 * without one. Registering the desktop session builds on the logout function, which fills in the
 * hooks before they are handed over.
 */
#include "app/services/session_use_cases.h"

#include "app/core/app_instance.h"
#include "app/core/registry/service_registry.h"
#include "app/services/window_use_case.h"
#include "app/session/desktop_session_controller.h"
#include "app/session/session_context.h"
#include "app/session/sign_out_hooks.h"

namespace app::services {

// Callers must check the result, since null is the answer when nobody is signed in.
std::shared_ptr<ClientListUseCase> clientListUseCaseOf(core::AppInstance& app) {
    core::ServiceRegistry& reg = app.registry();
    auto session = reg.tryFind<session::SessionContext>();
    if (!session)
        return nullptr;
    return sessionUseCase<ClientListUseCase>(reg, session->api());
}

// Only the logout hook is replaced; the others keep what the caller put there.
void useLogoutUseCase(core::ServiceRegistry& registry, session::SignOutHooks& hooks) {
    auto session = registry.tryFind<session::SessionContext>();
    if (!session)
        return;
    hooks.logout = core::callOf(sessionUseCase<LogoutUseCase>(registry, session->api()));
}

void registerDesktopSignOut(core::ServiceRegistry& registry) {
    // The second test makes repeated calls harmless: a desktop session that already exists keeps
    // the hooks it was made with.
    if (!registry.isRegistered<session::SessionContext>() ||
        registry.isRegistered<session::DesktopSessionController>())
        return;
    session::SignOutHooks hooks;
    // This has to come before the next call, because the hooks are moved into the desktop session
    // and a later change to the local copy would not reach it.
    useLogoutUseCase(registry, hooks);
    session::desktopSessionFor(registry, std::move(hooks));
}

} // namespace app::services
