/*
 * Wires the session code into one application instance. installSessionContext has to run first,
 * because the controller and repository factories here take their collaborators from the
 * registered context. The row functions describe lazy bindings; the show functions look a
 * controller up and run its start step. desktopSessionFor fills in the sign-out hooks its caller
 * left empty, then registers the terminal's controller. The context owns or refers to what it
 * hands out, as raw pointers or references, so it has to outlive the objects built from it.
 */
#include "app/session/session_context.h"

#include "app/connections/live_connections.h"
#include "app/connections/server_status_watch.h"
#include "app/session/live_socket_control.h"

#include "app/core/app_instance.h"
#include "app/core/log/dev_log.h"
#include "app/core/net/logo_image_cache.h"
#include "app/core/net/shared_http_client.h"
#include "app/core/registry/service_registry.h"
#include "app/core/root/mobile_home.h"
#include "app/session/account_security_controller.h"
#include "app/session/desktop_session_controller.h"
#include "app/session/desktop_sign_in_controller.h"
#include "app/session/keychain_credential_store.h"
#include "app/session/session_error.h"
#include "app/session/session_log.h"
#include "app/session/session_repositories.h"
#include "app/session/verify_email_controller.h"

#include <QAbstractNetworkCache>
#include <QNetworkAccessManager>
#include <QPointer>

namespace app::session {

using core::RegistrationMode;
using core::ServiceKind;
using core::ServiceRegistry;
using core::ServiceRow;

// Members are initialised in the order the header declares them, not the order written here.
// m_store dereferences m_credentials and m_writeNotice dereferences m_notifier, so both owners
// must stay declared above their users; destruction then runs in reverse and removes the users
// first. `notifier` must not be null.
SessionContext::SessionContext(core::AppInstance& instance, std::shared_ptr<Notifier> notifier,
                               std::unique_ptr<CredentialStore> credentials)
    : m_instance(instance)
    , m_api(instance.http())
    , m_navigator(instance)
    , m_network(instance)
    , m_sockets(
          std::make_unique<session::LiveSocketControl>(connections::liveConnectionsOf(instance)))
    , m_notifier(std::move(notifier))
    , m_credentials(credentials ? std::move(credentials)
                                : std::make_unique<KeychainCredentialStore>())
    , m_store(instance.preferences(), *m_credentials)
    , m_deviceIds(HmacDeviceIdSource::fromConfig(instance.config()))
    , m_writeNotice(instance.preferences(), *m_notifier) {}

SessionContext::~SessionContext() = default;

// Builds a fresh struct on each call, but its pointers lead to the same members each time, so
// controllers share one store, one navigator and one socket control. The struct owns none of them.
SessionServices SessionContext::services() {
    SessionServices s;
    s.api = &m_api;
    s.paths = {m_instance.config().apiPublicPrefix, m_instance.config().apiPrivatePrefix};
    s.network = &m_network;
    s.navigator = &m_navigator;
    s.notifier = m_notifier.get();
    s.store = &m_store;
    s.deviceIds = &m_deviceIds;
    s.sockets = m_sockets.get();
    s.biometrics = &m_biometrics;
    s.clock = &m_instance.clock();
    return s;
}

std::shared_ptr<SessionContext>
installSessionContext(core::AppInstance& instance, std::shared_ptr<Notifier> notifier,
                      std::unique_ptr<CredentialStore> credentials) {
    ServiceRegistry& registry = instance.registry();
    // With a context already registered, the notifier and credentials passed in are dropped and
    // the first ones stay in use.
    if (registry.isRegistered<SessionContext>())
        return registry.find<SessionContext>();
    auto context =
        std::make_shared<SessionContext>(instance, std::move(notifier), std::move(credentials));
    return registry.put<SessionContext>(context, {}, true);
}

namespace {

// The result of find is dereferenced at once, so this may run only after installSessionContext.
// The shared pointer used here ends with the call; the returned pointers rely on the registry's
// own hold on the context.
SessionServices servicesOf(ServiceRegistry& registry) {
    return registry.find<SessionContext>()->services();
}

// Callers name T explicitly, while the factory's type is deduced from the lambda. The name is read
// as Latin-1, so it must not hold other characters.
template <class T, class F>
ServiceRow row(int n, ServiceKind kind, const char* name, RegistrationMode mode, F factory) {
    return core::wiredRow<T>(n, kind, QString::fromLatin1(name), QString(), mode, factory);
}

} // namespace

// The factory builds the controller only when it is run, so making the rows does not yet need a
// registered context.
std::vector<ServiceRow> desktopSignInRows() {
    return {row<DesktopSignInController>(1, ServiceKind::Controller, "DesktopSignInController",
                                         RegistrationMode::Lazy, [](ServiceRegistry& r) {
                                             return std::make_shared<DesktopSignInController>(
                                                 servicesOf(r));
                                         })};
}

std::vector<ServiceRow> accountSecurityRows() {
    return {row<AccountSecurityController>(1, ServiceKind::Controller, "AccountSecurityController",
                                           RegistrationMode::Lazy, [](ServiceRegistry& r) {
                                               return std::make_shared<AccountSecurityController>(
                                                   servicesOf(r),
                                                   AccountSecurityController::Flavour::Desktop);
                                           })};
}

// The flavour is fixed here rather than read from the instance, so these rows suit desktop routes
// only.
std::vector<ServiceRow> verifyEmailRows() {
    return {row<VerifyEmailController>(1, ServiceKind::Controller, "VerifyEmailController",
                                       RegistrationMode::Lazy, [](ServiceRegistry& r) {
                                           return std::make_shared<VerifyEmailController>(
                                               servicesOf(r),
                                               VerifyEmailController::Flavour::Desktop);
                                       })};
}

std::vector<ServiceRow> verifiedRows() {
    return {row<VerifiedController>(1, ServiceKind::Controller, "VerifiedController",
                                    RegistrationMode::Lazy, [](ServiceRegistry& r) {
                                        return std::make_shared<VerifiedController>(servicesOf(r),
                                                                                    true);
                                    })};
}

// The repository keeps a reference to the context's api, not a share in the context. The local
// `context` ends with the factory, so the registry entry is what keeps that reference valid. The
// registered name differs from the C++ type's name, as it does in logoutRepositoryRow.
ServiceRow clientListRepositoryRow(int n) {
    return row<ClientListRepository>(n, ServiceKind::Repository, "ClientListImpl",
                                     RegistrationMode::Lazy, [](ServiceRegistry& r) {
                                         auto context = r.find<SessionContext>();
                                         return std::make_shared<ClientListRepository>(
                                             context->api());
                                     });
}

ServiceRow logoutRepositoryRow(int n) {
    return row<LogoutImpl>(n, ServiceKind::Repository, "LogoutRepository", RegistrationMode::Lazy,
                           [](ServiceRegistry& r) {
                               auto context = r.find<SessionContext>();
                               return std::make_shared<LogoutImpl>(context->api());
                           });
}

// Calls start on each showing, even when the lookup gives a controller that already existed.
// Unlike the other show functions it catches nothing, so an exception from start reaches the
// caller.
std::shared_ptr<DesktopSignInController> showDesktopSignIn(ServiceRegistry& registry,
                                                           const QString& versionText) {
    auto controller = registry.find<DesktopSignInController>();
    controller->start(versionText);
    return controller;
}

std::shared_ptr<AccountSecurityController> showAccountSecurity(ServiceRegistry& registry,
                                                               const QVariant& routeArgument) {
    auto controller = registry.find<AccountSecurityController>();
    std::optional<bool> concurrentMode;
    // Only a real bool counts. A missing argument, or the text "true", leaves the optional empty,
    // whereas toBool alone would turn the first into false and the second into true.
    if (routeArgument.typeId() == QMetaType::Bool)
        concurrentMode = routeArgument.toBool();
    // A load that throws is logged and the controller is still returned, so the screen can open
    // without the loaded data.
    try {
        controller->load(concurrentMode);
    } catch (const std::exception& e) {
        logMessage(QStringLiteral("Account security load: ") + errorText(e));
    }
    return controller;
}

std::shared_ptr<VerifyEmailController> showVerifyEmail(ServiceRegistry& registry,
                                                       const QVariant& routeArgument) {
    auto controller = registry.find<VerifyEmailController>();
    try {
        controller->load();
    } catch (const std::exception& e) {
        logMessage(QStringLiteral("Verify email load: ") + errorText(e));
    }
    // Runs after load, and also when load threw. An argument that has no text form arrives as an
    // empty string.
    controller->start(routeArgument.toString());
    return controller;
}

std::shared_ptr<VerifiedController> showVerified(ServiceRegistry& registry) {
    auto controller = registry.find<VerifiedController>();
    try {
        controller->load();
    } catch (const std::exception& e) {
        logMessage(QStringLiteral("Verified load: ") + errorText(e));
    }
    return controller;
}

std::function<void()> windowImageCacheClearer(core::AppInstance& app) {
    // The hook may be called after the window's objects are gone. QPointer turns null when its
    // object is destroyed, so each half is skipped on its own and the other still runs.
    QPointer<QNetworkAccessManager> network(app.http().networkAccess());
    QPointer<core::AppInstance> instance(&app);
    return [network, instance] {
        // A network manager has no cache until one is set, hence the second test.
        if (network && network->cache())
            network->cache()->clear();
        if (instance)
            core::clearLogoImageCache(*instance);
    };
}

std::shared_ptr<DesktopSessionController> desktopSessionFor(ServiceRegistry& registry,
                                                            SignOutHooks hooks) {
    // Hooks count only on the call that registers the controller. While it stays registered, later
    // calls return it and ignore the `hooks` they pass.
    if (!registry.isRegistered<DesktopSessionController>()) {
        // The controller is made after its hooks, so the server watchers reach it through a
        // pointer filled in once it exists (and cleared when it goes).
        auto target = std::make_shared<QPointer<DesktopSessionController>>();
        // Only unset hooks get a default, so a caller can replace one and keep the others.
        if (!hooks.clearImageCaches)
            hooks.clearImageCaches =
                windowImageCacheClearer(registry.find<SessionContext>()->instance());
        if (!hooks.watchServerStatus) {
            auto context = registry.find<SessionContext>();
            connections::LiveConnections& live =
                connections::liveConnectionsOf(context->instance());
            // A raw pointer into the SessionContext: the local `context` does not keep it alive
            // inside the lambda, so the hook must not run once the context is gone.
            SocketManagerControl* sockets = context->services().sockets;
            // The manager id is read when the condition is called, not when the hook is built, so
            // a manager that appears or goes later is noticed. Zero counts as no manager. The
            // message callback does nothing while `target` is null, as it is until the factory
            // below has run.
            hooks.watchServerStatus = connections::serverStatusHook(
                &live.manager(), [sockets] { return sockets->desktopManagerId() != 0; },
                [target](const QString& message) {
                    if (*target)
                        (*target)->handleSessionLost(message);
                });
        }
        if (!hooks.installAppLifecycleListener) {
            // The log is copied into the hook, so writing a line needs no further lookup of the
            // context. The registry is held by reference and must outlive the hook.
            const core::DevLog log = registry.find<SessionContext>()->instance().log();
            // The events object is looked up when the hook runs. If none is registered then, no
            // listener is installed and nothing is reported.
            hooks.installAppLifecycleListener = [&registry, log] {
                if (auto events = registry.tryFind<core::AppLifecycleEvents>())
                    core::installAppLifecycleListener(*events, [log](const QString& line) {
                        log.write(core::DevLogChannel::developer, line);
                    });
            };
        }
        // The lambda holds copies of the hooks and of the shared `target`. If the registry runs it
        // again, the new controller gets the same hooks and `target` is pointed at it, so the
        // watcher callback follows the newest one.
        registry.lazyPut<DesktopSessionController>([&registry, hooks, target] {
            auto controller =
                std::make_shared<DesktopSessionController>(servicesOf(registry), hooks);
            *target = controller.get();
            return controller;
        });
    }
    // The first lookup after lazyPut runs the factory, which is also what fills `target`.
    return registry.find<DesktopSessionController>();
}

namespace {
// The parameters are taken by value so that they live in the coroutine's frame while the question
// is open. References to the caller's variables could dangle by then.
QCoro::Task<> askThenRun(std::weak_ptr<SessionContext> session, QString title, QString question,
                         std::function<void()> yes) {
    auto s = session.lock();
    if (!s)
        co_return;
    Notifier& notifier = s->notifier();
    s.reset(); // the session may end while the question is open
    const bool agreed = co_await notifier.confirm(std::move(title), std::move(question),
                                                  QStringLiteral("Yes"), QStringLiteral("No"));
    // The session is tested again because it may have ended during the wait. An empty `yes` is
    // skipped, since calling an empty std::function throws.
    if (agreed && !session.expired() && yes)
        yes();
}
} // namespace

void confirmThenRun(std::weak_ptr<SessionContext> session, QString title, QString question,
                    std::function<void()> yes) {
    // A QCoro task starts at once and keeps running when its Task object is dropped, so this
    // returns while the question is still open. The caller gets neither the answer nor an
    // exception thrown by `yes`.
    askThenRun(std::move(session), std::move(title), std::move(question), std::move(yes));
}

} // namespace app::session
