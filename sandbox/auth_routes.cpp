#include "sandbox/api_server.h"
#include "sandbox/deployment_config.h"
#include "sandbox/sandbox_context.h"
#include "sandbox/seed_data.h"
#include "sandbox/session_store.h"
#include "sandbox/storage.h"

#include <QDateTime>
#include <QJsonArray>
#include <QRegularExpression>

namespace sandbox {

namespace {

QString nowText() {
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// Reads string members; false when one is missing or not a text.
bool texts(const QJsonObject& body, std::initializer_list<const char*> keys,
           QHash<QString, QString>& out) {
    for (const char* k : keys) {
        const QJsonValue v = body.value(QLatin1String(k));
        if (!v.isString() || v.toString().size() > 256)
            return false;
        out.insert(QLatin1String(k), v.toString());
    }
    return true;
}

QJsonObject deviceTable(const QList<StoredDevice>& devices) {
    QList<QJsonArray> rows;
    for (const StoredDevice& d : devices)
        rows.append(QJsonArray{d.type, d.uniqueId, d.info, d.dateTime});
    return table({QStringLiteral("DEVICE_TYPE"), QStringLiteral("DEVICE_UNIQUE_ID"),
                  QStringLiteral("DEVICE_INFO"), QStringLiteral("BINDING_DATE_TIME")},
                 rows);
}

QString maskedEmail(const QString& email) {
    const int at = email.indexOf(QLatin1Char('@'));
    return at <= 1 ? email : email.left(1) + QStringLiteral("***") + email.mid(at);
}

// Other devices that hold a live session now, one row per device.
QList<StoredDevice> concurrentDevices(Storage& storage, const QString& userId,
                                      const QString& ownDevice) {
    QList<StoredDevice> out;
    QStringList seen;
    for (const StoredSession& s : storage.activeSessions(userId)) {
        if (s.deviceId == ownDevice || seen.contains(s.deviceId))
            continue;
        seen << s.deviceId;
        out.append(
            {QStringLiteral("W"), s.deviceId, QStringLiteral("Desktop session"), s.createdAt});
    }
    return out;
}

} // namespace

void registerAuthRoutes(ApiServer& api, SandboxContext& ctx) {
    api.addPublic(QStringLiteral("POST"), QStringLiteral("/auth"), [&ctx](const ApiRequest& req) {
        QHash<QString, QString> f;
        if (!texts(req.json, {"userId", "password", "playerId", "deviceUniqueId"}, f))
            return failReply(
                QStringLiteral("userId, password, playerId and deviceUniqueId are required texts"),
                400);
        const QString userId = f.value(QStringLiteral("userId")).trimmed().toUpper();
        const SeedUser* user = ctx.seed.findUser(userId);
        if (!user || !ctx.storage.checkPassword(user->userId, f.value(QStringLiteral("password"))))
            return failReply(QStringLiteral("Invalid user ID or password"));
        const QString device = f.value(QStringLiteral("deviceUniqueId"));
        if (device != deviceUniqueIdFor(user->userId, ctx.config.deviceIdentityKey))
            return failReply(QStringLiteral("This device could not be identified"));
        if (user->autoBind && ctx.storage.boundDevices(user->userId).isEmpty() &&
            !ctx.storage.bindDevice(user->userId, {QStringLiteral("W"), device,
                                                   QStringLiteral("Desktop terminal"), nowText()}))
            return storageRefused();
        const QList<StoredDevice> others = concurrentDevices(ctx.storage, user->userId, device);
        const QString cookie = ctx.sessions.createSession(user->userId, device);
        if (cookie.isEmpty())
            return storageRefused();
        if (user->userId == ctx.signedInElsewhere) {
            // Once only: the other desks sign in while this session is in use.
            ctx.signedInElsewhere.clear();
            for (int i = 1; i <= user->maxSessions; ++i)
                ctx.sessions.createSession(user->userId,
                                           QStringLiteral("_other-desk-%1-device-id=").arg(i));
        }
        QJsonObject body{
            {QStringLiteral("username"), user->username},
            {QStringLiteral("userType"), user->userType},
            {QStringLiteral("clientCode"),
             user->accounts.isEmpty() ? QString() : user->accounts.first().code},
            {QStringLiteral("promptId"), 0},
            {QStringLiteral("promptMsg"), QString()},
            {QStringLiteral("pingSec"), 15},
            {QStringLiteral("chartsSocketServerAddr"), ctx.socketHost},
            {QStringLiteral("dateTime"), nowText()},
            {QStringLiteral("deviceBinded"), ctx.storage.isDeviceBound(user->userId, device)},
            {QStringLiteral("maxConLogin"), others.size() >= user->maxSessions},
            {QStringLiteral("csVersion"), user->csVersion},
            {QStringLiteral("listenerPorts"),
             QJsonArray{QJsonArray{ctx.messagePort, QStringLiteral("pm")},
                        QJsonArray{ctx.feedPort, QStringLiteral("br")},
                        QJsonArray{ctx.chartPort, QStringLiteral("ch")}}},
            {QStringLiteral("bindList"), deviceTable(ctx.storage.boundDevices(user->userId))},
            {QStringLiteral("conLogin"), deviceTable(others)},
            {QStringLiteral("msg"), QStringLiteral("Login successful")}};
        ApiReply reply = okReply(body);
        QByteArray setCookie = QByteArray(SessionStore::kCookieName) + '=' + cookie.toLatin1() +
                               "; Path=/; HttpOnly; SameSite=Strict";
        if (ctx.secure)
            setCookie += "; Secure";
        reply.headers.append({"Set-Cookie", setCookie});
        return reply;
    });

    api.addPublic(
        QStringLiteral("POST"), QStringLiteral("/auth/forgot-password"),
        [&ctx](const ApiRequest& req) {
            QHash<QString, QString> f;
            if (!texts(req.json, {"userId", "email"}, f))
                return failReply(QStringLiteral("userId and email are required texts"), 400);
            const SeedUser* user = ctx.seed.findUser(f.value(QStringLiteral("userId")).trimmed());
            if (!user || user->email.compare(f.value(QStringLiteral("email")).trimmed(),
                                             Qt::CaseInsensitive) != 0)
                return failReply(QStringLiteral("Login ID and email address do not match"));
            return okReply({{QStringLiteral("msg"),
                             QString(QStringLiteral("A password reset link has been sent to ") +
                                     maskedEmail(user->email))}});
        });

    api.addPublic(
        QStringLiteral("POST"), QStringLiteral("/auth/device-bind-email"),
        [&ctx](const ApiRequest& req) {
            QHash<QString, QString> f;
            if (!texts(req.json, {"userId", "deviceUniqueId"}, f))
                return failReply(QStringLiteral("userId and deviceUniqueId are required texts"),
                                 400);
            const SeedUser* user = ctx.seed.findUser(f.value(QStringLiteral("userId")).trimmed());
            const QString device = f.value(QStringLiteral("deviceUniqueId"));
            if (!user || device != deviceUniqueIdFor(user->userId, ctx.config.deviceIdentityKey))
                return failReply(QStringLiteral("Unknown user or device"));
            if (ctx.storage.isDeviceBound(user->userId, device))
                return okReply(
                    {{QStringLiteral("msg"), QStringLiteral("This device is already bound")}});
            if (!ctx.storage.setPendingBinding(user->userId, device))
                return storageRefused();
            return okReply({{QStringLiteral("msg"),
                             QString(QStringLiteral("A verification link has been sent to ") +
                                     maskedEmail(user->email))}});
        });

    api.addPrivate(QStringLiteral("GET"), QStringLiteral("/auth/binding-status"),
                   [&ctx](const ApiRequest& req) {
                       const QString device = req.queryValue(QStringLiteral("deviceUniqueId"));
                       if (device.isEmpty())
                           return failReply(QStringLiteral("deviceUniqueId is required"), 400);
                       bool bound = ctx.storage.isDeviceBound(req.userId, device);
                       if (!bound && ctx.storage.hasPendingBinding(req.userId, device)) {
                           // The sandbox has no mailbox: the first poll after the e-mail stands for
                           // the link being opened.
                           if (!ctx.storage.bindDevice(
                                   req.userId, {QStringLiteral("W"), device,
                                                QStringLiteral("Desktop terminal"), nowText()}))
                               return storageRefused();
                           // A pending row left behind only binds the device again next time.
                           ctx.storage.clearPendingBinding(req.userId, device);
                           bound = true;
                       }
                       return okReply({{QStringLiteral("status"), bound}});
                   });

    api.addPrivate(
        QStringLiteral("GET"), QStringLiteral("/auth/socket-token"), [&ctx](const ApiRequest& req) {
            const QString token = ctx.sessions.issueSocketToken(req.userId, req.sessionHash);
            if (token.isEmpty())
                return storageRefused();
            return okReply({{QStringLiteral("data"), token}});
        });

    api.addPrivate(QStringLiteral("POST"), QStringLiteral("/auth/logout"),
                   [&ctx](const ApiRequest& req) {
                       if (!req.json.value(QLatin1String("deviceUniqueId")).isString())
                           return failReply(QStringLiteral("deviceUniqueId is required"), 400);
                       // Told, not hidden: a session the user thinks ended would stay usable.
                       if (!ctx.sessions.endSession(req.sessionHash))
                           return storageRefused();
                       return okReply({{QStringLiteral("msg"), QStringLiteral("Logged out")}});
                   });

    api.addPrivate(
        QStringLiteral("DELETE"), QStringLiteral("/auth/device"), [&ctx](const ApiRequest& req) {
            const QJsonValue device = req.json.value(QLatin1String("deviceUniqueId"));
            if (!device.isString())
                return failReply(QStringLiteral("deviceUniqueId is required"), 400);
            if (!ctx.storage.isDeviceBound(req.userId, device.toString()))
                return failReply(QStringLiteral("That device is not bound to this account"));
            if (!ctx.storage.unbindDevice(req.userId, device.toString()))
                return storageRefused();
            return okReply({{QStringLiteral("msg"), QStringLiteral("Device removed")}});
        });

    api.addPrivate(
        QStringLiteral("DELETE"), QStringLiteral("/auth/concurrent"),
        [&ctx](const ApiRequest& req) {
            const QJsonValue device = req.json.value(QLatin1String("deviceUniqueId"));
            if (!device.isString())
                return failReply(QStringLiteral("deviceUniqueId is required"), 400);
            const int ended = ctx.storage.endSessionsOfDevice(req.userId, device.toString());
            if (ended < 0)
                return storageRefused();
            if (ended == 0)
                return failReply(QStringLiteral("That device has no active session"));
            return okReply({{QStringLiteral("msg"), QStringLiteral("Device signed out")}});
        });

    api.addPrivate(
        QStringLiteral("PUT"), QStringLiteral("/auth/password"), [&ctx](const ApiRequest& req) {
            QHash<QString, QString> f;
            ApiReply r;
            if (!texts(req.json, {"oldPass", "newPass", "conPass"}, f))
                r = failReply(QStringLiteral("oldPass, newPass and conPass are required texts"),
                              400);
            else if (!ctx.storage.checkPassword(req.userId, f.value(QStringLiteral("oldPass"))))
                r = failReply(QStringLiteral("Current password is incorrect"));
            else if (f.value(QStringLiteral("newPass")) != f.value(QStringLiteral("conPass")))
                r = failReply(QStringLiteral("Passwords do not match"));
            else if (f.value(QStringLiteral("newPass")).size() < 8)
                r = failReply(QStringLiteral("The new password must have at least 8 characters"));
            else if (f.value(QStringLiteral("newPass")) == f.value(QStringLiteral("oldPass")))
                r = failReply(QStringLiteral("The new password must differ from the current one"));
            else if (!ctx.storage.setPassword(req.userId, f.value(QStringLiteral("newPass"))))
                r = failReply(QStringLiteral("The password could not be changed"), 500);
            else
                r = okReply(
                    {{QStringLiteral("msg"), QStringLiteral("Password changed successfully")}});
            r.body.insert(QStringLiteral("errorCode"), r.body.value(QStringLiteral("errCode")));
            return r;
        });

    api.addPrivate(
        QStringLiteral("PUT"), QStringLiteral("/auth/pin"), [&ctx](const ApiRequest& req) {
            QHash<QString, QString> f;
            static const QRegularExpression fourDigits(QStringLiteral("^[0-9]{4}$"));
            ApiReply r;
            if (!texts(req.json, {"pass", "oldPin", "newPin", "conPin"}, f))
                r = failReply(QStringLiteral("pass, oldPin, newPin and conPin are required texts"),
                              400);
            else if (!ctx.storage.checkPassword(req.userId, f.value(QStringLiteral("pass"))))
                r = failReply(QStringLiteral("Password is incorrect"));
            else if (!ctx.storage.checkPin(req.userId, f.value(QStringLiteral("oldPin"))))
                r = failReply(QStringLiteral("Current PIN is incorrect"));
            else if (!fourDigits.match(f.value(QStringLiteral("newPin"))).hasMatch())
                r = failReply(QStringLiteral("The PIN must be 4 digits"));
            else if (f.value(QStringLiteral("newPin")) != f.value(QStringLiteral("conPin")))
                r = failReply(QStringLiteral("PINs do not match"));
            else if (!ctx.storage.setPin(req.userId, f.value(QStringLiteral("newPin"))))
                r = failReply(QStringLiteral("The PIN could not be changed"), 500);
            else
                r = okReply({{QStringLiteral("msg"), QStringLiteral("Pin changed successfully")}});
            r.body.insert(QStringLiteral("errorCode"), r.body.value(QStringLiteral("errCode")));
            return r;
        });
}

} // namespace sandbox
