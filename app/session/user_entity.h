#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>

namespace app::session {

// One socket port of the session: the server code is "pm", "br" or "ch".
struct ListenerPort {
    int port = 0;
    QString serverCode;
    bool operator==(const ListenerPort&) const = default;
};

// A device bound to the account or signed in now.
struct BoundDevice {
    QString type; // the device kind letter
    QString uniqueId;
    QString info;
    QString dateTime;
    bool operator==(const BoundDevice&) const = default;
};

// The session record: what the sign-in reply says about the signed-in user, kept under
// "user_entity". The default-constructed record is the empty one controllers hold before a record
// is loaded (csVersion empty, unlike a reply without it, which reads "LX").
struct UserEntity {
    bool success = false;
    QString username;
    int userType = 0;
    QString clientCode;
    int promptId = 0;
    QString promptMsg;
    int pingSec = 0;
    QString chartsSocketServerAddr;
    QString dateTime;
    bool deviceBinded = false;
    bool maxConLogin = false;
    QString csVersion;
    QList<ListenerPort> listenerPorts;
    QList<BoundDevice> bindList;
    QList<BoundDevice> conLogin;
    double execTime = 0.0;
    QString msg;
    int errCode = 0;

    bool operator==(const UserEntity&) const = default;
};

// Reads the sign-in reply of "/auth". Throws SessionError when "success" is not a truth value,
// "execTime" not a number, a scalar of another type, a port entry of another shape or a device row
// without one of its four text cells.
UserEntity parseLoginResponse(const QJsonObject& reply);

// The stored form: eighteen keys in the record's order, every value present.
QByteArray userEntityToJsonText(const UserEntity& entity);
QJsonObject userEntityToJson(const UserEntity& entity);
// Reads the stored form back; every key must be present with the type that was written.
UserEntity parseUserEntity(const QJsonObject& stored);
// Parses a stored text; throws SessionError when it is not a JSON object.
UserEntity parseUserEntityText(const QString& text);

} // namespace app::session
