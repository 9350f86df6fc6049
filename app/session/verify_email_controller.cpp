#include "app/session/verify_email_controller.h"

#include "app/session/device_id.h"
#include "app/session/routes.h"
#include "app/session/session_error.h"
#include "app/session/session_log.h"
#include "app/session/session_ports.h"
#include "app/session/session_repositories.h"
#include "app/session/session_store.h"

#include <QPointer>

namespace app::session {

VerifyEmailController::VerifyEmailController(const SessionServices& services, Flavour flavour,
                                             QObject* parent)
    : QObject(parent)
    , m_s(services)
    , m_flavour(flavour)
    , m_countdownTimer(*services.clock, this)
    , m_poll(*services.clock, this) {}

VerifyEmailController::~VerifyEmailController() {
    close();
}

void VerifyEmailController::load() {
    if (const auto stored = m_s.store->readUserEntity())
        m_record = *stored;
}

void VerifyEmailController::close() {
    m_closed = true;
    m_countdownTimer.stop();
    m_poll.stop();
}

bool VerifyEmailController::canResend() const {
    return m_flavour == Flavour::Desktop ? m_countdown < 1 : !timerRunning();
}

QString VerifyEmailController::countdownText() const {
    if (m_countdown < 1)
        return {};
    return QStringLiteral("0:") + QStringLiteral("%1").arg(m_countdown, 2, 10, QLatin1Char('0'));
}

QCoro::Task<> VerifyEmailController::start(QString routeUserId) {
    m_closed = false;
    m_deviceId = m_s.deviceIds->deviceUniqueIdFor(routeUserId);
    startCountdown();
    co_await send();
}

void VerifyEmailController::startCountdown() {
    m_countdown = kCountdownStart;
    Q_EMIT countdownChanged(m_countdown);
    m_countdownTimer.start(kCountdownTickMs, [this] {
        if (m_countdown > 0)
            --m_countdown;
        else
            m_countdownTimer.stop();
        Q_EMIT countdownChanged(m_countdown);
        if (m_flavour == Flavour::PageSet) {
            Q_EMIT updateRequested(QStringLiteral("ChangeTimerCounter"));
            Q_EMIT updateRequested(QStringLiteral("VerifyEmailPageChangeButton"));
        }
    });
}

QCoro::Task<> VerifyEmailController::resend() {
    if (!canResend() || m_closed)
        co_return;
    startCountdown();
    co_await send();
}

QCoro::Task<> VerifyEmailController::send() {
    QPointer<VerifyEmailController> self(this);
    const SessionServices s = m_s;
    const bool desktop = m_flavour == Flavour::Desktop;
    try {
        const QString path = s.paths.pub(QStringLiteral("/auth/device-bind-email"));
        const QString userId = s.store->currentUserIdText();
        const QString deviceId = m_deviceId;
        VerifyEmailImpl repo(*s.api);
        const ServerReply reply = co_await repo.send(path, userId, deviceId);
        if (!self || self->m_closed)
            co_return;
        if (reply.success) {
            co_await self->startPolling();
            co_return;
        }
        close();
        const QString msg = reply.msg;
        if (desktop) {
            co_await s.notifier->inform(QStringLiteral("Error"), msg, QStringLiteral("Ok"));
        } else {
            co_await s.notifier->showErrorCard(msg);
            s.notifier->hideLoadingOverlay();
        }
        s.navigator->offAllNamed(QLatin1String(desktop ? routes::dLogin : routes::login));
    } catch (const std::exception& e) {
        if (desktop) {
            logMessage(QStringLiteral("verify email catch") + errorText(e));
            s.notifier->showToastDefault(QStringLiteral("Verify Email API Field"));
        } else {
            logMessage(QStringLiteral("Verify Email ") + errorText(e));
            s.notifier->showPlainToast(QStringLiteral("Verify Email ") + errorText(e));
        }
    }
}

QCoro::Task<> VerifyEmailController::startPolling() {
    QPointer<VerifyEmailController> self(this);
    const SessionServices s = m_s;
    try {
        // One poll at a time: a resend replaces the running one.
        m_poll.stop();
        const QString from = s.paths.authPath();
        const QString path = s.paths.priv(QStringLiteral("/auth/binding-status"));
        co_await s.api->copyCookiesToPath(from, path);
        if (!self || self->m_closed)
            co_return;
        m_poll.start(kPollMs, [self] {
            if (self)
                self->pollOnce();
        });
    } catch (const std::exception& e) {
        if (m_flavour == Flavour::Desktop) {
            logMessage(QStringLiteral("binding status catch ") + errorText(e));
            s.notifier->showToastDefault(QStringLiteral("Verify Email API Field"));
        } else {
            logMessage(QStringLiteral("Binding Status  ") + errorText(e));
            s.notifier->showPlainToast(QStringLiteral("Binding Status ") + errorText(e));
        }
    }
}

QCoro::Task<> VerifyEmailController::pollOnce() {
    QPointer<VerifyEmailController> self(this);
    const SessionServices s = m_s;
    // Without a connection, or while the last answer is still out, wait for the next tick.
    if (m_pollInFlight || !s.network->isNetworkAvailable())
        co_return;
    m_pollInFlight = true;
    try {
        const QString path = s.paths.priv(QStringLiteral("/auth/binding-status"));
        const QString deviceId = m_deviceId;
        DeviceBindingStatusRepository repo(*s.api);
        const BindingStatusReply reply = co_await repo.status(path, deviceId);
        if (!self || self->m_closed)
            co_return;
        m_pollInFlight = false;
        if (!reply.success)
            co_return;
        m_record.deviceBinded = reply.status;
        if (reply.status) {
            m_poll.stop();
            m_countdownTimer.stop();
            s.store->saveUserEntity(m_record);
            s.navigator->offAllNamed(QLatin1String(
                m_flavour == Flavour::Desktop ? routes::dVerified : routes::verifiedEmail));
        }
    } catch (const std::exception& e) {
        // A failed status answer is ignored until the next tick.
        logMessage(QStringLiteral("binding status ") + errorText(e));
        if (self)
            self->m_pollInFlight = false;
    }
}

void VerifiedController::load() {
    if (const auto stored = m_s.store->readUserEntity())
        m_record = *stored;
}

void VerifiedController::continueToNext() {
    if (m_desktop) {
        if (m_record.maxConLogin)
            m_s.navigator->offAllNamed(QLatin1String(routes::dDeviceBindingConcurrent), true);
        else
            m_s.navigator->offAllNamed(QLatin1String(routes::dBase));
    } else {
        m_s.navigator->offAllNamed(
            QLatin1String(m_record.maxConLogin ? routes::deviceConcurrent : routes::base));
    }
}

} // namespace app::session
