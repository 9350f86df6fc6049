#pragma once

#include "app/watch/watch_api.h"
#include "app/watch/watch_list_store.h"
#include "watch/watch_loads_over_api.h"

#include <QCoreApplication>
#include <QCoro/QCoroSignal>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPair>
#include <stdexcept>

// Answers GETs from a table of replies; records PUTs. With holdPuts set, each PUT waits until
// releasePut() so tests can see writes overlap.
class FakeWatchApi : public QObject, public app::watch::WatchApi {
    Q_OBJECT
public:
    QHash<QString, QJsonObject> replies;
    QList<QString> gets;
    QList<QPair<QString, QJsonObject>> puts;
    bool online = true;
    bool holdPuts = false;
    int putsInFlight = 0;
    int maxPutsInFlight = 0;
    QJsonObject putReply{{"success", true}, {"msg", ""}, {"execTime", 0.0}, {"errCode", 0}};
    // Non-empty: the next reads (getFails) or writes (putFails) throw this text.
    QString getFails, putFails;

    QCoro::Task<QJsonObject> get(QString path) override {
        gets.append(path);
        if (!getFails.isEmpty())
            throw std::runtime_error(getFails.toStdString());
        co_return replies.value(path, QJsonObject{{"success", false},
                                                  {"msg", "not found"},
                                                  {"execTime", 0.0},
                                                  {"errCode", 404}});
    }
    QCoro::Task<QJsonObject> put(QString path, QJsonObject body) override {
        puts.append({path, body});
        if (!putFails.isEmpty())
            throw std::runtime_error(putFails.toStdString());
        ++putsInFlight;
        maxPutsInFlight = qMax(maxPutsInFlight, putsInFlight);
        if (holdPuts)
            co_await qCoro(this, &FakeWatchApi::released);
        --putsInFlight;
        co_return QJsonObject(putReply); // a copy: QCoro moves from an lvalue handed to co_return
    }
    bool isNetworkAvailable() const override { return online; }
    // The signal resumes the waiting coroutine through a queued call: let it run.
    void releasePut() {
        Q_EMIT released();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

Q_SIGNALS:
    void released();
};

class FakeNotifier : public app::watch::WatchNotifier {
public:
    QStringList toasts;
    void showToast(const QString& text) override { toasts.append(text); }
};

class FakeFeed : public app::watch::FeedSubscriber {
public:
    QList<QPair<QString, QStringList>> subscribed; // (list id, keys)
    QList<QStringList> unsubscribed;
    QStringList messages; // ready feed requests (a tab's rows)
    void sendFeedMessage(const QString& text) override { messages.append(text); }
    void subscribe(const QStringList& keys, const QString& listId) override {
        subscribed.append({listId, keys});
    }
    void unsubscribe(const QStringList& keys) override { unsubscribed.append(keys); }
    void clear() {
        subscribed.clear();
        unsubscribed.clear();
        messages.clear();
    }
};

// Reads the user's lists once (the server holds none), as the market watch does when it starts:
// until a load has succeeded the store saves nothing.
inline void loadServerLists(app::watch::WatchListStore& store, FakeWatchApi& api) {
    api.replies[store.readPath()] = QJsonObject{
        {"success", true}, {"data", R"({"favorites":[]})"}, {"execTime", 0}, {"errCode", 0}};
    QCoro::waitFor(store.load());
    api.gets.clear();
}
