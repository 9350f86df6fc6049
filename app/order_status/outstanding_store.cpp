/*
 * Keeps the list of orders that still have quantity left, built from a snapshot and then updated
 * by live events. Events that arrive while a snapshot is loading wait in a buffer; later ones are
 * queued and applied in batches by a timer. Rows are held by place, a higher place being nearer
 * the top, and two indexes lead from exchange and house ids to places. The row map and both
 * indexes must change together. Views read a cached list that is rebuilt after a change and are
 * told by signals once per batch or snapshot.
 */
#include "app/order_status/outstanding_store.h"

#include "app/core/json/json_number.h"
#include "app/order_status/exchange_codes.h"
#include "app/order_status/message_window.h"
#include "app/order_status/number_text.h"
#include "app/order_status/order_status_log.h"
#include "app/order_status/order_time.h"
#include "engine/api/clock.h"

#include <QPointer>

namespace app::order_status {

namespace {
// The fallback stands in for an absent field only; a field present with an empty text gives that
// empty text.
QString valueOr(const OrderStatusFields& e, OrderField key, const QString& fallback) {
    const QString* v = e.find(key);
    return v ? *v : fallback;
}

// Copies a present, non-empty value over a row field.
void overwrite(QString& field, const OrderStatusFields& e, OrderField key) {
    // An event may carry just some of the fields, so an absent or empty one leaves what the row
    // already shows.
    const QString* v = e.find(key);
    if (v && !v->isEmpty())
        field = *v;
}

// ExecType is consulted only when OrderStatus is absent. An OrderStatus that is present but blank
// gives an empty status, which applyOne ignores.
QString eventStatus(const OrderStatusFields& e) {
    const QString* v = e.find(OrderField::OrderStatus);
    if (!v)
        v = e.find(OrderField::ExecType);
    return v ? v->trimmed() : QString();
}
} // namespace

quint32 storeResultColour(bool success, bool lightTheme) {
    if (success)
        return lightTheme ? 0xFF067A52 : 0xFF26A474;
    return lightTheme ? 0xFFBE2233 : 0xFFDD5F60;
}

OutstandingOrderRow emptyOutstandingOrderRow() {
    return {};
}

OutstandingOrderRow outstandingRowFromEvent(const OrderStatusFields& e,
                                            const std::function<QDateTime()>& now,
                                            OrderTimeFormatter* times) {
    OutstandingOrderRow r;
    r.terminalNo = valueOr(e, OrderField::TerminalNo, {});
    r.market = marketTypeShortName(valueOr(e, OrderField::MarketType, {}));
    r.symbol = valueOr(e, OrderField::Symbol, {});
    r.price = valueOr(e, OrderField::Price, QStringLiteral("0.0"));
    r.orderedQty = valueOr(e, OrderField::OrderedQty, QStringLiteral("0"));
    r.cumQty = valueOr(e, OrderField::CumQty, QStringLiteral("0"));
    // Relies on orderedQty being set above: an event with OrderedQty "500" and no RemainingQty
    // starts with "500" remaining.
    r.remainingQty = valueOr(e, OrderField::RemainingQty, r.orderedQty);
    r.clientCode = valueOr(e, OrderField::ClientCode, {});
    r.exchangeOrderId = valueOr(e, OrderField::ExchOrderId, {});
    r.houseOrderId = valueOr(e, OrderField::HouseOrderId, {});
    r.orderType = valueOr(e, OrderField::OrderType, {});
    r.sideCode = valueOr(e, OrderField::Side, {});
    // formatOrderTime turns an empty text into the current time, so an absent time must not reach
    // it; the row's time then stays empty.
    if (e.contains(OrderField::Time))
        r.timeText = times ? times->format(e.value(OrderField::Time), now)
                           : formatOrderTime(e.value(OrderField::Time), now());
    r.stopPrice = valueOr(e, OrderField::StopPrice, QStringLiteral("0.0"));
    r.disclosedQty = valueOr(e, OrderField::DisclosedVolume, QStringLiteral("0"));
    r.sideText =
        e.contains(OrderField::Side) ? orderSideName(e.value(OrderField::Side)) : QString();
    return r;
}

// Takes market, time and side text as the reply gives them, whereas a row built from an event
// converts its codes and its time.
OutstandingOrderRow outstandingRowFromSnapshot(const QJsonObject& o) {
    OutstandingOrderRow r;
    r.terminalNo = replyText(o, "house_terminal_no");
    r.market = replyText(o, "market_type");
    r.symbol = replyText(o, "security_symbol");
    r.price = replyText(o, "order_price", "0.0");
    r.orderedQty = replyText(o, "ordered_qty", "0");
    r.cumQty = replyText(o, "order_cum_qty", "0");
    r.remainingQty = replyText(o, "remaining_qty", "0");
    r.clientCode = replyText(o, "client_code");
    r.exchangeOrderId = replyText(o, "exch_order_id");
    r.houseOrderId = replyText(o, "house_order_id");
    r.orderType = replyText(o, "order_type");
    r.sideCode = replyText(o, "order_side");
    r.timeText = replyText(o, "order_time");
    r.stopPrice = replyText(o, "order_stop_price", "0.0");
    r.disclosedQty = replyText(o, "disclosed_volume", "0");
    r.sideText = replyText(o, "house_order_side");
    return r;
}

// The stated remaining quantity wins when it reads as a number. Otherwise it is worked out:
// ordered "500" and cumulative "200" give 300. Both the snapshot filter and applyOne use this to
// decide whether an order is still listed.
double outstandingRemainingQty(const OutstandingOrderRow& row) {
    if (const auto v = readNumber(row.remainingQty))
        return *v;
    return numberOr0(row.orderedQty) - numberOr0(row.cumQty);
}

OutstandingOrdersResponse parseOutstandingOrdersResponse(const QJsonObject& reply) {
    OutstandingOrdersResponse r;
    // Only a JSON true counts as success; a text "true" or a number 1 is taken as failure.
    r.success = reply.value(QLatin1String("success")).toBool(false) &&
                reply.value(QLatin1String("success")).isBool();
    r.msg = reply.value(QLatin1String("msg")).toString();
    r.errCode = core::truncatedOr(reply.value(QLatin1String("errCode")).toDouble(0), 0);
    for (const QJsonObject& row : zipRows(reply))
        r.rows.append(outstandingRowFromSnapshot(row));
    return r;
}

LogQuery outstandingSnapshotQuery() {
    LogQuery q;
    q.path = QStringLiteral("/log/outstanding-orders");
    q.hOrdSides = QStringLiteral("ALL");
    q.clientCode = QString();
    q.symbol = QString();
    q.mktType = QString();
    q.startTime = QStringLiteral("00:00:00");
    q.endTime = QStringLiteral("23:59:59");
    return q;
}

// The source and the message queue may be null: without a source a load ends as a failed one,
// without a queue no notice is written. The clock is held by reference and used in the destructor,
// so it must outlive the store.
DOutstandingLogsStore::DOutstandingLogsStore(engine::Clock& clock, LogSnapshotSource* source,
                                             MessageWindowQueue* messages, ThemeQuery lightTheme,
                                             QObject* parent)
    : QObject(parent)
    , m_clock(clock)
    , m_source(source)
    , m_messages(messages)
    , m_lightTheme(std::move(lightTheme)) {}

DOutstandingLogsStore::~DOutstandingLogsStore() {
    // The batch callback captures this, so a timer still waiting must not outlive the store.
    if (m_batchTimer)
        m_clock.cancel(m_batchTimer);
}

void DOutstandingLogsStore::applyOutstandingFeedMessage(const OrderStatusFields& e) {
    // A row with neither id would enter no index, and no later event could find it again.
    if (e.ref(OrderField::HouseOrderId).isEmpty() && e.ref(OrderField::ExchOrderId).isEmpty())
        return;
    const QString& exec = e.ref(OrderField::ExecType);
    if (exec == fields::kCancelRefused || exec == fields::kChangeRefused)
        return; // a refused cancel or change leaves the order as it was
    // The snapshot replaces all rows, so an event applied before it arrives would be lost.
    // finishSnapshot applies the buffer on top of the new rows.
    if (!m_ready) {
        m_buffer.append(e);
        return;
    }
    m_queue.append(e);
    // Zero means no timer is waiting. The first event of a batch starts one, and those arriving
    // within kBatchMs join the queue without starting another.
    if (!m_batchTimer)
        m_batchTimer = m_clock.singleShot(kBatchMs, this, [this] { applyBatch(); });
}

// The reference is to the cache itself, which the first call after a change refills in place; a
// caller that needs the old rows must copy them.
const QList<OutstandingOrderRow>& DOutstandingLogsStore::rows() const {
    if (m_rowsDirty) {
        m_rowsCache.clear();
        m_rowsCache.reserve(qsizetype(m_byPlace.size()));
        for (const auto& [place, row] : m_byPlace)
            m_rowsCache.append(row);
        m_rowsDirty = false;
    }
    return m_rowsCache;
}

void DOutstandingLogsStore::indexRow(qint64 place, const QString& exchangeId,
                                     const QString& houseId) {
    // An empty id is not indexed, or all orders still without an exchange id would share one
    // entry.
    if (!exchangeId.isEmpty())
        m_byExchangeId[exchangeId].append(place);
    if (!houseId.isEmpty())
        m_byHouseId[houseId].append(place);
}

// The ids must be those the row was indexed under, not the ones it has since been given. An empty
// id leaves that index alone.
void DOutstandingLogsStore::unindexRow(qint64 place, const QString& exchangeId,
                                       const QString& houseId) {
    const auto drop = [place](QHash<QString, QList<qint64>>& index, const QString& id) {
        if (id.isEmpty())
            return;
        auto it = index.find(id);
        if (it == index.end())
            return;
        it->removeOne(place);
        // Dropping emptied lists keeps ids of finished orders from piling up in the index.
        if (it->isEmpty())
            index.erase(it);
    };
    drop(m_byExchangeId, exchangeId);
    drop(m_byHouseId, houseId);
}

// Three rows get places 0, -1 and -2, and the next new order gets 1. The old places lose their
// meaning here, so both indexes are rebuilt along with the rows.
void DOutstandingLogsStore::replaceRows(const QList<OutstandingOrderRow>& rows) {
    m_byPlace.clear();
    m_byExchangeId.clear();
    m_byHouseId.clear();
    // The first row is the top one: places count down from 0; new rows go above at 1, 2, ...
    qint64 place = 0;
    for (const OutstandingOrderRow& row : rows) {
        m_byPlace.emplace(place, row);
        indexRow(place, row.exchangeOrderId, row.houseOrderId);
        --place;
    }
    m_nextTopPlace = 1;
    m_rowsDirty = true;
}

std::optional<qint64> DOutstandingLogsStore::findPlace(const OrderStatusFields& e) const {
    // The first row from the top that matches, which is the matching row of the highest place.
    std::optional<qint64> best;
    const auto consider = [&best](const QHash<QString, QList<qint64>>& index, const QString& id) {
        if (id.isEmpty())
            return;
        const auto it = index.constFind(id);
        if (it == index.constEnd())
            return;
        for (qint64 place : *it) {
            if (!best || place > *best)
                best = place;
        }
    };
    // No id takes precedence over another: if the exchange id leads to place -2 and the house id
    // to place 1, place 1 is taken.
    consider(m_byExchangeId, e.ref(OrderField::ExchOrderId));
    consider(m_byHouseId, e.ref(OrderField::HouseOrderId));
    // An event sent under a new house id still finds its row when OrigHouseOrderId names the one
    // the row carries.
    consider(m_byHouseId, e.ref(OrderField::OrigHouseOrderId));
    return best;
}

// Gives the position in rows(), or -1 when nothing matches. It walks the map from the top, so the
// cost grows with the position.
int DOutstandingLogsStore::findOutstandingRowIndex(const OrderStatusFields& e) const {
    const auto place = findPlace(e);
    if (!place)
        return -1;
    return int(std::distance(m_byPlace.begin(), m_byPlace.find(*place)));
}

// Returns whether the rows changed, from which applyBatch decides whether to signal. A status
// outside the two groups below changes nothing.
bool DOutstandingLogsStore::applyOne(const OrderStatusFields& e) {
    const QString status = eventStatus(e);
    const std::optional<qint64> place = findPlace(e);
    const bool upsert =
        status == u"0" || status == u"A" || status == u"M" || status == u"1" || status == u"5";
    const bool removal = status == u"2" || status == u"F" || status == u"4" || status == u"8";
    if (upsert) {
        if (!place) {
            OutstandingOrderRow row = outstandingRowFromEvent(
                e, [this] { return m_clock.now(); }, &m_times);
            // An order with nothing left is not listed, and no place is used up for it.
            if (outstandingRemainingQty(row) <= 0)
                return false;
            const qint64 top = m_nextTopPlace++;
            // The ids must be read before the row is moved into the map on the next line.
            indexRow(top, row.exchangeOrderId, row.houseOrderId);
            m_byPlace.emplace(top, std::move(row));
            m_rowsDirty = true;
            return true;
        }
        OutstandingOrderRow& r = m_byPlace.at(*place);
        // The house id never changes; the exchange id arrives with the acknowledgement.
        const QString exchangeBefore = r.exchangeOrderId;
        overwrite(r.cumQty, e, OrderField::CumQty);
        overwrite(r.remainingQty, e, OrderField::RemainingQty);
        overwrite(r.orderedQty, e, OrderField::OrderedQty);
        overwrite(r.price, e, OrderField::Price);
        overwrite(r.stopPrice, e, OrderField::StopPrice);
        if (!e.ref(OrderField::Time).isEmpty())
            r.timeText =
                m_times.format(e.value(OrderField::Time), [this] { return m_clock.now(); });
        overwrite(r.exchangeOrderId, e, OrderField::ExchOrderId);
        overwrite(r.clientCode, e, OrderField::ClientCode);
        overwrite(r.disclosedQty, e, OrderField::DisclosedVolume);
        // The index still holds the exchange id from before the overwrites, so that one is
        // removed. This must precede the erase, which ends the life of `r`.
        if (outstandingRemainingQty(r) <= 0) {
            unindexRow(*place, exchangeBefore, r.houseOrderId);
            m_byPlace.erase(*place);
        } else if (r.exchangeOrderId != exchangeBefore) {
            // Only the exchange id changed; the empty house id keeps the house entry in place.
            unindexRow(*place, exchangeBefore, QString());
            indexRow(*place, r.exchangeOrderId, QString());
        }
        m_rowsDirty = true;
        return true;
    }
    if (removal && place) {
        const OutstandingOrderRow& gone = m_byPlace.at(*place);
        // `gone` refers into the map, so its ids are used before the erase.
        unindexRow(*place, gone.exchangeOrderId, gone.houseOrderId);
        m_byPlace.erase(*place);
        m_rowsDirty = true;
        return true;
    }
    return false;
}

void DOutstandingLogsStore::applyBatch() {
    // Cleared even when the queue is empty, or no later event would start a timer.
    m_batchTimer = 0;
    if (m_queue.isEmpty())
        return;
    QList<OrderStatusFields> batch;
    batch.swap(m_queue);
    bool changed = false;
    for (const OrderStatusFields& e : std::as_const(batch))
        changed = applyOne(e) || changed;
    batch.clear(); // its room serves the next batch
    if (m_queue.isEmpty())
        m_queue.swap(batch);
    if (changed) {
        // One pair of signals covers the whole batch, however many events it held.
        Q_EMIT rowsChanged();
        bumpVersion();
    }
}

void DOutstandingLogsStore::bumpVersion() {
    ++m_version;
    Q_EMIT versionChanged(m_version);
}

void DOutstandingLogsStore::outstandingLogsInitialLoad() {
    // Later calls do nothing; a fresh snapshot is asked for through resynchronise, which in turn
    // waits for this first load.
    if (m_loadStarted)
        return;
    m_loadStarted = true;
    loadOutstandingOrdersSnapshot();
}

void DOutstandingLogsStore::resynchronise() {
    if (!m_loadStarted)
        return;
    if (m_loading) {
        // Requests made during a load collapse into a single reload, started by finishSnapshot.
        m_resyncPending = true;
        return;
    }
    // From here feed events are buffered again. The old error is cleared too, or finishSnapshot
    // would report a good reload as failed.
    m_ready = false;
    m_requestMade = false;
    m_lastError.clear();
    loadOutstandingOrdersSnapshot();
}

void DOutstandingLogsStore::loadOutstandingOrdersSnapshot() {
    m_loading = true;
    Q_EMIT loadingChanged(true);
    if (!m_source || !m_source->isNetworkAvailable()) {
        m_lastError = QStringLiteral("No internet connection");
        // Ending the load at once still applies the buffered events and writes the failure notice.
        finishSnapshot();
        return;
    }
    m_requestMade = true;
    // The reply can come after the store is destroyed; the guarded pointer is then null and the
    // reply is dropped.
    QPointer<DOutstandingLogsStore> self(this);
    m_source->fetchOutstandingOrders(
        outstandingSnapshotQuery(), [self](const QJsonObject& reply, const QString& error) {
            if (!self)
                return;
            if (!error.isEmpty()) {
                qCInfo(lcOrderStatus).noquote()
                    << QStringLiteral("DOutstandingLogsStoreTagg snapshot ") + error;
                if (self->m_lastError.isEmpty())
                    self->m_lastError = error;
            } else {
                const OutstandingOrdersResponse r = parseOutstandingOrdersResponse(reply);
                if (r.success) {
                    QList<OutstandingOrderRow> kept;
                    for (const OutstandingOrderRow& row : r.rows) {
                        // The same rule as in applyOne: a row stays only while its remaining
                        // quantity is above zero.
                        if (outstandingRemainingQty(row) > 0)
                            kept.append(row);
                    }
                    qCInfo(lcOrderStatus).noquote()
                        << QStringLiteral("DOutstandingLogsStoreTagg loaded=%1 of %2 records "
                                          "(remaining > 0)")
                               .arg(kept.size())
                               .arg(r.rows.size());
                    self->replaceRows(kept);
                    Q_EMIT self->rowsChanged();
                    self->bumpVersion();
                } else {
                    qCInfo(lcOrderStatus).noquote()
                        << QStringLiteral("DOutstandingLogsStoreTagg snapshot ") + r.msg;
                    // The rows are left as they were. With no message and an errCode of 12 the
                    // notice reads "server error (12)".
                    self->m_lastError = r.msg.isEmpty() ? QStringLiteral("server error") : r.msg;
                    if (r.errCode != 0)
                        self->m_lastError += QStringLiteral(" (%1)").arg(r.errCode);
                }
            }
            self->finishSnapshot();
        });
}

// Ends a load whether it succeeded or failed. The buffer goes behind what the queue already holds,
// so events keep their order of arrival, and it is applied at once without waiting for the timer.
// An order already in the snapshot is found by its id and updated, not added twice.
void DOutstandingLogsStore::finishSnapshot() {
    m_ready = true;
    m_queue.append(std::exchange(m_buffer, {}));
    applyBatch();
    m_loading = false;
    Q_EMIT loadingChanged(false);
    const bool light = m_lightTheme ? m_lightTheme() : true;
    if (m_messages) {
        if (!m_requestMade || !m_lastError.isEmpty())
            m_messages->appendMessageWindowEntry(
                QStringLiteral("Outstanding Logs failed: ") +
                    (m_lastError.isEmpty() ? QStringLiteral("unknown error") : m_lastError),
                storeResultColour(false, light));
        else
            m_messages->appendMessageWindowEntry(QStringLiteral("Outstanding Logs Uploaded"),
                                                 storeResultColour(true, light));
    }
    Q_EMIT snapshotFinished();
    // The flag is cleared before the call and m_loading is already false; otherwise resynchronise
    // would only set the flag again and no reload would start.
    if (std::exchange(m_resyncPending, false))
        resynchronise();
}

} // namespace app::order_status
