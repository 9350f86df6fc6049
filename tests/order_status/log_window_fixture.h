#pragma once

#include "app/order_status/activity_store.h"
#include "app/order_status/message_window.h"
#include "app/order_status/order_status_parser.h"
#include "app/order_status/outstanding_store.h"
#include "engine/api/clock.h"
#include "fake_log_source.h"

#include <QJsonArray>

// Both desktop order stores on a fake clock: activity rows come from order-status texts, working
// orders from an outstanding snapshot, the client list from its reply.
struct StoresFixture {
    engine::FakeClock clock;
    FakeLogSource source;
    app::order_status::MessageWindowQueue queue{clock};
    app::order_status::DActivityLogsStore activity{clock, &source, &queue, [] { return true; }};
    app::order_status::DOutstandingLogsStore outstanding{clock, &source, &queue,
                                                         [] { return true; }};
    bool liveStarted = false;

    // Tag texts, oldest first; each becomes one activity row once the flush is due.
    void events(const QStringList& texts) {
        // No snapshot to wait for: live steps show as they come.
        if (!liveStarted) {
            liveStarted = true;
            source.online = false;
            activity.activityLogsInitialLoad();
        }
        for (const QString& t : texts)
            activity.applyActivityFeedMessage(
                app::order_status::parseTagValueOrderMessage(QStringView(t)));
        clock.advance(app::order_status::DActivityLogsStore::kFlushMs);
    }
    void clientList(const QStringList& accounts) {
        activity.activityLogsInitialLoad();
        source.clientLists.takeFirst()(
            QJsonObject{{"success", true}, {"aClientList", QJsonArray::fromStringList(accounts)}},
            {});
    }
    // Working orders: house id, exchange id, side text, client, symbol, remaining, price, terminal.
    void working(const QList<QStringList>& rows) {
        outstanding.outstandingLogsInitialLoad();
        QList<QStringList> data;
        for (const QStringList& r : rows)
            data << QStringList{r[0], r[1], r[2], r[3], r[4], r[5], r[5], r[6], r[7], "REG"};
        source.outstanding.takeFirst()(
            tableReply(true,
                       {"house_order_id", "exch_order_id", "house_order_side", "client_code",
                        "security_symbol", "remaining_qty", "ordered_qty", "order_price",
                        "house_terminal_no", "market_type"},
                       data),
            {});
    }
};
