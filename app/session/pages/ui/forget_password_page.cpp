/*
 * Builds the page where a user asks for a password reset, and ties its two inputs to a controller
 * it only refers to. Typing copies text from the fields into the controller, and the controller's
 * changed signal copies its text back into the fields. Both Enter on the e-mail field and a tap on
 * "Send" end in send(), which hands the request to the controller. The back arrow just emits
 * backRequested, so navigation is left to whoever created the page.
 */
#include "app/session/pages/ui/forget_password_page.h"

#include "app/session/forgot_password.h"
#include "app/session/pages/ui/page_set_widgets.h"
#include "app/session/ui/sign_in_widgets.h"
#include "app/ui_kit/ui/controls/app_button.h"
#include "app/ui_kit/ui/controls/text_form_field.h"

#include "app/ui_kit/ui/controls/app_image.h"
#include "app/ui_kit/ui/controls/titled_page_bar.h"
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace app::session::ui {

ForgetPasswordPage::ForgetPasswordPage(ForgotPasswordPageController& controller, QWidget* parent)
    : QWidget(parent)
    , m_c(controller) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 20);
    m_back = new ui_kit::ui::BackArrowButton([this] { emit backRequested(); }, this);
    column->addWidget(m_back, 0, Qt::AlignLeft);
    column->addStretch(1);
    column->addWidget(
        new ui_kit::ui::AppImage({}, QStringLiteral("assets/images/forgot_pass_image.png"),
                                 QSize(du(440), du(440)), this),
        0, Qt::AlignHCenter);
    column->addSpacing(du(40));
    column->addWidget(pageText(QStringLiteral("Forgot Password"), 72, 700, this));
    column->addSpacing(du(20));
    column->addWidget(
        pageText(QStringLiteral("Please enter your email address to receive a verification code."),
                 40, 400, this));
    column->addSpacing(du(40));
    m_userId = new SignInField(SignInFieldKind::userId, QStringLiteral("Login ID"),
                               QStringLiteral("Login ID"), this, SignInField::Look::plain);
    column->addWidget(m_userId);
    column->addSpacing(du(40));
    m_email = new SignInField(SignInFieldKind::email, QStringLiteral("Email Address"),
                              QStringLiteral("Email Address"), this, SignInField::Look::plain);
    // The e-mail check runs on every edit and shows its text on the field's error line.
    m_email->field()->setValidator(&emailCheckText);
    column->addWidget(m_email);
    column->addSpacing(du(80));
    m_send = new ui_kit::ui::AppButton(QStringLiteral("Send"), this);
    m_send->setAccessibleName(QStringLiteral("Send"));
    column->addWidget(m_send);
    column->addStretch(1);

    // textEdited fires for the user's own edits and not for setText, so the write-back from the
    // controller below does not come round again. Text put in by code therefore does not reach the
    // controller this way either.
    connect(m_userId->input(), &QLineEdit::textEdited, this,
            [this](const QString& t) { m_c.userIdText = t; });
    connect(m_email->input(), &QLineEdit::textEdited, this,
            [this](const QString& t) { m_c.emailText = t; });
    // Enter on the Login ID only moves on to the e-mail address; Enter there sends, by the same
    // path as the button.
    connect(m_userId, &SignInField::submitted, this, [this] { m_email->input()->setFocus(); });
    connect(m_email, &SignInField::submitted, this, &ForgetPasswordPage::send);
    m_send->setOnTap([this] { send(); });
    // The controller clears the inputs after every request it sent.
    connect(&m_c, &ForgotPasswordPageController::changed, this, [this] {
        m_userId->input()->setText(m_c.userIdText);
        m_email->input()->setText(m_c.emailText);
    });
}

void ForgetPasswordPage::send() {
    m_c.requestPasswordResetPage();
}

} // namespace app::session::ui
