#pragma once

#include "app/session/session_api.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <functional>
#include <memory>
#include <qcoro/qcorotask.h>

namespace app::session {

class NetworkStatus;
class Notifier;

// The reply of a password or PIN change.
struct ChangeCredentialReply {
    bool success = false;
    QString msg;
};

// Bodies in the key order the back office expects ({"oldPass","newPass","conPass"} and
// {"pass","oldPin","newPin","conPin"}); QJsonObject would sort them.
QByteArray changePasswordBody(const QString& current, const QString& next, const QString& confirm);
QByteArray changePinBody(const QString& password, const QString& current, const QString& next,
                         const QString& confirm);
// The password reply needs "msg"; the PIN reply takes a missing one as "". Both throw a
// SessionError for a reply they cannot read.
ChangeCredentialReply parseChangePasswordReply(const QJsonObject& reply);
ChangeCredentialReply parseChangePinReply(const QJsonObject& reply);

// PUT of the two changes. The texts they carry are never logged.
class ChangePasswordRepositoryImpl {
public:
    explicit ChangePasswordRepositoryImpl(SessionApi& api)
        : m_api(api) {}
    QCoro::Task<ChangeCredentialReply> changePassword(QString path, QByteArray body);

private:
    SessionApi& m_api;
};

class ChangePinRepositoryImpl {
public:
    explicit ChangePinRepositoryImpl(SessionApi& api)
        : m_api(api) {}
    QCoro::Task<ChangeCredentialReply> changePin(QString path, QByteArray body);

private:
    SessionApi& m_api;
};

// What the desktop change dialogs need beyond the API. Null members are not allowed.
struct CredentialChangeDeps {
    SessionApi* api = nullptr;
    ApiPaths paths;
    NetworkStatus* network = nullptr;
    Notifier* notifier = nullptr;
    // Keeps the new password as the remembered one.
    std::function<QCoro::Task<bool>(QString)> saveStoredPassword;
    // Replaces the remembered order PIN of the signed-in user with the given one, only when one is
    // remembered now (the store is read again first).
    std::function<void(const QString&)> replaceRememberedPin;
    // The two PUTs (path, body) through the window's use cases; either may be empty, and is then
    // sent over a repository on `api`.
    std::function<QCoro::Task<ChangeCredentialReply>(QString, QByteArray)> changePassword;
    std::function<QCoro::Task<ChangeCredentialReply>(QString, QByteArray)> changePin;
    // Where a refusal is said while the dialog stays open (empty fields, a mismatch, the server's
    // answer, a failure): the dialog's own line, which the user sees above the window's toasts.
    // Empty: the refusal is a toast like the other notices.
    std::function<void(const QString&)> showRefusal;
};

// The state of one open Change Password or Change Pin dialog: it ignores a second press while a
// request runs and says whether the dialog may close. Held by a shared pointer, so a request still
// running when its dialog closes ends on a live object.
class DesktopCredentialChange : public std::enable_shared_from_this<DesktopCredentialChange> {
public:
    explicit DesktopCredentialChange(CredentialChangeDeps deps)
        : m_deps(std::move(deps)) {}

    bool isBusy() const { return m_busy; }
    // True when the change went through (the dialog then closes).
    QCoro::Task<bool> updatePassword(QString current, QString next, QString confirm);
    QCoro::Task<bool> updatePin(QString password, QString current, QString next, QString confirm);
    // The page set's rules: the inputs as typed (no trimming), no PIN length rule (its inputs take
    // at most 4 digits), silent while offline, and no success toast (the page shows its own
    // success dialog). A changed PIN still replaces a remembered order PIN, as on the desktop:
    // a stale one would make every order sent with the remembered PIN fail.
    QCoro::Task<bool> updatePasswordPageSet(QString current, QString next, QString confirm);
    QCoro::Task<bool> updatePinPageSet(QString password, QString current, QString next,
                                       QString confirm);

private:
    QCoro::Task<bool> send(bool pin, QString path, QByteArray body, QString newSecret,
                           bool successToast = true);
    void refuse(const QString& text);

    CredentialChangeDeps m_deps;
    bool m_busy = false;
};

} // namespace app::session
