/*
 * Fills in the functions and services that the password and PIN changes run on, taken from the
 * signed-in session and from the app's registry and preferences. The two change requests are bound
 * to their use cases while the set is being built. The follow-up steps look up the session, the
 * remembered PIN and the user id only when they run, so they see the state of that moment. A step
 * whose target has gone by then does nothing or returns false.
 */
#include "app/services/credential_change_wiring.h"

#include "app/core/app_instance.h"
#include "app/core/registry/service_registry.h"
#include "app/orders/remembered_pin.h"
#include "app/services/use_cases.h"
#include "app/services/window_use_case.h"
#include "app/session/session_context.h"
#include "app/session/session_store.h"
#include "engine/api/preference_store.h"

namespace app::services {

// The context is dereferenced at once, so a non-null one is required; the result keeps no strong
// pointer to it from here.
session::CredentialChangeDeps credentialChangeDeps(core::AppInstance& app,
                                                   std::shared_ptr<session::SessionContext> ctx) {
    session::SessionServices s = ctx->services();
    session::CredentialChangeDeps d;
    d.api = s.api;
    d.paths = s.paths;
    d.network = s.network;
    d.notifier = s.notifier;
    // The two changes through the window's use cases, in the dialogs' order.
    core::ServiceRegistry& registry = app.registry();
    // Looked up now, not when a dialog calls, so both requests are bound to the API the session
    // has at this point.
    d.changePassword = core::callOf(sessionUseCase<ChangePasswordUseCase>(registry, ctx->api()));
    d.changePin = core::callOf(sessionUseCase<ChangePinUseCase>(registry, ctx->api()));
    // A strong pointer in the closure below would keep the session context alive for as long as
    // the dependencies are held, even past sign-out.
    std::weak_ptr<session::SessionContext> weak = ctx;
    // The lock goes into a local of the coroutine, which holds the context through the wait for
    // the store. The password is taken by value for the same reason: the caller's string may be
    // gone when the coroutine resumes. A session that has already ended gives false, the same
    // answer as a save that failed.
    d.saveStoredPassword = [weak](QString password) -> QCoro::Task<bool> {
        auto c = weak.lock();
        if (!c)
            co_return false;
        auto save = c->store().saveStoredPassword(password);
        const bool saved = co_await std::move(save);
        co_return saved;
    };
    core::ServiceRegistry* reg = &app.registry();
    const engine::PreferenceStore* prefs = &app.preferences();
    // The remembered PIN is searched for at each call, because it may be registered or dropped
    // after this set was built. Without one there is nothing to replace.
    d.replaceRememberedPin = [reg, prefs](const QString& pin) {
        auto remembered = reg->tryFind<app::orders::RememberedPin>();
        if (!remembered)
            return;
        // Read at the time of the change, so the PIN is looked up under the user id stored then; a
        // missing preference becomes an empty id.
        const QString user =
            prefs->getString(QLatin1String(session::keys::userId)).value_or(QString());
        // Only a PIN the user asked to remember is replaced.
        app::orders::RememberedPin* held = remembered.get();
        // The write happens inside the read's callback because it depends on the answer: no value
        // or an empty string leaves the store as it is, and a kept PIN is overwritten with the new
        // one.
        held->readRememberedPin(user, held, [held, pin](const std::optional<QString>& now) {
            if (now && !now->isEmpty())
                held->rememberPinForCurrentUser(pin);
        });
    };
    return d;
}

} // namespace app::services
