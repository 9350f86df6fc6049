/*
 * Builds one form for two kinds of change, password or PIN, and runs the change in a coroutine
 * that may outlast the page. The order of the labels ties the parts together: the constructor
 * makes the inputs in that order, submit() collects their texts in it, and runChange() reads them
 * by position. The page and the coroutine share the change state, while the coroutine only watches
 * the page and leaves it alone once it is gone.
 */
#include "app/page_set/ui/change_credential_page.h"

#include "app/page_set/ui/settings_pages.h"
#include "app/session/pages/ui/page_set_widgets.h"
#include "app/session/session_ports.h"
#include "app/session/ui/sign_in_widgets.h"
#include "app/ui_kit/display_rules/asset_locator.h"
#include "app/ui_kit/ui/controls/app_button.h"
#include "app/ui_kit/ui/controls/appearance_elements.h"

#include "app/ui_kit/ui/controls/app_image.h"
#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace app::page_set::ui {

namespace {

using ui_kit::ui::SecretInputField;

constexpr int kImageSize = 260;
constexpr int kInset = 24;
constexpr int kGap = 20;

// Runs one change; the page may leave while the request runs.
QCoro::Task<> runChange(std::shared_ptr<session::DesktopCredentialChange> state,
                        session::Notifier* notifier, bool pin, QStringList texts,
                        QPointer<ChangeCredentialPage> page) {
    // submit() does not keep the returned task, so what the run needs lives in the coroutine's own
    // frame: the state by shared pointer, the texts by value. The notifier is a bare pointer and
    // has to outlive the run.
    bool done = false;
    if (pin) {
        // Positions follow the PIN labels: current password, old PIN, new PIN, confirmation.
        // value() gives an empty string for a missing position.
        auto task =
            state->updatePinPageSet(texts.value(0), texts.value(1), texts.value(2), texts.value(3));
        done = co_await std::move(task);
    } else {
        auto task = state->updatePasswordPageSet(texts.value(0), texts.value(1), texts.value(2));
        done = co_await std::move(task);
    }
    // The page is tested after the await, because it can be deleted during the request. A change
    // that went through then ends without a dialog.
    if (!done || !page)
        co_return;
    // Done before the dialog is awaited, since the page is not tested again after that.
    page->clearInputs();
    auto shown =
        pin ? notifier->inform(QStringLiteral("Change Pin"),
                               QStringLiteral("Your pin has been successfully changed"),
                               QStringLiteral("OK"))
            : notifier->inform(QStringLiteral("Password Changed"),
                               QStringLiteral("Your password has been successfully changed"),
                               QStringLiteral("OK"));
    co_await std::move(shown);
}

} // namespace

// m_state is built from m_deps, as the parameter has been moved from by then; this relies on
// m_deps being declared before m_state.
ChangeCredentialPage::ChangeCredentialPage(Kind kind, session::CredentialChangeDeps deps,
                                           std::function<void()> onBack, QWidget* parent)
    : QWidget(parent)
    , m_kind(kind)
    , m_deps(std::move(deps))
    , m_state(std::make_shared<session::DesktopCredentialChange>(m_deps)) {
    const bool pin = kind == Kind::pin;
    const QString title = pin ? QStringLiteral("Change Pin") : QStringLiteral("Change Password");
    setObjectName(pin ? QStringLiteral("changePinPage") : QStringLiteral("changePasswordPage"));
    setAccessibleName(title);
    QVBoxLayout* inner = pageColumn(this, title, std::move(onBack));
    inner->setContentsMargins(kInset, 0, kInset, kGap);
    inner->setSpacing(0);
    // The widget that carries the column's layout, used as parent for what goes into it.
    QWidget* body = inner->parentWidget();
    inner->addWidget(
        new ui_kit::ui::AppImage({},
                                 pin ? QStringLiteral("assets/images/change_pin_image.png")
                                     : QStringLiteral("assets/images/change_pass_image.png"),
                                 QSize(kImageSize, kImageSize), body),
        0, Qt::AlignHCenter);
    inner->addSpacing(kGap);
    inner->addWidget(session::ui::pageText(title, 60, 700, body));
    inner->addSpacing(10);
    inner->addWidget(session::ui::pageText(QStringLiteral("Make Sure You Remember Your Password"),
                                           14, 400, body));

    // runChange() reads the texts by position, so a label cannot be moved or added here without
    // changing it as well.
    const QStringList labels =
        pin ? QStringList{QStringLiteral("Current Password"), QStringLiteral("Old Pin"),
                          QStringLiteral("New Pin"), QStringLiteral("Confirm Pin")}
            : QStringList{QStringLiteral("Current Password"), QStringLiteral("New Password"),
                          QStringLiteral("Confirm Password")};
    const ui_kit::AssetLocator assets = ui_kit::AssetLocator::forInstalledProgram();
    for (int i = 0; i < labels.size(); ++i) {
        // The first input is a password in both kinds: for a PIN change, position 0 stays a
        // password and 1 to 3 take digits.
        const bool pinInput = pin && i > 0;
        auto* input = new QLineEdit;
        input->setInputMethodHints(Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
        if (pinInput) {
            // A PIN is four digits; nothing else can be typed or pasted.
            input->setMaxLength(4);
            // The star accepts an empty text, so the input can be cleared; a shorter entry such as
            // 12 is still handed on to the change.
            input->setValidator(new QRegularExpressionValidator(
                QRegularExpression(QStringLiteral("[0-9]*")), input));
            // Setting hints replaces the whole set, so the earlier ones are read back and kept.
            input->setInputMethodHints(input->inputMethodHints() | Qt::ImhDigitsOnly);
        }
        // The PIN inputs are shown in clear; each eye flips its own input only.
        auto* field = new SecretInputField(labels[i], input, {}, !pinInput, assets, body);
        connect(field->eyeButton(), &QAbstractButton::clicked, field,
                [field] { field->setObscured(!field->isObscured()); });
        // Enter goes on to the next input, as on the desktop dialogs.
        if (!m_fields.isEmpty()) {
            QLineEdit* next = input;
            // last() is still the previous input here, so this has to come before the append. The
            // last input of the form gets no such link.
            connect(m_fields.last()->input(), &QLineEdit::returnPressed, next,
                    [next] { next->setFocus(Qt::TabFocusReason); });
        }
        m_fields.append(field);
        inner->addSpacing(kGap);
        inner->addWidget(field);
    }
    m_button = new ui_kit::ui::AppButton(
        pin ? QStringLiteral("Update Pin") : QStringLiteral("Update Password"), body);
    m_button->setAccessibleName(m_button->text());
    m_button->setOnTap([this] { submit(); });
    inner->addSpacing(kGap);
    inner->addWidget(m_button);
    inner->addStretch(1);
}

// The inputs still exist at this point: QWidget deletes its children only after this body has run.
ChangeCredentialPage::~ChangeCredentialPage() {
    clearInputs();
}

void ChangeCredentialPage::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // The first input takes the keyboard the first time the page shows.
    if (!m_shownOnce && !m_fields.isEmpty())
        m_fields.first()->input()->setFocus(Qt::OtherFocusReason);
    // Set on the first showing, so a page that is hidden and shown again leaves the focus where it
    // was.
    m_shownOnce = true;
}

void ChangeCredentialPage::clearInputs() {
    for (SecretInputField* field : std::as_const(m_fields))
        field->input()->clear();
}

// A tap during a running change is dropped. The texts are copied before the request starts, so
// typing on afterwards does not alter what is sent.
void ChangeCredentialPage::submit() {
    if (m_state->isBusy())
        return;
    QStringList texts;
    for (const SecretInputField* field : std::as_const(m_fields))
        texts << field->input()->text();
    runChange(m_state, m_deps.notifier, m_kind == Kind::pin, texts, QPointer(this));
}

} // namespace app::page_set::ui
