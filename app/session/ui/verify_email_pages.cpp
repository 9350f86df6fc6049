#include "app/session/ui/verify_email_pages.h"

#include "app/session/pages/ui/page_set_widgets.h"
#include "app/session/ui/sign_in_widgets.h"
#include "app/session/verify_email_controller.h"
#include "app/ui_kit/ui/desktop/page_caption.h"

#include <QLabel>
#include <QPushButton>
#include <QSvgWidget>
#include <QVBoxLayout>

namespace app::session::ui {
namespace {

QWidget* image(const QString& path, QWidget* parent) {
    auto* svg = new QSvgWidget(assetFile(path), parent);
    svg->setFixedSize(du(400), du(400));
    return svg;
}

} // namespace

void CaptionedPage::setWindowManager(engine::WindowManagerPlugin* windowManager) {
    delete m_caption;
    m_caption = new ui_kit::ui::PageCaption(windowManager, *this, QStringLiteral("verifyEmail"));
}

QWidget* CaptionedPage::dragStrip() const {
    return m_caption ? m_caption->dragStrip() : nullptr;
}

QWidget* CaptionedPage::closeButton() const {
    return m_caption ? m_caption->closeButton() : nullptr;
}

VerifyEmailPage::VerifyEmailPage(VerifyEmailController& controller, QWidget* parent)
    : CaptionedPage(parent)
    , m_c(controller) {
    auto* column = new QVBoxLayout(this);
    column->addStretch(1);
    column->addWidget(image(QStringLiteral("assets/vectors/d_verify_email.svg"), this), 0,
                      Qt::AlignHCenter);
    column->addWidget(pageText(QStringLiteral("Check Your Email"), 72, 600, this));
    column->addWidget(pageText(
        QStringLiteral("We've sent a verification link to your inbox. Please click\n the link to "
                       "verify your account and continue."),
        40, 400, this));
    m_countdown = pageText(QString(), 40, 600, this);
    column->addWidget(m_countdown);
    m_resend = new HoverLink(QStringLiteral("Resend Email"), 40, 600, this);
    column->addWidget(m_resend, 0, Qt::AlignHCenter);
    column->addStretch(1);
    connect(m_resend, &HoverLink::clicked, this, [this] {
        if (m_c.canResend())
            m_c.resend();
    });
    connect(&m_c, &VerifyEmailController::countdownChanged, this, &VerifyEmailPage::sync);
    sync();
}

void VerifyEmailPage::sync() {
    const QString text = m_c.countdownText();
    m_countdown->setText(text);
    // The countdown fades in as it comes back with a resend.
    setShownFading(m_countdown, !text.isEmpty(), 500);
    m_resend->setEnabled(m_c.canResend());
    m_resend->setCursor(m_c.canResend() ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

VerifiedPage::VerifiedPage(VerifiedController& controller, QWidget* parent)
    : CaptionedPage(parent) {
    auto* column = new QVBoxLayout(this);
    column->addStretch(1);
    column->addWidget(image(QStringLiteral("assets/vectors/d_verified_email.svg"), this), 0,
                      Qt::AlignHCenter);
    column->addWidget(pageText(QStringLiteral("Email Bound Successfully"), 72, 600, this));
    column->addWidget(pageText(QStringLiteral("Your email has been verified and linked to your "
                                              "account.\nYou're all set to start using the app."),
                               40, 400, this));
    m_continue = new QPushButton(QStringLiteral("Continue"), this);
    column->addWidget(m_continue, 0, Qt::AlignHCenter);
    column->addStretch(1);
    connect(m_continue, &QPushButton::clicked, this,
            [&controller] { controller.continueToNext(); });
}

} // namespace app::session::ui
