#include "app/session/pages/ui/verify_email_pages.h"

#include "app/session/pages/ui/page_set_widgets.h"
#include "app/session/ui/sign_in_widgets.h"
#include "app/session/verify_email_controller.h"

#include "app/ui_kit/ui/controls/app_image.h"
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace app::session::ui {

EmailSentPage::EmailSentPage(VerifyEmailController& controller, const QString& userName,
                             QWidget* parent)
    : QWidget(parent)
    , m_c(controller) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 20);
    column->addStretch(1);
    column->addWidget(new ui_kit::ui::AppImage({}, QStringLiteral("assets/images/email_send.png"),
                                               QSize(200, 200), this),
                      0, Qt::AlignHCenter);
    column->addWidget(pageText(QStringLiteral("Check Your Email"), 72, 700, this));
    column->addWidget(pageText(userName, 50, 600, this));
    column->addWidget(pageText(
        QStringLiteral("We have just send email verification link on your email.Please check "
                       "email and click on that link to bind this device."),
        40, 400, this));
    m_resend = new HoverLink(QStringLiteral("Resend Email"), 40, 600, this);
    m_resend->setAccessibleName(QStringLiteral("Resend Email"));
    column->addWidget(m_resend, 0, Qt::AlignHCenter);
    m_countdown = pageText(QString(), 40, 600, this);
    m_countdown->setAccessibleName(QStringLiteral("Resend countdown"));
    column->addWidget(m_countdown);
    column->addStretch(1);
    connect(m_resend, &HoverLink::clicked, this, [this] {
        if (m_c.canResend())
            m_c.resend();
    });
    connect(&m_c, &VerifyEmailController::updateRequested, this, [this](const QString& id) {
        if (id == u"ChangeTimerCounter" || id == u"VerifyEmailPageChangeButton")
            sync();
    });
    connect(&m_c, &VerifyEmailController::countdownChanged, this, &EmailSentPage::sync);
    sync();
}

void EmailSentPage::sync() {
    const QString text = m_c.countdownText();
    m_countdown->setText(text);
    // The countdown fades in as it comes back with a resend.
    setShownFading(m_countdown, !text.isEmpty(), 500);
    m_resend->setEnabled(m_c.canResend());
}

DeviceBoundPage::DeviceBoundPage(VerifiedController& controller, QWidget* parent)
    : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->addStretch(1);
    column->addWidget(new ui_kit::ui::AppImage({},
                                               QStringLiteral("assets/vectors/verified_email.svg"),
                                               QSize(200, 200), this),
                      0, Qt::AlignHCenter);
    column->addWidget(pageText(QStringLiteral("Device successfully bind"), 60, 700, this));
    m_continue = new QPushButton(QStringLiteral("Continue"), this);
    m_continue->setAccessibleName(QStringLiteral("Continue"));
    m_continue->setDefault(true);
    column->addWidget(m_continue, 0, Qt::AlignHCenter);
    column->addStretch(1);
    connect(m_continue, &QPushButton::clicked, this,
            [&controller] { controller.continueToNext(); });
}

} // namespace app::session::ui
