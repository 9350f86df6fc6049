#pragma once

#include "app/order_status/log_snapshot_source.h"
#include "app/order_status/order_status_fields.h"
#include "app/order_status/order_time.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <functional>
#include <map>
#include <optional>

namespace engine {
class Clock;
}

namespace app::order_status {

class MessageWindowQueue;

// One working order of the day.
struct OutstandingOrderRow {
    QString terminalNo, market, symbol, price, orderedQty, cumQty, remainingQty, clientCode,
        exchangeOrderId, houseOrderId, orderType, sideCode, timeText, stopPrice, disclosedQty,
        sideText;
    bool operator==(const OutstandingOrderRow&) const = default;
};

} // namespace app::order_status

Q_DECLARE_TYPEINFO(app::order_status::OutstandingOrderRow, Q_RELOCATABLE_TYPE);

namespace app::order_status {

OutstandingOrderRow emptyOutstandingOrderRow();
OutstandingOrderRow outstandingRowFromEvent(const OrderStatusFields& event,
                                            const std::function<QDateTime()>& now,
                                            OrderTimeFormatter* times = nullptr);
OutstandingOrderRow outstandingRowFromSnapshot(const QJsonObject& row);
// remainingQty when it reads as a number, else orderedQty - cumQty (unreadable counts 0).
double outstandingRemainingQty(const OutstandingOrderRow& row);

struct OutstandingOrdersResponse {
    bool success = false;
    QList<OutstandingOrderRow> rows;
    QString msg;
    qint64 errCode = 0;
};
OutstandingOrdersResponse parseOutstandingOrdersResponse(const QJsonObject& reply);
LogQuery outstandingSnapshotQuery();

// The signed-in user's working orders: one REST snapshot per run, then kept current by every
// order-status event. Events that arrive before the snapshot are held and applied after it, so
// a live change is never overwritten by the older snapshot. Live changes are applied in 150 ms
// batches and watchers hear of each batch once, and only when a row changed.
class DOutstandingLogsStore : public QObject {
    Q_OBJECT
public:
    static constexpr int kBatchMs = 150;
    using ThemeQuery = std::function<bool()>; // true while the light theme is on

    DOutstandingLogsStore(engine::Clock& clock, LogSnapshotSource* source,
                          MessageWindowQueue* messages, ThemeQuery lightTheme = {},
                          QObject* parent = nullptr);
    ~DOutstandingLogsStore() override;

    // Newest order first.
    const QList<OutstandingOrderRow>& rows() const;
    int version() const { return m_version; }
    bool loading() const { return m_loading; }
    bool ready() const { return m_ready; }
    QString lastError() const { return m_lastError; }

    void applyOutstandingFeedMessage(const OrderStatusFields& event);
    // Starts the snapshot on the first call only.
    void outstandingLogsInitialLoad();
    // Loads the snapshot again once the first one has started: after the message link was lost,
    // answers sent meanwhile never arrive, so the rows become the back office's again. Events
    // that arrive during the load are held and applied after it, as at the first load; asked
    // during a load, it runs once more when that load ends.
    void resynchronise();
    int findOutstandingRowIndex(const OrderStatusFields& event) const;

Q_SIGNALS:
    void rowsChanged();
    void versionChanged(int version);
    void loadingChanged(bool loading);
    void snapshotFinished();

private:
    void loadOutstandingOrdersSnapshot();
    void finishSnapshot();
    void applyBatch();
    bool applyOne(const OrderStatusFields& event);
    void bumpVersion();
    std::optional<qint64> findPlace(const OrderStatusFields& event) const;
    void indexRow(qint64 place, const QString& exchangeId, const QString& houseId);
    void unindexRow(qint64 place, const QString& exchangeId, const QString& houseId);
    void replaceRows(const QList<OutstandingOrderRow>& rows);

    engine::Clock& m_clock;
    LogSnapshotSource* m_source;
    MessageWindowQueue* m_messages;
    ThemeQuery m_lightTheme;
    // Rows by place, the top row first, with indexes by exchange and house order id: an event
    // finds its order without walking every working order of the day.
    std::map<qint64, OutstandingOrderRow, std::greater<qint64>> m_byPlace;
    QHash<QString, QList<qint64>> m_byExchangeId;
    QHash<QString, QList<qint64>> m_byHouseId;
    qint64 m_nextTopPlace = 1;
    mutable QList<OutstandingOrderRow> m_rowsCache;
    mutable bool m_rowsDirty = false;
    int m_version = 0;
    bool m_loading = false;
    bool m_ready = false;
    bool m_loadStarted = false;
    bool m_requestMade = false;
    bool m_resyncPending = false;
    QList<OrderStatusFields> m_buffer;
    QList<OrderStatusFields> m_queue;
    quint64 m_batchTimer = 0;
    QString m_lastError;
    OrderTimeFormatter m_times;
};

// Colours of the load result lines: success and error, light and dark.
quint32 storeResultColour(bool success, bool lightTheme);

} // namespace app::order_status
