/*
 * Sends the order stores' GET requests over the shared HTTP client and hands each reply to the
 * caller's callback. The fetch methods supply a path and a query; get() resolves the private path,
 * copies the cookies there and starts the runGet coroutine, which finishes after get() has
 * returned.
 */
#include "app/order_status/rest_log_snapshot_source.h"

#include "app/core/app_instance.h"
#include "app/core/connectivity/connectivity_service.h"
#include "app/core/net/api_request.h"
#include "app/core/net/shared_http_client.h"

#include <QPointer>

namespace app::order_status {

namespace {
// A free coroutine: its arguments live in its own frame.
QCoro::Task<> runGet(QPointer<RestLogSnapshotSource> self, core::SharedHttpClient* client,
                     QString path, core::OrderedQuery query, LogSnapshotSource::Done done) {
    const QJsonObject reply = co_await core::apiGet(*client, client->fixedRequestHeaders(),
                                                    core::pathWithQuery(path, query));
    // The object may be destroyed while the request is suspended; the QPointer is then null and
    // done is never called, so a caller can't count on an answer.
    if (!self)
        co_return;
    // The second argument is always empty here, so a failed request can be told only from the
    // reply object.
    done(reply, QString());
}
} // namespace

RestLogSnapshotSource::RestLogSnapshotSource(core::AppInstance& app, QObject* parent)
    : QObject(parent)
    , m_app(app) {}

bool RestLogSnapshotSource::isNetworkAvailable() const {
    core::ConnectivityService* c = m_app.connectivity();
    // Without a connectivity service the network counts as available.
    return !c || c->networkAvailableNow();
}

core::OrderedQuery RestLogSnapshotSource::queryOf(const LogQuery& query) {
    core::OrderedQuery q;
    for (const auto& [key, value] : query.members())
        q.append({key, value.value_or(QString())});
    return q;
}

void RestLogSnapshotSource::get(const QString& ownPath, const core::OrderedQuery& query,
                                Done done) {
    const core::AppConfig& config = m_app.config();
    const QString path = config.privatePath(ownPath);
    core::SharedHttpClient& client = m_app.http();
    // Has to come before runGet: a QCoro task starts running at the call, so the cookies must
    // already be in place.
    client.copyCookiesToPath(config.publicPath(QStringLiteral("/auth")), path);
    // Dropping the returned task does not cancel it; the coroutine runs on to its end.
    runGet(QPointer<RestLogSnapshotSource>(this), &client, path, query, std::move(done));
}

void RestLogSnapshotSource::fetchOutstandingOrders(const LogQuery& query, Done done) {
    get(query.path, queryOf(query), std::move(done));
}

void RestLogSnapshotSource::fetchActivityPage(const QString& lastRecordDateTime,
                                              const QString& recordMaxDateTime, Done done) {
    get(QStringLiteral("/log/activity-logs-limit"),
        {{QStringLiteral("lastRecordDateTime"), lastRecordDateTime},
         {QStringLiteral("recordMaxDateTime"), recordMaxDateTime}},
        std::move(done));
}

void RestLogSnapshotSource::fetchClientList(Done done) {
    get(QStringLiteral("/client/list"), {}, std::move(done));
}

} // namespace app::order_status
