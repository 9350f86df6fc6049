/*
 * Lays out the desktop sign-in page, a brand area beside a card that turns between "Sign In" and
 * "Forgot Password", and ties its inputs to the controller. Typing and clicks go to the
 * controller; its changed signal comes back through syncFromController(), which writes texts,
 * flags and the panel's state into the widgets. Turning the card and moving the focus have signals
 * of their own, since they are events and not state. The card, the account panel and the web
 * dialog all run on the controller's clock.
 */
#include "app/session/ui/desktop_sign_in_page.h"

#include "app/session/desktop_sign_in_controller.h"
#include "app/session/ui/account_opening_panel.h"
#include "app/session/ui/sign_in_widgets.h"
#include "app/session/ui/turning_card.h"
#include "app/ui_kit/ui/common/theme_colors.h"
#include "app/ui_kit/ui/desktop/caption_controls.h"
#include "app/ui_kit/ui/desktop/desktop_cells.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadialGradient>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace app::session::ui {
namespace {

QLabel* textLabel(const QString& text, double size, int weight, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    QFont f = label->font();
    f.setPixelSize(du(size));
    f.setWeight(QFont::Weight(weight));
    label->setFont(f);
    return label;
}

void gap(QVBoxLayout* layout, double designUnits) {
    layout->addSpacing(du(designUnits));
}

} // namespace

// The order matters: the brand area must exist before the account panel that lies on it, both
// sides before the card that turns them, and everything before the closing syncFromController(),
// which touches widgets from each part.
DesktopSignInPage::DesktopSignInPage(DesktopSignInController& controller, QWidget* parent)
    : QWidget(parent)
    , m_c(controller) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(du(240), du(80), du(240), du(80));
    QWidget* brand = buildBrandArea();
    row->addWidget(brand, 3);
    QWidget* front = buildSignInCard();
    QWidget* back = buildForgotCard();
    // The page paints its own background and glows, so each side needs a filled background to keep
    // them from showing through the card.
    for (QWidget* side : {front, back}) {
        side->setAutoFillBackground(true);
        side->setBackgroundRole(QPalette::Base);
    }
    // The card, and under it "Powered By" with the picture of the theme.
    auto* right = new QWidget(this);
    auto* rightColumn = new QVBoxLayout(right);
    rightColumn->setContentsMargins(0, 0, 0, 0);
    m_card = new TurningCard(front, back, m_c.clock(), du(40), right);
    rightColumn->addWidget(m_card, 1);
    rightColumn->addSpacing(du(80));
    auto* poweredRow = new QHBoxLayout;
    poweredRow->addStretch(1);
    auto* poweredText = new QLabel(QStringLiteral("Powered By"), right);
    poweredText->setForegroundRole(QPalette::PlaceholderText);
    poweredRow->addWidget(poweredText);
    poweredRow->addSpacing(du(10));
    m_poweredBy = new QLabel(right);
    m_poweredBy->setObjectName(QStringLiteral("poweredByImage"));
    poweredRow->addWidget(m_poweredBy);
    rightColumn->addLayout(poweredRow);
    // Stretch 3 against 2 gives the brand area about three fifths of the width inside the margins
    // and the card column two fifths.
    row->addWidget(right, 2);
    refreshPoweredBy();
    m_accountPanel = new AccountOpeningPanel(m_c.accountChoiceLabels(), m_c.accountChoiceImages(),
                                             m_c.clock(), brand);
    m_accountPanel->setOnChoice([this](int position) { openAccountChoice(position); });
    // A replaceable factory, so that openAccountChoice() does not depend on the embedded browser
    // itself. The widget is made without a parent and handed to the dialog as its content.
    m_webViewFactory = [](const QUrl& address) { return makeAccountWebView(address); };

    connect(&m_c, &DesktopSignInController::changed, this, &DesktopSignInPage::syncFromController);
    connect(&m_c, &DesktopSignInController::flipRequested, this,
            [this](bool forward) { m_card->turnTo(forward); });
    // The panel follows the card's turning value directly, without a detour through the
    // controller, because it belongs to the sign-in side only.
    connect(m_card, &TurningCard::flipValueChanged, m_accountPanel,
            &AccountOpeningPanel::setCardFlipValue);
    // The controller names a field without knowing the widgets; this is the one place that maps
    // the names to inputs. A new Field value needs a case here, or its request does nothing.
    connect(&m_c, &DesktopSignInController::focusRequested, this,
            [this](DesktopSignInController::Field field) {
                switch (field) {
                case DesktopSignInController::Field::UserId:
                    m_userId->input()->setFocus();
                    break;
                case DesktopSignInController::Field::Password:
                    m_password->input()->setFocus();
                    break;
                case DesktopSignInController::Field::ForgotUserId:
                    m_forgotUserId->input()->setFocus();
                    break;
                case DesktopSignInController::Field::Email:
                    m_email->input()->setFocus();
                    break;
                }
            });
    syncFromController();
}

// May be called again, as the former strip and button are deleted first. The new ones are in no
// layout, so they are placed by hand, and they need show() because a child added to a page already
// on screen starts hidden.
void DesktopSignInPage::setWindowManager(engine::WindowManagerPlugin* windowManager) {
    delete m_dragStrip;
    delete m_closeButton;
    m_dragStrip = new app::ui_kit::ui::CaptionDragArea(windowManager, false, this);
    m_dragStrip->setObjectName(QStringLiteral("signInDragStrip"));
    // The button scales with the design but never gets smaller than 28 pixels, so it stays easy to
    // hit in a small window.
    const int side = std::max(28, du(50));
    // No tap action: the button's default closes the window.
    m_closeButton = new app::ui_kit::ui::CaptionButton(app::ui_kit::ui::CaptionButton::Kind::close,
                                                       windowManager, {}, QSize(side, side), this);
    m_closeButton->setObjectName(QStringLiteral("signInCloseButton"));
    placeFrameControls();
    m_dragStrip->show();
    m_closeButton->show();
}

// Runs on each resize and from setWindowManager(); before that call there is nothing to place. The
// button is raised after the strip because they overlap, and with the strip on top it would not
// get the clicks.
void DesktopSignInPage::placeFrameControls() {
    if (m_dragStrip) {
        m_dragStrip->setGeometry(0, 0, width(), std::max(1, du(72)));
        m_dragStrip->raise();
    }
    if (m_closeButton) {
        // The inset of 10 is in plain pixels and does not scale: on a page 1000 wide a 28-wide
        // button starts at x = 1000 - 10 - 28 = 962.
        m_closeButton->move(width() - 10 - m_closeButton->width(), 10);
        m_closeButton->raise();
    }
}

// The theme is judged by the lightness of the window colour, from 0 to 255: 127 still takes the
// dark picture, 128 the light one.
QString DesktopSignInPage::poweredByImagePath() const {
    const bool dark = palette().color(QPalette::Window).lightness() < 128;
    return dark ? QStringLiteral("assets/images/powered_by_dark.png")
                : QStringLiteral("assets/images/powered_by.png");
}

void DesktopSignInPage::refreshPoweredBy() {
    if (!m_poweredBy)
        return;
    // A missing file gives a null pixmap, which empties the label. Since the label keeps its fixed
    // size in either case, the card above does not move when the theme or the picture changes.
    QPixmap pixmap(assetFile(poweredByImagePath()));
    const QSize box(std::max(1, du(360)), std::max(1, du(80)));
    if (!pixmap.isNull())
        pixmap = pixmap.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    m_poweredBy->setPixmap(pixmap);
    m_poweredBy->setFixedSize(box);
}

void DesktopSignInPage::paintEvent(QPaintEvent*) {
    // The page background with two soft glows of the primary colour: near the top-left corner
    // (14 %) and near the bottom-right (8 %).
    QPainter p(this);
    const QRectF r = rect();
    p.fillRect(r, palette().color(QPalette::Window));
    const QColor primary = palette().color(QPalette::Highlight);
    const double shortest = std::min(r.width(), r.height());
    // On a page of 1000 by 800 the first glow has its centre at 500 - 0.9 * 500 = 50 and 400 - 0.9
    // * 400 = 40, with radius 1.2 * 800 = 960. The second has its centre at 1000 and 400 + 1.1 *
    // 400 = 840, just below the page, with radius 880. Both ends of the gradient use the same
    // colour, so only the opacity falls off.
    auto glow = [&](double ax, double ay, double radius, double opacity) {
        // Alignment -1..1 across the page, radius relative to its shorter side.
        const QPointF centre(r.center().x() + ax * r.width() / 2,
                             r.center().y() + ay * r.height() / 2);
        QRadialGradient g(centre, radius * shortest);
        QColor inner = primary;
        inner.setAlphaF(opacity);
        QColor outer = primary;
        outer.setAlphaF(0);
        g.setColorAt(0, inner);
        g.setColorAt(1, outer);
        p.fillRect(r, g);
    };
    glow(-0.9, -0.9, 1.2, 0.14);
    glow(1.0, 1.1, 1.1, 0.08);
}

void DesktopSignInPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeFrameControls();
}

// The picture under the card depends on the window colour, so a theme change has to load it again;
// the glows read the palette each time they are painted.
void DesktopSignInPage::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        refreshPoweredBy();
}

// The side is asked of the controller and not of the card, so the answer does not depend on how
// far a turn has got.
void DesktopSignInPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Each time the page comes on screen (the window opening, the return after a sign-out) the
    // keys go to the Login ID of the side shown: a focus set while the page was being built is
    // lost when the page joins its window, and typing must work before any click.
    SignInField* field = m_c.forgotSideShown() ? m_forgotUserId : m_userId;
    field->input()->setFocus(Qt::OtherFocusReason);
}

int DesktopSignInPage::shownSide() const {
    return m_card->shownSide();
}

// The panel is closed first, even if the choice then turns out to have no address. The check is
// needed because the controller offers only a toggle, which would open a panel that is already
// closed.
void DesktopSignInPage::openAccountChoice(int position) {
    if (m_c.accountPanelShown())
        m_c.toggleAccountPanel();
    const QUrl address = accountChoiceAddress(position, m_sites);
    // Without an address for this choice there is no page to show.
    if (address.isEmpty())
        return;
    // Over the whole page, which fills the window.
    m_webDialog = new AccountWebDialog(this, m_webViewFactory(address), m_c.clock());
    // Set only once a dialog has been made, so a choice without an address leaves the former value
    // standing.
    m_lastAccountAddress = address;
}

// The column's stretches centre the block vertically. The area is also the parent of the account
// panel, which the constructor lays over it outside this layout.
QWidget* DesktopSignInPage::buildBrandArea() {
    auto* area = new QWidget(this);
    auto* column = new QVBoxLayout(area);
    column->addStretch(1);
    auto* logo = new QLabel(area);
    // The brand picture, or the firm logo while the build ships no brand picture.
    QPixmap pixmap(assetFile(QStringLiteral("assets/images/orvex.png")));
    if (pixmap.isNull())
        pixmap = QPixmap(assetFile(QStringLiteral("assets/images/orvex_logo.png")));
    // Scaled down to fit its box, never up.
    if (!pixmap.isNull() && (pixmap.width() > du(800) || pixmap.height() > du(500)))
        pixmap = pixmap.scaled(du(800), du(500), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (!pixmap.isNull())
        logo->setPixmap(pixmap);
    column->addWidget(logo);
    gap(column, 40);
    column->addWidget(textLabel(QStringLiteral("Smart Trading.\nSecure Access."), 164, 700, area));
    gap(column, 40);
    auto* tagline = textLabel(
        QStringLiteral("Professional grade terminal for Pakistani \nsecurities."), 48, 300, area);
    tagline->setForegroundRole(QPalette::PlaceholderText);
    column->addWidget(tagline);
    column->addStretch(1);
    return area;
}

// Makes the front of the card and connects it. The handlers reach the widgets through the page's
// members when they run, so the Login ID's handler may name the password field although that is
// created later. Enter leads from Login ID to password and from there to the login, the same call
// the button makes.
QWidget* DesktopSignInPage::buildSignInCard() {
    auto* card = new QWidget(this);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(du(80), du(80), du(80), du(80));
    gap(column, 40);
    column->addWidget(textLabel(QStringLiteral("Sign In"), 72, 600, card));
    gap(column, 120);

    m_userId = new SignInField(SignInFieldKind::userId, QStringLiteral("Login ID"),
                               QStringLiteral("Enter your login ID"), card);
    m_userId->input()->setFocus();
    column->addWidget(m_userId);
    gap(column, 80);
    m_password = new SignInField(SignInFieldKind::password, QStringLiteral("Password"),
                                 QStringLiteral("Enter your password"), card);
    column->addWidget(m_password);
    gap(column, 80);

    auto* rememberRow = new QHBoxLayout;
    m_rememberBox = new QCheckBox(card);
    m_rememberBox->setObjectName(QStringLiteral("rememberBox"));
    m_rememberBox->setAccessibleName(QStringLiteral("Remember me"));
    app::ui_kit::ui::keepCheckBoxOutlined(m_rememberBox);
    rememberRow->addWidget(m_rememberBox);
    rememberRow->addSpacing(du(20));
    // A plain label: clicking the text does not toggle the box.
    m_rememberLabel = textLabel(QStringLiteral("Remember me"), 36, 400, card);
    rememberRow->addWidget(m_rememberLabel);
    rememberRow->addStretch(1);
    m_forgotLink = new HoverLink(QStringLiteral("Forgot Password"), 36, 400, card);
    rememberRow->addWidget(m_forgotLink);
    column->addLayout(rememberRow);
    gap(column, 80);

    m_loginButton = new QPushButton(QStringLiteral("Login"), card);
    m_loginButton->setDefault(true);
    column->addWidget(m_loginButton);
    gap(column, 80);
    auto* divider = new QFrame(card);
    divider->setFrameShape(QFrame::HLine);
    column->addWidget(divider);
    gap(column, 80);
    m_accountLink = new HoverLink(QStringLiteral("Open a New Trading Account"), 40, 400, card);
    column->addWidget(m_accountLink, 0, Qt::AlignHCenter);
    column->addStretch(1);
    m_version = new QLabel(card);
    m_version->setForegroundRole(QPalette::PlaceholderText);
    column->addWidget(m_version, 0, Qt::AlignRight);

    connect(m_userId, &SignInField::submitted, this, [this] { m_password->input()->setFocus(); });
    // textEdited comes only from the user's typing, not from setText(), so syncFromController()
    // can write into the inputs without its text coming back to the controller as an edit.
    connect(m_userId->input(), &QLineEdit::textEdited, this,
            [this](const QString& t) { m_c.setUserIdText(t); });
    // The controller decides what the input may show after an edit and returns it. The text is
    // written back only if it differs, because setText() would otherwise move the cursor to the
    // end at every key.
    connect(m_password->input(), &QLineEdit::textEdited, this, [this](const QString& t) {
        const QString shown = m_c.editPasswordText(t);
        if (shown != t)
            m_password->input()->setText(shown);
    });
    // Synchronised here by hand, so the field shows the new state whether or not the toggle emits
    // changed.
    connect(m_password, &SignInField::eyeClicked, this, [this] {
        m_c.togglePasswordObscured();
        syncFromController();
    });
    connect(m_password, &SignInField::submitted, this, [this] { m_c.loginDesktop(); });
    connect(m_loginButton, &QPushButton::clicked, this, [this] { m_c.loginDesktop(); });
    // The click signal, unlike toggled, does not fire when syncFromController() sets the box, so a
    // sync cannot flip the controller's value back.
    connect(m_rememberBox, &QCheckBox::clicked, this, [this] { m_c.toggleRemember(); });
    connect(m_forgotLink, &HoverLink::clicked, this, [this] { m_c.toggleForgotPasswordCard(); });
    connect(m_accountLink, &HoverLink::clicked, this, [this] { m_c.toggleAccountPanel(); });
    return card;
}

// The counterpart of buildSignInCard() for the back of the card, with the same margins and heading
// distances, so the heading and first field stand at the same height on both sides. Its Login ID
// is an input of its own with separate text in the controller. Enter goes from Login ID to email
// and then sends the request, as the button does.
QWidget* DesktopSignInPage::buildForgotCard() {
    auto* card = new QWidget(this);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(du(80), du(80), du(80), du(80));
    gap(column, 40);
    column->addWidget(textLabel(QStringLiteral("Forgot Password"), 72, 600, card));
    gap(column, 120);
    m_forgotUserId = new SignInField(SignInFieldKind::userId, QStringLiteral("Login ID"),
                                     QStringLiteral("Enter your login ID"), card);
    column->addWidget(m_forgotUserId);
    gap(column, 80);
    m_email = new SignInField(SignInFieldKind::email, QStringLiteral("Email"),
                              QStringLiteral("Enter your email"), card);
    column->addWidget(m_email);
    gap(column, 80);
    m_sendButton = new QPushButton(QStringLiteral("Send"), card);
    column->addWidget(m_sendButton);
    column->addStretch(1);
    m_backLink = new HoverLink(QStringLiteral("Back to Sign In"), 36, 400, card);
    column->addWidget(m_backLink, 0, Qt::AlignHCenter);

    connect(m_forgotUserId->input(), &QLineEdit::textEdited, this,
            [this](const QString& t) { m_c.setForgotUserIdText(t); });
    connect(m_email->input(), &QLineEdit::textEdited, this,
            [this](const QString& t) { m_c.setEmailText(t); });
    connect(m_forgotUserId, &SignInField::submitted, this,
            [this] { m_email->input()->setFocus(); });
    connect(m_email, &SignInField::submitted, this, [this] { m_c.requestPasswordReset(); });
    connect(m_sendButton, &QPushButton::clicked, this, [this] { m_c.requestPasswordReset(); });
    // The same toggle as the "Forgot Password" link on the front; which way the card turns comes
    // back with flipRequested.
    connect(m_backLink, &HoverLink::clicked, this, [this] { m_c.toggleForgotPasswordCard(); });
    return card;
}

// Copies the controller's whole visible state into the widgets, and may run at any time after
// construction, even in the middle of typing. Only the card's side is left out, as that follows
// flipRequested.
void DesktopSignInPage::syncFromController() {
    // Setting even an equal text would move the cursor to the end and drop the selection, so an
    // input that already agrees is left alone.
    auto setIfDifferent = [](QLineEdit* input, const QString& text) {
        if (input->text() != text)
            input->setText(text);
    };
    setIfDifferent(m_userId->input(), m_c.userIdText());
    setIfDifferent(m_password->input(), m_c.passwordText());
    setIfDifferent(m_forgotUserId->input(), m_c.forgotUserIdText());
    setIfDifferent(m_email->input(), m_c.emailText());
    m_email->setErrorText(m_c.emailError());
    // The eye reveals only a password typed now; a remembered one stays hidden.
    m_password->setObscured(m_c.passwordObscured() || m_c.passwordIsRemembered());
    // With a remembered password the eye is disabled too: the field stays hidden even when
    // passwordObscured() is false, so a click would change nothing the user can see.
    m_password->eyeButton()->setEnabled(!m_c.passwordIsRemembered());
    m_rememberBox->setChecked(m_c.remember());
    m_version->setText(m_c.versionText());
    m_accountPanel->setShown(m_c.accountPanelShown());
}

} // namespace app::session::ui
