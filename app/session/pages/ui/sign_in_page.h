#pragma once

#include "app/session/account_opening.h"

#include <QWidget>

class QColor;
class QLabel;
class QPixmap;
class QToolButton;

namespace engine {
class Clock;
}

namespace app::ui_kit::ui {
class AppButton;
class BottomSheet;
class ToggleSwitch;
} // namespace app::ui_kit::ui

namespace app::core {
class Navigator;
}
namespace app::session {
class LoginMarketSummary;
class SignInController;
class AccountSecurityController;
} // namespace app::session

namespace app::session::ui {

class HoverLink;
class LoginTopSection;
class SignInField;

// One choice of the account-opening sheet: its picture in a round avatar over its label.
QToolButton* accountChoiceButton(const QString& label, const QString& imagePath, int imageSize,
                                 QWidget* parent);
// The picture fitted into `imageSize` inside a filled circle, clear outside it.
QPixmap roundAvatar(const QString& imagePath, int imageSize, const QColor& fill, qreal ratio);

// The page set's sign-in page ("/Login"): the firm's identity, the market heading, the sign-in
// form with "Remember", the fingerprint row and the way to open an account. Every control calls
// the controller or a navigation; the page keeps no state of its own.
class SignInPage final : public QWidget {
    Q_OBJECT
public:
    SignInPage(SignInController& controller, LoginMarketSummary& market, core::Navigator& navigator,
               AccountOpeningSites sites, engine::Clock& clock, QWidget* parent = nullptr);

    SignInField* userIdField() const { return m_userId; }
    SignInField* passwordField() const { return m_password; }
    ui_kit::ui::ToggleSwitch* rememberSwitch() const { return m_remember; }
    ui_kit::ui::ToggleSwitch* fingerprintSwitch() const { return m_fingerprint; }
    ui_kit::ui::AppButton* loginButton() const { return m_login; }
    HoverLink* forgotPasswordLink() const { return m_forgot; }
    HoverLink* openAccountLink() const { return m_openAccount; }
    QToolButton* fingerprintButton() const { return m_fingerprintButton; }
    LoginTopSection* topSection() const { return m_top; }

    // The account choice sheet's two choices, by position (0 "Digital Account").
    void chooseAccountOpening(int position);
    // The devices holding a session, in a sheet over the page: each row's "Logout" ends that
    // session; "Continue" stores the record and closes the sheet once one was ended.
    ui_kit::ui::BottomSheet* openConcurrentDevicesSheet(AccountSecurityController& devices);
    // The "Powered By" picture of the theme shown (dark or light).
    QString poweredByImagePath() const;

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void sync();
    void refreshPoweredBy();
    void openAccountChoices();

    SignInController& m_c;
    core::Navigator& m_nav;
    engine::Clock& m_clock;
    AccountOpeningSites m_sites;
    QLabel* m_version;
    LoginTopSection* m_top;
    SignInField* m_userId;
    SignInField* m_password;
    ui_kit::ui::ToggleSwitch* m_remember;
    ui_kit::ui::ToggleSwitch* m_fingerprint;
    ui_kit::ui::AppButton* m_login;
    HoverLink* m_forgot;
    QLabel* m_poweredBy = nullptr;
    HoverLink* m_openAccount;
    QToolButton* m_fingerprintButton;
};

} // namespace app::session::ui
