#pragma once

#include "app/core/registry/service_rows.h"
#include "app/session/credential_store.h"
#include "app/session/device_id.h"
#include "app/session/preference_write_notice.h"
#include "app/session/session_adapters.h"
#include "app/session/session_services.h"
#include "app/session/session_store.h"
#include "app/session/sign_out_hooks.h"

#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

namespace app::core {
class AppInstance;
}

namespace app::session {

class AccountSecurityController;
class DesktopSessionController;
class DesktopSignInController;
class VerifiedController;
class VerifyEmailController;

// The session services of one application instance, over its HTTP client, navigator,
// connectivity service, preference store and the platform keyring. Registered in the
// instance's registry as a permanent entry; the session controllers' factories take their
// services from it.
class SessionContext {
public:
    // `credentials` defaults to the platform keyring.
    SessionContext(core::AppInstance& instance, std::shared_ptr<Notifier> notifier,
                   std::unique_ptr<CredentialStore> credentials = nullptr);
    ~SessionContext();

    SessionServices services();
    SessionApi& api() { return m_api; }
    SessionStore& store() { return m_store; }
    Notifier& notifier() { return *m_notifier; }
    core::AppInstance& instance() { return m_instance; }

private:
    core::AppInstance& m_instance;
    HttpSessionApi m_api;
    RootNavigatorAdapter m_navigator;
    ConnectivityNetworkStatus m_network;
    std::unique_ptr<SocketManagerControl> m_sockets;
    std::shared_ptr<Notifier> m_notifier;
    std::unique_ptr<CredentialStore> m_credentials;
    SessionStore m_store;
    HmacDeviceIdSource m_deviceIds;
    BiometricAuthenticator m_biometrics;
    PreferenceWriteNotice m_writeNotice;
};

// Registers the instance's session context unless one is registered; gives the registered one.
std::shared_ptr<SessionContext>
installSessionContext(core::AppInstance& instance, std::shared_ptr<Notifier> notifier,
                      std::unique_ptr<CredentialStore> credentials = nullptr);

// The binding rows of the desktop session routes.
std::vector<core::ServiceRow> desktopSignInRows();   // "/DLogin"
std::vector<core::ServiceRow> accountSecurityRows(); // "/DDeviceBindingConcurrent"
std::vector<core::ServiceRow> verifyEmailRows();     // "/DVerifyEmail"
std::vector<core::ServiceRow> verifiedRows();        // "/DVerified"
// The session rows of the desktop terminal's wiring, by their row numbers there.
core::ServiceRow clientListRepositoryRow(int row); // "ClientListImpl"
core::ServiceRow logoutRepositoryRow(int row);     // "LogoutRepository"

// What each session screen runs when it is shown: the controller of the current route, with its
// start step done. The pages call these; so do tests that drive the screens without widgets.
std::shared_ptr<DesktopSignInController> showDesktopSignIn(core::ServiceRegistry& registry,
                                                           const QString& versionText);
std::shared_ptr<AccountSecurityController> showAccountSecurity(core::ServiceRegistry& registry,
                                                               const QVariant& routeArgument);
std::shared_ptr<VerifyEmailController> showVerifyEmail(core::ServiceRegistry& registry,
                                                       const QVariant& routeArgument);
std::shared_ptr<VerifiedController> showVerified(core::ServiceRegistry& registry);

// The sign-out hook that empties the window's downloaded images: the HTTP client's file cache,
// then the symbol logos kept in memory, so that no user sees the pictures of the one before.
std::function<void()> windowImageCacheClearer(core::AppInstance& app);

// The session side of the desktop terminal ("/DBase"): registered at its first lookup, so it
// belongs to the "/DBase" entry that is current then and ends with it.
std::shared_ptr<DesktopSessionController> desktopSessionFor(core::ServiceRegistry& registry,
                                                            SignOutHooks hooks = {});

// Asks the window's question (Yes / No) and runs `yes` on Yes. Nothing runs when the session
// is gone by the time the user answers.
void confirmThenRun(std::weak_ptr<SessionContext> session, QString title, QString question,
                    std::function<void()> yes);

} // namespace app::session
