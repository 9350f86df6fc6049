#pragma once

#include "app/session/login_request.h"
#include "app/session/user_entity.h"

#include <QJsonObject>
#include <QStringList>
#include <qcoro/qcorotask.h>

namespace app::session {

class SessionApi;

// The common part of the server's short replies. Fields the flows do not use are checked for type
// and dropped.
struct ServerReply {
    bool success = false;
    QString msg;
};

struct BindingStatusReply {
    bool success = false;
    bool status = false; // missing counts as false
};

struct ClientListResponse {
    bool success = false;
    QStringList codes;
    QString msg;
};

// Reply checks. Each throws SessionError on a missing or mistyped required key.
ServerReply parseServerReply(const QJsonObject& reply, bool msgRequired = true);
BindingStatusReply parseBindingStatusReply(const QJsonObject& reply);
ClientListResponse parseClientListResponse(const QJsonObject& reply);

// Every repository posts through SessionApi and parses the reply. An HTTP-client failure that
// escapes the wrappers is logged (its text only, never the request body) and thrown as a
// SessionError named after the feature.
class LoginImpl {
public:
    explicit LoginImpl(SessionApi& api)
        : m_api(api) {}
    QCoro::Task<UserEntity> login(LoginRequest request);

private:
    SessionApi& m_api;
};

class ForgotPasswordImpl {
public:
    explicit ForgotPasswordImpl(SessionApi& api)
        : m_api(api) {}
    QCoro::Task<ServerReply> requestReset(QString path, QString userId, QString email);

private:
    SessionApi& m_api;
};

class LogoutImpl {
public:
    explicit LogoutImpl(SessionApi& api)
        : m_api(api) {}
    QCoro::Task<ServerReply> logout(QString path, QString deviceUniqueId);

private:
    SessionApi& m_api;
};

// Unbinds a device ("/auth/device") or ends its session ("/auth/concurrent").
class DeleteBindedRepository {
public:
    explicit DeleteBindedRepository(SessionApi& api)
        : m_api(api) {}
    QCoro::Task<ServerReply> remove(QString path, QString deviceUniqueId);

private:
    SessionApi& m_api;
};

class VerifyEmailImpl {
public:
    explicit VerifyEmailImpl(SessionApi& api)
        : m_api(api) {}
    QCoro::Task<ServerReply> send(QString path, QString userId, QString deviceUniqueId);

private:
    SessionApi& m_api;
};

class DeviceBindingStatusRepository {
public:
    explicit DeviceBindingStatusRepository(SessionApi& api)
        : m_api(api) {}
    QCoro::Task<BindingStatusReply> status(QString path, QString deviceUniqueId);

private:
    SessionApi& m_api;
};

class ClientListRepository {
public:
    explicit ClientListRepository(SessionApi& api)
        : m_api(api) {}
    QCoro::Task<ClientListResponse> getClientList(QString path);

private:
    SessionApi& m_api;
};

} // namespace app::session
