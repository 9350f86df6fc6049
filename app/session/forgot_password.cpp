#include "app/session/forgot_password.h"

#include "app/session/session_error.h"
#include "app/session/session_log.h"
#include "app/session/session_ports.h"

#include <QPointer>
#include <QRegularExpression>

namespace app::session {

bool isValidEmailText(const QString& text) {
    if (text.isEmpty())
        return true;
    static const QRegularExpression pattern(
        QStringLiteral("^[\\w\\-.]+@([\\w\\-]+\\.)+[\\w\\-]{2,4}$"));
    return pattern.match(text).hasMatch();
}

QString emailCheckText(const QString& text) {
    return isValidEmailText(text) ? QString() : QLatin1String(forgotTexts::invalidEmail);
}

QCoro::Task<> ForgotPasswordPageController::requestPasswordResetPage() {
    QPointer<ForgotPasswordPageController> self(this);
    const SessionServices s = m_s;
    auto toast = [&](const QString& text) { s.notifier->showToast(text, 3000, ToastTone::Accent); };
    if (!s.network->isNetworkAvailable())
        co_return;
    if (userIdText.isEmpty() || emailText.isEmpty()) {
        toast(QLatin1String(forgotTexts::required));
        co_return;
    }
    if (!isValidEmailText(emailText))
        co_return;
    const QString userId = userIdText;
    const QString email = emailText;
    const QString lastMsg = m_lastAccepted.msg;
    s.notifier->showLoadingOverlay();
    try {
        ForgotPasswordImpl repo(*s.api);
        const QString path = s.paths.pub(QStringLiteral("/auth/forgot-password"));
        const ServerReply reply = co_await repo.requestReset(path, userId, email);
        s.notifier->hideLoadingOverlay();
        if (reply.success) {
            if (self)
                self->m_lastAccepted = reply;
            toast(reply.msg);
        } else {
            toast(QStringLiteral("Forgot ") + reply.msg);
        }
    } catch (const std::exception& e) {
        s.notifier->hideLoadingOverlay();
        logMessage(QStringLiteral("ForgotPassword ") + errorText(e));
        toast(QStringLiteral("Forgot ") + (self ? self->m_lastAccepted.msg : lastMsg));
    }
    if (self) {
        self->userIdText.clear();
        self->emailText.clear();
        Q_EMIT self->changed();
    }
}

} // namespace app::session
