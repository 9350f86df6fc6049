#pragma once

#include "app/core/registry/service_rows.h"

#include <QVariant>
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

// What each page-set session page runs when it is shown: its route's controller, started.
std::shared_ptr<SignInController> showPageSetSignIn(core::ServiceRegistry& registry,
                                                    const QString& installedVersion);
std::shared_ptr<BoundDevicesController> showBoundDevices(core::ServiceRegistry& registry);
std::shared_ptr<AccountSecurityController> showConcurrentDevices(core::ServiceRegistry& registry);
std::shared_ptr<VerifyEmailController> showPageSetVerifyEmail(core::ServiceRegistry& registry,
                                                              const QVariant& routeArgument);
std::shared_ptr<VerifiedController> showVerifiedEmail(core::ServiceRegistry& registry);

} // namespace app::session
