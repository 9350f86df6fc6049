#include "app/order_status/outstanding_store.h"

#include "app/order_status/exchange_codes.h"
#include "app/order_status/message_window.h"
#include "app/order_status/order_status_log.h"
#include "app/order_status/order_time.h"
#include "app/orders/number_text.h"
#include "engine/api/clock.h"

#include <QPointer>

namespace app::order_status {

using namespace fields;
using app::orders::numberOr0;
using app::orders::readNumber;

namespace {
QString valueOr(const OrderStatusFields& e, const QString& key, const QString& fallback) {
    const auto it = e.constFind(key);
    return it == e.constEnd() ? fallback : *it;
}

// Copies a present, non-empty value over a row field.
void overwrite(QString& field, const OrderStatusFields& e, const QString& key) {
    const auto it = e.constFind(key);
    if (it != e.constEnd() && !it->isEmpty())
        field = *it;
}

QString eventStatus(const OrderStatusFields& e) {
    auto it = e.constFind(kOrderStatus);
    if (it == e.constEnd())
        it = e.constFind(kExecType);
    return it == e.constEnd() ? QString() : it->trimmed();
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

OutstandingOrderRow outstandingRowFromEvent(const OrderStatusFields& e, const QDateTime& now) {
    OutstandingOrderRow r;
    r.terminalNo = valueOr(e, kTerminalNo, {});
    r.market = marketTypeShortName(valueOr(e, kMarketType, {}));
    r.symbol = valueOr(e, kSymbol, {});
    r.price = valueOr(e, kPrice, QStringLiteral("0.0"));
    r.orderedQty = valueOr(e, kOrderedQty, QStringLiteral("0"));
    r.cumQty = valueOr(e, kCumQty, QStringLiteral("0"));
    r.remainingQty = valueOr(e, kRemainingQty, r.orderedQty);
    r.clientCode = valueOr(e, kClientCode, {});
    r.exchangeOrderId = valueOr(e, kExchOrderId, {});
    r.houseOrderId = valueOr(e, kHouseOrderId, {});
    r.orderType = valueOr(e, kOrderType, {});
    r.sideCode = valueOr(e, kSide, {});
    r.timeText = e.contains(kTime) ? formatOrderTime(e.value(kTime), now) : QString();
    r.stopPrice = valueOr(e, kStopPrice, QStringLiteral("0.0"));
    r.disclosedQty = valueOr(e, kDisclosedVolume, QStringLiteral("0"));
    r.sideText = e.contains(kSide) ? orderSideName(e.value(kSide)) : QString();
    return r;
}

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

double outstandingRemainingQty(const OutstandingOrderRow& row) {
    if (const auto v = readNumber(row.remainingQty))
        return *v;
    return numberOr0(row.orderedQty) - numberOr0(row.cumQty);
}

OutstandingOrdersResponse parseOutstandingOrdersResponse(const QJsonObject& reply) {
    OutstandingOrdersResponse r;
    r.success = reply.value(QLatin1String("success")).toBool(false) &&
                reply.value(QLatin1String("success")).isBool();
    r.msg = reply.value(QLatin1String("msg")).toString();
    r.errCode = qint64(reply.value(QLatin1String("errCode")).toDouble(0));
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

DOutstandingLogsStore::DOutstandingLogsStore(engine::Clock& clock, LogSnapshotSource* source,
                                             MessageWindowQueue* messages, ThemeQuery lightTheme,
                                             QObject* parent)
    : QObject(parent)
    , m_clock(clock)
    , m_source(source)
    , m_messages(messages)
    , m_lightTheme(std::move(lightTheme)) {}

DOutstandingLogsStore::~DOutstandingLogsStore() {
    if (m_batchTimer)
        m_clock.cancel(m_batchTimer);
}

void DOutstandingLogsStore::applyOutstandingFeedMessage(const OrderStatusFields& e) {
    if (e.value(kHouseOrderId).isEmpty() && e.value(kExchOrderId).isEmpty())
        return;
    const QString exec = e.value(kExecType);
    if (exec == kCancelRefused || exec == kChangeRefused)
        return; // a refused cancel or change leaves the order as it was
    if (!m_ready) {
        m_buffer.append(e);
        return;
    }
    m_queue.append(e);
    if (!m_batchTimer)
        m_batchTimer = m_clock.singleShot(kBatchMs, this, [this] { applyBatch(); });
}

int DOutstandingLogsStore::findOutstandingRowIndex(const OrderStatusFields& e) const {
    const QString house = e.value(kHouseOrderId);
    const QString exch = e.value(kExchOrderId);
    const QString orig = e.value(kOrigHouseOrderId);
    for (int i = 0; i < m_rows.size(); ++i) {
        const OutstandingOrderRow& r = m_rows.at(i);
        if ((!exch.isEmpty() && exch == r.exchangeOrderId) ||
            (!house.isEmpty() && house == r.houseOrderId) ||
            (!orig.isEmpty() && orig == r.houseOrderId))
            return i;
    }
    return -1;
}

bool DOutstandingLogsStore::applyOne(const OrderStatusFields& e) {
    const QString status = eventStatus(e);
    const int index = findOutstandingRowIndex(e);
    const bool upsert =
        status == u"0" || status == u"A" || status == u"M" || status == u"1" || status == u"5";
    const bool removal = status == u"2" || status == u"F" || status == u"4" || status == u"8";
    if (upsert) {
        if (index < 0) {
            OutstandingOrderRow row = outstandingRowFromEvent(e, m_clock.now());
            if (outstandingRemainingQty(row) <= 0)
                return false;
            m_rows.prepend(std::move(row));
            return true;
        }
        OutstandingOrderRow& r = m_rows[index];
        overwrite(r.cumQty, e, kCumQty);
        overwrite(r.remainingQty, e, kRemainingQty);
        overwrite(r.orderedQty, e, kOrderedQty);
        overwrite(r.price, e, kPrice);
        overwrite(r.stopPrice, e, kStopPrice);
        if (!e.value(kTime).isEmpty())
            r.timeText = formatOrderTime(e.value(kTime), m_clock.now());
        overwrite(r.exchangeOrderId, e, kExchOrderId);
        overwrite(r.clientCode, e, kClientCode);
        overwrite(r.disclosedQty, e, kDisclosedVolume);
        if (outstandingRemainingQty(r) <= 0)
            m_rows.removeAt(index);
        return true;
    }
    if (removal && index >= 0) {
        m_rows.removeAt(index);
        return true;
    }
    return false;
}

void DOutstandingLogsStore::applyBatch() {
    m_batchTimer = 0;
    if (m_queue.isEmpty())
        return;
    const QList<OrderStatusFields> batch = std::exchange(m_queue, {});
    bool changed = false;
    for (const OrderStatusFields& e : batch)
        changed = applyOne(e) || changed;
    if (changed) {
        Q_EMIT rowsChanged();
        bumpVersion();
    }
}

void DOutstandingLogsStore::bumpVersion() {
    ++m_version;
    Q_EMIT versionChanged(m_version);
}

void DOutstandingLogsStore::outstandingLogsInitialLoad() {
    if (m_loadStarted)
        return;
    m_loadStarted = true;
    loadOutstandingOrdersSnapshot();
}

void DOutstandingLogsStore::loadOutstandingOrdersSnapshot() {
    m_loading = true;
    Q_EMIT loadingChanged(true);
    if (!m_source || !m_source->isNetworkAvailable()) {
        m_lastError = QStringLiteral("No internet connection");
        finishSnapshot();
        return;
    }
    m_requestMade = true;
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
                        if (outstandingRemainingQty(row) > 0)
                            kept.append(row);
                    }
                    qCInfo(lcOrderStatus).noquote()
                        << QStringLiteral("DOutstandingLogsStoreTagg loaded=%1 of %2 records "
                                          "(remaining > 0)")
                               .arg(kept.size())
                               .arg(r.rows.size());
                    self->m_rows = kept;
                    Q_EMIT self->rowsChanged();
                    self->bumpVersion();
                } else {
                    qCInfo(lcOrderStatus).noquote()
                        << QStringLiteral("DOutstandingLogsStoreTagg snapshot ") + r.msg;
                    self->m_lastError = r.msg.isEmpty() ? QStringLiteral("server error") : r.msg;
                    if (r.errCode != 0)
                        self->m_lastError += QStringLiteral(" (%1)").arg(r.errCode);
                }
            }
            self->finishSnapshot();
        });
}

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
}

} // namespace app::order_status
