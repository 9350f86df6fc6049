/*
 * Turns session requests into SessionApi calls and their JSON replies into checked structs. Each
 * repository method builds its body or path, wraps the call in a local lambda, awaits it through
 * guarded, and hands the reply to a parser. A reply with success false is a normal result for the
 * caller to inspect; exceptions are for client failures and malformed replies. Parsing happens
 * outside guarded, so errors raised by the parsers here carry no feature name.
 */
#include "app/session/session_repositories.h"

#include "app/session/session_api.h"
#include "app/session/session_error.h"
#include "app/session/session_log.h"

#include <QJsonArray>
#include <QUrl>
#include <cmath>

namespace app::session {
namespace {

// fail("msg", "is not a text") throws a SessionError reading: reply: "msg" is not a text. Being
// marked noreturn, it lets callers go on as if the check had passed.
[[noreturn]] void fail(const char* key, const char* what) {
    throw SessionError(
        QStringLiteral("reply: \"%1\" %2").arg(QLatin1String(key), QLatin1String(what)));
}

// execTime is required, because a missing key is not a number either. errCode may be missing or
// null, but a value that is present must be whole. Neither value is kept.
void checkCommon(const QJsonObject& reply) {
    if (!reply.value(QStringLiteral("execTime")).isDouble())
        fail("execTime", "is not a number");
    const QJsonValue err = reply.value(QStringLiteral("errCode"));
    if (!err.isUndefined() && !err.isNull()) {
        // The fallback 0.5 has a fraction, so a value that is not a number fails the whole-number
        // test as well. 12.0 passes, 12.5 does not, and the text "12" is refused.
        const double d = err.toDouble(0.5);
        if (!err.isDouble() || std::floor(d) != d)
            fail("errCode", "is not an integer");
    }
}

// No conversion is made: a missing key, 1 or "true" fails just as null does.
bool requireBool(const QJsonObject& reply, const char* key) {
    const QJsonValue v = reply.value(QLatin1String(key));
    if (!v.isBool())
        fail(key, "is not a truth value");
    return v.toBool();
}

// Runs one call; an HTTP-client failure is logged and turned into the feature's error.
template <typename F>
QCoro::Task<QJsonObject> guarded(const char* logTag, const char* feature, F& call) {
    // `call` is a reference to a lambda in the awaiting coroutine, which stays suspended and so
    // keeps it and its captures alive. The call is made inside the try, so a failure thrown before
    // the first suspension is caught too. Exceptions of other types pass through unchanged.
    try {
        auto task = call();
        co_return co_await std::move(task);
    } catch (const HttpClientFailure& e) {
        // The log gets the tag and the user gets the feature name: a client text of "timed out"
        // during sign-in is thrown as "Login timed out".
        logLongText(QLatin1String(logTag) + e.userText());
        throw SessionError(QLatin1String(feature) + e.userText());
    }
}

} // namespace

// With msgRequired false, a missing or null msg leaves the text empty; a msg of another type is
// refused either way. Success is checked first, so its error wins when several keys are bad.
ServerReply parseServerReply(const QJsonObject& reply, bool msgRequired) {
    ServerReply r;
    r.success = requireBool(reply, "success");
    const QJsonValue msg = reply.value(QStringLiteral("msg"));
    if (msg.isString())
        r.msg = msg.toString();
    else if (msgRequired || !(msg.isUndefined() || msg.isNull()))
        fail("msg", "is not a text");
    checkCommon(reply);
    return r;
}

// Does not call checkCommon, so a reply without execTime is accepted here. A missing status reads
// as false, so callers need `success` to tell "not set" from a failed request.
BindingStatusReply parseBindingStatusReply(const QJsonObject& reply) {
    BindingStatusReply r;
    r.success = requireBool(reply, "success");
    const QJsonValue status = reply.value(QStringLiteral("status"));
    if (!status.isUndefined() && !status.isNull() && !status.isBool())
        fail("status", "is not a truth value");
    r.status = status.toBool(false);
    return r;
}

ClientListResponse parseClientListResponse(const QJsonObject& reply) {
    ClientListResponse r;
    r.success = requireBool(reply, "success");
    checkCommon(reply);
    // A missing or null list gives no codes and no error, so an empty result does not show whether
    // the server sent a list.
    const QJsonValue list = reply.value(QStringLiteral("aClientList"));
    if (list.isArray()) {
        // One entry that is not a text rejects the whole reply instead of being skipped. Order and
        // duplicates are kept as sent.
        for (const auto& code : list.toArray()) {
            if (!code.isString())
                fail("aClientList", "holds a code that is not a text");
            r.codes.append(code.toString());
        }
    } else if (!list.isUndefined() && !list.isNull()) {
        fail("aClientList", "is not a list");
    }
    const QJsonValue msg = reply.value(QStringLiteral("msg"));
    if (msg.isString())
        r.msg = msg.toString();
    else if (!msg.isUndefined() && !msg.isNull())
        fail("msg", "is not a text");
    return r;
}

// Posts the request's own text instead of a QJsonObject, which keeps its keys sorted, so an api
// that overrides postText sees the key order bodyText produced. `request` and `body` live in this
// coroutine's frame, which lets the lambda capture them by reference.
QCoro::Task<UserEntity> LoginImpl::login(LoginRequest request) {
    const QByteArray body = request.bodyText();
    auto call = [&] { return m_api.postText(request.path, body); };
    const QJsonObject reply = co_await guarded("error Post LoginImpl ", "Login ", call);
    co_return parseLoginResponse(reply);
}

QCoro::Task<ServerReply> ForgotPasswordImpl::requestReset(QString path, QString userId,
                                                          QString email) {
    const QJsonObject body{{QStringLiteral("userId"), userId}, {QStringLiteral("email"), email}};
    auto call = [&] { return m_api.post(path, body); };
    const QJsonObject reply =
        co_await guarded("error Post ForgotPasswordImpl ", "ForgotPassword ", call);
    co_return parseServerReply(reply);
}

// A refused sign-out comes back with success false and does not throw, so callers must test the
// result as well as catch errors.
QCoro::Task<ServerReply> LogoutImpl::logout(QString path, QString deviceUniqueId) {
    const QJsonObject body{{QStringLiteral("deviceUniqueId"), deviceUniqueId}};
    auto call = [&] { return m_api.post(path, body); };
    const QJsonObject reply = co_await guarded("error post LogoutImpl ", "Logout ", call);
    co_return parseServerReply(reply);
}

// Sends the device id in the body of the DELETE, not in its path. The path alone decides whether
// the device is unbound or its session ended.
QCoro::Task<ServerReply> DeleteBindedRepository::remove(QString path, QString deviceUniqueId) {
    const QJsonObject body{{QStringLiteral("deviceUniqueId"), deviceUniqueId}};
    auto call = [&] { return m_api.del(path, body); };
    const QJsonObject reply = co_await guarded("error Delete BindedImpl ", "Delete Binded ", call);
    co_return parseServerReply(reply);
}

QCoro::Task<ServerReply> VerifyEmailImpl::send(QString path, QString userId,
                                               QString deviceUniqueId) {
    const QJsonObject body{{QStringLiteral("userId"), userId},
                           {QStringLiteral("deviceUniqueId"), deviceUniqueId}};
    auto call = [&] { return m_api.post(path, body); };
    const QJsonObject reply = co_await guarded("error VerifyEmailImpl ", "Verify Email ", call);
    co_return parseServerReply(reply);
}

QCoro::Task<BindingStatusReply> DeviceBindingStatusRepository::status(QString path,
                                                                      QString deviceUniqueId) {
    // `path` must not carry a query of its own, since the "?" is added here. Encoding keeps
    // reserved characters in the id from breaking the query: "a+b&c" becomes "a%2Bb%26c". The
    // encoded bytes are plain ASCII, so reading them as Latin-1 loses nothing.
    const QString full = path + QStringLiteral("?deviceUniqueId=") +
                         QString::fromLatin1(QUrl::toPercentEncoding(deviceUniqueId));
    auto call = [&] { return m_api.get(full); };
    const QJsonObject reply = co_await guarded("error DeviceBindingStatusRepositoryImpl ",
                                               "Device Binding Status ", call);
    co_return parseBindingStatusReply(reply);
}

// The path is sent as given, so any query it needs must already be encoded by the caller.
QCoro::Task<ClientListResponse> ClientListRepository::getClientList(QString path) {
    auto call = [&] { return m_api.get(path); };
    const QJsonObject reply = co_await guarded("error get ClientList Impl ", "ClientList ", call);
    co_return parseClientListResponse(reply);
}

} // namespace app::session
