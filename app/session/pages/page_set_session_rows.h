#pragma once

#include "app/core/registry/service_rows.h"

#include <QVariant>
#include <functional>
#include <memory>

namespace app::session {

class AccountSecurityController;
class BoundDevicesController;
class ForgotPasswordPageController;
class SignInController;
class VerifiedController;
class VerifyEmailController;

// The controller rows of the page set's session routes, under the names their bindings give
// them. Each controller is built over the instance's session services.
core::ServiceRow pageSetSignInRow();      // "/Login": "SignInPageController", re-create
core::ServiceRow forgetPasswordRow();     // "/ForgetPassword": "ForgetPasswordController"
core::ServiceRow boundDevicesRow();       // "/DeviceBinding": "DeviceBindingController"
core::ServiceRow concurrentDevicesRow();  // "/DeviceConcurrent": "DeviceConcurrentController"
core::ServiceRow pageSetVerifyEmailRow(); // "/VerifyEmail": "VerifyEmailController"
core::ServiceRow verifiedEmailRow();      // "/VerifiedEmail": "VerifiedEmailController"

// Offers the update: the server's version, the installed one.
using UpdateOffer = std::function<void(const QString& server, const QString& installed)>;

// What each page-set session page runs when it is shown: its route's controller, started. The
// sign-in start awaits the app-version check, which offers the update through `offer`; a truth
// value as the route's argument sets its concurrent-session flag before the stored session is read.
std::shared_ptr<SignInController> showPageSetSignIn(core::ServiceRegistry& registry,
                                                    const QString& installedVersion,
                                                    UpdateOffer offer,
                                                    const QVariant& routeArgument = {});
std::shared_ptr<BoundDevicesController> showBoundDevices(core::ServiceRegistry& registry);
std::shared_ptr<AccountSecurityController> showConcurrentDevices(core::ServiceRegistry& registry);
std::shared_ptr<VerifyEmailController> showPageSetVerifyEmail(core::ServiceRegistry& registry,
                                                              const QVariant& routeArgument);
std::shared_ptr<VerifiedController> showVerifiedEmail(core::ServiceRegistry& registry);

} // namespace app::session
