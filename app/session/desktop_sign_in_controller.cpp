#include "app/session/desktop_sign_in_controller.h"

#include "app/session/app_version.h"
#include "app/session/device_id.h"
#include "app/session/forgot_password.h"
#include "app/session/routes.h"
#include "app/session/session_error.h"
#include "app/session/session_log.h"
#include "app/session/session_repositories.h"
#include "app/session/session_store.h"
#include "engine/api/clock.h"

#include <QPointer>

namespace app::session {
namespace {
constexpr auto kDesktopPlayerId = "DeviceTokenEmpty";
constexpr int kFocusAfterFlipMs = 700;
} // namespace

DesktopSignInController::DesktopSignInController(const SessionServices& services, QObject* parent)
    : QObject(parent)
    , m_s(services)
    , m_flow(services, ToastTone::Default)
    , m_remember(services.store->readRememberMe())
    , m_accountLabels{QStringLiteral("Digital Account"), QStringLiteral("Asaan Account")}
    , m_accountImages{QStringLiteral("assets/images/digital_account_opening_icon.png"),
                      QStringLiteral("assets/images/asaan_connect_icon.png")} {}

QCoro::Task<> DesktopSignInController::start(QString versionText) {
    QPointer<DesktopSignInController> self(this);
    try {
        m_versionText = versionText;
        Q_EMIT changed();
        const SessionServices s = m_s;
        if (m_remember) {
            const auto userId = m_s.store->readStoredUserId();
            const auto password = co_await m_s.store->readStoredPassword();
            if (!self)
                co_return;
            if (s.store->credentialStoreSilent())
                s.notifier->showToastDefault(QLatin1String(signInTexts::keyringSilent));
            if (userId && password && !userId->isEmpty() && !password->isEmpty()) {
                m_userId = *userId;
                m_rememberedUserId = *userId;
                m_password = *password;
                m_passwordRemembered = true;
                m_passwordObscured = true;
                Q_EMIT changed();
            }
        }
        // The version check keeps its own copy of the services: the page may close meanwhile.
        auto check = recordAppVersion(s);
        co_await std::move(check);
    } catch (const std::exception& e) {
        logMessage(QStringLiteral("Error getting package version: ") + errorText(e));
    }
}

void DesktopSignInController::setUserIdText(const QString& text) {
    m_userId = text;
    // The remembered password belongs to the remembered user: once the Login ID names someone
    // else it is dropped, so it is never sent with another user's sign-in.
    if (m_passwordRemembered &&
        text.trimmed().compare(m_rememberedUserId.trimmed(), Qt::CaseInsensitive) != 0) {
        m_password.clear();
        m_passwordRemembered = false;
        Q_EMIT changed();
    }
}

QString DesktopSignInController::editPasswordText(const QString& newText) {
    if (m_passwordRemembered && newText != m_password) {
        // Keep only the characters typed now: what lies between the unchanged head and tail.
        const QString& old = m_password;
        qsizetype head = 0;
        while (head < old.size() && head < newText.size() && old[head] == newText[head])
            ++head;
        qsizetype tail = 0;
        while (tail < old.size() - head && tail < newText.size() - head &&
               old[old.size() - 1 - tail] == newText[newText.size() - 1 - tail])
            ++tail;
        m_password = newText.mid(head, newText.size() - head - tail);
        m_passwordRemembered = false;
        Q_EMIT changed();
        return m_password;
    }
    m_password = newText;
    return m_password;
}

void DesktopSignInController::setForgotUserIdText(const QString& text) {
    m_forgotUserId = text;
}

void DesktopSignInController::setEmailText(const QString& text) {
    m_email = text;
    const QString error = emailCheckText(text);
    if (error != m_emailError) {
        m_emailError = error;
        Q_EMIT changed();
    }
}

void DesktopSignInController::toggleRemember() {
    m_remember = !m_remember;
    Q_EMIT changed();
}

void DesktopSignInController::togglePasswordObscured() {
    if (m_passwordRemembered) {
        m_passwordObscured = true;
        return;
    }
    m_passwordObscured = !m_passwordObscured;
    Q_EMIT changed();
}

void DesktopSignInController::toggleAccountPanel() {
    m_accountPanelShown = !m_accountPanelShown;
    Q_EMIT changed();
}

void DesktopSignInController::toggleForgotPasswordCard() {
    m_accountPanelShown = false;
    Q_EMIT flipRequested(!m_forgotSideShown);
    m_forgotSideShown = !m_forgotSideShown;
    Q_EMIT changed();
    const Field target = m_forgotSideShown ? Field::ForgotUserId : Field::UserId;
    m_s.clock->singleShot(kFocusAfterFlipMs, this,
                          [this, target] { Q_EMIT focusRequested(target); });
}

QCoro::Task<> DesktopSignInController::loginDesktop() {
    QPointer<DesktopSignInController> self(this);
    const SessionServices s = m_s;
    if (m_signingIn)
        co_return;
    if (!m_flow.validateSignInInputs(m_userId, m_password))
        co_return;
    const QString signInId = m_userId.toUpper();
    const QString password = m_password;
    const bool remember = m_remember;
    const QString deviceId = s.deviceIds->deviceUniqueIdFor(signInId);
    logMessage(QStringLiteral("📱 DeviceID : ") + deviceId);
    logMessage(QStringLiteral("🔑 DeviceToken : ") + QLatin1String(kDesktopPlayerId));
    if (deviceId.isEmpty()) {
        s.notifier->showToastDefault(QLatin1String(signInTexts::deviceIdError));
        co_return;
    }
    m_signingIn = true;
    s.notifier->showLoadingOverlay();
    try {
        LoginImpl login(*s.api);
        const LoginRequest request{s.paths.authPath(), signInId, password,
                                   QLatin1String(kDesktopPlayerId), deviceId};
        const UserEntity entity = co_await login.login(request);
        s.notifier->hideLoadingOverlay();
        if (!entity.success) {
            s.notifier->showToastDefault(QStringLiteral("Login : ") + entity.msg);
        } else {
            const SignInFlow flow(s, ToastTone::Default);
            co_await flow.storeSession(entity, signInId, password, remember);
            if (self)
                co_await self->routeAfterSignIn(entity, signInId);
        }
    } catch (const std::exception& e) {
        logMessage(QStringLiteral("Login catch ") + errorText(e));
        s.notifier->showToastDefault(QStringLiteral("Login ") + errorText(e));
    }
    s.notifier->hideLoadingOverlay();
    if (self)
        self->m_signingIn = false;
}

QCoro::Task<> DesktopSignInController::routeAfterSignIn(UserEntity entity, QString signInId) {
    Navigator* nav = m_s.navigator;
    if (entity.deviceBinded) {
        if (entity.maxConLogin)
            nav->offAllNamed(QLatin1String(routes::dDeviceBindingConcurrent), true);
        else
            nav->offAllNamed(QLatin1String(routes::dBase));
        co_return;
    }
    // The question needs the sign-in window; when it has gone the session stays stored only.
    if (nav->currentRouteName() != QLatin1String(routes::dLogin))
        co_return;
    const QString title = QLatin1String(signInTexts::bindTitle);
    const QString question = QLatin1String(signInTexts::bindQuestion);
    const QString yes = QStringLiteral("Yes"), no = QStringLiteral("No");
    const bool bind = co_await m_s.notifier->confirm(title, question, yes, no);
    if (bind) {
        if (entity.bindList.isEmpty())
            nav->offAllNamed(QLatin1String(routes::dVerifyEmail), signInId);
        else
            nav->offAllNamed(QLatin1String(routes::dDeviceBindingConcurrent), false);
    } else if (entity.maxConLogin) {
        nav->offAllNamed(QLatin1String(routes::dDeviceBindingConcurrent), true);
    } else {
        nav->offAllNamed(QLatin1String(routes::dBase));
    }
}

QCoro::Task<> DesktopSignInController::requestPasswordReset() {
    QPointer<DesktopSignInController> self(this);
    const SessionServices s = m_s;
    if (!s.network->isNetworkAvailable())
        co_return;
    if (m_forgotUserId.isEmpty() || m_email.isEmpty()) {
        s.notifier->showToastDefault(QLatin1String(forgotTexts::required));
        co_return;
    }
    setEmailText(m_email);
    if (!m_emailError.isEmpty())
        co_return;
    const QString userId = m_forgotUserId;
    const QString email = m_email;
    s.notifier->showLoadingOverlay();
    try {
        ForgotPasswordImpl repo(*s.api);
        const QString path = s.paths.pub(QStringLiteral("/auth/forgot-password"));
        const ServerReply reply = co_await repo.requestReset(path, userId, email);
        s.notifier->hideLoadingOverlay();
        if (reply.success)
            s.notifier->showToastDefault(reply.msg);
        else
            s.notifier->showToastDefault(QStringLiteral("Forgot API Message: ") + reply.msg);
    } catch (const std::exception& e) {
        s.notifier->hideLoadingOverlay();
        logMessage(QStringLiteral("Forgot catch ") + errorText(e));
        s.notifier->showToastDefault(QStringLiteral("Forgot API Field"));
    }
    if (self) {
        self->m_forgotUserId.clear();
        self->m_email.clear();
        self->m_emailError.clear();
        Q_EMIT self->changed();
    }
}

} // namespace app::session
