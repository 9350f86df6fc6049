#include "app/order_status/message_window.h"

#include "app/order_status/order_time.h"
#include "engine/api/clock.h"

namespace app::order_status {

void MessageWindowList::appendBatch(const QList<MessageWindowEntry>& batch) {
    if (batch.isEmpty())
        return;
    m_entries.append(batch);
    const qsizetype over = m_entries.size() - kMaxEntries;
    if (over > 0)
        m_entries.remove(0, over);
    Q_EMIT changed();
}

MessageWindowQueue::MessageWindowQueue(engine::Clock& clock, QObject* parent)
    : QObject(parent)
    , m_clock(clock) {}

MessageWindowQueue::~MessageWindowQueue() {
    if (m_timer)
        m_clock.cancel(m_timer);
}

void MessageWindowQueue::appendMessageWindowEntry(const QString& text, quint32 colour) {
    // A burst of fills writes many lines within one second: the stamp text is made once per second.
    // Reading the wall clock in local time costs a zone lookup, so the stamp is kept for the
    // rest of its second, measured on the monotonic clock.
    const qint64 mono = m_clock.monotonicMs();
    if (m_stamp.isEmpty() || mono >= m_stampValidUntil) {
        const QDateTime now = m_clock.now().toLocalTime();
        m_stamp = displayTime(now);
        m_stampValidUntil = mono + 1000 - now.time().msec();
    }
    m_pending.append({m_stamp, text, colour});
    if (!m_timer)
        m_timer = m_clock.singleShot(kFlushMs, this, [this] { flush(); });
}

void MessageWindowQueue::appendMessageWindowMsg(const NoticeMap& notice, quint32 colour) {
    appendMessageWindowEntry(notice.value(QStringLiteral("msg")), colour);
    if (!m_pending.isEmpty())
        m_pending.last().exchangeOrderId = notice.value(QStringLiteral("exch_order_id"));
}

void MessageWindowQueue::flush() {
    m_timer = 0;
    if (m_pending.isEmpty())
        return;
    const QList<MessageWindowEntry> batch = std::exchange(m_pending, {});
    if (m_target)
        m_target->appendBatch(batch);
}

} // namespace app::order_status
