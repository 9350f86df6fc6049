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
    const QDateTime now = m_clock.now();
    const qint64 second = now.toMSecsSinceEpoch() / 1000;
    if (second != m_stampSecond || m_stamp.isEmpty()) {
        m_stampSecond = second;
        m_stamp = displayTime(now.toLocalTime());
    }
    m_pending.append({m_stamp, text, colour});
    if (!m_timer)
        m_timer = m_clock.singleShot(kFlushMs, this, [this] { flush(); });
}

void MessageWindowQueue::appendMessageWindowMsg(const NoticeMap& notice, quint32 colour) {
    appendMessageWindowEntry(notice.value(QStringLiteral("msg")), colour);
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
