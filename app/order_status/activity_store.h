#pragma once

#include "app/order_status/log_snapshot_source.h"
#include "app/order_status/order_status_fields.h"
#include "app/order_status/order_time.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <deque>
#include <functional>

namespace engine {
class Clock;
}

namespace app::order_status {

class MessageWindowQueue;

// One step of one order (accepted, changed, filled, cancelled, rejected).
struct ActivityOrderRow {
    QString terminalNo, clientCode, houseMarket, market, symbol, houseOrderId, exchangeOrderId,
        ticketNo, sideText, status, timeText, orderedQty, cumQty, remainingQty, disclosedQty, price,
        stopPrice, recordTime;
    // The execution's own quantity on a fill (empty on other steps): the day's totals add these,
    // since the filled quantity of a second fill already holds the first.
    QString fillQty;
    QString liveKey() const;
    // The live key's parts, shared with the row instead of joined into a new text.
    struct LiveKey {
        QString houseOrderId, exchangeOrderId, status, cumQty, remainingQty, timeText;
        bool operator==(const LiveKey&) const = default;
    };
    LiveKey liveKeyParts() const {
        return {houseOrderId, exchangeOrderId, status, cumQty, remainingQty, timeText};
    }
    QString snapshotKey() const;
    bool operator==(const ActivityOrderRow&) const = default;
};

} // namespace app::order_status

Q_DECLARE_TYPEINFO(app::order_status::ActivityOrderRow, Q_RELOCATABLE_TYPE);

namespace app::order_status {

size_t qHash(const ActivityOrderRow::LiveKey& key, size_t seed = 0) noexcept;

ActivityOrderRow activityRowFromEvent(const OrderStatusFields& event,
                                      const std::function<QDateTime()>& now,
                                      OrderTimeFormatter* times = nullptr);
ActivityOrderRow activityRowFromSnapshot(const QJsonObject& row);

struct ActivityPage {
    bool success = false;
    QList<ActivityOrderRow> rows;
    qint64 total = -1;
    QString maxDateTime;
    QString msg;
    qint64 errCode = 0;
};
ActivityPage parseActivityPage(const QJsonObject& reply);

// The day's order events for the activity and trade logs: one paged REST snapshot per run, then
// one row per new order-status event. Events of the snapshot's time are held and replayed after
// it; a key set (the newest 4000 events) keeps an event that repeats a snapshot row or an earlier
// delivery from appearing twice. New rows reach the watchers in 400 ms batches.
class DActivityLogsStore : public QObject {
    Q_OBJECT
public:
    static constexpr int kFlushMs = 400;
    static constexpr int kMaxKeys = 4000;
    static constexpr int kMaxPages = 500;
    using ThemeQuery = std::function<bool()>;

    DActivityLogsStore(engine::Clock& clock, LogSnapshotSource* source,
                       MessageWindowQueue* messages, ThemeQuery lightTheme = {},
                       QObject* parent = nullptr);
    ~DActivityLogsStore() override;

    // Newest first. The store keeps the rows oldest first and appends, so that a long day's list
    // is never moved to put a new row on top; rowAt reads it from the top without a copy.
    int rowCount() const { return int(m_oldestFirst.size()); }
    const ActivityOrderRow& rowAt(int newestFirstIndex) const {
        return m_oldestFirst.at(m_oldestFirst.size() - 1 - newestFirstIndex);
    }
    QList<ActivityOrderRow> rows() const;
    int version() const { return m_version; }
    bool loading() const { return m_loading; }
    bool ready() const { return m_ready; }
    QString lastError() const { return m_lastError; }
    QJsonObject clientList() const { return m_clientList; }

    void applyActivityFeedMessage(const OrderStatusFields& event);
    void activityLogsInitialLoad();
    // Reads the day's events again (fills made while the message link was down never arrive as
    // events). Live events wait for it and are replayed, without duplicates; the rows shown stay
    // until the new ones are in, and a failed re-read keeps them.
    void resynchronise();

Q_SIGNALS:
    void rowsChanged();
    void versionChanged(int version);
    void loadingChanged(bool loading);
    void clientListChanged();
    void snapshotFinished();

private:
    struct PagedLoad {
        QList<ActivityOrderRow> collected;
        int page = 0;
        qint64 knownTotal = -1;
        QString cursor;
        QString ceiling;
    };
    void appendActivityRow(const OrderStatusFields& event);
    bool rememberActivityKey(ActivityOrderRow::LiveKey key);
    void flush();
    // Marks the store loading; false, with the load finished as failed, when offline.
    bool beginLoad(int parts);
    void requestPage();
    void onPage(const QJsonObject& reply, const QString& error);
    void mergeCollected();
    void partDone();
    void finishSnapshot();

    engine::Clock& m_clock;
    LogSnapshotSource* m_source;
    MessageWindowQueue* m_messages;
    ThemeQuery m_lightTheme;
    QList<ActivityOrderRow> m_oldestFirst;
    int m_version = 0;
    bool m_loading = false;
    bool m_ready = false;
    bool m_loadStarted = false;
    bool m_requestMade = false;
    bool m_resyncing = false;
    bool m_resyncPending = false;
    int m_partsLeft = 0;
    QList<OrderStatusFields> m_buffer;
    QList<ActivityOrderRow> m_pending;
    quint64 m_flushTimer = 0;
    // A key with its hash, worked out once: the set is probed when the event arrives and again
    // when the key ages out, and the six texts are not hashed a second time.
    struct SeenKey {
        ActivityOrderRow::LiveKey key;
        size_t hash = 0;
    };
    // The keys live once, in arrival order (a deque keeps them in place as it grows at the back
    // and shrinks at the front); the set holds references to them, so that remembering and
    // forgetting a key copies none of its texts.
    struct SeenRef {
        const SeenKey* seen;
        bool operator==(const SeenRef& o) const {
            return seen->hash == o.seen->hash && seen->key == o.seen->key;
        }
        friend size_t qHash(const SeenRef& r, size_t) noexcept { return r.seen->hash; }
    };
    QSet<SeenRef> m_seen;
    std::deque<SeenKey> m_seenOrder;
    QJsonObject m_clientList;
    QString m_lastError;
    PagedLoad m_load;
    OrderTimeFormatter m_times;
};

} // namespace app::order_status
