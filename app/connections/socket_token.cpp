/*
 * Keeps the socket token between runs as one JSON text in the preference store, reads the server's
 * token reply, and decides by local date and age whether a stored token may still be used.
 */
#include "app/connections/socket_token.h"

#include "app/core/json/ordered_json_writer.h"
#include "engine/api/preference_store.h"

#include <QJsonDocument>

namespace app::connections {

SocketTokenCache SocketTokenCache::load(const engine::PreferenceStore& store) {
    SocketTokenCache c;
    const auto text = store.getString(kPreferenceKey);
    if (!text)
        return c;
    // Text that is not a JSON object gives an empty object, so the cache ends up with the same
    // defaults as when nothing is stored; its empty date and time then count as not fresh.
    const QJsonObject o = QJsonDocument::fromJson(text->toUtf8()).object();
    c.success = o.value(QStringLiteral("success")).toBool();
    c.token = o.value(QStringLiteral("token")).toString();
    c.date = o.value(QStringLiteral("date")).toString();
    c.time = o.value(QStringLiteral("time")).toString();
    return c;
}

QString SocketTokenCache::toJsonText() const {
    // QJsonObject would sort the keys by name and put date first; the ordered writer keeps them as
    // written.
    core::OrderedJsonWriter w;
    w.object().key(QStringLiteral("success")).boolean(success);
    w.member(QStringLiteral("token"), token)
        .member(QStringLiteral("date"), date)
        .member(QStringLiteral("time"), time)
        .end();
    return w.text();
}

void SocketTokenCache::save(engine::PreferenceStore& store) const {
    store.setString(kPreferenceKey, toJsonText());
}

SocketTokenResponse SocketTokenResponse::fromJson(const QJsonObject& reply) {
    SocketTokenResponse r;
    r.success = reply.value(QStringLiteral("success")).toBool();
    r.token = reply.value(QStringLiteral("data")).toString();
    r.msg = reply.value(QStringLiteral("msg")).toString();
    r.execTime = reply.value(QStringLiteral("execTime")).toDouble();
    r.errCode = reply.value(QStringLiteral("errCode")).toInt();
    return r;
}

bool isSocketTokenFresh(const QString& date, const QString& time, const QDateTime& now) {
    // The text carries no zone and is read as local time, so `now` must be local too for the date
    // comparison to hold.
    const QDateTime stored =
        QDateTime::fromString(date + u' ' + time, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!stored.isValid())
        return false;
    if (stored.date() != now.date())
        return false;
    // Stored 09:00:00: at 14:59:59 this is 21599 / 3600 = 5, fresh; at 15:00:00 it is 6, stale.
    const qint64 hours = stored.secsTo(now) / 3600; // truncated toward zero
    return hours < 6;
}

} // namespace app::connections
