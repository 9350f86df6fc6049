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
                     QString path, QJsonObject query, LogSnapshotSource::Done done) {
    std::optional<QJsonObject> q;
    if (!query.isEmpty())
        q = std::move(query);
    const QJsonObject reply =
        co_await core::apiGet(*client, client->fixedRequestHeaders(), path, std::move(q));
    if (!self)
        co_return;
    done(reply, QString());
}
} // namespace

RestLogSnapshotSource::RestLogSnapshotSource(core::AppInstance& app, QObject* parent)
    : QObject(parent)
    , m_app(app) {}

bool RestLogSnapshotSource::isNetworkAvailable() const {
    core::ConnectivityService* c = m_app.connectivity();
    return !c || c->networkAvailableNow();
}

QJsonObject RestLogSnapshotSource::queryObject(const LogQuery& query) {
    QJsonObject o;
    for (const auto& [key, value] : query.members())
        o.insert(key, value.value_or(QString()));
    return o;
}

void RestLogSnapshotSource::get(const QString& ownPath, const QJsonObject& query, Done done) {
    const core::AppConfig& config = m_app.config();
    const QString path = config.privatePath(ownPath);
    core::SharedHttpClient& client = m_app.http();
    client.copyCookiesToPath(config.publicPath(QStringLiteral("/auth")), path);
    runGet(QPointer<RestLogSnapshotSource>(this), &client, path, query, std::move(done));
}

void RestLogSnapshotSource::fetchOutstandingOrders(const LogQuery& query, Done done) {
    get(query.path, queryObject(query), std::move(done));
}

void RestLogSnapshotSource::fetchActivityPage(const QString& lastRecordDateTime,
                                              const QString& recordMaxDateTime, Done done) {
    get(QStringLiteral("/log/activity-logs-limit"),
        QJsonObject{{QStringLiteral("lastRecordDateTime"), lastRecordDateTime},
                    {QStringLiteral("recordMaxDateTime"), recordMaxDateTime}},
        std::move(done));
}

void RestLogSnapshotSource::fetchClientList(Done done) {
    get(QStringLiteral("/client/list"), QJsonObject(), std::move(done));
}

} // namespace app::order_status
