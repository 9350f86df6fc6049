/*
 * Describes the page set's session controllers to the service registry and starts them when their
 * page is shown. The row functions say how a controller is built; the show functions look up the
 * same type with find and run its start steps, so a row has to be registered before its page is
 * shown. The services come from the registry's SessionContext, which must be there as well. A
 * stored record that fails to load is logged and not passed on, so the page still gets its
 * controller.
 */
#include "app/session/pages/page_set_session_rows.h"

#include "app/session/account_security_controller.h"
#include "app/session/app_version.h"
#include "app/session/forgot_password.h"
#include "app/session/session_context.h"
#include "app/session/session_error.h"
#include "app/session/session_log.h"
#include "app/session/sign_in_controller.h"
#include "app/session/verify_email_controller.h"

namespace app::session {

using core::RegistrationMode;
using core::ServiceKind;
using core::ServiceRegistry;

namespace {

// Needs a registered SessionContext, as the result of find is used directly. Returns by value, so
// callers hold their own SessionServices object.
SessionServices servicesIn(ServiceRegistry& registry) {
    return registry.find<SessionContext>()->services();
}

// The services are looked up inside the factory, when it is run with the registry, and not when
// the row is made. A row can therefore be created before the SessionContext is registered. T has
// to be named by the caller; Make is deduced from the lambda.
template <class T, class Make>
core::ServiceRow controllerRow(const char* name, RegistrationMode mode, Make make) {
    return core::wiredRow<T>(0, ServiceKind::Controller, QString::fromLatin1(name), QString(), mode,
                             [make](ServiceRegistry& r) { return make(servicesIn(r)); });
}

// A stored record that cannot be read leaves the page empty; the user can still go on.
template <class C> void loadLogged(C& controller, const char* what) {
    // Fits controllers whose load() can be called without an argument. Only exceptions derived
    // from std::exception are held back; others reach the caller. The log line starts with `what`:
    // "Verified" gives "Verified load: " and the error text.
    try {
        controller.load();
    } catch (const std::exception& e) {
        logMessage(QString::fromLatin1(what) + QStringLiteral(" load: ") + errorText(e));
    }
}

} // namespace

core::ServiceRow pageSetSignInRow() {
    return controllerRow<SignInController>(
        "SignInPageController", RegistrationMode::Recreate,
        [](const SessionServices& s) { return std::make_shared<SignInController>(s); });
}

core::ServiceRow forgetPasswordRow() {
    return controllerRow<ForgotPasswordPageController>(
        "ForgetPasswordController", RegistrationMode::Lazy,
        [](const SessionServices& s) { return std::make_shared<ForgotPasswordPageController>(s); });
}

core::ServiceRow boundDevicesRow() {
    return controllerRow<BoundDevicesController>(
        "DeviceBindingController", RegistrationMode::Lazy,
        [](const SessionServices& s) { return std::make_shared<BoundDevicesController>(s); });
}

// The flavour is fixed at construction, so whoever finds this controller in the registry gets the
// page-set concurrent one without having to choose it.
core::ServiceRow concurrentDevicesRow() {
    return controllerRow<AccountSecurityController>(
        "DeviceConcurrentController", RegistrationMode::Lazy, [](const SessionServices& s) {
            return std::make_shared<AccountSecurityController>(
                s, AccountSecurityController::Flavour::PageSetConcurrent);
        });
}

core::ServiceRow pageSetVerifyEmailRow() {
    return controllerRow<VerifyEmailController>("VerifyEmailController", RegistrationMode::Lazy,
                                                [](const SessionServices& s) {
                                                    return std::make_shared<VerifyEmailController>(
                                                        s, VerifyEmailController::Flavour::PageSet);
                                                });
}

core::ServiceRow verifiedEmailRow() {
    return controllerRow<VerifiedController>(
        "VerifiedEmailController", RegistrationMode::Lazy,
        [](const SessionServices& s) { return std::make_shared<VerifiedController>(s, false); });
}

std::shared_ptr<SignInController> showPageSetSignIn(ServiceRegistry& registry,
                                                    const QString& installedVersion,
                                                    UpdateOffer offer,
                                                    const QVariant& routeArgument) {
    auto controller = registry.find<SignInController>();
    // Only a real bool is taken. A missing argument, or a text such as "true", leaves the
    // controller's flag as it is; calling toBool() without this test would turn a missing argument
    // into false and overwrite the flag.
    if (routeArgument.typeId() == QMetaType::Bool)
        controller->setConcurrentSession(routeArgument.toBool());
    // The check holds its own copy of the services: the page may leave while it waits.
    controller->startSignInController(
        installedVersion,
        [services = servicesIn(registry), installedVersion, offer = std::move(offer)] {
            // The lambda is not mutable, so offer is const here and stays in the closure for a
            // further call.
            return checkAppVersionOnStart(services, installedVersion, offer);
        });
    // An unreadable stored session does not keep the sign-in page from opening: the error is
    // logged and the controller is returned, with the version check already handed to it.
    try {
        controller->readStoredSession();
    } catch (const std::exception& e) {
        logMessage(QStringLiteral("Sign-in session read: ") + errorText(e));
    }
    return controller;
}

std::shared_ptr<BoundDevicesController> showBoundDevices(ServiceRegistry& registry) {
    auto controller = registry.find<BoundDevicesController>();
    loadLogged(*controller, "Binded devices");
    return controller;
}

std::shared_ptr<AccountSecurityController> showConcurrentDevices(ServiceRegistry& registry) {
    auto controller = registry.find<AccountSecurityController>();
    // Handles the exception itself because load takes an argument here, while loadLogged calls it
    // with none.
    try {
        controller->load(true);
    } catch (const std::exception& e) {
        logMessage(QStringLiteral("Concurrent devices load: ") + errorText(e));
    }
    return controller;
}

std::shared_ptr<VerifyEmailController> showPageSetVerifyEmail(ServiceRegistry& registry,
                                                              const QVariant& routeArgument) {
    auto controller = registry.find<VerifyEmailController>();
    // The record is loaded before start runs. A failed load does not skip start, since loadLogged
    // then returns normally; a missing route argument reaches start as an empty string.
    loadLogged(*controller, "Verify email");
    controller->start(routeArgument.toString());
    return controller;
}

std::shared_ptr<VerifiedController> showVerifiedEmail(ServiceRegistry& registry) {
    auto controller = registry.find<VerifiedController>();
    loadLogged(*controller, "Verified");
    return controller;
}

} // namespace app::session
