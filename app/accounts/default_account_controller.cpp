#include "app/accounts/default_account_controller.h"

#include "app/session/session_error.h"
#include "app/session/session_log.h"
#include "app/session/session_ports.h"
#include "app/session/session_store.h"
#include "engine/api/preference_store.h"

namespace app::accounts {

using namespace defaultAccountTexts;

DefaultAccountController::DefaultAccountController(Deps deps, QObject* parent)
    : QObject(parent)
    , m_d(std::move(deps)) {}

void DefaultAccountController::start() {
    try {
        m_record = m_d.store->readUserEntity();
        if (m_record) {
            m_saved = m_d.store->readDefaultAccount(m_record->username);
            if (m_record->success && m_saved)
                accountInput = *m_saved;
        }
    } catch (const std::exception& e) {
        session::logMessage(QStringLiteral("Default Account ") + session::errorText(e));
    }
    refresh();
}

void DefaultAccountController::saveDefaultAccount() {
    if (m_d.hideKeyboard)
        m_d.hideKeyboard();
    if (!hasSignedInRecord() || accountInput.isEmpty()) {
        toast(QLatin1String(empty));
        return;
    }
    // Exact: a code in another letter case is not the user's code.
    const QStringList codes = m_d.accountCodes ? m_d.accountCodes() : QStringList();
    if (!codes.contains(accountInput, Qt::CaseSensitive)) {
        toast(QLatin1String(noMatch));
        return;
    }
    m_d.store->writeDefaultAccount(m_record->username, accountInput);
    if (const QString failure = writeFailure(); !failure.isEmpty()) {
        fail(failure);
        return;
    }
    m_saved = accountInput;
    toast(QLatin1String(saved));
    refresh();
}

void DefaultAccountController::removeDefaultAccount() {
    if (m_d.hideKeyboard)
        m_d.hideKeyboard();
    if (!hasSignedInRecord()) {
        toast(QLatin1String(empty));
        return;
    }
    m_d.store->preferences().remove(QLatin1String(session::keys::defaultAccountPrefix) +
                                    m_record->username);
    if (const QString failure = writeFailure(); !failure.isEmpty()) {
        fail(failure);
        return;
    }
    accountInput.clear();
    m_saved.reset();
    toast(QLatin1String(removed));
    refresh();
}

// The choice is written at once rather than on the next turn, so that a file that cannot be
// written is told to the user who made the choice; empty when the write went through.
QString DefaultAccountController::writeFailure() {
    engine::PreferenceStore& prefs = m_d.store->preferences();
    QString reason;
    const auto watch = connect(&prefs, &engine::PreferenceStore::writeFailed, this,
                               [&reason](const QString& why) { reason = why; });
    const bool written = prefs.flush();
    disconnect(watch);
    if (written)
        return {};
    return reason.isEmpty() ? QStringLiteral("could not be written") : reason;
}

// The input and the saved default keep their values.
void DefaultAccountController::fail(const QString& error) {
    const QString text = QStringLiteral("Default Account ") + error;
    session::logMessage(text);
    toast(text);
}

void DefaultAccountController::toast(const QString& text) {
    m_d.notifier->showPlainToast(text);
}

void DefaultAccountController::refresh() {
    Q_EMIT updateRequested(QStringLiteral("RemoveAccountBtnUI"));
}

} // namespace app::accounts
