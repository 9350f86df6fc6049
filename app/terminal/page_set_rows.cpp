/*
 * Describes two lazily built controllers whose factories pull what they need from the registry's
 * SessionContext at the moment they run. The preferences controller gets the session instance's
 * preferences, the default-account one a set of dependencies with a callback for account codes.
 */
#include "app/terminal/page_set_rows.h"

#include "app/accounts/default_account_controller.h"
#include "app/core/app_instance.h"
#include "app/core/root/preferences_page_controller.h"
#include "app/page_set/page_set_home.h"
#include "app/session/client_list_service.h"
#include "app/session/session_context.h"

namespace app::terminal {

using core::RegistrationMode;
using core::ServiceKind;
using core::ServiceRegistry;

core::ServiceRow preferencesPageRow() {
    return core::wiredRow<core::PreferencesPageController>(
        0, ServiceKind::Controller, QStringLiteral("PreferencesPageController"), QString(),
        RegistrationMode::Lazy, [](ServiceRegistry& r) {
            auto session = r.find<session::SessionContext>();
            return std::make_shared<core::PreferencesPageController>(
                session->instance().preferences());
        });
}

core::ServiceRow defaultAccountRow() {
    return core::wiredRow<accounts::DefaultAccountController>(
        0, ServiceKind::Controller, QStringLiteral("DefaultAccountController"), QString(),
        RegistrationMode::Lazy, [](ServiceRegistry& r) {
            auto session = r.find<session::SessionContext>();
            accounts::DefaultAccountController::Deps deps;
            // These are plain addresses taken from the session and do not keep it alive, so the
            // session has to outlive the controller.
            deps.store = &session->store();
            deps.notifier = &session->notifier();
            // The codes of the signed-in home's account list; none outside a signed-in page set.
            ServiceRegistry* registry = &r;
            // The home is looked up on each call, so the codes follow a sign-in or sign-out that
            // comes after the controller was built. The registry is held by pointer and must
            // outlive the callback.
            deps.accountCodes = [registry] {
                auto home = registry->tryFind<page_set::PageSetHome>();
                return home ? home->clientList().lastReply().codes : QStringList();
            };
            return std::make_shared<accounts::DefaultAccountController>(deps);
        });
}

} // namespace app::terminal
