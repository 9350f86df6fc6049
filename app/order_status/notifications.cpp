/*
 * Loads the notifications of one client account and turns each message text into a record of its
 * parts. loadNotificationsDesktop calls the fetch port, reports a fault or a failed reply through
 * the other ports, and keeps only a reply that succeeded and parsed. The repository does the GET
 * and passes the JSON to parseNotificationsResponse, which builds each row from the header names
 * and hands its text to parseNotificationMessage. Faults travel as text in the reply's error
 * field, which is empty when the format was right.
 */
#include "app/order_status/notifications.h"

#include "app/core/app_instance.h"
#include "app/core/net/api_request.h"
#include "app/core/net/ordered_query.h"
#include "app/core/net/shared_http_client.h"

#include <QJsonArray>
#include <QPointer>

namespace app::order_status {

// QStringLiteral cannot stand in a coroutine with g++ 12; the coroutines below spell their texts
// with fromLatin1.

namespace {

// Cuts at the last mark, so "Ref: A: 5" gives "5" for the mark ": ". A line without the mark is
// returned whole, trimmed, and is not a fault.
QString behindLast(const QString& line, const QString& mark) {
    const qsizetype at = line.lastIndexOf(mark);
    return (at < 0 ? line : line.mid(at + mark.size())).trimmed();
}

bool textOrNull(const QJsonValue& v) {
    return v.isString() || v.isNull() || v.isUndefined();
}

} // namespace

// The error pointer must not be null. It is written only on a fault, so the caller has to pass an
// empty string to tell the two cases apart.
NotificationMessage parseNotificationMessage(const QString& text, QString* error) {
    NotificationMessage m;
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    // Lines beyond the eighth are allowed and ignored; fewer would make the fixed indexes below
    // run out of range.
    if (lines.size() < 8) {
        *error = QStringLiteral("message_text has %1 lines, not 8").arg(lines.size());
        return m;
    }
    const QString colon = QStringLiteral(": ");
    m.line0Value = behindLast(lines.at(0), colon);
    const QStringList words = lines.at(1).split(u' ');
    if (words.size() < 3) {
        *error = QStringLiteral("message_text line 2 has fewer than 3 words");
        return m;
    }
    m.sideWord = words.at(0).trimmed();
    m.secondWord = words.at(1).trimmed();
    m.symbolWord = words.at(2).trimmed();
    m.amountText = behindLast(lines.at(2), QStringLiteral("Rs."));
    m.line3Value = behindLast(lines.at(3), colon);
    m.line4Value = behindLast(lines.at(4), colon);
    m.line5Value = behindLast(lines.at(5), colon);
    m.line6Value = behindLast(lines.at(6), colon);
    m.lastLine = lines.at(7).trimmed();
    return m;
}

NotificationsResponse parseNotificationsResponse(const QJsonObject& reply) {
    NotificationsResponse r;
    const QJsonValue success = reply.value(QLatin1String("success"));
    if (!success.isBool()) {
        r.error = QStringLiteral("success is not a truth value");
        return r;
    }
    r.success = success.toBool();
    const QJsonValue msg = reply.value(QLatin1String("msg"));
    if (!textOrNull(msg)) {
        r.error = QStringLiteral("msg is not a text");
        return r;
    }
    r.msg = msg.toString();
    const QJsonValue header = reply.value(QLatin1String("header"));
    const QJsonValue data = reply.value(QLatin1String("data"));
    // A reply without these keys is not a fault: it gives no rows and keeps success and msg, so a
    // failed request can still show its text. A null header or data is not undefined and fails the
    // list test below.
    if (header.isUndefined() || data.isUndefined())
        return r;
    if (!header.isArray() || !data.isArray()) {
        r.error = QStringLiteral("header or data is not a list");
        return r;
    }
    const QJsonArray names = header.toArray();
    for (const QJsonValue& rowValue : data.toArray()) {
        const QJsonArray values = rowValue.toArray();
        QJsonObject row;
        // Cells are matched to names by position, so the column order may change freely. Pairing
        // stops at the shorter list, and a name left without a cell is simply absent from the row.
        for (int i = 0; i < names.size() && i < values.size(); ++i)
            row.insert(names.at(i).toString(), values.at(i));
        // These three are only checked for their type and are not kept in the record; a missing or
        // null one passes.
        for (const char* key : {"message_type", "message_header", "created_date"}) {
            if (!textOrNull(row.value(QLatin1String(key)))) {
                r.error = QLatin1String(key) + QStringLiteral(" is not a text");
                return r;
            }
        }
        const QJsonValue text = row.value(QLatin1String("message_text"));
        if (!text.isString()) {
            r.error = QStringLiteral("message_text is not a text");
            return r;
        }
        QString fault;
        const NotificationMessage m = parseNotificationMessage(text.toString(), &fault);
        // One bad message ends the parse. The rows read before it stay in the reply, but the
        // loader discards any reply that has an error.
        if (!fault.isEmpty()) {
            r.error = fault;
            return r;
        }
        r.rows << m;
    }
    return r;
}

NotificationsDataRepositoryImpl::NotificationsDataRepositoryImpl(core::AppInstance& app)
    : m_app(app) {}

QCoro::Task<NotificationsResponse>
NotificationsDataRepositoryImpl::requestNotifications(QString clientCode) {
    const core::AppConfig& config = m_app.config();
    const QString path = config.privatePath(QString::fromLatin1("/common/notifications"));
    core::SharedHttpClient& client = m_app.http();
    client.copyCookiesToPath(config.publicPath(QString::fromLatin1("/auth")), path);
    core::OrderedQuery query;
    query.append({QString::fromLatin1("clientCode"), clientCode});
    const QString target = core::pathWithQuery(path, query);
    const QJsonObject reply = co_await core::apiGet(client, client.fixedRequestHeaders(), target);
    co_return parseNotificationsResponse(reply);
}

DesktopNotifications::DesktopNotifications(Ports ports, QObject* parent)
    : QObject(parent)
    , m_ports(std::move(ports)) {}

QCoro::Task<> DesktopNotifications::loadNotificationsDesktop(QString accountText) {
    // A second call during a load is dropped, not queued, and leaves the overlay to the load that
    // is running.
    if (m_busy)
        co_return;
    const auto hide = [](const Ports& p) {
        if (p.hideOverlay)
            p.hideOverlay();
    };
    if (!m_ports.fetch || (m_ports.online && !m_ports.online())) {
        hide(m_ports);
        co_return;
    }
    QPointer<DesktopNotifications> self(this);
    // This object may be destroyed while the fetch is suspended. The ports are therefore copied
    // into the coroutine frame, and after the await no member is touched until self has been
    // checked.
    const Ports ports = m_ports;
    m_busy = true;
    Q_EMIT busyChanged();
    if (ports.showOverlay)
        ports.showOverlay();
    const NotificationsResponse reply = co_await ports.fetch(accountText.trimmed().toUpper());
    // Hidden before the check of self, so the overlay does not stay up when this object has gone
    // in the meantime.
    hide(ports);
    const QString prefix = QString::fromLatin1("Notifications ");
    if (!reply.error.isEmpty()) {
        if (ports.log)
            ports.log(prefix + reply.error);
        if (ports.statusToast)
            ports.statusToast(prefix + reply.error);
    } else if (!reply.success) {
        if (ports.statusToast)
            ports.statusToast(prefix + reply.msg);
    }
    if (!self)
        co_return;
    // Cleared before notificationsChanged, so a listener that starts another load from that signal
    // is not turned away as busy.
    self->m_busy = false;
    // After a fault or a failed reply m_last keeps the notifications of the last good load.
    if (reply.error.isEmpty() && reply.success) {
        self->m_last = reply;
        Q_EMIT self->notificationsChanged();
    }
    Q_EMIT self->busyChanged();
}

} // namespace app::order_status
