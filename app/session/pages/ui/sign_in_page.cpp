/*
 * Lays out the sign-in form in a scroll area and keeps it in step with a SignInController. User
 * input goes to the controller at once; the controller's changed signal leads to sync(), which
 * copies its state back into the widgets, so the controller holds the truth and the widgets only
 * mirror it. Sign-in itself runs in the controller, while the page handles the routes, the two
 * bottom sheets and the picture that follows the theme. The free functions near the end draw the
 * round buttons of the account sheet.
 */
#include "app/session/pages/ui/sign_in_page.h"

#include "app/core/root/navigator.h"
#include "app/session/pages/ui/device_pages.h"
#include "app/session/pages/ui/login_top_section.h"
#include "app/session/pages/ui/page_set_widgets.h"
#include "app/session/session_ports.h"
#include "app/session/sign_in_controller.h"
#include "app/session/ui/sign_in_widgets.h"
#include "app/ui_kit/ui/common/kit_icons.h"
#include "app/ui_kit/ui/common/theme_colors.h"
#include "app/ui_kit/ui/controls/app_button.h"
#include "app/ui_kit/ui/controls/small_controls.h"
#include "app/ui_kit/ui/feedback/bottom_sheet.h"

#include "app/ui_kit/ui/controls/app_image.h"
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace app::session::ui {

namespace kit = app::ui_kit::ui;

namespace {

constexpr auto kFirmLogo = "assets/images/orvex_logo.png";

// The fingerprint icon button: drawn from the kit's line icons in the text colour.
class FingerprintButton final : public QToolButton {
public:
    explicit FingerprintButton(QWidget* parent)
        : QToolButton(parent) {
        setFixedSize(40, 40);
        setCursor(Qt::PointingHandCursor);
        setAccessibleName(QStringLiteral("Sign in with fingerprint"));
    }

protected:
    // Draws four arcs around the centre, with radii 5, 9, 13 and 17. Qt counts angles in
    // sixteenths of a degree: each arc starts at 20 degrees and runs for 320, leaving a gap of 40
    // degrees on the right. The largest, with half the pen's width of 2, reaches 18 from the
    // centre and so fits the 40 by 40 button.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor c = kit::ThemeColors::of(this).accent;
        p.setPen(QPen(c, 2, Qt::SolidLine, Qt::RoundCap));
        const QPointF centre = QRectF(rect()).center();
        for (int r = 5; r <= 17; r += 4)
            p.drawArc(QRectF(centre.x() - r, centre.y() - r, 2 * r, 2 * r), 20 * 16, 320 * 16);
    }
};

kit::ToggleSwitch* smallSwitch(bool value, std::function<void(bool)> onChange, const QString& name,
                               QWidget* parent) {
    auto* s = new kit::ToggleSwitch(40, 22, value, std::move(onChange), parent);
    s->setAccessibleName(name);
    // Reached with the Tab key, but a click on the switch does not take the keyboard focus from
    // the field being typed in.
    s->setFocusPolicy(Qt::TabFocus);
    return s;
}

} // namespace

// The controller, navigator and clock are kept as references and the market summary is passed on
// as one, so all four must outlive the page. The sites are the page's own copy.
SignInPage::SignInPage(SignInController& controller, LoginMarketSummary& market,
                       core::Navigator& navigator, AccountOpeningSites sites, engine::Clock& clock,
                       QWidget* parent)
    : QWidget(parent)
    , m_c(controller)
    , m_nav(navigator)
    , m_clock(clock)
    , m_sites(std::move(sites)) {
    setObjectName(QStringLiteral("pageSetSignInPage"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    // The body follows the width of the view, and scrolls when it needs more height than there is.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setAccessibleName(QStringLiteral("Sign in"));
    outer->addWidget(scroll);
    auto* body = new QWidget(scroll);
    scroll->setWidget(body);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(du(80), du(30), du(80), du(30));
    column->setSpacing(0);

    m_version = new QLabel(body);
    m_version->setAlignment(Qt::AlignRight);
    m_version->setAccessibleName(QStringLiteral("Version"));
    column->addWidget(m_version);
    column->addSpacing(du(10));
    column->addWidget(new ui_kit::ui::AppImage({}, QLatin1String(kFirmLogo), QSize(150, 50), body),
                      0, Qt::AlignHCenter);
    column->addWidget(pageText(m_c.firmTitle(), 60, 700, body));
    column->addSpacing(du(100));

    m_top = new LoginTopSection(market, body);
    column->addWidget(m_top);
    column->addSpacing(du(80));

    // Row 1: the login id with "Remember" at its end.
    auto* idRow = new QHBoxLayout;
    // The page set's form draws its fields as plain text over a line.
    m_userId = new SignInField(SignInFieldKind::userId, QStringLiteral("Login ID"),
                               QStringLiteral("Login ID"), body, SignInField::Look::underlined);
    idRow->addWidget(m_userId, 1);
    auto* rememberColumn = new QVBoxLayout;
    auto* rememberLabel = new QLabel(QStringLiteral("Remember"), body);
    rememberColumn->addWidget(rememberLabel, 0, Qt::AlignHCenter);
    m_remember = smallSwitch(
        m_c.remember(),
        [this](bool on) {
            // The controller is told first, and sync() then shows what it holds, which is what the
            // switch must agree with.
            m_c.setRemember(on);
            sync();
        },
        QStringLiteral("Remember"), body);
    rememberColumn->addWidget(m_remember, 0, Qt::AlignHCenter);
    idRow->addLayout(rememberColumn);
    column->addLayout(idRow);
    column->addSpacing(du(10));

    // Row 3: the password, with its eye.
    m_password = new SignInField(SignInFieldKind::password, QStringLiteral("Password"),
                                 QStringLiteral("Password"), body, SignInField::Look::underlined);
    column->addWidget(m_password);
    m_forgot = new HoverLink(QStringLiteral("Forgot Password"), 40, 400, body);
    m_forgot->setAccessibleName(QStringLiteral("Forgot Password"));
    column->addWidget(m_forgot, 0, Qt::AlignRight);
    column->addSpacing(du(10));
    m_login = new kit::AppButton(QStringLiteral("Login"), body);
    m_login->setAccessibleName(QStringLiteral("Login"));
    column->addWidget(m_login);
    column->addSpacing(du(10));

    auto* fingerprintRow = new QHBoxLayout;
    m_fingerprintButton = new FingerprintButton(body);
    fingerprintRow->addWidget(m_fingerprintButton);
    fingerprintRow->addStretch(1);
    m_fingerprint = smallSwitch(
        m_c.fingerprintEnabled(), [this](bool on) { m_c.setFingerprintEnabled(on); },
        QStringLiteral("Fingerprint sign-in"), body);
    fingerprintRow->addWidget(m_fingerprint);
    column->addLayout(fingerprintRow);
    column->addSpacing(du(65));
    m_openAccount = new HoverLink(QStringLiteral("Open an account"), 40, 600, body);
    m_openAccount->setAccessibleName(QStringLiteral("Open an account"));
    QFont underlined = m_openAccount->font();
    underlined.setUnderline(true);
    m_openAccount->setFont(underlined);
    column->addWidget(m_openAccount, 0, Qt::AlignHCenter);
    column->addSpacing(du(160));
    column->addWidget(pageText(QStringLiteral("Powered By"), 36, 400, body));
    // The picture follows the palette: the window gives the page its theme after it is built.
    m_poweredBy = new QLabel(body);
    m_poweredBy->setObjectName(QStringLiteral("poweredBy"));
    m_poweredBy->setAlignment(Qt::AlignCenter);
    refreshPoweredBy();
    column->addWidget(m_poweredBy, 0, Qt::AlignHCenter);
    column->addSpacing(du(20));
    column->addStretch(1);

    QLineEdit* id = m_userId->input();
    QLineEdit* password = m_password->input();
    // textEdited reports only the user's edits, so the setText calls in sync() are not sent back
    // to the controller as input.
    connect(id, &QLineEdit::textEdited, this, [this](const QString& t) { m_c.userIdInput = t; });
    connect(password, &QLineEdit::textEdited, this,
            [this](const QString& t) { m_c.passwordInput = t; });
    // Enter on the id moves on; Enter on the password signs in, as the button does.
    connect(m_userId, &SignInField::submitted, password, [password] { password->setFocus(); });
    connect(m_password, &SignInField::submitted, this, [this] { m_c.loginWithCredentials(); });
    // The controller owns the hidden or shown state; the field changes its look only through
    // sync().
    connect(m_password, &SignInField::eyeClicked, this, [this] {
        m_c.togglePasswordObscured();
        sync();
    });
    m_login->setOnTap([this] { m_c.loginWithCredentials(); });
    connect(m_fingerprintButton, &QToolButton::clicked, this,
            [this] { m_c.loginWithBiometrics(); });
    connect(m_forgot, &HoverLink::clicked, this,
            [this] { core::navigateToNamedRoute(&m_nav, QStringLiteral("/ForgetPassword")); });
    connect(m_openAccount, &HoverLink::clicked, this, &SignInPage::openAccountChoices);
    connect(&m_c, &SignInController::changed, this, &SignInPage::sync);
    // Fills the form from the controller's present state, as changed has not necessarily been
    // emitted since the page was built. It touches most of the form's widgets, so it has to come
    // after they are made.
    sync();
}

void SignInPage::sync() {
    m_version->setText(m_c.appVersionText());
    // Written only when different, because setText moves the cursor to the end and drops the
    // selection. Without the test, a change signal during an edit in the middle of the id would
    // throw the cursor to its end.
    if (m_userId->input()->text() != m_c.userIdInput)
        m_userId->input()->setText(m_c.userIdInput);
    if (m_password->input()->text() != m_c.passwordInput)
        m_password->input()->setText(m_c.passwordInput);
    m_password->setObscured(m_c.passwordObscured());
    m_remember->setValue(m_c.remember());
    m_fingerprint->setValue(m_c.fingerprintEnabled());
}

QString SignInPage::poweredByImagePath() const {
    // Judged by the window colour in use and not by a theme name. Lightness runs from 0 to 255, so
    // a window grey of 32 takes the dark picture and one of 240 the other.
    const bool dark = palette().color(QPalette::Window).lightness() < 128;
    return dark ? QStringLiteral("assets/images/powered_by_dark.png")
                : QStringLiteral("assets/images/powered_by.png");
}

void SignInPage::refreshPoweredBy() {
    // Neither side goes below one pixel, even if the scaled units come out as 0.
    const QSize box(std::max(1, du(360)), std::max(1, du(80)));
    QPixmap pixmap(assetFile(poweredByImagePath()));
    // A picture that cannot be loaded leaves the label blank, but the label keeps its fixed size
    // and the lines around it do not move.
    if (!pixmap.isNull())
        pixmap = pixmap.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    m_poweredBy->setPixmap(pixmap);
    m_poweredBy->setFixedSize(box);
}

void SignInPage::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The label is tested because a palette change may arrive while the constructor has yet to
    // make it, and refreshPoweredBy() writes to it without asking.
    if (event->type() == QEvent::PaletteChange && m_poweredBy)
        refreshPoweredBy();
}

void SignInPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A focus set while the page was built is lost when it joins its window: each time the page
    // comes on screen the keys go to the Login ID, so typing works before any click.
    m_userId->input()->setFocus(Qt::OtherFocusReason);
}

// The position is the index in the list of choices in openAccountChoices(): 0 is "Digital
// Account", 1 is "Asaan Connect". Changing the order there changes which address is opened. The
// route receives the address as a string.
void SignInPage::chooseAccountOpening(int position) {
    const QUrl address = accountChoiceAddress(position, m_sites);
    core::navigateToNamedRoute(&m_nav, QStringLiteral("/AccountOpening"), address.toString());
}

QPixmap roundAvatar(const QString& imagePath, int imageSize, const QColor& fill, qreal ratio) {
    // The picture sits in a circle a little wider than itself, as an avatar does.
    const int side = imageSize + 24;
    // Allocated in device pixels and drawn in logical units. An image size of 50 gives a side of
    // 74, which at a ratio of 2 is 148 pixels.
    QPixmap out(QSize(side, side) * ratio);
    out.setDevicePixelRatio(ratio);
    out.fill(Qt::transparent);
    QPainter p(&out);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath circle;
    circle.addEllipse(QRectF(0, 0, side, side));
    p.fillPath(circle, fill);
    // Keeps the picture inside the disc. A square picture of size 60 sits in a disc of side 84:
    // its corners lie about 42.4 from the centre, just past the radius of 42.
    p.setClipPath(circle);
    const QPixmap picture(assetFile(imagePath));
    if (!picture.isNull()) {
        // Scaled to fit with its proportions kept, then centred. For size 50, a picture of 200 by
        // 100 becomes 50 by 25 and is placed at x 12, y 24.5 in the disc's square of 74. If the
        // picture is missing, the plain disc is returned.
        const QSize fitted = picture.size().scaled(imageSize, imageSize, Qt::KeepAspectRatio);
        const QRectF box((side - fitted.width()) / 2.0, (side - fitted.height()) / 2.0,
                         fitted.width(), fitted.height());
        p.drawPixmap(box, picture, QRectF(picture.rect()));
    }
    return out;
}

QToolButton* accountChoiceButton(const QString& label, const QString& imagePath, int imageSize,
                                 QWidget* parent) {
    auto* choice = new QToolButton(parent);
    choice->setText(label);
    choice->setAccessibleName(label);
    choice->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    choice->setAutoRaise(true);
    choice->setCursor(Qt::PointingHandCursor);
    // The avatar's disc: a wash of the accent over the sheet, so the circle shows on every theme.
    const kit::ThemeColors theme = kit::ThemeColors::of(parent);
    // Takes four fifths of the surface and one fifth of the accent, channel by channel: 200 and
    // 100 give 180. The result is opaque and does not depend on what is painted below.
    const auto mix = [](int a, int b) { return int(a * 0.8 + b * 0.2); };
    const QColor fill(mix(theme.surface.red(), theme.accent.red()),
                      mix(theme.surface.green(), theme.accent.green()),
                      mix(theme.surface.blue(), theme.accent.blue()));
    const QPixmap avatar =
        roundAvatar(imagePath, imageSize, fill, parent ? parent->devicePixelRatioF() : 1.0);
    choice->setIcon(QIcon(avatar));
    // The pixmap's size is in device pixels, so it is divided by the ratio to get the logical
    // size: 148 at a ratio of 2 is 74 again. Without this the icon would be laid out too large on
    // dense screens.
    choice->setIconSize(avatar.size() / avatar.devicePixelRatio());
    return choice;
}

void SignInPage::openAccountChoices() {
    auto* sheet = new QWidget;
    sheet->setAccessibleName(QStringLiteral("Open an account"));
    auto* row = new QHBoxLayout(sheet);
    // Two fifths of the window's height at the moment of opening: 320 for a window of 800.
    sheet->setMinimumHeight(int(window()->height() * 0.4));
    kit::BottomSheet::Options options;
    options.background = kit::ThemeColors::of(this).surface;
    options.topRadius = 30;
    // The sheet is opened before its buttons are made because their handlers need this pointer to
    // close it. It is a QPointer, so it turns null if the sheet is destroyed earlier.
    QPointer<kit::BottomSheet> shown = kit::showAppBottomSheet(window(), sheet, options, m_clock);
    const struct {
        const char* label;
        const char* image;
        int size;
    } choices[] = {{"Digital Account", "assets/images/digital_account_opening_icon.png", 50},
                   {"Asaan Connect", "assets/images/asaan_connect_icon.png", 60}};
    row->addStretch(1);
    for (int i = 0; i < 2; ++i) {
        QToolButton* choice =
            accountChoiceButton(QString::fromLatin1(choices[i].label),
                                QString::fromLatin1(choices[i].image), choices[i].size, sheet);
        row->addWidget(choice);
        // Together with the stretch before the loop this shares the spare width 1:2:1, which gives
        // both buttons the same space on either side.
        row->addStretch(i == 0 ? 2 : 1);
        // The index is captured by value, so each button keeps its own position after the loop has
        // moved on.
        connect(choice, &QPushButton::clicked, this, [this, shown, i] {
            // The sheet closes before the page it leads to opens.
            if (shown)
                shown->dismiss();
            chooseAccountOpening(i);
        });
    }
}

kit::BottomSheet* SignInPage::openConcurrentDevicesSheet(AccountSecurityController& devices) {
    // The ui:: prefix is needed: inside the class the plain name finds this member first, which
    // takes one argument, and not the free function that also takes the window and the clock.
    return ui::openConcurrentDevicesSheet(window(), devices, m_clock);
}

} // namespace app::session::ui
