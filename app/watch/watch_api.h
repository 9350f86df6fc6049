#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <QCoro/QCoroTask>

namespace app::watch {

// The REST calls the market watch makes. The shared HTTP client implements it; tests fake it.
// Both calls give a result map ({"success", "msg", "execTime", "errCode", ...}) and never throw:
// a failed connection is a map with success false and a user text in "msg".
class WatchApi {
public:
    virtual ~WatchApi() = default;
    virtual QCoro::Task<QJsonObject> get(QString path) = 0;
    virtual QCoro::Task<QJsonObject> put(QString path, QJsonObject body) = 0;
    // False when no network connection exists; callers then skip the call silently.
    virtual bool isNetworkAvailable() const { return true; }
};

// Where the market watch reaches the user: short notices (3-second toasts) the UI layer shows.
class WatchNotifier {
public:
    virtual ~WatchNotifier() = default;
    virtual void showToast(const QString& text) = 0;
};

// The feed socket as the market watch uses it. Keys are bare row keys (market, "_", symbol),
// checked before they reach this interface; the connections side writes the "subMf"/"unSubMf"
// texts.
class FeedSubscriber {
public:
    virtual ~FeedSubscriber() = default;
    virtual void subscribe(const QStringList& keys, const QString& listId) = 0;
    virtual void unsubscribe(const QStringList& keys) = 0;
    // A ready feed request (a tab's "feedByType"/"feedByMkt" text); dropped while the feed is
    // not open, since the tab asks again when it is chosen.
    virtual void sendFeedMessage(const QString& text) { Q_UNUSED(text); }
};

// The endpoint prefixes of the deployment settings.
struct WatchEndpoints {
    QString publicPrefix;
    QString privatePrefix;
    QString apiBaseUrl; // origin of symbol logos
};

} // namespace app::watch
