/*
 * Keeps the day's order activity as one list, filled by a paged snapshot and then by live events.
 * Until the snapshot is finished, live events wait in a buffer; then the listed rows' keys are
 * recorded and the buffer is replayed, so an event the list already holds is dropped. Live rows
 * gather for a short time and enter the list in batches, with a signal and a raised version
 * number. A resynchronisation reads the list again by the same path and keeps the old rows when
 * the reading fails.
 */
#include "app/order_status/activity_store.h"

#include "app/core/json/json_number.h"
#include "app/order_status/exchange_codes.h"
#include "app/order_status/message_window.h"
#include "app/order_status/order_status_log.h"
#include "app/order_status/order_time.h"
#include "app/order_status/outstanding_store.h"
#include "engine/api/clock.h"

#include <QPointer>
#include <QSet>
#include <algorithm>

namespace app::order_status {

namespace {
QString valueOr(const OrderStatusFields& e, OrderField key, const QString& fallback) {
    const QString* v = e.find(key);
    return v ? *v : fallback;
}

QString presentValue(const OrderStatusFields& e, OrderField key) {
    return e.value(key);
}
} // namespace

// Joins the same six parts that qHash() below takes. Status, quantities and time belong to it
// because one order gives several rows: a filled total of 100 and a later one of 300 are two
// activities, while the same event sent twice is one.
QString ActivityOrderRow::liveKey() const {
    return houseOrderId + u'|' + exchangeOrderId + u'|' + status + u'|' + cumQty + u'|' +
           remainingQty + u'|' + timeText;
}

// The record time tells apart the snapshot rows of one order; mergeCollected() drops a row whose
// three parts it has already met.
QString ActivityOrderRow::snapshotKey() const {
    return houseOrderId + u'|' + exchangeOrderId + u'|' + recordTime;
}

size_t qHash(const ActivityOrderRow::LiveKey& k, size_t seed) noexcept {
    return qHashMulti(seed, k.houseOrderId, k.exchangeOrderId, k.status, k.cumQty, k.remainingQty,
                      k.timeText);
}

ActivityOrderRow activityRowFromEvent(const OrderStatusFields& e,
                                      const std::function<QDateTime()>& now,
                                      OrderTimeFormatter* times) {
    ActivityOrderRow r;
    r.terminalNo = valueOr(e, OrderField::TerminalNo, {});
    r.clientCode = valueOr(e, OrderField::ClientCode, {});
    r.market = marketTypeShortName(presentValue(e, OrderField::MarketType));
    r.houseMarket = r.market;
    r.symbol = valueOr(e, OrderField::Symbol, {});
    r.houseOrderId = valueOr(e, OrderField::HouseOrderId, {});
    r.exchangeOrderId = valueOr(e, OrderField::ExchOrderId, {});
    r.ticketNo = valueOr(e, OrderField::TicketNo, {});
    r.sideText = orderSideName(presentValue(e, OrderField::Side));
    const QString* status = e.find(OrderField::OrderStatus);
    if (!status)
        status = e.find(OrderField::ExecType);
    r.status = status ? *status : QString();
    r.timeText = times ? times->format(presentValue(e, OrderField::Time), now)
                       : formatOrderTime(presentValue(e, OrderField::Time), now());
    r.orderedQty = valueOr(e, OrderField::OrderedQty, QStringLiteral("0"));
    r.cumQty = e.contains(OrderField::CumQty)
                   ? e.value(OrderField::CumQty)
                   : valueOr(e, OrderField::FilledQty, QStringLiteral("0"));
    r.remainingQty = valueOr(e, OrderField::RemainingQty, QStringLiteral("0"));
    r.disclosedQty = valueOr(e, OrderField::DisclosedVolume, QStringLiteral("0"));
    const bool fill = r.status == u"1" || r.status == u"2" || r.status == u"F";
    const QString last = presentValue(e, OrderField::LastPrice);
    // A fill shows the price it was done at: with an order price of 10.30 and a last price of
    // 10.25 the row gets 10.25. Without a last price, or with another status, the order price
    // stays.
    r.price = fill && !last.isEmpty() ? last : valueOr(e, OrderField::Price, QStringLiteral("0.0"));
    if (fill)
        r.fillQty = presentValue(e, OrderField::FilledQty);
    r.stopPrice = valueOr(e, OrderField::StopPrice, QStringLiteral("0.0"));
    return r;
}

ActivityOrderRow activityRowFromSnapshot(const QJsonObject& o) {
    ActivityOrderRow r;
    r.terminalNo = replyText(o, "house_terminal_no");
    r.clientCode = replyText(o, "client_code");
    r.houseMarket = replyText(o, "house_market_type");
    r.market = replyText(o, "market_code");
    r.symbol = replyText(o, "symbol_code");
    r.houseOrderId = replyText(o, "house_order_id");
    r.exchangeOrderId = replyText(o, "order_id");
    r.ticketNo = replyText(o, "ticket_no");
    r.sideText = replyText(o, "house_order_side");
    r.status = replyText(o, "order_status");
    r.timeText = replyText(o, "order_time");
    r.orderedQty = replyText(o, "ordered_qty", "0");
    r.cumQty = replyText(o, "filled_qty", "0");
    r.remainingQty = replyText(o, "remaining_qty", "0");
    r.disclosedQty = replyText(o, "disclosed_volume", "0");
    r.price = replyText(o, "order_price", "0.0");
    r.stopPrice = replyText(o, "order_stop_price", "0.0");
    r.recordTime = replyText(o, "created_datetime");
    // The day's list gives each fill step with that execution's quantity.
    if (r.status == u"1" || r.status == u"2" || r.status == u"F")
        r.fillQty = r.cumQty;
    return r;
}

ActivityPage parseActivityPage(const QJsonObject& reply) {
    ActivityPage p;
    const QJsonValue success = reply.value(QLatin1String("success"));
    p.success = success.isBool() && success.toBool();
    for (const QJsonObject& row : zipRows(reply))
        p.rows.append(activityRowFromSnapshot(row));
    bool ok = false;
    const qint64 total = replyText(reply, "recordsCount").toLongLong(&ok);
    // -1 marks an unknown total; onPage() then falls back on the total known from the pages
    // before.
    p.total = ok ? total : -1;
    p.maxDateTime = replyText(reply, "maxDateTime");
    p.msg = replyText(reply, "msg");
    p.errCode = core::truncatedOr(reply.value(QLatin1String("errCode")).toDouble(0), 0);
    return p;
}

DActivityLogsStore::DActivityLogsStore(engine::Clock& clock, LogSnapshotSource* source,
                                       MessageWindowQueue* messages, ThemeQuery lightTheme,
                                       QObject* parent)
    : QObject(parent)
    , m_clock(clock)
    , m_source(source)
    , m_messages(messages)
    , m_lightTheme(std::move(lightTheme)) {}

DActivityLogsStore::~DActivityLogsStore() {
    if (m_flushTimer)
        m_clock.cancel(m_flushTimer);
}

// Builds a new list, newest first, from the one kept oldest first: new rows can simply be
// appended, and each reading costs a copy.
QList<ActivityOrderRow> DActivityLogsStore::rows() const {
    QList<ActivityOrderRow> out(m_oldestFirst.crbegin(), m_oldestFirst.crend());
    return out;
}

void DActivityLogsStore::applyActivityFeedMessage(const OrderStatusFields& e) {
    if (e.ref(OrderField::HouseOrderId).isEmpty() && e.ref(OrderField::ExchOrderId).isEmpty())
        return;
    const QString& exec = e.ref(OrderField::ExecType);
    if (exec == fields::kCancelRefused || exec == fields::kChangeRefused)
        return;
    // The buffer keeps the order of arrival, and finishSnapshot() replays it once the snapshot's
    // keys are known.
    if (!m_ready) {
        m_buffer.append(e);
        return;
    }
    appendActivityRow(e);
}

// finishSnapshot() calls this directly for the buffered events, past the m_ready test. The first
// row of a batch starts the timer and the following ones join it, so a burst gives one
// rowsChanged.
void DActivityLogsStore::appendActivityRow(const OrderStatusFields& e) {
    ActivityOrderRow row = activityRowFromEvent(
        e, [this] { return m_clock.now(); }, &m_times);
    if (!rememberActivityKey(row.liveKeyParts()))
        return;
    m_pending.append(std::move(row));
    if (!m_flushTimer)
        m_flushTimer = m_clock.singleShot(kFlushMs, this, [this] { flush(); });
}

// Returns false for a key met before. m_seen holds pointers into m_seenOrder, so the key is stored
// first and compared from there, and m_seenOrder must be a container whose elements keep their
// addresses when its ends change. Beyond kMaxKeys the oldest key is forgotten, and a repeat of it
// would count as new; it has to leave the set before pop_front() destroys what the set's entry
// points to.
bool DActivityLogsStore::rememberActivityKey(ActivityOrderRow::LiveKey key) {
    const size_t hash = qHash(key, QHashSeed::globalSeed());
    m_seenOrder.push_back(SeenKey{std::move(key), hash});
    const qsizetype before = m_seen.size();
    m_seen.insert(SeenRef{&m_seenOrder.back()});
    if (m_seen.size() == before) {
        m_seenOrder.pop_back(); // met before: the set keeps its own entry
        return false;
    }
    if (m_seenOrder.size() > size_t(kMaxKeys)) {
        m_seen.remove(SeenRef{&m_seenOrder.front()});
        m_seenOrder.pop_front();
    }
    return true;
}

void DActivityLogsStore::flush() {
    // Cleared even when there is nothing to add, so that the next row can start a timer again.
    m_flushTimer = 0;
    if (m_pending.isEmpty())
        return;
    // The pending list keeps its room for the next window's rows.
    m_oldestFirst.append(std::move(m_pending));
    m_pending.clear();
    Q_EMIT rowsChanged();
    ++m_version;
    Q_EMIT versionChanged(m_version);
}

void DActivityLogsStore::activityLogsInitialLoad() {
    if (m_loadStarted)
        return;
    // Stays set even if the load then fails: a second call does nothing, and resynchronise() is
    // the way to try again.
    m_loadStarted = true;
    // The two parts are the client list and the order pages. A failed client list is logged and
    // still counted as done, and it does not touch m_lastError, so the final messages speak for
    // the orders alone.
    if (!beginLoad(2))
        return;
    QPointer<DActivityLogsStore> self(this);
    m_source->fetchClientList([self](const QJsonObject& reply, const QString& error) {
        if (!self)
            return;
        if (!error.isEmpty()) {
            qCInfo(lcOrderStatus).noquote()
                << QStringLiteral("DActivityLogsStore clientList ") + error;
        } else if (reply.value(QLatin1String("success")).toBool()) {
            self->m_clientList = reply;
            Q_EMIT self->clientListChanged();
        }
        self->partDone();
    });
    requestPage();
}

// Without a source or a network the load ends here through finishSnapshot(), which still releases
// the buffered events and reports the error; the caller must then request nothing. The part count
// is set before a request goes out, so an answer that comes at once cannot end the load early.
bool DActivityLogsStore::beginLoad(int parts) {
    m_loading = true;
    Q_EMIT loadingChanged(true);
    if (!m_source || !m_source->isNetworkAvailable()) {
        m_lastError = QStringLiteral("No internet connection");
        finishSnapshot();
        return false;
    }
    m_requestMade = true;
    m_partsLeft = parts;
    m_load = PagedLoad{};
    return true;
}

void DActivityLogsStore::resynchronise() {
    if (!m_loadStarted)
        return;
    if (m_loading) {
        // One flag stands for however many calls come during a load; finishSnapshot() runs a
        // single re-read for them.
        m_resyncPending = true;
        return;
    }
    flush(); // rows waiting for their batch are in before the list is replaced
    m_ready = false;
    m_resyncing = true;
    m_requestMade = false;
    m_lastError.clear();
    if (beginLoad(1))
        requestPage();
}

void DActivityLogsStore::requestPage() {
    QPointer<DActivityLogsStore> self(this);
    m_source->fetchActivityPage(m_load.cursor, m_load.ceiling,
                                [self](const QJsonObject& reply, const QString& error) {
                                    if (self)
                                        self->onPage(reply, error);
                                });
}

void DActivityLogsStore::onPage(const QJsonObject& reply, const QString& error) {
    PagedLoad& L = m_load;
    if (!error.isEmpty()) {
        qCInfo(lcOrderStatus).noquote() << QStringLiteral("DActivityLogsStore snapshot ") + error;
        if (m_lastError.isEmpty())
            m_lastError = error;
        mergeCollected();
        return;
    }
    const ActivityPage page = parseActivityPage(reply);
    if (!page.success) {
        const QString msg = page.msg.isEmpty() ? QStringLiteral("server error") : page.msg;
        qCInfo(lcOrderStatus).noquote()
            << QStringLiteral("DActivityLogsStoreTagg page=%1 FAILED msg=\"%2\"")
                   .arg(L.page)
                   .arg(msg);
        if (L.page == 0) {
            m_lastError = msg;
            if (page.errCode != 0)
                m_lastError += QStringLiteral(" (%1)").arg(page.errCode);
        } else {
            // L.page counts from 0, so a failure on the second page reads "page 2", followed by
            // the message and, say, "showing 100 of 250"; an unknown total becomes a question
            // mark.
            m_lastError =
                QStringLiteral("page %1 %2 \u2014 showing %3 of %4")
                    .arg(L.page + 1)
                    .arg(msg)
                    .arg(L.collected.size())
                    .arg(L.knownTotal >= 0 ? QString::number(L.knownTotal) : QStringLiteral("?"));
        }
        mergeCollected();
        return;
    }
    const qint64 total = page.total >= 0 ? page.total : L.knownTotal;
    if (L.ceiling.isEmpty() && !page.maxDateTime.isEmpty())
        L.ceiling = page.maxDateTime;
    L.collected.append(page.rows);
    qCInfo(lcOrderStatus).noquote()
        << QStringLiteral("DActivityLogsStoreTagg page=%1 received=%2 overallReceived=%3 "
                          "totalToReceive=%4 lastRecordDateTime=%5")
               .arg(L.page)
               .arg(page.rows.size())
               .arg(L.collected.size())
               .arg(total)
               .arg(L.cursor);
    // Besides an empty page and a reached total, reading stops when the last row's time is missing
    // or equals the cursor, since the next request would then get no further, and at kMaxPages as
    // a last bound. With 100 of 250 rows collected and a new last time, the next page is
    // requested.
    const bool stop = page.rows.isEmpty() || (total >= 0 && L.collected.size() >= total) ||
                      page.rows.last().recordTime.isEmpty() ||
                      page.rows.last().recordTime == L.cursor || L.page + 1 >= kMaxPages;
    if (stop) {
        mergeCollected();
        return;
    }
    L.cursor = page.rows.last().recordTime;
    L.knownTotal = total;
    ++L.page;
    requestPage();
}

void DActivityLogsStore::mergeCollected() {
    if (m_resyncing && !m_lastError.isEmpty()) {
        // A re-read cut short would show less than the rows already known.
        m_load = PagedLoad{};
        // The part still has to be counted off, or the store would stay in its loading state and
        // go on buffering live events.
        partDone();
        return;
    }
    QSet<QString> met;
    QList<ActivityOrderRow> kept;
    kept.reserve(m_load.collected.size());
    for (const ActivityOrderRow& row : std::as_const(m_load.collected)) {
        const QString key = row.snapshotKey();
        if (met.contains(key))
            continue;
        met.insert(key);
        kept.append(row);
    }
    const qsizetype received = m_load.collected.size();
    qCInfo(lcOrderStatus).noquote()
        << QStringLiteral("DActivityLogsStoreTagg merged=%1 received=%2 (dropped %3 exact "
                          "duplicates)")
               .arg(kept.size())
               .arg(received)
               .arg(received - kept.size());
    // Shown with the last received first: kept oldest first, that is in the order received.
    m_oldestFirst = std::move(kept);
    m_load = PagedLoad{};
    Q_EMIT rowsChanged();
    ++m_version;
    Q_EMIT versionChanged(m_version);
    partDone();
}

void DActivityLogsStore::partDone() {
    if (--m_partsLeft == 0)
        finishSnapshot();
}

void DActivityLogsStore::finishSnapshot() {
    m_ready = true;
    m_resyncing = false;
    // Keys first, then the buffer: a buffered event whose six key parts equal those of a listed
    // row finds its key taken and adds nothing.
    for (const ActivityOrderRow& row : std::as_const(m_oldestFirst))
        rememberActivityKey(row.liveKeyParts());
    const QList<OrderStatusFields> buffered = std::exchange(m_buffer, {});
    for (const OrderStatusFields& e : buffered)
        appendActivityRow(e);
    m_loading = false;
    Q_EMIT loadingChanged(false);
    const bool light = m_lightTheme ? m_lightTheme() : true;
    if (m_messages) {
        // A load that never sent a request counts as failed too. On a first load cut short, the
        // rows received are shown, yet the messages report the failure.
        if (!m_requestMade || !m_lastError.isEmpty()) {
            const QString why =
                m_lastError.isEmpty() ? QStringLiteral("unknown error") : m_lastError;
            m_messages->appendMessageWindowEntry(QStringLiteral("Activity Logs failed: ") + why,
                                                 storeResultColour(false, light));
            m_messages->appendMessageWindowEntry(QStringLiteral("Trade Logs failed: ") + why,
                                                 storeResultColour(false, light));
        } else {
            m_messages->appendMessageWindowEntry(QStringLiteral("Activity Logs Uploaded"),
                                                 storeResultColour(true, light));
            m_messages->appendMessageWindowEntry(QStringLiteral("Trade Logs Uploaded"),
                                                 storeResultColour(true, light));
        }
    }
    Q_EMIT snapshotFinished();
    // Comes last, when m_loading is already false; before that, resynchronise() would just set the
    // flag again and return.
    if (std::exchange(m_resyncPending, false))
        resynchronise();
}

} // namespace app::order_status
