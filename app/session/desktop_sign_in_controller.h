#pragma once

#include "app/session/session_services.h"
#include "app/session/sign_in_flow.h"

#include <QObject>
#include <QStringList>
#include <qcoro/qcorotask.h>

namespace app::session {

// The controller of "/DLogin": the sign-in card, the forgotten-password card and the switches of
// the desktop sign-in window.
class DesktopSignInController : public QObject {
    Q_OBJECT
public:
    enum class Field { UserId, Password, ForgotUserId, Email };
    Q_ENUM(Field)

    explicit DesktopSignInController(const SessionServices& services, QObject* parent = nullptr);

    // Sets the version text and fills the inputs from the stored user id and the remembered
    // password when remember is on and both exist.
    QCoro::Task<> start(QString versionText);

    // A second Enter while a sign-in is under way is ignored.
    QCoro::Task<> loginDesktop();
    bool signingIn() const { return m_signingIn; }
    QCoro::Task<> requestPasswordReset();

    void toggleForgotPasswordCard();
    void toggleAccountPanel();
    void toggleRemember();
    // Shows or hides what was typed. A remembered password is never revealed.
    void togglePasswordObscured();

    QString userIdText() const { return m_userId; }
    void setUserIdText(const QString& text);
    QString passwordText() const { return m_password; }
    // The password input's edit. While the input holds the remembered password, an edit starts a
    // new password from what was typed now, so the remembered one can't be revealed piecewise.
    // Gives the text the input must show.
    QString editPasswordText(const QString& newText);
    bool passwordIsRemembered() const { return m_passwordRemembered; }
    QString forgotUserIdText() const { return m_forgotUserId; }
    void setForgotUserIdText(const QString& text);
    QString emailText() const { return m_email; }
    void setEmailText(const QString& text);
    // The e-mail check's text under the input, or empty.
    QString emailError() const { return m_emailError; }

    bool passwordObscured() const { return m_passwordObscured; }
    bool remember() const { return m_remember; }
    bool forgotSideShown() const { return m_forgotSideShown; }
    bool accountPanelShown() const { return m_accountPanelShown; }
    QString versionText() const { return m_versionText; }
    const QStringList& accountChoiceLabels() const { return m_accountLabels; }
    const QStringList& accountChoiceImages() const { return m_accountImages; }
    // The window's clock, which also drives the page's card turn and panel slide.
    engine::Clock& clock() const { return *m_s.clock; }

Q_SIGNALS:
    void changed();
    // The card turns: forward to the forgotten-password side, or back.
    void flipRequested(bool forward);
    void focusRequested(app::session::DesktopSignInController::Field field);

private:
    QCoro::Task<> routeAfterSignIn(UserEntity entity, QString signInId);

    SessionServices m_s;
    SignInFlow m_flow;
    QString m_userId, m_password, m_forgotUserId, m_email, m_emailError, m_versionText;
    bool m_passwordRemembered = false;
    QString m_rememberedUserId;
    bool m_signingIn = false;
    bool m_passwordObscured = true;
    bool m_remember = true;
    bool m_forgotSideShown = false;
    bool m_accountPanelShown = false;
    QStringList m_accountLabels;
    QStringList m_accountImages;
};

} // namespace app::session
