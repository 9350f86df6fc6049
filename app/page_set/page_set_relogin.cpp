#include "app/page_set/page_set_relogin.h"

#include "app/core/app_instance.h"
#include "app/core/net/shared_http_client.h"
#include "app/core/net/silent_relogin.h"
#include "app/core/registry/service_registry.h"
#include "app/page_set/page_set_home.h"
#include "app/session/relogin_ports.h"
#include "app/session/session_context.h"

namespace app::page_set {

namespace {

// The re-login with the ports it reads and signs in through; they live as long as it does.
struct PageSetRelogin {
    std::shared_ptr<session::SessionContext> session;
    session::StoredCredentialReader credentials;
    session::LoginSignInPort signIn;
    core::SilentRelogin relogin;

    PageSetRelogin(core::AppInstance& app, std::shared_ptr<session::SessionContext> s)
        : session(std::move(s))
        , credentials(session->store())
        , signIn(session->api())
        , relogin(credentials, signIn, app.preferences(), app.log(),
                  {session->services().paths.authPath(), app.config().deviceIdentityKey}) {}
};

} // namespace

void installPageSetRelogin(core::AppInstance& app,
                           std::shared_ptr<session::SessionContext> session) {
    core::ServiceRegistry& registry = app.registry();
    if (registry.isRegistered<PageSetRelogin>())
        return;
    auto relogin = std::make_shared<PageSetRelogin>(app, std::move(session));
    registry.put<PageSetRelogin>(relogin, {}, true);
    core::AppInstance* instance = &app;
    core::connectForbiddenToRelogin(app.http(), relogin->relogin, [instance] {
        const auto home = instance->registry().tryFind<PageSetHome>();
        return home ? core::ReloginHomeRef{home.get(), home.get()} : core::ReloginHomeRef{};
    });
}

} // namespace app::page_set
