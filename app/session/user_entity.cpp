#include "app/session/user_entity.h"

#include "app/session/json_text.h"
#include "app/session/session_error.h"
#include "app/session/tabular_rows.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <cmath>

namespace app::session {
namespace {

[[noreturn]] void fail(const QString& key, const char* what) {
    throw SessionError(QStringLiteral("session record: \"%1\" %2").arg(key, QLatin1String(what)));
}

bool isIntegral(const QJsonValue& v) {
    if (!v.isDouble())
        return false;
    const double d = v.toDouble();
    return std::isfinite(d) && std::floor(d) == d && std::fabs(d) <= 2147483647.0;
}

// Reply reading: null or missing gives the default, another type fails.
QString optText(const QJsonObject& o, const QString& key, const QString& fallback = {}) {
    const QJsonValue v = o.value(key);
    if (v.isUndefined() || v.isNull())
        return fallback;
    if (!v.isString())
        fail(key, "is not a text");
    return v.toString();
}

int optInt(const QJsonObject& o, const QString& key) {
    const QJsonValue v = o.value(key);
    if (v.isUndefined() || v.isNull())
        return 0;
    if (!isIntegral(v))
        fail(key, "is not an integer");
    return int(v.toDouble());
}

bool optBool(const QJsonObject& o, const QString& key) {
    const QJsonValue v = o.value(key);
    if (v.isUndefined() || v.isNull())
        return false;
    if (!v.isBool())
        fail(key, "is not a truth value");
    return v.toBool();
}

// Stored-form reading: the key must be there with the type written.
QJsonValue need(const QJsonObject& o, const QString& key) {
    const QJsonValue v = o.value(key);
    if (v.isUndefined() || v.isNull())
        fail(key, "is missing");
    return v;
}
QString reqText(const QJsonObject& o, const QString& key) {
    const QJsonValue v = need(o, key);
    if (!v.isString())
        fail(key, "is not a text");
    return v.toString();
}
int reqInt(const QJsonObject& o, const QString& key) {
    const QJsonValue v = need(o, key);
    if (!isIntegral(v))
        fail(key, "is not an integer");
    return int(v.toDouble());
}
bool reqBool(const QJsonObject& o, const QString& key) {
    const QJsonValue v = need(o, key);
    if (!v.isBool())
        fail(key, "is not a truth value");
    return v.toBool();
}
QJsonArray reqArray(const QJsonObject& o, const QString& key) {
    const QJsonValue v = need(o, key);
    if (!v.isArray())
        fail(key, "is not a list");
    return v.toArray();
}

QList<ListenerPort> replyPorts(const QJsonObject& reply) {
    const QString key = QStringLiteral("listenerPorts");
    const QJsonValue v = reply.value(key);
    QList<ListenerPort> ports;
    if (v.isUndefined() || v.isNull())
        return ports;
    if (!v.isArray())
        fail(key, "is not a list");
    for (const auto& item : v.toArray()) {
        const QJsonArray pair = item.toArray();
        if (!item.isArray() || pair.size() != 2 || !isIntegral(pair[0]) || !pair[1].isString())
            fail(key, "holds an entry that is not [port, server code]");
        ports.append({int(pair[0].toDouble()), pair[1].toString()});
    }
    return ports;
}

QList<BoundDevice> replyDevices(const QJsonObject& reply, const QString& key) {
    QList<BoundDevice> devices;
    const QJsonValue v = reply.value(key);
    if (!v.isObject())
        return devices;
    const QJsonObject table = v.toObject();
    const QJsonValue header = table.value(QStringLiteral("header"));
    const QJsonValue data = table.value(QStringLiteral("data"));
    if (header.isUndefined() || header.isNull() || data.isUndefined() || data.isNull())
        return devices;
    if (!header.isArray() || !data.isArray())
        fail(key, "is not a table");
    const QJsonArray rows =
        rowsToNewData(data.toArray(), header.toArray()).value(QStringLiteral("newData")).toArray();
    for (const auto& rowValue : rows) {
        const QJsonObject row = rowValue.toObject();
        auto cell = [&](const char* name) {
            const QJsonValue c = row.value(QLatin1String(name));
            if (!c.isString())
                fail(key, "holds a device row without a text cell");
            return c.toString();
        };
        devices.append({cell("DEVICE_TYPE"), cell("DEVICE_UNIQUE_ID"), cell("DEVICE_INFO"),
                        cell("BINDING_DATE_TIME")});
    }
    return devices;
}

QList<BoundDevice> storedDevices(const QJsonObject& stored, const QString& key) {
    QList<BoundDevice> devices;
    for (const auto& item : reqArray(stored, key)) {
        if (!item.isObject())
            fail(key, "holds an entry that is not a device");
        const QJsonObject d = item.toObject();
        devices.append({reqText(d, QStringLiteral("type")), reqText(d, QStringLiteral("uniqueId")),
                        reqText(d, QStringLiteral("info")),
                        reqText(d, QStringLiteral("dateTime"))});
    }
    return devices;
}

QByteArray devicesText(const QList<BoundDevice>& devices) {
    QList<QByteArray> items;
    for (const auto& d : devices)
        items.append(jsonObjectText({{QStringLiteral("type"), jsonValueText(d.type)},
                                     {QStringLiteral("uniqueId"), jsonValueText(d.uniqueId)},
                                     {QStringLiteral("info"), jsonValueText(d.info)},
                                     {QStringLiteral("dateTime"), jsonValueText(d.dateTime)}}));
    return jsonArrayText(items);
}

QByteArray realText(double d) {
    // Keep the stored value recognisably real ("0.0" rather than "0").
    QByteArray t = jsonValueText(d);
    if (std::isfinite(d) && !t.contains('.') && !t.contains('e') && !t.contains('E'))
        t += ".0";
    return t;
}

} // namespace

UserEntity parseLoginResponse(const QJsonObject& reply) {
    UserEntity e;
    const QJsonValue success = reply.value(QStringLiteral("success"));
    if (!success.isBool())
        fail(QStringLiteral("success"), "is not a truth value");
    const QJsonValue execTime = reply.value(QStringLiteral("execTime"));
    if (!execTime.isDouble())
        fail(QStringLiteral("execTime"), "is not a number");
    e.success = success.toBool();
    e.execTime = execTime.toDouble();
    e.username = optText(reply, QStringLiteral("username"));
    e.userType = optInt(reply, QStringLiteral("userType"));
    e.clientCode = optText(reply, QStringLiteral("clientCode"));
    e.promptId = optInt(reply, QStringLiteral("promptId"));
    e.promptMsg = optText(reply, QStringLiteral("promptMsg"));
    e.pingSec = optInt(reply, QStringLiteral("pingSec"));
    e.chartsSocketServerAddr = optText(reply, QStringLiteral("chartsSocketServerAddr"));
    e.dateTime = optText(reply, QStringLiteral("dateTime"));
    e.deviceBinded = optBool(reply, QStringLiteral("deviceBinded"));
    e.maxConLogin = optBool(reply, QStringLiteral("maxConLogin"));
    e.csVersion = optText(reply, QStringLiteral("csVersion"), QStringLiteral("LX"));
    e.listenerPorts = replyPorts(reply);
    e.bindList = replyDevices(reply, QStringLiteral("bindList"));
    e.conLogin = replyDevices(reply, QStringLiteral("conLogin"));
    e.msg = optText(reply, QStringLiteral("msg"));
    e.errCode = optInt(reply, QStringLiteral("errCode"));
    return e;
}

QByteArray userEntityToJsonText(const UserEntity& e) {
    QList<QByteArray> ports;
    for (const auto& p : e.listenerPorts)
        ports.append(
            jsonObjectText({{QStringLiteral("listenerPortsKey"), jsonValueText(p.port)},
                            {QStringLiteral("listenerPortsValue"), jsonValueText(p.serverCode)}}));
    return jsonObjectText({
        {QStringLiteral("success"), jsonValueText(e.success)},
        {QStringLiteral("username"), jsonValueText(e.username)},
        {QStringLiteral("userType"), jsonValueText(e.userType)},
        {QStringLiteral("clientCode"), jsonValueText(e.clientCode)},
        {QStringLiteral("promptId"), jsonValueText(e.promptId)},
        {QStringLiteral("promptMsg"), jsonValueText(e.promptMsg)},
        {QStringLiteral("pingSec"), jsonValueText(e.pingSec)},
        {QStringLiteral("chartsSocketServerAddr"), jsonValueText(e.chartsSocketServerAddr)},
        {QStringLiteral("dateTime"), jsonValueText(e.dateTime)},
        {QStringLiteral("deviceBinded"), jsonValueText(e.deviceBinded)},
        {QStringLiteral("maxConLogin"), jsonValueText(e.maxConLogin)},
        {QStringLiteral("csVersion"), jsonValueText(e.csVersion)},
        {QStringLiteral("listenerPorts"), jsonArrayText(ports)},
        {QStringLiteral("bindList"), devicesText(e.bindList)},
        {QStringLiteral("conLogin"), devicesText(e.conLogin)},
        {QStringLiteral("execTime"), realText(e.execTime)},
        {QStringLiteral("msg"), jsonValueText(e.msg)},
        {QStringLiteral("errCode"), jsonValueText(e.errCode)},
    });
}

QJsonObject userEntityToJson(const UserEntity& entity) {
    return QJsonDocument::fromJson(userEntityToJsonText(entity)).object();
}

UserEntity parseUserEntity(const QJsonObject& s) {
    UserEntity e;
    e.success = reqBool(s, QStringLiteral("success"));
    e.username = reqText(s, QStringLiteral("username"));
    e.userType = reqInt(s, QStringLiteral("userType"));
    e.clientCode = reqText(s, QStringLiteral("clientCode"));
    e.promptId = reqInt(s, QStringLiteral("promptId"));
    e.promptMsg = reqText(s, QStringLiteral("promptMsg"));
    e.pingSec = reqInt(s, QStringLiteral("pingSec"));
    e.chartsSocketServerAddr = reqText(s, QStringLiteral("chartsSocketServerAddr"));
    e.dateTime = reqText(s, QStringLiteral("dateTime"));
    e.deviceBinded = reqBool(s, QStringLiteral("deviceBinded"));
    e.maxConLogin = reqBool(s, QStringLiteral("maxConLogin"));
    e.csVersion = reqText(s, QStringLiteral("csVersion"));
    for (const auto& item : reqArray(s, QStringLiteral("listenerPorts"))) {
        const QJsonObject p = item.toObject();
        e.listenerPorts.append({reqInt(p, QStringLiteral("listenerPortsKey")),
                                reqText(p, QStringLiteral("listenerPortsValue"))});
    }
    e.bindList = storedDevices(s, QStringLiteral("bindList"));
    e.conLogin = storedDevices(s, QStringLiteral("conLogin"));
    const QJsonValue execTime = need(s, QStringLiteral("execTime"));
    if (!execTime.isDouble())
        fail(QStringLiteral("execTime"), "is not a number");
    e.execTime = execTime.toDouble();
    e.msg = reqText(s, QStringLiteral("msg"));
    e.errCode = reqInt(s, QStringLiteral("errCode"));
    return e;
}

UserEntity parseUserEntityText(const QString& text) {
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        throw SessionError(QStringLiteral("stored session record is not a JSON object"));
    return parseUserEntity(doc.object());
}

} // namespace app::session
