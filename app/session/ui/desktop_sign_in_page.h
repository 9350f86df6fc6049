#pragma once

#include <QWidget>

class QCheckBox;
class QLabel;
class QPushButton;
class QStackedWidget;

namespace app::session {
class DesktopSignInController;
}

namespace app::session::ui {

class HoverLink;
class SignInField;

// The desktop sign-in page "/DLogin": the brand area on the left and the card that turns between
// signing in and the forgotten password. All state lives in the controller.
class DesktopSignInPage : public QWidget {
    Q_OBJECT
public:
    explicit DesktopSignInPage(DesktopSignInController& controller, QWidget* parent = nullptr);

    SignInField* userIdField() const { return m_userId; }
    SignInField* passwordField() const { return m_password; }
    SignInField* forgotUserIdField() const { return m_forgotUserId; }
    SignInField* emailField() const { return m_email; }
    QCheckBox* rememberBox() const { return m_rememberBox; }
    QLabel* rememberLabel() const { return m_rememberLabel; }
    HoverLink* forgotLink() const { return m_forgotLink; }
    HoverLink* backLink() const { return m_backLink; }
    QPushButton* loginButton() const { return m_loginButton; }
    QPushButton* sendButton() const { return m_sendButton; }
    // 0: the sign-in side, 1: the forgotten-password side.
    int shownSide() const;

private:
    QWidget* buildBrandArea();
    QWidget* buildSignInCard();
    QWidget* buildForgotCard();
    void syncFromController();

    DesktopSignInController& m_c;
    QStackedWidget* m_card = nullptr;
    SignInField* m_userId = nullptr;
    SignInField* m_password = nullptr;
    SignInField* m_forgotUserId = nullptr;
    SignInField* m_email = nullptr;
    QCheckBox* m_rememberBox = nullptr;
    QLabel* m_rememberLabel = nullptr;
    HoverLink* m_forgotLink = nullptr;
    HoverLink* m_backLink = nullptr;
    HoverLink* m_accountLink = nullptr;
    QPushButton* m_loginButton = nullptr;
    QPushButton* m_sendButton = nullptr;
    QLabel* m_version = nullptr;
};

} // namespace app::session::ui
