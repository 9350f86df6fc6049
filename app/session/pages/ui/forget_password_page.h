/*
 * Declares the password reset page, which shows a controller's two texts and passes "Send" on to
 * it. The accessors hand out the child widgets without giving up their ownership.
 */
#pragma once

#include <QWidget>

class QAbstractButton;

namespace app::ui_kit::ui {
class AppButton;
}
namespace app::session {
class ForgotPasswordPageController;
}

namespace app::session::ui {

class SignInField;

// "/ForgetPassword" of the page set: the Login ID and e-mail address, and "Send".
class ForgetPasswordPage final : public QWidget {
    Q_OBJECT
public:
    explicit ForgetPasswordPage(ForgotPasswordPageController& controller,
                                QWidget* parent = nullptr);
    SignInField* userIdField() const { return m_userId; }
    SignInField* emailField() const { return m_email; }
    ui_kit::ui::AppButton* sendButton() const { return m_send; }
    QAbstractButton* backButton() const { return m_back; }

Q_SIGNALS:
    void backRequested();

private:
    void send();
    // Held by reference and not owned: the controller must live as long as the page, whose
    // connections use it.
    ForgotPasswordPageController& m_c;
    SignInField* m_userId;
    SignInField* m_email;
    ui_kit::ui::AppButton* m_send;
    QAbstractButton* m_back;
};

} // namespace app::session::ui
