/*
 * Changes the user's password or PIN: checks the inputs, builds the JSON body, sends it as a PUT
 * and turns the reply into a toast or a refusal. The four update methods differ in their checks,
 * but all end in send(), which owns the busy flag, the loading overlay and the handling of the
 * reply. send() goes through an injected use case when there is one, otherwise through a
 * repository on the API. Both repositories share putChange(), which translates client failures
 * into SessionError. A result of false covers every case in which no completed change is reported:
 * busy, refused input, offline, or a failed request.
 */
#include "app/session/credential_change.h"

#include "app/session/json_text.h"
#include "app/session/reply_fields.h"
#include "app/session/session_error.h"
#include "app/session/session_log.h"
#include "app/session/session_ports.h"

namespace app::session {

namespace {

// Pairs keys and values by index and loops over the keys, so values must be at least as long. The
// members sit in a list because the order of the keys has to survive.
QByteArray textMembers(const QStringList& keys, const QStringList& values) {
    QList<std::pair<QString, QByteArray>> members;
    for (qsizetype i = 0; i < keys.size(); ++i)
        members.append({keys[i], jsonValueText(values[i])});
    return jsonObjectText(members);
}

// Whatever the field helpers throw becomes a SessionError, so callers deal with one type for an
// unreadable reply. msgRequired is the one difference between the password reply and the PIN
// reply.
ChangeCredentialReply parseReply(const QJsonObject& o, bool msgRequired) {
    ChangeCredentialReply r;
    try {
        r.success = reply::requiredBool(o, QStringLiteral("success"));
        r.msg = msgRequired ? reply::requiredText(o, QStringLiteral("msg"))
                            : reply::text(o, QStringLiteral("msg"));
        // These two fields are checked but not kept: a reply in which a check throws is rejected
        // as a whole, even if success and msg could be read.
        reply::checkInteger(o, QStringLiteral("errorCode"));
        reply::checkNumber(o, QStringLiteral("execTime"));
    } catch (const std::exception& e) {
        throw SessionError(failureText(e));
    }
    return r;
}

} // namespace

// The values must follow the order of the keys: current "a", next "b", confirm "b" gives oldPass
// a, newPass b, conPass b.
QByteArray changePasswordBody(const QString& current, const QString& next, const QString& confirm) {
    return textMembers(
        {QStringLiteral("oldPass"), QStringLiteral("newPass"), QStringLiteral("conPass")},
        {current, next, confirm});
}

QByteArray changePinBody(const QString& password, const QString& current, const QString& next,
                         const QString& confirm) {
    return textMembers({QStringLiteral("pass"), QStringLiteral("oldPin"), QStringLiteral("newPin"),
                        QStringLiteral("conPin")},
                       {password, current, next, confirm});
}

ChangeCredentialReply parseChangePasswordReply(const QJsonObject& reply) {
    return parseReply(reply, true);
}

ChangeCredentialReply parseChangePinReply(const QJsonObject& reply) {
    return parseReply(reply, false);
}

namespace {

// The PUT of either change: a failure of the HTTP client is logged under `logName` and thrown as
// `feature` + its text; the body itself never reaches the log.
QCoro::Task<ChangeCredentialReply> putChange(SessionApi& api, QString path, QByteArray body,
                                             QString logName, QString feature, bool pin) {
    QJsonObject reply;
    try {
        auto task = api.putText(path, body);
        reply = co_await std::move(task);
    } catch (const HttpClientFailure& e) {
        // Other exception types pass through unchanged and reach the caller without the feature
        // prefix.
        logLongText(logName + e.userText());
        throw SessionError(feature + e.userText());
    }
    // Parsed outside the try block, so a SessionError about the reply's content is neither logged
    // here nor given the prefix.
    ChangeCredentialReply parsed =
        pin ? parseChangePinReply(reply) : parseChangePasswordReply(reply);
    co_return parsed;
}

} // namespace

QCoro::Task<ChangeCredentialReply> ChangePasswordRepositoryImpl::changePassword(QString path,
                                                                                QByteArray body) {
    // Not a coroutine itself: it returns the task of putChange(), whose frame holds its own path
    // and body and refers to the API object, not to this repository. The API must therefore
    // outlive the task.
    return putChange(m_api, path, body, QStringLiteral("error ChangePasswordRepositoryImpl "),
                     QStringLiteral("ChangePassword "), false);
}

QCoro::Task<ChangeCredentialReply> ChangePinRepositoryImpl::changePin(QString path,
                                                                      QByteArray body) {
    return putChange(m_api, path, body, QStringLiteral("error post ChangePinRepositoryImpl "),
                     QStringLiteral("ChangePinRepositoryImpl "), true);
}

QCoro::Task<bool> DesktopCredentialChange::updatePassword(QString current, QString next,
                                                          QString confirm) {
    // Nothing is awaited between this check and send() setting m_busy, because a QCoro task starts
    // running as soon as it is called. Two presses in a row on the same thread therefore cannot
    // both get through.
    if (m_busy)
        co_return false;
    // Trimming comes first so that the checks, the body and the remembered password all use the
    // same text: "   " counts as empty, and " abc " matches "abc".
    current = current.trimmed();
    next = next.trimmed();
    confirm = confirm.trimmed();
    if (current.isEmpty() || next.isEmpty() || confirm.isEmpty()) {
        refuse(QStringLiteral("Field is required"));
        co_return false;
    }
    if (next != confirm) {
        refuse(QStringLiteral("Passwords do not match"));
        co_return false;
    }
    // Checked last, so a mistake in the inputs is reported even while offline.
    if (!m_deps.network->isNetworkAvailable()) {
        refuse(QStringLiteral("No internet connection"));
        co_return false;
    }
    const QString path = m_deps.paths.priv(QStringLiteral("/auth/password"));
    const QByteArray body = changePasswordBody(current, next, confirm);
    auto task = send(false, path, body, next);
    const bool done = co_await std::move(task);
    co_return done;
}

QCoro::Task<bool> DesktopCredentialChange::updatePin(QString password, QString current,
                                                     QString next, QString confirm) {
    if (m_busy)
        co_return false;
    password = password.trimmed();
    current = current.trimmed();
    next = next.trimmed();
    confirm = confirm.trimmed();
    if (password.isEmpty() || current.isEmpty() || next.isEmpty() || confirm.isEmpty()) {
        refuse(QStringLiteral("Field is required"));
        co_return false;
    }
    // The length is tested after trimming and before the comparison: " 1234 " passes, while 123
    // against 1234 gets the length message rather than the mismatch one.
    if (current.size() != 4 || next.size() != 4 || confirm.size() != 4) {
        refuse(QStringLiteral("Pin must be 4 digits"));
        co_return false;
    }
    if (next != confirm) {
        refuse(QStringLiteral("Pin do not match"));
        co_return false;
    }
    if (!m_deps.network->isNetworkAvailable()) {
        refuse(QStringLiteral("No internet connection"));
        co_return false;
    }
    const QString path = m_deps.paths.priv(QStringLiteral("/auth/pin"));
    const QByteArray body = changePinBody(password, current, next, confirm);
    auto task = send(true, path, body, next);
    const bool done = co_await std::move(task);
    co_return done;
}

QCoro::Task<bool> DesktopCredentialChange::updatePasswordPageSet(QString current, QString next,
                                                                 QString confirm) {
    // The network is checked before the fields here, so an empty form submitted offline returns
    // false without a message.
    if (m_busy || !m_deps.network->isNetworkAvailable())
        co_return false;
    if (current.isEmpty() || next.isEmpty() || confirm.isEmpty()) {
        refuse(QStringLiteral("Field is required"));
        co_return false;
    }
    if (next != confirm) {
        refuse(QStringLiteral("Passwords do not match"));
        co_return false;
    }
    const QString path = m_deps.paths.priv(QStringLiteral("/auth/password"));
    // The last argument turns off the success toast; refusals are still shown through refuse().
    auto task = send(false, path, changePasswordBody(current, next, confirm), next, false);
    const bool done = co_await std::move(task);
    co_return done;
}

QCoro::Task<bool> DesktopCredentialChange::updatePinPageSet(QString password, QString current,
                                                            QString next, QString confirm) {
    if (m_busy || !m_deps.network->isNetworkAvailable())
        co_return false;
    if (password.isEmpty() || current.isEmpty() || next.isEmpty() || confirm.isEmpty()) {
        refuse(QStringLiteral("Field is required"));
        co_return false;
    }
    if (next != confirm) {
        refuse(QStringLiteral("Pin do not match"));
        co_return false;
    }
    const QString path = m_deps.paths.priv(QStringLiteral("/auth/pin"));
    // The PIN goes on exactly as entered, both into the body and as the new secret that may
    // replace a remembered one.
    auto task = send(true, path, changePinBody(password, current, next, confirm), next, false);
    const bool done = co_await std::move(task);
    co_return done;
}

// Runs one change from the cookie copy to the final notice and returns true only when the server
// accepted it. newSecret is the value to remember after success; the body already contains it for
// the server.
QCoro::Task<bool> DesktopCredentialChange::send(bool pin, QString path, QByteArray body,
                                                QString newSecret, bool successToast) {
    // The dialog may close while the request runs: keep this state alive until it ends.
    std::shared_ptr<DesktopCredentialChange> self = shared_from_this();
    const QString feature =
        pin ? QStringLiteral("Change Pin ") : QStringLiteral("Change Password ");
    Notifier& notice = *m_deps.notifier;
    // Set before the first co_await, so another update call made while this one is suspended sees
    // it and returns false.
    m_busy = true;
    bool done = false;
    try {
        notice.showLoadingOverlay();
        const QString authPath = m_deps.paths.authPath();
        auto copy = m_deps.api->copyCookiesToPath(authPath, path);
        co_await std::move(copy);
        ChangeCredentialReply reply;
        // Both alternatives are members of the same type, so this binds to the stored function
        // without copying it; self keeps it alive across the awaits below.
        const auto& change = pin ? m_deps.changePin : m_deps.changePassword;
        if (change) {
            auto task = change(path, body);
            reply = co_await std::move(task);
        } else if (pin) {
            // The repository lives in the coroutine frame until its task has been awaited.
            ChangePinRepositoryImpl repository(*m_deps.api);
            auto task = repository.changePin(path, body);
            reply = co_await std::move(task);
        } else {
            ChangePasswordRepositoryImpl repository(*m_deps.api);
            auto task = repository.changePassword(path, body);
            reply = co_await std::move(task);
        }
        // The overlay goes before any notice is shown; the catch block does the same for a request
        // that threw.
        notice.hideLoadingOverlay();
        if (reply.success) {
            // The remembered secret is updated only after the server accepted the change, so a
            // refusal leaves the old one in place. Either hook may be empty, and the step is then
            // skipped.
            if (pin) {
                if (m_deps.replaceRememberedPin)
                    m_deps.replaceRememberedPin(newSecret);
            } else if (m_deps.saveStoredPassword) {
                auto save = m_deps.saveStoredPassword(newSecret);
                co_await std::move(save);
            }
            const QString fallback = pin ? QStringLiteral("Pin changed successfully")
                                         : QStringLiteral("Password changed successfully");
            // The server's text wins: an empty msg after a PIN change shows "Pin changed
            // successfully", a non-empty one is shown as it is.
            if (successToast)
                notice.showPlainToast(reply.msg.isEmpty() ? fallback : reply.msg);
            done = true;
        } else {
            // done stays false, which tells the caller that the dialog has to stay open.
            refuse(reply.msg);
        }
    } catch (const std::exception& e) {
        notice.hideLoadingOverlay();
        const QString text = errorText(e);
        logMessage(feature + text);
        refuse(feature + text);
    }
    // Reached after success, refusal and a caught failure alike, so the user can try again in the
    // same dialog.
    m_busy = false;
    co_return done;
}

// All refusals pass through here, so the dialog's own line and the toast cannot both show the same
// one.
void DesktopCredentialChange::refuse(const QString& text) {
    if (m_deps.showRefusal)
        m_deps.showRefusal(text);
    else
        m_deps.notifier->showPlainToast(text);
}

} // namespace app::session
