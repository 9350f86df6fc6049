#pragma once

#include "app/order_status/order_notices.h"

#include <QList>
#include <QObject>

namespace engine {
class Clock;
}

namespace app::order_status {

struct MessageWindowEntry {
    QString timeText;
    QString text;
    quint32 colour = 0xFF000000;
    // The order a notice line tells of (empty for other lines): its card can cancel it.
    QString exchangeOrderId{};
};

// The lines the message window shows, oldest first, kept at the newest 1000. It stands in for the
// workspace's list: whoever shows the window reads it and watches `changed`.
class MessageWindowList : public QObject {
    Q_OBJECT
public:
    static constexpr int kMaxEntries = 1000;
    using QObject::QObject;

    const QList<MessageWindowEntry>& entries() const { return m_entries; }
    // Appends in order, drops the oldest beyond the cap and tells the watchers once.
    void appendBatch(const QList<MessageWindowEntry>& batch);

Q_SIGNALS:
    void changed();

private:
    QList<MessageWindowEntry> m_entries;
};

// The one way into the message window: each line is stamped when queued, and the lines of 150 ms
// reach the list as one update. Without a list the pending lines are dropped at the flush.
class MessageWindowQueue : public QObject {
    Q_OBJECT
public:
    static constexpr int kFlushMs = 150;

    explicit MessageWindowQueue(engine::Clock& clock, QObject* parent = nullptr);
    ~MessageWindowQueue() override;

    void setTarget(MessageWindowList* list) { m_target = list; }
    void appendMessageWindowEntry(const QString& text, quint32 colour);
    void appendMessageWindowMsg(const NoticeMap& notice, quint32 colour);
    int pendingCount() const { return int(m_pending.size()); }

private:
    void flush();

    engine::Clock& m_clock;
    MessageWindowList* m_target = nullptr;
    QList<MessageWindowEntry> m_pending;
    quint64 m_timer = 0;
    qint64 m_stampValidUntil = 0;
    QString m_stamp;
};

} // namespace app::order_status
