/*
 * Opens a password or PIN change form and runs its submission as a coroutine. Both public
 * functions go through openDialog(), which builds the fields, ties the form to a fresh
 * DesktopCredentialChange and returns without waiting for the user. A tap starts submit(), which
 * closes the form only on success. The change state is shared and the form is watched through a
 * QPointer, so either may outlive the other.
 */
#include "app/session/ui/credential_dialogs.h"

#include "app/ui_kit/ui/controls/app_button.h"
#include "app/ui_kit/ui/desktop/credential_form.h"

#include <QLineEdit>
#include <QPointer>

namespace app::session::ui {

namespace {

using app::ui_kit::ui::CredentialFormDialog;
using app::ui_kit::ui::DesktopSecretField;

// The arguments are taken by value so that they live in the coroutine's frame: the state stays
// alive across the wait even when the dialog, and with it the tap handler, is gone.
QCoro::Task<> submit(std::shared_ptr<DesktopCredentialChange> state, bool pin,
                     QPointer<CredentialFormDialog> dialog) {
    // Read before the first wait, while the caller's check of the dialog still holds. The
    // positions follow the label order in openDialog(): for a PIN 0 is the password and 1 to 3 are
    // the current, new and confirmed PIN. value() gives an empty string for a missing position.
    const QStringList t = dialog->texts();
    bool done = false;
    if (pin) {
        auto task = state->updatePin(t.value(0), t.value(1), t.value(2), t.value(3));
        done = co_await std::move(task);
    } else {
        auto task = state->updatePassword(t.value(0), t.value(1), t.value(2));
        done = co_await std::move(task);
    }
    // The user may have closed the dialog during the wait, which deletes it, so the pointer is
    // tested again.
    if (done && dialog)
        dialog->accept();
}

CredentialFormDialog* openDialog(CredentialChangeDeps deps, bool pin, QWidget* parent) {
    const QStringList labels =
        pin ? QStringList{QStringLiteral("Password"), QStringLiteral("Current Pin"),
                          QStringLiteral("New Pin"), QStringLiteral("Confirm Pin")}
            : QStringList{QStringLiteral("Current Password"), QStringLiteral("New Password"),
                          QStringLiteral("Confirm Password")};
    QList<DesktopSecretField*> fields;
    for (int i = 0; i < labels.size(); ++i) {
        // In the PIN form the first field still takes the account password, so only fields 1 to 3
        // get the PIN options.
        DesktopSecretField::Options options =
            pin && i > 0 ? DesktopSecretField::pinOptions() : DesktopSecretField::Options{};
        options.autofocus = i == 0;
        auto* field = new DesktopSecretField(labels[i], true, {}, options);
        // The eye flips this input only.
        QObject::connect(field->toggleButton(), &QAbstractButton::clicked, field,
                         [field] { field->setObscured(!field->isObscured()); });
        fields.append(field);
    }
    auto* dialog = new CredentialFormDialog(
        pin ? QStringLiteral("Change Pin") : QStringLiteral("Change Password"),
        pin ? QStringLiteral("Update Pin") : QStringLiteral("Update Password"), fields, {}, parent);
    QPointer<CredentialFormDialog> guard(dialog);
    // A refusal leaves the dialog open: it says why there, where the user is looking.
    deps.showRefusal = [guard](const QString& text) {
        if (guard)
            guard->setNotice(text);
    };
    // The refusal handler has to be in place before this line, which moves deps away. It replaces
    // any handler the caller had set.
    auto state = std::make_shared<DesktopCredentialChange>(std::move(deps));
    dialog->submitButton()->setOnTap([state, pin, guard] {
        if (guard)
            submit(state, pin, guard);
    });
    // Closing deletes the dialog, and open() returns at once, so a caller that keeps the returned
    // pointer needs a guarded one.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    return dialog;
}

} // namespace

CredentialFormDialog* openChangePasswordDialog(CredentialChangeDeps deps, QWidget* parent) {
    return openDialog(std::move(deps), false, parent);
}

CredentialFormDialog* openChangePinDialog(CredentialChangeDeps deps, QWidget* parent) {
    return openDialog(std::move(deps), true, parent);
}

} // namespace app::session::ui
