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

// The page set's "Check Your Email" ("/VerifyEmail"): the user's name, "Resend Email" and the
// countdown, both rebuilt on every tick.
class EmailSentPage final : public QWidget {
    Q_OBJECT
public:
    EmailSentPage(VerifyEmailController& controller, const QString& userName,
                  QWidget* parent = nullptr);
    QLabel* countdownLabel() const { return m_countdown; }
    HoverLink* resendLink() const { return m_resend; }

private:
    void sync();
    VerifyEmailController& m_c;
    QLabel* m_countdown;
    HoverLink* m_resend;
};

// The page set's "Device successfully bind" ("/VerifiedEmail").
class DeviceBoundPage final : public QWidget {
    Q_OBJECT
public:
    explicit DeviceBoundPage(VerifiedController& controller, QWidget* parent = nullptr);
    QPushButton* continueButton() const { return m_continue; }

private:
    QPushButton* m_continue;
};

} // namespace app::session::ui
