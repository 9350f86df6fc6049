#pragma once

#include "app/session/session_repositories.h"
#include "app/session/session_services.h"

#include <QObject>
#include <qcoro/qcorotask.h>

namespace app::session {

namespace forgotTexts {
inline constexpr auto required = "Login ID & email is required";
inline constexpr auto invalidEmail = "Invalid email address.";
} // namespace forgotTexts

// The e-mail check of the forgotten-password forms: empty passes (the flow checks presence).
bool isValidEmailText(const QString& text);
// The check's text under the input: "Invalid email address." or empty.
QString emailCheckText(const QString& text);

// The page-set "/ForgetPassword" page's controller. The desktop card's twin lives in
// DesktopSignInController.
class ForgotPasswordPageController : public QObject {
    Q_OBJECT
public:
    explicit ForgotPasswordPageController(const SessionServices& services,
                                          QObject* parent = nullptr)
        : QObject(parent)
        , m_s(services) {}

    QString userIdText;
    QString emailText;

    QCoro::Task<> requestPasswordResetPage();
    const ServerReply& lastAcceptedReply() const { return m_lastAccepted; }

Q_SIGNALS:
    void changed();

private:
    SessionServices m_s;
    ServerReply m_lastAccepted;
};

} // namespace app::session
