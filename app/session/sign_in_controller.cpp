#include "app/session/sign_in_controller.h"

#include "app/session/device_id.h"
#include "app/session/routes.h"
#include "app/session/session_error.h"
#include "app/session/session_log.h"
#include "app/session/session_repositories.h"
#include "app/session/session_store.h"

#include <QPointer>

namespace app::session {
namespace {
// The push service is never set up in this build, so sign-in sends this placeholder.
constexpr auto kNoPushToken = "xyz";
} // namespace

SignInController::SignInController(const SessionServices& services, QObject* parent)
    : QObject(parent)
    , m_s(services)
    , m_flow(services, ToastTone::Accent)
    , m_remember(services.store->readRememberMe())
    , m_fingerprint(services.store->readFingerPrint())
    , m_storedUserId(services.store->readStoredUserId()) {}

QCoro::Task<> SignInController::load() {
    QPointer<SignInController> self(this);
    const SessionServices s = m_s;
    auto password = co_await s.store->readStoredPassword();
    if (!self)
        co_return;
    self->m_storedPassword = password;
    if (m_remember && s.store->credentialStoreSilent())
        s.notifier->showToastDefault(QLatin1String(signInTexts::keyringSilent));
}

void SignInController::setFingerprintEnabled(bool on) {
    m_fingerprint = on;
    m_s.store->saveBoolPreference(QLatin1String(keys::isFingerPrint), on);
    Q_EMIT changed();
}

QCoro::Task<> SignInController::startSignInController(QString installedVersion,
                                                      RequiredVersionCheck check) {
    QPointer<SignInController> self(this);
    try {
        co_await load();
        if (!self)
            co_return;
        m_appVersion = installedVersion;
        if (m_remember && hasStoredCredentials()) {
            userIdInput = *m_storedUserId;
            passwordInput = *m_storedPassword;
        }
        Q_EMIT changed();
        QString required;
        if (check)
            required = co_await check();
        // Unasked, the fingerprint sign-in starts only where it can succeed: with the user's
        // consent (fingerprint on), remembered credentials and a device that checks
        // fingerprints. Anywhere else the page opens quietly; the fingerprint icon still asks.
        if (self && compareVersions(installedVersion, required) >= 0 &&
            self->biometricSignInCanStart())
            co_await self->loginWithBiometrics();
    } catch (const std::exception& e) {
        logMessage(QStringLiteral("onInit Error: ") + errorText(e));
    }
}

bool SignInController::biometricSignInCanStart() const {
    return m_fingerprint && hasStoredCredentials() && m_s.biometrics &&
           m_s.biometrics->canCheckBiometrics();
}

void SignInController::readStoredSession() {
    auto stored = m_s.store->readUserEntity();
    if (!stored)
        return;
    m_devices = m_concurrentSession ? stored->conLogin : stored->bindList;
    m_session = std::move(stored);
    Q_EMIT changed();
}

QCoro::Task<> SignInController::loginWithBiometrics() {
    QPointer<SignInController> self(this);
    const SessionServices s = m_s;
    try {
        if (!m_fingerprint || !m_storedUserId || !m_storedPassword) {
            m_flow.toast(QLatin1String(signInTexts::firstTimeRequired));
            co_return;
        }
        bool ok = false;
        if (s.biometrics && s.biometrics->canCheckBiometrics()) {
            const QString reason = QLatin1String(signInTexts::biometricReason);
            ok = co_await s.biometrics->authenticate(reason);
        }
        if (!self)
            co_return;
        if (ok) {
            const std::optional<QString> id = m_storedUserId;
            const std::optional<QString> password = m_storedPassword;
            co_await self->loginWithCredentials(id, password);
        } else {
            m_flow.toast(QLatin1String(signInTexts::biometricCancelled));
        }
    } catch (const std::exception& e) {
        logMessage(QStringLiteral("Biometric Auth Error: ") + errorText(e));
        s.notifier->showPlainToast(QStringLiteral("Biometric Error: ") + errorText(e));
    }
}

QCoro::Task<> SignInController::loginWithCredentials(std::optional<QString> userId,
                                                     std::optional<QString> password) {
    QPointer<SignInController> self(this);
    const SessionServices s = m_s;
    // The inputs are checked as typed, also when credentials were given.
    if (!m_flow.validateSignInInputs(userIdInput, passwordInput))
        co_return;
    const QString signInId = userId.value_or(userIdInput).toUpper();
    const QString sentPassword = password.value_or(passwordInput);
    const bool remember = m_remember;
    m_deviceId = s.deviceIds->deviceUniqueIdFor(signInId);
    m_pushToken = QLatin1String(kNoPushToken);
    logMessage(QStringLiteral("📱 DeviceID : ") + m_deviceId);
    logMessage(QStringLiteral("🔑 DeviceToken : ") + m_pushToken);
    if (m_pushToken.isEmpty()) {
        m_flow.toast(QLatin1String(signInTexts::deviceTokenError));
        co_return;
    }
    if (m_deviceId.isEmpty()) {
        m_flow.toast(QLatin1String(signInTexts::deviceIdError));
        co_return;
    }
    const QString deviceId = m_deviceId;
    const QString token = m_pushToken;
    s.notifier->showLoadingOverlay();
    try {
        LoginImpl login(*s.api);
        const LoginRequest request{s.paths.authPath(), signInId, sentPassword, token, deviceId};
        const UserEntity entity = co_await login.login(request);
        s.notifier->hideLoadingOverlay();
        if (!entity.success) {
            s.notifier->showPlainToast(QStringLiteral("Login ") + entity.msg);
            co_return;
        }
        // What was sent and accepted is stored, not the inputs' texts (they may differ after a
        // biometric sign-in whose prefilled inputs were edited).
        const SignInFlow flow(s, ToastTone::Accent);
        co_await flow.storeSession(entity, signInId, sentPassword, remember);
        if (self)
            co_await self->routeAfterSignIn(entity, signInId);
    } catch (const std::exception& e) {
        s.notifier->hideLoadingOverlay();
        logMessage(QStringLiteral("Login Error: ") + errorText(e));
        s.notifier->showPlainToast(QStringLiteral("Login ") + errorText(e));
    }
}

void SignInController::goOnWithoutBinding(const UserEntity& entity) {
    Navigator* nav = m_s.navigator;
    if (!entity.maxConLogin) {
        nav->offAllNamed(QLatin1String(routes::base));
        return;
    }
    // Too many sessions: while the sign-in page is still shown, the devices holding one are
    // listed in a sheet over it, read from the record just stored.
    if (nav->currentRouteName() != QLatin1String(routes::login)) {
        nav->offAllNamed(QLatin1String(routes::deviceConcurrent));
        return;
    }
    m_concurrentSession = true;
    readStoredSession();
    Q_EMIT concurrentDevicesAsked();
}

QCoro::Task<> SignInController::routeAfterSignIn(UserEntity entity, QString signInId) {
    Navigator* nav = m_s.navigator;
    if (entity.deviceBinded) {
        goOnWithoutBinding(entity);
        co_return;
    }
    if (nav->currentRouteName() != QLatin1String(routes::login))
        co_return;
    const QString title = QLatin1String(signInTexts::bindTitle);
    const QString question = QLatin1String(signInTexts::bindQuestion);
    const QString yes = QStringLiteral("Yes"), no = QStringLiteral("No");
    const bool bind = co_await m_s.notifier->confirm(title, question, yes, no);
    if (bind) {
        if (entity.bindList.isEmpty())
            nav->offAllNamed(QLatin1String(routes::verifyEmail), signInId);
        else
            nav->offAllNamed(QLatin1String(routes::deviceBinding));
    } else {
        goOnWithoutBinding(entity);
    }
}

} // namespace app::session
