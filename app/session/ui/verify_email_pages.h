#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

namespace app::session {
class VerifyEmailController;
class VerifiedController;
} // namespace app::session

namespace app::session::ui {

class HoverLink;

// "Check Your Email" of "/DVerifyEmail": the countdown and "Resend Email", which ignores clicks
// and stays muted while the countdown runs.
class VerifyEmailPage : public QWidget {
    Q_OBJECT
public:
    explicit VerifyEmailPage(VerifyEmailController& controller, QWidget* parent = nullptr);
    QLabel* countdownLabel() const { return m_countdown; }
    HoverLink* resendLink() const { return m_resend; }

private:
    void sync();
    VerifyEmailController& m_c;
    QLabel* m_countdown;
    HoverLink* m_resend;
};

// "Email Bound Successfully" of "/DVerified".
class VerifiedPage : public QWidget {
    Q_OBJECT
public:
    explicit VerifiedPage(VerifiedController& controller, QWidget* parent = nullptr);
    QPushButton* continueButton() const { return m_continue; }

private:
    QPushButton* m_continue;
};

} // namespace app::session::ui
