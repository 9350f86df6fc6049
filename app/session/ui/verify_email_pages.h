#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;

namespace app::session {
class VerifyEmailController;
class VerifiedController;
} // namespace app::session

namespace engine {
class WindowManagerPlugin;
}
namespace app::ui_kit::ui {
class PageCaption;
}

namespace app::session::ui {

class HoverLink;

// The pages of the e-mail check fill the frameless window, and the user may wait minutes for the
// mail there: they carry the window's caption (drag strip and close button).
class CaptionedPage : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    void setWindowManager(engine::WindowManagerPlugin* windowManager);
    QWidget* dragStrip() const;
    QWidget* closeButton() const;

private:
    QPointer<ui_kit::ui::PageCaption> m_caption;
};

// "Check Your Email" of "/DVerifyEmail": the countdown and "Resend Email", which ignores clicks
// and stays muted while the countdown runs.
class VerifyEmailPage : public CaptionedPage {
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
class VerifiedPage : public CaptionedPage {
    Q_OBJECT
public:
    explicit VerifiedPage(VerifiedController& controller, QWidget* parent = nullptr);
    QPushButton* continueButton() const { return m_continue; }

private:
    QPushButton* m_continue;
};

} // namespace app::session::ui
