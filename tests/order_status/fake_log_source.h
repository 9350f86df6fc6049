/*
 * Stands in for the order stores' log source by recording what they ask for and keeping the reply
 * callbacks in lists. A test reads the recorded query or cursor, takes the callback off its list
 * and calls it with a JSON object and an error text. tableReply() builds such an object for table
 * data.
 */
#pragma once

#include "app/order_status/log_snapshot_source.h"

#include <QJsonArray>
#include <QList>

// Holds every request until the test answers it, so that live events can arrive mid-load.
class FakeLogSource : public app::order_status::LogSnapshotSource {
public:
    struct PageRequest {
        QString cursor;
        QString ceiling;
        Done done;
    };
    bool isNetworkAvailable() const override { return online; }
    void fetchOutstandingOrders(const app::order_status::LogQuery& query, Done done) override {
        outstandingQueries << query;
        outstanding << done;
    }
    void fetchActivityPage(const QString& cursor, const QString& ceiling, Done done) override {
        pages << PageRequest{cursor, ceiling, done};
    }
    void fetchClientList(Done done) override { clientLists << done; }

    bool online = true;
    QList<app::order_status::LogQuery> outstandingQueries;
    QList<Done> outstanding;
    QList<PageRequest> pages;
    QList<Done> clientLists;
};

// A tabular reply: {"success", "header", "data", ...extra}.
inline QJsonObject tableReply(bool success, const QStringList& header,
                              const QList<QStringList>& rows, QJsonObject extra = {}) {
    // Written after the caller's extra keys, so a "success", "header" or "data" passed there is
    // replaced.
    extra.insert("success", success);
    extra.insert("header", QJsonArray::fromStringList(header));
    QJsonArray data;
    for (const QStringList& r : rows)
        data.append(QJsonArray::fromStringList(r));
    extra.insert("data", data);
    return extra;
}
