/*
 * Asks the server for the current version, keeps the answer as a dated JSON record and works out
 * whether this build is older. checkAppVersionOnStart() and recordAppVersion() both go through
 * fetchAndKeepVersion(), which gets a parsed reply from AppVersionImpl and stores a record only
 * for a successful one; the start check then compares the versions and offers the update. Errors
 * travel up as exceptions from the request, the parser and the comparison to these two functions,
 * which log them and show a toast.
 */
#include "app/session/app_version.h"

#include "app/session/session_api.h"
#include "app/session/session_error.h"
#include "app/session/session_log.h"
#include "app/session/session_ports.h"
#include "app/session/session_services.h"
#include "app/session/session_store.h"
#include "engine/api/clock.h"
#include "engine/api/preference_store.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QStringList>

#ifndef VELMORA_APP_VERSION
// A build that is given no version counts as 0.0.0, which is older than "1.0.15", so the start
// check would offer it that update.
#define VELMORA_APP_VERSION "0.0.0"
#endif

namespace app::session {

namespace {

// Takes a value of any JSON type, so a loosely typed reply does not fail: missing or null gives
// "", the number 1.5 gives "1.5", true gives "true", and an object or array gives its compact
// JSON.
QString textOf(const QJsonValue& v) {
    if (v.isUndefined() || v.isNull())
        return {};
    if (v.isString())
        return v.toString();
    if (v.isDouble())
        return QString::number(v.toDouble(), 'g', 15);
    if (v.isBool())
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return QString::fromUtf8(v.isObject()
                                 ? QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact)
                                 : QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact));
}

// "1.0.15" gives 1, 0, 15. The split keeps empty parts, so "", "1." and "1..2" throw just as
// "1.0.15+10" does.
QList<qlonglong> numericParts(const QString& version) {
    QList<qlonglong> parts;
    for (const QString& p : version.split(QLatin1Char('.'))) {
        bool ok = false;
        const qlonglong n = p.toLongLong(&ok, 10);
        if (!ok)
            throw SessionError(
                QStringLiteral("version \"%1\" is not made of numbers").arg(version));
        parts.append(n);
    }
    return parts;
}

} // namespace

// Only "success" is strict; the other members become empty texts when they are missing.
AppVersionResponse parseAppVersionResponse(const QJsonObject& reply) {
    AppVersionResponse r;
    const QJsonValue success = reply.value(QStringLiteral("success"));
    if (!success.isBool())
        throw SessionError(QStringLiteral("reply: \"success\" is not a truth value"));
    r.success = success.toBool();
    r.version = textOf(reply.value(QStringLiteral("version")));
    r.msg = textOf(reply.value(QStringLiteral("msg")));
    const QJsonValue data = reply.value(QStringLiteral("data"));
    if (data.isObject()) {
        // Trimmed before the test, so a value of blanks counts as empty and the top-level "link"
        // is used.
        const QString updated =
            textOf(data.toObject().value(QStringLiteral("updated_version"))).trimmed();
        if (!updated.isEmpty())
            r.updateLink = updated;
    }
    if (r.updateLink.isEmpty())
        r.updateLink = textOf(reply.value(QStringLiteral("link"))).trimmed();
    // The digest is chosen apart from the link, so one may come from "data" and the other from the
    // top level. Lower case makes "AB12" and "ab12" the same text for a later comparison.
    if (data.isObject())
        r.packageSha256 =
            textOf(data.toObject().value(QStringLiteral("sha256"))).trimmed().toLower();
    if (r.packageSha256.isEmpty())
        r.packageSha256 = textOf(reply.value(QStringLiteral("sha256"))).trimmed().toLower();
    return r;
}

QJsonObject appVersionRecordToJson(const AppVersionRecord& record) {
    return {{QStringLiteral("version"), record.version},
            {QStringLiteral("date"), record.date},
            {QStringLiteral("time"), record.time}};
}

// Date and time are both formatted from the one value t, so they belong to the same moment even
// around midnight.
AppVersionRecord appVersionRecordAt(const QString& version, const QDateTime& localTime) {
    const QDateTime t = localTime.toLocalTime();
    return {version, t.toString(QStringLiteral("yyyy-MM-dd")),
            t.toString(QStringLiteral("HH:mm:ss"))};
}

// The three members go under one key as one text, so a version is never stored without the time of
// its check.
void storeAppVersionRecord(engine::PreferenceStore& prefs, const AppVersionRecord& record) {
    prefs.setString(
        QLatin1String(appVersionKey),
        QString::fromUtf8(
            QJsonDocument(appVersionRecordToJson(record)).toJson(QJsonDocument::Compact)));
}

AppVersionRecord readCachedAppVersion(const engine::PreferenceStore& prefs) {
    const auto stored = prefs.getString(QLatin1String(appVersionKey));
    if (!stored)
        return {};
    // A stored text that is not a JSON object becomes an empty object here, and the first member()
    // call then throws.
    const QJsonObject o = QJsonDocument::fromJson(stored->toUtf8()).object();
    AppVersionRecord r;
    const auto member = [&o](const char* key) {
        const QJsonValue v = o.value(QLatin1String(key));
        if (!v.isString())
            throw SessionError(
                QStringLiteral("stored app version: \"%1\" is not a text").arg(QLatin1String(key)));
        return v.toString();
    };
    r.version = member("version");
    r.date = member("date");
    r.time = member("time");
    return r;
}

bool isVersionOlder(const QString& installed, const QString& server) {
    const QList<qlonglong> a = numericParts(installed);
    const QList<qlonglong> b = numericParts(server);
    for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i) {
        const qlonglong x = i < a.size() ? a[i] : 0;
        const qlonglong y = i < b.size() ? b[i] : 0;
        if (x != y)
            return x < y;
    }
    return false;
}

QString updateOfferMessage(const QString& server, const QString& installed) {
    return QStringLiteral("A new version of the app is available! Version ") + server +
           QStringLiteral(" is now ready, you’re currently on version ") + installed +
           QLatin1Char('.');
}

void offerAppUpdate(const QString& server, const QString& installed,
                    const std::function<void(const QString&, const QString&)>& show) {
    // The comparison runs before the test of show, so a malformed version throws even when show is
    // empty.
    if (isVersionOlder(installed, server) && show)
        show(server, installed);
}

std::optional<QString> storeListingFromLookup(int status, const QByteArray& body) {
    if (status != 200)
        return std::nullopt;
    const QJsonObject o = QJsonDocument::fromJson(body).object();
    // A body that is not a JSON object ends here too: its count is missing and reads as 0.
    if (o.value(QStringLiteral("resultCount")).toDouble() <= 0)
        return std::nullopt;
    // An empty array gives an undefined value here, which the text test below turns into no
    // listing.
    const QJsonValue first = o.value(QStringLiteral("results")).toArray().first();
    const QJsonValue url = first.toObject().value(QStringLiteral("trackViewUrl"));
    if (!url.isString())
        return std::nullopt;
    return url.toString();
}

namespace {

// GET of the app-version path; a successful reply is kept with the date and time of the check.
QCoro::Task<AppVersionResponse> fetchAndKeepVersion(SessionServices s) {
    // Lives in the coroutine's frame, so it is still there when the reply arrives.
    AppVersionImpl repository(*s.api);
    const QString path = s.paths.pub(QStringLiteral("/common/app-version"));
    auto task = repository.getAppVersion(path);
    AppVersionResponse reply = co_await std::move(task);
    // A refused reply leaves the record of the last successful check in place.
    if (reply.success)
        storeAppVersionRecord(s.store->preferences(),
                              appVersionRecordAt(reply.version, s.clock->now()));
    co_return reply;
}

} // namespace

QCoro::Task<QString>
checkAppVersionOnStart(SessionServices s, QString installed,
                       std::function<void(const QString&, const QString&)> show) {
    if (!s.network->isNetworkAvailable())
        co_return QString();
    QString kept;
    try {
        auto task = fetchAndKeepVersion(s);
        const AppVersionResponse reply = co_await std::move(task);
        // Set before the offer, because offerAppUpdate() throws for a version that is not made of
        // numbers. The failure is then shown, but the caller still gets the version, which is
        // already stored.
        kept = reply.version;
        if (reply.success) {
            qDebug().noquote() << QStringLiteral("📱 Current App Version: ") + installed;
            offerAppUpdate(reply.version, installed, show);
        } else {
            s.notifier->showPlainToast(QStringLiteral("AppVersion Error: ") + reply.msg);
        }
    } catch (const std::exception& e) {
        logMessage(QStringLiteral("AppVersion Error: ") + errorText(e));
        s.notifier->showPlainToast(QStringLiteral("AppVersion failed: ") + errorText(e));
    }
    co_return kept;
}

QString installedAppVersion() {
    return QStringLiteral(VELMORA_APP_VERSION);
}

QString installedBuildNumber() {
    return QStringLiteral(VELMORA_BUILD_NUMBER);
}

QCoro::Task<AppVersionResponse> AppVersionImpl::getAppVersion(QString path) {
    QJsonObject reply;
    try {
        auto task = m_api.get(path);
        reply = co_await std::move(task);
    } catch (const HttpClientFailure& e) {
        // Only a failure of the HTTP client is logged and reworded here; other exceptions pass
        // through unchanged.
        logLongText(QStringLiteral("error get AppVersionImpl ") + e.userText());
        throw SessionError(QStringLiteral("AppVersion ") + e.userText());
    }
    // Parsed outside the try block, so a SessionError about the reply's form keeps its own text
    // without the "AppVersion " prefix.
    AppVersionResponse parsed = parseAppVersionResponse(reply);
    co_return parsed;
}

// Compares nothing, so a version that is not made of numbers is stored without an error.
QCoro::Task<> recordAppVersion(SessionServices s) {
    if (!s.network->isNetworkAvailable())
        co_return;
    try {
        auto task = fetchAndKeepVersion(s);
        const AppVersionResponse reply = co_await std::move(task);
        // Success needs no step here, as fetchAndKeepVersion() has already stored the record.
        if (!reply.success) {
            s.notifier->showToastDefault(QStringLiteral("Version : ") + reply.msg);
        }
    } catch (const std::exception& e) {
        logMessage(QStringLiteral("version catch ") + errorText(e));
        s.notifier->showToastDefault(QStringLiteral("Version error ") + errorText(e));
    }
}

} // namespace app::session
