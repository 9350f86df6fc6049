#pragma once

#include "app/session/account_opening.h"
#include "app/session/ui/account_opening_panel.h"

#include <QPointer>
#include <QUrl>
#include <QWidget>
#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;
class QStackedWidget;

namespace app::session {
class DesktopSignInController;
}

namespace engine {
class WindowManagerPlugin;
}

namespace app::session::ui {

class HoverLink;
class SignInField;
class TurningCard;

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
    TurningCard* card() const { return m_card; }
    AccountOpeningPanel* accountPanel() const { return m_accountPanel; }

    // Account opening: where the choices lead, and what shows the outside page (the embedded
    // browser; a test passes its own).
    void setAccountOpeningSites(const AccountOpeningSites& sites) { m_sites = sites; }
    void setWebViewFactory(std::function<QWidget*(const QUrl&)> factory) {
        m_webViewFactory = std::move(factory);
    }
    // Hides the panel and opens the dialog on the choice's page.
    void openAccountChoice(int position);
    AccountWebDialog* webDialog() const { return m_webDialog; }
    QUrl lastAccountAddress() const { return m_lastAccountAddress; }

    // The window is frameless: the page carries the drag strip (72 high across the top, no
    // double-click maximising) and the close button (10 from the top and right edges).
    void setWindowManager(engine::WindowManagerPlugin* windowManager);
    QWidget* dragStrip() const { return m_dragStrip; }
    QWidget* closeButton() const { return m_closeButton; }
    // The "Powered By" picture of the current theme.
    QString poweredByImagePath() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void placeFrameControls();
    void refreshPoweredBy();
    QWidget* buildBrandArea();
    QWidget* buildSignInCard();
    QWidget* buildForgotCard();
    void syncFromController();

    DesktopSignInController& m_c;
    QWidget* m_dragStrip = nullptr;
    QWidget* m_closeButton = nullptr;
    QLabel* m_poweredBy = nullptr;
    TurningCard* m_card = nullptr;
    AccountOpeningPanel* m_accountPanel = nullptr;
    AccountOpeningSites m_sites;
    std::function<QWidget*(const QUrl&)> m_webViewFactory;
    QPointer<AccountWebDialog> m_webDialog;
    QUrl m_lastAccountAddress;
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
