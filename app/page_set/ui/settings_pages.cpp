/*
 * Builds the settings hub, the splash screen and the preferences page, each laid out once in its
 * constructor. The hub and the preferences page get a scrolling column from pageColumn, which
 * takes over the page's own layout, so the rest of their content goes into the column it returns.
 * On the hub a tile hands its route to the open callback, while releases on the picture go to the
 * controller, whose codeRequested signal leads to askForCode and, after a confirmed code, to the
 * logs route. On the preferences page the switches write to the controller, and updateRequested
 * brings its values back to them.
 */
#include "app/page_set/ui/settings_pages.h"
#include "app/ui_kit/ui/controls/titled_page_bar.h"

#include "app/core/root/preferences_page_controller.h"
#include "app/core/root/settings_controller.h"
#include "app/session/pages/ui/page_set_widgets.h"
#include "app/session/ui/sign_in_widgets.h"
#include "app/ui_kit/ui/controls/app_button.h"
#include "app/ui_kit/ui/controls/small_controls.h"
#include "app/ui_kit/ui/controls/strip_controls.h"
#include "app/ui_kit/ui/controls/titled_page_bar.h"

#include "app/ui_kit/ui/controls/app_image.h"
#include <QDate>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace app::page_set::ui {

namespace kit = app::ui_kit::ui;
using session::ui::pageText;

namespace {

// The switch at 0.8 of its size.
constexpr int kSwitchWidth = 40;
constexpr int kSwitchHeight = 22;
constexpr int kTileGap = 30;
constexpr int kGapAfterTiles = 40;

} // namespace

QVBoxLayout* pageColumn(QWidget* page, const QString& title, std::function<void()> onBack) {
    return pageColumn(page, new kit::TitledPageBar(title, std::move(onBack), page), title);
}

// Installs a layout on the page itself, so it can be called once per page and the page must not
// have a layout already. The header sits outside the scroll area and stays in place while the body
// scrolls.
QVBoxLayout* pageColumn(QWidget* page, QWidget* header, const QString& title) {
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(header);
    auto* scroll = new QScrollArea(page);
    // Lets the scroll area size the body to its viewport. The body gets its layout only after
    // setWidget, so without this it would keep the empty size it has at that moment.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setAccessibleName(title);
    auto* body = new QWidget(scroll);
    scroll->setWidget(body);
    column->addWidget(scroll, 1);
    auto* inner = new QVBoxLayout(body);
    inner->setContentsMargins(session::ui::du(48), 10, session::ui::du(48), 10);
    return inner;
}

QList<QPair<QString, QString>> SettingsPage::entries() {
    return {{QStringLiteral("Theme Settings"), QStringLiteral("/Appearance")},
            {QStringLiteral("Change Password"), QStringLiteral("/ChangePassword")},
            {QStringLiteral("Change Pin"), QStringLiteral("/ChangePin")},
            {QStringLiteral("Preferences"), QStringLiteral("/Preferences")},
            {QStringLiteral("Set Default Account"), QStringLiteral("/DefaultAccount")}};
}

SettingsPage::SettingsPage(std::function<void(const QString&)> open, std::function<void()> onBack,
                           QByteArray accessKey, QWidget* parent)
    : QWidget(parent)
    , m_open(open)
    , m_controller(new core::SettingsController(std::move(accessKey), this)) {
    // The hub's header carries no bell: its entries are the page's only actions.
    kit::TitledPageBar::Options header;
    header.actions = QList<QWidget*>{};
    header.toolbarHeight = session::ui::du(112);
    QVBoxLayout* column =
        pageColumn(this, new kit::TitledPageBar(QString(), std::move(onBack), header, this),
                   QStringLiteral("Settings"));
    // The list's gaps are its own: nothing is added between them.
    column->setSpacing(0);
    column->addSpacing(20);
    column->addWidget(pageText(QStringLiteral("Settings"), 60, 700, this));
    m_picture = new ui_kit::ui::AppImage({}, QStringLiteral("assets/images/settings_image.png"),
                                         QSize(session::ui::du(660), session::ui::du(660)), this);
    m_picture->setAccessibleName(QStringLiteral("Settings picture"));
    m_picture->installEventFilter(this);
    column->addWidget(m_picture, 0, Qt::AlignHCenter);
    connect(m_controller, &core::SettingsController::codeRequested, this,
            &SettingsPage::askForCode);
    // Matched to entries() by position: index 2 gives the PIN icon to "/ChangePin". An entry
    // added, removed or moved there needs the same change here, and a sixth entry without an icon
    // would read past the end.
    const QStringList icons{"assets/vectors/theme_icon.svg", "assets/vectors/change_pass_icon.svg",
                            "assets/vectors/change_pin_icon.svg",
                            "assets/vectors/preferences_icon.svg",
                            "assets/vectors/set_default_account_icon.svg"};
    const auto list = entries();
    for (int i = 0; i < list.size(); ++i) {
        // The kit's tile tints its line icon in the accent colour: the icons are drawn white
        // and would not show on a light page as they are.
        const QString route = list.at(i).second;
        // The lambda holds its own copies of open and route, since the parameter and the loop's
        // local are both gone when a tile is tapped.
        auto* tile = new ui_kit::ui::SettingsMenuTile(
            {}, list.at(i).first, icons.at(i), [open, route] { open(route); }, this);
        tile->setAccessibleName(list.at(i).first);
        tile->setMinimumHeight(48);
        column->addWidget(tile);
        // With five entries, i = 0 to 3 add 30 and i = 4 adds 40, because 4 + 1 is no longer below
        // the size.
        column->addSpacing(i + 1 < list.size() ? kTileGap : kGapAfterTiles);
    }
    column->addStretch(1);
}

// Watches the picture without subclassing it. The release of any mouse button counts as a tap, and
// the event is passed on, not consumed.
bool SettingsPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_picture && event->type() == QEvent::MouseButtonRelease)
        m_controller->tapSettingsPicture();
    return QWidget::eventFilter(watched, event);
}

// Allows one dialog at a time. m_dialog is a QPointer, so it turns null by itself when the dialog
// is deleted, and the next request can then open a new one.
void SettingsPage::askForCode() {
    if (m_dialog)
        return;
    auto* dialog = new QDialog(this);
    m_dialog = dialog;
    // Deletion is what clears m_dialog: a dialog that was only hidden would make the check above
    // refuse every later request.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(QStringLiteral("Confirmation"));
    dialog->setAccessibleName(QStringLiteral("Confirmation"));
    auto* column = new QVBoxLayout(dialog);
    auto* title = new QLabel(QStringLiteral("Confirmation"), dialog);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    column->addWidget(title);
    auto* prompt = new QLabel(QStringLiteral("Enter Your CNIC"), dialog);
    prompt->setAlignment(Qt::AlignHCenter);
    column->addWidget(prompt);
    column->addSpacing(10);
    column->addWidget(new QLabel(QStringLiteral("Pin"), dialog));
    // Starts from the text the controller holds and sends each edit back to it, as the field
    // itself goes away with the dialog.
    auto* field = new QLineEdit(m_controller->typedCode(), dialog);
    field->setAccessibleName(QStringLiteral("Pin"));
    field->setInputMethodHints(Qt::ImhDigitsOnly);
    // The input hint only steers an on-screen keyboard; the validator also stops letters from a
    // real keyboard or a paste. The pattern accepts empty text, so the field can be cleared and
    // Enter still sends returnPressed.
    field->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), field));
    connect(field, &QLineEdit::textChanged, m_controller, &core::SettingsController::setTypedCode);
    column->addWidget(field);
    column->addSpacing(5);
    auto* ok = new kit::AppButton(QStringLiteral("ok"), dialog);
    ok->setAccessibleName(QStringLiteral("ok"));
    // A wrong code gives no message: the dialog stays with what was typed.
    ok->setOnTap([this, dialog, field] {
        // Covers a field that was never edited and so sent no textChanged.
        m_controller->setTypedCode(field->text());
        // The date is read at each press, so a dialog left open past midnight is checked against
        // the new day.
        if (!m_controller->confirmCode(QDate::currentDate()))
            return;
        // The deletion waits for the event loop, so this handler, which belongs to a button inside
        // the dialog, still runs to its end.
        dialog->close();
        if (m_open)
            m_open(QStringLiteral("/WebSocketLogs"));
    });
    connect(field, &QLineEdit::returnPressed, ok, &QAbstractButton::click);
    column->addWidget(ok);
    // Returns at once, unlike exec(), so the outcome is dealt with in the tap handler and not
    // after this call.
    dialog->open();
    field->setFocus();
}

SplashPage::SplashPage(QWidget* parent)
    : QWidget(parent) {
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Window);
    auto* column = new QVBoxLayout(this);
    // Equal stretches above and below keep the logo centred vertically at any window height.
    column->addStretch(1);
    column->addWidget(new ui_kit::ui::AppImage({}, QLatin1String(kLogo),
                                               QSize(session::ui::du(680), session::ui::du(680)),
                                               this),
                      0, Qt::AlignHCenter);
    column->addStretch(1);
}

// The controller is kept by reference and must outlive the page.
PreferencesPage::PreferencesPage(core::PreferencesPageController& controller,
                                 std::function<void()> onBack, QWidget* parent)
    : QWidget(parent)
    , m_c(controller) {
    QVBoxLayout* column = pageColumn(this, QStringLiteral("Preferences"), std::move(onBack));
    column->addWidget(
        new ui_kit::ui::AppImage({}, QStringLiteral("assets/images/user_pref_image.png"),
                                 QSize(session::ui::du(520), session::ui::du(520)), this),
        0, Qt::AlignHCenter);
    column->addWidget(pageText(QStringLiteral("Preferences"), 60, 700, this));
    // Adds one label and switch to the column and returns the switch, so that updateRequested can
    // set it later. Capturing by reference works because the lambda is used only inside this
    // constructor.
    auto addRow = [&](const QString& title, bool value, std::function<void(bool)> onChange) {
        auto* row = new QHBoxLayout;
        auto* label = new QLabel(title, this);
        label->setWordWrap(true);
        row->addWidget(label, 1);
        auto* toggle =
            new kit::ToggleSwitch(kSwitchWidth, kSwitchHeight, value, std::move(onChange), this);
        toggle->setAccessibleName(title);
        row->addWidget(toggle);
        column->addLayout(row);
        return toggle;
    };
    m_slide = addRow(QStringLiteral("Use slide-to-confirm for Buy and Sell actions"),
                     m_c.slideToConfirm(), [this](bool on) { m_c.setSlideToConfirm(on); });
    m_leverage = addRow(QStringLiteral("Leverage Option"), m_c.leverage(),
                        [this](bool on) { m_c.setLeverageOption(on); });
    column->addStretch(1);
    // The id picks the one row to refresh, and other ids are ignored. The value is read from the
    // controller, not from the switch, so a change made elsewhere shows as well. Having the page
    // as context ends the connection with it.
    connect(&m_c, &core::PreferencesPageController::updateRequested, this,
            [this](const QString& id) {
                if (id == u"PreferencesPageSlideButton") {
                    // Counts requests, not changes: it rises even when the value stays the same.
                    ++m_slideBuilds;
                    m_slide->setValue(m_c.slideToConfirm());
                } else if (id == u"PreferencesPageShowLeverage") {
                    ++m_leverageBuilds;
                    m_leverage->setValue(m_c.leverage());
                }
            });
}

} // namespace app::page_set::ui
